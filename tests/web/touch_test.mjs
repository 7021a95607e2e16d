// The game in a web page on touch screens: Debian's headless Chromium emulating a phone (both ways
// round) and a tablet through the DevTools protocol, fingers put down with several touch points at
// once:
//
//   node touch_test.mjs URL
//
// URL serves the built site. What the game read is taken from its own report (TIRPA_PROGRESS, one
// line per frame on stderr), which the test switches on and keeps without the page's help. Every
// wait is on that report or on the page, with generous limits for a busy machine. Leaves the
// phone's screenshots in /tmp/tirpa-phone-landscape.png and /tmp/tirpa-phone-portrait.png.
import { check, finish, keepProgress, kLong, launchChromium, newTestPage, waitForReport } from "./page_watch.mjs";
import { checkReplay } from "./replay_check.mjs";

const [url] = process.argv.slice(2);
if (!url) {
  console.error("usage: node touch_test.mjs URL");
  process.exit(2);
}
const kInput = 30_000;  // ms: for the game to show a finger's effect in its report
const kWidth = 640, kHeight = 480;
const kGain = 1.5;  // surface pixels the pointer moves per picture pixel the finger moves
const kTouchStart = { x: 160, y: 240 };  // the pointer before any finger or mouse moved it
const kNear = 2;  // surface pixels of rounding allowed between the finger's motion and the pointer's

// The viewports, in CSS pixels. `picture` is where the 640 x 480 picture must be drawn, when the
// shape of the screen decides it.
const cases = [
  { name: "phone in landscape", width: 844, height: 390, picture: { left: 162, top: 0, width: 520, height: 390 },
    turnHint: false, screenshot: "/tmp/tirpa-phone-landscape.png" },
  { name: "phone in portrait", width: 390, height: 844, picture: { left: 0, top: 0, width: 390, height: 292.5 },
    turnHint: true, screenshot: "/tmp/tirpa-phone-portrait.png" },
  // The last: it also plays a run to its end.
  { name: "tablet in landscape", width: 1180, height: 820, turnHint: false, toResult: true },
];

// The fingers on the screen as the page's last touch event gave them: the browser may hold a
// touchmove back till its next frame, so what was sent is not yet what the game could read.
function recordTouches() {
  window.tbTouches = "";
  const remember = (event) => {
    window.tbTouches = [...event.touches].map((t) => `${Math.round(t.clientX)},${Math.round(t.clientY)}`).sort().join(" ");
  };
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    window.addEventListener(type, remember, { capture: true, passive: true });
}

// Headless Chromium's fullscreen leaves its screenshots at another size than the emulated screen,
// so the page's requests for the whole screen and the orientation lock are only recorded, with
// whether the browser counted a user's gesture at the time: the whole screen is granted without
// changing anything, the lock refused as a desktop browser refuses it.
function recordScreenRequests() {
  const asked = window.tbScreenRequests = [];
  const refuse = () => Promise.reject(new DOMException("not in this test", "NotSupportedError"));
  Element.prototype.requestFullscreen = function () {
    asked.push(`fullscreen${navigator.userActivation.isActive ? " on a gesture" : ""}`);
    return Promise.resolve();
  };
  if (screen.orientation) screen.orientation.lock = (orientation) => { asked.push(`lock ${orientation}`); return refuse(); };
}

