import { useEffect, useRef, useState } from "react";
import { Alert, Button, Form, Modal, Spinner } from "react-bootstrap";
import { downloadFile } from "../widgets/download";
import { CheckedRows } from "./CheckedRows";
import { ColumnChoice } from "./ColumnChoice";
import { ErrorGroups } from "./ErrorGroups";
import {
  columnHeaders,
  mappingProblem,
  matchHeaders,
  type ImportKind,
  type Mapping,
} from "./headers";
import type { Checked, ImportRecord } from "./importRows";
import { checkImport, countOf, NOUNS, writeImport, type Imported } from "./importKinds";
import { leftOutCsv, leftOutName } from "./leftOut";
import { SheetPreview } from "./SheetPreview";
import type { FileHeads, SheetHead } from "./sheetFile";
import { sizeProblem } from "./sheetFile";
import { SheetReader } from "./sheetJobs";

const STEPS = ["File", "Columns", "Check", "Import"] as const;
type Step = 0 | 1 | 2 | 3;

interface Props {
  kind: ImportKind;
  show: boolean;
  onClose: () => void;
}

/** What the shopkeeper chose of the file: its sheet and its header row (from 1). */
interface Choice {
  name: string;
  read: FileHeads & { ok: true };
  sheet: number;
  headerRow: number;
}

/**
 * The import, in four steps, writing nothing before the last: the file (its
 * sheet and header row), the columns for the fields, every row checked, and
 * the import of the good rows after a backup of the whole shop.
 */
