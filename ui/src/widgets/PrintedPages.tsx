import type { ReactNode } from "react";
import { Table } from "react-bootstrap";
import { PRINT_FONT } from "./printFont";
import { pageSpans, type PageRows } from "./printedPages";

interface Props {
  /** At the top of the first page, and of every later one. */
  shopName: string;
  /** Under the shop's name on the first page: what is printed, for whom, over which days. */
  heading: ReactNode;
  /** At the top of every later page, so a loose page still says what it belongs to. */
  runningHead: string;
  /** The table's header row, repeated on every page. */
  head: ReactNode;
  /** The table's rows, each a `tr`. */
  rows: ReactNode[];
  pageRows: PageRows;
}

// The page's own style sheet may not grow, so the print's look is set on
// its elements: the program's font, small type, tight cells, one line to a
// row.
const PAGE = { ...PRINT_FONT, padding: "10mm", fontSize: 10 } as const;
const TABLE = { fontSize: 10, lineHeight: 1.2, whiteSpace: "nowrap" } as const;

/** A list laid out as printed pages, each breaking after itself and numbered when there are several. */
export function PrintedPages({ shopName, heading, runningHead, head, rows, pageRows }: Props) {
  const spans = pageSpans(rows.length, pageRows);
  return (
    <div>
      {spans.map(([start, end], page) => (
        <section
          key={page}
          style={{ ...PAGE, breakAfter: page < spans.length - 1 ? "page" : "auto" }}
        >
          {page === 0 ? (
            <header className="mb-2">
              <h4 className="mb-1">{shopName}</h4>
              {heading}
            </header>
          ) : (
            <header className="mb-1">
              {shopName} · {runningHead}
            </header>
          )}
          <Table bordered size="sm" className="border-dark mb-1" style={TABLE}>
            <thead>{head}</thead>
            <tbody>{rows.slice(start, end)}</tbody>
          </Table>
          {spans.length > 1 && (
            <footer className="text-center">
              Page {page + 1} / {spans.length}
            </footer>
          )}
        </section>
      ))}
    </div>
  );
}
