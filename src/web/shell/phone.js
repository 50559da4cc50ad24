// The page as a phone's browser has it, run before the game's own code: the
// browser's back steps back through the game's screens, and once a level has
// been played the offline copy takes in every other level's pictures.
(function () {
  var tito = window.tito;
  var scripted = new URLSearchParams(window.location.search).has("script");

  // How far from the title each screen is: the browser's history holds one
  // entry a step, so its back is the game's own back (a level, the level
  // select screen, the title) and from the title it leaves the page.
  var depths = { title: 0, r_levels: 1, r_level: 2, r_esp_level: 2 };
  var shown = 0; // the depth of the screen showing
  var moving = false; // a history.go() of our own on its way
  tito.historyDepth = function () {
    var s = window.history.state;
    return s && typeof s.titoDepth === "number" ? s.titoDepth : 0;
  };
  // The history follows the game: entries pushed when it goes deeper, taken
  // back when it goes up by itself (the menu button, a key).
  function settle() {
    if (moving || scripted) return;
    var at = tito.historyDepth();
    if (shown > at) {
      for (var d = at + 1; d <= shown; d++) window.history.pushState({ titoDepth: d }, "");
    } else if (shown < at) {
      moving = true;
      window.history.go(shown - at);
    }
  }
  if (!scripted && tito.historyDepth() === 0) window.history.replaceState({ titoDepth: 0 }, "");
  window.addEventListener("popstate", function () {
    var at = tito.historyDepth();
    if (moving) {
      moving = false;
      settle();
      return;
    }
    if (scripted) return;
    // The browser went back (or several steps at once): as many of the game's
    // backs, one a frame. Forward is not a way the game has: it is undone.
    if (at < shown) {
      for (var i = at; i < shown; i++) Module.ccall("web_back", null, [], []);
    } else {
      settle();
    }
  });

  // A player in the browser may not have the app: what the share button hands
  // over here is this page's own address, not the app store's (the trace
  // keeps the game's text).
  tito.pageAddress = function () {
    return window.location.origin + window.location.pathname.replace(/index\.html$/, "");
  };
  var share = tito.share;
  tito.share = function () {
    return share(tito.pageAddress());
  };

  tito.screens = [];
  tito.screenShown = function (name) {
    tito.screens.push(name);
    shown = depths[name] !== undefined ? depths[name] : 1;
    settle();
    if (name === "r_level") prefetch();
  };

  // After the first level has started, the page fetches the other levels'
  // pictures at the density this screen draws through its offline copy,
  // which keeps them, one at a time, unless the browser asks to save data.
  // (The page asks, not the worker on its own: a worker busy for minutes
  // would keep a new version from taking over.)
  var asked = false;
  tito.prefetchAsked = null;
  tito.prefetched = 0;
  function prefetch() {
    if (asked || scripted || !navigator.serviceWorker || !navigator.serviceWorker.controller) return;
    asked = true;
    var c = navigator.connection;
    if (c && c.saveData) {
      tito.prefetchAsked = "save-data";
      return;
    }
    // As the canvas chooses: the 2x pictures from a scale of 1.25 up.
    var canvas = document.getElementById("canvas");
    var dense = Math.min(canvas.width / 600, canvas.height / 1024) >= 1.25;
    var listed;
    try {
      listed = new TextDecoder().decode(FS.readFile("/assets/pictures/on-demand.txt")).split("\n");
    } catch (e) {
      return;
    }
    var paths = listed.filter(function (p) {
      return /^pictures\/[A-Za-z0-9_-]+(@2x)?\.png$/.test(p) && (p.indexOf("@2x") >= 0) === dense;
    });
    tito.prefetchAsked = dense ? 2 : 1;
    (function next(i) {
      if (i >= paths.length) return;
      fetch(new URL("assets/" + paths[i], window.location.href).href)
        .then(function (r) {
          return r.arrayBuffer();
        })
        .then(function () {
          tito.prefetched++;
          next(i + 1);
        })
        .catch(function () {}); // offline again: the next visit goes on
    })(0);
  }
})();
