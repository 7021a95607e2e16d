// The canvas's context lost and given back, in Debian's headless Chromium through puppeteer-core:
//
//   node lost_context_test.mjs URL GRAPHIC_DIR
//
// When the browser's GPU process goes (a driver reset, a crash; here the DevTools protocol's
// Browser.crashGpuProcess) Chromium takes every canvas's 2D context away, the game's too although
// it is kept in memory, and gives it back cleared (the contextlost and contextrestored events).
// Playing, the game paints its next frame anyway, with every picture it had; paused, it paints
// none until the player acts, and the program must show its last picture again itself.
// GRAPHIC_DIR holds the game's pictures, which the checks look for on the canvas. Every wait is on
// what the page reports: the game's frames (TIRPA_PROGRESS), the frames it shows, the context's
// events and the browser's animation frames.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { check, finish, instrumentPage, keepProgress, launchChromium, newTestPage } from "./page_watch.mjs";

const [url, graphic] = process.argv.slice(2);
if (!url || !graphic) {
  console.error("usage: node lost_context_test.mjs URL GRAPHIC_DIR");
  process.exit(2);
}
const archer = readFileSync(join(graphic, "tirpa.png")).toString("base64");

// Runs in the page before its scripts: the canvas's context events, in order, with their times;
// and tbCanvasAgainst(name), what the canvas shows against a picture it showed before (the name of
// a window property): how many pixels differ and how many are not opaque.
function watchContext() {
  window.tbCanvasAgainst = (name) => {
    const shown = tbTest.screen().data;
    const before = window[name].data;
    let differ = 0, clear = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i + 3] !== 255) clear += 1;
      if (shown[i] !== before[i] || shown[i + 1] !== before[i + 1] || shown[i + 2] !== before[i + 2]) differ += 1;
    }
    return { differ, clear };
  };
  window.tbContext = [];
  window.addEventListener("DOMContentLoaded", () => {
    const canvas = document.getElementById("canvas");
    for (const name of ["contextlost", "contextrestored"])
      canvas.addEventListener(name, () => tbContext.push({ name, t: performance.now() }));
  });
}

// From now on the picture of the last frame the program showed is kept, in tbLastFrame: what the
// canvas showed right after that frame, before anything else could touch it.
function keepLastFrame() {
  const shown = Module.tirpa.onPresent;
  window.tbLastFrame = tbTest.screen();
  Module.tirpa.onPresent = (frame) => {
    shown(frame);
    window.tbLastFrame = tbTest.screen();
  };
}


const kCases = [
  // Playing, the frames go on: the canvas shows the last frame shown, whenever it is looked at.
  { name: "in play", pause: false, against: "tbLastFrame", what: "the game's last frame" },
  // The pause key (P) stops the frames: the page shows the dimmed picture and nothing paints again;
  // the canvas shows what it showed before the context went.
  { name: "paused", pause: true, against: "tbBeforeLoss", what: "its picture from before the loss" },
];

const chromium = await launchChromium();
try {
  const gpu = await chromium.browser.target().createCDPSession();
  for (const c of kCases) {
    const page = await newTestPage(chromium.browser);
    await page.evaluateOnNewDocument(keepProgress);
    await page.evaluateOnNewDocument(instrumentPage);
    await page.evaluateOnNewDocument(watchContext);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await page.evaluate((data) => tbTest.addPicture("tirpa.png", data), archer);
    const waitFor = (fn, ...args) => page.waitForFunction(fn, { polling: 20 }, ...args);

    // Into play: a click on the title.
    await waitFor(() => tbReports.length > 30 && tbReports.at(-1).screen === "Title");
    const box = await page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, scale: b.width / 640 };
    });
    await page.mouse.move(box.left + 200.5 * box.scale, box.top + 240.5 * box.scale);
    await page.mouse.down();
    await waitFor(() => tbReports.at(-1).screen === "Play");
    await page.mouse.up();
    await page.evaluate(keepLastFrame);
    if (c.pause) {
      await page.keyboard.press("p");
      // The paused picture, dimmed under its sign, is no frame of the game's: the canvas no longer
      // shows the last frame shown.
      await waitFor(() => tbCanvasAgainst("tbLastFrame").differ > 640 * 480 / 2);
    }
    const reportsBefore = await page.evaluate(() => tbReports.length);
    await page.evaluate(() => { window.tbBeforeLoss = tbTest.screen(); });

    await gpu.send("Browser.crashGpuProcess");
    await waitFor(() => tbContext.length >= 2);
    const events = await page.evaluate(() => tbContext.map((e) => e.name).join(","));
    check(events === "contextlost,contextrestored", `${c.name}: the canvas's context was lost and given back (${events})`);
    // Two of the browser's animation frames after the context came back: the game had its turns.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shown = await page.evaluate((name) => tbCanvasAgainst(name), c.against);
    check(shown.differ === 0 && shown.clear === 0,
          `${c.name}: the canvas shows ${c.what} again (${shown.differ} pixels differ, ${shown.clear} not opaque)`);
    if (!c.pause) {
      // The pictures the program keeps came through: the archer is drawn where the pointer is.
      const restored = await page.evaluate(() => tbContext.at(-1).t);
      const drawn = await page.waitForFunction((t) => tbTest.frames.at(-1) > t && tbTest.archerAt(200, 240),
                                               { polling: 20, timeout: 30_000 }, restored).then(() => true, () => false);
      check(drawn, `${c.name}: the frames after the loss draw the archer where the pointer is`);
    }
    if (c.pause) {
      const reportsAfter = await page.evaluate(() => tbReports.length);
      check(reportsAfter === reportsBefore, `${c.name}: the game stayed paused (${reportsAfter - reportsBefore} frames)`);
    }
    await page.close();
  }
} finally {
  await chromium.close();
}
finish("the game's picture comes back after a lost canvas context");
