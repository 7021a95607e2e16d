// Pictures and sounds that come late, or never, as over a slow or broken network:
//
//   node late_files_test.mjs URL GRAPHIC_DIR
//
// The title comes first and alone; nothing else is asked for before it is on screen. The game
// plays on without the files that never come (the arrow's picture, the shot's sound) and draws a
// late picture (the archer's) from the frame after it came. Every wait is on what the page shows.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { check, finish, instrumentPage, launchChromium, newTestPage } from "./page_watch.mjs";

const [url, graphic] = process.argv.slice(2);
if (!url || !graphic) {
  console.error("usage: node late_files_test.mjs URL GRAPHIC_DIR");
  process.exit(2);
}
const kHeld = ["/graphic/tirpa.png", "/sound/stage.ogg", "/sound/title%26happyend.ogg", "/sound/title&happyend.ogg"];
const kNever = ["/graphic/tirpa_ya.png", "/sound/tirpa_shot.ogg"];

const chromium = await launchChromium();
try {
  const page = await newTestPage(chromium.browser);
  const held = [];
  let holding = true;
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const path = new URL(request.url()).pathname;
    if (kNever.some((p) => path.endsWith(p))) return request.abort("internetdisconnected");
    if (holding && kHeld.some((p) => path.endsWith(p))) return held.push(request);
    return request.continue();
  });
  await page.evaluateOnNewDocument(instrumentPage);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  for (const name of ["タイトル画面.png", "tirpa.png"])
    await page.evaluate((n, data) => tbTest.addPicture(n, data), name, readFileSync(join(graphic, name)).toString("base64"));

  await page.waitForFunction(() => tbTest.titleFrame() !== null, { polling: 50 });
  check(await page.evaluate(() => tbTest.match("タイトル画面.png", 0, 0, tbTest.screen()) > 0.9),
        "the title is on the canvas while its music is held back");
  const firstFrameShowedTitle = await page.evaluate(() => tbTest.frames[0] === tbTest.titleFrame().put);
  check(firstFrameShowedTitle, "the game's first frame is the title picture: nothing drawn before it came");

  // Into play without the archer's picture: the game runs on, drawing nothing where she is.
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 640 };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
  await page.waitForFunction(() => tbTest.frames.length > 30);
  await page.mouse.move(...at(200, 240));
  await page.mouse.down();
  const playing = await page.evaluate(() => tbTest.frames.length);
  await page.waitForFunction((n) => tbTest.frames.length > n + 60, {}, playing);
  await page.mouse.up();
  check(!(await page.evaluate(() => tbTest.archerAt(200, 240))), "no archer drawn while her picture is on its way");
  check(held.some((r) => r.url().includes("tirpa.png")), "the archer's picture was asked for and is held back");

  // Shooting with neither the arrow's picture nor the shot's sound: the game goes on.
  await page.mouse.down();
  const shooting = await page.evaluate(() => tbTest.frames.length);
  await page.waitForFunction((n) => tbTest.frames.length > n + 120, {}, shooting);
  await page.mouse.up();
  check(true, "two seconds of shooting without the arrow's picture or the shot's sound");

  // The held files come: the archer is drawn from then on.
  holding = false;
  for (const request of held.splice(0)) request.continue();
  await page.waitForFunction(() => tbTest.archerAt(200, 240), { polling: 50 });
  check(true, "the archer is drawn once her picture has come");

  // Nothing but the title was asked for before the title frame was put on the canvas.
  const early = await page.evaluate(() => {
    const title = tbTest.titleFrame().put;
    return performance.getEntriesByType("resource")
      .filter((r) => /\/(graphic|sound)\//.test(r.name) && !r.name.includes("%E3%82%BF") && r.startTime < title)
      .map((r) => r.name);
  });
  check(early.length === 0, `no picture or sound but the title asked for before the title frame (${early.join(", ") || "none"})`);
} finally {
  await chromium.close();
}
finish("all late file checks passed");
