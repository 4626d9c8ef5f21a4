import { Alert } from "react-bootstrap";
import type { PurchaseLine } from "../store/records";
import { storedText } from "../lib/values";
import { lineWarning } from "./lineWarning";

/** The preview's list of lines whose figures come out below 0; nothing when none do. */
export function LineWarnings({ lines }: { lines: readonly Partial<PurchaseLine>[] }) {
  const warned = lines.flatMap((line, i) => {
    const warning = lineWarning(line);
    return warning ? [`Line ${i + 1} (${storedText(line.name)}): ${warning}.`] : [];
  });
  if (warned.length === 0) return null;
  return (
    <Alert variant="danger" className="py-1 small" role="note">
      {warned.map((text) => (
        <div key={text}>{text}</div>
      ))}
    </Alert>
  );
}
