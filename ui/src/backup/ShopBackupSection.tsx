import { useState, type ChangeEvent } from "react";
import { Alert, Button, Form, Spinner } from "react-bootstrap";
import { hostAvailable } from "../store/host";
import type { ShopRestoreMode } from "../store/shop";
import { BackupList } from "./BackupList";
import { refreshBackupState, useBackupStatus } from "./backupStatus";
import { chooseBackupFolder, useDefaultBackupFolder } from "./hostBackups";
import { sourceName, type BackupSource } from "./restoreJobs";
import { backUp, downloadShopBackup, restoreWholeShop, type Work } from "./shopBackup";
import { ShopRestoreDialog } from "./ShopRestoreDialog";
import { ShopFolderLine } from "./ShopFolderLine";
import { localTimeText, notRestoredText, recordsText, restoredText, sizeText } from "./shopTexts";
import type { Progress } from "./workProgress";
import { WorkProgress } from "./WorkProgress";

type Said = { variant: "success" | "danger"; text: string };

/**
 * The whole shop's backups, beside the stores' own: the backup folder, the
 * backups in it, a backup made now, and a restore of the whole shop from a
 * listed backup or a chosen file.
 */
export function ShopBackupSection() {
  const host = hostAvailable();
  const { state, unread, making, beforeRestore } = useBackupStatus();
  const [said, setSaid] = useState<Said>();
  // what this section started and waits for; `making` tells of any backup
  const [working, setWorking] = useState<"backing up" | "restoring">();
  const [source, setSource] = useState<BackupSource>();
  const [restoring, setRestoring] = useState<Work<unknown>>();
  const [progress, setProgress] = useState<Progress>();
  const [cancelling, setCancelling] = useState(false);
  const busy = making !== undefined || working !== undefined;

  async function backUpNow() {
    setSaid(undefined);
    setWorking("backing up");
    await (host ? backUpToFolder() : download());
    setWorking(undefined);
  }

  async function backUpToFolder() {
    const made = await backUp("manual");
    setSaid(
      made.ok
        ? {
            variant: "success",
            text: `Backed up into ${made.value.name} (${sizeText(made.value.size)}): ${recordsText(made.value.counts)}.`,
          }
        : { variant: "danger", text: `The backup could not be made: ${made.reason}` },
    );
  }

  async function download() {
    const saved = await downloadShopBackup();
    setSaid(
      saved.ok
        ? { variant: "success", text: `The whole shop is downloaded as ${saved.value}.` }
        : { variant: "danger", text: `The backup could not be made: ${saved.reason}` },
    );
  }

  function choose(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (file) setSource({ file });
  }

  async function restore(from: BackupSource, mode: ShopRestoreMode) {
    setSource(undefined);
    setSaid(undefined);
    setWorking("restoring");
    const work = restoreWholeShop(from, mode, setProgress);
    setRestoring(work);
    const done = await work.done;
    setWorking(undefined);
    setRestoring(undefined);
    setProgress(undefined);
    setCancelling(false);
    if (!done.backedUp) setSaid({ variant: "danger", text: done.reason });
    else if (!done.restored.ok)
      setSaid({ variant: "danger", text: notRestoredText(done.restored.reason) });
    else
      setSaid({
        variant: "success",
        text: restoredText(
          sourceName(from),
          mode,
          done.restored.value.counts,
          done.before,
          done.restored.value.settings,
        ),
      });
  }

  async function changeFolder(change: typeof chooseBackupFolder) {
    const changed = await change();
    if (!changed.ok)
      setSaid({ variant: "danger", text: `The backup folder was not changed: ${changed.reason}` });
    await refreshBackupState();
  }

  const lastFailed = state?.last && !state.last.ok ? state.last : undefined;

  return (
    <section className="mt-4" aria-label="Whole-shop backups">
      <h4>Whole-shop backups</h4>
      {host ? (
        <ShopFolderLine
          state={state}
          unread={unread}
          onChoose={() => void changeFolder(chooseBackupFolder)}
          onDefault={() => void changeFolder(useDefaultBackupFolder)}
        />
      ) : (
        <p className="text-body-secondary">
          Automatic backups, the backup folder and its list of backups need the program&apos;s
          window. Here, &ldquo;Back up now&rdquo; downloads the whole shop as one file.
        </p>
      )}
      <div className="d-flex flex-wrap align-items-center gap-3 mb-3">
        <Button variant="primary" disabled={busy} onClick={() => void backUpNow()}>
          Back up now
        </Button>
        <Form.Group controlId="shop-backup-file" className="d-flex align-items-center gap-2">
          <Form.Label className="mb-0 text-nowrap">Restore from a file</Form.Label>
          <Form.Control
            type="file"
            size="sm"
            accept=".gz,.json"
            disabled={busy}
            onChange={choose}
          />
        </Form.Group>
        {busy && !restoring && (
          <span role="status">
            <Spinner size="sm" className="me-2" />
            Backing up…
          </span>
        )}
      </div>
      {restoring && (
        <WorkProgress
          progress={
            progress ?? {
              step: host ? "Backing up the shop as it is" : "Restoring the shop",
              done: 0,
              unit: "records",
            }
          }
          cancelling={cancelling}
          onCancel={() => {
            setCancelling(true);
            restoring.cancel();
          }}
        />
      )}
      {said && (
        <Alert variant={said.variant} dismissible onClose={() => setSaid(undefined)}>
          {said.text}
        </Alert>
      )}
      {lastFailed && (
        <Alert variant="warning">
          The last backup, at {localTimeText(lastFailed.time)}, failed: {lastFailed.reason}
        </Alert>
      )}
      {beforeRestore && !said && (
        <p className="text-body-secondary">
          Before the last restore, the shop was backed up into {beforeRestore.name}.
        </p>
      )}
      {host && state && (
        <BackupList
          backups={state.backups}
          canRestore={!busy}
          onRestore={(name) => setSource({ listed: name })}
        />
      )}
      <ShopRestoreDialog
        source={source}
        backsUpFirst={host}
        onCancel={() => setSource(undefined)}
        onRestore={(from, mode) => void restore(from, mode)}
      />
    </section>
  );
}
