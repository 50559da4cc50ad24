// Browser tests of the web build: Debian's chromium, headless, driven by
// puppeteer-core, on two emulated phones (touch on) and a desktop window.
//
//   node tests/web/run.mjs --web build-web/web --host build-web/host/queharia \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-test-work \
//        [--only NAME[,NAME]] [--list]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

import { arg, bandY, canvasPoint, devices, rightAnswers, runTests, sleep, within } from "./lib.mjs";
import { twoFingers } from "./two_fingers.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const hostBin = path.resolve(arg("host", "build-web/host/queharia"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-test-work"));

const require = createRequire(path.join(modules, "noop.js"));
const puppeteer = require("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
fs.mkdirSync(path.join(work, "shots"), { recursive: true });

// ---------------------------------------------------------------- helpers

const right = rightAnswers();

// A file of the build under its hashed name (queharia.<hash>.wasm), as a
// pattern and as the name in the folder.
const hashed = (name) => name.replace(/^([^.]+)\.(.*)$/, "$1\\.[0-9a-f]{16}\\.$2");
function hashedFile(name) {
  const found = fs.readdirSync(webDir).filter((f) => new RegExp(`^${hashed(name)}$`).test(f));
  if (found.length !== 1) throw new Error(`${name}: ${found.length} hashed files in ${webDir}`);
  return found[0];
}

// The desktop game, headless, on the same script: its trace lines.
function desktopTrace(script, platform, extra = []) {
  const file = path.join(work, "scripts", "desktop-" + Math.random().toString(36).slice(2));
  fs.writeFileSync(file, script);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tito-web-"));
  const r = spawnSync(
    hostBin,
    ["--headless", "--script", file, "--trace", "-", "--data-dir", data, "--platform", platform,
      "--seed", "7", ...extra],
    { encoding: "utf8" }
  );
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`desktop game exited ${r.status}: ${r.stderr}`);
  return r.stdout.split("\n").filter((l) => l !== "");
}

let server;
let browser;

async function newPage(device, { context, setup } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  page.setDefaultTimeout(within(30000));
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

async function open(page, query = "") {
  await page.goto(`${server.url}/index.html${query}`, { waitUntil: "load" });
}

async function started(page) {
  await page.waitForFunction("tito.firstFrame !== null || tito.finished !== null", {
    timeout: within(30000),
  });
  const failed = await page.evaluate("tito.finished");
  if (failed !== null) throw new Error("the game ended at start: " + (await errors(page)));
}

const errors = (page) => page.evaluate("tito.errors.join('\\n')");
const frame = (page) => page.evaluate("tito.frame");
async function frames(page, n) {
  const target = (await frame(page)) + n;
  await page.waitForFunction((t) => tito.frame >= t, { timeout: within(30000) }, target);
}
const trace = (page) => page.evaluate("tito.trace.slice()");
// Waits for a trace line that matches, beyond the first `after` lines.
async function waitTrace(page, re, { after = 0, timeout = within(20000) } = {}) {
  await page.waitForFunction(
    (src, after) => tito.trace.slice(after).some((l) => new RegExp(src).test(l)),
    { timeout },
    re.source,
    after
  );
}
const traceLength = (page) => page.evaluate("tito.trace.length");
const dump = async (page) => (await page.evaluate("tito.dump()")).split("\n");
function objects(lines, kind) {
  return lines.filter((l) => l.includes(` obj ${kind} `));
}
function field(line, name) {
  const m = line.match(new RegExp(`\\b${name}=("[^"]*"|\\S+)`));
  return m ? m[1] : undefined;
}
function flags(lines) {
  const l = lines.find((x) => / flags /.test(x));
  return l.split(" flags ")[1].split(",").map(Number);
}

// A real touch through the browser's input: start, hold for some frames, end.
async function touch(page, x, y, { hold = 2, moveTo } = {}) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await frames(page, hold);
  let end = p;
  if (moveTo) {
    end = await canvasPoint(page, moveTo[0], moveTo[1]);
    await page.touchscreen.touchMove(end.x, end.y);
    await frames(page, 1);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(work, "shots", name + ".png") });
}

// From the title to the level select screen, in the frame it takes input.
async function toLevels(page) {
  await touch(page, 300, 600);
  await waitTrace(page, / screen r_levels$/);
  await frames(page, 16);
}

// From the title to level 2 by real touches, once its picture is there: the
// canvas then shows what the desktop's shot `desktopPng` shows.
async function seeLevelTwo(page, query, desktopPng, label) {
  await open(page, query);
  await started(page);
  await toLevels(page);
  await touch(page, 410, 250);
  await waitTrace(page, / screen r_level$/);
  await page.waitForFunction("tito.fetched.includes('pictures/s_2.png')", { timeout: within(20000) });
  await frames(page, 60);
  assertSame(await compareShots(page, desktopPng, await canvasShot(page, label), label), label);
}

