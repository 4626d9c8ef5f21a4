import { Button, Col, Form, Row, Table } from "react-bootstrap";
import { liveCustomers, liveInvoices, liveStocks } from "../store/db";
import { useLiveList } from "../store/liveList";
import { DownloadButton } from "./DownloadButton";
import { ShopBackupSection } from "./ShopBackupSection";
import { useStoreUpload } from "./useStoreUpload";
import { WorkProgress } from "./WorkProgress";

/** The stores, in the order the table lists them. */
const DOWNLOADS = [
  { store: "Stocks", list: liveStocks },
  { store: "Customers", list: liveCustomers },
  { store: "Invoices", list: liveInvoices },
] as const;

/**
 * Download of each store as a dated JSON file, and upload of such a file
 * back into its store; below them, the whole shop's backups.
 */
export function BackupPage() {
  // Drawn again whenever any store changes, so each file name carries the
  // date of the latest drawing.
  useLiveList(liveStocks);
  useLiveList(liveCustomers);
  useLiveList(liveInvoices);
  const { fileField, chosenName, choose, submit, progress, uploading, cancelling, cancel } =
    useStoreUpload();

  return (
    <div className="wrapper">
      <h3>Upload JSON file here</h3>
      <Form style={{ width: "66%" }} onSubmit={(event) => void submit(event)}>
        <Row>
          <Col>
            <Form.Control
              ref={fileField}
              type="file"
              required
              aria-label="Backup file"
              disabled={uploading}
              onChange={choose}
            />
            {chosenName && (
              <Form.Text className="d-block text-break" aria-label="Chosen file">
                {chosenName}
              </Form.Text>
            )}
          </Col>
          <Col>
            <Button type="submit" variant="success" disabled={uploading}>
              UPLOAD
            </Button>
          </Col>
        </Row>
        {progress && <WorkProgress progress={progress} cancelling={cancelling} onCancel={cancel} />}
      </Form>
      <div className="viewer text-center">
        <Table bordered className="align-middle">
          <thead>
            <tr>
              <th>Back Up Fields</th>
              <th>Back Up</th>
            </tr>
          </thead>
          <tbody>
            {DOWNLOADS.map(({ store, list }) => (
              <tr key={store}>
                <td>{store}</td>
                <td>
                  <DownloadButton store={store} list={list} />
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
      <ShopBackupSection />
    </div>
  );
}
