// The web page's start, measured in Debian's headless Chromium through puppeteer-core (never a
// pass/fail verdict): run by first_visit.sh, which builds nothing and serves the site itself.
//
//   node first_visit.mjs URL [--runs N] [--play SECONDS]
//
// Each run starts a browser with a fresh profile (no cache, no service worker) and measures:
//   phone:   a phone held sideways (844 x 390 CSS pixels, 3 device pixels each, touch, mobile) over
//            4G (9 Mbit/s down, 1.5 up, 170 ms round trip) with the CPU 4x slower: the title's
//            time after navigation, the largest contentful paint and its element, the bytes
//            fetched before the title (as served, compressed), the longest main-thread task
//            before the title, from the title to play (a tap once the title takes it) and during
//            SECONDS of play (the finger held and sliding: the archer shoots and flies; after a fall
//            the result and the title are tapped through and the game played again);
//            then, once the service worker holds the site, a second visit in the same profile,
//            with the same phone, network and CPU, served by the worker;
//   desktop: the page on a 1400 x 1100 window without emulation: the title, then the visit the
//            worker serves.
// "The title" is the game's own report (TIRPA_PROGRESS, switched on before the program starts)
// of its first presented frame on the title screen; its time is the next animation frame's, when
// the browser has drawn it, as the web tests count it. The longest tasks come from a trace of the
// page's main thread (toplevel RunTask events), cross-checked with the page's own long-task
// observer (tasks over 50 ms only).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
let url = null, runs = 3, playSeconds = 5;
for (let i = 0; i < args.length; i += 1) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else if (args[i] === "--play") playSeconds = Number(args[++i]);
  else if (!args[i].startsWith("-") && url === null) url = args[i];
  else { console.error(`unknown argument ${args[i]}`); process.exit(2); }
}
if (!url || !(Number.isInteger(runs) && runs >= 1) || !(playSeconds >= 0)) {
  console.error("usage: node first_visit.mjs URL [--runs N] [--play SECONDS]");
  process.exit(2);
}
const kWait = 180_000;  // ms: any wait on the page, a throttled page on a busy machine included
const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                 screenOrientation: { type: "landscapePrimary", angle: 90 } };
const k4G = { offline: false, latency: 170, downloadThroughput: 9_000_000 / 8, uploadThroughput: 1_500_000 / 8 };
const kCpuSlowdown = 4;
const kTraceCategories = ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline",
                          "blink.user_timing"];

// Runs in the page before its scripts. Switches the program's frame report on (as the web tests
// do, when the page sets window.Module) and keeps the time of the first frame that shows the title
// and of the animation frame after it, marked for the trace; keeps the largest-contentful-paint
// candidates, the long tasks the page sees and anything its security policy refused.
function watchPage() {
  const watch = window.tbBench = { title: null, titleDrawn: null, frames: 0, screen: null, screenAt: 0, screenFrame: 0,
                                   played: 0, falls: 0,
                                   lcp: [], longTasks: [], refused: [] };
  document.addEventListener("securitypolicyviolation", (event) =>
    watch.refused.push(`the page's security policy refused ${event.effectiveDirective}: ${event.blockedURI || "(inline)"}`));
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      if (!value || value.tbBenchReporting) return;
      value.tbBenchReporting = true;
      value.preRun = [].concat(value.preRun || [], () => { ENV.TIRPA_PROGRESS = "1"; });
      const printErr = value.printErr;
      value.printErr = (text) => {
        const m = /^tirpa-progress frame (\d+) screen (\w+)/.exec(text);
        if (!m) return printErr && printErr(text);
        const now = performance.now();
        watch.frames = +m[1];
        if (watch.screen !== m[2]) {
          if (watch.screen === "Play") watch.falls += 1;
          watch.screen = m[2];
          watch.screenAt = now;
          watch.screenFrame = watch.frames;
        }
        if (m[2] === "Play") watch.played += 1;
        if (m[2] === "Title" && watch.title === null) {
          watch.title = performance.mark("tb-title-frame").startTime;
          watch.titleFrame = watch.frames;
          requestAnimationFrame(() => { watch.titleDrawn = performance.mark("tb-title").startTime; });
        }
      };
    },
  });
  const describe = (element) => {
    if (!element) return "(removed)";
    let name = element.tagName.toLowerCase();
    if (element.id) name += `#${element.id}`;
    else if (element.classList.length) name += `.${[...element.classList].join(".")}`;
    return name;
  };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries())
      watch.lcp.push({ time: e.startTime, size: e.size, element: describe(e.element), url: e.url || "" });
  }).observe({ type: "largest-contentful-paint", buffered: true });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) watch.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: "longtask", buffered: true });
}

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "tirpa-bench-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile, defaultViewport: null,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--autoplay-policy=no-user-gesture-required", "--window-size=1400,1100"],
  });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// Every request of the page's session: when it started and finished, and the bytes it took off
