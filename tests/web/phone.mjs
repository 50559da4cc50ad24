// Browser tests of the web app as a phone player meets it, on emulated phones
// with touch in Debian's chromium: the browser's back, the first visit's
// bytes and loading screen, the game's rate on fast displays, every level's
// pictures kept offline, the fallbacks, landscape, the edges, and share.
//
//   node tests/web/phone.mjs --web build-web/web \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-phone-work \
//        [--only NAME[,NAME]]
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import { arg, bandY, canvasPoint, devices, hashedName, rightAnswers, runTests, sleep } from "./lib.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-phone-work"));
const puppeteer = createRequire(path.join(modules, "noop.js"))("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
fs.mkdirSync(path.join(work, "shots"), { recursive: true });

const phones = {
  android: devices.android,
  small: { ...devices.android, name: "small", width: 360, height: 640, ratio: 3 },
  iphone: devices.iphone,
  tablet: {
    ...devices.android, name: "tablet", width: 768, height: 1024, ratio: 2,
    ua: "Mozilla/5.0 (Linux; Android 14; SM-X710) AppleWebKit/537.36 (KHTML, like Gecko) " +
      "Chrome/124.0.0.0 Safari/537.36",
  },
};
const landscape = (d) => ({ ...d, name: d.name + "-landscape", width: d.height, height: d.width, landscape: true });

// ---------------------------------------------------------------- helpers

let server;
let browser;

async function newPage(device, { context, setup } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.emulate({
    viewport: {
      width: device.width, height: device.height, deviceScaleFactor: device.ratio,
      isMobile: device.mobile, hasTouch: device.touch, isLandscape: !!device.landscape,
    },
    userAgent: device.ua,
  });
  if (setup) await page.evaluateOnNewDocument(setup);
  page.on("pageerror", (e) => console.log(`  [page error] ${e.message}`));
  return { page, ctx };
}
const open = (page, query = "") => page.goto(`${server.url}/index.html${query}`, { waitUntil: "load" });
async function started(page, timeout = 60000) {
  await page.waitForFunction("window.tito && (typeof tito.firstFrame === 'number' || typeof tito.finished === 'number')",
    { timeout });
  const failed = await page.evaluate("tito.finished");
  if (failed !== null) throw new Error("the game ended at start: " + (await page.evaluate("tito.errors.join('\\n')")));
}
const frame = (page) => page.evaluate("tito.frame");
async function frames(page, n) {
  const target = (await frame(page)) + n;
  await page.waitForFunction((t) => tito.frame >= t, { timeout: 30000 }, target);
}
const dump = async (page) => (await page.evaluate("tito.dump()")).split("\n");
const global = async (page) => (await dump(page)).find((l) => / global /.test(l));
function field(line, name) {
  const m = line.match(new RegExp(`\\b${name}=("[^"]*"|\\S+)`));
  return m ? m[1] : undefined;
}
// The screen showing, as the trace last said it.
async function waitScreen(page, name) {
  await page.waitForFunction((n) => {
    const lines = tito.trace.filter((l) => / screen \S+$/.test(l));
    return lines.length > 0 && lines[lines.length - 1].endsWith(" screen " + n);
  }, { timeout: 20000 }, name);
}
async function touch(page, x, y, hold = 2) {
  const p = await canvasPoint(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await frames(page, hold);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}
function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n  got      ${a}\n  expected ${e}`);
}
function assert(cond, what) {
  if (!cond) throw new Error(what);
}
const rightOne = rightAnswers()[1];

// A shot of the page at the device's ratio, and what `measure` makes of its
// pixels in the page (an ImageData), so that no picture crosses the wire.
async function inShot(page, measure, ...args) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (b64, src, args) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return new Function("return " + src)()(g.getImageData(0, 0, c.width, c.height), ...args);
  }, png, measure.toString(), args);
}
// The share of pixels more than 40 apart in a channel between this shot and
// another (as base64 PNG).
function farFrom(image, otherB64) {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0, c.width, c.height);
      const b = g.getImageData(0, 0, c.width, c.height).data, a = image.data;
      let n = 0;
      for (let i = 0; i < a.length; i += 4)
        if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 40) n++;
      resolve(n / (a.length / 4));
    };
    img.src = "data:image/png;base64," + otherB64;
  });
}
// Each edge's share of pixels that stand apart from the two beside them,
// which agree with each other: a line one device pixel wide along the edge
// (the game's own drawing crosses an edge at a few pixels only).
function edgeLines(image) {
  const w = image.width, h = image.height;
  const px = (x, y) => {
    const i = (y * w + x) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
  };
  const apart = (p, q) => Math.max(...p.map((v, i) => Math.abs(v - q[i])));
  const line = (points) => {
    let n = 0;
    for (const [e, a, b] of points) if (apart(px(...e), px(...b)) > 60 && apart(px(...a), px(...b)) <= 24) n++;
    return n / points.length;
  };
  const rows = [...Array(h).keys()], cols = [...Array(w).keys()];
  return {
    size: [w, h],
    edges: {
      left: line(rows.map((y) => [[0, y], [1, y], [2, y]])),
      right: line(rows.map((y) => [[w - 1, y], [w - 2, y], [w - 3, y]])),
      top: line(cols.map((x) => [[x, 0], [x, 1], [x, 2]])),
      bottom: line(cols.map((x) => [[x, h - 1], [x, h - 2], [x, h - 3]])),
    },
  };
}

// The browser's own back, as a gesture or its button does it: the entry
// before this one in the tab's history.
async function browserBack(page) {
  const cdp = await page.createCDPSession();
  const { currentIndex, entries } = await cdp.send("Page.getNavigationHistory");
  assert(currentIndex > 0, "no entry to go back to");
  await cdp.send("Page.navigateToHistoryEntry", { entryId: entries[currentIndex - 1].id });
  await cdp.detach();
}
const location = (page) => page.evaluate("location.href");

const throttles = {
  "4G": { offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) },
  "slow 3G": { offline: false, latency: 300, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) },
};

// ---------------------------------------------------------------- tests

const tests = {};

// 1. The browser's back is the game's back: a level, the level select screen,
// the title, then the page before; the game's own ways up (the menu button)
// take the history with them, and a reload on a level starts from the title
// with nothing to step back through.
tests.back = async () => {
  for (const device of [phones.android, phones.small]) {
    const { page, ctx } = await newPage(device);
    await page.goto(`${server.url}/manifest.webmanifest`);
    await open(page, "?nosw");
    await started(page);
    await touch(page, 300, 600);
    await waitScreen(page, "r_levels");
    await frames(page, 16);
    await touch(page, 190, 250);
    await waitScreen(page, "r_level");
    await frames(page, 16);
    await browserBack(page);
    await waitScreen(page, "r_levels");
    assert((await location(page)).includes("/index.html"), `${device.name}: left the page from a level`);
    await frames(page, 16);
    await browserBack(page);
    await waitScreen(page, "title");
    assert((await location(page)).includes("/index.html"), `${device.name}: left the page from the level select`);
    await frames(page, 10);
    await browserBack(page);
    await page.waitForFunction("location.pathname.endsWith('manifest.webmanifest')", { timeout: 10000 });

    // Through the menu button: the history holds no level behind it.
    await page.goBack().catch(() => {});
    await page.goto(`${server.url}/index.html?nosw&platform=android`, { waitUntil: "load" });
    await started(page);
    await touch(page, 300, 600);
    await waitScreen(page, "r_levels");
    await frames(page, 16);
    await touch(page, 190, 250);
    await waitScreen(page, "r_level");
    await frames(page, 16);
    await touch(page, 300, bandY[rightOne]);
    await frames(page, 260);
    await touch(page, 560, 990);
    await frames(page, 8);
    await touch(page, 150, 800);
    await waitScreen(page, "r_levels");
    await page.waitForFunction("tito.historyDepth() === 1", { timeout: 5000 });
    await frames(page, 16);
    await browserBack(page);
    await waitScreen(page, "title");
    assertEqual(await page.evaluate("tito.historyDepth()"), 0, `${device.name}: history after the menu`);
    // A reload on a level: back at the title, and the history with it.
    await touch(page, 300, 600);
    await waitScreen(page, "r_levels");
    await frames(page, 16);
    await touch(page, 190, 250);
    await waitScreen(page, "r_level");
    await page.reload({ waitUntil: "load" });
    await started(page);
    await page.waitForFunction("tito.historyDepth() === 0", { timeout: 5000 });
    await ctx.close();
  }
};

// 2. The first visit: compressed copies sent as such, every file once with
// the page and the worker counted, at most 2.2 MB; hashed names kept for good,
// the rest checked with its ETag.
tests.firstVisit = async () => {
  const { page, ctx } = await newPage(phones.android);
  const before = { ...server.sent };
  const asked = server.requests.length;
  await open(page, "?platform=android");
  await started(page);
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && navigator.serviceWorker.controller);
  }, { timeout: 60000, polling: 200 });
  await sleep(1500);
  const sent = {};
  for (const [p, n] of Object.entries(server.sent)) if (n - (before[p] || 0) > 0) sent[p] = n - (before[p] || 0);
  const total = Object.values(sent).reduce((a, b) => a + b, 0);
  console.log(`  first visit: ${(total / 1e6).toFixed(3)} MB on the wire: ` +
    Object.entries(sent).map(([p, n]) => `${p} ${(n / 1e3).toFixed(1)} kB`).join(", "));
  assert(total <= 2.2e6, `first visit ${total} bytes, more than 2.2 MB`);
  const requests = server.requests.slice(asked);
  const counts = {};
  for (const r of requests) counts[r] = (counts[r] || 0) + 1;
  for (const [p, n] of Object.entries(counts))
    if (hashedName(p)) assertEqual(n, 1, `${p} asked for`);
  // The worker keeps what the page downloaded.
  const kept = await page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith("queharia-"));
    return (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
  });
  for (const f of Object.keys(sent).filter(hashedName))
    assert(kept.includes(f), `the worker does not keep ${f}: ${kept}`);

  // What the server says about a hashed file and about the page.
  const wasm = fs.readdirSync(webDir).find((f) => /^queharia\.[0-9a-f]{16}\.wasm$/.test(f));
  assert(wasm, "no hashed wasm");
  // (Asked from here: the page's own requests now go to its worker.)
  const ask = (p, headers = {}) => fetch(server.url + "/" + p, { headers: { "Accept-Encoding": "br, gzip", ...headers } });
  const w = await ask(wasm);
  const p = await ask("sw.js");
  const again = await ask("sw.js", { "If-None-Match": p.headers.get("ETag") });
  const head = {
    wasm: [w.headers.get("Cache-Control"), w.headers.get("ETag") !== null, w.headers.get("Content-Encoding")],
    page: [p.headers.get("Cache-Control"), again.status],
  };
  assertEqual(head.wasm, ["public, max-age=31536000, immutable", true, "br"], "a hashed file's headers");
  assertEqual(head.page, ["no-cache", 304], "the worker's headers and its ETag");
  for (const f of [wasm, "index.html", "sw.js"])
    for (const ext of [".br", ".gz"]) assert(fs.existsSync(path.join(webDir, f + ext)), `no ${f}${ext}`);
  const br = fs.statSync(path.join(webDir, wasm + ".br")).size;
  assertEqual(sent["/" + wasm], br, "the wasm is sent as its brotli copy");
  await ctx.close();
};

// 2. While the game downloads, the title art and a bar of its bytes so far.
tests.loading = async () => {
  const { page, ctx } = await newPage(phones.small);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", throttles["slow 3G"]);
  const samples = [];
  const watching = (async () => {
    for (;;) {
      const s = await page.evaluate(() => {
        if (!window.tito || !tito.loading) return null;
        const art = document.getElementById("art");
        const bar = document.getElementById("bar");
        const status = document.getElementById("status");
        return {
          loaded: bar.value, max: bar.max, barShown: bar.offsetParent !== null,
          art: art.complete && art.naturalWidth > 0 && art.offsetParent !== null,
          status: status.hidden ? "" : status.textContent, first: typeof tito.firstFrame === "number",
        };
      }).catch(() => null);
      if (s) samples.push(s);
      if (s && s.first) return;
      await sleep(150);
    }
  })();
  await page.goto(`${server.url}/index.html?nosw`, { waitUntil: "domcontentloaded" });
  await watching;
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const during = samples.filter((s) => !s.first);
  assert(during.length > 5, "the loading was too short to watch: " + samples.length);
  const total = during[during.length - 1].max;
  assert(total > 1e6, "the bar's total is not the game's bytes: " + total);
  for (let i = 1; i < during.length; i++)
    assert(during[i].loaded >= during[i - 1].loaded, "the bar went back");
  const middle = new Set(during.filter((s) => s.loaded > 0 && s.loaded < total).map((s) => s.loaded));
  assert(middle.size >= 3, "the bar did not move through the download: " + [...middle].join(","));
  assert(during.some((s) => s.art && s.barShown && s.loaded < total / 2), "no title art with its bar early on");
  assert(during.every((s) => s.status === "Cargando…"), "status while loading: " + during.map((s) => s.status));
  const after = await page.evaluate(() => document.getElementById("loading").hidden);
  assertEqual(after, true, "the loading screen after the first frame");
  await ctx.close();
};

// 2. A download that fails says so, and its button tries again.
tests.failedDownload = async () => {
  const data = "/" + fs.readdirSync(webDir).find((f) => /^queharia\.[0-9a-f]{16}\.data$/.test(f));
  server.refuse = (p) => p === data;
  try {
    const { page, ctx } = await newPage(phones.android);
    await open(page, "?nosw");
    await page.waitForFunction(() => !document.getElementById("retry").hidden, { timeout: 30000 });
    const said = await page.evaluate(() => [document.getElementById("status").textContent,
      document.getElementById("retry").textContent, document.getElementById("retry").offsetParent !== null]);
    assertEqual(said, ["No se pudo descargar el juego. Comprueba la conexión y vuelve a intentarlo.", "Reintentar", true],
      "the message and its button");
    server.refuse = () => false;
    await page.click("#retry");
    await started(page);
    assertEqual(await page.evaluate(() => document.getElementById("loading").hidden), true, "loading screen after the retry");
    await ctx.close();
  } finally {
    server.refuse = () => false;
  }
};

// 3. Game frames come at 60 a second whatever the display's rate; a script's
// frames are as many as it says.
function fakeDisplay(hz) {
  return `(() => {
    const period = 1000 / ${hz};
    let next = performance.now() + period;
    const waiting = [];
    window.requestAnimationFrame = (f) => { waiting.push(f); return waiting.length; };
    window.cancelAnimationFrame = () => {};
    const tick = () => {
      const now = performance.now();
      const due = waiting.splice(0);
      for (const f of due) f(now);
      next += period;
      if (next < now) next = now + period;
      setTimeout(tick, Math.max(0, next - performance.now()));
    };
    setTimeout(tick, period);
    window.__displayTicks = () => waiting.length;
  })();`;
}
tests.rates = async () => {
  const rates = {};
  let scriptEnd = null;
  for (const hz of [60, 90, 120]) {
    const { page, ctx } = await newPage(phones.android, { setup: hz === 60 ? undefined : fakeDisplay(hz) });
    await open(page, "?nosw");
    await started(page);
    await frames(page, 30);
    const a = await page.evaluate("[tito.frame, performance.now()]");
    await sleep(3000);
    const b = await page.evaluate("[tito.frame, performance.now()]");
    const perSecond = ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
    rates[hz] = perSecond;
    console.log(`  ${hz} Hz display: ${perSecond.toFixed(1)} game frames a second`);
    assert(perSecond > 54 && perSecond < 63, `${hz} Hz: ${perSecond.toFixed(1)} game frames a second`);
    // A script runs its frames, not the display's.
    const name = "s" + hz + ".script";
    fs.writeFileSync(path.join(work, "scripts", name), "tap 300 40\nframes 50\ndump\n");
    await page.goto(`${server.url}/index.html?nosw&seed=7&script=/scripts/${name}`, { waitUntil: "load" });
    await page.waitForFunction("typeof tito.finished === 'number'", { timeout: 60000 });
    const last = await page.evaluate("tito.trace.filter((l) => / global /.test(l)).pop()");
    if (scriptEnd === null) scriptEnd = last;
    assertEqual(last, scriptEnd, `${hz} Hz: the script's dump`);
    assert(/^F52 /.test(last), `${hz} Hz: the script's dump is at ${last}`);
    await ctx.close();
  }
};

