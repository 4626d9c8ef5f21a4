import { useState } from "react";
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
import type { Checked } from "./importRows";
import {
  checkImport,
  countOf,
  NOUNS,
  writeImport,
  type Imported,
  type ImportRecord,
} from "./importKinds";
import { leftOutCsv, leftOutName } from "./leftOut";
import { SheetPreview } from "./SheetPreview";
import type { FileRead, Sheet } from "./sheetFile";
import { sizeProblem } from "./sheetFile";
import { readFileInWorker } from "./sheetJobs";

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
  read: FileRead & { ok: true };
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
  const [importing, setImporting] = useState(false);
  const [result, setResult] = useState<
    { ok: true; value: Imported } | { ok: false; reason: string }
  >();

  const sheet: Sheet | undefined = choice?.read.sheets[choice.sheet];
  const headers =
    sheet && choice ? columnHeaders(sheet.rows, sheet.merges, choice.headerRow - 1) : [];
  const problem = mappingProblem(kind, mapping);
  const nouns = NOUNS[kind];

  function reset() {
    setStep(0);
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
    const read = await readFileInWorker(file);
    setReading(undefined);
    if (!read.ok) {
      setRefusal(read.reason);
      return;
    }
    // the first sheet that holds anything
    const first = Math.max(
      0,
      read.sheets.findIndex((s) => s.rows.length > 0),
    );
    choose({ name: file.name, read, sheet: first, headerRow: 1 });
  }

  function choose(next: Choice) {
    setChoice(next);
    const shown = next.read.sheets[next.sheet];
    setMapping(matchHeaders(kind, columnHeaders(shown.rows, shown.merges, next.headerRow - 1)));
  }

  async function check() {
    if (!sheet || !choice) return;
    const rows = sheet.rows.slice(choice.headerRow);
    setChecked(await checkImport(kind, rows, choice.headerRow + 1, mapping));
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
    const text = leftOutCsv(sheet.rows[choice.headerRow - 1] ?? [], checked.rows);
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
                rows={sheet.rows}
                headerRow={choice.headerRow}
                onSheet={(index) => choose({ ...choice, sheet: index, headerRow: 1 })}
                onHeaderRow={(row) => choose({ ...choice, headerRow: row })}
              />
            )}
          </>
        )}
        {step === 1 && (
          <>
            <ColumnChoice kind={kind} headers={headers} mapping={mapping} onChange={setMapping} />
            {problem && <Alert variant="warning">{problem}</Alert>}
          </>
        )}
        {step >= 2 && checked && (
          <>
            {step === 3 && <ImportResult kind={kind} importing={importing} result={result} />}
            <p role="status">
              {countOf(kind, checked.good)} ready to import
              {checked.bad > 0 &&
                `; ${checked.bad.toLocaleString("en-IN")} ${checked.bad === 1 ? "row has errors and is" : "rows have errors and are"} left out`}
              {checked.blank > 0 &&
                `; ${checked.blank.toLocaleString("en-IN")} empty rows passed over`}
              .
            </p>
            <ErrorGroups rows={checked.rows} />
            <CheckedRows kind={kind} headers={headers} mapping={mapping} rows={checked.rows} />
          </>
        )}
      </Modal.Body>
      <Modal.Footer>
        {step === 0 && (
          <Button
            variant="primary"
            disabled={!sheet || sheet.rows.length <= (choice?.headerRow ?? 1) - 1}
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
            <Button variant="primary" disabled={problem !== undefined} onClick={() => void check()}>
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
