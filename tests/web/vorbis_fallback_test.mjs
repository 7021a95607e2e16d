// The site's own Vorbis decoder, for browsers that decode no Ogg Vorbis (Safari before 18.4):
//
//   node vorbis_fallback_test.mjs URL
//
// In Chromium made into such a browser before the page's scripts run (no Ogg from canPlayType,
// decodeAudioData refusing Ogg), and in one whose decodeAudioData alone refuses it, the page fetches
// the decoder and the game's sounds really start from the samples it decoded: the music looping
// from its buffer, started once, and the shots' effects. A page that decodes Ogg itself never
// fetches the decoder, nor does its service worker keep it, and plays its music through a media
// element. Every wait is on what the page reports.
import { check, finish, keepProgress, launchChromium, newTestPage } from "./page_watch.mjs";

const [url] = process.argv.slice(2);
if (!url) {
  console.error("usage: node vorbis_fallback_test.mjs URL");
  process.exit(2);
}
const kDecoder = /\/vorbis-decoder\.(js|wasm)$/;

// Runs in the page before its scripts: what the sound does, in tbSoundWatch. Buffers made by
// createBuffer are the decoder's (the browser's own decoding makes its buffers itself); each
// source started is kept with its buffer's origin, length and loop.
function watchSound() {
  const made = new WeakSet();
  const sound = window.tbSoundWatch = {
    starts: [], elements: [], elementSources: 0, refused: 0,
    playingElements() { return this.elements.filter((e) => !e.paused && e.currentTime > 0); },
  };
  const createBuffer = BaseAudioContext.prototype.createBuffer;
  BaseAudioContext.prototype.createBuffer = function (...rest) {
    const buffer = createBuffer.apply(this, rest);
    made.add(buffer);
    return buffer;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...rest) {
    const buffer = this.buffer;
    sound.starts.push({ decoder: made.has(buffer), seconds: buffer ? buffer.duration : 0, loop: this.loop,
                        silent: buffer ? buffer.getChannelData(0).every((s) => s === 0) : true });
    return start.apply(this, rest);
  };
  const elementSource = AudioContext.prototype.createMediaElementSource;
  AudioContext.prototype.createMediaElementSource = function (element) {
    sound.elementSources += 1;
    sound.elements.push(element);
    return elementSource.call(this, element);
  };
}

// Runs in the page before its scripts, for the page without Ogg Vorbis: decodeAudioData refuses an
// Ogg file as such a browser does, and (with tbNoOggElement) a media element says it cannot play one.
function refuseOgg() {
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (data, decoded, failed) {
    if (String.fromCharCode(...new Uint8Array(data, 0, 4)) !== "OggS") return decode.call(this, data, decoded, failed);
    window.tbSoundWatch.refused += 1;
    const error = new DOMException("Unable to decode audio data", "EncodingError");
    if (failed) setTimeout(() => failed(error));
    return Promise.reject(error);
  };
  if (!window.tbNoOggElement) return;
  const canPlayType = HTMLMediaElement.prototype.canPlayType;
  HTMLMediaElement.prototype.canPlayType = function (type) {
    return /ogg/i.test(type) ? "" : canPlayType.call(this, type);
  };
}

// The page, played into: the title's click opens the audio and starts play, and the button held
// down shoots. `setup` runs in the page before its scripts. Gives the page and the URLs it asked for.
async function playPage(browser, setup) {
  const context = await browser.createBrowserContext();
  const page = await newTestPage(context);
  const asked = [];
  page.on("request", (request) => asked.push(new URL(request.url()).pathname));
  await page.evaluateOnNewDocument(keepProgress);
  await page.evaluateOnNewDocument(watchSound);
  for (const fn of setup) await page.evaluateOnNewDocument(fn);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => tbReports.length > 30);  // the title takes clicks from its 11th frame
  const before = await page.evaluate(() => ({ audio: Module.tirpa.audio, starts: tbSoundWatch.starts.length }));
  before.asked = asked.slice();
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  await page.mouse.move(box.left + 200 * box.scale, box.top + 240 * box.scale);
  await page.mouse.down();
  await page.waitForFunction(() => tbReports.at(-1).screen === "Play");
  return { context, page, asked, before };
}

