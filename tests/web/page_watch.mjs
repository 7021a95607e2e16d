// What the web tests share: the browser they run in, their verdicts, and what they watch on the
// game's page: the game's own per-frame report, every frame the program shows (Module.tirpa's
// onPresent), the title's time on screen, the pixel matching that finds the game's pictures there,
// and anything the page's security policy refused.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

// Debian's headless Chromium in a fresh profile of its own, with the flags this machine needs (no
// background connections, sound without a click); close() also removes the profile.
export async function launchChromium(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "tirpa-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    ...options,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--autoplay-policy=no-user-gesture-required", "--window-size=1400,1100"],
  });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

export const kLong = 120_000;  // ms: any wait on a page, a busy machine included

// A new page of a browser or a browser context for a test: any wait may take kLong, any script
// error or anything the page's security policy refuses fails the test, and the screen is a
// desktop's unless the test emulates one itself (null).
export async function newTestPage(owner, viewport = { width: 1400, height: 1100 }) {
  const page = await owner.newPage();
  page.setDefaultTimeout(kLong);
  if (viewport) await page.setViewport(viewport);
  failOnPageErrors(page);
  await page.evaluateOnNewDocument(reportViolations);
  page.on("console", (message) => {
    if (message.text().startsWith(kViolation)) check(false, message.text());
  });
  return page;
}

// One line a check; finish() ends the test with status 1 after any failure.
let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures += 1;
}
function failOnPageErrors(page) {
  page.on("pageerror", (error) => check(false, `page error: ${error.message}`));
}

const kViolation = "tirpa-test: the page's security policy refused";
// Runs in the page before its scripts: each refusal said on the console, where newTestPage hears it.
function reportViolations() {
  const kSaid = "tirpa-test: the page's security policy refused";
  document.addEventListener("securitypolicyviolation", (event) => console.error(
    `${kSaid} ${event.effectiveDirective}: ${event.blockedURI || "(inline)"}` +
    `${event.sourceFile ? ` (${event.sourceFile}:${event.lineNumber})` : ""}`));
}
export function finish(passed) {
  if (failures) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log(passed);
}

// Runs in the page before its scripts: when the page sets window.Module, its program is told to
// report every frame (TIRPA_PROGRESS), and the reports are kept in tbReports instead of printed.
// The program's random numbers come from a seed of the page's own (TIRPA_SEED), and its report
// lines are kept as they came in tbSession: a session tirpa-trace --replay can run again.
export function keepProgress() {
  const reports = window.tbReports = [];
  const session = window.tbSession = { seed: Math.floor(Math.random() * 2 ** 31), lines: [] };
  // Any watch of window.Module set up before this one (instrumentPage's) sees the object too.
  const before = Object.getOwnPropertyDescriptor(window, "Module");
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => (before ? before.get() : module),
    set(value) {
      if (before) before.set(value);
      else module = value;
      // The program's own `var Module` assigns the same object again.
      if (!value || value.tbReporting) return;
      value.tbReporting = true;
      value.preRun = [].concat(value.preRun || [], () => {
        ENV.TIRPA_PROGRESS = "1";
        ENV.TIRPA_SEED = String(session.seed);
      });
      const printErr = value.printErr;
      value.printErr = (text) => {
        const m = /^tirpa-progress frame (\d+) screen (\w+) buttons (\d+) pointer (-?\d+) (-?\d+)(?: state ([0-9a-f]{16}))?/.exec(text);
        if (text.startsWith("tirpa-progress ")) session.lines.push(text);
        if (m) reports.push({ frame: +m[1], screen: m[2], buttons: +m[3], x: +m[4], y: +m[5], state: m[6], t: performance.now() });
        else if (printErr && !text.startsWith("tirpa-progress seed ")) printErr(text);
      };
    },
  });
}

