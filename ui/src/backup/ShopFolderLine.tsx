import { Alert, Button } from "react-bootstrap";
import type { BackupState } from "./hostBackups";

interface Props {
  state: BackupState | undefined;
  /** Why the host's state could not be read. */
  unread: string | undefined;
  onChoose: () => void;
  onDefault: () => void;
}

/** Where the automatic backups go, with the buttons that change it. */
export function ShopFolderLine({ state, unread, onChoose, onDefault }: Props) {
  if (unread) return <Alert variant="danger">The backups could not be looked at: {unread}</Alert>;
  if (!state) return <p className="text-body-secondary">Looking at the backup folder…</p>;
  return (
    <>
      {state.recordsFolder && (
        <p className="small text-body-secondary mb-2">
          This computer keeps the shop&apos;s records in{" "}
          <code className="text-break">{state.recordsFolder}</code>; the backups below are copies of
          them.
        </p>
      )}
      <div className="d-flex flex-wrap align-items-center gap-2 mb-3">
        <span>
          Backup folder: <code className="text-break">{state.folder}</code>
          {state.folderIsDefault && " (the default)"}
        </span>
        <Button size="sm" variant="outline-secondary" onClick={onChoose}>
          Change folder…
        </Button>
        {!state.folderIsDefault && (
          <Button size="sm" variant="outline-secondary" onClick={onDefault}>
            Use the default folder
          </Button>
        )}
      </div>
    </>
  );
}
