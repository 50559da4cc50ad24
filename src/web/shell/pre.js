// The page's side of the game, run before the game's own code: the platform
// kind, links and share, sound on the first gesture, and automation
// (?script=URL); progress is storage.js's, the fetched pictures pictures.js's.
// window.tito is what the tests look at.
var tito = (window.tito = window.tito || {});
tito.trace = [];
tito.errors = [];
tito.opened = [];
tito.shared = [];
tito.saves = 0;
tito.storage = "pending";
tito.finished = null;
tito.firstFrame = null;
tito.frame = 0;
tito.menusShown = 0;

(function () {
  var query = new URLSearchParams(window.location.search);

  // Android, iPhone/iPad/iPod, and an iPad that reports a desktop agent but
  // has touch points, as the game knows them; ?platform= wins.
  tito.platformKind = function () {
    var asked = query.get("platform");
    if (asked === "ios" || asked === "android" || asked === "other") return asked;
    var ua = navigator.userAgent || "";
    if (/Android/i.test(ua)) return "android";
    if (/iPhone|iPad|iPod/.test(ua)) return "ios";
    if (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1) return "ios";
    return "other";
  };
  tito.platform = tito.platformKind();

  var args = ["--data-dir", "/data", "--trace", "-"];
  var seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push("--seed", seed);
  var script = query.get("script");
  if (script !== null) args.push("--script", "/script.txt");
  // A script's frames without drawing, as the desktop's --headless runs them:
  // the same trace, draw lists and saves, at the speed of the game's own code.
  if (script !== null && query.has("headless")) args.push("--headless");
  Module["arguments"] = args;

  Module["print"] = function (line) {
    tito.trace.push(line);
    console.log(line);
  };
  Module["printErr"] = function (line) {
    tito.errors.push(line);
    console.warn(line);
  };
  Module["canvas"] = document.getElementById("canvas");

  function say(text) {
    var status = document.getElementById("status");
    if (!status) return;
    status.textContent = text;
    status.hidden = !text;
  }
  tito.say = say;

  // Progress lives in IndexedDB (storage.js). A browser that refuses it
  // (private mode, quota, no IndexedDB at all) plays on with this run's
  // progress, in memory, and tries again at each save.

  // The script comes from this page's own site only.
  function fetchScript() {
    var url;
    try {
      url = new URL(script, window.location.href);
    } catch (e) {
      url = null;
    }
    // An empty address would be the page itself.
    if (!url || script.trim() === "" || url.origin !== window.location.origin) {
      Module.printErr("script: " + script + " is not an address on this site");
      return;
    }
    addRunDependency("tito-script");
    fetch(url.href, { cache: "no-store" })
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile("/script.txt", new Uint8Array(bytes));
      })
      .catch(function (e) {
        Module.printErr("script: cannot fetch " + url.href + ": " + e.message);
      })
      .finally(function () {
        removeRunDependency("tito-script");
      });
  }

  // The asset package (assets.js, loaded first) queues its own step here too.
  (Module["preRun"] = Module["preRun"] || []).push(function () {
    tito.mountStorage();
    if (script !== null) fetchScript();
  });

  // The level pictures the build left out of the package: pictures.js.

  tito.frameShown = function (count) {
    var first = tito.frame === 0;
    tito.frame += count || 1;
    if (first) {
      tito.firstFrame = performance.now();
      say("");
      if (tito.loaded) tito.loaded();
    }
  };
  tito.finish = function (status) {
    tito.finished = status;
    var text = status === 1 ? "No se pudo cargar el juego. Recarga la página." : "";
    // The loading screen offers to load it all again; a script's end shows
    // its last frame.
    if (text && tito.fail) tito.fail(text);
    else say(text);
    if (!text && tito.loaded) tito.loaded();
  };

  // Only http and https addresses leave the game, in a new tab, with no way
  // back to this page.
  function goodAddress(text) {
    try {
      var u = new URL(text);
      return (u.protocol === "http:" || u.protocol === "https:") && u.host !== "";
    } catch (e) {
      return false;
    }
  }
  tito.openUrl = function (text) {
    if (!goodAddress(text)) {
      console.warn("not an http(s) address, not opened: " + text);
      return;
    }
    tito.opened.push(text);
    window.open(text, "_blank", "noopener,noreferrer");
  };

  // 1: the share sheet took it; 2: it went to the clipboard (the game shows
  // its notice); 0: neither. A share the player cancels is no error.
  tito.share = function (text) {
    if (!goodAddress(text)) return 0;
    if (typeof navigator.share === "function") {
      tito.shared.push({ how: "sheet", text: text });
      try {
        navigator.share({ url: text }).catch(function (e) {
          if (e && e.name !== "AbortError") console.warn("share: " + e);
        });
      } catch (e) {
        console.warn("share: " + e);
      }
      return 1;
    }
    tito.shared.push({ how: "clipboard", text: text });
    function byCommand() {
      var area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.appendChild(area);
      area.select();
      try {
        document.execCommand("copy");
      } catch (e) {
        console.warn("clipboard: " + e);
      }
      document.body.removeChild(area);
    }
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).catch(byCommand);
    else byCommand();
    return 2;
  };

  // Browsers let sound start only after a gesture; everything pauses while
  // the page is hidden.
  function audioContext() {
    return Module["SDL2"] && Module["SDL2"].audioContext;
  }
  function unlock() {
    var ctx = audioContext();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
  }
  ["pointerdown", "pointerup", "touchend", "keydown", "mousedown"].forEach(function (name) {
    window.addEventListener(name, unlock, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else ctx.resume();
  });

  // A long press is the level button's preview, not the browser's menu.
  ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"].forEach(function (name) {
    document.addEventListener(name, function (e) {
      e.preventDefault();
    });
  });
  window.addEventListener("contextmenu", function (e) {
    if (!e.defaultPrevented) tito.menusShown++;
  });
  // Two fingers may zoom the page; one plays.
  document.addEventListener(
    "touchmove",
    function (e) {
      if (e.touches && e.touches.length > 1) return;
      e.preventDefault();
    },
    { passive: false }
  );

  tito.dump = function () {
    return Module.ccall("web_dump", "string", [], []);
  };
})();
