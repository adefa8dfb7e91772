// Measures what a phone downloads before the first screen and how long that takes over Chromium's
// "Fast 4G" profile (9 Mbit/s down, 1.5 Mbit/s up, 165 ms latency, with the browser's 0.9 factor),
// with an empty cache. The first screen is the consent card, or the menu when consent is already
// stored. Usage: node web/test/first-screen.mjs URL [RUNS]; prints the bytes and the median time.
import puppeteer from "puppeteer-core";

const url = process.argv[2];
const runs = Number(process.argv[3] || 3);
const fast4g = { offline: false, latency: 60 * 2.75, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 };
const firstScreen = ["Canvas/AdConsentPanel/Card/OkButton", "Canvas/AdConsentPanel/Card/NoThanksButton", "Canvas/PlayButton"];
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  // Chromium refuses to start as root inside its sandbox; a player's browser keeps it.
  args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update", "--no-first-run"],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const times = [];
let bytes = 0;
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile" });
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", fast4g);
    let transferred = 0;
    cdp.on("Network.loadingFinished", (e) => { transferred += e.encodedDataLength; });
    const start = Date.now();
    await page.goto(url);
    for (;;) {
      const shown = await page.evaluate((paths) => !!window.rillrunner && paths.some((p) => window.rillrunner.elementCentre && window.rillrunner.elementCentre(p) !== null), firstScreen).catch(() => false);
      if (shown) break;
      if (Date.now() - start > 120000) throw new Error("no first screen within 120 s");
      await sleep(50);
    }
    times.push(Date.now() - start);
    bytes = transferred;
    await context.close();
  }
} finally {
  await browser.close();
}
times.sort((a, b) => a - b);
console.log(`transferred before the first screen: ${(bytes / 1e6).toFixed(2)} MB`);
console.log(`first screen over Fast 4G: median ${(times[times.length >> 1] / 1000).toFixed(1)} s of ${times.map((t) => (t / 1000).toFixed(1)).join(", ")}`);
