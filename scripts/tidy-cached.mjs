// Runs clang-tidy over the given C++ files, skipping each file that was
// found clean before with the same inputs. A file's inputs are its text,
// the text of every header of ours it includes (followed through their own
// includes), its compile command, .clang-tidy and clang-tidy's version; a
// clean run leaves a stamp named by their hash, and a file with findings
// leaves none, so it is checked again next time. The paths of the clone are
// taken out of what is hashed, so the stamps hold for every clone of the
// repository on the machine: they are kept in the user's cache folder
// ($XDG_CACHE_HOME, or ~/.cache, under varnello/tidy-stamps), or in
// $VARNELLO_TIDY_STAMPS when that is set.
// Prints the findings and fails when there are any.
// Arguments of the form --extra-arg=... are handed to clang-tidy as they
// are, and count among the inputs.
//
//   node scripts/tidy-cached.mjs <build folder> <jobs> [--extra-arg=...]... <file.cpp>...
import { spawn, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { homedir } from "node:os";
import { dirname, join, relative, resolve } from "node:path";

const [build, jobsText, ...rest] = process.argv.slice(2);
const extraArgs = rest.filter((arg) => arg.startsWith("--extra-arg="));
const files = rest.filter((arg) => !arg.startsWith("--extra-arg="));
const jobs = Math.max(1, Number(jobsText) || 1);
if (!build || files.length === 0) {
  console.error(
    "usage: node scripts/tidy-cached.mjs <build folder> <jobs> [--extra-arg=...]... <file.cpp>...",
  );
  process.exit(2);
}

const root = resolve(dirname(new URL(import.meta.url).pathname), "..");
const stamps =
  process.env.VARNELLO_TIDY_STAMPS ||
  join(process.env.XDG_CACHE_HOME || join(homedir(), ".cache"), "varnello", "tidy-stamps");
mkdirSync(stamps, { recursive: true });

const version = spawnSync("clang-tidy", ["--version"], { encoding: "utf8" });
if (version.status !== 0) {
  console.error(`clang-tidy could not be run: ${version.error?.message ?? version.stderr}`);
  process.exit(2);
}
// each command with the clone's own path in it written as "<root>"
const commands = new Map(
  JSON.parse(readFileSync(join(build, "compile_commands.json"), "utf8")).map((entry) => [
    resolve(entry.directory, entry.file),
    (entry.command ?? entry.arguments.join(" ")).replaceAll(root, "<root>"),
  ]),
);
// Where an include "..." is looked for, after the including file's folder.
const includeFolders = ["host/src", "host/tools", "host/tests"].map((folder) => join(root, folder));
const shared = [version.stdout, readFileSync(join(root, ".clang-tidy"), "utf8"), ...extraArgs];

/** The file, and every header of ours it includes, each once. */
function ownIncludes(file, seen = new Set()) {
  if (seen.has(file)) return seen;
  seen.add(file);
  for (const [, name] of readFileSync(file, "utf8").matchAll(/^\s*#\s*include\s+"([^"]+)"/gm)) {
    const found = [dirname(file), ...includeFolders]
      .map((folder) => join(folder, name))
      .find((path) => existsSync(path));
    if (found) ownIncludes(found, seen);
  }
  return seen;
}

function stampOf(file) {
  const hash = createHash("sha256");
  for (const part of shared) hash.update(part).update("\0");
  // a file without a command of its own (a fuzz target) gets its neighbours'
  hash.update(commands.get(file) ?? "inferred").update("\0");
  for (const included of [...ownIncludes(file)].sort())
    hash.update(relative(root, included)).update("\0").update(readFileSync(included)).update("\0");
  return join(stamps, hash.digest("hex"));
}

function tidy(file) {
  return new Promise((done) => {
    const child = spawn("clang-tidy", ["-p", build, "--quiet", ...extraArgs, file], {
      cwd: root,
    });
    let output = "";
    child.stdout.on("data", (data) => (output += data));
    child.stderr.on("data", (data) => (output += data));
    child.on("error", (error) => done({ status: 1, output: `${file}: ${error.message}\n` }));
    child.on("close", (status) => done({ status, output }));
  });
}

const waiting = files.map((file) => resolve(root, file));
let failed = 0;
let checked = 0;
async function worker() {
  for (let file = waiting.shift(); file; file = waiting.shift()) {
    const stamp = stampOf(file);
    if (existsSync(stamp)) continue;
    checked += 1;
    const { status, output } = await tidy(file);
    const findings = output
      .split("\n")
      .filter((line) => line && !/^\d+ warnings? generated\.$/.test(line))
      .join("\n");
    if (findings) process.stdout.write(`${findings}\n`);
    if (status === 0 && !findings) writeFileSync(stamp, `${file}\n`);
    else failed += 1;
  }
}
await Promise.all(Array.from({ length: jobs }, worker));
console.log(
  `clang-tidy: ${checked} of ${files.length} files checked (the others unchanged since found clean), ${failed} with findings`,
);
process.exit(failed ? 1 : 0);
