import type { Browser } from "playwright-core";
export declare const CHROMIUM_ARGS: string[];
export declare const LAUNCH_MS: number;
export declare function launchChromium(options?: { scrollBars?: boolean }): Promise<Browser>;
