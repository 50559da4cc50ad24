// The page's side of the game, run before the game's own code: the platform
// kind, progress in IndexedDB, links and share, sound on the first gesture,
// and automation (?script=URL). window.tito is what the tests look at.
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

  // Progress lives in IndexedDB. A browser that refuses it (private mode,
  // quota, no IndexedDB at all) plays on with this run's progress, in memory.
  var syncing = false;
  var again = false;
  function storageOff(why) {
    if (tito.storage !== "off")
      console.warn("progress is kept for this visit only: " + why);
    tito.storage = "off";
  }
  function syncOut() {
    if (tito.storage !== "idb") return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    try {
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) storageOff(err);
        else tito.saves++;
        if (again) {
          again = false;
          syncOut();
        }
      });
    } catch (e) {
      syncing = false;
      storageOff(e);
    }
  }
  tito.saved = syncOut;

  function mountStorage() {
    FS.mkdir("/data");
    addRunDependency("tito-storage");
    var done = false;
    function ready() {
      if (done) return;
      done = true;
      removeRunDependency("tito-storage");
    }
    // An IndexedDB that never answers must not keep the game from starting.
    var watchdog = setTimeout(function () {
      storageOff("IndexedDB did not answer");
      ready();
    }, 4000);
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(true, function (err) {
        clearTimeout(watchdog);
        if (done) return;
        if (err) storageOff(err);
        else tito.storage = "idb";
        ready();
      });
    } catch (e) {
      clearTimeout(watchdog);
      storageOff(e);
      ready();
    }
  }

  // The script comes from this page's own site only.
  function fetchScript() {
    var url;
    try {
      url = new URL(script, window.location.href);
    } catch (e) {
      url = null;
    }
    if (!url || url.origin !== window.location.origin) {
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
    mountStorage();
    if (script !== null) fetchScript();
  });

  // The level pictures the build left out of the package come from assets/
  // beside the page as the game first draws them, each once at a time, and
  // go where the package's are; until then their place stays empty. Only a
  // picture's own path inside the assets is fetched, from this site.
  var coming = {};
  var said = {};
  var beforeWorker = [];
  tito.assetArrivals = 0;
  tito.fetched = [];
  tito.missing = [];
  function isPng(b) {
    var sign = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    if (b.length < sign.length) return false;
    for (var i = 0; i < sign.length; i++) if (b[i] !== sign[i]) return false;
    return true;
  }
  tito.fetchAsset = function (path, into) {
    if (coming[path]) return;
    if (!/^pictures\/[A-Za-z0-9_-]+(@[0-9]x)?\.png$/.test(path) || into.slice(-path.length - 1) !== "/" + path) {
      console.warn("not a picture of the game, not fetched: " + path);
      return;
    }
    coming[path] = true;
    var url = new URL("assets/" + path, window.location.href).href;
    var stop = typeof AbortController === "function" ? new AbortController() : null;
    // A server that never answers must not keep a picture, or a script, waiting.
    var watchdog = stop ? setTimeout(function () { stop.abort(); }, 30000) : null;
    fetch(url, stop ? { signal: stop.signal } : {})
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.arrayBuffer();
      })
      .then(function (bytes) {
        var b = new Uint8Array(bytes);
        if (!isPng(b)) throw new Error("not a PNG picture");
        FS.writeFile(into, b);
        tito.fetched.push(path);
        tito.assetArrivals++;
        if (navigator.serviceWorker && !navigator.serviceWorker.controller) beforeWorker.push(url);
      })
      .catch(function (e) {
        tito.missing.push(path);
        if (!said[path]) {
          said[path] = true;
          console.warn("picture " + path + " not fetched (" + (e && e.message || e) +
            "): its place stays empty until it is shown again");
        }
      })
      .finally(function () {
        if (watchdog) clearTimeout(watchdog);
        delete coming[path];
      });
  };
  tito.assetComing = function (path) {
    return !!coming[path];
  };
  // Pictures fetched before the offline copy took charge of the page are
  // fetched once more through it, so that it keeps them too.
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      var urls = beforeWorker;
      beforeWorker = [];
      urls.forEach(function (u) {
        fetch(u).catch(function () {});
      });
    });
  }

  tito.frameShown = function () {
    if (tito.frame++ === 0) {
      tito.firstFrame = performance.now();
      say("");
    }
  };
  tito.finish = function (status) {
    tito.finished = status;
    say(status === 1 ? "No se pudo cargar el juego. Recarga la página." : "");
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
  window.addEventListener("pagehide", syncOut);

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
