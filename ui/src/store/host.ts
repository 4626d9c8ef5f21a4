// The program's host, as the page reaches it: the start-up script gives the
// page `window.__varnello.invoke(command, args)`, whose promise gives the
// host's answer or is rejected with its refusal (a text). In a plain browser
// (the development server) there is no host; the end-to-end tests and the
// benchmarks give the page a stand-in for the commands they need
// (e2e/support/fakeHost.mjs).
import { outcome, type Outcome } from "../lib/outcome";

interface HostBridge {
  invoke(command: string, args?: object): Promise<unknown>;
}

function bridge(): HostBridge | undefined {
  return typeof window === "undefined"
    ? undefined
    : (window as { __varnello?: HostBridge }).__varnello;
}

/** Whether the page runs inside the program's window, with a host to call. */
export function hostAvailable(): boolean {
  return bridge() !== undefined;
}

/** Calls one of the host's commands; the host's answer, or its refusal as the reason. */
export async function callHost<T>(command: string, args: object = {}): Promise<Outcome<T>> {
  const host = bridge();
  if (!host) return { ok: false, reason: "the page runs without the program's host" };
  return outcome(() => host.invoke(command, args) as Promise<T>);
}
