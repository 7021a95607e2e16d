// The canvas's context lost and given back, in Debian's headless Chromium through puppeteer-core:
//
//   node lost_context_test.mjs URL
//
// When the browser's GPU process goes (a driver reset, a crash; here the DevTools protocol's
// Browser.crashGpuProcess) Chromium takes every canvas's 2D context away, the game's too although
// it is kept in memory, and gives it back cleared (the contextlost and contextrestored events).
// Playing, the game paints its next frame anyway; paused, it paints none until the player acts,
// and the page must show its last picture again itself. Every wait is on what the page reports:
// the game's frames (TIRPA_PROGRESS), the pictures put on the canvas, the context's events and the
// browser's animation frames.
import { check, finish, instrumentPage, keepProgress, launchChromium, newTestPage } from "./page_watch.mjs";

const [url] = process.argv.slice(2);
if (!url) {
  console.error("usage: node lost_context_test.mjs URL");
  process.exit(2);
}

// Runs in the page before its scripts: the canvas's context events, in order, with their times.
function watchContext() {
  window.tbContext = [];
  window.addEventListener("DOMContentLoaded", () => {
    const canvas = document.getElementById("canvas");
    for (const name of ["contextlost", "contextrestored"])
      canvas.addEventListener(name, () => tbContext.push({ name, t: performance.now() }));
  });
}

// What the canvas shows against the last picture the game presented (SDL's image of its window):
// how many pixels differ and how many are not opaque.
function canvasAgainstLastFrame() {
  const canvas = document.getElementById("canvas");
  const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const last = Module.SDL2.image.data;
  let differ = 0, clear = 0;
  for (let i = 0; i < shown.length; i += 4) {
    if (shown[i + 3] !== 255) clear += 1;
    if (shown[i] !== last[i] || shown[i + 1] !== last[i + 1] || shown[i + 2] !== last[i + 2]) differ += 1;
  }
  return { differ, clear };
}

const kCases = [
  { name: "in play", pause: false },
  // The pause key (P) stops the frames: the page shows the dimmed picture and nothing paints again.
  { name: "paused", pause: true },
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
    const waitFor = (fn, ...args) => page.waitForFunction(fn, { polling: 20 }, ...args);

    // Into play: a click on the title.
    await waitFor(() => tbReports.length > 30 && tbReports.at(-1).screen === "Title");
    const box = await page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, scale: b.width / 640 };
    });
    await page.mouse.move(box.left + 200 * box.scale, box.top + 240 * box.scale);
    await page.mouse.down();
    await waitFor(() => tbReports.at(-1).screen === "Play");
    await page.mouse.up();
    if (c.pause) {
      const pressed = await page.evaluate(() => performance.now());
      await page.keyboard.press("p");
      // The paused picture: a frame put after the key with no game frame reported after it.
      await waitFor((t) => tbTest.frames.at(-1) > t && tbTest.frames.at(-1) > tbReports.at(-1).t, pressed);
    }
    const reportsBefore = await page.evaluate(() => tbReports.length);

    await gpu.send("Browser.crashGpuProcess");
    await waitFor(() => tbContext.length >= 2);
    const events = await page.evaluate(() => tbContext.map((e) => e.name).join(","));
    check(events === "contextlost,contextrestored", `${c.name}: the canvas's context was lost and given back (${events})`);
    // Two of the browser's animation frames after the context came back: the game had its turns.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shown = await page.evaluate(canvasAgainstLastFrame);
    check(shown.differ === 0 && shown.clear === 0,
          `${c.name}: the canvas shows the game's last picture again (${shown.differ} pixels differ, ${shown.clear} not opaque)`);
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
