// The same pictures as the desktop: the drawing table (tools/drawing_table/) drawn by the web
// platform in each engine, held cell by cell to the frame the desktop's SDL layer drew of the same
// program (desktop.png, with the table's cells and rules in cases.json beside it):
//
//   exact     every pixel the same
//   tolerant  something is scaled or turned: each pixel's colour found within `reach` pixels of
//             the same place in the other frame (or a blend of two colours found there: a smoothed
//             edge), but for a `strayShare` of the drawn pixels, and the drawn box's edges within
//             `boxSlack` pixels
//   text      the ink's box within `boxSlack` pixels (a pixel is ink when it is nearer the text's
//             or the edge's colour than the background's) and the amount of ink of each colour
//             (the text's, its edge's: each pixel read as shares of the two over the background)
//             within `inkShare` of the desktop's
//
// First the comparison's own check: every rule passes the desktop's frame against itself and fails
// it with a cell's drawing moved, a tolerant cell recoloured, and most of a text's rows left out.
//
//   node drawing_table_test.mjs DESKTOP_FOLDER [PAGE_FOLDER [ENGINE...]]
//
// Without a page only the comparison's own check runs. The page's frame in each engine is written
// beside the page as page-ENGINE.png. WebKit needs an X server (DISPLAY).
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync, inflateSync } from "node:zlib";
import { kEngines, openEngine } from "./engines.mjs";
import { check, finish, kLong } from "./page_watch.mjs";
import { serveSite } from "./site_server.mjs";

// ---- PNG, RGB -----------------------------------------------------------------------------------

// A frame: { w, h, rgb } with three bytes a pixel, row by row from the top.
function readPng(file) {
  const bytes = readFileSync(file);
  let at = 8, w = 0, h = 0, type = 0, depth = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") [w, h, depth, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
    if (kind === "PLTE") palette = body;
    if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  if (depth !== 8 || channels === undefined) throw new Error(`${file}: a PNG of type ${type}, depth ${depth}`);
  const raw = inflateSync(Buffer.concat(data)), stride = w * channels;
  const rows = new Uint8Array(h * stride);
  for (let y = 0; y < h; y += 1) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i += 1) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0, b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgb = new Uint8Array(w * h * 3);
  for (let i = 0; i < w * h; i += 1) {
    for (let k = 0; k < 3; k += 1) {
      if (type === 2 || type === 6) rgb[3 * i + k] = rows[channels * i + k];
      else if (type === 3) rgb[3 * i + k] = palette[3 * rows[i] + k];
      else rgb[3 * i + k] = rows[i];
    }
  }
  return { w, h, rgb };
}

