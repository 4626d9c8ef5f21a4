// The program's version, written once in the file VERSION at the top of the
// repository; the page's build puts it in (vite.config.ts), as the host's
// build puts it into the executable.
declare const __PROGRAM_VERSION__: string;

export const programVersion: string = __PROGRAM_VERSION__;