// Where the page draws the picture, worked out as the game does: the canvas's box, its
// object-fit (contain) and object-position; and the boxes of everything around it.
function measure() {
  const canvas = document.getElementById("canvas");
  const css = getComputedStyle(canvas);
  const box = canvas.getBoundingClientRect();
  const [fx, fy] = css.objectPosition.split(" ").map((p) => parseFloat(p) / 100);
  const scale = css.objectFit === "contain" ? Math.min(box.width / 640, box.height / 480) : box.width / 640;
  const width = 640 * scale, height = 480 * scale;
  const picture = { left: box.left + (box.width - width) * fx, top: box.top + (box.height - height) * fy, width, height };
  const rect = (element) => {
    const r = element.getBoundingClientRect();
    const shown = getComputedStyle(element).display !== "none" && r.width > 0 && r.height > 0;
    return { left: r.left, top: r.top, width: r.width, height: r.height, shown };
  };
  // What a finger put down anywhere on the screen lands on.
  const landsOn = [];
  for (let i = 0; i < 16; i += 1) {
    for (let j = 0; j < 16; j += 1) {
      const x = (i + 0.5) * innerWidth / 16, y = (j + 0.5) * innerHeight / 16;
      const element = document.elementFromPoint(x, y);
      landsOn.push({ x, y, on: element === canvas ? "canvas" : element ? element.id || element.tagName : "nothing" });
    }
  }
  const root = document.scrollingElement;
  const cancelled = (element, type) => !element.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true }));
  const special = document.getElementById("special");
  return {
    fit: css.objectFit, position: css.objectPosition, rendering: css.imageRendering, picture,
    canvas: rect(canvas), header: rect(document.querySelector("header")), help: rect(document.getElementById("help")),
    turn: rect(document.getElementById("turn")), special: rect(special), landsOn,
    scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight,
    viewport: document.querySelector("meta[name=viewport]").content,
    touchAction: [canvas, special, document.body].map((e) => getComputedStyle(e).touchAction),
    overscroll: getComputedStyle(document.body).overscrollBehaviorY,
    select: getComputedStyle(document.body).userSelect,
    menuBlocked: cancelled(document.getElementById("stage"), "contextmenu") && cancelled(special, "contextmenu"),
  };
}

const overlaps = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
                           a.top < b.top + b.height && b.top < a.top + a.height;
const inside = (a, width, height) => a.left >= -0.5 && a.top >= -0.5 &&
                                     a.left + a.width <= width + 0.5 && a.top + a.height <= height + 0.5;
const near = (a, b, slack = 1) => Math.abs(a - b) <= slack;
const show = (r) => `${r.width.toFixed(1)} x ${r.height.toFixed(1)} at (${r.left.toFixed(1)}, ${r.top.toFixed(1)})`;

// A page emulating the given screen's touch; its fingers are Input.dispatchTouchEvent touch points.
async function openTouchPage(browser, c) {
  const page = await newTestPage(browser, null);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setDeviceMetricsOverride",
                 { width: c.width, height: c.height, deviceScaleFactor: 3, mobile: true });
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.evaluateOnNewDocument(keepProgress);
  await page.evaluateOnNewDocument(recordScreenRequests);
  await page.evaluateOnNewDocument(recordTouches);
  await page.goto(url, { waitUntil: "domcontentloaded" });

  const down = new Map();  // the fingers on the screen, by id
  let nextId = 1;
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: points.map(({ id, x, y }) => ({ id, x: Math.round(x), y: Math.round(y), radiusX: 1, radiusY: 1, force: 0.5 })) });
  const fingers = {
    async start(x, y) {
      const id = nextId++;
      down.set(id, { id, x, y });
      await send("touchStart", [...down.values()]);
      return id;
    },
    // Slides a finger by (dx, dy) in `steps` equal moves, as a finger's motion comes in.
    async move(id, dx, dy, steps = 6) {
      const finger = down.get(id);
      const x0 = finger.x, y0 = finger.y;
      for (let i = 1; i <= steps; i += 1) {
        finger.x = x0 + dx * i / steps;
        finger.y = y0 + dy * i / steps;
        await send("touchMove", [...down.values()]);
      }
    },
    async end(id) {
      const finger = down.get(id);
      down.delete(id);
      await send("touchEnd", [finger]);
    },
    where: (id) => down.get(id),
  };

  const report = {
    latest: () => page.evaluate(() => tbReports.at(-1) || { frame: 0 }),
    // The first report after frame `after` for which test(r) holds.
    waitFor: (test, after = 0, timeout = kInput) => waitForReport(page, test, after, timeout),
    // The report of a frame that read the input after the page had seen every finger where it was
    // sent. A frame reads it right after the previous frame's report and then waits for its time,
    // so the frame after the latest may have read it before: the one after that did not.
    async settled() {
      const fingersNow = [...down.values()].map((f) => `${Math.round(f.x)},${Math.round(f.y)}`).sort().join(" ");
      await page.waitForFunction((want) => tbTouches === want, { polling: 10, timeout: kInput }, fingersNow);
      const { frame } = await this.latest();
      return this.waitFor(() => true, frame + 1);
    },
  };
  return { page, cdp, fingers, report };
}

// Runs a wait that may time out as a check: a timeout is a failure with its reason, not a crash.
async function expect(what, wait) {
  try {
    const value = await wait();
    check(true, what);
    return value;
  } catch (error) {
    check(false, `${what} (${error.message.split("\n")[0]})`);
    return null;
  }
}

