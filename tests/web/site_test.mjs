// The game in a web page, played in one browser engine (engines.mjs: Chromium, Firefox or WebKit),
// the same checks in each:
//
//   node site_test.mjs ENGINE SITE_DIR GRAPHIC_DIR
//
// SITE_DIR is the built site, which the test serves itself on 127.0.0.1 (site_server.mjs) so that
// it can cut the network for the offline reload; GRAPHIC_DIR holds the game's pictures, which the
// checks look for on the canvas. Every wait is on what the page shows or what the game reports
// for every frame, with generous limits for a busy machine. Prints the figures it measured: time
// to the title, the engine's animation frames on a blank page, the game's frames per second,
// pause and resume.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { kEngines, kViewport, openEngine } from "./engines.mjs";
import { check, countResumes, finish, instrumentPage, keepProgress, waitForReport, watchErrors } from "./page_watch.mjs";
import { checkReplay } from "./replay_check.mjs";
import { serveSite } from "./site_server.mjs";

const [engine, site, graphic] = process.argv.slice(2);
if (!kEngines.includes(engine) || !site || !graphic) {
  console.error(`usage: node site_test.mjs ${kEngines.join("|")} SITE_DIR GRAPHIC_DIR`);
  process.exit(2);
}
const kArcherMin = { x: 15, y: 31 };
const kTouchStart = { x: 160, y: 240 };  // the pointer before any finger or mouse moved it
const kGain = 1.5;  // surface pixels the pointer moves per picture pixel a finger moves
const kPictures = ["タイトル画面.png", "failed.png", "clear.png", "tirpa.png", "tirpa_ya.png"]
  .map((name) => [name, readFileSync(join(graphic, name)).toString("base64")]);
const say = (text) => console.log(`${engine}: ${text}`);

// How many animation frames a second the engine gives a page that draws nothing.
async function blankPageRate(page) {
  await page.goto("about:blank");
  return page.evaluate(() => new Promise((done) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < 4000) requestAnimationFrame(tick);
      else done((times.length - 1) * 1000 / (t - times[0]));
    };
    // The first second is the page settling.
    setTimeout(() => requestAnimationFrame(tick), 1000);
  }));
}

// Where the canvas draws the 640 x 480 picture on the page: its box, object-fit and
// object-position (the touch page letterboxes the picture inside a larger canvas).
function pictureBox() {
  const canvas = document.getElementById("canvas");
  const css = getComputedStyle(canvas);
  const box = canvas.getBoundingClientRect();
  const [fx, fy] = css.objectPosition.split(" ").map((p) => parseFloat(p) / 100);
  const scale = css.objectFit === "contain" ? Math.min(box.width / 640, box.height / 480) : box.width / 640;
  const width = 640 * scale, height = 480 * scale;
  return { left: box.left + (box.width - width) * fx, top: box.top + (box.height - height) * fy, width, height };
}

