import { Button, Table } from "react-bootstrap";
import type { Listed } from "./hostBackups";
import { localTimeText, sizeText } from "./shopTexts";

interface Props {
  backups: Listed[];
  /** Whether a restore can be started now. */
  canRestore: boolean;
  onRestore: (name: string) => void;
}

/** What the list says of a backup: good only once the host has read it back whole. */
function stateOf(backup: Listed): { text: string; className: string } {
  if (backup.good) return { text: "good", className: "text-success" };
  if (backup.problem !== null) return { text: backup.problem, className: "text-danger" };
  return { text: "not checked", className: "text-body-secondary" };
}

/**
 * The backups in the backup folder, newest first, each with its restore. Its
 * counts are shown once the backup is known to hold them, and only a good
 * backup can be restored.
 */
export function BackupList({ backups, canRestore, onRestore }: Props) {
  if (backups.length === 0)
    return <p className="text-body-secondary">There is no backup in the backup folder yet.</p>;
  return (
    <div style={{ maxHeight: 320, overflowY: "auto" }}>
      <Table bordered size="sm" className="text-center align-middle mb-0" aria-label="Backups">
        <thead className="table-light" style={{ position: "sticky", top: 0 }}>
          <tr>
            <th>Made</th>
            <th>Size</th>
            <th>Stocks</th>
            <th>Customers</th>
            <th>Invoices</th>
            <th>State</th>
            <th>Restore</th>
          </tr>
        </thead>
        <tbody>
          {backups.map((backup) => {
            const state = stateOf(backup);
            return (
              <tr key={backup.name} title={backup.name}>
                <td className="text-nowrap">{localTimeText(backup.made)}</td>
                <td className="text-nowrap">{sizeText(backup.size)}</td>
                <td>{backup.good && backup.counts.Stocks}</td>
                <td>{backup.good && backup.counts.Customers}</td>
                <td>{backup.good && backup.counts.Invoices}</td>
                <td className={state.className}>{state.text}</td>
                <td>
                  <Button
                    size="sm"
                    variant="outline-primary"
                    disabled={!canRestore || !backup.good}
                    aria-label={`Restore ${backup.name}`}
                    onClick={() => onRestore(backup.name)}
                  >
                    Restore…
                  </Button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </Table>
    </div>
  );
}
