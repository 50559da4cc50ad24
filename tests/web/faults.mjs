// Browser tests of the web build under faults: tabs that die right after a
// save, two tabs at once, storage that fails or is deleted under the game,
// bad or redirected picture answers, a new version deployed while a tab is
// open. Same browser and server as run.mjs.
//
//   node tests/web/faults.mjs --web build-web/web --host build-web/host/queharia \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-faults-work \
//        [--only NAME[,NAME]]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

import { arg, bandY, canvasPoint, crash, devices, inTime, rightAnswers, runTests, serve, sleep, within } from "./lib.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const hostBin = path.resolve(arg("host", "build-web/host/queharia"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-faults-work"));

const require = createRequire(path.join(modules, "noop.js"));
const puppeteer = require("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
fs.mkdirSync(path.join(work, "answers"), { recursive: true });

const right = rightAnswers();
// The level buttons of the level select screen's first page.
const button = (n) => [n % 2 ? 190 : 410, 250 + 130 * Math.floor((n - 1) / 2)];

function desktopTrace(script, platform) {
  const file = path.join(work, "scripts", "desktop-" + Math.random().toString(36).slice(2));
  fs.writeFileSync(file, script);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tito-web-"));
  const r = spawnSync(hostBin, ["--headless", "--script", file, "--trace", "-", "--data-dir", data,
    "--platform", platform, "--seed", "7"], { encoding: "utf8" });
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`desktop game exited ${r.status}: ${r.stderr}`);
  return r.stdout.split("\n").filter((l) => l !== "");
}

let server;
let browser;

async function newPage(device, { context, setup } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.emulate({
    viewport: {
      width: device.width, height: device.height, deviceScaleFactor: device.ratio,
      isMobile: device.mobile, hasTouch: device.touch, isLandscape: false,
    },
    userAgent: device.ua,
  });
  if (setup) await page.evaluateOnNewDocument(setup);
  page.on("pageerror", (e) => console.log(`  [page error] ${e.message}`));
  return { page, ctx };
}
const open = (page, query = "") => page.goto(`${server.url}/index.html${query}`, { waitUntil: "load" });
async function started(page) {
  await page.waitForFunction("tito.firstFrame !== null || tito.finished !== null", { timeout: within(30000) });
  if ((await page.evaluate("tito.finished")) !== null)
    throw new Error("the game ended at start: " + (await page.evaluate("tito.errors.join('\\n')")));
}
const frame = (page) => page.evaluate("tito.frame");
async function frames(page, n) {
  const target = (await frame(page)) + n;
  await page.waitForFunction((t) => tito.frame >= t, { timeout: within(30000) }, target);
}
const traceLength = (page) => page.evaluate("tito.trace.length");
async function waitTrace(page, re, { after = 0, timeout = 20000 } = {}) {
  await page.waitForFunction(
    (src, after) => tito.trace.slice(after).some((l) => new RegExp(src).test(l)),
    { timeout }, re.source, after);
}
const dump = async (page) => (await page.evaluate("tito.dump()")).split("\n");
function flags(lines) {
  const l = lines.find((x) => / flags /.test(x));
  return l.split(" flags ")[1].split(",").map(Number);
}
// The levels open on the level select screen, as the game read them.
const openLevels = async (page) =>
  flags(await dump(page)).map((v, i) => (v === 1 ? i + 1 : 0)).filter((n) => n > 0);

