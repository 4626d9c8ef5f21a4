import { useEffect, useState } from "react";
import { Button } from "react-bootstrap";
import type { IndexableType } from "dexie";
import { useListBehind, useLiveList, type LiveList } from "../store/liveList";
import type { StoreName } from "../store/records";
import { backupFileName, backupText } from "./storeFile";

type Keyed = { id: IndexableType };

interface Props {
  store: StoreName;
  /** The store's live list. */
  list: LiveList<Keyed>;
}

/**
 * Downloads the store as its backup file. The link holds the file in a Blob:
 * a data: address of a large store is slow to build and crashes the page
 * past some tens of megabytes. It is offered only once the whole store has
 * been read, so a backup never holds part of a store, and not while a
 * committed write is still on its way into the list, so it never holds the
 * store as it was before (just after a restore, say).
 */
export function DownloadButton({ store, list }: Props) {
  const file = useFileAddress(list, useLiveList(list));
  const address = useListBehind(list) ? undefined : file;
  return (
    <Button
      as="a"
      variant="primary"
      href={address}
      disabled={!address}
      download={backupFileName(store, new Date())}
    >
      Download
    </Button>
  );
}

function useFileAddress<T extends Keyed>(list: LiveList<T>, records: T[] | undefined) {
  const [file, setFile] = useState<{ of: T[]; address: string }>();
  useEffect(() => {
    if (!records) return;
    let address: string | undefined;
    let current = true;
    void list.complete().then(() => {
      // Until the first full read, the list holds only its first records; a
      // newer list, when there is one, builds its own file.
      if (!current || list.current() !== records) return;
      const text = backupText(records);
      address = URL.createObjectURL(new Blob([text], { type: "text/json;charset=utf-8" }));
      setFile({ of: records, address });
    });
    return () => {
      current = false;
      if (address) URL.revokeObjectURL(address);
    };
  }, [list, records]);
  return file && file.of === records ? file.address : undefined;
}
