// The three browser engines the page is tested in, behind one small page API, so that a test body
// runs unchanged in each:
//
//   chromium  Debian's headless Chromium, through puppeteer-core (the DevTools protocol)
//   firefox   Debian's Firefox ESR, headless, through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (classic W3C WebDriver over
//             HTTP); needs an X server (DISPLAY), a virtual one under tools/test-web.sh
//
// The page API: goto(url), evaluate(fn, ...args) (fn's result, awaited, as JSON), waitFor(fn,
// options, ...args) (polls fn in the page until it returns something truthy, and returns it),
// mouse.move(x, y) / mouse.down(button) / mouse.up(button) in the page's CSS pixels, touch (null
// where the driver cannot send touch input) whose start(x, y) puts a finger down and gives its
// move(x, y) and end(), reload(),
// and close(). The page is kViewport's size unless openEngine is given another (the benchmarks).
// Nothing here knows the game: the test body and what the page is served with
// (site_server.mjs) do.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { kLong, launchChromium } from "./page_watch.mjs";

export const kEngines = ["chromium", "firefox", "webkit"];
export const kViewport = { width: 1400, height: 1100 };

const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kFirefox = "/usr/bin/firefox-esr";

// ---- puppeteer's engines ------------------------------------------------------------------------

function puppeteerPage(page, close) {
  const buttons = { left: "left", right: "right", middle: "middle" };
  return {
    goto: (url) => page.goto(url, { waitUntil: "domcontentloaded" }),
    reload: () => page.reload({ waitUntil: "domcontentloaded" }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    async waitFor(fn, options = {}, ...args) {
      const handle = await page.waitForFunction(fn, { polling: options.polling ?? 50, timeout: options.timeout ?? kLong },
                                                ...args);
      return handle.jsonValue();
    },
    mouse: {
      move: (x, y) => page.mouse.move(x, y),
      down: (button = "left") => page.mouse.down({ button: buttons[button] }),
      up: (button = "left") => page.mouse.up({ button: buttons[button] }),
    },
    // Each finger a touch of its own (WebDriver BiDi's touch pointers in Firefox).
    touch: {
      async start(x, y) {
        const finger = await page.touchscreen.touchStart(x, y);
        return { move: (tx, ty) => finger.move(tx, ty), end: () => finger.end() };
      },
    },
    puppeteer: page,
    close,
  };
}

async function openChromium(viewport) {
  const chromium = await launchChromium();
  const page = await chromium.browser.newPage();
  await page.setViewport(viewport);
  page.setDefaultTimeout(kLong);
  return { page, close: chromium.close };
}

async function openFirefox(viewport) {
  const profile = mkdtempSync(join(tmpdir(), "tirpa-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: kFirefox,
    headless: true,
    userDataDir: profile,
    // No connections of its own on a closed network, and sound without a click, as in Chromium.
    extraPrefsFirefox: {
      "media.autoplay.default": 0,
      "media.autoplay.blocking_policy": 0,
      "app.update.enabled": false,
      "browser.safebrowsing.malware.enabled": false,
      "browser.safebrowsing.phishing.enabled": false,
      "network.captive-portal-service.enabled": false,
      "network.connectivity-service.enabled": false,
      // Sound runs without a sound device (none on a test machine), as in Chromium.
      "media.cubeb.force_null_context": true,
      // The page's clock to the microsecond, as Chromium's is, for the frame figures.
      "privacy.reduceTimerPrecision": false,
    },
    args: [`--width=${viewport.width}`, `--height=${viewport.height}`],
  });
  const page = (await browser.pages())[0] ?? await browser.newPage();
  await page.setViewport(viewport);
  page.setDefaultTimeout(kLong);
  return { page, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// ---- WebKit, over classic WebDriver --------------------------------------------------------------

async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => { const { port } = server.address(); server.close(() => done(port)); });
  });
}

