import { useReducer, useRef, useState, type ChangeEvent, type FormEvent } from "react";
import { Button, Col, Form, Row, Table } from "react-bootstrap";
import { liveCustomers, liveInvoices, liveStocks } from "../store/db";
import { useLiveList } from "../store/liveList";
import { restoreRecords } from "../store/restore";
import {
  JSON_TYPE,
  NAME_REFUSED,
  ONLY_JSON,
  checkedRecords,
  readBackup,
  storedMessage,
  targetStore,
  unreadFile,
  type ReadBackup,
} from "./backupFile";
import { DownloadButton } from "./DownloadButton";
import { ShopBackupSection } from "./ShopBackupSection";
import { afterBackingUp } from "./shopBackup";

/** The stores, in the order the table lists them. */
const DOWNLOADS = [
  { store: "Stocks", list: liveStocks },
  { store: "Customers", list: liveCustomers },
  { store: "Invoices", list: liveInvoices },
] as const;

/** Nothing chosen yet: a name that goes to no store. */
const NOTHING_READ: ReadBackup = { name: "", content: [] };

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

  const fileField = useRef<HTMLInputElement>(null);
  // The read of the file last chosen; "UPLOAD" waits for it, so it never
  // writes a file other than the one in the field.
  const reading = useRef(Promise.resolve(NOTHING_READ));
  const [, redraw] = useReducer((drawings: number) => drawings + 1, 0);
  // the file field cuts a long name short ("Stock…json"): it is shown whole below
  const [chosenName, setChosenName] = useState("");

  function choose(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    if (!file || file.type !== JSON_TYPE) {
      event.target.value = "";
      setChosenName("");
      alert(ONLY_JSON);
      return;
    }
    setChosenName(file.name);
    const read = file.text().then(
      (text) => readBackup(file.name, text),
      (error: unknown) => unreadFile(file.name, error),
    );
    reading.current = read;
    void read.then((upload) => {
      if ("unreadable" in upload) alert(upload.unreadable);
      redraw();
    });
  }

  async function upload(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const read = reading.current;
    const upload = await read;
    if (fileField.current) fileField.current.value = "";
    setChosenName("");
    // With the field empty, the file can only be uploaded again by choosing
    // it again: let its records go once written (a large one is hundreds of
    // megabytes).
    if (reading.current === read) reading.current = Promise.resolve(NOTHING_READ);
    const store = targetStore(upload.name);
    if (!store) {
      alert(NAME_REFUSED);
      return;
    }
    const checked = checkedRecords(store, upload);
    if ("refused" in checked) {
      alert(checked.refused);
      return;
    }
    // in the program's window, only once the shop as it is has been backed up
    const done = await afterBackingUp(() => restoreRecords(store, checked.records, upload.name));
    if (!done.backedUp) alert(done.reason);
    else
      alert(
        done.restored.ok
          ? storedMessage(store, checked.records.length)
          : `error: ${done.restored.reason}`,
      );
  }

  return (
    <div className="wrapper">
      <h3>Upload JSON file here</h3>
      <Form style={{ width: "66%" }} onSubmit={upload}>
        <Row>
          <Col>
            <Form.Control
              ref={fileField}
              type="file"
              required
              aria-label="Backup file"
              onChange={choose}
            />
            {chosenName && (
              <Form.Text className="d-block text-break" aria-label="Chosen file">
                {chosenName}
              </Form.Text>
            )}
          </Col>
          <Col>
            <Button type="submit" variant="success">
              UPLOAD
            </Button>
          </Col>
        </Row>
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
