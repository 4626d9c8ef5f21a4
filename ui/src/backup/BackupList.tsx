import { Button, Table } from "react-bootstrap";
import type { Listed } from "./hostBackups";
import { localTimeText, sizeText } from "./shopTexts";

interface Props {
  backups: Listed[];
  /** Whether a restore can be started now. */
  canRestore: boolean;
  onRestore: (name: string) => void;
}

/** The backups in the backup folder, newest first, each with its restore. */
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
          {backups.map((backup) => (
            <tr key={backup.name} title={backup.name}>
              <td className="text-nowrap">{localTimeText(backup.made)}</td>
              <td className="text-nowrap">{sizeText(backup.size)}</td>
              <td>{backup.counts.Stocks}</td>
              <td>{backup.counts.Customers}</td>
              <td>{backup.counts.Invoices}</td>
              <td className={backup.good ? "text-success" : "text-danger"}>
                {backup.good ? "good" : backup.problem}
              </td>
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
          ))}
        </tbody>
      </Table>
    </div>
  );
}
