// The game in a web page, played in Debian's headless Chromium through puppeteer-core:
//
//   node site_test.mjs URL GRAPHIC_DIR
//
// URL serves the built site; GRAPHIC_DIR holds the game's pictures, which the checks look for on
// the canvas. Every wait is on what the page shows or counts, with generous limits for a busy
// machine. Prints the figures it measured: time to the title, frames per second, pause and resume.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { check, finish, instrumentPage, launchChromium, newTestPage } from "./page_watch.mjs";

const [url, graphic] = process.argv.slice(2);
if (!url || !graphic) {
  console.error("usage: node site_test.mjs URL GRAPHIC_DIR");
  process.exit(2);
}
const kArcherMin = { x: 15, y: 31 };

const chromium = await launchChromium();
const browser = chromium.browser;
try {
  const page = await newTestPage(browser);
  await page.evaluateOnNewDocument(instrumentPage);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  for (const name of ["タイトル画面.png", "failed.png", "clear.png", "tirpa.png", "tirpa_ya.png"])
    await page.evaluate((n, data) => tbTest.addPicture(n, data), name, readFileSync(join(graphic, name)).toString("base64"));

  // The title on screen, and how long after navigation it came.
  await page.waitForFunction(() => tbTest.shows("タイトル画面.png"), { polling: 50 });
  check(true, "the title is on the canvas");
  await page.waitForFunction(() => tbTest.titleFrame() !== null, { polling: 50 });
  const load = await page.evaluate(() => {
    const loaded = (end) => performance.getEntriesByType("resource").find((r) => r.name.endsWith(end)).responseEnd;
    return { title: tbTest.titleFrame(), wasm: loaded(".wasm"), data: loaded(".data"), first: tbTest.frames[0] };
  });
  console.log(`figure: title on screen ${load.title.drawn.toFixed(0)} ms after navigation (program downloaded at ` +
              `${load.wasm.toFixed(0)} ms, data at ${load.data.toFixed(0)} ms, first frame at ${load.first.toFixed(0)} ms, ` +
              `the title's at ${load.title.put.toFixed(0)} ms)`);

  // The page: crisp whole-number scale, letterboxed, no context menu over the canvas.
  const layout = await page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    const stage = document.getElementById("stage").getBoundingClientRect();
    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    const canvas = document.getElementById("canvas");
    return { w: box.width, h: box.height, left: box.left - stage.left, right: stage.right - box.right,
             pixels: [canvas.width, canvas.height], menuBlocked: !canvas.dispatchEvent(menu),
             rendering: getComputedStyle(canvas).imageRendering };
  });
  check(layout.w === 1280 && layout.h === 960 && layout.pixels.join() === "640,480",
        `the canvas is its 640 x 480 pixels scaled twice (${layout.w} x ${layout.h}, ${layout.pixels})`);
  check(Math.abs(layout.left - layout.right) <= 1, "the canvas is centred");
  check(layout.rendering === "pixelated", "the canvas scales without smoothing");
  check(layout.menuBlocked, "the right button brings no context menu over the canvas");

  // Page coordinates of a surface pixel's centre.
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];

  // No audio until the player shows up: a page only looked at never pays for opening it. The
  // click on the title starts play and lets the sound run: suspended first, as a browser that
  // blocks sound until a click would hold it.
  await page.waitForFunction(() => tbTest.frames.length > 30);  // the title takes clicks from its 11th frame
  check(await page.evaluate(() => tbTest.audioState()) === "none", "no audio context before the player moves");
  await page.mouse.move(...at(200, 240));
  await page.waitForFunction(() => tbTest.audioState() !== "none");
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  check(await page.evaluate(() => tbTest.audioState()) === "suspended", "the audio context was suspended");
  // The game reads the buttons once a frame: the button stays down till the game has seen it.
  await page.mouse.down();
  await page.waitForFunction(() => tbTest.archerAt(200, 240), { polling: 50 });
  await page.mouse.up();
  check(true, "the click starts play with the archer under the pointer");
  await page.waitForFunction(() => tbTest.audioState() === "running");
  check(true, "the audio context runs after the click");

  // The archer follows the pointer exactly, also outside the canvas while a button is held.
  for (const [x, y] of [[123, 77], [400, 301]]) {
    await page.mouse.move(...at(x, y));
    await page.waitForFunction((px, py) => tbTest.archerAt(px, py), { polling: 50 }, x, y);
    check(true, `the archer is at (${x}, ${y}) where the pointer is`);
  }
  await page.mouse.move(...at(300, 200));
  await page.mouse.down({ button: "right" });
  await page.mouse.move(box.left - 60, at(0, 150)[1]);
  await page.waitForFunction((px, py) => tbTest.archerAt(px, py), { polling: 50 }, kArcherMin.x, 150);
  check(true, "with a button held left of the canvas the archer follows to its left edge, at the pointer's height");
  await page.mouse.up({ button: "right" });

  // Holding the left button shoots.
  await page.mouse.move(...at(100, 260));
  await page.waitForFunction(() => tbTest.archerAt(100, 260), { polling: 50 });
  await page.mouse.down();
  await page.waitForFunction(() => tbTest.arrowRightOf(100, 260), { polling: 50 });
  check(true, "holding the left button shoots arrows");
  await page.mouse.up();

  // Sixty frames a second of the game's own, over five seconds.
  const rate = await page.evaluate(async () => {
    const start = tbTest.frames.length;
    const t0 = performance.now();
    await new Promise((done) => {
      const look = () => (performance.now() - t0 >= 5000 ? done() : setTimeout(look, 100));
      look();
    });
    const times = tbTest.frames.slice(start);
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const seconds = (times[times.length - 1] - times[0]) / 1000;
    return { fps: (times.length - 1) / seconds, ahead: times.length - 1 - seconds * 60, median: gaps[gaps.length >> 1],
             p99: gaps[Math.floor(gaps.length * 0.99)], worst: gaps[gaps.length - 1] };
  });
  console.log(`figure: ${rate.fps.toFixed(2)} frames per second; frame gap median ${rate.median.toFixed(1)} ms, ` +
              `99th percentile ${rate.p99.toFixed(1)} ms, worst ${rate.worst.toFixed(1)} ms`);
  // The schedule is the game's own: a frame every 1/60 s, never faster, whatever the browser's
  // refresh; how many frames a busy machine lets through is the figure above. A frame held up by
  // less than four frames' time is made up on the animation frames that follow, one each (the
  // pacer keeps its schedule), so the five seconds may hold up to four frames more than their 300,
  // and one more at the window's edges.
  check(rate.median > 16.0 && rate.median < 17.4 && rate.ahead <= 5,
        `the game's frames follow its own 60 per second schedule (${rate.ahead.toFixed(1)} frames ahead of it)`);

  // A hidden page pauses the game; shown again it goes on at its pace, with no rush of frames.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const pause = await page.evaluate(async () => {
    const t0 = performance.now();
    await new Promise((done) => setTimeout(done, 2000));
    // The last frames may still have been under way when the page was hidden.
    return { late: tbTest.framesSince(t0 + 500) };
  });
  check(pause.late === 0, `no frame while the page is hidden (${pause.late} in 1.5 s)`);
  const resumedAt = await page.evaluate(() => performance.now());
  await setHidden(false);
  await page.waitForFunction((t) => tbTest.framesSince(t) >= 60, { polling: 50 }, resumedAt);
  const resume = await page.evaluate((t) => {
    const times = tbTest.frames.filter((f) => f >= t);
    return { first: times[0] - t, burst: times.filter((f) => f < times[0] + 250).length };
  }, resumedAt);
  console.log(`figure: after showing the page again the first frame came in ${resume.first.toFixed(0)} ms, ` +
              `${resume.burst} frames in its first 250 ms`);
  check(resume.burst <= 17, "shown again, the game does not race to catch up");

  // A run played to its end: the archer stays in the enemies' way until her lives are gone.
  await page.mouse.move(...at(300, 240));
  await page.waitForFunction(() => tbTest.shows("failed.png") || tbTest.shows("clear.png"),
                             { polling: 200, timeout: 600_000 });
  check(true, "the run was played to the result screen");
} finally {
  await chromium.close();
}
finish("all web page checks passed");
