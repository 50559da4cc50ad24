// Every option of every level played by the browser's game and by the
// desktop game on the same script, on each platform kind, both headless: the
// draw lists of the typed outcomes, and so the lines the typewriter breaks
// them into, must be the desktop's line for line, and so must every other
// line of the trace. Text is measured by SDL_ttf with HarfBuzz on both.
//
//   node tests/web/draws.mjs --web build-web/web --host build/queharia \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-draws-work \
//        [--only ios,android,other]
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

import { arg, bandY, chromiumPath, devices, rightAnswers, serve, within } from "./lib.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const hostBin = path.resolve(arg("host", "build-web/host/queharia"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-draws-work"));
const kinds = arg("only", "ios,android,other").split(",");
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const require = createRequire(path.join(modules, "noop.js"));
const puppeteer = require("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// The level records as the content files hold them: level -> field -> text.
function records() {
  const out = {};
  for (let block = 1; block <= 20; block++) {
    const file = path.join(repo, `assets/levels/block_${String(block).padStart(2, "0")}.toml`);
    if (!fs.existsSync(file)) continue;
    let number = 0;
    for (const line of fs.readFileSync(file, "utf8").split("\n")) {
      const eq = line.indexOf(" = ");
      if (line === "" || line[0] === "#" || eq < 0) continue;
      const key = line.slice(0, eq), value = line.slice(eq + 3);
      if (key === "number") number = Number(value);
      else if (value.length >= 2 && value[0] === '"' && value.at(-1) === '"')
        (out[number] ||= {})[key] = value.slice(1, -1);
    }
  }
  return out;
}
const key = rightAnswers();

// Where things stand, and how long typing takes: as tests/e2e/level_script.h.
const ready = [560, 990], next = [450, 800], repeat = [425, 920], menu = [150, 800];
const chars = (s) => [...s].length;
const framesToType = (s) => Math.floor(((chars(s) + 1) * 10 + 7) / 8) - 1;

// One script through a run of consecutive levels from a fresh store (so from
// level 1, or from one open there), every option of each, wrong
// ones first (left by retry), then right ones (by repeat, the last by the
// next level): the plan of tests/e2e/playthrough_plan.h. `draws` in the
// frames that show all but the last character and the whole outcome.
function plan(kind, levels, recs) {
  const ios = kind === "ios";
  const slots = new Map();
  const slot = (f) => (slots.has(f) || slots.set(f, {}), slots.get(f));
  const pointer = (f, what, [x, y]) => (slot(f).pointer = `${what} ${x} ${y}`);
  const tap = (f, at) => (pointer(f, "down", at), pointer(f + 1, "up", at));
  let text = "tap 300 40\nframes 16\n";
  let frame = 18;
  const first = levels[0];
  for (let page = 0; page < Math.floor((first - 1) / 10); page++) (text += "tap 540 510\n"), (frame += 2);
  const s = (first - 1) % 10;
  text += `tap ${s % 2 === 0 ? 190 : 410} ${250 + 130 * Math.floor(s / 2)}\n`;
  frame += 2;
  let start = frame + 1;
  const plays = [];
  for (const level of levels) {
    const right = key[level];
    const order = [1, 2, 3, 4].filter((k) => right !== undefined && k !== right);
    order.push(...[1, 2, 3, 4].filter((k) => right === undefined || k === right));
    order.forEach((option, i) => {
      const isRight = right === undefined || option === right;
      const last = i + 1 === order.length;
      const field = "a" + option;
      const outcome = (ios && recs[level][field + "_ios"]) || recs[level][field];
      const answered = start + 14;
      pointer(answered - 1, "down", [300, bandY[option]]);
      pointer(answered, "up", [300, bandY[option]]);
      const typed = answered + framesToType(outcome);
      slot(typed - 1).draws = true;
      slot(typed).draws = true;
      const readyAt = answered + (ios ? 25 : 20) + 24;
      tap(readyAt - 1, ready);
      const left = Math.max(readyAt + 5, typed + 1);
      tap(left - 1, last ? next : isRight ? repeat : next);
      plays.push({ level, option, outcome, typed });
      start = left + 1;
    });
  }
  const lastPlay = plays.at(-1);
  if (lastPlay.level === 100 && !ios) tap(start, menu);
  slot(start + 2).dump = true;
  let at = frame;
  for (const f of [...slots.keys()].sort((a, b) => a - b)) {
    const sl = slots.get(f);
    const idle = f - at - (sl.pointer ? 1 : 0);
    if (idle > 0) text += `frames ${idle}\n`;
    if (sl.pointer) text += sl.pointer + "\n";
    if (sl.draws) text += "draws\n";
    if (sl.dump) text += "dump\n";
    at = f;
  }
  return { script: text, plays };
}

// The desktop game, headless, on the script: its trace lines.
function desktop(scriptFile, kind) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tito-draws-"));
  const child = spawn(hostBin, ["--headless", "--script", scriptFile, "--trace", "-", "--data-dir",
    data, "--platform", kind, "--seed", "7"], { stdio: ["ignore", "pipe", "pipe"] });
  const out = [], err = [];
  child.stdout.on("data", (d) => out.push(d));
  child.stderr.on("data", (d) => err.push(d));
  return new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("close", (status) => {
      fs.rmSync(data, { recursive: true, force: true });
      if (status !== 0) reject(new Error(`desktop game exited ${status}: ${Buffer.concat(err)}`));
      else resolve(Buffer.concat(out).toString("utf8").split("\n").filter((l) => l !== ""));
    });
  });
}

