// Keeps the invoice being written on disk, and brings it back at start. The
// picker and the editor write the draft themselves where pieces move (a line
// added or removed goes with its stock in one transaction); what is kept
// here is the rest: the chosen customer, and the figures typed on the lines.
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type Dispatch,
  type SetStateAction,
} from "react";
import { keepDraftCustomer, keepDraftLines, keepDraftPayments, readDraft } from "../store/draft";
import { callHost, hostAvailable } from "../store/host";
import type { LineKeys } from "./lineKeys";
import type { ChosenCustomer, InvoiceDraft, Payments, PurchaseLine } from "../store/records";
import { storedText } from "../lib/values";

/** What the shopkeeper is told when the page starts from a draft. */
export function restoredNoticeOf(draft: Pick<InvoiceDraft, "customer" | "lines">): string {
  const name = storedText(draft.customer.customerDetails?.name);
  const lines = draft.lines.length;
  const invoice = name ? `The invoice for ${name}` : "The invoice";
  return (
    `${invoice} that was open when varnello last closed is back, ` +
    `with ${lines} ${lines === 1 ? "line" : "lines"}.`
  );
}

/**
 * Runs `write` with every value offered, one write at a time: a value
 * offered while a write is under way waits for it, and only the latest of
 * those waiting is written.
 */
export class LatestWriter<T> {
  private running = false;
  private waiting: { value: T } | undefined;

  constructor(private readonly write: (value: T) => Promise<unknown>) {}

  offer(value: T): void {
    this.waiting = { value };
    if (!this.running) void this.drain();
  }

  private async drain(): Promise<void> {
    this.running = true;
    while (this.waiting) {
      const { value } = this.waiting;
      this.waiting = undefined;
      await this.write(value);
    }
    this.running = false;
  }
}

interface Open {
  customer: ChosenCustomer;
  lines: PurchaseLine[];
  setCustomer: Dispatch<SetStateAction<ChosenCustomer>>;
  setLines: Dispatch<SetStateAction<PurchaseLine[]>>;
  lineKeys: LineKeys;
}

/**
 * Starts the open invoice from its draft, then keeps the draft in step with
 * it. Gives whether a line came from the draft, and the notice to show.
 */
export function useKeptDraft({ customer, lines, setCustomer, setLines, lineKeys }: Open) {
  const [read, setRead] = useState(false);
  const isRead = useRef(false);
  // the payments the draft held at start, until the editor takes them
  const [restoredPayments, setRestoredPayments] = useState<Payments>();
  // the payments as the editor last offered them
  const payments = useRef<Payments>(undefined);
  const [paymentWriter] = useState(() => new LatestWriter(keepDraftPayments));
  const [notice, setNotice] = useState("");
  const [restored] = useState(() => new WeakSet<PurchaseLine>());
  const reading = useRef(false);
  const [lineWriter] = useState(
    () =>
      new LatestWriter((lines: PurchaseLine[]) =>
        keepDraftLines(lines.map((line) => ({ key: lineKeys.keyOf(line), line }))),
      ),
  );

  useEffect(() => {
    if (reading.current) return;
    reading.current = true;
    void readDraft().then((outcome) => {
      const draft = outcome.ok ? outcome.value : undefined;
      if (draft) {
        const kept = draft.lines.map(({ key, line }) => {
          restored.add(line);
          return lineKeys.adopt(line, key);
        });
        // Whatever was done before the draft was read comes after it: a
        // customer chosen since stays chosen, lines picked since follow.
        setCustomer((chosen) => (chosen.id !== "" ? chosen : draft.customer));
        setLines((picked) => [...kept, ...picked]);
        setNotice(restoredNoticeOf(draft));
        if (draft.payments) setRestoredPayments(draft.payments);
      }
      isRead.current = true;
      setRead(true);
    });
  }, [lineKeys, restored, setCustomer, setLines]);

  // Written only once the draft has been read, so a start never writes over it.
  useEffect(() => {
    if (read) void keepDraftCustomer(customer, payments.current);
  }, [read, customer]);
  useEffect(() => {
    if (read) lineWriter.offer(lines);
  }, [read, lines, lineWriter]);

  // The host asks before the window closes on lines that are not saved.
  const count = lines.length;
  useEffect(() => {
    if (hostAvailable()) void callHost("window.openLines", { count });
  }, [count]);

  // Offered by the editor whenever a payment changes; not written before
  // the draft has been read, so a start never writes over its payments.
  const keepPayments = useCallback(
    (offered: Payments) => {
      payments.current = offered;
      if (isRead.current) paymentWriter.offer(offered);
    },
    [paymentWriter],
  );
  const takeRestoredPayments = useCallback(() => setRestoredPayments(undefined), []);

  const isRestored = useCallback((line: PurchaseLine) => restored.has(line), [restored]);
  const dismissNotice = useCallback(() => setNotice(""), []);
  return {
    isRestored,
    notice,
    dismissNotice,
    restoredPayments,
    takeRestoredPayments,
    keepPayments,
  };
}