// The first of the game's reports after frame `after` for which test(report) holds, read from the
// page as they come (keepProgress's tbReports) and tested here, so that the page evaluates no
// string (its security policy forbids it). `page` is a puppeteer page or an engines.mjs one.
export async function waitForReport(page, test, after = 0, timeout = kLong) {
  const until = Date.now() + timeout;
  for (let from = after; ;) {
    const reports = await page.evaluate((f) => (window.tbReports || []).filter((r) => r.frame > f), from);
    const found = reports.find(test);
    if (found) return found;
    if (reports.length) from = reports.at(-1).frame;
    if (Date.now() > until) throw new Error(`no report after frame ${after} where ${test} in ${timeout / 1000} s`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

// Runs in the page before its scripts: every script error and unhandled rejection, kept in tbErrors
// (for engines whose driver reports none itself), and everything the page's security policy
// refused, in tbViolations.
export function watchErrors() {
  const errors = window.tbErrors = [];
  window.addEventListener("error", (event) => errors.push(`${event.message} (${event.filename}:${event.lineno})`));
  window.addEventListener("unhandledrejection", (event) => errors.push(`unhandled rejection: ${event.reason}`));
  const violations = window.tbViolations = [];
  document.addEventListener("securitypolicyviolation", (event) => violations.push(
    `${event.effectiveDirective}: ${event.blockedURI || "(inline)"}` +
    `${event.sourceFile ? ` (${event.sourceFile}:${event.lineNumber})` : ""}`));
}

// Runs in the page before its scripts: counts the calls to resume an audio context, in tbResumes
// (where the engine has no sound device, the context never runs, but is asked to).
export function countResumes() {
  window.tbResumes = 0;
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function (...rest) {
    window.tbResumes += 1;
    return resume.apply(this, rest);
  };
}

// Counts every frame the program shows (Module.tirpa.onPresent, set when the page sets
// window.Module) with its time, and gives the checks the canvas's pixels. The first frame that
// shows the title is kept with the time it was shown and the time the browser next drew the page:
// the title's time on screen, whatever the program does next on the page's thread.
export function instrumentPage() {
  const kTitle = "タイトル画面.png";
  const frames = [];
  const title = { frame: null, waiting: [] };  // frames shown before the title picture was known
  function lookForTitle(frame) {
    if (title.frame === null && tbTest.match(kTitle, 0, 0, frame.image) > 0.9) title.frame = frame;
  }
  function present() {
    frames.push(performance.now());
    if (title.frame === null) {
      const frame = { put: frames.at(-1), drawn: null, image: tbTest.screen() };
      requestAnimationFrame(() => { frame.drawn = performance.now(); });
      if (pictures[kTitle]) lookForTitle(frame);
      else title.waiting.push(frame);
    }
  }
  // Any watch of window.Module set up before this one (keepProgress's) sees the object too.
  const before = Object.getOwnPropertyDescriptor(window, "Module");
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => (before ? before.get() : module),
    set(value) {
      if (before) before.set(value);
      else module = value;
      // The program's own `var Module` assigns the same object again.
      if (value && value.tirpa && value.tirpa.onPresent !== present) value.tirpa.onPresent = present;
    },
  });
  const pictures = {};
  window.tbTest = {
    frames,
    async addPicture(name, base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      pictures[name] = context.getImageData(0, 0, bitmap.width, bitmap.height);
      if (name === kTitle) title.waiting.splice(0).forEach(lookForTitle);
    },
    // When the first frame showing the title was shown and drawn; null before then.
    titleFrame() { return title.frame && title.frame.drawn !== null ? { put: title.frame.put, drawn: title.frame.drawn } : null; },
    // The canvas's pixels; blank until the program has shown a frame, so that no context is made
    // before the program makes its own.
    screen() {
      const canvas = document.getElementById("canvas");
      if (frames.length === 0) return new ImageData(canvas.width, canvas.height);
      return canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    },
    // The share of the picture's pixels (green ones are transparent) found on the screen with its
    // top-left corner at (left, top).
    match(name, left, top, screen = this.screen()) {
      const p = pictures[name];
      let same = 0, counted = 0;
      const step = p.width >= 320 ? 4 : 1;
      for (let y = 0; y < p.height; y += step) {
        for (let x = 0; x < p.width; x += step) {
          const i = (y * p.width + x) * 4;
          const [r, g, b] = [p.data[i], p.data[i + 1], p.data[i + 2]];
          if (r === 0 && g === 255 && b === 0) continue;
          const sx = left + x, sy = top + y;
          if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
          counted += 1;
          const j = (sy * screen.width + sx) * 4;
          if (Math.abs(screen.data[j] - r) + Math.abs(screen.data[j + 1] - g) + Math.abs(screen.data[j + 2] - b) <= 6) same += 1;
        }
      }
      return counted ? same / counted : 0;
    },
    // A whole-screen picture shown behind the texts.
    shows(name) { return this.match(name, 0, 0) > 0.9; },
    // The archer sprite centred on (x, y).
    archerAt(x, y) { return this.match("tirpa.png", x - 24, y - 24) > 0.9; },
    // An arrow anywhere in the band to the right of (x, y).
    arrowRightOf(x, y) {
      const screen = this.screen();
      for (let top = y - 16; top <= y + 8; top += 1)
        for (let left = x + 12; left < screen.width - 24; left += 1)
          if (this.match("tirpa_ya.png", left, top, screen) > 0.95) return true;
      return false;
    },
    audioState() {
      const audio = window.Module && Module.tirpa && Module.tirpa.audio;
      return audio ? audio.state : "none";
    },
    framesSince(time) { return frames.filter((t) => t >= time).length; },
  };
}
