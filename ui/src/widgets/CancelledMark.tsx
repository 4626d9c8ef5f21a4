/** "Cancelled", under a bill or entry number, for a record that was cancelled. */
export function CancelledMark({ cancelled }: { cancelled: unknown }) {
  return cancelled ? <div className="text-danger fw-bold">Cancelled</div> : null;
}
