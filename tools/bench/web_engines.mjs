// The web page's frame figures in each browser engine; run by web-engines.sh, which gives WebKit
// its X server:
//
//   node web_engines.mjs SITE_DIR [--seconds N] [--window WxH] [--ways] [ENGINE...]
//
// For each engine: a blank page's animation frames a second; the floor's (present_page.html's
// kFloor: a page that copies one 640 x 480 picture into its canvas each animation frame, shown as
// the game's page shows its canvas) and the game's (SITE_DIR, on its title and in play) animation
// frames a second and the time of their animation-frame callbacks (every callback the page hands
// requestAnimationFrame, timed with the page's clock: median, mean and 90th percentile); the
// game's own frames a second from its report. The report is the tests' (a line a frame, made and
// read in the page): the title is also timed without it, as a visitor's page runs. Beside them the
// floor the SDL build was measured against (kSdlFloor), for comparison. --window sizes the page
// (default 1400 x 1100, the tests').
// With --ways, instead: the same figures for each way a page can put a picture on its canvas
// (present_page.html, no program behind it), to tell the present's own cost in each engine.
import { kEngines, kViewport, openEngine } from "../../tests/web/engines.mjs";
import { keepProgress } from "../../tests/web/page_watch.mjs";
import { serveSite } from "../../tests/web/site_server.mjs";

const args = process.argv.slice(2);
const [site] = args;
let seconds = 5;
let ways = false;
let viewport = kViewport;
const engines = [];
for (let i = 1; i < args.length; i += 1) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--ways") ways = true;
  else if (args[i] === "--window") {
    const [width, height] = (args[++i] || "").split("x").map(Number);
    viewport = { width, height };
  }
  else engines.push(args[i]);
}
if (!site || !(seconds > 0) || !(viewport.width > 0 && viewport.height > 0) ||
    engines.some((e) => !kEngines.includes(e))) {
  console.error(`usage: node web_engines.mjs SITE_DIR [--seconds N] [--window WxH] [--ways] [${kEngines.join("|")}...]`);
  process.exit(2);
}
if (engines.length === 0) engines.push(...kEngines);

// Runs in the page before its scripts: every animation-frame callback timed.
function timeCallbacks() {
  const spans = window.tbCallbacks = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      return callback(time);
    } finally {
      spans.push([start, performance.now() - start]);
    }
  });
}

// The floor: one drawImage of a 640 x 480 picture a frame into an opaque 2D context, as the game's
// canvas is (platform/web/video), scaled as the game's page scales it.
const kFloor = "present_page.html?way=draw&alpha=0&scale=fit";
// The floor of the SDL build, a bare SDL page (the game's SDL libraries presenting one 640 x 480
// picture per animation frame), and the SDL game against it, as docs/performance.md gives them
// (2026-12-14, load average 3.3 to 5.5, the tests' 1400 x 1100 page): animation frames a second,
// and the game's play callback in milliseconds and over the bare page's (medians).
const kSdlFloor = {
  chromium: "bare SDL page 60.0 to 60.1 animation frames/s; the SDL game in play 59.5 to 60.1, its callback " +
            "2.50 to 2.80 ms, 1.47 to 3.11 times the bare page's",
  firefox: "bare SDL page 60.0 to 60.1 animation frames/s; the SDL game in play 60.0, its callback " +
           "2.20 to 2.32 ms, 1.19 to 1.81 times the bare page's",
  webkit: "bare SDL page 24.4 to 38.9 animation frames/s; the SDL game in play 16.6 to 25.3, its callback " +
          "1.5 to 3.0 times the bare page's (whole milliseconds)",
};

// The page clock's step: the smallest difference between two readings of performance.now() that
// differ, in ms.
function clockStep() {
  let step = Infinity;
  for (let i = 0, last = performance.now(); i < 100_000 && step > 0.001; i += 1) {
    const now = performance.now();
    if (now > last) step = Math.min(step, now - last);
    last = now;
  }
  return step;
}

// Over the next `seconds`: animation frames a second and the callbacks' times; the game's frames a
// second where its report is kept.
function measure(seconds) {
  return new Promise((done) => {
    const from = tbCallbacks.length, reportsFrom = window.tbReports ? tbReports.length : 0;
    const t0 = performance.now();
    setTimeout(() => {
      const spans = tbCallbacks.slice(from);
      const took = spans.map(([, d]) => d).sort((a, b) => a - b);
      const elapsed = (spans.at(-1)[0] - spans[0][0]) / 1000;
      const reports = window.tbReports ? tbReports.slice(reportsFrom) : [];
      done({
        rafs: (spans.length - 1) / elapsed,
        median: took[took.length >> 1], mean: took.reduce((a, b) => a + b, 0) / took.length,
        p90: took[Math.floor(took.length * 0.9)],
        frames: reports.length > 1 ? (reports.length - 1) / ((reports.at(-1).t - reports[0].t) / 1000) : null,
        screens: [...new Set(reports.map((r) => r.screen))].join(","),
        since: performance.now() - t0,
      });
    }, seconds * 1000);
  });
}

