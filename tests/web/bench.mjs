// Benchmarks of the web build in Debian's chromium, headless:
//   - bytes to download, gzip (level 6, as a web server sends them), for a
//     first visit and for the wasm alone, and one level's strip as its level
//     opens (raw and gzip, 1x and 2x);
//   - time from navigation to the first presented frame (first visit, and a
//     second one from the offline copy);
//   - CPU a frame (all of chromium's processes) while a 409-character outcome
//     types: a run with 480 more typing frames less one without, best of 3;
//   - JS heap, wasm memory and the heap in use after level 1 and after
//     visiting all 100 levels.
//
//   node tests/web/bench.mjs --web build-web/web --modules DIR --work DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import zlib from "node:zlib";

import { arg, chromiumPath, devices, serve } from "./lib.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-bench-work"));
const packager = arg("packager", "/usr/share/emscripten/tools/file_packager");
const assetsDir = path.resolve(arg("assets", path.join(webDir, "../host/assets")));
const puppeteer = createRequire(path.join(modules, "noop.js"))("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
const results = [];
const report = (what, value, unit, note = "") => {
  results.push({ what, value, unit, note });
  console.log(`${what}: ${value} ${unit}${note ? "  (" + note + ")" : ""}`);
};

// ---- bytes
// The build's own names: the game and its package carry a hash of their bytes.
const files = fs.readdirSync(webDir);
const named = (re) => {
  const f = files.find((n) => re.test(n));
  if (!f) throw new Error(`no ${re} in ${webDir}`);
  return f;
};
const wasmFile = named(/^queharia\.[0-9a-f]{16}\.wasm$/);
const dataFile = named(/^queharia\.[0-9a-f]{16}\.data$/);
const assetsFile = named(/^assets\.[0-9a-f]{16}\.js$/);
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
// As the server sends them: the brotli copy beside the file where there is one.
const sentSize = (file) => fs.statSync(fs.existsSync(file + ".br") ? file + ".br" : file).size;
const firstVisit = ["index.html", assetsFile, named(/^queharia\.[0-9a-f]{16}\.js$/), wasmFile, dataFile,
  named(/^title\.[0-9a-f]{16}\.png$/), "manifest.webmanifest", "icon-192.png", "icon-512.png",
  "icon-maskable-512.png", "sw.js"];
let total = 0, totalGz = 0;
for (const f of firstVisit) {
  total += sentSize(path.join(webDir, f));
  totalGz += gz(path.join(webDir, f));
}
report("first visit, brotli copies as sent", (total / 1e6).toFixed(2), "MB", "every file once; target 2.2 MB");
report("first visit, gzip", (totalGz / 1e6).toFixed(2), "MB", "every file once");
report("wasm, brotli / gzip", `${(sentSize(path.join(webDir, wasmFile)) / 1e6).toFixed(3)} / ` +
  `${(gz(path.join(webDir, wasmFile)) / 1e6).toFixed(3)}`, "MB", "target 1.5 MB");
report("asset package, brotli / gzip", `${(sentSize(path.join(webDir, dataFile)) / 1e6).toFixed(2)} / ` +
  `${(gz(path.join(webDir, dataFile)) / 1e6).toFixed(2)}`, "MB");
// What a level's opening fetches (level 2's strip, at each density), and all
// that the levels could fetch.
for (const d of ["", "@2x"]) {
  const f = path.join(webDir, "assets", "pictures", `s_2${d}.png`);
  report(`one level strip${d ? " at 2x" : " at 1x"}, raw / gzip`,
    `${(fs.statSync(f).size / 1e3).toFixed(1)} / ${(gz(f) / 1e3).toFixed(1)}`, "kB", "level 2");
}
let fetchable = 0;
for (const f of fs.readdirSync(path.join(webDir, "assets", "pictures")))
  fetchable += fs.statSync(path.join(webDir, "assets", "pictures", f)).size;
report("level pictures fetched as they open, all of them", (fetchable / 1e6).toFixed(2), "MB",
  "levels 2 to 100, strips and previews at 1x and 2x; a player fetches one density");

// A copy of the page whose level 1 has a 409-character first outcome, as the
// desktop benchmark lengthens it.
function outcome409() {
  const sentence =
    "Tito mira el tornillo que le ha sobrado, lo guarda en el bolsillo «por si acaso» y " +
    "sigue con la estantería como si nada, que ya encontrará dónde va. ";
  let chars = [];
  while (chars.length < 409) chars = chars.concat(Array.from(sentence));
  chars = chars.slice(0, 409);
  if (chars[chars.length - 1] === " ") chars[chars.length - 1] = ".";
  return chars.join("");
}
const longWeb = path.join(work, "long-web");
const longAssets = path.join(work, "long-assets");
fs.cpSync(webDir, longWeb, { recursive: true });
fs.cpSync(path.join(webDir, "../web-package/assets"), longAssets, { recursive: true });
const block = path.join(longAssets, "levels", "block_01.toml");
fs.writeFileSync(block, fs.readFileSync(block, "utf8").replace(/\na1 = "[^"\n]*"/, `\na1 = "${outcome409()}"`));
const packed = spawnSync(packager, [path.join(longWeb, dataFile), "--preload",
  `${longAssets}@/assets`, `--js-output=${path.join(longWeb, assetsFile)}`, "--exclude", "*.wav"],
  { encoding: "utf8" });
if (packed.status !== 0) throw new Error("file_packager: " + packed.stderr);
// The copy is served without its compressed copies, and its page expects the
// new package's size.
for (const f of fs.readdirSync(longWeb)) if (/\.(br|gz)$/.test(f)) fs.rmSync(path.join(longWeb, f));
{
  const index = path.join(longWeb, "index.html");
  let html = fs.readFileSync(index, "utf8");
  for (const f of [dataFile, assetsFile])
    html = html.replace(new RegExp(`(url: "${f.replace(/\./g, "\\.")}", size: )\\d+`), `$1${fs.statSync(path.join(longWeb, f)).size}`);
  fs.writeFileSync(index, html);
}

// ---- the browser
const server = await serve(webDir, { "/scripts/": path.join(work, "scripts"), "/long/": longWeb });
const browser = await puppeteer.launch({
  executablePath: chromiumPath(),
  headless: true,
  protocolTimeout: 900000,
  args: [
    ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
    "--enable-precise-memory-info", "--js-flags=--expose-gc", "--disable-dev-shm-usage",
  ],
});

async function pageFor(ctx, device = devices.android) {
  const page = await ctx.newPage();
  await page.emulate({
    viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
      isMobile: device.mobile, hasTouch: device.touch },
    userAgent: device.ua,
  });
  return page;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// CPU seconds of chromium and every process under it.
function treeCpu(root) {
  const hz = 100;
  const stats = new Map();
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const s = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = s.slice(s.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(pid), { ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / hz });
    } catch {}
  }
  let sum = 0;
  for (const [pid, s] of stats) {
    let p = pid;
    while (p && p !== root && stats.has(p)) p = stats.get(p).ppid;
    if (p === root) sum += s.cpu;
  }
  return sum;
}

