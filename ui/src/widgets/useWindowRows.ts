// Long tables (a busy shop has thousands of customers) draw only the rows in
// and near the window, with spacer rows standing in for the rest, so the
// table keeps its real height, numbering and scroll bar.
import {
  defaultRangeExtractor,
  useWindowVirtualizer,
  type Range,
  type Virtualizer,
} from "@tanstack/react-virtual";
import { useLayoutEffect, useRef, useState } from "react";

/**
 * Starts the drawn rows at an even index so that Bootstrap's stripes
 * (every odd row of the body) fall on the same rows as in the whole table.
 */
export function evenStartRange(range: Range): number[] {
  const indexes = defaultRangeExtractor(range);
  if (indexes.length > 0 && indexes[0] % 2 === 1) indexes.unshift(indexes[0] - 1);
  return indexes;
}

export interface WindowRows {
  /** Put on the element where row 0 starts: the table's spacer body. */
  startRef: React.RefObject<HTMLTableSectionElement | null>;
  /** The indexes of the rows to draw, in order. */
  indexes: number[];
  /** Heights, in pixels, of the spacers before and after the drawn rows. */
  before: number;
  after: number;
  /** Put on each drawn row, with its index in `data-index`, to learn its real height. */
  measureRow: (row: HTMLTableRowElement | null) => void;
}

export function useWindowRows(
  count: number,
  rowKey: (index: number) => number | string,
  estimatedRowHeight: number,
): WindowRows {
  const startRef = useRef<HTMLTableSectionElement>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  // Where the rows start on the page moves with whatever stands above the
  // table; follow it after every drawing (it sets state only when it moved).
  // eslint-disable-next-line react-hooks/exhaustive-deps -- runs after every drawing on purpose
  useLayoutEffect(() => {
    const start = startRef.current;
    if (!start) return;
    const top = Math.round(start.getBoundingClientRect().top + window.scrollY);
    if (top !== scrollMargin) setScrollMargin(top);
  });

  const virtualizer = useWindowVirtualizer<HTMLTableRowElement>({
    count,
    estimateSize: () => estimatedRowHeight,
    getItemKey: rowKey,
    overscan: 8,
    scrollMargin,
    rangeExtractor: evenStartRange,
    useFlushSync: false,
  });
  return { startRef, ...drawnRows(virtualizer, scrollMargin) };
}

/** The rows a virtualizer draws, with the spacers that stand in for the others. */
export function drawnRows<Scroller extends Element | Window>(
  virtualizer: Virtualizer<Scroller, HTMLTableRowElement>,
  scrollMargin: number,
): Omit<WindowRows, "startRef"> {
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  return {
    indexes: items.map((item) => item.index),
    before: first ? first.start - scrollMargin : 0,
    after: last ? Math.max(virtualizer.getTotalSize() - (last.end - scrollMargin), 0) : 0,
    measureRow: virtualizer.measureElement,
  };
}
