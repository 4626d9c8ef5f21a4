import { Container, Nav, Navbar } from "react-bootstrap";
import { Link } from "react-router";
import { PATHS } from "../lib/paths";

const LINKS: [label: string, to: string][] = [
  ["Home", PATHS.home],
  ["Invoice", PATHS.invoice],
  ["Customers", PATHS.customers],
  ["Stocks", PATHS.stocks],
  ["History", PATHS.history],
  ["Dues", PATHS.dues],
  ["Backup", PATHS.backup],
  ["Log", PATHS.log],
  ["Settings", PATHS.settings],
];

export function NavigationBar() {
  return (
    <Navbar bg="dark" data-bs-theme="dark" expand>
      <Container className="mw-100 flex-wrap">
        <Navbar.Brand as={Link} to={PATHS.home}>
          Kelvora Shop Management Software
        </Navbar.Brand>
        <Nav className="justify-content-end ms-auto">
          {LINKS.map(([label, to]) => (
            <Nav.Link key={to} as={Link} to={to}>
              {label}
            </Nav.Link>
          ))}
        </Nav>
      </Container>
    </Navbar>
  );
}