async function openWebKit(viewport) {
  if (!process.env.DISPLAY) throw new Error("WebKit's MiniBrowser needs an X server: set DISPLAY");
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let driverLog = "";
  driver.stderr.on("data", (chunk) => { driverLog = (driverLog + chunk).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const started = Date.now();
    const response = await fetch(base + path, {
      method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${path} (${body ? JSON.stringify(body).slice(0, 160) : ""}): ` +
                      `${answer.value?.error}: ${answer.value?.message} after ${Date.now() - started} ms`);
    }
    return answer.value;
  }
  // The driver listens a moment after it starts.
  const deadline = Date.now() + kLong;
  for (;;) {
    try {
      if ((await call("GET", "/status")).ready) break;
    } catch (error) {
      if (Date.now() > deadline || driver.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${driverLog}`);
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  const session = await call("POST", "/session", {
    capabilities: { alwaysMatch: {
      browserName: "MiniBrowser",
      // Its own waits on a page's load now and then run into their time limit on a busy machine
      // (the page's load never reported); the driver waits for the document itself instead.
      pageLoadStrategy: "none",
      "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] },
      timeouts: { script: kLong, pageLoad: kLong },
    } },
  });
  const s = `/session/${session.sessionId}`;
  await call("POST", `${s}/timeouts`, { script: kLong, pageLoad: kLong, implicit: 0 });
  // The window's rectangle holds MiniBrowser's own bar as well: grown by what the page lacks.
  await call("POST", `${s}/window/rect`, { x: 0, y: 0, width: viewport.width, height: viewport.height });
  const inner = await call("POST", `${s}/execute/sync`, { script: "return [innerWidth, innerHeight];", args: [] });
  await call("POST", `${s}/window/rect`, { x: 0, y: 0, width: 2 * viewport.width - inner[0],
                                           height: 2 * viewport.height - inner[1] });

  // A function run in the page with its arguments; its result, awaited, comes back as JSON.
  const evaluate = (fn, ...args) => call("POST", `${s}/execute/async`, {
    script: `const done = arguments[arguments.length - 1];
             Promise.resolve().then(() => (${fn.toString()})(...${JSON.stringify(args)}))
               .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
    args: [],
  }).then((answer) => {
    if (answer && answer.error !== undefined) throw new Error(`in the page: ${answer.error}`);
    return answer ? answer.value : undefined;
  });
  // A new document has replaced the one named `before` and its scripts have run (its parsing is done).
  const documentId = () => call("POST", `${s}/execute/sync`, { script: "return String(performance.timeOrigin);", args: [] });
  async function documentReady(before) {
    const until = Date.now() + kLong;
    for (;;) {
      // Asked while the old document unloads, the driver answers "no such frame": not there yet.
      const [id, state] = await call("POST", `${s}/execute/sync`,
                                     { script: "return [String(performance.timeOrigin), document.readyState];", args: [] })
        .catch((error) => { if (/no such frame/.test(error.message)) return [before, "loading"]; throw error; });
      if (id !== before && state !== "loading") return;
      if (Date.now() > until) throw new Error("the page did not load");
      await new Promise((done) => setTimeout(done, 20));
    }
  }
  // The input state of WebDriver's sources lasts between calls: a button pressed stays down.
  let pointer = { x: 0, y: 0 };
  const act = (source, actions) => call("POST", `${s}/actions`, { actions: [{ ...source, actions }] });
  const mouseSource = { type: "pointer", id: "mouse", parameters: { pointerType: "mouse" } };
  const buttonNumber = { left: 0, middle: 1, right: 2 };
  const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: "viewport" });
  return {
    async goto(url) {
      const before = await documentId();
      await call("POST", `${s}/url`, { url });
      await documentReady(before);
    },
    async reload() {
      const before = await documentId();
      await call("POST", `${s}/refresh`, {});
      await documentReady(before);
    },
    evaluate,
    async waitFor(fn, options = {}, ...args) {
      const until = Date.now() + (options.timeout ?? kLong);
      for (;;) {
        const value = await evaluate(fn, ...args);
        if (value) return value;
        if (Date.now() > until) throw new Error(`waiting for ${fn.toString().slice(0, 120)}: timed out`);
        await new Promise((done) => setTimeout(done, options.polling ?? 50));
      }
    },
    mouse: {
      async move(x, y) { pointer = { x, y }; await act(mouseSource, [{ type: "pointerMove", duration: 0, ...at(x, y) }]); },
      down: (button = "left") => act(mouseSource, [{ type: "pointerMove", duration: 0, ...at(pointer.x, pointer.y) },
                                                   { type: "pointerDown", button: buttonNumber[button] }]),
      up: (button = "left") => act(mouseSource, [{ type: "pointerUp", button: buttonNumber[button] }]),
    },
    // WebKitWebDriver takes pointer actions of type touch but sends them to the page as the mouse
    // (pointerType "mouse", no touch events): this engine gets no touch checks.
    touch: null,
    async close() {
      try { await call("DELETE", s); } finally { driver.kill(); }
    },
  };
}

// A fresh browser of the engine with one page of the desktop's size.
export async function openEngine(engine, viewport = kViewport) {
  if (engine === "webkit") return openWebKit(viewport);
  if (engine === "chromium" || engine === "firefox") {
    const { page, close } = engine === "chromium" ? await openChromium(viewport) : await openFirefox(viewport);
    return puppeteerPage(page, close);
  }
  throw new Error(`no such engine: ${engine} (${kEngines.join(", ")})`);
}
