// The game played through the browser's accessibility tree alone, as a
// screen reader or a keyboard plays it: Chrome's own tree (CDP
// Accessibility.getFullAXTree), focus and key presses on its nodes, never a
// pointer nor a canvas point. The progress it stores is the pointer's.
//
//   node tests/web/a11y.mjs --web build-web/web --host build-web/host/queharia \
//        --modules build-web/web-deps/web-tests/node_modules --work build-web/web-a11y-work
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

import { arg, bandY, devices, rightAnswers, runTests, sleep } from "./lib.mjs";

const webDir = path.resolve(arg("web", "build-web/web"));
const hostBin = path.resolve(arg("host", "build-web/host/queharia"));
const modules = path.resolve(arg("modules", "build-web/web-deps/web-tests/node_modules"));
const work = path.resolve(arg("work", "build-web/web-a11y-work"));

const require = createRequire(path.join(modules, "noop.js"));
const puppeteer = require("puppeteer-core");

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

const right = rightAnswers();
const wrong = (level) => (right[level] === 1 ? 2 : 1);
const letter = (option) => "abcd"[option - 1] + ") ";

function assert(cond, what) {
  if (!cond) throw new Error(what);
}
function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n  got      ${a}\n  expected ${e}`);
}

// The same road by the pointer, headless on the desktop: what it stores, and its trace.
function pointerRun(levels, platform) {
  const lines = ["tap 300 40", "frames 16", "tap 190 250"];
  for (let level = 1; level <= levels; level++) {
    lines.push("frames 14", `tap 300 ${bandY[wrong(level)]}`, "frames 60", "tap 560 990",
      "frames 6", "tap 450 800");
    lines.push("frames 14", `tap 300 ${bandY[right[level]]}`, "frames 60", "tap 560 990",
      "frames 6", "tap 450 800");
  }
  lines.push("frames 20");
  const file = path.join(work, "pointer.script");
  fs.writeFileSync(file, lines.join("\n") + "\n");
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tito-a11y-"));
  const r = spawnSync(hostBin, ["--headless", "--script", file, "--trace", "-", "--data-dir", data,
    "--platform", platform, "--seed", "7"], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`desktop game exited ${r.status}: ${r.stderr}`);
  const read = (name) => {
    try {
      return fs.readFileSync(path.join(data, name), "utf8");
    } catch {
      return null;
    }
  };
  const stored = { "juego.ini": read("juego.ini"), "game.ini": read("game.ini") };
  fs.rmSync(data, { recursive: true, force: true });
  return { stored, lines: r.stdout.split("\n").filter((l) => l !== "") };
}

// What happened, without the frames it happened in.
const events = (lines) => lines
  .filter((l) => / (screen|write|sound|stop) /.test(l))
  .map((l) => l.replace(/^F\d+ /, ""));

// ---------------------------------------------------------------- the tree

class Reader {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  async nodes() {
    const { nodes } = await this.cdp.send("Accessibility.getFullAXTree");
    return nodes.filter((n) => !n.ignored);
  }
  static prop(n, name) {
    const p = (n.properties || []).find((x) => x.name === name);
    return p ? p.value.value : undefined;
  }
  static role(n) {
    return n.role && n.role.value;
  }
  static name(n) {
    return (n.name && n.name.value) || "";
  }
  // The text under a node, as its static texts hold it.
  static text(n, byId) {
    if (Reader.role(n) === "StaticText" || Reader.role(n) === "InlineTextBox") return Reader.name(n);
    const own = Reader.name(n);
    if (own) return own;
    return (n.childIds || []).map((id) => byId[id]).filter(Boolean)
      .filter((c) => Reader.role(c) !== "InlineTextBox")
      .map((c) => Reader.text(c, byId)).join("");
  }
  async waitFor(test, what, timeout = 30000) {
    const t0 = Date.now();
    for (;;) {
      const nodes = await this.nodes();
      const byId = Object.fromEntries(nodes.map((n) => [n.nodeId, n]));
      const found = nodes.find((n) => test(n, byId));
      if (found) return { node: found, byId };
      if (Date.now() - t0 > timeout) {
        const seen = nodes.filter((n) => Reader.name(n) || Reader.role(n) === "button")
          .map((n) => `${Reader.role(n)} "${Reader.name(n)}"${Reader.prop(n, "disabled") ? " disabled" : ""}${Reader.prop(n, "focused") ? " focused" : ""}`);
        throw new Error(`no ${what} in the accessibility tree after ${timeout} ms; it holds:\n    ` +
          seen.join("\n    "));
      }
      await sleep(50);
    }
  }
  // A button of that name (or name start) that is not disabled.
  button(label, { prefix = false } = {}) {
    return this.waitFor((n) => Reader.role(n) === "button" && !Reader.prop(n, "disabled") &&
      (prefix ? Reader.name(n).startsWith(label) : Reader.name(n) === label), `live button "${label}"`);
  }
  focused(test, what) {
    return this.waitFor((n, byId) => Reader.prop(n, "focused") === true &&
      Reader.role(n) !== "RootWebArea" && test(n, byId),
      `focus on ${what}`);
  }
  // Focus on the node, then Enter, as a keyboard does.
  async press(node) {
    await this.cdp.send("DOM.focus", { backendNodeId: node.backendDOMNodeId });
    await this.key("Enter", "Enter", 13, "\r");
  }
  async key(key, code, vk, text) {
    const base = { key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk };
    await this.cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...base, ...(text ? { text } : {}) });
    await this.cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }
}

// ---------------------------------------------------------------- tests

const tests = {};
let server, browser;

async function openGame(platform = "other") {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  const d = devices.desktop;
  await page.emulate({
    viewport: { width: d.width, height: d.height, deviceScaleFactor: d.ratio, isMobile: false,
      hasTouch: false, isLandscape: false },
    userAgent: d.ua,
  });
  page.on("pageerror", (e) => console.log(`  [page error] ${e.message}`));
  await page.goto(`${server.url}/index.html?nosw&platform=${platform}`, { waitUntil: "load" });
  await page.waitForFunction("tito.firstFrame !== null || tito.finished !== null", { timeout: 30000 });
  const cdp = await page.createCDPSession();
  await cdp.send("Accessibility.enable");
  await cdp.send("DOM.enable");
  await cdp.send("DOM.getDocument", { depth: -1 });
  return { ctx, page, reader: new Reader(page, cdp) };
}

const screens = (page) => page.evaluate("tito.trace.filter((l) => / screen /.test(l)).length");
async function nextScreen(page, before) {
  await page.waitForFunction((n) => tito.trace.filter((l) => / screen /.test(l)).length > n,
    { timeout: 20000 }, before);
}

// Title, level select, then levels 1 to 3: a wrong answer, retry, the right one, next.
// On Android, where a right answer stores the next level's cleared flag.
tests.playthrough = async () => {
  const { ctx, page, reader } = await openGame("android");
  const R = Reader;
  const start = await reader.button("Toca para empezar");
  await reader.focused((n) => R.name(n) === "Toca para empezar", "the title's button");
  let n = await screens(page);
  await reader.press(start.node);
  await nextScreen(page, n);
  await reader.focused((n) => R.role(n) === "heading" && R.name(n) === "Elige nivel",
    "the level select heading");
  await reader.waitFor((n) => R.name(n) === "Nivel 2, bloqueado" && R.prop(n, "disabled"),
    "a padlocked level 2");
  await reader.waitFor((n, byId) => R.text(n, byId) === "Nivel 1 de 10", "the page");
  n = await screens(page);
  await reader.press((await reader.button("Nivel 1")).node);
  await nextScreen(page, n);

  for (let level = 1; level <= 3; level++) {
    for (const [option, verdict, lead] of [[wrong(level), "¡MAL!", "Reintentar"],
      [right[level], "¡BIEN!", "¡Siguiente!"]]) {
      // Focus goes to the question of the new level screen.
      const q = await reader.focused((n, byId) => /\?$/.test(R.text(n, byId).trim()),
        `the question of level ${level}`);
      assert(R.role(q.node) !== "button", `level ${level}: focus on a button, not the question`);
      await reader.waitFor((n, byId) => R.text(n, byId) === `Nivel ${level}`, `level ${level}'s number`);
      await reader.waitFor((n) => R.role(n) === "image" && R.name(n) !== "", "the picture");
      const choice = await reader.button(letter(option), { prefix: true });
      await reader.press(choice.node);
      const heard = await reader.waitFor((n, byId) => R.prop(n, "live") === "polite" &&
        R.text(n, byId).startsWith(verdict) && R.text(n, byId).length > verdict.length + 20,
      `the verdict ${verdict} and the outcome in the live region`);
      assert(heard, "no live region");
      // Focus goes to the ready button as it shows, then to the panel's lead once live.
      const ready = await reader.focused((n) => R.role(n) === "button" && R.name(n) === "Listo",
        "the ready button");
      await reader.press(ready.node);
      const next = await reader.focused((n) => R.role(n) === "button" && R.name(n) === lead &&
        !R.prop(n, "disabled"), `the live ${lead}`);
      n = await screens(page);
      await reader.press(next.node);
      await nextScreen(page, n);
    }
  }
  await reader.focused((n, byId) => /\?$/.test(R.text(n, byId).trim()), "the question of level 4");

  const stored = await page.evaluate(() => ({
    "juego.ini": tito.readData("juego.ini"), "game.ini": tito.readData("game.ini"),
  }));
  const lines = await page.evaluate("tito.trace.slice()");
  const activations = await page.evaluate("tito.a11y.activations");
  await ctx.close();
  const pointer = pointerRun(3, "android");
  assert(/\[4\]/.test(pointer.stored["juego.ini"] || "") && /level=4/.test(pointer.stored["juego.ini"]),
    `no progress stored: ${JSON.stringify(stored)}`);
  assertEqual(stored, pointer.stored, "stored progress, by the tree and by the pointer");
  assertEqual(events(lines), events(pointer.lines), "screens, writes and sounds");
  assertEqual(activations, 2 + 3 * 2 * 3, "buttons activated");
};

