import { Button, Col, Form, Row, Table } from "react-bootstrap";
import { STORE_NAMES } from "../store/records";
import { DownloadButton } from "./DownloadButton";
import { ShopBackupSection } from "./ShopBackupSection";
import { useStoreUpload } from "./useStoreUpload";
import { WorkProgress } from "./WorkProgress";

/**
 * Download of each store as a dated JSON file, and upload of such a file
 * back into its store; below them, the whole shop's backups.
 */
export function BackupPage() {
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
      <ShopBackupSection />
    </div>
  );
}
