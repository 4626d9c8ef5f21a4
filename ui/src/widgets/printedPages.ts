// Long lists printed as pages of their own: the rows are cut into pages
// here, each page breaks after itself and ends with its number. Web views
// number printed pages only in page-margin boxes, which WebKitGTK does not
// draw; a page of rows made here is numbered in every one. The row counts
// are kept low enough that a page of them fits on A4 or Letter at the
// printed type size, whatever the print dialog scales by.

/** The name at the top of every printed page: the shop's, or the program's title until it is set. */
export function printedShopName(shop: { name: string } | undefined): string {
  return shop?.name.trim() || "varnello";
}

/** How many rows a printed page holds: the first page carries the heading as well. */
export interface PageRows {
  first: number;
  next: number;
}

/** The positions [start, end) of the rows on each page; one page when there are none. */
export function pageSpans(count: number, rows: PageRows): [start: number, end: number][] {
  const spans: [number, number][] = [[0, Math.min(count, rows.first)]];
  for (let start = rows.first; start < count; start += rows.next)
    spans.push([start, Math.min(count, start + rows.next)]);
  return spans;
}
