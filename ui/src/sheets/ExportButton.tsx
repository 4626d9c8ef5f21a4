import { useState } from "react";
import { Dropdown, Spinner } from "react-bootstrap";
import { downloadFile } from "../widgets/download";
import { tableCsv, type ExportTable } from "./exportTable";
import { workbookInWorker } from "./sheetJobs";

interface Props {
  /** The table as the screen shows it now. */
  table: () => ExportTable | Promise<ExportTable>;
  label?: string;
  size?: "sm" | "lg";
  className?: string;
  /** While what the screen shows is still being read. */
  disabled?: boolean;
}

/** Downloads what the screen shows as an .xlsx workbook or a .csv file. */
export function ExportButton({ table, label = "Export", size, className, disabled }: Props) {
  const [making, setMaking] = useState(false);

  async function save(format: "xlsx" | "csv") {
    setMaking(true);
    try {
      const made = await table();
      if (format === "csv") {
        downloadFile(
          `${made.fileName}.csv`,
          new Blob([tableCsv(made)], { type: "text/csv;charset=utf-8" }),
        );
        return;
      }
      const workbook = await workbookInWorker(made);
      if (workbook.ok) downloadFile(`${made.fileName}.xlsx`, workbook.value);
      else alert(`${made.fileName}.xlsx could not be made: ${workbook.reason}. Nothing was saved.`);
    } finally {
      setMaking(false);
    }
  }

  return (
    <Dropdown className={className}>
      <Dropdown.Toggle variant="outline-secondary" size={size} disabled={making || disabled}>
        {making && <Spinner size="sm" className="me-1" />}
        {label}
      </Dropdown.Toggle>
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