// 4. After the first level started, the worker takes in every other level's
// pictures at the screen's density (not when the browser saves data), and an
// update keeps those whose bytes stayed the same.
async function installed(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && navigator.serviceWorker.controller);
  }, { timeout: 60000, polling: 200 });
}
// The pictures in the offline copies, each once.
const keptPictures = (page) => page.evaluate(async () => {
  const all = new Set();
  for (const name of (await caches.keys()).filter((n) => n.startsWith("queharia-")))
    for (const r of await (await caches.open(name)).keys()) all.add(new URL(r.url).pathname);
  return [...all].filter((p) => p.includes("/assets/pictures/")).sort();
});
tests.prefetch = async () => {
  const listed = fs.readdirSync(path.join(webDir, "assets/pictures")).filter((f) => f.endsWith(".png"));
  const dense = listed.filter((f) => f.includes("@2x")).map((f) => "/assets/pictures/" + f).sort();
  const { page, ctx } = await newPage(phones.android);
  await open(page, "?platform=android");
  await started(page);
  await installed(page);
  assertEqual(await keptPictures(page), [], "kept before a level");
  await touch(page, 300, 600);
  await waitScreen(page, "r_levels");
  await frames(page, 16);
  await touch(page, 190, 250);
  await waitScreen(page, "r_level");
  await page.waitForFunction(async (n) => {
    const names = (await caches.keys()).filter((c) => c.startsWith("queharia-"));
    const c = await caches.open(names[0]);
    return (await c.keys()).filter((r) => r.url.includes("/assets/pictures/")).length >= n;
  }, { timeout: 240000, polling: 1000 }, dense.length);
  assertEqual(await keptPictures(page), dense, "kept after level 1: every level at 2x, none at 1x");

  // A new version where one picture changed: once the old page is gone the
  // new copy holds the others, taken from the old one, and not that one.
  const sw = fs.readFileSync(path.join(webDir, "sw.js"), "utf8");
  const next = path.join(work, "next-sw.js");
  fs.writeFileSync(next, sw.replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "0123456789abcdef"')
    .replace(/"pictures\/s_5@2x\.png": \["[0-9a-f]+"/, '"pictures/s_5@2x.png": ["000000000000000000000000"'));
  server.overrides["/sw.js"] = next;
  const asked = server.requests.length;
  try {
    await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      while (r.installing) await new Promise((resolve) => setTimeout(resolve, 100));
    });
    await page.close();
    const again = await ctx.newPage();
    await again.goto(`${server.url}/index.html?nosw`, { waitUntil: "load" });
    await again.waitForFunction(async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith("queharia-"));
      return names.length === 1 && names[0] === "queharia-0123456789abcdef";
    }, { timeout: 60000, polling: 300 });
    const after = await keptPictures(again);
    const wanted = dense.filter((p) => !p.endsWith("/s_5@2x.png"));
    assertEqual([after.filter((p) => !wanted.includes(p)), wanted.filter((p) => !after.includes(p))], [[], []],
      "kept after the update: more, fewer");
    assertEqual(server.requests.slice(asked).filter((r) => r.startsWith("/assets/")), [], "pictures fetched again");
  } finally {
    delete server.overrides["/sw.js"];
  }
  await ctx.close();

  // Save-Data: nothing is fetched ahead.
  const { page: saving, ctx: c2 } = await newPage(phones.android, {
    setup: () => { Object.defineProperty(navigator, "connection", { get: () => ({ saveData: true }) }); },
  });
  await open(saving, "?platform=android");
  await started(saving);
  await installed(saving);
  await touch(saving, 300, 600);
  await waitScreen(saving, "r_levels");
  await frames(saving, 16);
  await touch(saving, 190, 250);
  await waitScreen(saving, "r_level");
  await sleep(3000);
  assertEqual(await saving.evaluate("tito.prefetchAsked"), "save-data", "asked under Save-Data");
  assertEqual(await keptPictures(saving), [], "kept under Save-Data");
  await c2.close();
};

