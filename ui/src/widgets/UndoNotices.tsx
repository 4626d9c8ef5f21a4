import { useCallback, useState } from "react";
import { Button, CloseButton, Toast, ToastContainer } from "react-bootstrap";
import type { Deleted, Outcome } from "../lib/outcome";

/** How long a notice offers its undo. */
export const UNDO_MS = 10_000;

interface Notice {
  key: number;
  /** "Asha deleted" */
  text: string;
  /** Undoes it; gives what went wrong, or undefined when it was undone. */
  undo: () => Promise<string | undefined>;
}

/** How many notices show at once: the newest. */
const SHOWN_AT_MOST = 3;
let made = 0;

/**
 * Notices that offer to undo what was just done, each for UNDO_MS: `offer`
 * shows one, `offerPutBack` one for a delete, and `notices` is the element
 * that shows them.
 */
export function useUndoNotices() {
  const [notices, setNotices] = useState<Notice[]>([]);
  const offer = useCallback((text: string, undo: Notice["undo"]) => {
    setNotices((shown) => [...shown, { key: ++made, text, undo }].slice(-SHOWN_AT_MOST));
  }, []);
  /**
   * After a delete of the record `who` names ("Asha"): one that failed is
   * told at once, and one that deleted a record offers to put it back.
   */
  const offerPutBack = useCallback(
    (who: string, deleted: Outcome<Deleted<unknown> | undefined>) => {
      if (!deleted.ok) {
        alert(`${who} could not be deleted: ${deleted.reason}. Nothing was changed.`);
        return;
      }
      if (!deleted.value) return;
      const { putBack } = deleted.value;
      offer(`${who} deleted`, async () => {
        const back = await putBack();
        return back.ok ? undefined : `${who} could not be put back: ${back.reason}.`;
      });
    },
    [offer],
  );
  const dismiss = (key: number) => setNotices((shown) => shown.filter((n) => n.key !== key));

  async function undo(notice: Notice) {
    dismiss(notice.key);
    const failure = await notice.undo();
    if (failure) alert(failure);
  }

  const element = (
    <ToastContainer position="bottom-end" containerPosition="fixed" className="p-3">
      {notices.map((notice) => (
        <Toast
          key={notice.key}
          autohide
          delay={UNDO_MS}
          onClose={() => dismiss(notice.key)}
          aria-label={notice.text}
        >
          <Toast.Body className="d-flex align-items-center gap-3">
            <span className="me-auto">{notice.text}</span>
            <Button size="sm" variant="outline-primary" onClick={() => void undo(notice)}>
              Undo
            </Button>
            <CloseButton aria-label="Close" onClick={() => dismiss(notice.key)} />
          </Toast.Body>
        </Toast>
      ))}
    </ToastContainer>
  );
  return { offer, offerPutBack, notices: element };
}
