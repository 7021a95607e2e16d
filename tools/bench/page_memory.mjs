// What the game's page adds to the memory of Chromium's renderer process (never a pass/fail
// verdict); run by page-memory.sh, which serves the site itself:
//
//   node page_memory.mjs URL [--runs N] [--play SECONDS]     (default: 3 runs, 30 s of play)
//
// Each run starts Debian's headless Chromium with a fresh profile and a single renderer process
// (--renderer-process-limit=1, no spare renderer kept ready), so that everything a page holds,
// its wasm memory and its canvases included, is in one process: the renderer's private memory
// (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup, the PID from CDP's
// SystemInfo.getProcessInfo) is read on a blank page of the same origin, then in the same tab
// after the game has played SECONDS (the pointer swept over the field, the left button held;
// the game's own report, TIRPA_PROGRESS, tells when it plays), and the difference is the page's.
// Pss is printed beside it, and both again after a garbage collection the bench asks for; then
// the growth by kind of mapping (anonymous, shared memory, Chromium's own files, other files) and
// how much of it is clean (pages of files: Chromium's code, fonts). Beside
// them the program's wasm memory (its WebAssembly.Memory) and the page's JavaScript heap. MB here
// are 2^20 bytes, as /proc's kB are 2^10.
// The same is measured for the floor web_engines.mjs uses (present_page.html: one 640 x 480
// picture copied into a canvas each animation frame, scaled as the game's page scales it), run as
// long in a browser of its own: what any page whose canvas changes every frame costs Chromium.
// Beside them, Chromium's own account of the renderer's growth by allocator (a memory-infra dump),
// and the growth of the browser's other processes (the GPU process's copy of the page, the audio
// service), which are not the renderer's.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The web tests' puppeteer-core (tests/web's node_modules).
const puppeteer = createRequire(new URL("../../tests/web/package.json", import.meta.url))("puppeteer-core");

const args = process.argv.slice(2);
let url = null, runs = 3, playSeconds = 30;
for (let i = 0; i < args.length; i += 1) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else if (args[i] === "--play") playSeconds = Number(args[++i]);
  else if (!args[i].startsWith("-") && url === null) url = args[i];
  else { console.error(`unknown argument ${args[i]}`); process.exit(2); }
}
if (!url || !(Number.isInteger(runs) && runs >= 1) || !(playSeconds > 0)) {
  console.error("usage: node page_memory.mjs URL [--runs N] [--play SECONDS]");
  process.exit(2);
}
const kWait = 120_000;  // ms: any wait on the page, a busy machine included
const kViewport = { width: 1400, height: 1100 };
const kSettle = 2_000;  // ms on the blank page before it is measured: its load's own work done
// A page of the same origin with nothing on it, answered by the bench itself: the server stays
// the site's, and the blank page shares the game's site and so its process.
const kBlank = "tirpa-bench-blank.html";
// The floor, answered by the bench in the same way: web_engines.mjs's, a page that copies one
// 640 x 480 picture into its canvas each animation frame, scaled as the game's page scales it.
const kFloorFile = new URL("present_page.html", import.meta.url);
const kFloorName = "tirpa-bench-present.html";
const kFloorQuery = "way=draw&alpha=0&scale=fit";

// Runs in the page before its scripts: switches the program's frame report on when the page sets
// window.Module (as the web tests' keepProgress does) and keeps only the latest frame, its screen
// and the count of frames played, so that the watch holds next to nothing itself.
function watchPlay() {
  const watch = window.tbMemory = { frame: 0, screen: null, played: 0, screens: [] };
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      // The program's own `var Module` assigns the same object again.
      if (!value || value.tbMemoryReporting) return;
      value.tbMemoryReporting = true;
      value.preRun = [].concat(value.preRun || [], () => { ENV.TIRPA_PROGRESS = "1"; });
      const printErr = value.printErr;
      value.printErr = (text) => {
        const m = /^tirpa-progress frame (\d+) screen (\w+)/.exec(text);
        if (!m) {
          if (printErr && !text.startsWith("tirpa-progress ")) printErr(text);
          return;
        }
        watch.frame = +m[1];
        if (watch.screen !== m[2]) watch.screens.push(m[2]);
        watch.screen = m[2];
        if (m[2] === "Play") watch.played += 1;
      };
    },
  });
}

// The program's memory: its WebAssembly.Memory among the module's exports, else the heap's
// buffer; null if neither is reachable.
function wasmMemory() {
  const exports = window.Module && Module.asm;
  if (exports) {
    const memory = Object.values(exports).find((v) => v instanceof WebAssembly.Memory);
    if (memory) return memory.buffer.byteLength;
  }
  return window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : null;
}