// The game's frames per second over five seconds (from the times it showed them), and their gaps;
// beside them the animation frames the engine gave the page meanwhile, and the step of the page's
// clock (whole milliseconds in WebKit).
function frameRate() {
  let step = Infinity;
  for (let i = 0, last = performance.now(); i < 100_000 && step > 0.001; i += 1) {
    const now = performance.now();
    if (now > last) step = Math.min(step, now - last);
    last = now;
  }
  return new Promise((done) => {
    const start = tbTest.frames.length;
    const t0 = performance.now();
    const ticks = [];
    const tick = (t) => {
      ticks.push(t);
      if (t - t0 < 5000) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    const medianGap = (times) => {
      const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
      return { gaps, median: gaps[gaps.length >> 1] };
    };
    const look = () => {
      if (performance.now() - t0 < 5000) return setTimeout(look, 100);
      const times = tbTest.frames.slice(start);
      const { gaps, median } = medianGap(times);
      const seconds = (times[times.length - 1] - times[0]) / 1000;
      done({ fps: (times.length - 1) / seconds, ahead: times.length - 1 - seconds * 60, median, step,
             p99: gaps[Math.floor(gaps.length * 0.99)], worst: gaps[gaps.length - 1],
             ticks: (ticks.length - 1) * 1000 / (ticks[ticks.length - 1] - ticks[0]), tickMedian: medianGap(ticks).median });
    };
    look();
  });
}

// Whether an audio context runs in this engine here at all: not without a sound device (Firefox
// on a test machine), where the checks can only see the page ask for the sound.
function audioRuns() {
  const audio = new AudioContext();
  return new Promise((done) => {
    const t0 = performance.now();
    const look = () => {
      if (audio.state !== "running" && performance.now() - t0 < 3000) return setTimeout(look, 50);
      done(audio.state === "running");
    };
    look();
  });
}

const server = await serveSite(site, [instrumentPage, keepProgress, watchErrors, countResumes]);
const page = await openEngine(engine);
try {
  const blank = await blankPageRate(page);
  say(`figure: a blank page gets ${blank.toFixed(1)} animation frames per second`);
  const sound = await page.evaluate(audioRuns);
  if (!sound) say("an audio context never runs here (no sound device): the checks see the page ask for the sound");

  await page.goto(server.url);
  for (const [name, data] of kPictures) await page.evaluate((n, d) => tbTest.addPicture(n, d), name, data);

  // The title on screen, and how long after navigation it came.
  await page.waitFor(() => tbTest.shows("タイトル画面.png"));
  check(true, `${engine}: the title is on the canvas`);
  await page.waitFor(() => tbTest.titleFrame() !== null);
  const load = await page.evaluate(() => {
    const loaded = (end) => performance.getEntriesByType("resource").find((r) => r.name.endsWith(end)).responseEnd;
    return { title: tbTest.titleFrame(), wasm: loaded(".wasm"), font: loaded(".ttf"), first: tbTest.frames[0] };
  });
  say(`figure: title on screen ${load.title.drawn.toFixed(0)} ms after navigation (program downloaded at ` +
      `${load.wasm.toFixed(0)} ms, its font at ${load.font.toFixed(0)} ms, first frame at ${load.first.toFixed(0)} ms, ` +
      `the title's at ${load.title.put.toFixed(0)} ms)`);

  // The page: crisp whole-number scale, letterboxed, no context menu over the canvas.
  const layout = await page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    const stage = document.getElementById("stage").getBoundingClientRect();
    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    const canvas = document.getElementById("canvas");
    return { w: box.width, h: box.height, left: box.left - stage.left, right: stage.right - box.right,
             pixels: [canvas.width, canvas.height], menuBlocked: !canvas.dispatchEvent(menu),
             rendering: getComputedStyle(canvas).imageRendering, inner: [innerWidth, innerHeight] };
  });
  check(layout.inner.join() === `${kViewport.width},${kViewport.height}`, `${engine}: the page is ${layout.inner.join(" x ")}`);
  check(layout.w === 1280 && layout.h === 960 && layout.pixels.join() === "640,480",
        `${engine}: the canvas is its 640 x 480 pixels scaled twice (${layout.w} x ${layout.h}, ${layout.pixels})`);
  check(Math.abs(layout.left - layout.right) <= 1, `${engine}: the canvas is centred`);
  check(layout.rendering === "pixelated" || layout.rendering === "crisp-edges",
        `${engine}: the canvas scales without smoothing (${layout.rendering})`);
  check(layout.menuBlocked, `${engine}: the right button brings no context menu over the canvas`);

  // Page coordinates of a surface pixel's centre.
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];

  // No audio until the player shows up: a page only looked at never pays for opening it. The
  // click on the title starts play and brings the sound.
  await page.waitFor(() => tbReports.length > 30);  // the title takes clicks from its 11th frame
  await page.mouse.move(...at(200, 240));
  check(await page.evaluate(() => tbTest.audioState()) === "none", `${engine}: no audio context before the player clicks`);
  // The game reads the buttons once a frame: the button stays down till the game has seen it.
  await page.mouse.down();
  await page.waitFor(() => tbTest.archerAt(200, 240));
  await page.mouse.up();
  check(true, `${engine}: the click starts play with the archer under the pointer`);
  await page.waitFor(() => tbTest.audioState() !== "none");
  if (sound) {
    await page.waitFor(() => tbTest.audioState() === "running");
    check(true, `${engine}: the audio context runs after the click`);
  } else {
    check(true, `${engine}: the click opens the audio context (${await page.evaluate(() => tbTest.audioState())})`);
  }
  // Sound stopped behind the page's back (a phone locked, a call; a browser that holds the sound
  // until a click) runs again at the next click. The game's context may run where a context made
  // without a click does not (WebKit).
  const runs = await page.evaluate(() => tbTest.audioState()) === "running";
  const resumesBefore = await page.evaluate(() => tbResumes);
  if (runs) {
    await page.evaluate(() => Module.tirpa.audio.suspend());
    await page.waitFor(() => tbTest.audioState() === "suspended");
  }
  await page.mouse.down();
  await page.mouse.up();
  if (runs) {
    await page.waitFor(() => tbTest.audioState() === "running");
    check(true, `${engine}: a suspended audio context runs again at the next click`);
  } else {
    await page.waitFor((n) => tbResumes > n, {}, resumesBefore);
    check(true, `${engine}: the next click asks the suspended audio context to resume`);
  }

  // The archer follows the pointer exactly, also outside the canvas while a button is held.
  for (const [x, y] of [[123, 77], [400, 301]]) {
    await page.mouse.move(...at(x, y));
    await page.waitFor((px, py) => tbTest.archerAt(px, py), {}, x, y);
    check(true, `${engine}: the archer is at (${x}, ${y}) where the pointer is`);
  }
  // The right button reaches the game (its report's bit 1), and holds the pointer to the page.
  await page.mouse.move(...at(300, 200));
  const rightFrom = await page.evaluate(() => tbReports.length);
  await page.mouse.down("right");
  await page.waitFor((from) => tbReports.slice(from).some((r) => r.buttons & 2), {}, rightFrom);
  check(true, `${engine}: the game reads the right button`);
  await page.mouse.move(box.left - 60, at(0, 150)[1]);
  await page.waitFor((px, py) => tbTest.archerAt(px, py), {}, kArcherMin.x, 150);
  check(true, `${engine}: with a button held left of the canvas the archer follows to its left edge, at the pointer's height`);
  await page.mouse.up("right");

  // Holding the left button shoots.
  await page.mouse.move(...at(100, 260));
  await page.waitFor(() => tbTest.archerAt(100, 260));
  await page.mouse.down();
  await page.waitFor(() => tbTest.arrowRightOf(100, 260));
  check(true, `${engine}: holding the left button shoots arrows`);
  await page.mouse.up();

  // Sixty frames a second of the game's own, over five seconds. The blank page's rate above is what
  // the engine itself gives a page on this machine, for the figure's sake.
  const rate = await page.evaluate(frameRate);
  say(`figure: ${rate.fps.toFixed(2)} frames per second; frame gap median ${rate.median.toFixed(1)} ms, ` +
      `99th percentile ${rate.p99.toFixed(1)} ms, worst ${rate.worst.toFixed(1)} ms; the engine gave ` +
      `${rate.ticks.toFixed(1)} animation frames a second meanwhile (a blank page ${blank.toFixed(1)}); the page's ` +
      `clock steps by ${rate.step.toFixed(3)} ms`);
  // The schedule is the game's own: a frame every 1/60 s, never faster, whatever the browser's
  // refresh; how many frames a busy machine lets through is the figure above. A frame held up by
  // less than four frames' time is made up on the animation frames that follow, one each (the
  // pacer keeps its schedule), so the five seconds may hold up to four frames more than their 300,
  // and one more at the window's edges. An engine that gives the page fewer than 60 animation
  // frames a second (WebKit compositing on the CPU, see docs/performance.md) gets a frame on each.
  // A clock of whole milliseconds reads most gaps of 16.1 ms (a display a little faster than 60 Hz)
  // as 16.
  const due = Math.max(17.4, rate.tickMedian * 1.05);
  check(rate.median > 16.0 - rate.step && rate.median < due && rate.ahead <= 5,
        `${engine}: the game's frames follow its own 60 per second schedule (${rate.ahead.toFixed(1)} frames ahead of it)`);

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
  check(pause.late === 0, `${engine}: no frame while the page is hidden (${pause.late} in 1.5 s)`);
  const resumedAt = await page.evaluate(() => performance.now());
  await setHidden(false);
  await page.waitFor((t) => tbTest.framesSince(t) >= 60, {}, resumedAt);
  const resume = await page.evaluate((t) => {
    const times = tbTest.frames.filter((f) => f >= t);
    return { first: times[0] - t, burst: times.filter((f) => f < times[0] + 250).length };
  }, resumedAt);
  say(`figure: after showing the page again the first frame came in ${resume.first.toFixed(0)} ms, ` +
      `${resume.burst} frames in its first 250 ms`);
  check(resume.burst <= 17, `${engine}: shown again, the game does not race to catch up`);

  // A run played to its end: the archer stays in the enemies' way until her lives are gone. A
  // click on the result screen goes back to the title.
  await page.mouse.move(...at(300, 240));
  await page.waitFor(() => tbTest.shows("failed.png") || tbTest.shows("clear.png"), { polling: 200, timeout: 600_000 });
  check(true, `${engine}: the run was played to the result screen`);
  await page.mouse.down();
  await page.waitFor(() => tbReports.at(-1).screen === "Title" && tbTest.shows("タイトル画面.png"));
  await page.mouse.up();
  check(true, `${engine}: a click on the result screen goes back to the title`);
  // The whole visit so far, the hidden page's pause in it, run again from the game's report.
  await page.waitFor(() => tbReports.at(-1).frame >= 1200);
  await checkReplay(page, engine, 1200);

  // Offline: once the site's worker holds the site, a reload with the server gone still plays;
  // then fingers, where the engine's driver can put them down (the whole touch page is
  // touch_test.mjs's, in Chromium's phone emulation): a tap on the title starts play without
  // moving the pointer, one finger steers by its motion, one and a half times as far, and holds
  // the left button, a second finger holds the right one.
  const errors = await page.evaluate(() => tbErrors);
  const violations = await page.evaluate(() => tbViolations);
  await page.waitFor(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null),
                     { polling: 200 });
  await server.stop();
  await page.reload();
  for (const [name, data] of kPictures.slice(0, 4)) await page.evaluate((n, d) => tbTest.addPicture(n, d), name, data);
  await page.waitFor(() => tbTest.shows("タイトル画面.png"));
  await page.waitFor(() => tbReports.length > 30);
  await page.mouse.move(...at(250, 250));
  await page.mouse.down();
  await page.waitFor(() => tbTest.archerAt(250, 250));
  await page.mouse.up();
  check(true, `${engine}: with the server gone a reload shows the title from the site's worker and a click plays`);

  if (page.touch) {
    await page.reload();
    await page.waitFor(() => tbReports.length > 30);
    const p = await page.evaluate(pictureBox);
    const centre = { x: p.left + p.width / 2, y: p.top + p.height / 2 };
    const fromFrame = () => page.evaluate(() => tbReports.at(-1).frame);
    const report = (test, after) => waitForReport(page, test, after, 30_000);
    const tap = await page.touch.start(centre.x, centre.y);
    await report((r) => r.buttons === 1 || r.screen === "Play", 0);
    await tap.end();
    const play = await report((r) => r.screen === "Play", 0);
    check(play.x === kTouchStart.x && play.y === kTouchStart.y,
          `${engine}: a tap on the title starts play, the pointer where it starts (${play.x}, ${play.y})`);
    const finger = { x: p.left + p.width * 0.8, y: p.top + p.height * 0.75 };
    const steer = await page.touch.start(finger.x, finger.y);
    const held = await report((r) => r.buttons === 1, play.frame);
    check(held.x === kTouchStart.x && held.y === kTouchStart.y,
          `${engine}: a finger down holds the left button and leaves the pointer (${held.x}, ${held.y})`);
    const [dx, dy] = [p.width * 0.1, -p.width * 0.05];
    await steer.move(finger.x + dx, finger.y + dy);
    const want = { x: kTouchStart.x + dx * 640 / p.width * kGain, y: kTouchStart.y + dy * 640 / p.width * kGain };
    const slid = await report((r) => Math.abs(r.x - want.x) <= 2 && Math.abs(r.y - want.y) <= 2, held.frame);
    check(slid.buttons === 1, `${engine}: the finger slid (${dx.toFixed(0)}, ${dy.toFixed(0)}) px moves the pointer ` +
          `to (${slid.x}, ${slid.y}), one and a half times as far`);
    const second = await page.touch.start(p.left + p.width * 0.2, p.top + p.height * 0.3);
    await report((r) => r.buttons === 3, await fromFrame());
    check(true, `${engine}: a second finger holds the right button`);
    await second.end();
    await steer.end();
    await report((r) => r.buttons === 0, await fromFrame());
    check(true, `${engine}: lifting the fingers lets the buttons go`);
  } else {
    say("no touch checks: its driver cannot send touch input");
  }

  // No script error on either visit, and the page ran under its security policy: nothing refused.
  errors.push(...await page.evaluate(() => tbErrors));
  check(errors.length === 0, `${engine}: no script error in the page${errors.length ? `: ${errors.join("; ")}` : ""}`);
  violations.push(...await page.evaluate(() => tbViolations));
  const policy = await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content);
  check(/script-src 'self' 'wasm-unsafe-eval';/.test(policy ?? "") && violations.length === 0,
        `${engine}: the page runs under its security policy, nothing refused` +
        `${violations.length ? `: ${violations.join("; ")}` : ""}`);
} finally {
  await page.close();
  await server.stop();
}
finish(`all web page checks passed in ${engine}`);
