import { useEffect, useReducer, useRef, useState, type ChangeEvent, type FormEvent } from "react";
import { GIVEN_UP } from "../store/restore";
import {
  JSON_TYPE,
  NAME_REFUSED,
  ONLY_JSON,
  storedMessage,
  targetStore,
  unreadFile,
} from "./storeFile";
import type { BackupAnswers } from "./backupJobs";
import { BackupWorker, WorkerEnded } from "./backupWorker";
import { afterBackingUp } from "./shopBackup";
import type { Progress } from "./workProgress";

/** A chosen file once the worker has read it, or why it has none; `ended`: given up. */
type Read = BackupAnswers["readStoreFile"] | { ended: true };

/** Nothing chosen yet: a name that goes to no store. */
const NOTHING_READ: Read = { name: "" };

/**
 * The upload of a store's backup file: the file is read, parsed and
 * checked on a worker as soon as it is chosen, and "UPLOAD" writes it into
 * the store its name gives, there too, with the progress of each step and a
 * Cancel that writes nothing. A write under way goes on when the page is
 * left, and tells its outcome.
 */
export function useStoreUpload() {
  const fileField = useRef<HTMLInputElement>(null);
  // the worker reading the file last chosen, and its read: "UPLOAD" waits
  // for it, so it never writes a file other than the one in the field
  const reader = useRef<BackupWorker | undefined>(undefined);
  const reading = useRef<Promise<Read>>(Promise.resolve(NOTHING_READ));
  // the upload under way, from "UPLOAD" to its message
  const upload = useRef<{ worker: BackupWorker; cancelled: boolean } | undefined>(undefined);
  const [progress, setProgress] = useState<Progress>();
  const [uploading, setUploading] = useState(false);
  const [cancelling, setCancelling] = useState(false);
  const [, redraw] = useReducer((drawings: number) => drawings + 1, 0);
  // the file field cuts a long name short ("Stock…json"): it is shown whole below
  const [chosenName, setChosenName] = useState("");

  // the worker of the file "UPLOAD" was clicked for, while its read ends
  const uploadRead = useRef<BackupWorker | undefined>(undefined);

  // a file being read is given up with the page; an upload goes on, from
  // its click, even while the file it was clicked for is still being read
  useEffect(
    () => () => {
      if (reader.current !== uploadRead.current) reader.current?.close();
    },
    [],
  );

  function emptyField() {
    if (fileField.current) fileField.current.value = "";
    setChosenName("");
  }

  function stopReading() {
    reader.current?.close();
    reader.current = undefined;
    reading.current = Promise.resolve(NOTHING_READ);
  }

  function choose(event: ChangeEvent<HTMLInputElement>) {
    stopReading();
    const file = event.target.files?.[0];
    if (!file || file.type !== JSON_TYPE) {
      emptyField();
      setProgress(undefined);
      alert(ONLY_JSON);
      return;
    }
    setChosenName(file.name);
    const worker = new BackupWorker(setProgress);
    reader.current = worker;
    const read = worker
      .run({ kind: "readStoreFile", file })
      .catch((error: unknown): Read =>
        error instanceof WorkerEnded ? { ended: true } : unreadFile(file.name, error),
      );
    reading.current = read;
    void read.then((answer) => {
      if (reading.current !== read) return;
      setProgress(undefined);
      if ("unreadable" in answer) alert(answer.unreadable);
      redraw();
    });
  }

  async function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const read = reading.current;
    const worker = reader.current;
    uploadRead.current = worker;
    const answer = await read.finally(() => {
      if (uploadRead.current === worker) uploadRead.current = undefined;
    });
    // another file was chosen meanwhile, or the read was cancelled
    if (reading.current !== read || "ended" in answer) return;
    emptyField();
    // the file is this upload's now: choosing it again reads it anew
    [reader.current, reading.current] = [undefined, Promise.resolve(NOTHING_READ)];
    const store = targetStore(answer.name);
    if (!store || !worker) {
      worker?.close();
      alert(NAME_REFUSED);
      return;
    }
    if ("unreadable" in answer) {
      worker.close();
      alert(answer.unreadable);
      return;
    }
    const current = { worker, cancelled: false };
    upload.current = current;
    setUploading(true);
    try {
      const checked = await worker.run({ kind: "checkStoreFile", store });
      if ("refused" in checked) return alert(checked.refused);
      // in the program's window, only once the shop as it is has been backed up
      const done = await afterBackingUp(() =>
        current.cancelled
          ? Promise.resolve({ ok: false as const, reason: GIVEN_UP })
          : worker.run({ kind: "writeStoreFile", store }),
      );
      if (!done.backedUp) alert(done.reason);
      else if (done.restored.ok) alert(storedMessage(store, checked.count));
      else if (done.restored.reason === GIVEN_UP) alert(GIVEN_UP);
      else alert(`error: ${done.restored.reason}`);
    } catch (error) {
      alert(`error: nothing was stored in ${store}: ${(error as Error).message}.`);
    } finally {
      worker.close();
      upload.current = undefined;
      setUploading(false);
      setCancelling(false);
      setProgress(undefined);
    }
  }

  /** Gives up the read of the chosen file, or the upload under way: nothing is written. */
  function cancel() {
    const current = upload.current;
    if (current) {
      current.cancelled = true;
      current.worker.cancel();
      setCancelling(true);
      return;
    }
    stopReading();
    emptyField();
    setProgress(undefined);
  }

  return { fileField, chosenName, choose, submit, progress, uploading, cancelling, cancel };
}