// From the level select screen into level 1, answered right.
async function playLevelOne(page) {
  await touch(page, 190, 250);
  await waitTrace(page, / screen r_level$/);
  await frames(page, 16);
  await touch(page, 300, bandY[right[1]]);
  await waitTrace(page, / sound sou_correcto once 0$/);
}

// Plays a script through ?script= and waits for it to end; its trace lines.
async function browserScript(device, script, platform, { query = "", context, sw = false } = {}) {
  const name = "s" + Math.random().toString(36).slice(2) + ".script";
  fs.writeFileSync(path.join(work, "scripts", name), script);
  const { page, ctx } = await newPage(device, { context });
  await open(page, `?${sw ? "" : "nosw&"}seed=7&platform=${platform}&script=/scripts/${name}${query}`);
  await page.waitForFunction("tito.finished !== null", { timeout: within(120000) });
  const status = await page.evaluate("tito.finished");
  const lines = await trace(page);
  return { page, ctx, status, lines };
}

// Two shots of one size, pixel by pixel, in the page: the share of pixels
// more than 24 apart in a channel and the mean difference a channel; a mask
// of the far ones goes to the shots as `name`.png.
async function compareShots(page, aPng, bPng, name) {
  const diff = await page.evaluate(async (a, b) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const A = await load(a), B = await load(b);
    if (A.width !== B.width || A.height !== B.height) return { size: [A.width, A.height, B.width, B.height] };
    let far = 0, sum = 0;
    const mask = new ImageData(A.width, A.height);
    for (let i = 0; i < A.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(A.data[i + k] - B.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 24) far++;
      mask.data[i] = mask.data[i + 1] = mask.data[i + 2] = worst > 24 ? 0 : 255;
      mask.data[i + 3] = 255;
    }
    const c = document.createElement("canvas");
    c.width = A.width;
    c.height = A.height;
    c.getContext("2d").putImageData(mask, 0, 0);
    const pixels = A.data.length / 4;
    return { far: far / pixels, mean: sum / (pixels * 3), mask: c.toDataURL("image/png") };
  }, fs.readFileSync(aPng).toString("base64"), fs.readFileSync(bPng).toString("base64"));
  if (diff.mask) {
    fs.writeFileSync(path.join(work, "shots", name + ".png"), Buffer.from(diff.mask.split(",")[1], "base64"));
    delete diff.mask;
  }
  return diff;
}

