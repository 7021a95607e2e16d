// The site as an installable app that plays offline, in Debian's headless Chromium through
// puppeteer-core:
//
//   node offline_test.mjs URL SITE_DIR GRAPHIC_DIR
//
// URL serves the built site SITE_DIR; GRAPHIC_DIR holds the game's pictures, which the checks look
// for on the canvas. A new deployment is played on a copy of the site with a server of its own on
// 127.0.0.1. Every wait is on what the page shows or reports, with generous limits for a busy
// machine. Prints the figures it measured: the title's time on a visit served by the service worker
// and on a first visit over a 4G link with a slow CPU.
import { spawn, execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, finish, instrumentPage, launchChromium, newTestPage } from "./page_watch.mjs";

const [url, site, graphic] = process.argv.slice(2);
if (!url || !site || !graphic) {
  console.error("usage: node offline_test.mjs URL SITE_DIR GRAPHIC_DIR");
  process.exit(2);
}
const kCachePrefix = "tirpa-brumli-";
const workerScript = fileURLToPath(new URL("../../tools/web/service_worker.py", import.meta.url));
const pictures = ["タイトル画面.png", "tirpa.png"].map((n) => [n, readFileSync(join(graphic, n)).toString("base64")]);

// The files the worker must hold, and the cache it keeps them in, as the site's sw.js names them.
// Every file of the site, those in its folders (the pictures, the sounds) as "graphic/back.png".
const siteFiles = (dir) => readdirSync(dir, { recursive: true })
  .filter((f) => f !== "sw.js" && statSync(join(dir, f)).isFile()).sort();
// What a visit leaves in the worker's cache: every file of the site but those its sw.js keeps only
// once a page has fetched them (kOnDemand: the Vorbis decoder, which a browser that decodes Ogg
// Vorbis never fetches).
const heldFiles = (dir) => {
  const onDemand = JSON.parse(/const kOnDemand = (\{[^}]*\});/.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1]);
  return siteFiles(dir).filter((f) => !Object.hasOwn(onDemand, f));
};
const cacheOf = (dir) => kCachePrefix + /const kVersion = kPrefix \+ "([0-9a-f]+)"/.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];

// A page that watches the canvas and counts its own navigations and controller changes.
async function openPage(context) {
  const page = await newTestPage(context);
  await page.evaluateOnNewDocument(instrumentPage);
  await page.evaluateOnNewDocument((pictures) => {
    window.tbPictures = Promise.all(pictures.map(([name, data]) => tbTest.addPicture(name, data)));
    window.tbControllerChanges = [];
    navigator.serviceWorker.addEventListener("controllerchange", () => tbControllerChanges.push(performance.now()));
    // Fired inside location.reload() itself, before the page is gone.
    window.tbNavigationsStarted = [];
    navigation.addEventListener("navigate", (event) => tbNavigationsStarted.push(event.navigationType));
  }, pictures);
  const seen = { navigations: 0, responses: [] };
  page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) seen.navigations += 1; });
  page.on("response", (response) => seen.responses.push(response));
  return { page, seen };
}

const titleShown = (page) => page.waitForFunction(() => tbTest.titleFrame() !== null, { polling: 50 });

// Waits until the page is controlled, the worker of the version whose cache is `key` is the active
// one and that cache holds every file of the site; returns the names of every cache of ours.
async function offlineReady(page, files, key) {
  const ready = await page.waitForFunction(async (files, key, prefix) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!navigator.serviceWorker.controller || !registration || registration.installing || registration.waiting ||
        registration.active?.state !== "activated" || !(await caches.has(key)))
      return false;
    const base = new URL(".", location.href).href;
    const held = (await (await caches.open(key)).keys()).map((r) => decodeURIComponent(r.url.slice(base.length)));
    return files.every((f) => held.includes(f)) && JSON.stringify((await caches.keys()).filter((k) => k.startsWith(prefix)));
  }, { polling: 100 }, files, key, kCachePrefix);
  return JSON.parse(await ready.jsonValue()).join();
}

