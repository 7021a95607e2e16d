// The built site served on 127.0.0.1 for the page tests of every engine, with the tests' watch of
// the page (page_watch.mjs: every picture put on the canvas, script errors) put in front of the
// page's own scripts. The watch goes in with the page, not through the driver, because WebKit's
// WebDriver has no way to run a script before a page's own; so every engine gets it the same way.
// The site's worker checks every file it keeps against the digest its sw.js lists: the watched
// page's digest is listed instead of the page's own, so that the worker keeps the watched page.
// stop() is the network cut for the offline checks: the server closes and drops its connections.
import { createHash } from "node:crypto";
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg", ".css": "text/css",
};

// `watch` is a list of functions run, in this order, in the page before any of its scripts.
export async function serveSite(site, watch) {
  const script = `<script>${watch.map((fn) => `(${fn.toString()})();`).join("\n")}</script>`;
  const watched = (page) => Buffer.from(page.toString("utf8").replace(/<head>/i, (head) => head + script));
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
    let body;
    try {
      if (!file.startsWith(normalize(site)) || !statSync(file).isFile()) throw new Error("not a file");
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (extname(file) === ".html") body = watched(body);
    if (path === "/sw.js") {
      body = Buffer.from(body.toString("utf8").replace(/^("index\.html": ")([0-9a-f]+)"/m, (line, name, digest) =>
        name + createHash("sha256").update(watched(readFileSync(join(site, "index.html")))).digest("hex")
          .slice(0, digest.length) + '"'));
    }
    response.writeHead(200, { "content-type": kTypes[extname(file)] ?? "application/octet-stream",
                              "content-length": body.length, "cache-control": "no-cache" });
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
