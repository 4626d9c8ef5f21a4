// A long table inside a box of its own that scrolls (a dialog's), drawing
// only the rows in and near the box's view, as useWindowRows does for
// tables that scroll with the window.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useLayoutEffect, useRef, useState } from "react";
import { drawnRows, evenStartRange, type WindowRows } from "./useWindowRows";

export interface BoxRows extends WindowRows {
  /** Put on the box that scrolls. */
  boxRef: React.RefObject<HTMLDivElement | null>;
}

export function useBoxRows(
  count: number,
  rowKey: (index: number) => number | string,
  estimatedRowHeight: number,
): BoxRows {
  const boxRef = useRef<HTMLDivElement>(null);
  const startRef = useRef<HTMLTableSectionElement>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  // the rows start below the table's header, inside the box
  // eslint-disable-next-line react-hooks/exhaustive-deps -- runs after every drawing on purpose
  useLayoutEffect(() => {
    const box = boxRef.current;
    const start = startRef.current;
    if (!box || !start) return;
    const top = Math.round(
      start.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop,
    );
    if (top !== scrollMargin) setScrollMargin(top);
  });

  // The page is not built by the React Compiler, whose memoizing this warns about.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLTableRowElement>({
    count,
    getScrollElement: () => boxRef.current,
    estimateSize: () => estimatedRowHeight,
    getItemKey: rowKey,
    overscan: 8,
    scrollMargin,
    rangeExtractor: evenStartRange,
    useFlushSync: false,
  });
  return { boxRef, startRef, ...drawnRows(virtualizer, scrollMargin) };
}