// 5. Without WebGL the game fills the screen as with it, taps land where it
// is drawn; without WebAssembly, or a package that cannot load, the page says
// so; without JavaScript the noscript message stands alone.
tests.fallbacks = async () => {
  const device = phones.android;
  const looks = {};
  for (const gl of [true, false]) {
    const setup = gl ? undefined : () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    };
    const { page, ctx } = await newPage(device, { setup });
    await open(page, "?nosw");
    await started(page);
    await frames(page, 10);
    if (gl) {
      looks.gl = await page.screenshot({ encoding: "base64" });
    } else {
      const apart = await inShot(page, farFrom, looks.gl);
      console.log(`  without WebGL: ${(apart * 100).toFixed(2)}% of the title's pixels far from WebGL's`);
      assert(apart < 0.05, `without WebGL the title is not drawn as with it: ${(apart * 100).toFixed(1)}% apart`);
      await touch(page, 300, 600);
      await waitScreen(page, "r_levels");
      await frames(page, 16);
      await touch(page, 190, 250);
      await waitScreen(page, "r_level");
      await frames(page, 30);
      assertEqual(field(await global(page), "level"), "1", "without WebGL: the level tapped");
    }
    await ctx.close();
  }

  const cases = [
    ["no WebAssembly", () => { delete window.WebAssembly; }, /le falta WebAssembly/],
    ["no WebGL nor 2D canvas", () => { HTMLCanvasElement.prototype.getContext = () => null; }, /le faltan WebGL/],
  ];
  for (const [name, setup, message] of cases) {
    const { page, ctx } = await newPage(device, { setup });
    await open(page, "?nosw");
    await sleep(1500);
    const said = await page.evaluate(() => {
      const s = document.getElementById("status");
      return s.offsetParent !== null ? s.textContent : "";
    });
    assert(message.test(said), `${name}: the page says "${said}"`);
    await ctx.close();
  }
  // A package that loads but is not the game's: the game cannot start, and says so.
  const data = fs.readdirSync(webDir).find((f) => /^queharia\.[0-9a-f]{16}\.data$/.test(f));
  const broken = path.join(work, "broken.data");
  const bytes = fs.readFileSync(path.join(webDir, data));
  bytes.fill(0, 0, Math.min(bytes.length, 4096));
  fs.writeFileSync(broken, bytes);
  server.overrides["/" + data] = broken;
  try {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await page.waitForFunction(() => typeof tito.finished === "number" || !document.getElementById("retry").hidden,
      { timeout: 60000 });
    const said = await page.evaluate(() => document.getElementById("status").textContent);
    assert(/No se pudo|no pudo/.test(said) && !/Cargando/.test(said), "broken package: " + said);
    await ctx.close();
  } finally {
    delete server.overrides["/" + data];
  }
  // No JavaScript.
  const { page, ctx } = await newPage(device);
  await page.setJavaScriptEnabled(false);
  await open(page, "");
  const shown = await page.evaluate(() => document.body.innerText.trim());
  assertEqual(shown, "Para jugar hace falta JavaScript.", "without JavaScript");
  await ctx.close();
};