const show = (m) => `${m.rafs.toFixed(1)} animation frames/s` +
  (m.frames === null ? "" : `, ${m.frames.toFixed(1)} game frames/s`) +
  `; callback median ${m.median.toFixed(2)} ms, mean ${m.mean.toFixed(2)} ms, p90 ${m.p90.toFixed(2)} ms`;

const kWays = ["way=draw", "way=draw&read=1", "way=draw&alpha=0", "way=put", "way=put&read=1", "way=put&read=1&alpha=0", "way=put&scale=1", "way=put&scale=1&read=1",
               "way=put&read=1&smooth=1", "way=put&read=1&transform=1", "way=put&read=1&size=16x16",
               "way=put&layer=1", "way=put&read=1&layer=1", "way=gl", "way=bitmap"];
if (ways) {
  const server = await serveSite(new URL(".", import.meta.url).pathname, [timeCallbacks], { isolated: true });
  console.log(`window: ${viewport.width} x ${viewport.height}`);
  try {
    for (const engine of engines) {
      const page = await openEngine(engine, viewport);
      try {
        for (const w of kWays) {
          await page.goto(`${server.url}present_page.html?${w}`);
          if (!await page.waitFor(() => tbCallbacks.length > 60 || performance.now() > 10000 && tbCallbacks.length === 0)
                         .then(() => page.evaluate(() => tbCallbacks.length > 60))) {
            console.log(`${engine}: present ${w}: no animation frames (the way is not there)`);
            continue;
          }
          console.log(`${engine}: present ${w}: ${show(await page.evaluate(measure, seconds))}`);
        }
      } finally {
        await page.close();
      }
    }
  } finally {
    await server.stop();
  }
  process.exit(0);
}

// Cross-origin isolated, for the finest clock each engine gives a page.
const game = await serveSite(site, [timeCallbacks, keepProgress], { isolated: true });
const quiet = await serveSite(site, [timeCallbacks], { isolated: true });
const floor = await serveSite(new URL(".", import.meta.url).pathname, [timeCallbacks], { isolated: true });
console.log(`window: ${viewport.width} x ${viewport.height}`);
try {
  for (const engine of engines) {
    const page = await openEngine(engine, viewport);
    try {
      await page.goto("about:blank");
      const blank = await page.evaluate((s) => new Promise((done) => {
        const times = [];
        const tick = (t) => {
          times.push(t);
          if (t - times[0] < s * 1000) requestAnimationFrame(tick);
          else done((times.length - 1) * 1000 / (t - times[0]));
        };
        setTimeout(() => requestAnimationFrame(tick), 1000);
      }), seconds);
      console.log(`${engine}: blank page: ${blank.toFixed(1)} animation frames/s`);

      await page.goto(floor.url + kFloor);
      await page.waitFor(() => tbCallbacks.length > 60);
      const floorFigures = await page.evaluate(measure, seconds);
      const step = await page.evaluate(clockStep);
      console.log(`${engine}: the page's clock steps by ${step >= 0.01 ? step.toFixed(2) : step.toFixed(4)} ms`);
      console.log(`${engine}: floor, one picture copied a frame (${kFloor}): ${show(floorFigures)}`);
      console.log(`${engine}: the SDL build's floor (docs/performance.md): ${kSdlFloor[engine]}`);

      await page.goto(quiet.url);
      // The program's own count of the frames it showed.
      await page.waitFor(() => window.Module && Module.tirpa && Module.tirpa.presented > 60);
      const unreported = await page.evaluate(measure, seconds);
      console.log(`${engine}: game, title, without the tests' report: ${show(unreported)}`);

      await page.goto(game.url);
      await page.waitFor(() => window.tbReports && tbReports.length > 60);
      const title = await page.evaluate(measure, seconds);
      console.log(`${engine}: game, title: ${show(title)}`);
      // Into play: a click on the title, then the pointer in the enemies' way.
      const box = await page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        return { left: b.left, top: b.top, scale: b.width / 640 };
      });
      await page.mouse.move(box.left + 300 * box.scale, box.top + 240 * box.scale);
      await page.mouse.down();
      await page.waitFor(() => tbReports.at(-1).screen === "Play");
      await page.mouse.up();
      const play = await page.evaluate(measure, seconds);
      console.log(`${engine}: game, play (${play.screens}): ${show(play)}`);
      // A floor's median under the clock's step reads 0: no ratio of medians then.
      const over = (a, b) => (b > 0 ? (a / b).toFixed(2) : "-");
      console.log(`${engine}: game's callback over the floor's: title without the report ` +
                  `${over(unreported.median, floorFigures.median)}, title ${over(title.median, floorFigures.median)}, ` +
                  `play ${over(play.median, floorFigures.median)} (medians); ` +
                  `${over(unreported.mean, floorFigures.mean)}, ${over(title.mean, floorFigures.mean)}, ` +
                  `${over(play.mean, floorFigures.mean)} (means)`);
    } finally {
      await page.close();
    }
  }
} finally {
  await game.stop();
  await quiet.stop();
  await floor.stop();
}