async function touchCase(browser, c) {
  console.log(`== ${c.name}, ${c.width} x ${c.height}`);
  const { page, fingers, report } = await openTouchPage(browser, c);
  await report.waitFor((r) => r.screen === "Title" && r.frame > 30, 0, kLong);

  // The page before play: the picture as large as fits, the control and the texts beside it.
  const m = await page.evaluate(measure);
  const p = m.picture;
  console.log(`figure: ${c.name}: picture ${show(p)}, special control ${show(m.special)}, ` +
              `object-position ${m.position}, instructions ${show(m.help)}`);
  check(m.fit === "contain" && m.rendering === "pixelated", "the canvas draws the picture letterboxed and pixelated");
  if (c.picture) {
    check(near(p.left, c.picture.left) && near(p.top, c.picture.top) && near(p.width, c.picture.width) &&
          near(p.height, c.picture.height), `the picture is ${show(c.picture)}`);
  }
  // As large as fits: it spans the screen one way, or leaves just the control's room beside it.
  const spare = Math.min(c.width - p.width, c.height - p.height);
  check(inside(p, c.width, c.height) && spare <= m.special.width + 2 * 24,
        `the picture fills the screen but for the control's room (${spare.toFixed(1)} px spare)`);
  check(!m.header.shown, "no header");
  check(m.special.shown && inside(m.special, c.width, c.height) && !overlaps(m.special, p) && m.special.width >= 44,
        "the special control is on the screen, at least 44 px, outside the picture");
  check(m.help.shown && inside(m.help, c.width, c.height) && !overlaps(m.help, p),
        "the instructions show beside the picture, not over it");
  check(m.turn.shown === c.turnHint && (!c.turnHint || m.turn.top >= p.top + p.height),
        c.turnHint ? "the hint to turn the device shows below the picture" : "no hint to turn the device");
  const stray = m.landsOn.filter((l) => l.on !== "canvas" && l.on !== "special" && l.x < p.left + p.width);
  check(stray.length === 0, "a finger anywhere on the screen lands on the canvas or the control" +
        (stray.length ? `: (${stray[0].x}, ${stray[0].y}) lands on ${stray[0].on}` : ""));
  check(!m.scrolls && m.touchAction.every((t) => t === "none") && m.overscroll === "none" && m.select === "none" &&
        /viewport-fit=cover/.test(m.viewport) && m.menuBlocked,
        "nothing scrolls, zooms, selects, pulls to refresh or brings a context menu");
  check(await page.$("aria/Special attack[role=\"button\"]") !== null, "the control is a button named \"Special attack\"");

  // A tap on the title starts play and brings the sound: no audio before the player's first touch.
  check(await page.evaluate(() => !Module.tirpa.audio), "no audio before the first touch");
  const centre = { x: p.left + p.width / 2, y: p.top + p.height / 2 };
  const tap = await fingers.start(centre.x, centre.y);
  await report.waitFor((r) => r.buttons === 1 || r.screen === "Play");
  await fingers.end(tap);
  const play = await expect("a tap on the title starts play", () => report.waitFor((r) => r.screen === "Play"));
  if (!play) return page.close();
  check(play.x === kTouchStart.x && play.y === kTouchStart.y,
        `the tap leaves the pointer where it starts (${play.x}, ${play.y})`);
  await expect("the sound runs after the tap",
               () => page.waitForFunction(() => Module.tirpa.audio && Module.tirpa.audio.state === "running"));
  await expect("the instructions are gone once play started",
               () => page.waitForFunction(() => getComputedStyle(document.getElementById("help")).display === "none"));
  const asked = await page.evaluate(() => tbScreenRequests.join(", "));
  check(asked === "fullscreen on a gesture, lock landscape",
        `the first tap asked for the whole screen, then for landscape (${asked})`);
  const after = await page.evaluate(measure);
  check(near(after.picture.left, p.left) && near(after.picture.width, p.width) && near(after.picture.top, p.top),
        "the picture stays where it was");

  // One finger steers by its motion and shoots; the pointer is not under it.
  const toSurface = (d) => d * kWidth / p.width * kGain;
  const clamp = (v, hi) => Math.max(0, Math.min(hi, v));
  const onPicture = (pt) => ({ x: (pt.x - p.left) * kWidth / p.width, y: (pt.y - p.top) * kHeight / p.height });
  const steer = await fingers.start(p.left + p.width * 0.8, p.top + p.height * 0.75);
  const held = await expect("one finger down holds the left button",
                            () => report.waitFor((r) => r.buttons === 1, play.frame));
  let at = held ? { x: held.x, y: held.y } : kTouchStart;
  check(near(at.x, kTouchStart.x, kNear) && near(at.y, kTouchStart.y, kNear),
        `putting the finger down does not move the pointer (${at.x}, ${at.y})`);
  // Right and up, then far enough left that the pointer stops at the edge, then right again:
  // past the edge the finger's motion is not banked.
  const width = p.width;
  for (const [dx, dy] of [[width * 0.12, -width * 0.08], [-width * 0.5, 0], [width * 0.1, width * 0.05]]) {
    await fingers.move(steer, dx, dy);
    const r = await report.settled();
    const want = { x: clamp(at.x + toSurface(dx), kWidth - 1), y: clamp(at.y + toSurface(dy), kHeight - 1) };
    const finger = onPicture(fingers.where(steer));
    check(near(r.x, want.x, kNear) && near(r.y, want.y, kNear) && r.buttons === 1,
          `the finger slid (${dx.toFixed(0)}, ${dy.toFixed(0)}) px: pointer (${r.x}, ${r.y}), ` +
          `expected (${want.x.toFixed(1)}, ${want.y.toFixed(1)}), left button held`);
    check(Math.hypot(r.x - finger.x, r.y - finger.y) > 40, "the pointer is not under the finger");
    at = { x: r.x, y: r.y };
  }

  // A second finger anywhere holds the right button and does not steer.
  const second = await fingers.start(p.left + p.width * 0.2, p.top + p.height * 0.3);
  const both = await expect("a second finger holds the right button",
                            async () => report.waitFor((r) => (r.buttons & 2) !== 0, (await report.latest()).frame));
  if (both) {
    await fingers.move(second, width * 0.1, width * 0.1);
    const r = await report.settled();
    check(r.buttons === 3 && near(r.x, at.x, kNear) && near(r.y, at.y, kNear),
          `the second finger's motion leaves the pointer (${r.x}, ${r.y}), both buttons held (${r.buttons})`);
  }
  await fingers.end(second);
  await expect("lifting the second finger lets the right button go",
               async () => report.waitFor((r) => r.buttons === 1, (await report.latest()).frame));
  await fingers.end(steer);
  await expect("lifting the last finger lets the left button go",
               async () => report.waitFor((r) => r.buttons === 0, (await report.latest()).frame));

  // The special control: held, held with a steering finger, and tapped quicker than a frame.
  const s = { x: m.special.left + m.special.width / 2, y: m.special.top + m.special.height / 2 };
  const onControl = await fingers.start(s.x, s.y);
  const pressed = await expect("a finger on the control holds the right button",
                               async () => report.waitFor((r) => (r.buttons & 2) !== 0, (await report.latest()).frame));
  if (pressed) {
    const r = await report.settled();
    check(r.buttons === 2 && near(r.x, at.x, kNear) && near(r.y, at.y, kNear),
          `the control's finger neither shoots nor steers (buttons ${r.buttons}, pointer (${r.x}, ${r.y}))`);
  }
  const steering = await fingers.start(centre.x, centre.y);
  await expect("the control and a steering finger hold both buttons",
               async () => report.waitFor((r) => r.buttons === 3, (await report.latest()).frame));
  await fingers.end(onControl);
  await fingers.end(steering);
  await expect("all fingers up, no button",
               async () => report.waitFor((r) => r.buttons === 0, (await report.latest()).frame));
  const before = await page.evaluate(() => ({ ...Module.tirpa.special }));
  const { frame } = await report.latest();
  const quick = await fingers.start(s.x, s.y);
  await fingers.end(quick);
  check(await page.evaluate((n) => Module.tirpa.special.held === 0 && Module.tirpa.special.presses === n + 1, before.presses),
        "a tap on the control counts one press and holds nothing after");
  await expect("a quick tap on the control reaches the game as the right button",
               () => report.waitFor((r) => (r.buttons & 2) !== 0, frame, 10_000));

  if (c.screenshot) {
    await page.screenshot({ path: c.screenshot });
    console.log(`screenshot: ${c.screenshot}`);
  }

  if (c.toResult) {
    // A run played to its end, the archer left in the middle of the enemies' way; then a tap on
    // the result screen goes back to the title.
    const r = await report.settled();
    const guide = await fingers.start(centre.x, centre.y);
    const scale = toSurface(1);
    await fingers.move(guide, (300 - r.x) / scale, (240 - r.y) / scale);
    await fingers.end(guide);
    const end = await expect("the run was played to the result screen",
                             () => report.waitFor((r) => r.screen === "Result", r.frame, 600_000));
    if (end) {
      console.log(`figure: the run ended after ${end.frame - r.frame} frames with the archer left in the way`);
      const tapResult = await fingers.start(centre.x, centre.y);
      await expect("a tap on the result screen goes back to the title",
                   () => report.waitFor((r) => r.screen === "Title", end.frame));
      await fingers.end(tapResult);
    }
    // The fingers' session, from the first tap to the title again, run again from the game's report.
    await report.waitFor((r) => r.frame >= 1200, 0, kLong);
    await checkReplay(page, c.name, 1200);
  }
  await page.close();
}

