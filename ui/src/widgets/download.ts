// Saving a file the page made: through the web view's own download, which
// the program's host saves into the Downloads folder.

/** Downloads `file` under `name`. */
export function downloadFile(name: string, file: Blob): void {
  const address = URL.createObjectURL(file);
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  link.click();
  // the download has taken the file by then
  setTimeout(() => URL.revokeObjectURL(address), 60_000);
}