// the wire (headers and compressed body), on the browser's monotonic clock in seconds, the
// trace's clock.
function recordNetwork(cdp) {
  const requests = new Map();
  const get = (id) => {
    if (!requests.has(id)) requests.set(id, { url: "", chunks: [], finished: null, total: 0, worker: false, coding: "" });
    return requests.get(id);
  };
  cdp.on("Network.requestWillBeSent", (e) => { get(e.requestId).url = e.request.url; });
  cdp.on("Network.responseReceived", (e) => {
    const r = get(e.requestId);
    r.worker = e.response.fromServiceWorker;
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    r.coding = headers["content-encoding"] || "";
    r.type = headers["content-type"] || "";
  });
  cdp.on("Network.dataReceived", (e) => { get(e.requestId).chunks.push([e.timestamp, e.encodedDataLength]); });
  cdp.on("Network.loadingFinished", (e) => { const r = get(e.requestId); r.finished = e.timestamp; r.total = e.encodedDataLength; });
  return {
    requests,
    // The bytes received by `time`: whole for the requests finished by then, the chunks received
    // for those still under way.
    before(time) {
      const files = [];
      for (const r of requests.values()) {
        if (r.worker || !r.url.startsWith("http")) continue;
        const done = r.finished !== null && r.finished <= time;
        const bytes = done ? r.total : r.chunks.filter(([t]) => t <= time).reduce((sum, [, n]) => sum + n, 0);
        if (bytes > 0) files.push({ name: decodeURIComponent(new URL(r.url).pathname.split("/").pop()) || "./", bytes, done,
                                    coding: r.coding });
      }
      return files.sort((a, b) => b.bytes - a.bytes);
    },
  };
}

// The page's main thread in the trace: the renderer thread that marked the title.
function mainThreadTasks(events, markName) {
  const mark = events.find((e) => e.name === markName && e.cat.includes("blink.user_timing"));
  if (!mark) return null;
  const onThread = events.filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === "X" && e.dur !== undefined);
  // A task is a RunTask; older traces name it after the scheduler.
  const name = onThread.some((e) => e.name === "RunTask") ? "RunTask" : "ThreadControllerImpl::RunTask";
  const tasks = onThread.filter((e) => e.name === name);
  return { mark, tasks, onThread };
}

// The longest task starting in [from, to] (trace microseconds), with what it spent its time on:
// the longest event inside it that is not a task itself.
function longest(thread, from, to) {
  const inside = thread.tasks.filter((t) => t.ts >= from && t.ts <= to);
  if (!inside.length) return null;
  const task = inside.reduce((a, b) => (b.dur > a.dur ? b : a));
  const parts = thread.onThread.filter((e) => e !== task && !e.name.endsWith("RunTask") && e.ts >= task.ts &&
                                              e.ts + e.dur <= task.ts + task.dur && e.dur >= task.dur * 0.5);
  // The innermost event still holding half the task or more says best what the task was.
  const part = parts.sort((a, b) => a.dur - b.dur)[0];
  let what = "";
  if (part) {
    const d = part.args?.data || {};
    const where = d.url ? ` ${d.url.split("/").pop()}` : d.functionName ? ` ${d.functionName}` : "";
    what = `${part.name}${where}`;
  }
  const over = inside.filter((t) => t.dur > 50_000);
  return { ms: task.dur / 1000, at: task.ts, what, over50: over.length,
           blocking: over.reduce((sum, t) => sum + (t.dur - 50_000), 0) / 1000 };
}