// Tab and the arrows go through the screen in reading order; the layer is
// rebuilt only when what the screen says changes.
tests.keyboard = async () => {
  const { ctx, page, reader } = await openGame();
  const R = Reader;
  const start = await reader.button("Toca para empezar");
  await reader.press(start.node);
  await reader.focused((n) => R.name(n) === "Elige nivel", "the heading");
  await reader.button("Nivel 1");
  const order = [];
  for (let i = 0; i < 5; i++) {
    await reader.key("Tab", "Tab", 9);
    const f = await reader.focused(() => true, "anything");
    order.push(R.text(f.node, f.byId));
  }
  assertEqual(order, ["Nivel 1 de 10", "Nivel especial", "Música", "Nivel 1", "Nivel 2, bloqueado"],
    "Tab order");
  await reader.key("ArrowUp", "ArrowUp", 38);
  const back = await reader.focused(() => true, "anything");
  assertEqual(R.name(back.node), "Nivel 1", "ArrowUp");
  // Space toggles the music as a release on it would.
  await reader.key("ArrowUp", "ArrowUp", 38);
  const music = await reader.focused((n) => R.name(n) === "Música", "the music toggle");
  assertEqual(String(R.prop(music.node, "pressed")), "true", "music on");
  await reader.key(" ", "Space", 32, " ");
  await page.waitForFunction("tito.trace.some((l) => / stop sou_music0$/.test(l))", { timeout: 10000 });
  await reader.waitFor((n) => R.name(n) === "Música" && String(R.prop(n, "pressed")) === "false",
    "music off");
  const before = await page.evaluate("[tito.a11y.updates, tito.frame]");
  await page.waitForFunction((f) => tito.frame >= f + 60, { timeout: 20000 }, before[1]);
  const after = await page.evaluate("tito.a11y.updates");
  assertEqual(after, before[0], "updates of a screen at rest");
  await ctx.close();
};

