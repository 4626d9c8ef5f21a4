import { Form } from "react-bootstrap";
import { FaSearch } from "react-icons/fa";
import { MdCancel } from "react-icons/md";
import { NumberControl } from "../widgets/NumberControl";

const ICON_BUTTON = { background: "none", border: "none" } as const;

interface Props {
  /** The number searched for; empty until the box is first typed into. */
  searchNumber: number | "";
  onType: (text: string) => void;
  onSearch: () => void;
  onClear: () => void;
}

export function CustomerSearch({ searchNumber, onType, onSearch, onClear }: Props) {
  return (
    <Form
      className="d-flex align-items-center justify-content-end"
      onSubmit={(event) => {
        event.preventDefault();
        onSearch();
      }}
    >
      <button type="button" style={ICON_BUTTON} aria-label="Clear search" onClick={onClear}>
        <MdCancel color="red" size="1.3rem" />
      </button>
      <NumberControl
        required
        placeholder="Search by phone number"
        // as wide as its placeholder, so the magnifier beside it stays in the window
        style={{ width: "15rem", minWidth: 0 }}
        value={searchNumber}
        onChange={(event) => onType(event.target.value)}
      />
      <button
        type="submit"
        style={{ ...ICON_BUTTON, position: "relative", top: -10 }}
        aria-label="Search"
      >
        <FaSearch color="blue" size="1.5rem" />
      </button>
    </Form>
  );
}