// 6. A phone held sideways shows the game as tall as it can and a word to turn
// it; a tablet sideways keeps its letterbox without one.
tests.landscape = async () => {
  const cases = [
    { device: landscape(phones.android), hint: true },
    { device: landscape(phones.small), hint: true },
    { device: phones.android, hint: false },
    { device: landscape(phones.tablet), hint: false },
    { device: phones.tablet, hint: false },
  ];
  for (const c of cases) {
    const { page, ctx } = await newPage(c.device);
    await open(page, "?nosw");
    await started(page);
    await frames(page, 5);
    const look = await page.evaluate(() => {
      const t = document.getElementById("turn");
      const r = t.getBoundingClientRect();
      const cv = document.getElementById("canvas").getBoundingClientRect();
      const s = Math.min(cv.width / 600, cv.height / 1024);
      const game = { left: cv.left + (cv.width - 600 * s) / 2, width: 600 * s, height: 1024 * s };
      return { shown: getComputedStyle(t).display !== "none" && r.width > 0, text: t.innerText.trim(), box: [r.left, r.right],
        game: [game.left, game.left + game.width], size: [game.width, game.height], viewport: [innerWidth, innerHeight] };
    });
    assertEqual(look.shown, c.hint, `${c.device.name}: the hint`);
    // As large as the screen allows: the whole height sideways, the whole width upright.
    assert(look.size.some((v, i) => Math.abs(v - look.viewport[i]) < 1),
      `${c.device.name}: the game is ${look.size} in ${look.viewport}`);
    if (c.hint) {
      assert(/Gira el móvil/.test(look.text), `${c.device.name}: hint "${look.text}"`);
      assert(look.box[0] >= look.game[1] - 0.5, `${c.device.name}: the hint covers the game: ${look.box} ${look.game}`);
    }
    await ctx.close();
  }
};