const waitFor = (page, fn, ...rest) => page.waitForFunction(fn, { polling: 50, timeout: kWait }, ...rest);

// Until the service worker controls the page and holds every file it keeps, active and alone.
async function workerReady(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return navigator.serviceWorker.controller !== null && registration && !registration.installing &&
           !registration.waiting && registration.active?.state === "activated";
  }, { polling: 100, timeout: kWait });
}

// A visit of `url` on `page`: the title's times (page ms after navigation).
async function visit(page) {
  await page.goto(url, { waitUntil: "domcontentloaded", timeout: kWait });
  await waitFor(page, () => tbBench.titleDrawn !== null).catch((error) => {
    throw new Error(`the game did not report its title within ${kWait / 1000} s (${error.message}); the bench ` +
                    "switches the report on through window.Module's preRun, so the page must set window.Module " +
                    "before the program starts and pass the program's stderr to Module.printErr");
  });
  return page.evaluate(() => ({ title: tbBench.titleDrawn, titleFrame: tbBench.title, refused: tbBench.refused,
                                documentEnd: performance.getEntriesByType("navigation")[0].responseEnd }));
}

async function newPage(browser, phone) {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWait);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (phone) {
    await cdp.send("Emulation.setDeviceMetricsOverride", kPhone);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await cdp.send("Network.emulateNetworkConditions", k4G);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: kCpuSlowdown });
  } else {
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1400, height: 1100, deviceScaleFactor: 1, mobile: false });
  }
  await page.evaluateOnNewDocument(watchPage);
  return { page, cdp, errors };
}

async function phoneRun() {
  const chromium = await launch();
  try {
    const { page, cdp, errors } = await newPage(chromium.browser, true);
    const network = recordNetwork(cdp);
    await page.tracing.start({ categories: kTraceCategories });
    const first = await visit(page);
    errors.push(...first.refused);

    // Play: a finger on the middle of the canvas once the title takes it (from its 11th frame),
    // which starts the game; then SECONDS of play (the game's frames on its Play screen), the
    // finger kept down (the archer shoots) and sliding (she flies), as a player plays. When the
    // archer falls, a tap leaves the result and another, once the title takes it, plays again.
    await waitFor(page, () => tbBench.frames >= tbBench.titleFrame + 15);
    const box = await page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2, w: b.width, h: b.height };
    });
    const finger = (dx, dy) => [{ id: 1, x: Math.round(box.x + dx * box.w), y: Math.round(box.y + dy * box.h),
                                  radiusX: 1, radiusY: 1, force: 0.5 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: finger(0, 0) });
    await waitFor(page, () => tbBench.screen !== "Title");
    const play = await page.evaluate(() => ({ start: tbBench.screenAt, screen: tbBench.screen }));
    for (let step = 1; ; step += 1) {
      const now = await page.evaluate(() => ({ screen: tbBench.screen, played: tbBench.played, frames: tbBench.frames,
                                               screenFrame: tbBench.screenFrame }));
      if (now.played >= playSeconds * 60) break;
      if (now.screen === "Play") {
        const phase = step / 10;
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
                                                     touchPoints: finger(0.15 * Math.sin(phase), 0.3 * Math.sin(phase * 1.7)) });
        await new Promise((done) => setTimeout(done, 100));
        continue;
      }
      if (now.screen === "Title") await waitFor(page, (from) => tbBench.frames >= from + 15, now.screenFrame);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await waitFor(page, (from) => tbBench.frames >= from + 3, now.frames);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: finger(0, 0) });
      await waitFor(page, (from) => tbBench.screen !== from, now.screen);
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    play.end = await page.evaluate(() => performance.now());
    const seen = await page.evaluate(() => ({ lcp: tbBench.lcp, longTasks: tbBench.longTasks, screen: tbBench.screen,
                                              falls: tbBench.falls,
                                              frames: tbBench.frames }));
    const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
    const events = trace.traceEvents || trace;

    const thread = mainThreadTasks(events, "tb-title");
    let tasks = null, bytes = null, clockSkew = null;
    if (thread) {
      // The page's clock (ms after navigation) on the trace's (us): the marks' own times.
      const origin = thread.mark.ts - first.title * 1000;
      const titleAt = thread.mark.ts;
      tasks = {
        start: longest(thread, origin, titleAt),
        between: longest(thread, titleAt + 1, origin + play.start * 1000),
        play: longest(thread, origin + play.start * 1000, origin + play.end * 1000),
      };
      bytes = network.before(titleAt / 1e6);
      // The network's clock is the trace's: the document's last byte on both.
      const documentRequest = [...network.requests.values()].find((r) => r.url === url && r.finished !== null);
      if (documentRequest) clockSkew = documentRequest.finished * 1e3 - (origin / 1e3 + first.documentEnd);
    }

    // The second visit, once the worker holds the site.
    await workerReady(page);
    const responses = [];
    page.on("response", (r) => responses.push(r));
    const repeat = await visit(page);
    errors.push(...repeat.refused);
    const fromWorker = responses.filter((r) => r.url().startsWith(url) && !r.url().endsWith("/sw.js"));
    const servedByWorker = fromWorker.length > 0 && fromWorker.every((r) => r.fromServiceWorker());
    return { first, play, seen, tasks, bytes, clockSkew, repeat, servedByWorker, errors };
  } finally {
    await chromium.close();
  }
}