// The page may be zoomed; the canvas alone keeps every gesture for the game.
tests.zoom = async () => {
  const { ctx, page } = await openGame();
  const look = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name="viewport"]').content,
    canvas: getComputedStyle(document.getElementById("canvas")).touchAction,
  }));
  await ctx.close();
  assert(!/user-scalable\s*=\s*no/.test(look.viewport) && !/maximum-scale\s*=\s*1\b/.test(look.viewport),
    `viewport keeps zoom out: ${look.viewport}`);
  assertEqual(look.canvas, "none", "canvas touch-action");
};

// Asked for less motion, the page tells the game so; otherwise nothing changes.
tests.motion = async () => {
  for (const reduce of [true, false]) {
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduce ? "reduce" : "no-preference" }]);
    await page.goto(`${server.url}/index.html?nosw&platform=other`, { waitUntil: "load" });
    await page.waitForFunction("tito.firstFrame !== null", { timeout: 30000 });
    const first = await page.evaluate("tito.trace[0]");
    await ctx.close();
    assertEqual(first === "F1 motion reduced", reduce, `reduced motion ${reduce}: first line ${first}`);
  }
};

// ---------------------------------------------------------------- main

await runTests("a11y", tests, {
  puppeteer, root: webDir,
  ready: (s, b) => ((server = s), (browser = b)),
});