function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n  got      ${a}\n  expected ${e}`);
}
function assert(cond, what) {
  if (!cond) throw new Error(what);
}

// The road of one answer, as a script: title, level 1, the right answer, the
// ready button, "SIGUIENTE!".
const answerScript = [
  "tap 300 40", "frames 16", "tap 190 250", "frames 14", `tap 300 ${bandY[right[1]]}`,
  "frames 400", "tap 560 990", "frames 6", "tap 450 800", "frames 3", "dump",
].join("\n") + "\n";

// ---------------------------------------------------------------- tests

const tests = {};

// The same script gives the same trace in the browser as headless.
tests.traces = async () => {
  const cases = [
    { name: "automation example", platform: "other",
      script: "# leave the title screen, wait on the level select screen, look at it\n" +
        "tap 300 500\nframes 20\ndump\n" },
    { name: "title to SIGUIENTE!, android", platform: "android", script: answerScript },
    { name: "title to SIGUIENTE!, other", platform: "other", script: answerScript },
    { name: "draw list of the level screen, ios", platform: "ios",
      script: "tap 300 40\nframes 16\ntap 190 250\nframes 20\ndraws\n" },
  ];
  for (const c of cases) {
    const expected = desktopTrace(c.script, c.platform);
    const { ctx, status, lines } = await browserScript(devices.desktop, c.script, c.platform);
    await ctx.close();
    assertEqual(status, 0, `${c.name}: exit status`);
    assertEqual(lines, expected, `${c.name}: trace`);
  }
  // A bad script, or one that cannot be had, stops before any frame with
  // status 2, as on the desktop; only this site's scripts are fetched.
  fs.writeFileSync(path.join(work, "scripts", "bad.script"), "tap 300\n");
  const bad = [
    ["/scripts/bad.script", /script:1:/],
    ["/scripts/missing.script", /script: cannot fetch/],
    ["https://example.com/evil.script", /is not an address on this site/],
    ["//example.com/evil.script", /is not an address on this site/],
  ];
  for (const [url, message] of bad) {
    const { page, ctx } = await newPage(devices.desktop);
    await open(page, `?nosw&script=${encodeURIComponent(url)}`);
    await page.waitForFunction("tito.finished !== null", { timeout: within(30000) });
    const status = await page.evaluate("tito.finished");
    const err = await errors(page);
    const ran = await page.evaluate("tito.frame");
    await ctx.close();
    assertEqual(status, 2, `${url}: exit status`);
    assert(message.test(err), `${url}: no ${message} in ${err}`);
    assertEqual(ran, 0, `${url}: frames run`);
  }
};

// Real touches on both phones, from the title to the result panel.
tests.touch = async () => {
  for (const device of [devices.android, devices.iphone]) {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await started(page);
    await frames(page, 3);
    await shot(page, `${device.name}-1-title`);
    await touch(page, 300, 600);
    await waitTrace(page, / screen r_levels$/);
    assert((await trace(page)).some((l) => / sound sou_music0 loop 1$/.test(l)), "no music");
    await frames(page, 20);
    await shot(page, `${device.name}-2-levels`);

    // A long press shows the preview and no browser menu; nothing scrolls.
    const p = await canvasPoint(page, 410, 250);
    await page.touchscreen.touchStart(p.x, p.y);
    await frames(page, 90);
    const held = await dump(page);
    const button2 = objects(held, "o_level").find((l) => field(l, "draw_number") === "2");
    assertEqual(field(button2, "prev"), "1", `${device.name}: preview on a long press`);
    await page.touchscreen.touchEnd();
    await frames(page, 3);
    const page_state = await page.evaluate(() => ({
      menus: tito.menusShown, x: window.scrollX, y: window.scrollY,
      scale: window.visualViewport ? window.visualViewport.scale : 1,
    }));
    assertEqual(page_state, { menus: 0, x: 0, y: 0, scale: 1 }, `${device.name}: page after the long press`);

    // One touch is one press: the music toggle stops the music once and does
    // not start it again, as a touch that also came as a mouse click would.
    const beforeToggle = await traceLength(page);
    await touch(page, 540, 60);
    await frames(page, 5);
    const toggled = (await trace(page)).slice(beforeToggle).filter((l) => /sou_music0/.test(l));
    assertEqual(toggled.map((l) => l.replace(/^F\d+ /, "")), ["stop sou_music0"],
      `${device.name}: one touch on the music toggle`);

    await touch(page, 190, 250);
    await waitTrace(page, / screen r_level$/);
    await frames(page, 16);
    await shot(page, `${device.name}-3-level`);
    await touch(page, 300, bandY[right[1]]);
    await waitTrace(page, / sound sou_correcto once 0$/);
    await frames(page, 240);
    await shot(page, `${device.name}-4-answered`);
    const readyLine = objects(await dump(page), "o_ready")[0];
    assert(readyLine, `${device.name}: no ready button`);
    await touch(page, 560, 990);
    await frames(page, 8);
    await shot(page, `${device.name}-5-result`);
    await touch(page, 450, 800);
    await waitTrace(page, / write juego\.ini what level 2$/);
    const after = await dump(page);
    assert(/ global level=2 /.test(after.join("\n")), `${device.name}: not on level 2`);

    // A drag and a double tap neither scroll nor zoom the page.
    await touch(page, 300, 300, { moveTo: [300, 900] });
    await touch(page, 300, 300, { hold: 1 });
    await touch(page, 300, 300, { hold: 1 });
    const still = await page.evaluate(() => ({
      x: window.scrollX, y: window.scrollY,
      scale: window.visualViewport ? window.visualViewport.scale : 1,
    }));
    assertEqual(still, { x: 0, y: 0, scale: 1 }, `${device.name}: page after a drag`);
    assertEqual(await errors(page), "", `${device.name}: errors`);
    await ctx.close();
  }

  // The mouse on a desktop: a click is one press and one release.
  const { page, ctx } = await newPage(devices.desktop);
  await open(page, "?nosw");
  await started(page);
  const click = async (x, y) => {
    const p = await canvasPoint(page, x, y);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await frames(page, 2);
    await page.mouse.up();
    await frames(page, 2);
  };
  await click(300, 600);
  await waitTrace(page, / screen r_levels$/);
  await frames(page, 16);
  const before = await traceLength(page);
  await click(540, 60);
  await frames(page, 3);
  const toggled = (await trace(page)).slice(before).filter((l) => /sou_music0/.test(l));
  assertEqual(toggled.map((l) => l.replace(/^F\d+ /, "")), ["stop sou_music0"], "one click on the music toggle");
  await ctx.close();
};

// Level 2 stays open after clearing level 1, across a reload and a closed tab;
// a storage that throws plays on with this visit's progress.
tests.progress = async () => {
  const device = devices.android;
  const clearLevelOne = async (page) => {
    await started(page);
    await toLevels(page);
    await playLevelOne(page);
    await waitTrace(page, / write juego\.ini 2 cleared 1$/);
  };
  const levelTwoOpen = async (page) => {
    await started(page);
    await touch(page, 300, 600);
    await waitTrace(page, / screen r_levels$/);
    await frames(page, 3);
    return flags(await dump(page))[1] === 1;
  };

  // Right after the save: a reload, and a closed tab opened again.
  {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await clearLevelOne(page);
    await page.reload({ waitUntil: "load" });
    assert(await levelTwoOpen(page), "level 2 not open after a reload right after the save");
    await ctx.close();
  }
  {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await clearLevelOne(page);
    await page.close({ runBeforeUnload: true });
    const { page: again } = await newPage(device, { context: ctx });
    await open(again, "?nosw");
    assert(await levelTwoOpen(again), "level 2 not open after closing the tab right after the save");
    await ctx.close();
  }

  const refusing = [
    ["indexedDB throws", () => {
      Object.defineProperty(window, "indexedDB", {
        get() { throw new DOMException("refused", "SecurityError"); },
      });
    }],
    ["indexedDB over quota", () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException("over quota", "QuotaExceededError");
      };
    }],
  ];
  for (const [name, setup] of refusing) {
    const { page: p, ctx: c } = await newPage(device, { setup });
    await open(p, "?nosw");
    await clearLevelOne(p);
    assertEqual(await p.evaluate("tito.storage"), "off", `${name}: storage`);
    await frames(p, 240);
    await touch(p, 560, 990);
    await frames(p, 8);
    const before = await traceLength(p);
    await touch(p, 150, 800);
    await waitTrace(p, / screen r_levels$/, { after: before });
    await frames(p, 3);
    assertEqual(flags(await dump(p))[1], 1, `${name}: level 2 open for this visit`);
    await c.close();
  }
};

// Only good addresses open a tab (new, no opener); share with and without the
// browser's share sheet.
tests.links = async () => {
  const { page, ctx } = await newPage(devices.desktop, {
    setup: () => {
      window.__opened = [];
      window.open = (url, target, features) => {
        window.__opened.push([url, target, features]);
        return null;
      };
    },
  });
  await open(page, "?nosw");
  await started(page);
  const cases = [
    ["https://www.example.com/tito", true],
    ["http://example.com", true],
    ["javascript:alert(1)", false],
    ["file:///etc/passwd", false],
    ["data:text/html,hola", false],
    ["https://", false],
    ["ftp://example.com/", false],
    ["  https://example.com", true],
  ];
  for (const [url, opens] of cases) {
    const before = (await page.evaluate("window.__opened.length"));
    await page.evaluate((u) => tito.openUrl(u), url);
    const got = await page.evaluate("window.__opened.slice(-1)[0]");
    const opened = (await page.evaluate("window.__opened.length")) > before;
    assertEqual(opened, opens, `open ${url}`);
    if (opens) assertEqual([got[1], /noopener/.test(got[2])], ["_blank", true], `open ${url}: target`);
  }
  // Through the game: the facebook button hands its address to the browser.
  await toLevels(page);
  await touch(page, 360, 900);
  await waitTrace(page, / url "https:/);
  const url = (await trace(page)).find((l) => / url "/.test(l)).match(/"(.*)"/)[1];
  assertEqual(await page.evaluate("window.__opened.slice(-1)[0][0]"), url, "facebook button");
  await ctx.close();

  // A real new tab for a good address.
  {
    const { page: p, ctx: c } = await newPage(devices.desktop);
    await open(p, "?nosw");
    await started(p);
    const opened = new Promise((resolve) => c.once("targetcreated", (t) => resolve(t)));
    await p.evaluate(() => tito.openUrl(location.origin + "/manifest.webmanifest"));
    const target = await Promise.race([opened, sleep(within(5000)).then(() => null)]);
    assert(target, "no tab opened");
    await c.close();
  }

  const shares = [
    { name: "share sheet", device: devices.android, how: "sheet", notice: false,
      setup: () => { navigator.share = (d) => { window.__shared = d; return Promise.resolve(); }; } },
    { name: "share cancelled", device: devices.android, how: "sheet", notice: false,
      setup: () => { navigator.share = () => Promise.reject(new DOMException("cancel", "AbortError")); } },
    { name: "no share sheet", device: devices.desktop, how: "clipboard", notice: true,
      setup: () => { delete Navigator.prototype.share; } },
    { name: "no share sheet, android", device: devices.android, how: "clipboard", notice: true,
      setup: () => { delete Navigator.prototype.share; } },
  ];
  for (const s of shares) {
    const { page: p, ctx: c } = await newPage(s.device, { setup: s.setup });
    await c.overridePermissions(server.url, ["clipboard-read", "clipboard-write",
      "clipboard-sanitized-write"]);
    await open(p, "?nosw");
    await started(p);
    await toLevels(p);
    await touch(p, 240, 900);
    await waitTrace(p, / share "https:/);
    await frames(p, 3);
    const shared = await p.evaluate("tito.shared");
    assertEqual(shared.map((x) => x.how), [s.how], `${s.name}: how`);
    assertEqual(objects(await dump(p), "o_notice").length > 0, s.notice, `${s.name}: notice`);
    await frames(p, 5);
    assertEqual(await errors(p), "", `${s.name}: errors`);
    if (s.how === "sheet" && s.name === "share sheet")
      assertEqual(await p.evaluate("window.__shared.url"), shared[0].text, "shared address");
    await c.close();
  }
};

// After one visit the game starts and plays with the network cut.
tests.offline = async () => {
  const { page, ctx } = await newPage(devices.android);
  await open(page, "");
  await started(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await page.close();
  const second = await ctx.newPage();
  await second.setOfflineMode(true);
  await second.emulate({
    viewport: { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true },
    userAgent: devices.android.ua,
  });
  await second.goto(`${server.url}/index.html?platform=android`, { waitUntil: "load" });
  await started(second);
  await toLevels(second);
  await playLevelOne(second);
  await second.setOfflineMode(false);

  // A new build (another version in the service worker) replaces the old copy
  // once the old version's page is gone (tests/web/faults.mjs: newVersion).
  const cacheNames = () => second.evaluate(async () => (await caches.keys()).sort());
  const before = await cacheNames();
  assertEqual(before.length, 1, "one offline copy");
  const next = path.join(work, "next-sw.js");
  fs.writeFileSync(next, fs.readFileSync(path.join(webDir, "sw.js"), "utf8")
    .replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "0123456789abcdef"'));
  server.overrides["/sw.js"] = next;
  try {
    await second.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      while (r.installing) await new Promise((resolve) => setTimeout(resolve, 100));
    });
    await second.close();
    const third = await ctx.newPage();
    await third.goto(`${server.url}/index.html?platform=android`, { waitUntil: "load" });
    await third.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === "queharia-0123456789abcdef";
    }, { timeout: within(20000), polling: 200 });
  } finally {
    delete server.overrides["/sw.js"];
  }
  await ctx.close();
};

// The level screen in the browser and the desktop's shot of the same frame.
// Tolerance: at most 3% of the pixels differ by more than 24 in a channel, and
// the mean difference is at most 3 a channel. The browser draws with WebGL, the
// desktop's shot with SDL's software renderer: they place text that stands at
// a fraction of a pixel differently, and the edges of those letters differ
// (about 1.8% of the pixels, a mean of 2, on this level; the rest is equal).
tests.picture = async () => {
  const script = "tap 300 40\nframes 16\ntap 190 250\nframes 30\n";
  const desktopPng = path.join(work, "shots", "desktop-level.png");
  desktopTrace(script + `shot ${desktopPng}\n`, "other");
  const { page, ctx, status } = await browserScript(devices.desktop, script, "other");
  assertEqual(status, 0, "script status");
  const rect = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  assertEqual([rect.width, rect.height], [600, 1024], "canvas size");
  const browserPng = path.join(work, "shots", "browser-level.png");
  await page.screenshot({ path: browserPng, clip: rect });
  const diff = await compareShots(page, desktopPng, browserPng, "level-difference");
  await ctx.close();
  console.log(`  picture: ${(diff.far * 100).toFixed(3)}% of pixels far apart, mean ${diff.mean?.toFixed(3)}`);
  assert(!diff.size, "sizes differ: " + JSON.stringify(diff.size));
  assert(diff.far <= 0.03 && diff.mean <= 3, "the pictures differ: " + JSON.stringify(diff));
};

// The canvas of a page on the desktop device, as a PNG file.
async function canvasShot(page, name) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  assertEqual([rect.width, rect.height], [600, 1024], "canvas size");
  const file = path.join(work, "shots", name + ".png");
  await page.screenshot({ path: file, clip: rect });
  return file;
}
function assertSame(diff, what) {
  assert(!diff.size, `${what}: sizes differ: ` + JSON.stringify(diff.size));
  assert(diff.far <= 0.03 && diff.mean <= 3, `${what}: the pictures differ: ` + JSON.stringify(diff));
}

// From the title through level 1, answered right, on to level 2 with the
// next-level button, and 60 frames of it: the flash has gone.
const toLevelTwo = [
  "tap 300 40", "frames 16", "tap 190 250", "frames 14", `tap 300 ${bandY[right[1]]}`,
  "frames 41", "tap 560 990", "frames 5", "tap 450 800", "frames 60",
].join("\n") + "\n";
// Then level 2 answered right and back to the menu: level 3 is open, never seen.
const levelTwoToMenu = [
  `tap 300 ${bandY[right[2]]}`, "frames 41", "tap 560 990", "frames 5", "tap 150 800", "frames 20",
].join("\n") + "\n";
const levelPicture = /^pictures\/s_(\d+)(_thumb)?(@2x)?\.png$/;

// The first visit's package holds the interface pictures at both densities
// and the first level's strip and preview, no other level's: those are plain
// files beside the page, listed in the package, fetched as they are drawn,
// at the density the canvas draws. A script waits for them, so the shot and
// the trace are the desktop's.
tests.ondemand = async () => {
  const js = fs.readFileSync(path.join(webDir, hashedFile("assets.js")), "utf8");
  const packed = [...js.matchAll(/"filename":\s*"\/assets\/([^"]+)"/g)].map((m) => m[1]);
  assertEqual(packed.filter((f) => levelPicture.test(f)).sort(),
    ["pictures/s_1.png", "pictures/s_1@2x.png", "pictures/s_1_thumb.png", "pictures/s_1_thumb@2x.png"],
    "level pictures in the package");
  for (const f of ["pictures/s_title.png", "pictures/s_title@2x.png", "pictures/s_level_bg@2x.png",
    "pictures/on-demand.txt", "fonts", "sounds"])
    assert(packed.some((p) => p === f || p.startsWith(f + "/")), `${f} is not in the package`);
  const listed = fs.readFileSync(path.join(webDir, "../web-package/assets/pictures/on-demand.txt"), "utf8")
    .split("\n").filter((l) => l !== "");
  for (let n = 2; n <= 100; n++)
    for (const f of [`s_${n}.png`, `s_${n}@2x.png`, `s_${n}_thumb.png`, `s_${n}_thumb@2x.png`]) {
      assert(listed.includes("pictures/" + f), `${f} is not listed to fetch`);
      assert(fs.existsSync(path.join(webDir, "assets/pictures", f)), `${f} is not served`);
    }
  assert(listed.every((f) => levelPicture.exec(f)?.[1] !== "1"), "level 1 is listed to fetch");

  // Level 2, then the preview of level 3 on a long press.
  const script = toLevelTwo + levelTwoToMenu + "down 190 380\nframes 90\ndraws\n";
  const expected = desktopTrace(script, "android");
  const desktopPng = path.join(work, "shots", "desktop-preview-3.png");
  desktopTrace(script + `shot ${desktopPng}\n`, "android");
  const cases = [
    { device: devices.desktop, dense: false, shot: true },
    { device: { ...devices.desktop, ratio: 1.2 }, dense: false },
    { device: { ...devices.desktop, ratio: 1.25 }, dense: true },
    { device: devices.android, dense: true },
  ];
  for (const c of cases) {
    const what = `ratio ${c.device.ratio}`;
    const asked = server.requests.length;
    const { page, ctx, status, lines } = await browserScript(c.device, script, "android");
    assertEqual(status, 0, `${what}: exit status`);
    assertEqual(lines, expected, `${what}: trace`);
    const d = c.dense ? "@2x" : "";
    assertEqual((await page.evaluate("tito.fetched")).sort(),
      [`pictures/s_2${d}.png`, `pictures/s_3_thumb${d}.png`], `${what}: pictures fetched`);
    const served = server.requests.slice(asked).filter((r) => r.startsWith("/assets/"));
    assertEqual(served.sort(), [`/assets/pictures/s_2${d}.png`, `/assets/pictures/s_3_thumb${d}.png`],
      `${what}: pictures asked of the server`);
    if (c.shot) {
      const diff = await compareShots(page, desktopPng, await canvasShot(page, "browser-preview-3"),
        "preview-3-difference");
      console.log(`  preview: ${(diff.far * 100).toFixed(3)}% of pixels far apart, mean ${diff.mean?.toFixed(3)}`);
      assertSame(diff, "the preview after its fetch");
    }
    await ctx.close();
  }
};

// A player's level: its picture is fetched as the level opens; its place
// stays empty while it comes, the game going on, and it is drawn once it is
// here, with nothing else changed on the screen.
tests.arrival = async () => {
  const ctx = await browser.createBrowserContext();
  // Level 2 open and current in this profile (android stores the flag).
  const first = await browserScript(devices.desktop, toLevelTwo + levelTwoToMenu, "android", { context: ctx });
  assertEqual(first.status, 0, "script status");
  await first.page.close();
  const desktopPng = path.join(work, "shots", "desktop-level-2-still.png");
  desktopTrace(toLevelTwo + "frames 40\n" + `shot ${desktopPng}\n`, "android");

  server.delay = (p) => (p === "/assets/pictures/s_3.png" ? 4000 : 0);
  try {
    const { page } = await newPage(devices.desktop, { context: ctx });
    await open(page, "?nosw&platform=android");
    await started(page);
    await toLevels(page);
    const before = await traceLength(page);
    await touch(page, 190, 380);
    await waitTrace(page, / screen r_level$/, { after: before });
    await frames(page, 60);
    const level = (await dump(page)).find((l) => / global /.test(l));
    assertEqual(field(level, "level"), "3", "level opened");
    assertEqual(await page.evaluate("tito.fetched"), [], "nothing has arrived yet");
    const empty = await canvasShot(page, "level-3-waiting");
    await page.waitForFunction("tito.fetched.includes('pictures/s_3.png')", { timeout: within(20000) });
    await frames(page, 3);
    const drawn = await canvasShot(page, "level-3-drawn");
    // The same screen but for the picture: the picture takes about 45% of it.
    const change = await compareShots(page, empty, drawn, "level-3-arrival");
    assert(change.far > 0.2, "the picture was not drawn when it came: " + JSON.stringify(change));
    assertEqual(await errors(page), "", "errors");
  } finally {
    server.delay = () => 0;
  }
  // And the level seen before, with its picture, as the desktop shows it.
  const { page } = await newPage(devices.desktop, { context: ctx });
  await seeLevelTwo(page, "?nosw&platform=android", desktopPng, "level-2-again");
  await ctx.close();
};

// A picture that cannot be had (a 404 here, offline below): the game plays
// on, its trace and draw lists the desktop's; the console says so once, and
// the next time the level opens it is asked for again.
tests.missing = async () => {
  server.refuse = (p) => /^\/assets\/pictures\/s_2(_thumb)?(@2x)?\.png$/.test(p);
  const logged = [];
  try {
    const script = toLevelTwo + "draws\nkey escape\nframes 40\ntap 410 250\nframes 30\ndraws\ndump\n";
    const expected = desktopTrace(script, "android");
    const asked = server.requests.length;
    const name = "m" + Math.random().toString(36).slice(2) + ".script";
    fs.writeFileSync(path.join(work, "scripts", name), script);
    const { page, ctx } = await newPage(devices.desktop);
    page.on("console", (m) => logged.push(m.text()));
    await open(page, `?nosw&seed=7&platform=android&script=/scripts/${name}`);
    await page.waitForFunction("tito.finished !== null", { timeout: within(120000) });
    assertEqual(await page.evaluate("tito.finished"), 0, "exit status");
    assertEqual(await trace(page), expected, "trace");
    const served = server.requests.slice(asked).filter((r) => r.startsWith("/assets/"));
    // Once on each open, though the first open draws two frames of the strip.
    assertEqual(served, ["/assets/pictures/s_2.png", "/assets/pictures/s_2.png"], "asked on each open");
    assertEqual(logged.filter((l) => /picture pictures\/s_2\.png not fetched \(HTTP 404\)/.test(l)).length, 1,
      "said once on the console: " + logged.join(" | "));
    assertEqual(await errors(page), "", "errors");
    await ctx.close();
  } finally {
    server.refuse = () => false;
  }
};

// A level seen online plays offline with its picture, kept by the service
// worker; a level never seen plays offline without it, and nothing breaks.
tests.offlineLevels = async () => {
  const ctx = await browser.createBrowserContext();
  const { page: install } = await newPage(devices.desktop, { context: ctx });
  await open(install, "?platform=android");
  await started(install);
  await install.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await install.close();
  const online = await browserScript(devices.desktop, toLevelTwo + levelTwoToMenu, "android",
    { context: ctx, sw: true });
  assertEqual(online.status, 0, "online script status");
  const kept = await online.page.evaluate(async () =>
    [Boolean(await caches.match("/assets/pictures/s_2.png")), Boolean(await caches.match("/assets/pictures/s_3.png"))]);
  assertEqual(kept, [true, false], "kept: level 2 seen, level 3 not");
  await online.page.close();
  const desktopPng = path.join(work, "shots", "desktop-level-2-still.png");
  if (!fs.existsSync(desktopPng)) desktopTrace(toLevelTwo + "frames 40\n" + `shot ${desktopPng}\n`, "android");

  const { page } = await newPage(devices.desktop, { context: ctx });
  const pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(e.message));
  await page.setOfflineMode(true);
  server.down = true;
  try {
    await seeLevelTwo(page, "?platform=android", desktopPng, "level-2-offline");
    await page.keyboard.press("Escape");
    await waitTrace(page, / screen r_levels$/, { after: (await traceLength(page)) - 1 });
    await frames(page, 20);
    const before = await traceLength(page);
    await touch(page, 190, 380);
    await waitTrace(page, / screen r_level$/, { after: before });
    await page.waitForFunction("tito.missing.includes('pictures/s_3.png')", { timeout: within(20000) });
    await frames(page, 16);
    await touch(page, 300, bandY[right[3] || 1]);
    await waitTrace(page, / sound sou_(in)?correcto once 0$/, { after: before });
    await frames(page, 30);
    const global = (await dump(page)).find((l) => / global /.test(l));
    assertEqual([field(global, "level"), await page.evaluate("tito.finished")], ["3", null], "level 3 plays on");
    assertEqual(pageErrors, [], "page errors");
  } finally {
    server.down = false;
    await page.setOfflineMode(false);
  }
  await ctx.close();
};

// The page: manifest, icons, service worker version, letterbox and ratio.
tests.page = async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, "manifest.webmanifest"), "utf8"));
  assertEqual([manifest.name, manifest.short_name, manifest.orientation],
    ["¿Qué haría Tito?", "Tito", "portrait"], "manifest");
  assertEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512", "512x512"], "icons");
  const sw = fs.readFileSync(path.join(webDir, "sw.js"), "utf8");
  assert(/const VERSION = "[0-9a-f]{16}"/.test(sw), "service worker without a version");
  assert(sw.includes('"index.html"'), "service worker does not keep index.html");
  for (const f of ["queharia.js", "queharia.wasm", "queharia.data", "assets.js"])
    assert(new RegExp(`"${hashed(f)}"`).test(sw), `service worker does not keep ${f}`);

  for (const device of [devices.android, devices.iphone]) {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await started(page);
    const look = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      const s = getComputedStyle(document.body);
      return {
        backing: [c.width, c.height], css: [r.width, r.height], ratio: devicePixelRatio,
        touchAction: getComputedStyle(c).touchAction, select: s.userSelect || s.webkitUserSelect,
        callout: s.webkitTouchCallout,
      };
    });
    assertEqual(look.css, [device.width, device.height], `${device.name}: canvas fills the viewport`);
    const sharp = [device.width * device.ratio, device.height * device.ratio];
    assert(look.backing.every((v, i) => Math.abs(v - sharp[i]) <= 1),
      `${device.name}: canvas at the device's pixel ratio: ${look.backing} for ${sharp}`);
    assertEqual([look.touchAction, look.select], ["none", "none"], `${device.name}: no gestures, no selection`);
    // The letterbox above and below the game is the paper colour.
    const png = await page.screenshot({ encoding: "base64", clip: { x: 0, y: 0, width: 8, height: 8 } });
    const paper = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return Array.from(g.getImageData(1, 1, 1, 1).data.slice(0, 3));
    }, png);
    assertEqual(paper, [0xf6, 0xf1, 0xe7], `${device.name}: letterbox colour`);
    await ctx.close();
  }
};

