/** Download and reload of the three stores. */
export function BackupPage() {
  return null;
}
