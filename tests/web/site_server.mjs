// The built site served on 127.0.0.1 for the page tests of every engine, with the tests' watch of
// the page (page_watch.mjs: every frame shown, script errors) put in front of the page's own
// scripts. The watch goes in with the page, not through the driver, because WebKit's WebDriver has
// no way to run a script before a page's own; so every engine gets it the same way. It is a file
// of the site's own (kWatch), at the end of the page's head: an inline script would be refused by
// the page's security policy, which it runs under as the page's own scripts do.
// The site's worker checks every file it keeps against the digest its sw.js lists: the watched
// page's digest is listed instead of the page's own, and the watch's file beside it, so that the
// worker keeps the watched page.
// stop() is the network cut for the offline checks: the server closes and drops its connections.
import { createHash } from "node:crypto";
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg", ".css": "text/css", ".ttf": "font/ttf",
};

const kWatch = "tirpa-test-watch.js";
const digest = (bytes) => createHash("sha256").update(bytes).digest("hex");

// `watch` is a list of functions run, in this order, in the page before any of its scripts. An
// isolated site is sent with the headers that make its pages cross-origin isolated, whose clock
// the browsers make finer (Chromium's to 5 us instead of 100 us), for the benchmarks' timings.
export async function serveSite(site, watch, { isolated = false } = {}) {
  const isolation = isolated
    ? { "cross-origin-opener-policy": "same-origin", "cross-origin-embedder-policy": "require-corp" } : {};
  const watchScript = Buffer.from(`"use strict";\n${watch.map((fn) => `(${fn.toString()})();`).join("\n")}\n`);
  const watched = (page) => Buffer.from(page.toString("utf8")
    .replace(/<\/head>/i, (end) => `<script src="${kWatch}"></script>\n${end}`));
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
    let body;
    try {
      if (path === `/${kWatch}`) body = watchScript;
      else if (!file.startsWith(normalize(site)) || !statSync(file).isFile()) throw new Error("not a file");
      else body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (extname(file) === ".html") body = watched(body);
    if (path === "/sw.js") {
      body = Buffer.from(body.toString("utf8").replace(/^("index\.html": ")([0-9a-f]+)"/m, (line, name, listed) =>
        `"${kWatch}": "${digest(watchScript).slice(0, listed.length)}",\n` +
        name + digest(watched(readFileSync(join(site, "index.html")))).slice(0, listed.length) + '"'));
    }
    response.writeHead(200, { "content-type": kTypes[extname(file)] ?? "application/octet-stream",
                              "content-length": body.length, "cache-control": "no-cache", ...isolation });
    response.end(body);
  });
  server.on("connection", (socket) => { sockets.add(socket); socket.on("close", () => sockets.delete(socket)); });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => {
      server.close(() => done());
      for (const socket of sockets) socket.destroy();
    }),
  };
}