// Frames the game reports from now on, as a measure of time on the page.
async function waitFrames(page, count) {
  const from = await page.evaluate(() => tbReports.length);
  await page.waitForFunction((n) => tbReports.length >= n, {}, from + count);
}

const chromium = await launchChromium();
try {
  const cases = [
    { name: "without Ogg Vorbis", setup: [() => { window.tbNoOggElement = true; }, refuseOgg], musicFromDecoder: true,
      asksBrowser: false },
    { name: "with decodeAudioData refusing Ogg", setup: [refuseOgg], musicFromDecoder: false, asksBrowser: true },
  ];
  for (const c of cases) {
    const { context, page, asked, before } = await playPage(chromium.browser, c.setup);
    check(before.audio === null && before.starts === 0, `${c.name}: no audio before the player's first gesture`);
    check(!before.asked.some((p) => kDecoder.test(p)), `${c.name}: nothing of the decoder fetched before the audio opened`);
    // Shots, each an effect the decoder decoded.
    await page.waitForFunction(() => tbSoundWatch.starts.filter((s) => s.decoder && !s.loop && s.seconds < 3).length >= 3);
    const effects = await page.evaluate(() => tbSoundWatch.starts.filter((s) => !s.loop));
    check(effects.every((s) => s.decoder && !s.silent), `${c.name}: ${effects.length} effects started, every one from ` +
          "the decoder's samples, none silent");
    if (c.musicFromDecoder) {
      await page.waitForFunction(() => tbSoundWatch.starts.some((s) => s.loop) || tbSoundWatch.elementSources > 0);
      await waitFrames(page, 120);
      const sound = await page.evaluate(() => tbSoundWatch);
      const music = sound.starts.filter((s) => s.loop);
      check(music.length === 1 && music[0].decoder && music[0].seconds > 3 && !music[0].silent,
            `${c.name}: the stage's music loops from the decoder's buffer (${music.map((s) => s.seconds.toFixed(1))} s), ` +
            "started once in two seconds of play");
      check(sound.elementSources === 0, `${c.name}: no media element plays the music`);
    }
    const decoder = asked.filter((p) => kDecoder.test(p));
    check(decoder.some((p) => p.endsWith(".js")), `${c.name}: the decoder's worker was fetched (${decoder.join(", ")})`);
    // Told by canPlayType, the page never asks the browser to decode; else it learns from a refusal.
    const refused = await page.evaluate(() => tbSoundWatch.refused);
    check(c.asksBrowser ? refused > 0 : refused === 0, `${c.name}: the browser was asked to decode ${refused} time(s)`);
    await page.mouse.up();
    await context.close();
  }

  // A browser that decodes Ogg Vorbis: the music through its media element, the effects from the
  // browser's own decoding, and the decoder neither fetched by the page nor kept by its worker.
  const { context, page, asked } = await playPage(chromium.browser, []);
  await page.waitForFunction(() => tbSoundWatch.starts.filter((s) => !s.loop).length >= 3);
  await page.waitForFunction(() => tbSoundWatch.playingElements().length > 0);
  const normal = await page.evaluate(() => ({ starts: tbSoundWatch.starts, loops: tbSoundWatch.playingElements().map((e) => e.loop) }));
  check(normal.starts.every((s) => !s.decoder && !s.loop), `the page's own decoding: ${normal.starts.length} effects ` +
        "from the browser's buffers, no music from a buffer");
  check(normal.loops.length === 1 && normal.loops[0], `the stage's music plays through a looping media element, ` +
        `the only one playing (${normal.loops.length})`);
  await page.mouse.up();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);  // it has kept the site
  const kept = await page.evaluate(async () => {
    const names = [];
    for (const key of await caches.keys())
      for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);
    return names;
  });
  check(kept.length > 0 && !kept.some((p) => kDecoder.test(p)),
        `the service worker keeps ${kept.length} files, none of them the decoder's`);
  const fetched = asked.concat(await page.evaluate(() => performance.getEntriesByType("resource").map((r) => new URL(r.name).pathname)));
  check(!fetched.some((p) => kDecoder.test(p)), "the page never fetched the decoder");
  await context.close();
} finally {
  await chromium.close();
}
finish("all Vorbis decoder checks passed");