async function touch(page, x, y, { hold = 2 } = {}) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await frames(page, hold);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}
async function toLevels(page) {
  await touch(page, 300, 600);
  await waitTrace(page, / screen r_levels$/);
  await frames(page, 16);
}
// From the level select screen into level n, answered right; its flag stored.
async function clearLevel(page, n) {
  const before = await traceLength(page);
  await touch(page, ...button(n));
  await waitTrace(page, / screen r_level$/, { after: before });
  await frames(page, 16);
  // Level 10 has no entry: every option is right.
  await touch(page, 300, bandY[right[n] || 1]);
  await waitTrace(page, new RegExp(` write juego\\.ini ${n + 1} cleared 1$`), { after: before });
}
async function backToLevels(page) {
  const before = await traceLength(page);
  await page.keyboard.press("Escape");
  await waitTrace(page, / screen r_levels$/, { after: before });
  // The level buttons take no press for their first 15 frames.
  await frames(page, 16);
}
// A new tab of the same profile, on the level select screen: its open levels.
async function levelsOnNextVisit(ctx) {
  const { page } = await newPage(devices.android, { context: ctx });
  await open(page, "?nosw");
  await started(page);
  await toLevels(page);
  const levels = await openLevels(page);
  await page.close();
  return levels;
}
// Every save the page started has settled (stored or failed).
const settled = (page) =>
  page.waitForFunction("tito.unsaved === undefined || tito.unsaved === 0", { timeout: within(10000) }).catch(() => {});

// Progress as an earlier build kept it (Emscripten's IDBFS), put in place
// before the game's first visit in `ctx`.
async function seedProgress(ctx, text) {
  const page = await ctx.newPage();
  await page.goto(`${server.url}/manifest.webmanifest`);
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const req = indexedDB.open("/data", 21);
    req.onupgradeneeded = () => req.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction("FILE_DATA", "readwrite");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 16877 }, "/data");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text) },
        "/data/juego.ini");
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), text);
  await page.close();
}

async function browserScript(device, script, platform, { context, sw = false, setup } = {}) {
  const name = "s" + Math.random().toString(36).slice(2) + ".script";
  fs.writeFileSync(path.join(work, "scripts", name), script);
  const { page, ctx } = await newPage(device, { context, setup });
  await open(page, `?${sw ? "" : "nosw&"}seed=7&platform=${platform}&script=/scripts/${name}`);
  await page.waitForFunction("tito.finished !== null", { timeout: within(120000) });
  return { page, ctx, status: await page.evaluate("tito.finished"), lines: await page.evaluate("tito.trace.slice()") };
}

