import { Alert, ProgressBar } from "react-bootstrap";
import { useMendProgress } from "../store/summariesMend";

const count = (n: number) => n.toLocaleString("en-IN");

/**
 * While the customers' list is being made from their records (once, after
 * an upgrade from a database without it): how far it has come, since the
 * lists lack the customers not read yet.
 */
export function SummariesMendNotice() {
  const progress = useMendProgress();
  if (!progress) return null;
  const { done, total } = progress;
  return (
    <Alert variant="info" className="m-2 py-2" role="status" aria-label="Customers' list">
      {`Bringing the customers' list up to date: ${count(done)} of ${count(total)} customers. Until then some customers are missing from the lists.`}
      <ProgressBar
        now={total === 0 ? 100 : (100 * done) / total}
        className="mt-1"
        style={{ height: 6 }}
      />
    </Alert>
  );
}