export function ImportWizard({ kind, show, onClose }: Props) {
  const [step, setStep] = useState<Step>(0);
  const [reading, setReading] = useState<string>();
  const [refusal, setRefusal] = useState<string>();
  const [choice, setChoice] = useState<Choice>();
  const [mapping, setMapping] = useState<Mapping<string>>({});
  const [checked, setChecked] = useState<Checked<ImportRecord>>();
  const [checking, setChecking] = useState(false);
  const [checkFailure, setCheckFailure] = useState<string>();
  const [importing, setImporting] = useState(false);
  // the chosen file, read and checked on its own worker
  const reader = useRef<SheetReader | undefined>(undefined);
  useEffect(() => () => reader.current?.close(), []);
  const [result, setResult] = useState<
    { ok: true; value: Imported } | { ok: false; reason: string }
  >();

  const sheet: SheetHead | undefined = choice?.read.sheets[choice.sheet];
  const headers =
    sheet && choice ? columnHeaders(sheet.head, sheet.merges, choice.headerRow - 1) : [];
  const problem = mappingProblem(kind, mapping);
  const nouns = NOUNS[kind];
  // once imported, the rows are told as imported, no longer as ready
  const imported = step === 3 && result?.ok === true;

  function reset() {
    reader.current?.close();
    reader.current = undefined;
    setStep(0);
    setChecking(false);
    setCheckFailure(undefined);
    setReading(undefined);
    setRefusal(undefined);
    setChoice(undefined);
    setChecked(undefined);
    setResult(undefined);
  }

  function close() {
    if (importing) return;
    reset();
    onClose();
  }

  async function chooseFile(file: File | undefined) {
    reset();
    if (!file) return;
    const tooLarge = sizeProblem(file.name, file.size);
    if (tooLarge) {
      setRefusal(tooLarge);
      return;
    }
    setReading(file.name);
    const opened = new SheetReader();
    reader.current = opened;
    const read = await opened.read(file);
    if (reader.current !== opened) return; // another file was chosen meanwhile
    setReading(undefined);
    if (!read.ok) {
      setRefusal(read.reason);
      return;
    }
    choose({ name: file.name, read, sheet: likeliestSheet(kind, read.sheets), headerRow: 1 });
  }

  function choose(next: Choice) {
    setChoice(next);
    const shown = next.read.sheets[next.sheet];
    setMapping(matchHeaders(kind, columnHeaders(shown.head, shown.merges, next.headerRow - 1)));
  }

  async function check() {
    const opened = reader.current;
    if (!choice || !opened || checking) return;
    setChecking(true);
    setCheckFailure(undefined);
    const done = await checkImport(opened, kind, choice.sheet, choice.headerRow, mapping);
    if (reader.current !== opened) return;
    setChecking(false);
    if (!done.ok) {
      setStep(1);
      setCheckFailure(done.reason);
      return;
    }
    setChecked(done.value);
    setResult(undefined);
    setStep(2);
  }

  async function runImport() {
    if (!checked || !choice) return;
    setImporting(true);
    setStep(3);
    const records = checked.rows.flatMap((row) => (row.record ? [row.record] : []));
    setResult(await writeImport(kind, records, choice.name));
    setImporting(false);
  }

  function downloadLeftOut() {
    if (!checked || !sheet || !choice) return;
    const text = leftOutCsv(sheet.head[choice.headerRow - 1] ?? [], checked.rows);
    downloadFile(leftOutName(choice.name), new Blob([text], { type: "text/csv;charset=utf-8" }));
  }

  const leftOut = checked && checked.bad > 0 && (
    <Button variant="outline-secondary" onClick={downloadLeftOut}>
      Download the rows left out
    </Button>
  );

  return (
    <Modal
      show={show}
      onHide={close}
      size="xl"
      fullscreen="lg-down"
      scrollable
      backdrop={importing ? "static" : true}
    >
      <Modal.Header closeButton={!importing}>
        <Modal.Title>{nouns.title}</Modal.Title>
      </Modal.Header>
      <Modal.Body>
        <ol className="list-inline small text-secondary mb-3" aria-label="Steps">
          {STEPS.map((name, i) => (
            <li
              key={name}
              className={`list-inline-item me-3 ${i === step ? "fw-bold text-body" : ""}`}
              aria-current={i === step ? "step" : undefined}
            >
              {i + 1}. {name}
            </li>
          ))}
        </ol>
        {step === 0 && (
          <>
            <Form.Group controlId="importFile" className="mb-3">
              <Form.Label>A .csv or .xlsx file of the {nouns.many}</Form.Label>
              <Form.Control
                type="file"
                accept=".csv,.xlsx,.xls,.ods,.tsv,.txt"
                onChange={(event) => void chooseFile((event.target as HTMLInputElement).files?.[0])}
              />
            </Form.Group>
            {reading && (
              <p role="status">
                <Spinner size="sm" className="me-2" />
                Reading {reading}…
              </p>
            )}
            {refusal && <Alert variant="danger">{refusal}</Alert>}
            {choice?.read.note && <Alert variant="warning">{choice.read.note}</Alert>}
            {choice && sheet && (
              <SheetPreview
                sheets={choice.read.sheets.map((s) => s.name)}
                sheetIndex={choice.sheet}
                rows={sheet.head}
                rowCount={sheet.rowCount}
                headerRow={choice.headerRow}
                onSheet={(index) => choose({ ...choice, sheet: index, headerRow: 1 })}
                onHeaderRow={(row) => choose({ ...choice, headerRow: row })}
              />
            )}
          </>
        )}
        {step === 1 && (
          <>
            {/* the columns stay as they are checked */}
            <fieldset disabled={checking}>
              <ColumnChoice kind={kind} headers={headers} mapping={mapping} onChange={setMapping} />
            </fieldset>
            {problem && <Alert variant="warning">{problem}</Alert>}
            {checking && (
              <p role="status">
                <Spinner size="sm" className="me-2" />
                Checking the rows…
              </p>
            )}
            {checkFailure && <Alert variant="danger">{checkFailure}</Alert>}
          </>
        )}
        {step >= 2 && checked && (
          <>
            {step === 3 && <ImportResult kind={kind} importing={importing} result={result} />}
            <p role="status">
              {imported ? (
                checked.bad > 0 &&
                `${checked.bad.toLocaleString("en-IN")} ${checked.bad === 1 ? "row had errors and was" : "rows had errors and were"} left out.`
              ) : (
                <>
                  {countOf(kind, checked.good)} ready to import
                  {checked.bad > 0 &&
                    `; ${checked.bad.toLocaleString("en-IN")} ${checked.bad === 1 ? "row has errors and is" : "rows have errors and are"} left out`}
                  {checked.blank > 0 &&
                    `; ${checked.blank.toLocaleString("en-IN")} empty rows passed over`}
                  .
                </>
              )}
            </p>
            <ErrorGroups rows={checked.rows} />
            <CheckedRows
              kind={kind}
              headers={headers}
              mapping={mapping}
              rows={checked.rows}
              imported={imported}
            />
          </>
        )}
      </Modal.Body>
      <Modal.Footer>
        {step === 0 && (
          <Button
            variant="primary"
            disabled={!sheet || sheet.rowCount <= (choice?.headerRow ?? 1) - 1}
            onClick={() => setStep(1)}
          >
            Next: the columns
          </Button>
        )}
        {step === 1 && (
          <>
            <Button variant="secondary" onClick={() => setStep(0)}>
              Back
            </Button>
            <Button
              variant="primary"
              disabled={problem !== undefined || checking}
              onClick={() => void check()}
            >
              Check the rows
            </Button>
          </>
        )}
        {step === 2 && checked && (
          <>
            <Button variant="secondary" onClick={() => setStep(1)}>
              Back
            </Button>
            {leftOut}
            <Button
              variant="primary"
              disabled={checked.good === 0}
              onClick={() => void runImport()}
            >
              Import {countOf(kind, checked.good)}
            </Button>
          </>
        )}
        {step === 3 && !importing && (
          <>
            {result && !result.ok && (
              <Button variant="secondary" onClick={() => void check()}>
                Check the rows again
              </Button>
            )}
            {leftOut}
            <Button variant="primary" onClick={close}>
              Close
            </Button>
          </>
        )}
      </Modal.Footer>
    </Modal>
  );
}

/**
 * The sheet a workbook most likely holds the rows in: the one whose first
 * row names the most fields (a cover or notes sheet before it names none);
 * else the first that holds anything.
 */
function likeliestSheet(kind: ImportKind, sheets: readonly SheetHead[]): number {
  const named = sheets.map(
    (s) => Object.keys(matchHeaders(kind, columnHeaders(s.head, s.merges, 0))).length,
  );
  const most = Math.max(...named);
  if (most > 0) return named.indexOf(most);
  return Math.max(
    0,
    sheets.findIndex((s) => s.rowCount > 0),
  );
}

function ImportResult({
  kind,
  importing,
  result,
}: {
  kind: ImportKind;
  importing: boolean;
  result?: { ok: true; value: Imported } | { ok: false; reason: string };
}) {
  if (importing || !result)
    return (
      <p role="status">
        <Spinner size="sm" className="me-2" />
        Backing up the shop, then importing…
      </p>
    );
  if (!result.ok) return <Alert variant="danger">{result.reason}</Alert>;
  const { count, backup } = result.value;
  return (
    <Alert variant="success">
      {countOf(kind, count)} imported.
      {backup && ` The shop was backed up first, into ${backup}.`}
    </Alert>
  );
}
