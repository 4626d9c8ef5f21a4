import { Button, Col, Form, Row, Table } from "react-bootstrap";
import { STORE_NAMES } from "../store/records";
import { DownloadButton } from "./DownloadButton";
import { ShopBackupSection } from "./ShopBackupSection";
import { useStoreUpload } from "./useStoreUpload";
import { WorkProgress } from "./WorkProgress";

/**
 * The whole shop's backups first, which keep the shop safe; below them,
 * under a heading of their own, the download of each store as a dated JSON
 * file and the upload of such a file back into its store.
 */
export function BackupPage() {
  const { fileField, chosenName, choose, submit, progress, uploading, cancelling, cancel } =
    useStoreUpload();

  return (
    <div className="wrapper">
      <ShopBackupSection />
      <h4 className="mt-5 pt-3 border-top" id="store-backups">
        One store at a time
      </h4>
      <p className="text-body-secondary">
        Each store by itself, as a JSON file of its own: for moving one store&apos;s records, not
        for keeping the shop safe.
      </p>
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
            {STORE_NAMES.map((store) => (
              <tr key={store}>
                <td>{store}</td>
                <td>
                  <DownloadButton store={store} />
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
    </div>
  );
}
