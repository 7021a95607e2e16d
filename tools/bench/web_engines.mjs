// The web page's frame figures in each browser engine; run by web-engines.sh, which builds the bare
// page and gives WebKit its X server:
//
//   node web_engines.mjs SITE_DIR BARE_DIR [--seconds N] [--window WxH] [--ways] [ENGINE...]
//
// For each engine: a blank page's animation frames a second; the bare SDL page's (BARE_DIR) and the
// game's (SITE_DIR, on its title and in play) animation frames a second and the time of their
// animation-frame callbacks (every callback the page hands requestAnimationFrame, timed with the
// page's clock: median, mean and 90th percentile); the game's own frames a second from its report.
// The report is the tests' (a line a frame, made and read in the page): the title is also timed
// without it, as a visitor's page runs. --window sizes the page (default 1400 x 1100, the tests').
// With --ways, instead: the same figures for each way a page can put a picture on its canvas
// (present_page.html, no program behind it), to tell the present's own cost in each engine.
import { kEngines, kViewport, openEngine } from "../../tests/web/engines.mjs";
import { keepProgress } from "../../tests/web/page_watch.mjs";
import { serveSite } from "../../tests/web/site_server.mjs";

const args = process.argv.slice(2);
const [site, bare] = args;
let seconds = 5;
let ways = false;
let viewport = kViewport;
const engines = [];
for (let i = 2; i < args.length; i += 1) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--ways") ways = true;
  else if (args[i] === "--window") {
    const [width, height] = (args[++i] || "").split("x").map(Number);
    viewport = { width, height };
  }
  else engines.push(args[i]);
}
if (!site || !bare || !(seconds > 0) || !(viewport.width > 0 && viewport.height > 0) ||
    engines.some((e) => !kEngines.includes(e))) {
  console.error(`usage: node web_engines.mjs SITE_DIR BARE_DIR [--seconds N] [--window WxH] [--ways] [${kEngines.join("|")}...]`);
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

// Runs in the page before its scripts: the pictures put on its canvas, counted.
function countPictures() {
  window.tbPictures = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.tbPictures += 1;
    return put.apply(this, args);
  };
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

const kWays = ["way=put", "way=put&read=1", "way=put&read=1&alpha=0", "way=put&scale=1", "way=put&scale=1&read=1",
               "way=put&read=1&smooth=1", "way=put&read=1&transform=1", "way=put&read=1&size=16x16",
               "way=put&layer=1", "way=put&read=1&layer=1", "way=gl", "way=bitmap"];
if (ways) {
  const server = await serveSite(new URL(".", import.meta.url).pathname, [timeCallbacks]);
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

const game = await serveSite(site, [timeCallbacks, keepProgress]);
const quiet = await serveSite(site, [timeCallbacks, countPictures]);
const floor = await serveSite(bare, [timeCallbacks]);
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

      await page.goto(floor.url);
      await page.waitFor(() => tbCallbacks.length > 60);
      const floorFigures = await page.evaluate(measure, seconds);
      console.log(`${engine}: bare SDL page: ${show(floorFigures)}`);

      await page.goto(quiet.url);
      await page.waitFor(() => tbPictures > 60);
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
      console.log(`${engine}: game's callback over the bare page's: title without the report ` +
                  `${(unreported.median / floorFigures.median).toFixed(2)}, title ${(title.median / floorFigures.median).toFixed(2)}, ` +
                  `play ${(play.median / floorFigures.median).toFixed(2)} (medians); ` +
                  `${(unreported.mean / floorFigures.mean).toFixed(2)}, ${(title.mean / floorFigures.mean).toFixed(2)}, ` +
                  `${(play.mean / floorFigures.mean).toFixed(2)} (means)`);
    } finally {
      await page.close();
    }
  }
} finally {
  await game.stop();
  await quiet.stop();
  await floor.stop();
}
