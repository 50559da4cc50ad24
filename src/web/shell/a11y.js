// The page's reading of the game for screen readers and keyboards: an
// invisible layer of real elements over the canvas, one a thing the game
// describes, in its reading order. Activating a button there taps the
// canvas amid that thing's box, through the game's own pointer. Runs after
// pre.js, before the game's code.
(function () {
  var tito = (window.tito = window.tito || {});
  var a11y = (tito.a11y = { updates: 0, activations: 0 });

  // Less motion when the system asks for it.
  var reduce = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)");
  tito.reducedMotion = !!(reduce && reduce.matches);
  if (tito.reducedMotion) (Module["arguments"] = Module["arguments"] || []).push("--reduced-motion");

  var style = document.createElement("style");
  style.textContent =
    "#a11y{position:fixed;inset:0;pointer-events:none;overflow:hidden;z-index:1}" +
    "#a11y>*,#a11y-live>*{position:absolute;margin:0;padding:0;border:0;background:transparent;" +
    "color:transparent;font:12px/1 sans-serif;overflow:hidden;white-space:normal;outline:none}" +
    "#a11y-live{position:fixed;inset:0;pointer-events:none;overflow:hidden;z-index:1}" +
    "#a11y :focus-visible,#a11y-live :focus-visible{outline:3px solid #c0392b;outline-offset:-3px}";
  document.head.appendChild(style);
  var layer = document.createElement("div");
  layer.id = "a11y";
  var live = document.createElement("div");
  live.id = "a11y-live";
  live.setAttribute("aria-live", "polite");
  document.body.appendChild(layer);
  document.body.appendChild(live);

  var items = {}; // key -> { el, d }
  var order = []; // keys in reading order
  var focusTaken = {}; // keys that have taken focus while live

  function parse(text) {
    var out = [];
    text.split("\x1e").forEach(function (rec) {
      if (!rec) return;
      var f = rec.split("\x1f");
      out.push({
        role: f[0], state: f[1], pressed: f[2], focus: f[3] === "1",
        box: [Number(f[4]), Number(f[5]), Number(f[6]), Number(f[7])],
        object: Number(f[8]), index: Number(f[9]), label: f[10] || "",
        key: f[8] + ":" + f[9],
      });
    });
    return out;
  }

  function make(d) {
    var el;
    if (d.role === "button") {
      el = document.createElement("button");
      el.type = "button";
      el.addEventListener("click", function (e) {
        e.preventDefault();
        activate(el);
      });
    } else if (d.role === "heading") {
      el = document.createElement("h1");
    } else if (d.role === "image") {
      el = document.createElement("div");
      el.setAttribute("role", "img");
    } else {
      el = document.createElement("p");
    }
    el.tabIndex = d.role === "button" ? 0 : -1;
    return el;
  }

  function fill(el, d) {
    if (d.role === "image") el.setAttribute("aria-label", d.label);
    else if (el.textContent !== d.label) el.textContent = d.label;
    if (d.role === "button") {
      var off = d.state === "locked" || d.state === "not_yet";
      if (off) el.setAttribute("aria-disabled", "true");
      else el.removeAttribute("aria-disabled");
      if (d.pressed === "") el.removeAttribute("aria-pressed");
      else el.setAttribute("aria-pressed", d.pressed === "1" ? "true" : "false");
    }
    el.hidden = d.state === "hidden";
    el.dataset.object = String(d.object);
    el.dataset.index = String(d.index);
    el.dataset.state = d.state;
  }

  // The game's 600 x 1024 canvas letterboxed in the canvas element, in page pixels.
  function place() {
    var canvas = document.getElementById("canvas");
    if (!canvas) return;
    var r = canvas.getBoundingClientRect();
    var s = Math.min(r.width / 600, r.height / 1024);
    var left = r.left + (r.width - 600 * s) / 2, top = r.top + (r.height - 1024 * s) / 2;
    order.forEach(function (key) {
      var it = items[key], b = it.d.box;
      var x1 = Math.max(0, b[0]), y1 = Math.max(0, b[1]);
      var x2 = Math.min(600, Math.max(b[2], x1)), y2 = Math.min(1024, Math.max(b[3], y1));
      var st = it.el.style;
      st.left = left + x1 * s + "px";
      st.top = top + y1 * s + "px";
      st.width = Math.max(1, (x2 - x1) * s) + "px";
      st.height = Math.max(1, (y2 - y1) * s) + "px";
    });
  }
  window.addEventListener("resize", place);

  a11y.update = function (text) {
    a11y.updates++;
    var list = parse(text);
    var next = {}, keys = [];
    list.forEach(function (d) {
      var it = items[d.key];
      if (!it || it.d.role !== d.role) {
        if (it) it.el.remove();
        it = { el: make(d) };
      }
      it.d = d;
      fill(it.el, d);
      next[d.key] = it;
      keys.push(d.key);
    });
    Object.keys(items).forEach(function (key) {
      if (!next[key]) items[key].el.remove();
    });
    items = next;
    order = keys;
    // Elements already in their place stay put, so that focus and a reading
    // in progress are not lost; only the ones out of order move.
    var inLayer = keys.filter(function (k) { return items[k].d.role !== "live_text"; });
    var inLive = keys.filter(function (k) { return items[k].d.role === "live_text"; });
    [[layer, inLayer], [live, inLive]].forEach(function (pair) {
      var parent = pair[0], wanted = pair[1];
      for (var i = 0; i < wanted.length; i++) {
        var el = items[wanted[i]].el;
        if (parent.children[i] !== el) parent.insertBefore(el, parent.children[i] || null);
      }
    });
    place();
    // Reading starts at what the screen puts first: its question, its ready
    // button once it shows, the result panel's lead once it is live.
    var target = null;
    keys.forEach(function (key) {
      var d = items[key].d;
      var can = d.focus && d.state === "live";
      if (can && !focusTaken[key]) target = target || items[key].el;
      if (can) focusTaken[key] = true;
    });
    Object.keys(focusTaken).forEach(function (key) {
      if (!items[key] || items[key].d.state !== "live") delete focusTaken[key];
    });
    if (target) target.focus({ preventScroll: true });
  };

  function activate(el) {
    if (el.hidden || !el.dataset.object) return;
    a11y.activations++;
    Module.ccall("web_activate", null, ["number", "number"],
      [Number(el.dataset.object), Number(el.dataset.index)]);
  }

  // For the tests: a progress file as the game stored it, or null.
  tito.readData = function (name) {
    try {
      return FS.readFile("/data/" + name, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  };

  function focusable() {
    var out = [];
    [layer, live].forEach(function (parent) {
      for (var i = 0; i < parent.children.length; i++)
        if (!parent.children[i].hidden) out.push(parent.children[i]);
    });
    return out;
  }
  function inside(el) {
    return el && (layer.contains(el) || live.contains(el));
  }

  // Tab and the arrows go through the layer in reading order; Enter and
  // Space act on its focused button. The game hears none of these keys
  // while the layer has the focus (it would press the ready button twice).
  function onKey(e) {
    var here = inside(document.activeElement);
    var step = 0;
    if (e.key === "Tab") step = e.shiftKey ? -1 : 1;
    else if (here && (e.key === "ArrowDown" || e.key === "ArrowRight")) step = 1;
    else if (here && (e.key === "ArrowUp" || e.key === "ArrowLeft")) step = -1;
    if (step !== 0) {
      var all = focusable();
      if (!all.length) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (e.type !== "keydown") return;
      var at = all.indexOf(document.activeElement);
      var to = at < 0 ? (step > 0 ? 0 : all.length - 1) : (at + step + all.length) % all.length;
      all[to].focus({ preventScroll: true });
      return;
    }
    if (!here || (e.key !== "Enter" && e.key !== " " && e.key !== "Spacebar")) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    var el = document.activeElement;
    var acts = e.key === "Enter" ? e.type === "keydown" && !e.repeat : e.type === "keyup";
    if (acts && el.tagName === "BUTTON") activate(el);
  }
  ["keydown", "keyup", "keypress"].forEach(function (name) {
    window.addEventListener(name, onKey, true);
  });
})();
