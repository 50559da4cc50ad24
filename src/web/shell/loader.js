// The page's loading, written into index.html by the build: the game's files
// with a progress bar of their bytes, then the game; a browser that lacks
// what the game needs, a download that fails and a game that cannot start
// each say so in Spanish, a failed download with a button to try again. Once
// all is here the files go to the offline copy as they came, so the service
// worker need not fetch them again.
(function () {
  var files = @LOADER_FILES@;
  var tito = (window.tito = window.tito || {});
  // What the page's tests look at reads "not yet" until the game's own code
  // (pre.js) takes over.
  tito.firstFrame = null;
  tito.finished = null;
  tito.frame = 0;
  tito.trace = [];
  tito.errors = [];
  var total = 0;
  for (var i = 0; i < files.length; i++) total += files[i].size;
  var state = (tito.loading = { loaded: 0, total: total, failed: null, lacks: null, done: false });

  function el(id) {
    return document.getElementById(id);
  }
  function show(text, retry) {
    el("status").textContent = text;
    el("status").hidden = !text;
    el("retry").hidden = !retry;
    el("bar").hidden = !!retry || !!state.lacks;
  }
  function progress() {
    var bar = el("bar");
    bar.max = total;
    bar.value = Math.min(state.loaded, total);
  }

  // Asked once: each context made starts or wakes the GPU's process, which
  // can take longer than a download, and the game asks again as it starts.
  var webgl = null;
  tito.hasWebGL = function () {
    if (webgl !== null) return webgl;
    try {
      var c = document.createElement("canvas");
      var gl = window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl"));
      webgl = !!gl;
      var lose = gl && gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
    } catch (e) {
      webgl = false;
    }
    return webgl;
  };
  function has2d() {
    try {
      return !!document.createElement("canvas").getContext("2d");
    } catch (e) {
      return false;
    }
  }
  // What this browser lacks of what the game needs, said as a player reads
  // it; drawing is asked about once the downloads are on their way.
  function lacks(drawing) {
    if (!drawing) {
      if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
        return "WebAssembly";
      if (typeof window.fetch !== "function" || typeof Promise !== "function" || typeof Uint8Array !== "function")
        return "fetch";
      return null;
    }
    if (!tito.hasWebGL() && !has2d()) return "WebGL";
    return null;
  }
  function lacking(what) {
    state.lacks = what;
    var why = {
      WebAssembly: "Este navegador no puede ejecutar el juego: le falta WebAssembly. Ábrelo en un navegador actualizado.",
      fetch: "Este navegador es demasiado antiguo para el juego. Ábrelo en un navegador actualizado.",
      WebGL: "Este navegador no puede dibujar el juego: le faltan WebGL y el lienzo 2D. Ábrelo en un navegador actualizado.",
    }[what];
    show(why, false);
    el("bar").hidden = true;
  }

  tito.fail = function (text) {
    state.failed = text;
    show(text, true);
  };
  tito.loaded = function () {
    el("loading").hidden = true;
  };

  // The game's code is compiled as it comes, beside the download: by the
  // time the last byte is here, most of it is compiled.
  var compiled = null;
  function compileAsItComes() {
    if (typeof WebAssembly.compileStreaming !== "function" || typeof ReadableStream !== "function") return null;
    var feed;
    var stream = new ReadableStream({
      start: function (c) {
        feed = c;
      },
    });
    compiled = WebAssembly.compileStreaming(new Response(stream, { headers: { "Content-Type": "application/wasm" } }));
    // Unused if it fails: the bytes are compiled again at the start.
    compiled.catch(function () {});
    return feed;
  }

  // One file, its bytes counted as they come; a download silent for 30 s
  // is given up.
  function download(file) {
    var stop = typeof AbortController === "function" ? new AbortController() : null;
    var watchdog = null;
    function quiet() {
      if (watchdog) clearTimeout(watchdog);
      if (stop) watchdog = setTimeout(function () { stop.abort(); }, 30000);
    }
    quiet();
    var counted = 0;
    function count(n) {
      counted += n;
      state.loaded += n;
      progress();
      quiet();
    }
    return fetch(file.url, stop ? { signal: stop.signal } : {})
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        if (!r.body || !r.body.getReader) {
          return r.arrayBuffer().then(function (b) {
            count(b.byteLength);
            return new Uint8Array(b);
          });
        }
        var reader = r.body.getReader();
        var bytes = new Uint8Array(file.size);
        var at = 0;
        var feed = file.name === "queharia.wasm" ? compileAsItComes() : null;
        function next() {
          return reader.read().then(function (part) {
            if (part.done) {
              if (feed) feed.close();
              return bytes;
            }
            if (at + part.value.length > bytes.length) throw new Error("longer than it should be");
            bytes.set(part.value, at);
            if (feed) feed.enqueue(part.value);
            at += part.value.length;
            count(part.value.length);
            return next();
          });
        }
        return next().catch(function (e) {
          if (feed) feed.error(e);
          throw e;
        });
      })
      .then(function (bytes) {
        if (bytes.length !== file.size) throw new Error(bytes.length + " bytes of " + file.size);
        return bytes;
      })
      .catch(function (e) {
        state.loaded -= counted;
        progress();
        throw e;
      })
      .finally(function () {
        if (watchdog) clearTimeout(watchdog);
      });
  }

  var got = {};
  function start() {
    state.failed = null;
    show("Cargando…", false);
    var pending = [];
    files.forEach(function (file) {
      if (got[file.name]) return;
      pending.push(
        download(file).then(function (bytes) {
          got[file.name] = bytes;
        })
      );
    });
    Promise.all(pending).then(function () {
      if (!state.lacks) run();
    }, function (e) {
      if (state.lacks) return;
      console.warn("the game's files did not download: " + (e && e.message || e));
      tito.fail("No se pudo descargar el juego. Comprueba la conexión y vuelve a intentarlo.");
    });
    var lacked = lacks(true);
    if (lacked) lacking(lacked);
  }

  function url(name) {
    for (var i = 0; i < files.length; i++) if (files[i].name === name) return files[i].url;
    return name;
  }
  function runScript(name) {
    var s = document.createElement("script");
    s.text = new TextDecoder().decode(got[name]);
    document.body.appendChild(s);
  }
  function run() {
    state.done = true;
    var Module = (window.Module = window.Module || {});
    Module.locateFile = function (path) {
      return url(path);
    };
    Module.wasmBinary = got["queharia.wasm"].buffer;
    if (compiled) {
      var early = compiled;
      Module.instantiateWasm = function (imports, receive) {
        early
          .catch(function () {
            return WebAssembly.compile(got["queharia.wasm"]);
          })
          .then(function (module) {
            return WebAssembly.instantiate(module, imports).then(function (instance) {
              receive(instance, module);
            });
          })
          .catch(function (e) {
            Module.onAbort(e);
          });
        return {};
      };
    }
    Module.getPreloadedPackage = function () {
      return got["queharia.data"].buffer;
    };
    Module.onAbort = function (what) {
      console.warn("the game stopped: " + what);
      tito.fail("El juego no pudo arrancar en este navegador. Recarga la página para intentarlo otra vez.");
    };
    runScript("assets.js");
    runScript("queharia.js");
    keep();
  }

  // The offline copy, from the bytes the page has: the worker finds them
  // kept and asks the network for nothing it has.
  function keep() {
    var query = new URLSearchParams(window.location.search);
    if (!("serviceWorker" in navigator) || location.protocol === "file:" || query.has("nosw")) return;
    // A page that a worker serves came from its copy: nothing to put.
    var put = window.caches && !navigator.serviceWorker.controller
      ? caches.open("queharia-@WEB_VERSION@").then(function (cache) {
          return Promise.all(files.map(function (file) {
            return cache.match(file.url).then(function (hit) {
              if (hit) return;
              return cache.put(new URL(file.url, location.href).href,
                new Response(got[file.name], { headers: { "Content-Type": file.type } }));
            });
          }));
        })
      : Promise.resolve();
    put.catch(function (e) {
      console.warn("the offline copy did not take the downloads: " + e);
    }).then(function () {
      return navigator.serviceWorker.register("sw.js");
    }).catch(function (e) {
      console.warn("no offline copy: " + e);
    });
  }

  el("retry").addEventListener("click", function () {
    if (state.done) window.location.reload();
    else start();
  });
  var lacked = lacks(false);
  if (lacked) return lacking(lacked);
  progress();
  start();
})();