// A desktop page turns into the touch page at the first touch, and back at a mouse press.
async function switchCase(browser) {
  console.log("== a desktop screen touched, then clicked");
  const page = await newTestPage(browser, null);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1400, height: 1100, deviceScaleFactor: 1, mobile: false });
  await page.evaluateOnNewDocument(recordScreenRequests);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const look = () => page.evaluate(() => ({
    header: getComputedStyle(document.querySelector("header")).display !== "none",
    special: getComputedStyle(document.getElementById("special")).display !== "none",
    canvas: document.getElementById("canvas").getBoundingClientRect().toJSON(),
  }));
  const desktop = await look();
  check(desktop.header && !desktop.special && desktop.canvas.width === 1280,
        `with a mouse the page is the desktop one (canvas ${desktop.canvas.width} px wide)`);
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  const touchAt = { id: 1, x: 700, y: 600 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [touchAt] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [touchAt] });
  await page.waitForFunction(() => getComputedStyle(document.querySelector("header")).display === "none");
  const touched = await look();
  check(touched.special && touched.canvas.width === 1400 && touched.canvas.top === 0,
        "a touch turns it into the touch page, the canvas covering the screen");
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: false });
  await page.mouse.click(700, 600);
  await page.waitForFunction(() => getComputedStyle(document.querySelector("header")).display !== "none");
  const clicked = await look();
  check(!clicked.special && clicked.canvas.width === 1280 && clicked.canvas.height === 960,
        "a mouse press brings the desktop page back");
  await page.close();
}

