/** Stands in for a table whose store holds nothing yet. */
export function EmptyStoreBox({ message, className }: { message: string; className: string }) {
  return (
    <div style={{ background: "#e4e4e4" }} className={`text-center border p-5 ${className}`}>
      <h2>{message}</h2>
    </div>
  );
}
