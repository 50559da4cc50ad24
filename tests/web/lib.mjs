// What the browser tests and benchmarks share: the browser, the devices, a
// small static server, and canvas points in page coordinates.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

// The right option of each level (1 to 4, by level number), as the content files hold it.
export function rightAnswers() {
  const file = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../assets/levels/answers.toml");
  const out = {};
  for (const m of fs.readFileSync(file, "utf8").matchAll(/^(\d+)\s*=\s*(\d)\s*$/gm)) out[m[1]] = Number(m[2]);
  return out;
}
// The middle of each option's band on the level screen, by option number (as tests/e2e/level_script.h).
export const bandY = [0, 708, 787, 866, 945];

// The value after --name on the command line.
export function arg(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// How much longer than on a quiet machine of eight cores anything may take
// here: by how few cores this run may use and how busy the machine's are at
// the time. WEB_TEST_PATIENCE sets it.
export function patience() {
  const set = Number(process.env.WEB_TEST_PATIENCE);
  if (set > 0) return set;
  const few = Math.max(1, 8 / os.availableParallelism());
  const busy = Math.max(1, os.loadavg()[0] / os.cpus().length);
  return Math.min(20, few * busy);
}
// The longest to wait for something that is to come, in milliseconds.
export const within = (ms) => Math.round(ms * patience());

// `promise`, or a failure saying `what` once `ms` have passed without it.
export function inTime(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} (waited ${Math.round(ms / 1000)} s)`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Ends the page's renderer as a crash does. Chromium never answers
// Page.crash, its reply being due from the renderer it ends: waiting for the
// reply is waiting out the protocol's timeout (minutes), so this waits for
// the crash itself.
export async function crash(page) {
  const crashed = new Promise((resolve) => page.once("error", resolve));
  const cdp = await page.createCDPSession();
  cdp.send("Page.crash").catch(() => {});
  await inTime(crashed, within(10000), "the page did not crash");
}

// Debian's chromium, found on PATH (CHROMIUM names another).
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error("chromium is not on PATH: install Debian's chromium (tools/web-deps.sh)");
}

export const devices = {
  android: {
    name: "android", width: 412, height: 915, ratio: 2.6, mobile: true, touch: true,
    ua: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
      "Chrome/124.0.0.0 Mobile Safari/537.36",
  },
  iphone: {
    name: "iphone", width: 390, height: 844, ratio: 3, mobile: true, touch: true,
    ua: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 " +
      "(KHTML, like Gecko) Version/17.4 Mobile/15E148 Safari/604.1",
  },
  desktop: {
    name: "desktop", width: 600, height: 1024, ratio: 1, mobile: false, touch: false,
    ua: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) " +
      "Chrome/124.0.0.0 Safari/537.36",
  },
};

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".script": "text/plain; charset=utf-8",
};

// Whether a file's name carries a hash of its bytes (queharia.0123456789abcdef.wasm):
// such a file never changes, and a browser may keep it for good.
export const hashedName = (name) => /\.[0-9a-f]{16}\.[a-z]+$/.test(name);

// What a static host must do for the web app, as this server does: send the
// brotli (.br) or gzip (.gz) copy beside a file when the browser takes it,
// with Content-Encoding and Vary; an ETag (here the size and time of the
// file sent) answered with 304 when it matches; hashed names kept for a year
// and immutable, everything else (the page, the worker, the manifest, the
// icons, the level pictures) checked each time (no-cache).
const etags = new Map();
function etagOf(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  if (!etags.has(key)) etags.set(key, `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`);
  return etags.get(key);
}
function encodingFor(req, file) {
  const accepts = String(req.headers["accept-encoding"] || "");
  for (const [name, ext] of [["br", ".br"], ["gzip", ".gz"]])
    if (new RegExp(`\\b${name}\\b`).test(accepts) && fs.existsSync(file + ext)) return { name, file: file + ext };
  return null;
}

// Serves root at / and each extra folder at its prefix, on 127.0.0.1;
// server.overrides maps a path to another file to serve there. Every path
// asked for goes into server.requests, and server.sent counts the bytes of
// every body sent (as they went, compressed or not) by path; server.refuse(path)
// true answers 404, server.delay(path) holds the answer back that many
// milliseconds, server.answer(path, req, res) true has answered it itself,
// and server.down cuts every connection, as a network that is gone (a page's
// offline mode does not reach its service worker).
export function serve(root, extra = {}) {
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, "http://localhost");
    server.requests.push(url.pathname);
    if (server.down) {
      req.socket.destroy();
      return;
    }
    if (server.answer(url.pathname, req, res)) return;
    const wait = server.delay(url.pathname);
    if (wait > 0) await sleep(wait);
    if (server.refuse(url.pathname)) {
      res.writeHead(404);
      res.end("not found");
      return;
    }
    const send = (file, headers) => {
      const stream = fs.createReadStream(file);
      stream.on("data", (chunk) => {
        server.sent[url.pathname] = (server.sent[url.pathname] || 0) + chunk.length;
      });
      res.writeHead(200, headers);
      stream.pipe(res);
    };
    const override = server.overrides[url.pathname];
    if (override) {
      send(override, { "Content-Type": types[path.extname(override)] || "text/plain", "Cache-Control": "no-cache" });
      return;
    }
    let base = root, rel = decodeURIComponent(url.pathname);
    for (const [prefix, dir] of Object.entries(extra)) {
      if (rel.startsWith(prefix)) {
        base = dir;
        rel = rel.slice(prefix.length);
      }
    }
    if (rel === "/" || rel === "") rel = "index.html";
    const file = path.join(base, path.normalize("/" + rel));
    if (!file.startsWith(base) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end("not found");
      return;
    }
    const encoding = encodingFor(req, file);
    const sent = encoding ? encoding.file : file;
    const stat = fs.statSync(sent);
    const etag = etagOf(sent, stat);
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": hashedName(path.basename(file)) ? "public, max-age=31536000, immutable" : "no-cache",
      "ETag": etag,
      "Vary": "Accept-Encoding",
      "Content-Length": stat.size,
    };
    if (encoding) headers["Content-Encoding"] = encoding.name;
    if (String(req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(etag)) {
      delete headers["Content-Length"];
      res.writeHead(304, headers);
      res.end();
      return;
    }
    send(sent, headers);
  });
  server.overrides = {};
  server.requests = [];
  server.sent = {};
  server.refuse = () => false;
  server.delay = () => 0;
  server.answer = () => false;
  server.down = false;
  return new Promise((resolve) => {
    server.listen(Number(process.env.WEB_PORT || 0), "127.0.0.1", () => {
      server.url = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}

// A point of the game's 600 x 1024 canvas, in the page's coordinates: the
// game is letterboxed into the canvas element.
export function canvasPoint(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      const s = Math.min(r.width / 600, r.height / 1024);
      return {
        x: r.left + (r.width - 600 * s) / 2 + x * s,
        y: r.top + (r.height - 1024 * s) / 2 + y * s,
      };
    },
    x,
    y
  );
}

// Serves `root` (and the `extra` folders, as serve() does), launches Debian's
// chromium headless and runs the tests (an object of name -> async function)
// one after another, or only those --only NAME[,NAME] names; `ready(server,
// browser)` hands both to the tests first. Each test has `limit` ms (times
// patience) to end: one that waits longer fails, and the run goes on. A
// browser that does not end when closed is killed. Exits 1 if any failed.
export async function runTests(suite, tests, { puppeteer, root, extra = {}, ready, limit = 600000, protocolTimeout }) {
  const only = arg("only", "");
  const names = only ? only.split(",") : Object.keys(tests);
  let failed = 0;
  const server = await serve(root, extra);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    ...(protocolTimeout ? { protocolTimeout } : {}),
    args: [
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
      "--autoplay-policy=user-gesture-required", "--disable-dev-shm-usage",
    ],
  });
  ready(server, browser);
  try {
    for (const name of names) {
      if (!tests[name]) {
        console.log(`unknown test ${name}`);
        failed++;
        continue;
      }
      const t0 = Date.now();
      console.log(`[ RUN  ] ${suite}.${name}`);
      try {
        await inTime(tests[name](), within(limit), "the test did not end");
        console.log(`[  OK  ] ${suite}.${name} (${Date.now() - t0} ms)`);
      } catch (e) {
        failed++;
        console.log(`[ FAIL ] ${suite}.${name}: ${e.stack || e}`);
      }
      if (!browser.connected) {
        console.log(`[ FAIL ] ${suite}: the browser went away after ${name}`);
        failed += names.length - names.indexOf(name) - 1;
        break;
      }
    }
  } finally {
    const proc = browser.process();
    await inTime(browser.close(), within(30000), "closing the browser").catch(() => {});
    if (proc && proc.exitCode === null && proc.signalCode === null) {
      console.log(`${suite}: the browser did not end when closed: killed`);
      proc.kill("SIGKILL");
    }
    server.close();
  }
  console.log(failed ? `${failed} ${suite} test(s) failed` : `all ${suite} tests passed`);
  process.exit(failed ? 1 : 0);
}
