// Progress in IndexedDB. The game's own store keeps its files in /data in
// memory and reads and writes them as on the desktop; each save also hands
// its writes here (tito.saved), and they go to IndexedDB in the same turn as
// one record in a transaction of their own, so a tab that dies right after
// the game said it wrote still has them. What a file holds is its stored
// text with every stored save's writes applied in order by the game's own
// store (web_apply_writes), so two tabs never overwrite each other: each
// brings in what the other stored when it is told or shown again.
(function () {
  var NAME = "queharia-progress";
  var OLD = "/data"; // the earlier builds' file system copy, read once
  var folder = "/data";
  var db = null;
  var waiting = null; // callbacks for the open under way
  var pending = []; // {file, writes} not stored yet, oldest first
  var sending = []; // batches of them in transactions not finished yet
  var loaded = null; // what the start read: {files, writes}
  var ready = false; // the game's code can be called
  var told = false;
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(NAME) : null;
  tito.unsaved = 0;
  tito.storageNotice = null;

  function warn(what, e) {
    console.warn(what + ": " + ((e && (e.message || e.name)) || e));
  }

  function openDb(done) {
    if (db) return done(null);
    if (waiting) return waiting.push(done);
    waiting = [done];
    var finish = function (err) {
      var callbacks = waiting;
      waiting = null;
      callbacks.forEach(function (f) {
        f(err);
      });
    };
    var req;
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      req = indexedDB.open(NAME, 1);
    } catch (e) {
      return finish(e);
    }
    req.onupgradeneeded = function () {
      var d = req.result;
      if (!d.objectStoreNames.contains("files")) d.createObjectStore("files", { keyPath: "name" });
      if (!d.objectStoreNames.contains("writes")) d.createObjectStore("writes", { autoIncrement: true });
    };
    req.onsuccess = function () {
      var d = req.result;
      // Another page of this site deleting or upgrading the database is not
      // kept waiting: this one lets go and opens it again at its next save.
      d.onversionchange = function () {
        d.close();
        if (db === d) db = null;
      };
      d.onclose = function () {
        if (db === d) db = null;
      };
      db = d;
      finish(null);
    };
    req.onerror = function () {
      finish(req.error || new Error("IndexedDB refused"));
    };
    req.onblocked = function () {
      warn("progress", "IndexedDB waits for another tab");
    };
  }

  // Every stored file's text and every stored save, in one transaction.
  function readAll(done) {
    openDb(function (err) {
      if (err) return done(err);
      var state = { files: {}, writes: [] };
      try {
        var tx = db.transaction(["files", "writes"], "readonly");
        tx.objectStore("files").getAll().onsuccess = function (e) {
          e.target.result.forEach(function (f) {
            state.files[f.name] = f.text;
          });
        };
        var cursor = tx.objectStore("writes").openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          state.writes.push({ key: c.key, file: c.value.file, writes: c.value.writes });
          c.continue();
        };
        tx.oncomplete = function () {
          done(null, state);
        };
        tx.onabort = tx.onerror = function () {
          done(tx.error || new Error("IndexedDB read failed"));
        };
      } catch (e) {
        db = null;
        done(e);
      }
    });
  }

  // The files of an earlier build's copy (Emscripten's IDBFS), if there is one.
  function readOld(done) {
    var req;
    try {
      req = indexedDB.open(OLD);
    } catch (e) {
      return done({});
    }
    req.onupgradeneeded = function () {
      // None there: nothing to make.
      req.transaction.abort();
    };
    req.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done({});
    };
    req.onsuccess = function () {
      var d = req.result;
      var files = {};
      if (!d.objectStoreNames.contains("FILE_DATA")) {
        d.close();
        return done(files);
      }
      var tx = d.transaction("FILE_DATA", "readonly");
      var cursor = tx.objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        var m = /^\/data\/([^/]+)$/.exec(String(c.key));
        if (m && c.value && c.value.contents && FS.isFile(c.value.mode))
          files[m[1]] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
      tx.oncomplete = tx.onabort = function () {
        d.close();
        done(files);
      };
    };
  }

  function apply(text, writes) {
    if (!writes) return text;
    return Module.ccall("web_apply_writes", "string", ["string", "string"], [text, writes]);
  }

  // What each file holds: the stored text, then every stored save and every
  // save of this tab not stored yet, in order.
  function contents(state, mine) {
    var writes = {};
    var add = function (w) {
      writes[w.file] = (writes[w.file] || "") + w.writes;
    };
    state.writes.forEach(add);
    if (mine) {
      sending.forEach(function (batch) {
        batch.forEach(add);
      });
      pending.forEach(add);
    }
    var out = {};
    Object.keys(state.files).forEach(function (name) {
      out[name] = state.files[name];
    });
    Object.keys(writes).forEach(function (name) {
      var base = out[name] || "";
      var text = apply(base, writes[name]);
      // A text too big to read starts a fresh file, the old one kept aside
      // as the game's store does.
      if (text === "") {
        out[name + ".too-big"] = base;
        text = apply("", writes[name]);
      }
      out[name] = text;
    });
    return out;
  }

  function readFile(name) {
    try {
      return FS.readFile(folder + "/" + name, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  }

  function show(state) {
    var files = contents(state, true);
    Object.keys(files).forEach(function (name) {
      if (!/^[A-Za-z0-9_.-]+$/.test(name) || readFile(name) === files[name]) return;
      FS.writeFile(folder + "/" + name, files[name]);
    });
  }

  // The stored saves folded into the files' texts, in one transaction, so
  // the store stays small; an earlier build's files come in the same way.
  function compact(old) {
    openDb(function (err) {
      if (err) return;
      try {
        var tx = db.transaction(["files", "writes"], "readwrite");
        var state = { files: {}, writes: [] };
        var files = tx.objectStore("files");
        var writes = tx.objectStore("writes");
        files.getAll().onsuccess = function (e) {
          e.target.result.forEach(function (f) {
            state.files[f.name] = f.text;
          });
          var cursor = writes.openCursor();
          cursor.onsuccess = function () {
            var c = cursor.result;
            if (c) {
              state.writes.push({ key: c.key, file: c.value.file, writes: c.value.writes });
              return c.continue();
            }
            if (old && Object.keys(state.files).length === 0)
              Object.keys(old).forEach(function (name) {
                state.files[name] = old[name];
              });
            else if (state.writes.length === 0) return;
            var out = contents(state, false);
            Object.keys(out).forEach(function (name) {
              files.put({ name: name, text: out[name] });
            });
            if (state.writes.length)
              writes.delete(IDBKeyRange.bound(state.writes[0].key, state.writes[state.writes.length - 1].key));
          };
        };
      } catch (e) {
        warn("progress not compacted", e);
      }
    });
  }

  tito.mountStorage = function () {
    FS.mkdir(folder);
    addRunDependency("tito-storage");
    var done = false;
    var finish = function () {
      if (done) return;
      done = true;
      removeRunDependency("tito-storage");
    };
    // An IndexedDB that never answers must not keep the game from starting.
    var watchdog = setTimeout(function () {
      tito.storage = "off";
      warn("progress is kept for this visit only", "IndexedDB did not answer");
      finish();
    }, 4000);
    readAll(function (err, state) {
      if (done) return;
      if (err) {
        clearTimeout(watchdog);
        tito.storage = "off";
        warn("progress is kept for this visit only", err);
        return finish();
      }
      var fresh = Object.keys(state.files).length === 0 && state.writes.length === 0;
      var go = function (old) {
        clearTimeout(watchdog);
        if (done) return;
        if (old) state.files = old;
        loaded = { state: state, old: old };
        tito.storage = "idb";
        finish();
      };
      if (fresh) readOld(go);
      else go(null);
    });
  };

  var before = Module["onRuntimeInitialized"];
  Module["onRuntimeInitialized"] = function () {
    ready = true;
    if (loaded) {
      show(loaded.state);
      var old = loaded.old;
      loaded = null;
      setTimeout(function () {
        compact(old);
      }, 0);
    }
    if (before) before();
  };

  function refresh() {
    if (!ready || tito.storage !== "idb") return;
    readAll(function (err, state) {
      if (!err) show(state);
    });
  }
  if (channel) channel.onmessage = refresh;
  document.addEventListener("visibilitychange", function () {
    if (!document.hidden) refresh();
  });

  // Said once a visit, on the game's screen, in the look of its own notices.
  function tell() {
    if (told) return;
    told = true;
    var text = "No se pudo guardar tu progreso";
    tito.storageNotice = text;
    var canvas = document.getElementById("canvas");
    if (!canvas) return;
    var r = canvas.getBoundingClientRect();
    var s = Math.min(r.width / 600, r.height / 1024);
    var box = document.createElement("div");
    box.id = "tito-notice";
    box.setAttribute("role", "status");
    box.textContent = text;
    var st = box.style;
    st.position = "absolute";
    st.left = r.left + r.width / 2 + "px";
    st.top = r.top + (r.height - 1024 * s) / 2 + 962 * s + "px";
    st.transform = "translate(-50%, -50%)";
    st.whiteSpace = "nowrap";
    st.padding = 6 * s + "px " + 18 * s + "px";
    st.borderRadius = 17 * s + "px";
    st.border = 4 * s + "px solid #2b2b2b";
    st.background = "#fffcf3";
    st.boxShadow = 2 * s + "px " + 4 * s + "px 0 rgba(26, 26, 26, 0.3)";
    st.color = "#404040";
    st.font = "bold " + 20 * s + "px tito-notice, sans-serif";
    st.pointerEvents = "none";
    try {
      var face = new FontFace("tito-notice", FS.readFile("/assets/fonts/ComicNeue-Bold.otf").buffer);
      document.fonts.add(face);
      face.load().catch(function () {});
    } catch (e) {}
    document.body.appendChild(box);
    setTimeout(function () {
      box.remove();
    }, 4000);
  }

  // Sends what is not stored yet as one transaction; one that fails stays to
  // go with the next save. A connection that was closed under it is opened
  // again at once.
  function count() {
    tito.unsaved = pending.length;
    sending.forEach(function (batch) {
      tito.unsaved += batch.length;
    });
  }
  function flush(again) {
    if (pending.length === 0) return;
    openDb(function (err) {
      if (err) return failed(err);
      if (pending.length === 0) return;
      var batch = pending;
      pending = [];
      sending.push(batch);
      var over = false;
      var done = function () {
        over = true;
        sending.splice(sending.indexOf(batch), 1);
      };
      var end = function (e) {
        if (over) return;
        done();
        if (e) {
          pending = batch.concat(pending);
          failed(e);
        }
        count();
      };
      var tx = null;
      try {
        tx = db.transaction("writes", "readwrite");
        var store = tx.objectStore("writes");
        batch.forEach(function (w) {
          store.add({ file: w.file, writes: w.writes });
        });
        tx.oncomplete = function () {
          tito.saves++;
          if (tito.storage === "off") tito.storage = "idb";
          end(null);
          if (channel) channel.postMessage("saved");
        };
        tx.onabort = function () {
          end(tx.error || new Error("save aborted"));
        };
        if (tx.commit) tx.commit();
      } catch (e) {
        if (tx)
          try {
            tx.abort();
          } catch (ignored) {}
        if (e && e.name === "InvalidStateError" && !again) {
          done();
          pending = batch.concat(pending);
          db = null;
          return flush(true);
        }
        end(e);
      }
    });
  }
  function failed(e) {
    count();
    warn("progress not saved, tried again at the next save", e);
    tell();
  }

  tito.saved = function (file, writes) {
    pending.push({ file: file, writes: writes });
    count();
    flush(false);
  };
})();
