// The game's persistent folder (/persist) kept in the browser. IndexedDB holds the files, as bytes
// and as large as the browser allows; the in-memory file system is the copy the game reads and
// writes. A file is written through when the game syncs it (SQLite syncs each commit) and, when it
// is written without a sync (the analytics lines), after the frame that wrote it, in one batch.
// IndexedDB answers after the sync has returned to the game, so until it has, a copy of a small
// file also waits in localStorage, which stores at once: a write the game was told is stored
// survives a reload either way. Everything is read before the game starts; the copies an older page
// kept in localStorage are moved into IndexedDB then, once.
// Not: a deletion that a reload overtakes (the file comes back), or several tabs writing at once.
"use strict";
window.RillrunnerStorage = (() => {
  const kFolder = "/persist/";
  const kDatabase = "rillrunner", kFiles = "files";
  // The older page's own prefix: its copies, like the waiting ones, are newer than IndexedDB's.
  const kWaitingPrefix = "rillrunner:";
  // Bigger files wait in IndexedDB's queue only: base64 in localStorage would cost each sync too much.
  const kWaitingMaxBytes = 512 * 1024;
  // Not the journals (SQLite's own) nor the screenshots, which the player gets through the share
  // sheet or a download: kept, they would only fill the browser's storage.
  const isKept = (path) => path.startsWith(kFolder) && !path.slice(kFolder.length).includes("/") && !/(-journal|-wal|-shm|\.png)$/.test(path);
  const local = (() => { try { return window.localStorage; } catch (e) { return null; } })();
  let FS = null, db = null, serial = 0;
  const latest = new Map();  // path → the serial number of its newest write
  const dirty = new Set();  // written without a sync since the last frame
  const refused = new Set();  // its last write was refused: logged once until one succeeds

  function toBase64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    const s = atob(text), bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  const describe = (error) => (error && error.name ? error.name + (error.message ? ": " + error.message : "") : String(error));

  function report(path, error, waiting) {
    if (refused.has(path)) return;
    refused.add(path);
    console.error(`Rillrunner: the browser's storage refused ${path} (${describe(error)}); ` +
      (waiting ? "a copy waits in localStorage" : "it is kept for this session only") + ", and the next change tries again");
  }
  function openDatabase() {
    return new Promise((resolve) => {
      const unusable = (error) => {
        console.error(`Rillrunner: no IndexedDB (${describe(error)}); progress is kept in localStorage only, up to its few megabytes`);
        resolve(null);
      };
      let request;
      try { request = indexedDB.open(kDatabase, 1); } catch (e) { unusable(e); return; }
      request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => unusable(request.error);
    });
  }
  function readAll() {
    return new Promise((resolve, reject) => {
      const files = db.transaction(kFiles, "readonly").objectStore(kFiles);
      const keys = files.getAllKeys(), values = files.getAll();
      values.onsuccess = () => resolve(new Map(keys.result.map((key, i) => [key, values.result[i]])));
      values.onerror = () => reject(values.error);
      keys.onerror = () => reject(keys.error);
    });
  }
  function waitingPaths() {
    const paths = [];
    if (!local) return paths;
    for (let i = 0; i < local.length; ++i) {
      const key = local.key(i);
      if (key.startsWith(kWaitingPrefix) && isKept(key.slice(kWaitingPrefix.length))) paths.push(key.slice(kWaitingPrefix.length));
    }
    return paths;
  }
  // A copy in localStorage until IndexedDB has the write; false when there is none.
  function keepWaiting(path, bytes) {
    if (!local) return false;
    try {
      if (bytes.length <= kWaitingMaxBytes) { local.setItem(kWaitingPrefix + path, toBase64(bytes)); return true; }
    } catch (e) { /* full: IndexedDB's queue alone carries it */ }
    // An older waiting copy must not come back over this write at the next start.
    local.removeItem(kWaitingPrefix + path);
    return false;
  }

  // Writes the files' current bytes through to IndexedDB in one transaction; `strict` when the game
  // asked for the write to be stored (a sync), so the browser flushes it to disk.
  function writeThrough(paths, strict, waitingAlready = false) {
    const writes = [];
    for (const path of paths) {
      let bytes;
      try { bytes = FS.readFile(path); } catch (e) { continue; }  // gone since: its deletion says so
      const number = ++serial;
      latest.set(path, number);
      writes.push({ path, bytes, number, waiting: waitingAlready || keepWaiting(path, bytes) });
    }
    if (writes.length === 0) return;
    if (!db) {
      for (const w of writes) if (!w.waiting) report(w.path, new Error("too large for localStorage"), false);
      return;
    }
    let transaction;
    try {
      transaction = db.transaction(kFiles, "readwrite", { durability: strict ? "strict" : "relaxed" });
      const files = transaction.objectStore(kFiles);
      for (const w of writes) files.put(w.bytes, w.path);
    } catch (e) {
      for (const w of writes) report(w.path, e, w.waiting);
      if (transaction) transaction.abort();
      return;
    }
    transaction.oncomplete = () => {
      for (const w of writes) {
        refused.delete(w.path);
        if (latest.get(w.path) === w.number) { latest.delete(w.path); if (local) local.removeItem(kWaitingPrefix + w.path); }
      }
    };
    transaction.onabort = () => { for (const w of writes) report(w.path, transaction.error, w.waiting); };
    if (transaction.commit) transaction.commit();
  }
  function forget(path) {
    latest.set(path, ++serial);
    dirty.delete(path);
    if (local) local.removeItem(kWaitingPrefix + path);
    if (!db) return;
    try { db.transaction(kFiles, "readwrite").objectStore(kFiles).delete(path); } catch (e) { report(path, e, false); }
  }

  const absolute = (path) => (path.startsWith("/") ? path : FS.cwd().replace(/\/$/, "") + "/" + path);
  // Every file of the in-memory file system shares these stream operations.
  function watchFileSystem() {
    FS.writeFile("/persist/.probe", "");
    const ops = FS.lookupPath("/persist/.probe").node.stream_ops;
    FS.unlink("/persist/.probe");
    const sync = ops.fsync, write = ops.write;
    ops.write = function (stream) {
      const result = write.apply(this, arguments);
      if (stream.path && isKept(stream.path)) dirty.add(stream.path);
      return result;
    };
    ops.fsync = function (stream) {
      const result = sync ? sync.apply(this, arguments) : 0;
      if (stream.path && isKept(stream.path)) { dirty.delete(stream.path); writeThrough([stream.path], true); }
      return result;
    };
    const unlink = FS.unlink, rename = FS.rename;
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (isKept(absolute(path))) forget(absolute(path));
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (isKept(absolute(from))) forget(absolute(from));
      if (isKept(absolute(to))) writeThrough([absolute(to)], true);
      return result;
    };
  }

  return {
    // Fills /persist before the game starts: IndexedDB's files, then the newer copies waiting in
    // localStorage (written again to IndexedDB, so an older page's copies move there).
    async load(fs) {
      FS = fs;
      FS.mkdir("/persist");
      db = await openDatabase();
      let files = new Map();
      if (db) {
        try { files = await readAll(); } catch (e) { console.error(`Rillrunner: cannot read the stored progress (${describe(e)})`); }
      }
      const waiting = waitingPaths();
      for (const path of waiting) {
        try { files.set(path, fromBase64(local.getItem(kWaitingPrefix + path))); } catch (e) {
          console.warn(`Rillrunner: a damaged copy of ${path} in localStorage is dropped (${describe(e)})`);
          local.removeItem(kWaitingPrefix + path);
        }
      }
      for (const [path, bytes] of files) {
        if (typeof path === "string" && isKept(path) && bytes instanceof Uint8Array) FS.writeFile(path, bytes);
      }
      watchFileSystem();
      writeThrough(waiting.filter((path) => files.has(path)), true, true);
    },
    // After each frame: the files written without a sync, in one transaction.
    endFrame() {
      if (dirty.size === 0) return;
      const paths = [...dirty];
      dirty.clear();
      writeThrough(paths, false);
    },
    // For tests: the bytes IndexedDB holds for `path`, or null.
    stored(path) {
      return new Promise((resolve) => {
        if (!db) { resolve(null); return; }
        const request = db.transaction(kFiles, "readonly").objectStore(kFiles).get(path);
        request.onsuccess = () => resolve(request.result || null);
        request.onerror = () => resolve(null);
      });
    },
  };
})();
