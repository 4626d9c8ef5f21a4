import { useEffect, useRef, useState } from "react";
import { Button } from "react-bootstrap";
import { db } from "../store/db";
import { onWritten } from "../store/liveList";
import type { StoreName } from "../store/records";
import { backupFileName } from "./storeFile";
import { BackupWorker, WorkerEnded } from "./backupWorker";
import { progressText, type Progress } from "./workProgress";
import { downloadFile } from "../widgets/download";

interface Props {
  store: StoreName;
}

/** Writes that come in a burst (a restore's parts, a Save) are made into one file. */
const AFTER_WRITES_MS = 300;
/** How long a file replaced by a newer one stays readable, for a download begun from it. */
const KEPT_MS = 60_000;

interface StoreFile {
  /** The file made from the store as it is, once made. */
  address?: string;
  progress?: Progress;
  failed?: string;
}

/**
 * Downloads the store as its backup file. The file is made on a worker
 * while the page is shown, and made anew after every write to the store,
 * so that a click downloads it at once; a click before it is ready says so
 * and downloads it as soon as it is. It never holds part of a store, nor
 * the store as it was before a write the page has seen.
 */
export function DownloadButton({ store }: Props) {
  // a click while the file was being made: it is downloaded once made
  const wanted = useRef(false);
  const [waiting, setWaiting] = useState(false);
  const made = useStoreFile(store, (file) => {
    if (!wanted.current) return;
    wanted.current = false;
    setWaiting(false);
    downloadFile(backupFileName(store, new Date()), file);
  });
  const { address, progress, failed } = made;
  return (
    <>
      <Button
        as="a"
        variant="primary"
        href={address}
        download={backupFileName(store, new Date())}
        onClick={(event) => {
          if (address) return;
          event.preventDefault();
          wanted.current = true;
          setWaiting(true);
        }}
      >
        Download
      </Button>
      {!address && (waiting || failed) && (
        <div className="small text-body-secondary mt-1" role="status">
          {failed
            ? `The file could not be made: ${failed}`
            : `The download begins once the file is made. ${progress ? progressText(progress) : ""}`}
        </div>
      )}
    </>
  );
}

/** The store's backup file, made on a worker, and made anew after every write to the store. */
function useStoreFile(store: StoreName, onMade: (file: Blob) => void): StoreFile {
  const [file, setFile] = useState<StoreFile>({});
  const told = useRef(onMade);
  useEffect(() => {
    told.current = onMade;
  });
  useEffect(() => {
    let worker: BackupWorker | undefined;
    let address: string | undefined;
    let after: ReturnType<typeof setTimeout> | undefined;
    const letGo = () => {
      const old = address;
      address = undefined;
      if (old) setTimeout(() => URL.revokeObjectURL(old), KEPT_MS);
    };
    const make = () => {
      worker?.close();
      const current = new BackupWorker((progress) => setFile({ progress }));
      worker = current;
      current.run({ kind: "storeFile", store }).then(
        (made) => {
          current.close();
          if (worker !== current) return;
          address = URL.createObjectURL(made.file);
          setFile({ address });
          told.current(made.file);
        },
        (error: unknown) => {
          current.close();
          if (worker === current && !(error instanceof WorkerEnded))
            setFile({ failed: error instanceof Error ? error.message : String(error) });
        },
      );
    };
    make();
    const stop = onWritten(db.table(store), () => {
      // the file made holds the store as it was: it is offered no more
      worker?.close();
      worker = undefined;
      letGo();
      setFile({});
      clearTimeout(after);
      after = setTimeout(make, AFTER_WRITES_MS);
    });
    return () => {
      stop();
      clearTimeout(after);
      worker?.close();
      letGo();
    };
  }, [store]);
  return file;
}
