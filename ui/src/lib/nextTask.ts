// Work done in steps yields between them, so that what waits for the
// page's thread (a keystroke, a paint) is handled before the next step.

/** Lets the page handle what waits (a keystroke, a paint) before going on. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
