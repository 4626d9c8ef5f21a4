import { Alert, Button, Col, Container, Row } from "react-bootstrap";
import { useNavigate } from "react-router";
import { useBackupStatus } from "../backup/backupStatus";
import { PATHS } from "../lib/paths";
import { SUPPORT_EMAIL, SUPPORT_PHONE } from "./support";

const BUTTONS: [label: string, to: string][] = [
  ["INVOICE", PATHS.invoice],
  ["CUSTOMER", PATHS.customers],
  ["STOCKS", PATHS.stocks],
];

/** The window's height less the bar (two lines at 800 pixels) and the support box. */
const ROOM = "calc(100vh - 15rem)";
/** The same, less the backup warning as well. */
const ROOM_WITH_WARNING = "calc(100vh - 20rem)";

export function HomePage() {
  const navigate = useNavigate();
  // in the program's window: when the backups are behind or failing, the host says why and what to do
  const warning = useBackupStatus().state?.warning;
  return (
    <>
      {warning && (
        <Container className="pt-3">
          <Alert variant="warning" className="mb-0">
            {warning}
          </Alert>
        </Container>
      )}
      <Container
        // at most what leaves room for the bar above and the support box
        // below, so the whole page fits the program's 800 × 600 window
        style={{ height: "70vh", maxHeight: warning ? ROOM_WITH_WARNING : ROOM, minHeight: "4rem" }}
        className="d-flex align-items-center justify-content-center"
      >
        <Row>
          {BUTTONS.map(([label, to]) => (
            <Col key={to}>
              {/* A link as well as a button: painted from the page before its
                  code has taken over, a click still goes to its screen, by
                  loading that address; once the code runs, it moves there
                  without loading anything. */}
              <Button
                variant="secondary"
                size="lg"
                href={to}
                onClick={(event) => {
                  event.preventDefault();
                  navigate(to);
                }}
              >
                {label}
              </Button>
            </Col>
          ))}
        </Row>
      </Container>
      <Container>
        <div className="supportBox" style={{ color: "#fff", padding: 5, borderRadius: 30 }}>
          <h3 style={{ textAlign: "center", color: "#fff", marginTop: 10 }}>For Any Support</h3>
          <p style={{ textAlign: "center", color: "#fff" }}>Email: {SUPPORT_EMAIL}</p>
          <p style={{ textAlign: "center", marginTop: "-10px" }}>Phone: {SUPPORT_PHONE}</p>
        </div>
      </Container>
    </>
  );
}
