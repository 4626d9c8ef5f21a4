import { useState } from "react";
import { Dropdown, Spinner } from "react-bootstrap";
import { downloadFile } from "../widgets/download";
import type { ExportTable } from "./exportTable";
import type { ExportFormat } from "./exportFile";
import { fileInWorker } from "./sheetJobs";

const MAKING = "The download begins once the file is made.";

interface Props {
  /** The table as the screen shows it now. */
  table: () => ExportTable | Promise<ExportTable>;
  label?: string;
  size?: "sm" | "lg";
  className?: string;
  /** While what the screen shows is still being read. */
  disabled?: boolean;
}

/**
 * Downloads what the screen shows as an .xlsx workbook or a .csv file, made
 * on a worker; until it is made, the button says the download will begin.
 */
export function ExportButton({ table, label = "Export", size, className, disabled }: Props) {
  const [making, setMaking] = useState(false);

  async function save(format: ExportFormat) {
    setMaking(true);
    try {
      const made = await table();
      const file = await fileInWorker(made, format);
      const name = `${made.fileName}.${format}`;
      if (file.ok) downloadFile(name, file.value);
      else alert(`${name} could not be made: ${file.reason}. Nothing was saved.`);
    } finally {
      setMaking(false);
    }
  }

  return (
    <Dropdown className={className}>
      <Dropdown.Toggle
        variant="outline-secondary"
        size={size}
        disabled={making || disabled}
        title={making ? MAKING : undefined}
      >
        {making && <Spinner size="sm" className="me-1" />}
        {label}
      </Dropdown.Toggle>
      {making && (
        <div
          role="status"
          className="small text-body-secondary bg-body border rounded px-1 position-absolute top-100 start-0 end-0 mt-1 z-3"
        >
          {MAKING}
        </div>
      )}
      <Dropdown.Menu>
        {/* never a form's submit: the statement's export stands in its range's form */}
        <Dropdown.Item as="button" type="button" onClick={() => void save("xlsx")}>
          Excel workbook (.xlsx)
        </Dropdown.Item>
        <Dropdown.Item as="button" type="button" onClick={() => void save("csv")}>
          CSV file (.csv)
        </Dropdown.Item>
      </Dropdown.Menu>
    </Dropdown>
  );
}