// kB of /proc/PID/smaps_rollup's fields.
function rollup(pid) {
  const fields = {};
  for (const line of readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").split("\n")) {
    const m = /^(\w+):\s+(\d+) kB/.exec(line);
    if (m) fields[m[1]] = +m[2];
  }
  return { privateKB: fields.Private_Clean + fields.Private_Dirty, cleanKB: fields.Private_Clean, pssKB: fields.Pss,
           rssKB: fields.Rss };
}

// The private kB of a process's mappings (/proc/PID/smaps) by kind: anonymous memory (the heaps,
// the wasm memory, the bitmaps), shared memory regions (what it hands other processes: the
// compositor's frames, the audio), Chromium's own files (its code and data, paged in as it runs
// them) and other files (fonts and the like).
function mappingKinds(pid) {
  const kinds = { anonymous: 0, "shared memory": 0, "Chromium's own files": 0, "other files": 0 };
  let kind = null;
  for (const line of readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
    const head = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (head) {
      const name = head[1];
      kind = name === "" || name.startsWith("[") ? "anonymous"
        : /^\/(memfd:|dev\/shm\/|SYSV)/.test(name) ? "shared memory"
        : name.startsWith("/usr/lib/chromium/") ? "Chromium's own files" : "other files";
      continue;
    }
    const m = /^Private_(Clean|Dirty):\s+(\d+) kB/.exec(line);
    if (m && kind) kinds[kind] += +m[2];
  }
  return kinds;
}

// Every process of the browser with its type and memory. The page's renderer is the one renderer
// that is not the browser's own interface (--top-chrome-webui, which headless Chromium runs too).
async function processes(browserCdp) {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  return processInfo.map((p) => {
    const cmdline = readFileSync(`/proc/${p.id}/cmdline`, "utf8");
    const type = p.type === "renderer" && cmdline.includes("--top-chrome-webui") ? "interface renderer" : p.type;
    return { pid: p.id, type: type.replace(/^(\w+)\.mojom\.(\w+)$/, "$2"), ...rollup(p.id) };
  });
}

// Chromium's own account of each process's memory by allocator (a memory-infra dump): pid -> the
// size in bytes of every allocator's dump ("malloc", "partition_alloc/partitions/array_buffer").
async function allocatorDump(browserCdp) {
  const events = [];
  const collect = (e) => events.push(...e.value);
  browserCdp.on("Tracing.dataCollected", collect);
  const complete = new Promise((done) => browserCdp.once("Tracing.tracingComplete", done));
  await browserCdp.send("Tracing.start", { transferMode: "ReportEvents",
    traceConfig: { includedCategories: ["disabled-by-default-memory-infra"], memoryDumpConfig: { triggers: [] } } });
  const { success } = await browserCdp.send("Tracing.requestMemoryDump", { deterministic: true, levelOfDetail: "detailed" });
  await browserCdp.send("Tracing.end");
  await complete;
  browserCdp.off("Tracing.dataCollected", collect);
  const byPid = new Map();
  if (!success) return byPid;
  for (const e of events) {
    const allocators = e.ph === "v" && e.args?.dumps?.allocators;
    if (!allocators) continue;
    const sizes = byPid.get(e.pid) || {};
    for (const [name, dump] of Object.entries(allocators)) {
      const size = dump.attrs?.size;
      if (size && size.units === "bytes") sizes[name] = parseInt(size.value, 16);
    }
    byPid.set(e.pid, sizes);
  }
  return byPid;
}

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "tirpa-bench-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile, defaultViewport: kViewport,
    // tests/web/page_watch.mjs's launchChromium's flags, and one renderer process.
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--autoplay-policy=no-user-gesture-required", "--window-size=1400,1100",
           "--renderer-process-limit=1", "--disable-features=SpareRendererForSitePerProcess"],
  });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

const waitFor = (page, fn, ...rest) => page.waitForFunction(fn, { polling: 50, timeout: kWait }, ...rest);

// Both processes' memory, the page's heap and the program's memory, now.
async function measure(browserCdp, cdp, page) {
  const all = await processes(browserCdp);
  const renderers = all.filter((p) => p.type === "renderer");
  if (renderers.length !== 1) throw new Error(`${renderers.length} renderer processes for the page: ${JSON.stringify(all)}`);
  const heap = await cdp.send("Runtime.getHeapUsage");
  const wasm = await page.evaluate(wasmMemory);
  const kinds = mappingKinds(renderers[0].pid);
  const allocators = (await allocatorDump(browserCdp)).get(renderers[0].pid) || {};
  return { renderer: renderers[0], kinds, allocators, others: all.filter((p) => p.type !== "renderer"), heapKB: heap.usedSize / 1024, wasm };
}

// And again after a garbage collection (twice, for what the first one's finalisers let go).
async function measureCollected(browserCdp, cdp, page) {
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("HeapProfiler.collectGarbage");
  return measure(browserCdp, cdp, page);
}

