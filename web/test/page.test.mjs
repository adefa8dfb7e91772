// Drives the browser build in Debian's headless chromium as a phone (viewport, touch, pixel ratio):
// consent, the menu, a run whose lanes follow taps on either half, a death, and the preferences
// still there after a reload. Usage: node web/test/page.test.mjs URL [SCREENSHOT_FOLDER]
import puppeteer from "puppeteer-core";
import assert from "node:assert/strict";

const url = process.argv[2];
const shots = process.argv[3] || "/tmp";
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
const problems = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  const page = await browser.newPage();
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning" && !/GPU stall|swiftshader|WebGL/i.test(m.text())) problems.push(m.type() + ": " + m.text()); });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile" });
  const events = async () => (await page.evaluate(() => window.rillrunner.trace())).split("\n").filter(Boolean).map((l) => JSON.parse(l));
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
    const png = await page.screenshot({ path: `${shots}/${file}`, encoding: "base64" });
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

  const start = Date.now();
  await page.goto(url);
  await waitFor("the game to start", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  const consent = "Canvas/AdConsentPanel/Card/OkButton";
  await waitFor("the consent card", async () => (await element(consent)) !== null);
  console.log(`consent card after ${Date.now() - start} ms`);
  await notBlank("web-consent.png");
  await tapElement(consent);
  await waitFor("the menu", async () => (await element("Canvas/ShopButton")) !== null);
  console.log(`menu after ${Date.now() - start} ms`);
  await notBlank("web-menu.png");

  // A run: a tap starts it (the first one opens with the tutorial); then taps on either half.
  const area = await page.evaluate(() => window.rillrunner.playRect());
  const left = { x: area.x + area.w * 0.2, y: area.y + area.h * 0.6 }, right = { x: area.x + area.w * 0.8, y: area.y + area.h * 0.6 };
  await page.touchscreen.tap(area.x + area.w / 2, area.y + area.h * 0.6);
  await waitFor("the run's scene", async () => (await events()).some((e) => e.ev === "scene" && /Game/.test(JSON.stringify(e))));
  await sleep(1500);
  const before = (await events()).filter((e) => e.ev === "lane").length;
  for (let i = 0; i < 6; ++i) { await page.touchscreen.tap(i % 2 ? right.x : left.x, left.y); await sleep(350); }
  const lanes = (await events()).filter((e) => e.ev === "lane").slice(before);
  console.log("lanes after taps:", JSON.stringify(lanes.slice(0, 6)));
  assert.ok(lanes.length >= 4, "taps on the halves change lanes (" + lanes.length + " lane changes)");
  await notBlank("web-run.png");
  const frameStats = await page.evaluate(() => { const s = window.rillrunner.stats.samples.slice(-300).sort((a, b) => a - b); return { median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)], max: s[s.length - 1] }; });
  console.log("frame time in the page (ms, last 300 frames):", JSON.stringify(frameStats));

  // Standing still in one lane ends the run sooner or later.
  await waitFor("a death", async () => (await events()).some((e) => e.ev === "death"), 120);
  await sleep(2500);
  await notBlank("web-game-over.png");

  // A reload keeps the preferences: no consent card again, the consent stored.
  await page.reload();
  await waitFor("the game to start again", () => page.evaluate(() => window.rillrunner && window.rillrunner.ready), 60);
  await sleep(3000);
  const again = await events();
  assert.ok(!again.some((e) => e.ev === "prefs_cleared"), "the preferences survive the reload");
  assert.equal(await element(consent), null, "no consent card after a reload");
  assert.deepEqual(problems, [], "no console errors");
  console.log("web page test passed");
} finally {
  await browser.close();
}