// A phone with a notch and a home bar: the picture and the control stay out of them; the page
// needs no game for this.
async function safeAreaCase(browser) {
  const c = { width: 844, height: 390, insets: { top: 0, left: 47, right: 47, bottom: 21 } };
  console.log(`== a phone in landscape with a notch, safe-area insets ${JSON.stringify(c.insets)}`);
  const page = await newTestPage(browser, null);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: c.width, height: c.height, deviceScaleFactor: 3, mobile: true });
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: c.insets });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const m = await page.evaluate(measure);
  const safe = { left: c.insets.left, top: c.insets.top, width: c.width - c.insets.left - c.insets.right,
                 height: c.height - c.insets.top - c.insets.bottom };
  const within = (r) => r.left >= safe.left - 0.5 && r.top >= safe.top - 0.5 &&
                        r.left + r.width <= safe.left + safe.width + 0.5 && r.top + r.height <= safe.top + safe.height + 0.5;
  console.log(`figure: with the notch: picture ${show(m.picture)}, special control ${show(m.special)}`);
  check(within(m.picture) && near(m.picture.height, safe.height), "the picture fills the safe area's height and stays in it");
  check(within(m.special) && within(m.help), `the control and the instructions (${show(m.help)}) stay in the safe area`);
  await page.close();
}

const started = Date.now();
// each page's screen is emulated by the test itself
const chromium = await launchChromium({ defaultViewport: null });
const browser = chromium.browser;
try {
  await switchCase(browser);
  await safeAreaCase(browser);
  for (const c of cases) await touchCase(browser, c);
} finally {
  await chromium.close();
}
console.log(`figure: the touch checks took ${((Date.now() - started) / 1000).toFixed(0)} s`);
finish("all touch checks passed");
