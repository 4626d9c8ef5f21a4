import { Button, Modal } from "react-bootstrap";

export interface Question {
  title: string;
  text: string;
  /** The label of the button that goes ahead: "Delete". */
  action: string;
}

interface Props {
  /** The question shown; none while the dialog is closed. */
  question: Question | undefined;
  /** Called with true to go ahead, false to leave things as they are. */
  onAnswer: (ahead: boolean) => void;
}

/**
 * A question asked before something that is hard to undo. Keeping things
 * as they are is the button in focus, and Escape, the cross and a click
 * beside the dialog all keep them.
 */
export function ConfirmDialog({ question, onAnswer }: Props) {
  return (
    <Modal show={question !== undefined} onHide={() => onAnswer(false)} centered>
      <Modal.Header closeButton>
        <Modal.Title>{question?.title}</Modal.Title>
      </Modal.Header>
      <Modal.Body>{question?.text}</Modal.Body>
      <Modal.Footer>
        <Button variant="secondary" autoFocus onClick={() => onAnswer(false)}>
          Keep
        </Button>
        <Button variant="danger" onClick={() => onAnswer(true)}>
          {question?.action}
        </Button>
      </Modal.Footer>
    </Modal>
  );
}
