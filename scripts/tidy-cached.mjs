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
//
// Files to check that share a compile command are checked a batch at a
// time: one translation unit that includes them all (written under the
// build folder, in tidy-batches/), so that the headers they share (the
// standard library, nlohmann::json, GoogleTest, GTK), which clang-tidy
// parses and walks again for every translation unit, are read once for the
// batch. A batch found clean stamps each of its files. A batch with any
// finding, or one whose files cannot stand in one unit (two helpers of the
// same name in anonymous namespaces), is checked again file by file, so
// every finding is reported as a file's own run reports it. A check that
// looks only at the unit's main file (an unused using-declaration) finds
// nothing in a batch's files: after a clean batch it is run on its own over
// each of them that holds a using-declaration.
// Prints the findings and fails when there are any.
// Arguments of the form --extra-arg=... are handed to clang-tidy as they
// are, and count among the inputs.
//
//   node scripts/tidy-cached.mjs <build folder> <jobs> [--extra-arg=...]... <file.cpp>...
import { spawn, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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
const entries = new Map(
  JSON.parse(readFileSync(join(build, "compile_commands.json"), "utf8")).map((entry) => [
    resolve(entry.directory, entry.file),
    entry,
  ]),
);
const commandOf = (entry) => entry.command ?? entry.arguments.join(" ");
// each command with the clone's own path in it written as "<root>"
const commands = new Map(
  [...entries].map(([file, entry]) => [file, commandOf(entry).replaceAll(root, "<root>")]),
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

/**
 * The file's stamp, by its inputs as they were when first asked for: what
 * a check read, not what the file holds after it (it may be edited meanwhile).
 */
const stampsOf = new Map();
function stampOf(file) {
  if (!stampsOf.has(file)) stampsOf.set(file, inputsHash(file));
  return stampsOf.get(file);
}

function inputsHash(file) {
  const hash = createHash("sha256");
  for (const part of shared) hash.update(part).update("\0");
  // a file without a command of its own (a fuzz target) gets its neighbours'
  hash.update(commands.get(file) ?? "inferred").update("\0");
  for (const included of [...ownIncludes(file)].sort())
    hash.update(relative(root, included)).update("\0").update(readFileSync(included)).update("\0");
  return join(stamps, hash.digest("hex"));
}

/**
 * clang-tidy's findings on `file` (a file of ours, or a batch), and whether
 * it ran clean; `checks` narrows the checks of .clang-tidy to those named.
 */
function tidy(file, { database = build, checks } = {}) {
  return new Promise((done) => {
    const only = checks ? [`--checks=-*,${checks.join(",")}`] : [];
    const child = spawn("clang-tidy", ["-p", database, "--quiet", ...only, ...extraArgs, file], {
      cwd: root,
    });
    let output = "";
    child.stdout.on("data", (data) => (output += data));
    child.stderr.on("data", (data) => (output += data));
    child.on("error", (error) => done({ clean: false, findings: `${file}: ${error.message}` }));
    child.on("close", (status) => {
      const findings = output
        .split("\n")
        .filter((line) => line && !/^\d+ warnings? generated\.$/.test(line))
        .join("\n");
      done({ clean: status === 0 && !findings, findings });
    });
  });
}

const BATCH_MOST = 8;
// The checks of .clang-tidy that look only at the unit's main file, and
// what a file holds that they could find.
const enabled = spawnSync("clang-tidy", ["--list-checks", join(root, "host", "any.cpp"), "--"], {
  encoding: "utf8",
}).stdout;
const mainFileChecks = [
  {
    check: "misc-unused-using-decls",
    finds: /\busing\s+(?:typename\s+)?[\w:<>,\s]*::\s*~?\w+\s*;/,
  },
].filter(({ check }) => enabled.includes(` ${check}\n`));
const batchFolder = join(build, "tidy-batches");
rmSync(batchFolder, { recursive: true, force: true });

/**
 * The files to check in batches of those that share a compile command (at
 * most BATCH_MOST to a batch, the batches of a command as even as they can
 * be); a file alone with its command, or without one, is a batch of one.
 */
function batchesOf(files) {
  const byCommand = new Map();
  for (const file of files) {
    const entry = entries.get(file);
    const key = entry
      ? `${entry.directory}\0${commandOf(entry)
          .replaceAll(entry.file, "<file>")
          .replace(/ -o \S+/, "")}`
      : file;
    byCommand.set(key, [...(byCommand.get(key) ?? []), file]);
  }
  const batches = [];
  for (const group of byCommand.values()) {
    const count = Math.ceil(group.length / BATCH_MOST);
    const size = Math.ceil(group.length / count);
    for (let start = 0; start < group.length; start += size)
      batches.push(group.slice(start, start + size));
  }
  // the largest first, so that the last to finish are short
  return batches.sort((a, b) => b.length - a.length);
}

/** Writes the batch's unit and a compilation database holding it alone; gives the unit's path. */
function writeBatch(files, number) {
  const folder = join(batchFolder, String(number));
  mkdirSync(folder, { recursive: true });
  const unit = resolve(folder, "batch.cpp");
  writeFileSync(
    unit,
    files.map((file) => `#include "${file}" // NOLINT(bugprone-suspicious-include)\n`).join(""),
  );
  const entry = entries.get(files[0]);
  const command = commandOf(entry).replaceAll(entry.file, unit);
  writeFileSync(
    join(folder, "compile_commands.json"),
    JSON.stringify([{ directory: entry.directory, file: unit, command }]),
  );
  return { unit, folder };
}

/** What is left to check: a batch, a file alone, or a file alone with some checks only. */
const waiting = batchesOf(
  files.map((file) => resolve(root, file)).filter((file) => !existsSync(stampOf(file))),
).map((batch) => ({ files: batch }));
const checked = waiting.reduce((sum, { files }) => sum + files.length, 0);
let failed = 0;
let written = 0;
let again = 0;
const stamp = (file) => writeFileSync(stampOf(file), `${file}\n`);

async function check({ files: [file, ...others], checks }) {
  if (others.length > 0) {
    const batch = [file, ...others];
    const { unit, folder } = writeBatch(batch, ++written);
    if ((await tidy(unit, { database: folder })).clean) {
      for (const file of batch) {
        const text = readFileSync(file, "utf8");
        const left = mainFileChecks.filter(({ finds }) => finds.test(text));
        if (left.length === 0) stamp(file);
        else waiting.push({ files: [file], checks: left.map(({ check }) => check) });
      }
    } else {
      // each file again on its own, for findings as its own run gives them
      again += 1;
      waiting.push(...batch.map((file) => ({ files: [file] })));
    }
    return;
  }
  const { clean, findings } = await tidy(file, { checks });
  if (clean) stamp(file);
  // a finding of the main file's checks: the whole check again, to report as before
  else if (checks) waiting.push({ files: [file] });
  else {
    process.stdout.write(`${findings}\n`);
    failed += 1;
  }
}

// Each worker takes what is waiting; one that finds nothing waits while
// others still check, since a batch may leave its files to check alone.
let checking = 0;
const idle = [];
async function worker() {
  for (;;) {
    const next = waiting.shift();
    if (next) {
      checking += 1;
      await check(next);
      checking -= 1;
      idle.splice(0).forEach((wake) => wake());
    } else if (checking === 0) return;
    else await new Promise((wake) => idle.push(wake));
  }
}
await Promise.all(Array.from({ length: jobs }, worker));
rmSync(batchFolder, { recursive: true, force: true });
console.log(
  `clang-tidy: ${checked} of ${files.length} files checked (the others unchanged since found clean), ${written} batches of them (${again} checked again file by file), ${failed} with findings`,
);
process.exit(failed ? 1 : 0);