// The platform kind from the user agent, and ?platform= over it.
tests.platform = async () => {
  const ipad = "Mozilla/5.0 (iPad; CPU OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Mobile/15E148 Safari/604.1";
  const mac = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Safari/605.1.15";
  const ipod = "Mozilla/5.0 (iPod touch; CPU iPhone OS 15_8 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/15.6 Mobile/15E148 Safari/604.1";
  const cases = [
    { ua: devices.android.ua, touch: 5, query: "", kind: "android" },
    { ua: devices.iphone.ua, touch: 5, query: "", kind: "ios" },
    { ua: ipad, touch: 5, query: "", kind: "ios" },
    { ua: ipod, touch: 5, query: "", kind: "ios" },
    { ua: mac, touch: 5, query: "", kind: "ios" }, // an iPad asking for the desktop site
    { ua: mac, touch: 0, query: "", kind: "other" },
    { ua: devices.desktop.ua, touch: 0, query: "", kind: "other" },
    { ua: devices.iphone.ua, touch: 5, query: "&platform=android", kind: "android" },
    { ua: devices.android.ua, touch: 5, query: "&platform=other", kind: "other" },
    { ua: devices.android.ua, touch: 5, query: "&platform=windows", kind: "android" },
  ];
  for (const c of cases) {
    const device = { ...devices.desktop, ua: c.ua };
    const { page, ctx } = await newPage(device, {
      setup: `Object.defineProperty(Navigator.prototype, "maxTouchPoints", { get: () => ${c.touch} });`,
    });
    await open(page, "?nosw" + c.query);
    await started(page);
    const global = (await dump(page)).find((l) => / global /.test(l));
    assertEqual(field(global, "platform"), c.kind, `${c.ua.slice(0, 40)}… ${c.query}`);
    await ctx.close();
  }
};