async function desktopRun() {
  const chromium = await launch();
  try {
    const { page, errors } = await newPage(chromium.browser, false);
    const first = await visit(page);
    await workerReady(page);
    const repeat = await visit(page);
    errors.push(...first.refused, ...repeat.refused);
    return { first, repeat, errors };
  } finally {
    await chromium.close();
  }
}

const kb = (n) => `${(n / 1000).toLocaleString("en", { maximumFractionDigits: n < 10_000 ? 1 : 0 })} KB`;
const ms = (n) => `${Math.round(n)} ms`;
const median = (values) => {
  const v = values.filter((x) => typeof x === "number" && Number.isFinite(x)).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[v.length >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const taskLine = (t) => (t ? `${t.ms.toFixed(0)} ms${t.what ? ` (${t.what})` : ""}, ${t.over50} over 50 ms, ` +
                             `${t.blocking.toFixed(0)} ms blocking` : "no task seen");

console.log(`phone: ${kPhone.width}x${kPhone.height} at ${kPhone.deviceScaleFactor}x, touch, mobile; 4G ` +
            `(${k4G.downloadThroughput * 8 / 1e6} Mbit/s down, ${k4G.uploadThroughput * 8 / 1e6} up, ${k4G.latency} ms); ` +
            `CPU ${kCpuSlowdown}x slower; a fresh profile each run; play measured for ${playSeconds} s`);
const results = { phoneTitle: [], bytes: [], lcp: [], startTask: [], betweenTask: [], playTask: [], phoneRepeat: [], desktopTitle: [], desktopRepeat: [] };
for (let i = 1; i <= runs; i += 1) {
  const p = await phoneRun();
  const last = p.seen.lcp.at(-1);
  const bytes = p.bytes ? p.bytes.reduce((s, f) => s + f.bytes, 0) : NaN;
  results.phoneTitle.push(p.first.title);
  results.bytes.push(bytes);
  results.lcp.push(last ? last.time : NaN);
  results.startTask.push(p.tasks?.start?.ms);
  results.betweenTask.push(p.tasks?.between?.ms);
  results.playTask.push(p.tasks?.play?.ms);
  results.phoneRepeat.push(p.repeat.title);
  console.log(`run ${i} phone, first visit: title on screen ${ms(p.first.title)} after navigation (its frame presented at ${ms(p.first.titleFrame)})`);
  console.log(`  largest contentful paint: ${last ? `${ms(last.time)}, ${last.element}${last.url ? ` ${last.url}` : ""} (${last.size} px²)` : "none"}` +
              `${p.seen.lcp.length > 1 ? `; earlier candidates: ${p.seen.lcp.slice(0, -1).map((e) => `${e.element} at ${ms(e.time)}`).join(", ")}` : ""}`);
  if (p.bytes) {
    const files = p.bytes.map((f) => `${f.name} ${kb(f.bytes)}${f.done ? "" : " (partly)"}${f.coding ? ` ${f.coding}` : ""}`);
    console.log(`  fetched before the title: ${kb(bytes)} in ${p.bytes.length} files: ${files.join(", ")}`);
    if (p.clockSkew === null || Math.abs(p.clockSkew) > 20)
      console.log(`  (the network's and the page's clocks disagree by ${p.clockSkew === null ? "an unknown" : ms(p.clockSkew)} on the page's own last byte)`);
  } else {
    console.log("  fetched before the title: unknown (the trace holds no title mark)");
  }
  const observed = (from, to) => p.seen.longTasks.filter((t) => t.start >= from && t.start <= to);
  const longestSeen = (list) => (list.length ? `${list.length}, the longest ${ms(Math.max(...list.map((t) => t.duration)))}` : "none");
  console.log(`  longest main-thread task before the title: ${taskLine(p.tasks?.start)}; the page's long-task observer: ` +
              longestSeen(observed(0, p.first.title)));
  console.log(`  longest main-thread task between the title and play: ${taskLine(p.tasks?.between)}`);
  console.log(`  longest main-thread task in the first ${playSeconds} s of play (${p.play.screen} from ${ms(p.play.start)} ` +
              `to ${ms(p.play.end)}, the archer fell ${p.seen.falls} time(s)): ` +
              `${taskLine(p.tasks?.play)}; the page's observer: ${longestSeen(observed(p.play.start, p.play.end))}`);
  console.log(`run ${i} phone, second visit${p.servedByWorker ? " served by the worker" : " (NOT all served by the worker)"}: ` +
              `title on screen ${ms(p.repeat.title)} after navigation`);
  if (p.errors.length) console.log(`  page errors: ${p.errors.join(" | ")}`);
  const d = await desktopRun();
  results.desktopTitle.push(d.first.title);
  results.desktopRepeat.push(d.repeat.title);
  console.log(`run ${i} desktop: title on screen ${ms(d.first.title)} after navigation; second visit (worker) ${ms(d.repeat.title)}`);
  if (d.errors.length) console.log(`  page errors: ${d.errors.join(" | ")}`);
}
const all = (values, format) => values.map((v) => (Number.isFinite(v) ? format(v) : "-")).join(", ");
console.log(`medians of ${runs} run(s):`);
for (const [label, key, format] of [
  ["phone, first visit: title after navigation", "phoneTitle", ms],
  ["phone, first visit: largest contentful paint", "lcp", ms],
  ["phone, first visit: bytes fetched before the title", "bytes", kb],
  ["phone, first visit: longest task before the title", "startTask", ms],
  ["phone, first visit: longest task from the title to play", "betweenTask", ms],
  [`phone, first visit: longest task in ${playSeconds} s of play`, "playTask", ms],
  ["phone, second visit (worker): title after navigation", "phoneRepeat", ms],
  ["desktop, first visit: title after navigation", "desktopTitle", ms],
  ["desktop, second visit (worker): title after navigation", "desktopRepeat", ms],
]) console.log(`  ${label}: ${Number.isFinite(median(results[key])) ? format(median(results[key])) : "-"} (${all(results[key], format)})`);
