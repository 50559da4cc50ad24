// Every option of every level played in the browser and by the desktop game
// on the same script, on each platform kind: the draw lists of the typed
// outcomes, and so the lines the typewriter breaks them into, must be the
// desktop's line for line. Text is measured by SDL_ttf with HarfBuzz on both.
//
//   node tests/web/draws.mjs --web build-web/web --host build/queharia \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-draws-work \
//        [--only ios,android,other]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

import { arg, chromiumPath, devices, serve, within } from "./lib.mjs";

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
const key = {};
for (const m of fs.readFileSync(path.join(repo, "assets/levels/answers.toml"), "utf8")
  .matchAll(/^(\d+)\s*=\s*(\d)\s*$/gm)) key[m[1]] = Number(m[2]);

// Where things stand, and how long typing takes: as tests/e2e/level_script.h.
const bandY = [0, 708, 787, 866, 945];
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

function desktop(scriptFile, kind) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tito-draws-"));
  const r = spawnSync(hostBin, ["--headless", "--script", scriptFile, "--trace", "-", "--data-dir",
    data, "--platform", kind, "--seed", "7"], { encoding: "utf8", maxBuffer: 1 << 30 });
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`desktop game exited ${r.status}: ${r.stderr}`);
  return r.stdout.split("\n").filter((l) => l !== "");
}

async function browserRun(browser, server, name, kind) {
  const device = { ios: devices.iphone, android: devices.android, other: devices.desktop }[kind];
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  page.setDefaultTimeout(within(60000));
  await page.emulate({
    viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
      isMobile: device.mobile, hasTouch: device.touch, isLandscape: false },
    userAgent: device.ua,
  });
  await page.goto(`${server.url}/index.html?nosw&seed=7&platform=${kind}&script=/scripts/${name}`,
    { waitUntil: "load" });
  await page.waitForFunction("tito.finished !== null", { timeout: within(900000), polling: 500 });
  const status = await page.evaluate("tito.finished");
  const lines = await page.evaluate("tito.trace.slice()");
  const errors = await page.evaluate("tito.errors.join('\\n')");
  await ctx.close();
  if (status !== 0) throw new Error(`${kind}: the browser's game ended ${status}: ${errors}`);
  return lines;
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
  // A long script keeps the page's thread busy for minutes between polls.
  protocolTimeout: within(1800000),
  args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
    "--disable-dev-shm-usage"],
});
const rows = [];
let failed = 0;
try {
  for (const kind of kinds) {
    // Runs of consecutive levels: the plan goes from one to the next.
    const runs = [];
    for (const l of levels) {
      if (!runs.length || l !== runs.at(-1).at(-1) + 1) runs.push([]);
      runs.at(-1).push(l);
    }
    const row = { kind, plays: 0, draws: 0, differing: [] };
    for (const run of runs) {
      const { script, plays } = plan(kind, run, recs);
      const name = `${kind}-${run[0]}.script`;
      fs.writeFileSync(path.join(work, name), script);
      const mine = desktop(path.join(work, name), kind);
      for (const p of plays) {
        const typed = outcomeLines(mine, p.typed).join("");
        if (typed !== p.outcome + " ")
          throw new Error(`${kind} level ${p.level} option ${p.option}: the desktop typed ` +
            `${JSON.stringify(typed)}: the script does not go where it means to`);
      }
      const theirs = await browserRun(browser, server, name, kind);
      const a = drawsOf(mine), b = drawsOf(theirs);
      row.plays += plays.length;
      row.draws += a.length;
      for (const p of plays) {
        const da = outcomeLines(mine, p.typed), db = outcomeLines(theirs, p.typed);
        if (JSON.stringify(da) !== JSON.stringify(db)) {
          row.differing.push(`level ${p.level} option ${p.option}`);
          console.log(`${kind} level ${p.level} option ${p.option}:\n  desktop ${JSON.stringify(da)}\n` +
            `  browser ${JSON.stringify(db)}`);
        }
      }
      if (JSON.stringify(a) !== JSON.stringify(b)) {
        const i = a.findIndex((l, k) => l !== b[k]);
        row.otherDraws = `first difference: desktop "${a[i] ?? "(the end)"}", browser "${b[i] ?? "(the end)"}"`;
      }
    }
    rows.push(row);
    if (row.differing.length || row.otherDraws) failed++;
  }
} finally {
  await browser.close();
  server.close();
}
console.log("| platform | plays | draw lines | outcomes drawn differently | other draw lines |");
console.log("|---|---|---|---|---|");
for (const r of rows)
  console.log(`| ${r.kind} | ${r.plays} | ${r.draws} | ${r.differing.length} | ` +
    `${r.otherDraws ? r.otherDraws : "identical"} |`);
console.log(failed ? "the browser draws differently from the desktop" : "every draw list identical");
process.exit(failed ? 1 : 0);
