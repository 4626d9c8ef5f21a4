export declare const DIST: string;
export declare function candidates(rawPath: string): string[];
export interface PageServer {
  origin: string;
  close: () => Promise<void>;
}
export declare function startPageServer(): Promise<PageServer>;
