import { useEffect, useState } from "react";
import { Alert, Button, Modal, Table } from "react-bootstrap";
import type { Outcome } from "../lib/outcome";
import { PLANNED_STORES, type ShopRestoreMode } from "../store/shop";
import { dateTimeText } from "../lib/values";
import { sourceName, type BackupSource, type RestorePlan } from "./backupJobs";
import { planRestore } from "./shopBackup";
import type { Progress } from "./workProgress";
import { WorkProgress } from "./WorkProgress";

interface Props {
  /** The backup to restore from; the dialog shows while there is one. */
  source: BackupSource | undefined;
  /** Whether a backup of the shop as it is is made first (in the program's window). */
  backsUpFirst: boolean;
  onCancel: () => void;
  /** The shopkeeper chose how to restore. */
  onRestore: (source: BackupSource, mode: ShopRestoreMode) => void;
}

/** Shows what restoring a whole-shop backup would do, and lets the shopkeeper choose how. */
export function ShopRestoreDialog({ source, backsUpFirst, onCancel, onRestore }: Props) {
  const [planned, setPlanned] = useState<{ of: BackupSource; plan: Outcome<RestorePlan> }>();
  const [reading, setReading] = useState<{ of: BackupSource; progress: Progress }>();
  // read on a worker; closing the dialog gives the reading up
  useEffect(() => {
    if (!source) return;
    let current = true;
    const work = planRestore(source, (progress) => {
      if (current) setReading({ of: source, progress });
    });
    void work.done.then((plan) => {
      if (current) setPlanned({ of: source, plan });
    });
    return () => {
      current = false;
      work.cancel();
    };
  }, [source]);
  const plan = planned && planned.of === source ? planned.plan : undefined;
  const ready = plan?.ok ? plan.value : undefined;
  const removed = ready
    ? PLANNED_STORES.reduce(
        (sum, store) => sum + ready.plan[store].now - ready.plan[store].replaced,
        0,
      )
    : 0;

  return (
    <Modal
      show={source !== undefined}
      onHide={onCancel}
      size="lg"
      aria-labelledby="shop-restore-title"
    >
      <Modal.Header closeButton>
        <Modal.Title id="shop-restore-title">Restore the whole shop</Modal.Title>
      </Modal.Header>
      <Modal.Body>
        <p>
          From the backup <strong>{source && sourceName(source)}</strong>
          {ready && `, made ${dateTimeText(new Date(ready.header.made))}`}.
        </p>
        {!plan && (
          <WorkProgress
            progress={
              reading && reading.of === source
                ? reading.progress
                : { step: "Reading the backup", done: 0, unit: "records" }
            }
          />
        )}
        {plan && !plan.ok && <Alert variant="danger">{plan.reason}</Alert>}
        {ready && (
          <>
            <Table bordered size="sm" className="text-center align-middle">
              <thead>
                <tr>
                  <th>Store</th>
                  <th>In the backup</th>
                  <th>Now</th>
                  <th>Replaced (same id)</th>
                  <th>Added</th>
                </tr>
              </thead>
              <tbody>
                {PLANNED_STORES.map((store) => (
                  <tr key={store}>
                    <td>{store}</td>
                    <td>{ready.plan[store].inFile}</td>
                    <td>{ready.plan[store].now}</td>
                    <td>{ready.plan[store].replaced}</td>
                    <td>{ready.plan[store].added}</td>
                  </tr>
                ))}
              </tbody>
            </Table>
            <p className="mb-1">
              <strong>Replace the whole shop</strong>: the stores become exactly the backup
              {removed > 0 && `; the ${removed} records it does not hold are removed`}.
            </p>
            <p>
              <strong>Merge</strong>: each record of the backup is put under its id, over the record
              that has it; all others stay.
            </p>
            <p>
              Either way the edit log keeps every entry it has
              {ready.plan.logInFile > 0 &&
                ` and takes those of the backup's ${ready.plan.logInFile} it lacks`}
              , and bill and receipt numbers go on from the later of the shop&apos;s and the
              backup&apos;s.
            </p>
            <p className="text-body-secondary mb-0">
              {backsUpFirst
                ? "Before anything is written, the shop as it is now is backed up into the backup folder."
                : "No backup of the shop as it is can be made first here (that needs the program's window): use \u201cBack up now\u201d before, if it may be needed."}
            </p>
          </>
        )}
      </Modal.Body>
      <Modal.Footer>
        <Button variant="secondary" onClick={onCancel}>
          Cancel
        </Button>
        <Button
          variant="primary"
          disabled={!ready}
          onClick={() => source && onRestore(source, "merge")}
        >
          Merge
        </Button>
        <Button
          variant="danger"
          disabled={!ready}
          onClick={() => source && onRestore(source, "replace")}
        >
          Replace the whole shop
        </Button>
      </Modal.Footer>
    </Modal>
  );
}
