import type { ReactNode } from "react";
import { Button, Form, Modal, type ModalProps } from "react-bootstrap";

interface Props {
  show: boolean;
  onHide: () => void;
  size: ModalProps["size"];
  title: string;
  /** The label of the one submit button in the footer. */
  submitLabel: string;
  /** Called once the web view's own field checks have passed. */
  onSubmit: () => void;
  children: ReactNode;
}

/** A modal dialog holding one form, closed by its cross, Escape or a click beside it. */
export function FormDialog({ show, onHide, size, title, submitLabel, onSubmit, children }: Props) {
  return (
    <Modal show={show} onHide={onHide} size={size}>
      <Form
        onSubmit={(event) => {
          event.preventDefault();
          // web views that submit a form whose fields refuse their values
          // are stopped here, and the fields say why
          if (!event.currentTarget.checkValidity()) return;
          onSubmit();
        }}
      >
        <Modal.Header closeButton>
          <Modal.Title>{title}</Modal.Title>
        </Modal.Header>
        <Modal.Body>{children}</Modal.Body>
        <Modal.Footer>
          <Button type="submit" variant="primary">
            {submitLabel}
          </Button>
        </Modal.Footer>
      </Form>
    </Modal>
  );
}