// Moves the pointer over the canvas's pixel (x, y).
async function pointAt(page, x, y) {
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  await page.mouse.move(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}

const archerAt = (page, x, y) =>
  page.waitForFunction(async (px, py) => { await tbPictures; return tbTest.archerAt(px, py); }, { polling: 50 }, x, y);

// A click on the title starts play: the archer appears under the pointer.
async function clickToPlay(page, x, y) {
  await page.waitForFunction(() => tbTest.frames.length > 30);  // the title takes clicks from its 11th frame
  await pointAt(page, x, y);
  // The game reads the buttons once a frame: the button stays down till the game has seen it.
  await page.mouse.down();
  await archerAt(page, x, y);
  await page.mouse.up();
}

// The files of a visit that the worker answered, and those it did not.
function servedBy(seen, base) {
  const ours = seen.responses.filter((r) => r.url().startsWith(base) && !r.url().endsWith("/sw.js"));
  const name = (r) => decodeURIComponent(r.url().slice(base.length)) || "./";
  return { worker: ours.filter((r) => r.fromServiceWorker()).map(name), network: ours.filter((r) => !r.fromServiceWorker()).map(name) };
}

// python's http.server on a free port of 127.0.0.1, serving `dir`; resolves once it says where.
function serve(dir) {
  const server = spawn("/usr/bin/python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir],
                       { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => { server.kill(); reject(new Error("the copy's server did not start")); }, 60_000);
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    });
    server.on("exit", () => { clearTimeout(timer); reject(new Error(`the copy's server ended: ${said}`)); });
  });
}