// A fresh browser on the blank page, measured; then `visit` in the same tab, measured when it
// returns.
async function run(visit) {
  const chromium = await launch();
  try {
    const browserCdp = await chromium.browser.target().createCDPSession();
    const [page] = await chromium.browser.pages();
    page.setDefaultTimeout(kWait);
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    const cdp = await page.createCDPSession();
    await cdp.send("HeapProfiler.enable");
    // The blank page and the floor, answered here; nothing else is held back.
    await cdp.send("Fetch.enable", { patterns: [{ urlPattern: `${url}${kBlank}` }, { urlPattern: `${url}${kFloorName}*` }] });
    cdp.on("Fetch.requestPaused", (e) => cdp.send("Fetch.fulfillRequest", {
      requestId: e.requestId, responseCode: 200,
      responseHeaders: [{ name: "Content-Type", value: "text/html; charset=utf-8" }],
      body: (e.request.url.includes(kFloorName) ? readFileSync(kFloorFile)
        : Buffer.from("<!doctype html><html lang=\"en\"><title>blank</title></html>")).toString("base64"),
    }));
    // The dump's own machinery (the tracing service's buffers in each process) is set up once
    // before the blank page is measured, so that both figures hold it.
    await allocatorDump(browserCdp);
    await page.goto(`${url}${kBlank}`, { waitUntil: "load", timeout: kWait });
    await new Promise((done) => setTimeout(done, kSettle));
    const blank = await measure(browserCdp, cdp, page);
    const blankCollected = await measureCollected(browserCdp, cdp, page);
    const watch = await visit(page);
    const after = await measure(browserCdp, cdp, page);
    const afterCollected = await measureCollected(browserCdp, cdp, page);
    return { blank, blankCollected, after, afterCollected, watch, errors };
  } finally {
    await chromium.close();
  }
}

// The game, played for playSeconds.
async function play(page) {
  await page.evaluateOnNewDocument(watchPlay);
  await page.goto(url, { waitUntil: "domcontentloaded", timeout: kWait });
  // The title takes the pointer from its 11th frame.
  await waitFor(page, () => tbMemory.screen === "Title" && tbMemory.frame > 30);
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  const at = (x, y) => [box.left + x * box.scale, box.top + y * box.scale];
  await page.mouse.move(...at(160, 240));
  await page.mouse.down();
  await waitFor(page, () => tbMemory.screen === "Play");
  // Play: the pointer sweeps the field with the button held, till the game has played SECONDS
  // (its frames on the Play screen, 60 a second). Out of play (the archer fell) a click leaves
  // the result and another, once the title takes it, starts the next game.
  const frames = playSeconds * 60;
  let last = { played: -1, at: Date.now() };
  for (let step = 0; ; step += 1) {
    const watch = await page.evaluate(() => ({ screen: tbMemory.screen, played: tbMemory.played, frame: tbMemory.frame }));
    if (watch.played >= frames) break;
    if (watch.played !== last.played) last = { played: watch.played, at: Date.now() };
    else if (Date.now() - last.at > kWait) {
      throw new Error(`the game played no frame in ${kWait / 1000} s (frame ${watch.frame}, screen ${watch.screen}, ` +
                      `${(watch.played / 60).toFixed(1)} s played)`);
    }
    if (watch.screen !== "Play") {
      // A click the game sees: the button up for a few of its frames, then down.
      await page.mouse.up();
      await waitFor(page, (frame) => tbMemory.frame >= frame + 3, watch.frame);
      await page.mouse.down();
    }
    const phase = step / 25;
    await page.mouse.move(...at(200 + 120 * Math.sin(phase), 240 + 180 * Math.sin(phase * 1.7)), { steps: 2 });
    await new Promise((done) => setTimeout(done, 50));
  }
  return page.evaluate(() => ({ ...tbMemory }));
}

// The floor, run for as long as the game plays: its animation frames counted.
async function floor(page) {
  await page.evaluateOnNewDocument(() => {
    window.tbFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => { window.tbFrames += 1; callback(time); });
  });
  await page.goto(`${url}${kFloorName}?${kFloorQuery}`, { waitUntil: "load", timeout: kWait });
  const start = await page.evaluate(() => performance.now());
  await waitFor(page, (end) => performance.now() >= end, start + playSeconds * 1000);
  return { frames: await page.evaluate(() => window.tbFrames) };
}