// 7. The paper colour reaches every edge of the screen on every phone.
tests.edges = async () => {
  for (const device of [phones.small, phones.android, phones.iphone, phones.tablet]) {
    const { page, ctx } = await newPage(device);
    await open(page, "?nosw");
    await started(page);
    await frames(page, 5);
    await touch(page, 300, 600);
    await waitScreen(page, "r_levels");
    await frames(page, 20);
    const { size, edges } = await inShot(page, edgeLines);
    for (const [edge, share] of Object.entries(edges))
      assert(share < 0.02, `${device.name} (${size.join(" x ")}): a line along the ${edge} edge ` +
        `(${(share * 100).toFixed(1)}% of its pixels)`);
    await ctx.close();
  }
};

// 8. Share in the browser hands over the page's own address; the manifest
// names the app and has a maskable icon.
tests.share = async () => {
  const home = `${server.url}/`;
  const cases = [
    { name: "share sheet", setup: () => { navigator.share = (d) => { window.__shared = d.url; return Promise.resolve(); }; } },
    { name: "clipboard", setup: () => { delete Navigator.prototype.share; } },
  ];
  for (const c of cases) {
    const { page, ctx } = await newPage(phones.android, { setup: c.setup });
    await ctx.overridePermissions(server.url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await open(page, "?nosw&platform=android");
    await started(page);
    await touch(page, 300, 600);
    await waitScreen(page, "r_levels");
    await frames(page, 16);
    await touch(page, 240, 900);
    await page.waitForFunction("tito.shared.length > 0", { timeout: 10000 });
    const shared = c.name === "share sheet"
      ? await page.evaluate("window.__shared")
      : await page.evaluate(() => navigator.clipboard.readText());
    assertEqual(shared, home, `${c.name}: the address shared`);
    const traced = await page.evaluate("tito.trace.find((l) => / share /.test(l))");
    assert(/play\.google\.com/.test(traced), "the trace keeps the game's own address: " + traced);
    await ctx.close();
  }
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, "manifest.webmanifest"), "utf8"));
  assert(typeof manifest.id === "string" && manifest.id.length > 0, "the manifest has no id");
  const maskable = manifest.icons.filter((i) => i.purpose.split(" ").includes("maskable"));
  assertEqual(maskable.map((i) => i.sizes), ["512x512"], "maskable icons");
  const png = fs.readFileSync(path.join(webDir, maskable[0].src));
  assertEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [512, 512], "the maskable icon's size");
};

// ---------------------------------------------------------------- main

await runTests("phone", tests, {
  puppeteer, root: webDir, extra: { "/scripts/": path.join(work, "scripts") },
  ready: (s, b) => ((server = s), (browser = b)),
});