const kCrc = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) c = kCrc[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function writePng(file, frame) {
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8), tail = Buffer.alloc(4);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, "latin1");
    tail.writeUInt32BE(crc32(Buffer.concat([Buffer.from(kind, "latin1"), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(frame.w, 0);
  header.writeUInt32BE(frame.h, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc(frame.h * (frame.w * 3 + 1));
  for (let y = 0; y < frame.h; y += 1) rows.set(frame.rgb.subarray(y * frame.w * 3, (y + 1) * frame.w * 3), y * (frame.w * 3 + 1) + 1);
  writeFileSync(file, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                                     chunk("IDAT", deflateSync(rows)), chunk("IEND", Buffer.alloc(0))]));
}

// ---- the rules ----------------------------------------------------------------------------------

const colourAt = (frame, x, y) => {
  const i = 3 * (y * frame.w + x);
  return [frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2]];
};
const near = (a, b, slack) => Math.abs(a[0] - b[0]) <= slack && Math.abs(a[1] - b[1]) <= slack && Math.abs(a[2] - b[2]) <= slack;
const show = (c) => `(${c.join(", ")})`;
const distance = (a, b) => (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2;

// Whether c is within slack of a point of the line from a to b: a smoothed edge between the two.
function blendOf(c, a, b, slack) {
  const d = [b[0] - a[0], b[1] - a[1], b[2] - a[2]], length = d[0] ** 2 + d[1] ** 2 + d[2] ** 2;
  if (length === 0) return near(c, a, slack);
  const t = Math.min(1, Math.max(0, ((c[0] - a[0]) * d[0] + (c[1] - a[1]) * d[1] + (c[2] - a[2]) * d[2]) / length));
  return near(c, [a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]], slack);
}

// Whether `colour` is in `frame` within reach of (x, y), inside the box, or a blend of two there.
function foundNear(frame, box, x, y, colour, reach, slack) {
  const [bx, by, bw, bh] = box;
  const around = [];
  for (let v = Math.max(by, y - reach); v <= Math.min(by + bh - 1, y + reach); v += 1)
    for (let u = Math.max(bx, x - reach); u <= Math.min(bx + bw - 1, x + reach); u += 1) around.push(colourAt(frame, u, v));
  if (around.some((c) => near(c, colour, slack))) return true;
  for (let i = 0; i < around.length; i += 1)
    for (let j = i + 1; j < around.length; j += 1) if (blendOf(colour, around[i], around[j], slack)) return true;
  return false;
}

// The box of the pixels `drawn` picks, as [left, top, right, bottom] inclusive, or null.
function drawnBox(frame, box, drawn) {
  const [bx, by, bw, bh] = box;
  let l = Infinity, t = Infinity, r = -1, b = -1, count = 0;
  for (let y = by; y < by + bh; y += 1)
    for (let x = bx; x < bx + bw; x += 1)
      if (drawn(colourAt(frame, x, y))) {
        l = Math.min(l, x); t = Math.min(t, y); r = Math.max(r, x); b = Math.max(b, y); count += 1;
      }
  return count ? { edges: [l, t, r, b], count } : { edges: null, count };
}
const showBox = (e) => (e ? `${e[0]}..${e[2]} x ${e[1]}..${e[3]}` : "nothing");
function boxesAgree(a, b, slack) {
  if (!a || !b) return a === b;
  return a.every((v, i) => Math.abs(v - b[i]) <= slack);
}

// The pixels of the box where the two differ beyond slack, and the first few of them.
function differences(desktop, page, box, slack) {
  const [bx, by, bw, bh] = box;
  const at = [];
  let count = 0;
  for (let y = by; y < by + bh; y += 1)
    for (let x = bx; x < bx + bw; x += 1)
      if (!near(colourAt(desktop, x, y), colourAt(page, x, y), slack)) {
        count += 1;
        if (at.length < 3) at.push(`(${x}, ${y}) desktop ${show(colourAt(desktop, x, y))} page ${show(colourAt(page, x, y))}`);
      }
  return { count, at };
}

// A rule's tolerance in words.
function describe(rule, t) {
  if (rule === "exact") return "no pixel may differ";
  if (rule === "tolerant") {
    return `${t.strayShare * 100} % of the desktop's drawn pixels may stray (a colour not found within ${t.reach} px, ` +
           `${t.colourSlack} a channel), the drawn box's edges within ${t.boxSlack} px`;
  }
  return `the ink's box edges within ${t.boxSlack} px, each colour's ink within ${t.inkShare * 100} %`;
}

// Each rule gives { ok, figures, tolerance, detail }.
const kRules = {
  exact(desktop, page, c) {
    const [, , w, h] = c.box;
    const d = differences(desktop, page, c.box, 0);
    return { ok: d.count === 0, figures: `${d.count} of ${w * h} pixels differ`, tolerance: describe("exact", c.tolerance),
             detail: d.at.join("; ") };
  },

  tolerant(desktop, page, c, background) {
    const t = c.tolerance, [bx, by, bw, bh] = c.box;
    const drawn = (colour) => !near(colour, background, t.colourSlack);
    const desktopBox = drawnBox(desktop, c.box, drawn), pageBox = drawnBox(page, c.box, drawn);
    let differing = 0, stray = 0;
    const strayAt = [];
    for (let y = by; y < by + bh; y += 1)
      for (let x = bx; x < bx + bw; x += 1) {
        const dc = colourAt(desktop, x, y), pc = colourAt(page, x, y);
        if (near(dc, pc, t.colourSlack)) continue;
        differing += 1;
        if (foundNear(desktop, c.box, x, y, pc, t.reach, t.colourSlack) && foundNear(page, c.box, x, y, dc, t.reach, t.colourSlack))
          continue;
        stray += 1;
        if (strayAt.length < 3) strayAt.push(`(${x}, ${y}) desktop ${show(dc)} page ${show(pc)}`);
      }
    const limit = Math.floor(t.strayShare * desktopBox.count);
    const boxOk = desktopBox.count > 0 && boxesAgree(desktopBox.edges, pageBox.edges, t.boxSlack);
    return {
      ok: stray <= limit && boxOk,
      figures: `${differing} of ${bw * bh} pixels differ, ${stray} of them stray; drawn box desktop ` +
               `${showBox(desktopBox.edges)}, page ${showBox(pageBox.edges)}`,
      tolerance: `at most ${limit} stray here; ${describe("tolerant", t)}`,
      detail: strayAt.length ? `stray: ${strayAt.join("; ")}` : "",
    };
  },

  text(desktop, page, c, background) {
    const t = c.tolerance;
    const colours = [background, c.ink, ...(c.edge ? [c.edge] : [])];
    const kind = (colour) => {
      let best = 0;
      for (let i = 1; i < colours.length; i += 1) if (distance(colour, colours[i]) < distance(colour, colours[best])) best = i;
      return best;
    };
    const d = { box: drawnBox(desktop, c.box, (colour) => kind(colour) !== 0), amounts: inkAmounts(desktop, c, background) };
    const p = { box: drawnBox(page, c.box, (colour) => kind(colour) !== 0), amounts: inkAmounts(page, c, background) };
    const amountsOk = d.amounts.every((a, i) => a > 0 && Math.abs(p.amounts[i] - a) <= t.inkShare * a);
    const boxOk = boxesAgree(d.box.edges, p.box.edges, t.boxSlack);
    const names = ["ink", "edge"];
    return {
      ok: amountsOk && boxOk,
      figures: `ink box desktop ${showBox(d.box.edges)}, page ${showBox(p.box.edges)}; ` +
               d.amounts.map((a, i) => `${names[i]} ${a.toFixed(0)} px desktop, ${p.amounts[i].toFixed(0)} page ` +
                             `(${a ? (100 * (p.amounts[i] - a) / a).toFixed(1) : "-"} %)`).join(", "),
      tolerance: describe("text", t),
      detail: "",
    };
  },
};

// How much of the text's colour (and of its edge's) the cell holds, in whole pixels: each pixel
// is read as the background plus shares of the two, so that smoothed glyphs count as much ink as
// unsmoothed ones of the same shape.
function inkAmounts(frame, c, background) {
  const [bx, by, bw, bh] = c.box;
  const u = c.ink.map((v, i) => v - background[i]), e = c.edge ? c.edge.map((v, i) => v - background[i]) : null;
  const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const clamp = (v) => Math.min(1, Math.max(0, v));
  let ink = 0, edge = 0;
  for (let y = by; y < by + bh; y += 1)
    for (let x = bx; x < bx + bw; x += 1) {
      const d = colourAt(frame, x, y).map((v, i) => v - background[i]);
      if (!e) {
        ink += clamp(dot(d, u) / dot(u, u));
        continue;
      }
      // d = s u + t e, nearest in the least squares.
      const uu = dot(u, u), ee = dot(e, e), ue = dot(u, e), du = dot(d, u), de = dot(d, e), det = uu * ee - ue * ue;
      ink += clamp((du * ee - de * ue) / det);
      edge += clamp((de * uu - du * ue) / det);
    }
  return e ? [ink, edge] : [ink];
}

function compare(desktop, page, table) {
  return table.cases.map((c) => ({ c, ...kRules[c.rule](desktop, page, c, table.background) }));
}

// Faults the comparison must catch, each made of the desktop's frame by changing one cell: the
// cell's drawing moved right by `by` pixels, the background coming in on the left (a cell of one
// colour painted black instead); a tolerant cell's drawn pixels in inverted colours, its box kept;
// two rows of every three of a text left out.
function changedCell(frame, box, change) {
  const changed = { w: frame.w, h: frame.h, rgb: Uint8Array.from(frame.rgb) };
  const [bx, by, bw, bh] = box;
  for (let y = by; y < by + bh; y += 1)
    for (let x = bx; x < bx + bw; x += 1) changed.rgb.set(change(x, y), 3 * (y * frame.w + x));
  return changed;
}
function moved(frame, box, by, background) {
  const [bx, y0, bw, bh] = box;
  let uniform = true;
  for (let y = y0; y < y0 + bh; y += 1)
    for (let x = bx; x < bx + bw; x += 1) uniform &&= near(colourAt(frame, x, y), colourAt(frame, bx, y0), 0);
  if (uniform) return changedCell(frame, box, () => [0, 0, 0]);
  return changedCell(frame, box, (x, y) => (x - by >= bx ? colourAt(frame, x - by, y) : background));
}
function inverted(frame, box, background) {
  return changedCell(frame, box, (x, y) => {
    const c = colourAt(frame, x, y);
    return near(c, background, 8) ? c : c.map((v) => 255 - v);
  });
}
function rowsLeftOut(frame, box, background) {
  return changedCell(frame, box, (x, y) => ((y - box[1]) % 3 ? background : colourAt(frame, x, y)));
}

function selfCheck(desktop, table) {
  console.log("== the comparison's own check, on the desktop's frame");
  const bg = table.background;
  // A cell that reached into another or off the frame would hold another case's pixels.
  const inside = table.cases.every(({ box: [x, y, w, h] }) => x >= 0 && y >= 0 && x + w <= table.width && y + h <= table.height);
  const apart = table.cases.every((a, i) => table.cases.slice(i + 1).every((b) =>
    a.box[0] + a.box[2] <= b.box[0] || b.box[0] + b.box[2] <= a.box[0] || a.box[1] + a.box[3] <= b.box[1] || b.box[1] + b.box[3] <= a.box[1]));
  check(inside && apart && desktop.w === table.width && desktop.h === table.height,
        `the ${table.cases.length} cells lie apart inside the ${desktop.w} x ${desktop.h} frame`);
  for (const r of compare(desktop, desktop, table)) check(r.ok, `${r.c.rule.padEnd(8)} ${r.c.name}: itself passes (${r.figures})`);
  for (const c of table.cases) {
    const by = { exact: 1, tolerant: c.tolerance.reach + c.tolerance.boxSlack + 1, text: c.tolerance.boxSlack + 1 }[c.rule];
    const faults = [[`moved ${by} px`, moved(desktop, c.box, by, bg)]];
    if (c.rule === "tolerant") faults.push(["in inverted colours", inverted(desktop, c.box, bg)]);
    if (c.rule === "text") faults.push(["two rows of every three left out", rowsLeftOut(desktop, c.box, bg)]);
    for (const [fault, frame] of faults) {
      const r = kRules[c.rule](desktop, frame, c, bg);
      check(!r.ok, `${c.rule.padEnd(8)} ${c.name}: ${fault}, it fails (${r.figures})`);
    }
  }
}

// ---- the page -----------------------------------------------------------------------------------

// Runs in the page: the canvas's pixels as base64 RGB.
async function canvasPixels() {
  const canvas = Module.canvas;
  let context = canvas.getContext("2d");
  if (!context) {
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    context = copy.getContext("2d");
    context.drawImage(canvas, 0, 0);
  }
  const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let text = "";
  const chunk = [];
  for (let i = 0; i < rgba.length; i += 4) {
    chunk.push(rgba[i], rgba[i + 1], rgba[i + 2]);
    if (chunk.length >= 30_000) { text += String.fromCharCode(...chunk); chunk.length = 0; }
  }
  text += String.fromCharCode(...chunk);
  return { w: canvas.width, h: canvas.height, base64: btoa(text) };
}

// The page's frame once the program has drawn one whole (every picture had come) and the page's
// face has loaded, with a frame more shown after both: a text drawn before its face came draws
// nothing, and is drawn again in the next frame.
async function pageFrame(engine, url) {
  const page = await openEngine(engine);
  try {
    await page.goto(url);
    try {
      await page.waitFor(() => window.tbTable && tbTable.lines.some((line) => / drawn whole$/.test(line)) &&
                               [...document.fonts].some((face) => face.status === "loaded") && tbTable.presented,
                         { timeout: kLong });
      const after = await page.evaluate(() => tbTable.presented);
      await page.waitFor((frame) => tbTable.presented > frame, { timeout: kLong }, after);
    } catch (error) {
      const state = await page.evaluate(() => window.tbTable && { ...tbTable, fonts: [...document.fonts].map((f) => f.status) });
      throw new Error(`${engine}: the page's frame never came whole (${error.message}): ${JSON.stringify(state)}`);
    }
    const { w, h, base64 } = await page.evaluate(canvasPixels);
    const { errors, lines } = await page.evaluate(() => tbTable);
    return { frame: { w, h, rgb: new Uint8Array(Buffer.from(base64, "base64")) }, errors, lines };
  } finally {
    await page.close();
  }
}

// ---- the test -----------------------------------------------------------------------------------

const [desktopFolder, pageFolder, ...engineArgs] = process.argv.slice(2);
if (!desktopFolder) {
  console.error("usage: node drawing_table_test.mjs DESKTOP_FOLDER [PAGE_FOLDER [ENGINE...]]");
  process.exit(2);
}
const table = JSON.parse(readFileSync(join(desktopFolder, "cases.json"), "utf8"));
const desktop = readPng(join(desktopFolder, "desktop.png"));
console.log(`desktop: ${join(desktopFolder, "desktop.png")}, ${table.cases.length} cases, text in ${table.font}`);
for (const rule of ["exact", "tolerant", "text"]) {
  const c = table.cases.find((x) => x.rule === rule);
  if (c) console.log(`tolerance, ${rule}: ${describe(rule, c.tolerance)}`);
}
selfCheck(desktop, table);

if (pageFolder) {
  const server = await serveSite(pageFolder, []);
  try {
    for (const engine of engineArgs.length ? engineArgs : kEngines) {
      console.log(`== the page in ${engine}`);
      const { frame, errors, lines } = await pageFrame(engine, server.url);
      console.log(`     ${engine}: ${lines.join("; ")}`);
      writePng(join(pageFolder, `page-${engine}.png`), frame);
      check(errors.length === 0, `${engine}: no script errors${errors.length ? ": " + errors.join("; ") : ""}`);
      if (frame.w !== table.width || frame.h !== table.height) {
        check(false, `${engine}: the canvas is ${frame.w} x ${frame.h}, not ${table.width} x ${table.height}`);
        continue;
      }
      for (const r of compare(desktop, frame, table)) {
        const [x, y, w, h] = r.c.box;
        check(r.ok, `${engine} ${r.c.rule.padEnd(8)} ${r.c.name} [${x}, ${y} ${w} x ${h}]: ${r.figures} ` +
                    `(tolerance: ${r.tolerance})${r.ok || !r.detail ? "" : "\n       " + r.detail}`);
      }
      console.log(`     ${engine}: the page's frame is ${join(pageFolder, `page-${engine}.png`)}`);
    }
  } finally {
    await server.stop();
  }
}
finish(pageFolder ? "the page draws the desktop's pictures in every engine" : "the comparison holds the desktop's frame to every rule");