const mb = (kB) => `${(kB / 1024).toFixed(1)} MB`;
const median = (values) => {
  const v = values.filter((x) => typeof x === "number" && Number.isFinite(x)).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[v.length >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

console.log(`Chromium, one renderer process, a ${kViewport.width} x ${kViewport.height} window, a fresh profile each run; ` +
            `${playSeconds} s of play; MB of 2^20 bytes`);
// The allocators' growth worth naming, largest first: the top-level ones and the partitions.
function allocatorGrowth(before, after) {
  const names = Object.keys(after).filter((n) => !n.includes("/") || /^partition_alloc\/partitions\/[^/]+$/.test(n));
  return names.map((n) => [n.replace("partition_alloc/partitions/", "partition "), (after[n] - (before[n] || 0)) / 1024])
    .filter(([, kB]) => Math.abs(kB) >= 256).sort((a, b) => b[1] - a[1]);
}
const signed = (kB) => `${kB >= 0 ? "+" : ""}${mb(kB)}`;

// One measured visit's lines, and its figures for the medians.
function report(label, r) {
  const added = r.after.renderer.privateKB - r.blank.renderer.privateKB;
  const addedPss = r.after.renderer.pssKB - r.blank.renderer.pssKB;
  const addedCollected = r.afterCollected.renderer.privateKB - r.blankCollected.renderer.privateKB;
  console.log(`  ${label} adds ${mb(added)} private (${mb(r.blank.renderer.privateKB)} blank, ` +
              `${mb(r.after.renderer.privateKB)} after ${playSeconds} s), Pss ${mb(addedPss)} ` +
              `(${mb(r.blank.renderer.pssKB)}, ${mb(r.after.renderer.pssKB)}); after a garbage collection ` +
              `${mb(addedCollected)} private (${mb(r.blankCollected.renderer.privateKB)}, ${mb(r.afterCollected.renderer.privateKB)})`);
  console.log(`    of it clean (pages of files only this process has read) ${mb(r.after.renderer.cleanKB - r.blank.renderer.cleanKB)}; ` +
              `by mapping: ${Object.keys(r.after.kinds).map((k) => `${k} ${signed(r.after.kinds[k] - r.blank.kinds[k])}`).join(", ")}`);
  const growth = allocatorGrowth(r.blank.allocators, r.after.allocators);
  console.log(`    the renderer's allocators, as Chromium counts them (they overlap), over the blank page's: ` +
              (growth.length ? growth.map(([n, kB]) => `${n} ${signed(kB)}`).join(", ") : "no dump"));
  const elsewhere = r.after.others.map((p) => {
    const before = r.blank.others.find((q) => q.pid === p.pid);
    return [p.type, p.privateKB - (before ? before.privateKB : 0), !before];
  }).filter(([, kB]) => Math.abs(kB) >= 256);
  console.log(`    the browser's other processes over the same time (private): ` +
              (elsewhere.length ? elsewhere.map(([t, kB, fresh]) => `${t} ${signed(kB)}${fresh ? " (started since)" : ""}`).join(", ") : "no change over 0.25 MB"));
  if (r.errors.length) console.log(`    page errors: ${r.errors.join(" | ")}`);
  return { added, addedPss, addedCollected, blank: r.blank.renderer.privateKB, after: r.after.renderer.privateKB,
           wasm: r.after.wasm === null ? NaN : r.after.wasm / 1024, heap: r.after.heapKB };
}

const game = [], bare = [];
for (let i = 1; i <= runs; i += 1) {
  console.log(`run ${i}:`);
  const g = await run(play);
  game.push(report("the game's page", g));
  console.log(`    the program's wasm memory ${g.after.wasm === null ? "not reachable" : mb(g.after.wasm / 1024)}; ` +
              `the page's JavaScript heap ${mb(g.after.heapKB)} used (the blank page's ${mb(g.blank.heapKB)})`);
  console.log(`    played ${(g.watch.played / 60).toFixed(1)} s to frame ${g.watch.frame}, screens ${g.watch.screens.join(" > ")}`);
  const f = await run(floor);
  bare.push(report(`the floor (${kFloorQuery}, ${f.watch.frames} animation frames)`, f));
}
const all = (values) => values.map((v) => (Number.isFinite(v) ? mb(v) : "-")).join(", ");
const line = (label, list, key) => {
  const values = list.map((r) => r[key]);
  console.log(`  ${label}: ${Number.isFinite(median(values)) ? mb(median(values)) : "-"} (${all(values)})`);
};
console.log(`medians of ${runs} run(s):`);
line("the game's page, private memory over the blank page's", game, "added");
line("the same in Pss", game, "addedPss");
line("the same after a garbage collection", game, "addedCollected");
line("the renderer on the blank page", game, "blank");
line(`the renderer after ${playSeconds} s of play`, game, "after");
line("the program's wasm memory", game, "wasm");
line("the page's JavaScript heap, used", game, "heap");
line("the floor, private memory over the blank page's", bare, "added");
line("the same after a garbage collection", bare, "addedCollected");
