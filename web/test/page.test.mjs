// Drives the browser build in Debian's headless chromium as a phone (viewport, touch, pixel ratio):
// consent, the menu, a run whose lanes follow taps on either half with its sound played by the
// worklet, a death, the screenshot shared (downloaded: this browser has no share sheet), every sound
// decoded to its source's length, the progress and the analytics lines in IndexedDB and still there
// after a reload, an older page's copies in localStorage moved over, a second tab waiting for the
// first to close, and a refused write logged
// while its copy waits in localStorage. Usage: node web/test/page.test.mjs URL [SCREENSHOT_FOLDER]
import puppeteer from "puppeteer-core";
import assert from "node:assert/strict";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";

const url = process.argv[2];
const shots = process.argv[3] || "/tmp";
mkdirSync(shots, { recursive: true });
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
const problems = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  let page = await browser.newPage();
  // Errors from the browser, the page or the game's own log (which reaches the console as lines);
  // warnings too, except the software renderer's.
  const tolerated = /GPU stall|swiftshader|WebGL/i;
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error" || m.type() === "warning" && !tolerated.test(text) || /\[(error|warning)\]/.test(text)) problems.push(m.type() + ": " + text);
  });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile" });
  const events = async () => (await page.evaluate(() => window.rillrunner.trace())).split("\n").filter(Boolean).map((l, i) => ({ ...JSON.parse(l), line: i }));
  const waitFor = async (what, test, seconds = 30) => {
    for (let i = 0; i < seconds * 10; ++i) { if (await test()) return; await sleep(100); }
    assert.fail("timed out waiting for " + what);
  };
  const element = (path) => page.evaluate((p) => window.rillrunner.elementCentre(p), path);
  const tapElement = async (path) => {
    await waitFor(path, async () => (await element(path)) !== null);
    const at = await element(path);
    await page.touchscreen.tap(at.x, at.y);
  };
  const notBlank = async (file) => {
    const png = await page.screenshot({ encoding: "base64" });
    writeFileSync(`${shots}/${file}`, Buffer.from(png, "base64"));
    // Many colours drawn, not one cleared canvas: the screenshot is read back in the page.
    const colours = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = "data:image/png;base64," + data;
      await img.decode();
      const probe = document.createElement("canvas");
      probe.width = 64; probe.height = 128;
      const g = probe.getContext("2d"); g.drawImage(img, 0, 0, 64, 128);
      const d = g.getImageData(0, 0, 64, 128).data, seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
      return seen.size;
    }, png);
    assert.ok(colours > 8, `${file} looks blank (${colours} colours)`);
  };

  // The trace, the game's own account of what happened (one JSON object a line).
  const since = (events, from) => events.filter((e) => e.line > from.line);
  const waitForEvent = async (what, test, seconds = 30, after = null) => {
    let found = null;
    await waitFor(what, async () => {
      const all = await events();
      found = (after ? since(all, after) : all).find(test) || null;
      return found !== null;
    }, seconds);
    return found;
  };
  const panel = (name) => (e) => e.ev === "panel" && e.name === name && e.active;
  const scene = (name) => (e) => e.ev === "scene" && e.name === name;
  const play = () => page.evaluate(() => window.rillrunner.playRect());
  const tapSide = async (right) => {
    const r = await play();
    await page.touchscreen.tap(r.x + r.w * (right ? 0.8 : 0.2), r.y + r.h * 0.6);
  };
  // A tap on one half and the lane the trace reports next.
  const laneAfterTap = async (right, after) => {
    await tapSide(right);
    return waitForEvent("a lane change", (e) => e.ev === "lane", 10, after);
  };

  const start = Date.now();
  await page.goto(url);
  await waitFor("the game to start", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  const consent = "Canvas/AdConsentPanel/Card/OkButton";
  await waitFor("the consent card", async () => (await element(consent)) !== null);
  const firstScreenMs = Date.now() - start;
  await notBlank("web-consent.png");
  // The accept button stays greyed out until the switch is ticked.
  await tapElement("Canvas/AdConsentPanel/Card/ConsentSwitch/Box");
  await sleep(300);
  await tapElement(consent);
  const menu = await waitForEvent("the menu", scene("MainMenu"));
  await sleep(1500);
  await notBlank("web-menu.png");

  // The centred character starts the first run, which is the tutorial. Its prompts wait for a tap
  // on the half they point to: right, left, right, left, each one a lane change.
  // The carousel takes a moment to settle on its first character; until then a tap only shows the hint.
  const startRun = async (after) => {
    for (let i = 0; i < 10; ++i) {
      const r = await play();
      await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
      await sleep(1000);
      const next = since(await events(), after).find((e) => e.ev === "scene");
      if (next) return next;
    }
    assert.fail("a tap on the centred character starts a run");
  };
  let mark = await startRun(menu);
  assert.equal(mark.name, "Tutorial", "the first run is the tutorial");
  const tutorialLanes = [];
  for (const right of [true, false, true, false]) {
    mark = await waitForEvent("a tap prompt", panel(right ? "RightTapPrompt" : "LeftTapPrompt"), 30, mark);
    await sleep(200);
    mark = await laneAfterTap(right, mark);
    tutorialLanes.push(mark.lane);
  }
  console.log("tutorial lanes after taps right, left, right, left:", tutorialLanes.join(", "));
  assert.deepEqual(tutorialLanes, ["Right", "Centre", "Right", "Centre"], "taps on either half move that way");
  await notBlank("web-tutorial.png");
  // Steer into the open left lane, let the stones pass, then take the elixir in the centre.
  mark = await waitForEvent("the steering prompt", panel("SteerPrompt"), 30, mark);
  await sleep(300);
  mark = await laneAfterTap(false, mark);
  assert.equal(mark.lane, "Left");
  mark = await waitForEvent("the elixir prompt", panel("ElixirPrompt"), 30, mark);
  mark = await waitForEvent("the stones passed", (e) => e.ev === "score", 30, mark);
  await sleep(700);
  mark = await laneAfterTap(true, mark);
  assert.equal(mark.lane, "Centre");
  await waitForEvent("the elixir", (e) => e.ev === "collect", 15, mark);

  // The run itself.
  const run = await waitForEvent("the run's scene", scene("Game"), 30, mark);
  await sleep(1500);
  const framesAtRun = await page.evaluate(() => window.rillrunner.stats.samples.length);
  const chunksAtRun = await page.evaluate(() => window.rillrunner.sound.chunksPlayed);
  const runStarted = Date.now();
  mark = run;
  const runLanes = [];
  let loudest = 0;
  for (const right of [false, true, true, false]) {
    const died = (await events()).some((e) => e.ev === "death" && e.f > run.f);
    if (died) break;
    mark = await laneAfterTap(right, mark);
    loudest = Math.max(loudest, await page.evaluate(() => window.rillrunner.sound.loudestOfLastMix()));
    runLanes.push(mark.lane);
    await sleep(250);
  }
  console.log("run lanes after taps left, right, right, left:", runLanes.join(", "));
  assert.ok(runLanes.length >= 2, "the run took lane taps before its end");
  assert.deepEqual(runLanes, ["Left", "Centre", "Right", "Centre"].slice(0, runLanes.length));
  await notBlank("web-run.png");

  // Standing still in one lane ends the run sooner or later.
  const death = await waitForEvent("a death", (e) => e.ev === "death", 120, run);
  const frameStats = await page.evaluate((from) => {
    const s = window.rillrunner.stats.samples.slice(from).sort((a, b) => a - b);
    return { frames: s.length, median: +s[s.length >> 1].toFixed(2), p95: +s[Math.floor(s.length * 0.95)].toFixed(2), max: +s[s.length - 1].toFixed(2) };
  }, framesAtRun);
  frameStats.fps = +(frameStats.frames / ((Date.now() - runStarted) / 1000)).toFixed(1);
  console.log("the run's frame time in the page (ms of game code and drawing per frame):", JSON.stringify(frameStats));
  // The sound went through the worklet all through the run: chunks of 1024 frames came back played.
  const played = (await page.evaluate(() => window.rillrunner.sound.chunksPlayed)) - chunksAtRun;
  const runSeconds = (Date.now() - runStarted) / 1000;
  console.log(`sound: the worklet played ${(played * 1024 / 44100).toFixed(1)} s in the run's ${runSeconds.toFixed(1)} s`);
  assert.ok(played * 1024 / 44100 > runSeconds * 0.5, "the worklet played the mixer's sound");
  // And what it played was not silence: the run's music and effects reached the mix.
  console.log(`sound: the loudest sample mixed during the taps was ${loudest.toFixed(3)}`);
  assert.ok(loudest > 0.01, "the mixer's output was silent");
  await waitForEvent("the game-over screen", scene("GameOver"), 30, death);
  await sleep(2000);
  await notBlank("web-game-over.png");

  // Sharing: headless chromium has no share sheet, so the screenshot is downloaded as a PNG file.
  const downloads = `${shots}/downloads`;
  rmSync(downloads, { recursive: true, force: true });
  mkdirSync(downloads, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
  let downloadName = null;
  cdp.on("Browser.downloadWillBegin", (e) => { downloadName = e.suggestedFilename; });
  const downloaded = new Promise((resolve) => cdp.on("Browser.downloadProgress", (e) => { if (e.state === "completed") resolve(e.guid); }));
  assert.equal(await page.evaluate(() => typeof navigator.share), "undefined", "this browser has no share sheet");
  await tapElement("Canvas/ShareButton");
  const guid = await Promise.race([downloaded, sleep(15000).then(() => null)]);
  assert.ok(guid, "the share downloads the screenshot");
  const picture = readFileSync(`${downloads}/${guid}`);
  assert.equal(downloadName, "Rillrunner_Screenshot.png");
  assert.deepEqual([...picture.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], "the download is a PNG");
  assert.ok(picture.length > 10000, "the PNG holds a picture");
  assert.ok((await events()).some((e) => e.ev === "share" && e.via === "sheet"), "the game asked for the share sheet");
  rmSync(downloads, { recursive: true, force: true });
  const before = await events();
  assert.ok(!before.some((e) => e.ev === "log" && /has not decoded/.test(e.text)), "every sound was decoded");
  // Each sound, shipped compressed, decodes to exactly its source's length: the encoder's delay and
  // padding are gone, so the music loops without a gap.
  const decoded = await page.evaluate(() => window.rillrunner.decodedFrames);
  const sources = new URL("../../build/default/data/Audio/", import.meta.url);
  for (const name of readdirSync(sources).filter((n) => n.endsWith(".wav"))) {
    const wav = readFileSync(new URL(name, sources));
    let at = 12, frames = -1;
    const channels = wav.readUInt16LE(22), bytesPerSample = wav.readUInt16LE(34) / 8;
    while (at + 8 <= wav.length) {
      const size = wav.readUInt32LE(at + 4);
      if (wav.toString("latin1", at, at + 4) === "data") { frames = size / (channels * bytesPerSample); break; }
      at += 8 + size + (size & 1);
    }
    assert.equal(decoded[name.replace(/\.wav$/, "")], frames, name + " decodes to its own length");
  }

  // What the game stored is in IndexedDB while the page is still shown: the SQLite files from their
  // syncs, the analytics lines from the frame that wrote them; nothing waits in localStorage any more.
  await sleep(500);
  const storage = await page.evaluate(async () => {
    const FS = Module.FS, out = {};
    for (const name of FS.readdir("/persist").filter((n) => FS.isFile(FS.stat("/persist/" + n).mode))) {
      const stored = await window.RillrunnerStorage.stored("/persist/" + name);
      const memory = FS.readFile("/persist/" + name);
      out[name] = { bytes: memory.length, stored: stored !== null, same: stored !== null && stored.length === memory.length && stored.every((b, i) => b === memory[i]) };
    }
    out.waiting = Object.keys(localStorage).filter((k) => k.startsWith("rillrunner:"));
    return out;
  });
  console.log("stored in IndexedDB:", JSON.stringify(storage));
  assert.deepEqual(storage.waiting, [], "every write reached IndexedDB");
  for (const [name, file] of Object.entries(storage)) {
    // The screenshot went to the player; kept, it would only fill the browser's storage.
    if (name.endsWith(".png")) assert.ok(!file.stored, name + " is not kept");
    else if (name !== "waiting") assert.ok(file.same, name + " is stored as the game wrote it");
  }
  assert.ok(storage["analytics.jsonl"] && storage["analytics.jsonl"].bytes > 0, "analytics lines were written and stored");

  // A reload keeps the preferences: no consent card again, the tutorial done, and straight to the menu.
  const reloaded = Date.now();
  await page.reload();
  await waitFor("the game to start again", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  await waitForEvent("the menu after the reload", scene("MainMenu"), 30);
  const menuMs = Date.now() - reloaded;
  console.log(`first screen after ${firstScreenMs} ms; the menu ${menuMs} ms after a reload`);
  const again = await events();
  assert.ok(!again.some((e) => e.ev === "prefs_cleared"), "the preferences survive the reload");
  assert.ok(again.some((e) => e.ev === "panel" && e.name === "AdConsentPanel" && !e.active), "the consent is remembered");
  assert.equal(await element(consent), null, "no consent card after a reload");
  const menuAgain = (await events()).find(scene("MainMenu"));
  assert.equal((await startRun(menuAgain)).name, "Game", "the finished tutorial is remembered");

  // An older page kept the files in localStorage, base64 under "rillrunner:<path>": they move into
  // IndexedDB once, and the player's progress with them.
  await page.evaluate(async () => {
    const FS = Module.FS;
    const db = await new Promise((resolve, reject) => { const r = indexedDB.open("rillrunner"); r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
    await new Promise((resolve) => { const t = db.transaction("files", "readwrite"); t.objectStore("files").clear(); t.oncomplete = resolve; });
    db.close();
    for (const name of ["prefs.db", "gameservices.db"]) {
      const bytes = FS.readFile("/persist/" + name);
      let s = "";
      for (const b of bytes) s += String.fromCharCode(b);
      localStorage.setItem("rillrunner:/persist/" + name, btoa(s));
    }
  });
  await page.reload();
  await waitFor("the game to start after the move", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  const menuMoved = await waitForEvent("the menu after the move", scene("MainMenu"), 30);
  assert.equal(await element(consent), null, "the consent moved over");
  assert.equal((await startRun(menuMoved)).name, "Game", "the finished tutorial moved over");
  await sleep(500);
  const moved = await page.evaluate(async () => ({
    waiting: Object.keys(localStorage).filter((k) => k.startsWith("rillrunner:")),
    prefs: (await window.RillrunnerStorage.stored("/persist/prefs.db")) !== null,
  }));
  assert.deepEqual(moved, { waiting: [], prefs: true }, "the copies left localStorage for IndexedDB");
  assert.deepEqual(problems, [], "no console errors");

  // A second tab of the game waits while the first plays (its older copy of the progress would be
  // stored over the first's), and starts with the progress once the first is closed.
  const second = await browser.newPage();
  second.on("pageerror", (e) => problems.push("second tab: page error: " + e.message));
  await second.goto(url);
  await sleep(3000);
  const waiting = await second.evaluate(() => ({
    ready: !!(window.rillrunner && window.rillrunner.ready),
    status: (document.getElementById("status") || {}).textContent || "",
  }));
  assert.equal(waiting.ready, false, "the second tab does not start while the first plays");
  assert.match(waiting.status, /open in another tab/, "the second tab says why it waits");
  await page.close();
  page = second;
  await waitFor("the second tab to start", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  await waitForEvent("the menu in the second tab", scene("MainMenu"), 30);
  assert.equal(await element(consent), null, "the second tab has the first one's progress");
  assert.deepEqual(problems, [], "no console errors in the second tab");

  // A browser that refuses the writes (its quota used up): the refusal is logged, the game plays on,
  // and the copy waiting in localStorage carries the consent over a reload.
  const refusing = await browser.createBrowserContext();
  page = await refusing.newPage();
  const logged = [];
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning" && !tolerated.test(m.text())) logged.push(m.text()); });
  page.on("pageerror", (e) => logged.push("page error: " + e.message));
  await page.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  });
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile" });
  await page.goto(url);
  await waitFor("the game to start without storage", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  await tapElement("Canvas/AdConsentPanel/Card/ConsentSwitch/Box");
  await sleep(300);
  await tapElement(consent);
  await waitForEvent("the menu without storage", scene("MainMenu"));
  const refusals = logged.filter((l) => /the browser's storage refused \/persist\/prefs\.db \(QuotaExceededError/.test(l));
  console.log("a refused write is logged as:", refusals[0]);
  assert.ok(refusals.length >= 1, "the refused write is logged");
  assert.ok(refusals.every((l) => /a copy waits in localStorage/.test(l)), "the log says where the write went");
  await page.reload();
  await waitFor("the game to start again without storage", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  await waitForEvent("the menu after a reload without storage", scene("MainMenu"), 30);
  assert.equal(await element(consent), null, "the waiting copy kept the consent");
  assert.deepEqual(logged.filter((l) => !/the browser's storage refused/.test(l)), [], "no other console errors");
  await refusing.close();
  console.log("web page test passed");
} finally {
  await browser.close();
}
