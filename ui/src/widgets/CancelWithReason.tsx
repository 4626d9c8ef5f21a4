import { useState } from "react";
import { Button, Form, InputGroup } from "react-bootstrap";
import type { Outcome } from "../lib/outcome";

interface Props {
  /** What is cancelled, as the button names it: "invoice", "entry". */
  what: string;
  /** Cancels with the reason typed; a refusal is told and the reason kept. */
  onCancel: (reason: string) => Promise<Outcome>;
  /** After a cancel that was stored. */
  onDone?: () => void;
}

/**
 * "Cancel …": asks for the reason in place, and cancels only once one is
 * typed and confirmed.
 */
export function CancelWithReason({ what, onCancel, onDone }: Props) {
  const [asking, setAsking] = useState(false);
  const [reason, setReason] = useState("");
  const [busy, setBusy] = useState(false);
  if (!asking)
    return (
      <Button variant="outline-danger" size="sm" onClick={() => setAsking(true)}>
        Cancel {what}
      </Button>
    );
  return (
    <Form
      className="flex-grow-1"
      onSubmit={async (event) => {
        event.preventDefault();
        setBusy(true);
        const done = await onCancel(reason.trim());
        setBusy(false);
        if (!done.ok) alert(`The ${what} could not be cancelled: ${done.reason}`);
        else {
          setAsking(false);
          setReason("");
          onDone?.();
        }
      }}
    >
      <InputGroup size="sm">
        <Form.Control
          required
          autoFocus
          pattern=".*\S.*"
          placeholder={`Why is this ${what} cancelled?`}
          aria-label="Reason for cancelling"
          value={reason}
          onChange={(event) => setReason(event.target.value)}
        />
        <Button type="submit" variant="danger" disabled={busy}>
          Cancel {what}
        </Button>
        <Button variant="outline-secondary" onClick={() => setAsking(false)}>
          Keep it
        </Button>
      </InputGroup>
    </Form>
  );
}