// The same script in the browser, headless as the desktop's run is: the
// page's game measures and lays out every text as it would draw it.
async function browserRun(browser, server, name, kind) {
  const device = { ios: devices.iphone, android: devices.android, other: devices.desktop }[kind];
  const ctx = await browser.createBrowserContext();
  try {
    const page = await ctx.newPage();
    page.setDefaultTimeout(within(60000));
    await page.emulate({
      viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
        isMobile: device.mobile, hasTouch: device.touch, isLandscape: false },
      userAgent: device.ua,
    });
    await page.goto(`${server.url}/index.html?nosw&headless&seed=7&platform=${kind}&script=/scripts/${name}`,
      { waitUntil: "load" });
    await page.waitForFunction("tito.finished !== null", { timeout: within(600000), polling: 500 });
    const status = await page.evaluate("tito.finished");
    const lines = await page.evaluate("tito.trace.slice()");
    const errors = await page.evaluate("tito.errors.join('\\n')");
    if (status !== 0) throw new Error(`${kind}: the browser's game ended ${status}: ${errors}`);
    return lines;
  } finally {
    await ctx.close();
  }
}

const drawsOf = (lines) => lines.filter((l) => / draw /.test(l));
const outcomeLines = (lines, f) =>
  lines.filter((l) => l.startsWith(`F${f} draw text f_gd_a color=404040 halign=center valign=middle x=300 `))
    .map((l) => JSON.parse(l.slice(l.indexOf('"'))));

const recs = records();
const levels = Object.keys(recs).map(Number).filter((n) => n >= 1 && n <= 100).sort((a, b) => a - b);
const server = await serve(webDir, { "/scripts/": work });
const browser = await puppeteer.launch({
  executablePath: chromiumPath(),
  headless: true,
  // A long script keeps the page's thread busy between polls.
  protocolTimeout: within(600000),
  args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
    "--disable-dev-shm-usage"],
});

// One platform kind: every run of consecutive levels (the plan goes from one
// to the next), on the desktop and in the browser at once.
async function compareKind(kind) {
  const runs = [];
  for (const l of levels) {
    if (!runs.length || l !== runs.at(-1).at(-1) + 1) runs.push([]);
    runs.at(-1).push(l);
  }
  const row = { kind, plays: 0, lines: 0, differing: [], first: null };
  for (const run of runs) {
    const { script, plays } = plan(kind, run, recs);
    const name = `${kind}-${run[0]}.script`;
    fs.writeFileSync(path.join(work, name), script);
    const [mine, theirs] = await Promise.all([desktop(path.join(work, name), kind),
      browserRun(browser, server, name, kind)]);
    for (const p of plays) {
      const typed = outcomeLines(mine, p.typed).join("");
      if (typed !== p.outcome + " ")
        throw new Error(`${kind} level ${p.level} option ${p.option}: the desktop typed ` +
          `${JSON.stringify(typed)}: the script does not go where it means to`);
    }
    row.plays += plays.length;
    row.lines += mine.length;
    for (const p of plays) {
      const da = outcomeLines(mine, p.typed), db = outcomeLines(theirs, p.typed);
      if (JSON.stringify(da) !== JSON.stringify(db)) {
        row.differing.push(`level ${p.level} option ${p.option}`);
        console.log(`${kind} level ${p.level} option ${p.option}:\n  desktop ${JSON.stringify(da)}\n` +
          `  browser ${JSON.stringify(db)}`);
      }
    }
    // Every other line too: the whole trace is the desktop's.
    const i = mine.findIndex((l, k) => l !== theirs[k]);
    if (row.first === null && (i >= 0 || theirs.length !== mine.length)) {
      const k = i >= 0 ? i : mine.length;
      row.first = `line ${k + 1}: desktop "${mine[k] ?? "(the end)"}", browser "${theirs[k] ?? "(the end)"}"`;
    }
  }
  return row;
}

const t0 = Date.now();
let rows = [];
try {
  rows = await Promise.all(kinds.map(compareKind));
} finally {
  await browser.close();
  server.close();
}
const failed = rows.filter((r) => r.differing.length || r.first).length;
console.log("| platform | plays | trace lines | outcomes drawn differently | first other difference |");
console.log("|---|---|---|---|---|");
for (const r of rows)
  console.log(`| ${r.kind} | ${r.plays} | ${r.lines} | ${r.differing.length} | ${r.first ?? "none"} |`);
console.log(`compared in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
console.log(failed ? "the browser draws differently from the desktop" : "every trace identical");
process.exit(failed ? 1 : 0);