// A script in the page runs all its frames in one go, each drawn and
// presented, as a script in a desktop window does.
async function runScript(base, script, platform, { keep = false, device = devices.android } = {}) {
  const name = "b" + Math.random().toString(36).slice(2) + ".script";
  fs.writeFileSync(path.join(work, "scripts", name), script);
  const ctx = await browser.createBrowserContext();
  const page = await pageFor(ctx, device);
  const before = treeCpu(browser.process().pid);
  await page.goto(`${server.url}${base}index.html?nosw&seed=7&platform=${platform}&script=/scripts/${name}`);
  await page.waitForFunction("tito.finished !== null", { timeout: 600000 });
  const cpu = treeCpu(browser.process().pid) - before;
  if (!keep) {
    await ctx.close();
    return { cpu };
  }
  return { cpu, page, ctx };
}

// ---- first presented frame
const cold = [], warm = [];
for (let i = 0; i < 5; i++) {
  const ctx = await browser.createBrowserContext();
  const page = await pageFor(ctx);
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction("tito.firstFrame !== null", { timeout: 60000 });
  cold.push(await page.evaluate("tito.firstFrame"));
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await page.close();
  const again = await pageFor(ctx);
  await again.goto(`${server.url}/index.html`);
  await again.waitForFunction("tito.firstFrame !== null", { timeout: 60000 });
  warm.push(await again.evaluate("tito.firstFrame"));
  await ctx.close();
}
report("first presented frame, first visit", median(cold).toFixed(0), "ms",
  "median of 5, from localhost; target 1500 ms");
report("first presented frame, second visit", median(warm).toFixed(0), "ms", "offline copy");

// ---- the first visit on a phone's network (the browser's own throttling),
// through this server with the page and its worker counted: bytes on the wire
// until the worker has taken charge, and the first presented frame
const networks = {
  "4G (9 Mbit/s, 40 ms)": { latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
  "slow 3G (1.6 Mbit/s, 300 ms)": { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};
const sentTotal = () => Object.values(server.sent).reduce((a, b) => a + b, 0);
for (const [name, conditions] of Object.entries(networks)) {
  const times = [], bytes = [];
  for (let i = 0; i < 3; i++) {
    const ctx = await browser.createBrowserContext();
    const page = await pageFor(ctx);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...conditions });
    const before = sentTotal();
    await page.goto(`${server.url}/index.html`);
    await page.waitForFunction("tito.firstFrame !== null", { timeout: 120000 });
    times.push(await page.evaluate("tito.firstFrame"));
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && navigator.serviceWorker.controller);
    }, { timeout: 120000, polling: 250 });
    await new Promise((r) => setTimeout(r, 1000));
    bytes.push(sentTotal() - before);
    await ctx.close();
  }
  report(`first visit on ${name}: first frame`, median(times).toFixed(0), "ms",
    `median of 3 on the Android phone; target ${name.startsWith("4G") ? 2500 : 10000} ms`);
  report(`first visit on ${name}: bytes on the wire`, (median(bytes) / 1e6).toFixed(3), "MB",
    "the page and its worker, as tests/web/serve.mjs sent them; target 2.2 MB");
}