// Sound starts with the first tap (the browser allows it only after a
// gesture), pauses while the page is hidden and comes back when it is shown.
tests.sound = async () => {
  const { page, ctx } = await newPage(devices.android);
  await open(page, "?nosw");
  await started(page);
  // (Headless chromium lets an AudioContext run before any gesture, so only
  // what follows the tap can be seen here.)
  await touch(page, 300, 600);
  await waitTrace(page, / sound sou_music0 loop 1$/);
  await page.waitForFunction("Module.SDL2.audioContext.state === 'running'", { timeout: within(5000) });
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction("Module.SDL2.audioContext.state === 'suspended'", { timeout: within(5000) });
  await setHidden(false);
  await page.waitForFunction("Module.SDL2.audioContext.state === 'running'", { timeout: within(5000) });
  await ctx.close();
};

// The canvas follows a rotation: it fills the new viewport at the device's
// ratio, the game letterboxed in it, and a tap still lands where it is aimed.
tests.rotation = async () => {
  const device = devices.android;
  const { page, ctx } = await newPage(device);
  await open(page, "?nosw");
  await started(page);
  await page.setViewport({ width: device.height, height: device.width, deviceScaleFactor: device.ratio,
    isMobile: true, hasTouch: true, isLandscape: true });
  await frames(page, 5);
  const look = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { css: [r.width, r.height], backing: [c.width, c.height] };
  });
  assertEqual(look.css, [device.height, device.width], "canvas after rotation");
  const sharp = [device.height * device.ratio, device.width * device.ratio];
  assert(look.backing.every((v, i) => Math.abs(v - sharp[i]) <= 1),
    `backing after rotation: ${look.backing} for ${sharp}`);
  await toLevels(page);
  await touch(page, 190, 250);
  await waitTrace(page, / screen r_level$/);
  await ctx.close();
};

tests.twoFingers = () => twoFingers({ newPage, open, started, toLevels, frames, dump, objects,
  field, trace, traceLength, waitTrace, errors, canvasPoint, devices, assertEqual });

// ---------------------------------------------------------------- main

console.log(`screenshots in ${path.join(work, "shots")}`);
await runTests("web", tests, {
  puppeteer, root: webDir, extra: { "/scripts/": path.join(work, "scripts") },
  ready: (s, b) => ((server = s), (browser = b)),
});
