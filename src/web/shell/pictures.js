// The level pictures the build left out of the package come from assets/
// beside the page as the game first draws them, each once at a time, and go
// where the package's are; until then their place stays empty. Only a
// picture's own path inside the assets is fetched, from this site, never
// through a redirect; only a whole PNG that decodes is taken, and a body
// larger than any picture of the game is cut off. Once the canvas has let a
// picture go it leaves the file system too (tito.letGo): it is fetched
// again, from the offline copy, when it is next drawn.
(function () {
  // The largest level strip is under 300 kB at 2x.
  var MAX_BYTES = 1 << 20;
  var coming = {};
  var said = {};
  var held = {}; // path -> where it was written
  var beforeWorker = [];
  tito.assetArrivals = 0;
  tito.fetched = [];
  tito.missing = [];

  var sign = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  // The IEND chunk: nothing may follow it.
  var end = [0, 0, 0, 0, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82];
  function wholePng(b) {
    if (b.length < sign.length + end.length) return false;
    for (var i = 0; i < sign.length; i++) if (b[i] !== sign[i]) return false;
    for (var j = 0; j < end.length; j++) if (b[b.length - end.length + j] !== end[j]) return false;
    return true;
  }
  tito.wholePng = wholePng;

  function decodes(b) {
    if (typeof createImageBitmap !== "function") return Promise.resolve();
    return createImageBitmap(new Blob([b], { type: "image/png" })).then(
      function (bitmap) {
        if (bitmap.close) bitmap.close();
      },
      function () {
        throw new Error("the picture does not decode");
      }
    );
  }

  // The body, at most MAX_BYTES of it; a longer one is refused unread.
  function body(r, stop) {
    var length = Number(r.headers.get("Content-Length"));
    if (length > MAX_BYTES) {
      if (stop) stop.abort();
      return Promise.reject(new Error("larger than any picture (" + length + " bytes)"));
    }
    if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (a) {
      if (a.byteLength > MAX_BYTES) throw new Error("larger than any picture");
      return new Uint8Array(a);
    });
    var reader = r.body.getReader();
    var parts = [];
    var size = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var out = new Uint8Array(size);
          var at = 0;
          parts.forEach(function (p) {
            out.set(p, at);
            at += p.length;
          });
          return out;
        }
        size += step.value.length;
        if (size > MAX_BYTES) {
          reader.cancel().catch(function () {});
          throw new Error("larger than any picture");
        }
        parts.push(step.value);
        return next();
      });
    }
    return next();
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
    var options = { redirect: "error" };
    if (stop) options.signal = stop.signal;
    fetch(url, options)
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        if (r.redirected || (r.url && r.url !== url)) throw new Error("redirected to " + r.url);
        return body(r, stop);
      })
      .then(function (b) {
        if (!wholePng(b)) throw new Error("not a whole PNG picture");
        return decodes(b).then(function () {
          return b;
        });
      })
      .then(function (b) {
        FS.writeFile(into, b);
        held[path] = into;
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
  tito.letGo = function (path) {
    var into = held[path];
    if (!into || coming[path]) return;
    delete held[path];
    try {
      FS.unlink(into);
    } catch (e) {}
  };
  // The fetched pictures the file system holds now.
  tito.heldPictures = function () {
    return Object.keys(held).sort();
  };
  // Pictures fetched before the offline copy took charge of the page are
  // fetched once more through it, so that it keeps them too.
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      var urls = beforeWorker;
      beforeWorker = [];
      urls.forEach(function (u) {
        fetch(u, { redirect: "error" }).catch(function () {});
      });
    });
  }
})();