// ---- game frames a second on displays of 60, 90 and 120 Hz (an animation
// frame of the page's own at 90 and 120)
for (const hz of [60, 90, 120]) {
  const ctx = await browser.createBrowserContext();
  const page = await pageFor(ctx);
  if (hz !== 60) {
    await page.evaluateOnNewDocument((hz) => {
      const period = 1000 / hz;
      let next = performance.now() + period;
      const waiting = [];
      window.requestAnimationFrame = (f) => waiting.push(f);
      const tick = () => {
        const now = performance.now();
        for (const f of waiting.splice(0)) f(now);
        next += period;
        if (next < now) next = now + period;
        setTimeout(tick, Math.max(0, next - performance.now()));
      };
      setTimeout(tick, period);
    }, hz);
  }
  await page.goto(`${server.url}/index.html?nosw`);
  await page.waitForFunction("tito.frame > 30", { timeout: 60000 });
  const a = await page.evaluate("[tito.frame, performance.now()]");
  await new Promise((r) => setTimeout(r, 5000));
  const b = await page.evaluate("[tito.frame, performance.now()]");
  report(`game frames a second, ${hz} Hz display`, (((b[0] - a[0]) * 1000) / (b[1] - a[1])).toFixed(1), "/s",
    "the title screen for 5 s; target 60");
  await ctx.close();
}

// ---- CPU a frame while the long outcome types
const answered = "tap 300 40\nframes 16\ntap 190 250\nframes 13\ntap 300 708\nframes 25\n";
for (const device of [devices.desktop, devices.android]) {
  let best = Infinity;
  for (let i = 0; i < 3; i++) {
    const without = await runScript("/long/", answered, "other", { device });
    const withFrames = await runScript("/long/", answered + "frames 480\n", "other", { device });
    best = Math.min(best, (withFrames.cpu - without.cpu) / 480);
  }
  report(`typing frame, CPU, ${device.width} x ${device.height} at ratio ${device.ratio}`,
    (best * 1e3).toFixed(2), "ms", "all of chromium's processes, WebGL on SwiftShader; best of 3");
}

// ---- memory after level 1 and after all 100 levels
const key = {};
for (const m of fs.readFileSync(path.join(assetsDir, "levels", "answers.toml"), "utf8")
  .matchAll(/^(\d+)\s*=\s*(\d)\s*$/gm)) key[m[1]] = Number(m[2]);
const bandY = [0, 708, 787, 866, 945];
function levels(n) {
  let s = "tap 300 40\nframes 16\ntap 190 250\n";
  for (let level = 1; level <= n; level++) {
    s += `frames 13\ntap 300 ${bandY[key[level] || 1]}\nframes 41\ntap 560 990\nframes 5\n`;
    s += level < n ? "tap 450 800\n" : "tap 150 800\n";
  }
  return s + "frames 20\ndump\n";
}
async function memoryAfter(n) {
  // The desktop window's canvas (600 x 1024 at ratio 1): six thousand frames
  // drawn by SwiftShader at a phone's ratio would take minutes.
  const { page, ctx } = await runScript("/", levels(n), "android", { keep: true, device: devices.desktop });
  const trace = await page.evaluate("tito.trace.join('\\n')");
  const reached = (trace.match(/ write juego\.ini what level (\d+)/g) || []).length;
  await page.evaluate(() => window.gc && window.gc());
  const m = await page.evaluate(() => ({
    js: performance.memory.usedJSHeapSize,
    wasm: HEAP8.length,
    heap: Module.ccall("web_heap_in_use", "number", [], []),
  }));
  await ctx.close();
  return { ...m, reached };
}
const one = await memoryAfter(1);
const hundred = await memoryAfter(100);
const mib = (b) => (b / 1048576).toFixed(1);
report("after level 1: JS heap / wasm memory / heap in use",
  `${mib(one.js)} / ${mib(one.wasm)} / ${mib(one.heap)}`, "MiB");
report("after 100 levels: JS heap / wasm memory / heap in use",
  `${mib(hundred.js)} / ${mib(hundred.wasm)} / ${mib(hundred.heap)}`, "MiB",
  `${hundred.reached} levels stored on the way`);

await browser.close();
server.close();
fs.writeFileSync(path.join(work, "results.json"), JSON.stringify(results, null, 2));
console.log(`results in ${path.join(work, "results.json")}`);
