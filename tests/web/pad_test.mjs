// The game in a web page played with a gamepad only, in Debian's headless Chromium:
//
//   node pad_test.mjs URL
//
// The page gets a scripted pad before it loads: a navigator.getGamepads stand-in with a standard
// layout (the browser's Gamepad API is what the program reads) and the gamepadconnected event. The game
// reports every frame it presents (TIRPA_PROGRESS, set before it starts), and every wait is on
// those reports: from the title through a run to the result screen with pad presses and the stick.
import { check, finish, keepProgress, launchChromium, newTestPage } from "./page_watch.mjs";
import { checkReplay } from "./replay_check.mjs";

const [url] = process.argv.slice(2);
if (!url) {
  console.error("usage: node pad_test.mjs URL");
  process.exit(2);
}
// The standard layout's buttons (the Gamepad API's "standard" mapping).
const kA = 0, kB = 1, kRightTrigger = 7, kStart = 9;

// Runs in the page before any of its scripts.
function installPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Tirpa test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                timestamp: performance.now(), axes: [0, 0, 0, 0], buttons, vibrationActuator: null };
  // Counting the reads tells when the game has seen a change: while paused no frame reports it.
  let reads = 0;
  navigator.getGamepads = () => { reads += 1; return [pad, null, null, null]; };
  const changed = () => { pad.timestamp = performance.now(); };
  window.tbPad = {
    reads: () => reads,
    press(i, down) { buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; changed(); },
    stick(x, y) { pad.axes = [x, y, 0, 0]; changed(); },
  };
  const connected = new Event("gamepadconnected");
  connected.gamepad = pad;
  window.dispatchEvent(connected);
}

const chromium = await launchChromium();
const browser = chromium.browser;
try {
  const page = await newTestPage(browser);
  await page.evaluateOnNewDocument(keepProgress);
  await page.evaluateOnNewDocument(installPad);
  await page.goto(url, { waitUntil: "domcontentloaded" });

  const last = () => page.evaluate(() => tbReports.at(-1) || null);
  const framesAfter = (frame) => page.evaluate((n) => tbReports.filter((f) => f.frame > n), frame);
  const waitFor = (predicate, ...args) => page.waitForFunction(predicate, { polling: 20 }, ...args);

  // The title, then A: a click that starts play.
  await waitFor(() => tbReports.length > 30 && tbReports.at(-1).screen === "Title");
  check(true, "the game reports its frames on the title");
  const beforeA = (await last()).frame;
  // A real stick at rest wobbles a little inside the dead zone, so the scripted one reports such
  // a wobble first too.
  await page.evaluate(() => tbPad.stick(0.02, -0.02));
  await page.evaluate((a) => tbPad.press(a, true), kA);
  await waitFor(() => tbReports.at(-1).screen === "Play");
  const pressed = (await framesAfter(beforeA)).find((f) => f.buttons & 1);
  check(pressed !== undefined, "A holds the left button: a click on the title starts play");
  if (pressed) console.log(`figure: A pressed after frame ${beforeA} reached frame ${pressed.frame} ` +
                           `(${pressed.frame - beforeA} frame(s) later)`);
  await page.evaluate((a) => tbPad.press(a, false), kA);
  await waitFor(() => tbReports.at(-1).buttons === 0);

  // Full tilt right: the pointer moves about 800 / 60 pixels a frame, and stops with the stick.
  const start = await last();
  await page.evaluate(() => tbPad.stick(1, 0));
  await waitFor((n) => tbReports.filter((f) => f.frame > n && f.x > tbReports.find((g) => g.frame === n).x).length >= 20,
                start.frame);
  await page.evaluate(() => tbPad.stick(0, 0));
  const moved = (await framesAfter(start.frame)).filter((f, i, all) => i > 0 && f.x > all[i - 1].x);
  const steps = moved.slice(1, 19).map((f, i) => f.x - moved[i].x);
  const perFrame = steps.reduce((a, b) => a + b, 0) / Math.max(1, steps.length);
  // The pad moves the pointer by the time that passed, so a late frame takes a longer step: the
  // speed is judged over the time the frames took, not per frame.
  const span = moved.slice(0, 19);
  const perSecond = (span.at(-1).x - span[0].x) / Math.max(1e-3, (span.at(-1).t - span[0].t) / 1000);
  console.log(`figure: full tilt moved the pointer ${perFrame.toFixed(2)} pixels a frame, ${perSecond.toFixed(0)} ` +
              `a second (steps ${steps.join(" ")})`);
  check(perSecond > 660 && perSecond < 960, "full tilt moves the pointer at about 800 pixels a second");
  const stopped = (await last()).frame;
  await waitFor((n) => tbReports.filter((f) => f.frame > n).length >= 10, stopped);
  const still = (await framesAfter(stopped + 2)).map((f) => f.x);
  check(still.every((x) => x === still[0]), `the stick let go, the pointer stays (${still.slice(0, 5).join(" ")})`);
  check(still[0] > start.x + 200, `the pointer went right from ${start.x} to ${still[0]}`);

  // Back to the middle with the stick left, then the buttons: the right trigger shoots, B is the
  // special attack.
  await page.evaluate(() => tbPad.stick(-1, 0));
  await waitFor(() => tbReports.at(-1).x < 320);
  await page.evaluate(() => tbPad.stick(0, 0));
  for (const [name, button, bit] of [["the right trigger", kRightTrigger, 1], ["B", kB, 2]]) {
    await page.evaluate((b) => tbPad.press(b, true), button);
    await waitFor((m) => (tbReports.at(-1).buttons & m) !== 0, bit);
    await page.evaluate((b) => tbPad.press(b, false), button);
    await waitFor((m) => (tbReports.at(-1).buttons & m) === 0, bit);
    check(true, `${name} holds mouse button ${bit}`);
  }

  // Start pauses: no frame comes until Start again.
  await page.evaluate((s) => tbPad.press(s, true), kStart);
  await page.waitForFunction(() => {
    const n = tbReports.length;
    return new Promise((done) => setTimeout(() => done(tbReports.length === n), 1000));
  }, { polling: 50 });
  check(true, "Start paused the game: a second without a frame");
  // A release and press between two reads of the pad are one unbroken press to the program, so
  // the release is held until the game has read the pad a few times.
  await page.evaluate((s) => tbPad.press(s, false), kStart);
  const readsAtRelease = await page.evaluate(() => tbPad.reads());
  await waitFor((n) => tbPad.reads() >= n + 4, readsAtRelease);
  const paused = await page.evaluate(() => tbReports.length);
  await page.evaluate((s) => tbPad.press(s, true), kStart);
  await waitFor((n) => tbReports.length > n + 10, paused);
  await page.evaluate((s) => tbPad.press(s, false), kStart);
  check(true, "Start again resumed it");

  // The run to its end: the archer stays in the enemies' way until her lives are gone.
  await page.waitForFunction(() => tbReports.at(-1).screen === "Result", { polling: 200, timeout: 600_000 });
  check(true, "the run was played to the result screen");
  // The session, Start's pause in it, run again from the game's report.
  await waitFor(() => tbReports.at(-1).frame >= 1200);
  await checkReplay(page, "the pad", 1200);
} finally {
  await chromium.close();
}
finish("all gamepad page checks passed");
