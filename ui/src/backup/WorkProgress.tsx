import { Button, ProgressBar } from "react-bootstrap";
import { progressShare, progressText, type Progress } from "./workProgress";

interface Props {
  progress: Progress;
  /** Gives the work up; no Cancel is offered without it. */
  onCancel?: () => void;
  /** Cancel was pressed and the work is being given up. */
  cancelling?: boolean;
}

/** A long piece of work under way: its step, how much is done, and its Cancel. */
export function WorkProgress({ progress, onCancel, cancelling = false }: Props) {
  const share = progressShare(progress);
  const text = cancelling ? "Cancelling…" : progressText(progress);
  return (
    <div className="d-flex align-items-end gap-2 my-2" role="status" aria-label="Progress">
      <div className="flex-grow-1">
        <div className="small mb-1">{text}</div>
        <ProgressBar
          now={share ?? 100}
          striped={share === undefined}
          animated={share === undefined}
          aria-label={text}
        />
      </div>
      {onCancel && (
        <Button variant="outline-secondary" size="sm" disabled={cancelling} onClick={onCancel}>
          Cancel
        </Button>
      )}
    </div>
  );
}