const copy = mkdtempSync(join(tmpdir(), "tirpa-site-"));
const started = performance.now();
const chromium = await launchChromium();
const browser = chromium.browser;
let server = null;
try {
  const files = heldFiles(site);

  // The first visit: the title comes, the worker takes over and caches every file, and the page
  // stays as it is.
  const { page, seen } = await openPage(browser.defaultBrowserContext());
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await titleShown(page);
  const cache = cacheOf(site);
  check(await offlineReady(page, files, cache) === cache,
        `after the first visit the worker holds all ${files.length} files of the site it keeps for every visitor ` +
        `under ${cache}, its only cache`);

  // Installable: Chromium finds nothing missing, and the manifest is what the app wants.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0,
        `Chromium finds the page installable (${JSON.stringify(installabilityErrors.map((e) => e.errorId))})`);
  const { errors: manifestErrors } = await cdp.send("Page.getAppManifest");
  check(manifestErrors.length === 0, `the manifest parses without complaint (${JSON.stringify(manifestErrors)})`);
  const app = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    // Every icon the manifest and the page name, loaded as the browser loads it.
    const load = (src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => resolve("fails");
      img.src = new URL(src, link.href).href;
    });
    const icons = [];
    for (const icon of manifest.icons) icons.push({ ...icon, loaded: await load(icon.src) });
    const touch = document.querySelector('link[rel="apple-touch-icon"]');
    return { manifest, icons, base: new URL(".", location.href).href,
             start: new URL(manifest.start_url, link.href).href, scope: new URL(manifest.scope, link.href).href,
             themeMeta: document.querySelector('meta[name="theme-color"]')?.content,
             touchIcon: touch ? await load(touch.href) : "missing" };
  });
  const m = app.manifest;
  for (const [field, want] of [["name", "Tirpa & Brumli"], ["display", "fullscreen"], ["orientation", "landscape"],
                               ["theme_color", "#111111"], ["background_color", "#000000"],
                               ["start_url", "./"], ["scope", "./"]])
    check(m[field] === want, `the manifest's ${field} is ${JSON.stringify(m[field])}`);
  check(typeof m.short_name === "string" && m.short_name.length > 0 && m.short_name.length <= 15 &&
        typeof m.description === "string" && m.description.length > 0,
        `the manifest has a short name (${JSON.stringify(m.short_name)}) and a description`);
  check(app.start === app.base && app.scope === app.base, "start_url and scope are the site's own folder, wherever it is served");
  check(app.themeMeta === m.theme_color, "the page's theme colour is the manifest's");
  for (const icon of app.icons)
    check(icon.loaded === icon.sizes && icon.type === "image/png", `the icon ${icon.src} (${icon.purpose}) loads at ${icon.loaded}`);
  for (const [sizes, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]])
    check(app.icons.some((i) => i.sizes === sizes && i.purpose === purpose && i.loaded === sizes), `the manifest has a ${sizes} icon for ${purpose}`);
  check(app.touchIcon === "192x192", `the page's touch icon loads (${app.touchIcon})`);
  check(seen.navigations === 1, `the first visit's worker took over without reloading the page (${seen.navigations} navigations)`);

  // A repeat visit comes from the worker.
  seen.responses = [];
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await titleShown(page);
  const repeat = await page.evaluate(() => tbTest.titleFrame().drawn);
  console.log(`figure: on a repeat visit served by the worker the title is on screen ${repeat.toFixed(0)} ms after navigation`);
  let served = servedBy(seen, url);
  check(["./", "page/page.css", "page/start.js", "tirpa-brumli.js", "tirpa-brumli.wasm", "font/default.ttf"]
          .every((f) => served.worker.includes(f)) &&
        served.network.length === 0,
        `the worker answered every request of the repeat visit (${served.worker.join(", ")}; network: ${served.network.join(", ")})`);

  // Offline, the page and its worker both: the title comes and a click starts play.
  const workerTarget = await browser.waitForTarget((t) => t.type() === "service_worker" && t.url() === `${url}sw.js`);
  const workerCdp = await workerTarget.createCDPSession();
  await workerCdp.send("Network.enable");
  await workerCdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.setOfflineMode(true);
  seen.responses = [];
  await page.reload({ waitUntil: "domcontentloaded" });
  await titleShown(page);
  check(true, "offline, the title is on the canvas");
  await clickToPlay(page, 200, 240);
  check(true, "offline, a click starts play with the archer under the pointer");
  const probe = await page.evaluate(() => fetch("sw.js?offline-probe").then(() => "fetched", () => "failed"));
  check(probe === "failed", `offline is offline: a file the worker does not hold cannot be fetched (${probe})`);
  served = servedBy(seen, url);
  check(served.network.length === 0, `offline, every file came from the worker (${served.worker.join(", ")})`);
  await page.setOfflineMode(false);
  await workerCdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await workerCdp.detach();
  await page.close();

  // New deployments on a copy of the site with a server of its own.
  // Files published a day ago, as a server's files usually are: the browser may take its copies
  // of them for fresh for hours without asking, so a stale one is ready to slip into a new version.
  cpSync(site, copy, { recursive: true });
  const dayAgo = new Date(Date.now() - 86_400_000);
  for (const f of [...siteFiles(copy), "sw.js"]) utimesSync(join(copy, f), dayAgo, dayAgo);
  server = await serve(copy);
  const deploy = (n) => {
    appendFileSync(join(copy, "index.html"), `<!-- deployment ${n} -->\n`);
    execFileSync("/usr/bin/python3", [workerScript, copy], { stdio: "ignore" });
    return cacheOf(copy);
  };
  // Whether the page's document is deployment n's: its index.html ends with the comment.
  const showsDeployment = (page, n) => page.evaluate((marker) => {
    const last = document.lastChild;
    return last.nodeType === Node.COMMENT_NODE && last.data.includes(marker);
  }, `deployment ${n}`);
  // The page's worker looks for a new version now, as it does on a visit; once the new one has
  // taken over, what the page did about it.
  const takeOver = async (page) => {
    await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
    // Read in the same look as the change itself: a page that reloads is gone right after.
    const seen = await page.waitForFunction(() => tbControllerChanges.length > 0 &&
      JSON.stringify({ changes: tbControllerChanges.length, reloads: tbNavigationsStarted.length }), { polling: 50 });
    return JSON.parse(await seen.jsonValue());
  };
  const { page: visit, seen: visitSeen } = await openPage(browser.defaultBrowserContext());
  await visit.goto(server.url, { waitUntil: "domcontentloaded" });
  await titleShown(visit);
  const first = cacheOf(copy);
  check(await offlineReady(visit, files, first) === first, "the copy's first visit is cached");

  // Nothing pressed yet: the next visit starts on the cached version, takes in the new one and
  // reloads into it once.
  const second = deploy(2);
  check(second !== first, `a changed index.html makes a new version (${second})`);
  visitSeen.navigations = 0;
  const cached = await visit.goto(server.url, { waitUntil: "domcontentloaded" });
  check(!(await cached.text()).includes("deployment 2"), "the next visit starts on the cached version");
  await visit.waitForFunction(() => performance.getEntriesByType("navigation")[0].type === "reload" &&
                               tbTest.titleFrame() !== null, { polling: 100 });
  check(await showsDeployment(visit, 2) && visitSeen.navigations === 2,
        `the page reloaded itself once into the new version and shows its title (${visitSeen.navigations} navigations)`);
  check(await offlineReady(visit, files, second) === second, "the new version's cache is the only one left");

  // A page that has just reloaded into a new version does not reload for the next one: no loop.
  const third = deploy(3);
  let after = await takeOver(visit);
  check(after.reloads === 0 && await showsDeployment(visit, 2) && await offlineReady(visit, files, third) === third,
        `right after its reload the page stays as it is when a newer version takes over (${JSON.stringify(after)})`);

  // The player has pressed: a new version waits for the next visit, the game goes on.
  visitSeen.navigations = 0;
  await visit.goto(server.url, { waitUntil: "domcontentloaded" });
  await titleShown(visit);
  check(await showsDeployment(visit, 3) && visitSeen.navigations === 1, "the next visit opens on that newer version at once");
  await clickToPlay(visit, 300, 200);
  const fourth = deploy(4);
  after = await takeOver(visit);
  check(after.reloads === 0 && await showsDeployment(visit, 3) && await offlineReady(visit, files, fourth) === fourth,
        `during play the page is not reloaded when a new version takes over (${JSON.stringify(after)})`);
  await pointAt(visit, 150, 330);
  await archerAt(visit, 150, 330);
  check(true, "the game goes on: the archer follows the pointer");
  visitSeen.navigations = 0;
  await visit.goto(server.url, { waitUntil: "domcontentloaded" });
  await titleShown(visit);
  check(await showsDeployment(visit, 4) && visitSeen.navigations === 1, "the visit after shows the new version");
  await visit.close();
  server.stop();
  server = null;

  // A first visit over a typical 4G link with a CPU four times slower, in a fresh profile.
  const context = await browser.createBrowserContext();
  const slow = await openPage(context);
  await slow.page.emulateNetworkConditions({ download: 9_000_000 / 8, upload: 1_500_000 / 8, latency: 170 });
  await slow.page.emulateCPUThrottling(4);
  await slow.page.goto(url, { waitUntil: "domcontentloaded" });
  await slow.page.waitForFunction(() => tbTest.titleFrame() !== null, { polling: 200 });
  await slow.page.waitForFunction(() => tbControllerChanges.length > 0, { polling: 200 });
  const times = await slow.page.evaluate(() => ({ title: tbTest.titleFrame().drawn, controlled: tbControllerChanges[0],
                                                  load: performance.getEntriesByType("navigation")[0].loadEventStart }));
  console.log(`figure: a first visit over 4G (9 Mbit/s down, 1.5 up, 170 ms) with the CPU 4x slower: the title on ` +
              `screen after ${times.title.toFixed(0)} ms (page loaded at ${times.load.toFixed(0)} ms, ` +
              `the worker in control at ${times.controlled.toFixed(0)} ms)`);
  await context.close();
} finally {
  if (server) server.stop();
  await chromium.close();
  rmSync(copy, { recursive: true, force: true });
}
console.log(`figure: the offline checks took ${((performance.now() - started) / 1000).toFixed(1)} s`);
finish("all offline checks passed");