function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n  got      ${a}\n  expected ${e}`);
}
function assert(cond, what) {
  if (!cond) throw new Error(what);
}

const toLevelTwo = [
  "tap 300 40", "frames 16", "tap 190 250", "frames 14", `tap 300 ${bandY[right[1]]}`,
  "frames 41", "tap 560 990", "frames 5", "tap 450 800", "frames 60",
].join("\n") + "\n";
const levelTwoToMenu = [
  `tap 300 ${bandY[right[2]]}`, "frames 41", "tap 560 990", "frames 5", "tap 150 800", "frames 20",
].join("\n") + "\n";
const picture = (name) => fs.readFileSync(path.join(webDir, "assets/pictures", name));
const inFiles = (page, file) => page.evaluate((f) => FS.analyzePath(f).exists, file);

// ---------------------------------------------------------------- tests

const tests = {};

// A tab that dies right after the game said it wrote (the `write` trace
// line) keeps what it wrote: crashed (CDP Page.crash, with the page stopped
// dead at the line itself, and from 0 to 500 ms after it) or closed.
tests.killAfterVerdict = async () => {
  const setup = () => {
    const t = (window.tito = window.tito || {});
    let lines = [];
    Object.defineProperty(t, "trace", {
      configurable: true,
      get: () => lines,
      set(v) {
        lines = v;
        const push = v.push;
        v.push = function (line) {
          const n = push.apply(this, arguments);
          if (window.__armed && / write juego\.ini 2 cleared 1$/.test(line)) {
            window.__armed = false;
            window.__wrote();
            // Nothing more of the page runs: it is as good as dead here.
            if (window.__stall) for (const until = performance.now() + 8000; performance.now() < until;);
          }
          return n;
        };
      },
    });
  };
  const runs = [
    { how: "crash", stall: true, after: 0 },
    ...[0, 25, 100, 500].map((after) => ({ how: "crash", after })),
    ...[0, 100].map((after) => ({ how: "close", after })),
  ];
  const lost = [];
  const table = [];
  for (const run of runs) {
    const { page, ctx } = await newPage(devices.android, { setup });
    let wrote;
    const written = new Promise((resolve) => (wrote = resolve));
    await page.exposeFunction("__wrote", () => wrote(Date.now()));
    await open(page, "?nosw");
    await started(page);
    await toLevels(page);
    const p = await canvasPoint(page, ...button(1));
    await page.touchscreen.touchStart(p.x, p.y);
    await frames(page, 2);
    await page.touchscreen.touchEnd();
    await waitTrace(page, / screen r_level$/);
    await frames(page, 16);
    await page.evaluate((stall) => { window.__armed = true; window.__stall = stall; }, !!run.stall);
    const a = await canvasPoint(page, 300, bandY[right[1]]);
    await page.touchscreen.touchStart(a.x, a.y);
    await frames(page, 2);
    page.touchscreen.touchEnd().catch(() => {});
    const at = await inTime(written, within(30000), `${run.how} ${run.after} ms: no write line after the answer`);
    if (run.after) await sleep(run.after);
    const late = Date.now() - at;
    if (run.how === "crash") {
      await crash(page);
    } else {
      await page.close();
    }
    const kept = (await levelsOnNextVisit(ctx)).includes(2);
    table.push(`${run.how}${run.stall ? " (stopped at the line)" : ""} ${run.after} ms (${late} ms): ${kept ? "kept" : "LOST"}`);
    if (!kept) lost.push(table[table.length - 1]);
    await ctx.close();
  }
  console.log("  kill after the verdict:\n    " + table.join("\n    "));
  assertEqual(lost, [], "progress lost by a tab that died after the write line");
};

// Two tabs at once: each clears a level, one picks another after; the next
// visit has both levels' flags, and the first tab sees the other's level as
// soon as it shows the level select screen again.
tests.twoTabs = async () => {
  const ctx = await browser.createBrowserContext();
  await seedProgress(ctx, "[what]\nlevel=1\n[2]\ncleared=1\n[3]\ncleared=1\n[10]\ncleared=1\n");
  const { page: a } = await newPage(devices.android, { context: ctx });
  await open(a, "?nosw");
  await started(a);
  await toLevels(a);
  assertEqual(await openLevels(a), [1, 2, 3, 10], "tab A: the earlier build's progress");
  const { page: b } = await newPage(devices.android, { context: ctx });
  await open(b, "?nosw");
  await started(b);
  await toLevels(b);

  // Only the tab in front draws frames.
  await a.bringToFront();
  await clearLevel(a, 3);
  await settled(a);
  await b.bringToFront();
  await clearLevel(b, 10);
  await settled(b);
  await sleep(300);
  await a.bringToFront();
  await backToLevels(a);
  assertEqual(await openLevels(a), [1, 2, 3, 4, 10, 11], "tab A sees tab B's level on the level select screen");
  const before = await traceLength(a);
  await touch(a, ...button(1));
  await waitTrace(a, / write juego\.ini what level 1$/, { after: before });
  await settled(a);
  await b.bringToFront();
  await backToLevels(b);
  assertEqual(await openLevels(b), [1, 2, 3, 4, 10, 11], "tab B sees tab A's level");
  await a.close();
  await b.close();
  assertEqual(await levelsOnNextVisit(ctx), [1, 2, 3, 4, 10, 11], "next visit");
  await ctx.close();
};

// A save that fails (storage refusing for a while, or the site's data cleared
// while playing) does not turn storage off: the next save stores it too. The
// player is told once, in Spanish, on the game's screen.
tests.failedSave = async () => {
  const setup = () => {
    // Every notice that comes up about saving, as it comes up.
    window.__notices = [];
    new MutationObserver((changes) => {
      for (const c of changes)
        for (const n of c.addedNodes)
          // (The page adds the game's code as a script element, whose text says it too.)
          if (n.nodeType === 1 && !/^(SCRIPT|STYLE)$/.test(n.tagName) && /guardar/i.test(n.textContent))
            window.__notices.push({ text: n.textContent, shown: n.getClientRects().length > 0 });
    }).observe(document, { childList: true, subtree: true });
    for (const name of ["add", "put"]) {
      const real = IDBObjectStore.prototype[name];
      IDBObjectStore.prototype[name] = function () {
        if (window.__refuse) throw new DOMException("over quota", "QuotaExceededError");
        return real.apply(this, arguments);
      };
    }
  };
  {
    const { page, ctx } = await newPage(devices.android, { setup });
    await open(page, "?nosw");
    await started(page);
    await toLevels(page);
    await page.evaluate("window.__refuse = true");
    await clearLevel(page, 1);
    await frames(page, 10);
    const told = await page.evaluate("window.__notices");
    assertEqual(told.map((n) => n.shown), [true], "one notice for two failed saves: " + JSON.stringify(told));
    assert(/^[A-ZÁÉÍÓÚ¡¿].*progreso/.test(told[0].text), "the notice is the Spanish one: " + told[0].text);
    await page.evaluate("window.__refuse = false");
    await backToLevels(page);
    await clearLevel(page, 2);
    await settled(page);
    await frames(page, 5);
    assertEqual(await levelsOnNextVisit(ctx), [1, 2, 3], "both saves kept once storage worked again");
    await ctx.close();
  }
  {
    const { page, ctx } = await newPage(devices.android);
    await open(page, "?nosw");
    await started(page);
    await toLevels(page);
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.clearDataForOrigin", { origin: server.url, storageTypes: "indexeddb" });
    await clearLevel(page, 1);
    await backToLevels(page);
    await clearLevel(page, 2);
    await settled(page);
    await sleep(300);
    assertEqual(await levelsOnNextVisit(ctx), [1, 2, 3], "saves after the site's data was cleared");
    await ctx.close();
  }
};

// The site deleting its own database while the game runs is not blocked,
// and what is saved afterwards is kept.
tests.databaseDeleted = async () => {
  const { page, ctx } = await newPage(devices.android);
  await open(page, "?nosw");
  await started(page);
  await toLevels(page);
  const deleted = await page.evaluate(async () => {
    const names = (await indexedDB.databases()).map((d) => d.name);
    const results = await Promise.all(names.map((name) => new Promise((resolve) => {
      const req = indexedDB.deleteDatabase(name);
      req.onsuccess = () => resolve("deleted");
      req.onerror = () => resolve("failed");
      setTimeout(() => resolve("blocked"), 3000);
    })));
    return { names: names.length, results };
  });
  assert(deleted.names > 0, "the game keeps no database");
  assertEqual(deleted.results.filter((r) => r !== "deleted"), [], "databases not deleted at once");
  await clearLevel(page, 1);
  await settled(page);
  await sleep(300);
  await page.close();
  assertEqual(await levelsOnNextVisit(ctx), [1, 2], "the save after the deletion");
  await ctx.close();
};

// The service worker keeps only a whole picture that decodes, of the size
// built; a broken copy in its cache is dropped and fetched again.
tests.workerCache = async () => {
  const ctx = await browser.createBrowserContext();
  const { page: install } = await newPage(devices.desktop, { context: ctx });
  await open(install, "?platform=android");
  await started(install);
  await install.evaluate(async () => { await navigator.serviceWorker.ready; });
  await install.close();
  const good = picture("s_2.png");
  const bad = {
    "an HTML error page": ["error.html", Buffer.from("<!doctype html><p>Error 500</p>")],
    "a PNG cut short": ["short.png", good.subarray(0, Math.floor(good.length / 2))],
  };
  const cached = (page, p) => page.evaluate(async (p) => {
    const hit = await caches.match(p);
    return hit ? (await hit.arrayBuffer()).byteLength : 0;
  }, p);
  for (const [what, [name, bytes]] of Object.entries(bad)) {
    const file = path.join(work, "answers", name);
    fs.writeFileSync(file, bytes);
    server.overrides["/assets/pictures/s_2.png"] = file;
    try {
      const run = await browserScript(devices.desktop, toLevelTwo, "android", { context: ctx, sw: true });
      assertEqual(run.status, 0, `${what}: status`);
      assertEqual(await cached(run.page, "/assets/pictures/s_2.png"), 0, `${what}: kept by the service worker`);
      await run.page.close();
    } finally {
      delete server.overrides["/assets/pictures/s_2.png"];
    }
  }
  const run = await browserScript(devices.desktop, toLevelTwo + levelTwoToMenu, "android", { context: ctx, sw: true });
  assertEqual(await cached(run.page, "/assets/pictures/s_2.png"), good.length, "the good picture kept");
  // A broken copy of level 3's picture in the cache, as an older worker kept it.
  const s3 = picture("s_3.png");
  await run.page.evaluate(async (b64) => {
    const name = (await caches.keys()).find((n) => n.startsWith("queharia-"));
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    await (await caches.open(name)).put("/assets/pictures/s_3.png",
      new Response(bytes, { headers: { "Content-Type": "image/png" } }));
  }, s3.subarray(0, 4000).toString("base64"));
  await run.page.close();
  const asked = server.requests.length;
  const three = await browserScript(devices.desktop, "tap 300 40\nframes 16\ntap 190 380\nframes 30\n", "android",
    { context: ctx, sw: true });
  assertEqual(await three.page.evaluate("tito.fetched"), ["pictures/s_3.png"], "level 3's picture arrived");
  assert(server.requests.slice(asked).includes("/assets/pictures/s_3.png"), "the broken copy was not fetched again");
  assertEqual(await cached(three.page, "/assets/pictures/s_3.png"), s3.length, "the good copy kept in its place");
  await ctx.close();
};

// A picture answer cut short, padded or far too big is refused like a 404,
// not held, and asked for again the next time the level opens.
tests.badPictures = async () => {
  const good = picture("s_2.png");
  const cases = {
    "cut short": good.subarray(0, good.length - 100),
    "padded": Buffer.concat([good, Buffer.alloc(64)]),
    "10 MB": Buffer.concat([good, Buffer.alloc(10 * 1024 * 1024)]),
  };
  const script = toLevelTwo + "key escape\nframes 40\ntap 410 250\nframes 30\n";
  const expected = desktopTrace(script, "android");
  for (const [what, bytes] of Object.entries(cases)) {
    let answers = 0;
    server.answer = (p, req, res) => {
      if (p !== "/assets/pictures/s_2.png" || answers++ > 0) return false;
      res.writeHead(200, { "Content-Type": "image/png", "Cache-Control": "no-store" });
      res.end(bytes);
      return true;
    };
    try {
      const { page, ctx, status, lines } = await browserScript(devices.desktop, script, "android");
      assertEqual(status, 0, `${what}: status`);
      assertEqual(lines, expected, `${what}: trace`);
      assertEqual(await page.evaluate("[tito.missing, tito.fetched]"),
        [["pictures/s_2.png"], ["pictures/s_2.png"]], `${what}: refused, then fetched again`);
      assertEqual(answers, 2, `${what}: answers`);
      await ctx.close();
    } finally {
      server.answer = () => false;
    }
  }
};

// A redirect to another site, even one that allows it, is not followed.
tests.redirect = async () => {
  const other = await serve(path.join(webDir, "assets"));
  other.answer = (p, req, res) => {
    res.writeHead(200, { "Content-Type": "image/png", "Access-Control-Allow-Origin": "*" });
    res.end(picture("s_5.png"));
    return true;
  };
  server.answer = (p, req, res) => {
    if (p !== "/assets/pictures/s_2.png") return false;
    res.writeHead(302, { Location: `${other.url}/evil.png` });
    res.end();
    return true;
  };
  try {
    const { page, ctx, status } = await browserScript(devices.desktop, toLevelTwo, "android");
    assertEqual(status, 0, "status");
    assertEqual(await page.evaluate("[tito.missing, tito.fetched]"), [["pictures/s_2.png"], []], "redirected picture");
    assertEqual(await inFiles(page, "/assets/pictures/s_2.png"), false, "held");
    assertEqual(other.requests, [], "asked of the other site");
    await ctx.close();
  } finally {
    server.answer = () => false;
    other.close();
  }
};

// A level's picture leaves the page's memory once the canvas let it go, and
// comes again when the level opens again, with the desktop's trace.
tests.letGo = async () => {
  const script = toLevelTwo + levelTwoToMenu + "frames 60\n";
  const { page, ctx } = await browserScript(devices.desktop, script, "android");
  assertEqual(await inFiles(page, "/assets/pictures/s_2.png"), false, "level 2's picture held on the menu");
  await ctx.close();
  const again = script + "tap 410 250\nframes 40\ndump\n";
  const expected = desktopTrace(again, "android");
  const run = await browserScript(devices.desktop, again, "android");
  assertEqual(run.lines, expected, "trace");
  assertEqual(await run.page.evaluate("tito.fetched.filter((p) => p === 'pictures/s_2.png').length"), 2,
    "level 2's picture fetched again");
  assertEqual(await inFiles(run.page, "/assets/pictures/s_2.png"), true, "level 2's picture on show");
  await run.ctx.close();
};

// A new version deployed while a tab is open waits until that tab is gone;
// the tab keeps its own version's copy meanwhile.
tests.newVersion = async () => {
  const ctx = await browser.createBrowserContext();
  const { page } = await newPage(devices.android, { context: ctx });
  await open(page, "?platform=android");
  await started(page);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await page.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: within(10000) });
  const old = await page.evaluate(async () => await caches.keys());
  assertEqual(old.length, 1, "one offline copy");
  const next = path.join(work, "next-sw.js");
  fs.writeFileSync(next, fs.readFileSync(path.join(webDir, "sw.js"), "utf8")
    .replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "fedcba9876543210"'));
  server.overrides["/sw.js"] = next;
  try {
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r.waiting !== null || (await caches.keys()).includes("queharia-fedcba9876543210") &&
        !(await caches.keys()).some((n) => n !== "queharia-fedcba9876543210");
    }, { timeout: within(20000), polling: 200 });
    await sleep(500);
    assertEqual(await page.evaluate(async () => (await caches.keys()).sort()),
      [...old, "queharia-fedcba9876543210"].sort(), "both copies while the old page is open");
    await toLevels(page);
    assert(await page.evaluate("navigator.serviceWorker.controller !== null"), "the old page lost its worker");
    await page.close();
    // The waiting worker takes over once the old page is gone.
    await sleep(1000);
    const { page: fresh } = await newPage(devices.android, { context: ctx });
    await open(fresh, "?platform=android");
    await started(fresh);
    await fresh.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === "queharia-fedcba9876543210";
    }, { timeout: within(20000), polling: 200 });
  } finally {
    delete server.overrides["/sw.js"];
  }
  await ctx.close();
};

// An empty ?script= is refused as any address that is not on this site.
tests.emptyScript = async () => {
  for (const query of ["?nosw&script=", "?nosw&script=%20"]) {
    const { page, ctx } = await newPage(devices.desktop);
    const asked = server.requests.length;
    await open(page, query);
    await page.waitForFunction("tito.finished !== null", { timeout: within(30000) });
    const err = await page.evaluate("tito.errors.join('\\n')");
    assertEqual(await page.evaluate("[tito.finished, tito.frame]"), [2, 0], `${query}: status and frames`);
    assert(/is not an address on this site/.test(err), `${query}: message ${err}`);
    assertEqual(server.requests.slice(asked).filter((r) => r === "/" || r === "/index.html").length, 1,
      `${query}: the page was fetched as a script`);
    await ctx.close();
  }
};

// ---------------------------------------------------------------- main

await runTests("web", tests, {
  puppeteer, root: webDir, extra: { "/scripts/": path.join(work, "scripts") },
  ready: (s, b) => ((server = s), (browser = b)),
});
