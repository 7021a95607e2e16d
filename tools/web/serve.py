#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 as a static host serves it, and checks what a host serves.

    serve.py [--port PORT] [--codings gzip|br,gzip] [--quiet] SITE_DIR
                                                compresses SITE_DIR's files, serves them (port 0:
                                                any free one), prints its address, checks itself,
                                                then serves until stopped
    serve.py --check URL                        checks what the site at URL is served with

What a static host does for the page, and this server does too:
  - every file of a compressible type compressed, with the Content-Encoding the browser asked for
    in Accept-Encoding: gzip (level 9), or with --codings br,gzip brotli (quality 11, as a host
    compresses ahead; needs the python3-brotli package) where the browser asks for it;
    Vary: Accept-Encoding. Every file is compressed before the port opens, so no request waits
    on it (brotli takes about 30 s for the site); a file changed later is compressed when asked for;
  - the right Content-Type, above all application/wasm for the program, without which the browser
    cannot compile it while it downloads (WebAssembly.instantiateStreaming);
  - Cache-Control: no-cache and a strong ETag: a first visit downloads everything once, a later one
    asks again and gets 304 Not Modified for what did not change. The file names carry no version,
    so no file may be taken as fresh without asking; the service worker keeps the game offline.
Only the Python standard library (brotli alone is optional).
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import posixpath
import sys
import threading
import urllib.parse
import urllib.request

try:
    import brotli  # Debian's python3-brotli, when installed
except ImportError:
    brotli = None

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".webp": "image/webp",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ogg": "audio/ogg",
    ".ttf": "font/ttf",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed: sent as they are.
STORED = {".png", ".jpg", ".webp", ".ogg", ".woff2"}


def accepted(header):
    """The codings Accept-Encoding allows (q > 0), as a set."""
    codings = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name)
    return codings


class Site:
    """The site's files, each kept with its compressed forms until it changes on disk."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.files = {}  # path -> (mtime_ns, size, {coding: (bytes, etag)})

    def path_of(self, url_path):
        """The file a URL path names inside the site, or None."""
        path = posixpath.normpath(urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0]))
        parts = [p for p in path.split("/") if p and p not in (".", "..")]
        full = os.path.join(self.root, *parts)
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        full = os.path.realpath(full)
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def compress_all(self, codings):
        """Compresses every file of a compressible type in each of `codings` ahead."""
        for folder, _, names in os.walk(self.root):
            for name in names:
                if os.path.splitext(name)[1].lower() not in STORED:
                    for coding in codings:
                        self.body(os.path.join(folder, name), coding)

    def body(self, full, coding):
        """(bytes, etag, mtime) of the file in `coding` ("identity", "gzip" or "br")."""
        st = os.stat(full)
        with self.lock:
            entry = self.files.get(full)
            if entry is None or entry[0] != st.st_mtime_ns or entry[1] != st.st_size:
                with open(full, "rb") as f:
                    raw = f.read()
                tag = hashlib.sha256(raw).hexdigest()[:20]
                entry = (st.st_mtime_ns, st.st_size, {"identity": (raw, f'"{tag}"')})
                self.files[full] = entry
            forms = entry[2]
            if coding not in forms:
                raw = forms["identity"][0]
                if coding == "br":
                    packed = brotli.compress(raw, quality=11)
                else:
                    packed = gzip.compress(raw, compresslevel=9, mtime=0)
                forms[coding] = (packed, forms["identity"][1][:-1] + "-" + coding + '"')
            data, etag = forms[coding]
        return data, etag, st.st_mtime


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "tirpa-serve"
    types = TYPES
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        site = self.server.site
        full = site.path_of(urllib.parse.urlsplit(self.path).path)
        if full is None:
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)
            return
        ext = os.path.splitext(full)[1].lower()
        coding = "identity"
        if ext not in STORED:
            asked = accepted(self.headers.get("Accept-Encoding")) & self.server.codings
            if brotli is not None and "br" in asked:
                coding = "br"
            elif "gzip" in asked:
                coding = "gzip"
        data, etag, mtime = site.body(full, coding)
        match = [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
        status = 304 if etag in match or "*" in match else 200
        self.send_response(status)
        self.send_header("Content-Type", self.types.get(ext, "application/octet-stream"))
        if ext not in STORED:
            self.send_header("Vary", "Accept-Encoding")
        if coding != "identity":
            self.send_header("Content-Encoding", coding)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        if status == 200:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if send_body and status == 200:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if not self.server.quiet:
            sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


# What the page needs of its host, file kind by file kind: (what, the name's ending, the types
# accepted, whether it should come compressed).
NEEDS = [
    ("the page", "/", ("text/html",), True),
    ("the program", ".wasm", ("application/wasm",), True),
    ("its loader", ".js", ("text/javascript", "application/javascript"), True),
    ("the font", ".ttf", ("font/ttf", "font/sfnt", "application/font-sfnt"), True),
    ("the manifest", ".webmanifest", ("application/manifest+json", "application/json"), True),
]


def check(url, site_dir=None, out=sys.stdout):
    """Prints what the site at `url` is served with, one line a file kind, and returns the number of
    warnings. The files are the site's own (SITE_DIR's when given, else the ones the page names)."""
    base = url if url.endswith("/") else url + "/"
    if site_dir:
        names = sorted(os.listdir(site_dir))
    else:
        names = []
        try:
            with urllib.request.urlopen(base, timeout=30) as response:
                page = response.read().decode("utf-8", "replace")
        except OSError as error:
            out.write(f"warn the page ({base}): {error}\n")
            return 1
        for ending in (".wasm", ".js", ".ttf", ".webmanifest"):
            for word in page.replace('"', " ").replace("'", " ").replace("=", " ").split():
                # The site's own files, by the names relative to the page it gives them.
                if word.endswith(ending) and "//" not in word and not word.startswith("/"):
                    names.append(word)
        # The loader names the program after itself.
        names += [n[:-3] + ".wasm" for n in names if n.endswith(".js") and "/" not in n]
    warnings = 0
    for what, ending, types, packed in NEEDS:
        targets = [""] if ending == "/" else sorted({n for n in names if n.endswith(ending) and n != "sw.js"})
        if not targets:
            if ending in (".wasm", ".js"):
                out.write(f"warn {what}: no *{ending} file in the site\n")
                warnings += 1
            continue
        for name in targets:
            request = urllib.request.Request(base + urllib.parse.quote(name), method="GET",
                                             headers={"Accept-Encoding": "br, gzip"})
            try:
                with urllib.request.urlopen(request, timeout=60) as response:
                    ctype = (response.headers.get("Content-Type") or "").split(";")[0].strip().lower()
                    coding = (response.headers.get("Content-Encoding") or "identity").lower()
                    cache = response.headers.get("Cache-Control") or "none"
                    size = len(response.read())
            except OSError as error:
                out.write(f"warn {what} ({name or 'index'}): {error}\n")
                warnings += 1
                continue
            problems = []
            if ctype not in types:
                problems.append(f"served as {ctype or 'no type'}, not {types[0]}" +
                                (": the browser cannot compile it while it downloads (instantiateStreaming)"
                                 if ending == ".wasm" else ""))
            if packed and coding not in ("gzip", "br"):
                problems.append("not compressed (a host should gzip or brotli it)")
            line = f"{what} ({name or 'index'}): {ctype}, {coding}, {size} bytes sent, Cache-Control {cache}"
            out.write(("warn " if problems else "ok   ") + line + "".join(f"; {p}" for p in problems) + "\n")
            warnings += bool(problems)
    return warnings


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", nargs="?", help="the site's folder")
    parser.add_argument("--port", type=int, default=8640)
    parser.add_argument("--codings", default="gzip",
                        help="the compressions offered: gzip (the default) or br,gzip (br needs python3-brotli)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--check", metavar="URL", help="only check what the site at URL is served with")
    args = parser.parse_args()
    if args.check:
        sys.exit(1 if check(args.check) else 0)
    if not args.site or not os.path.isfile(os.path.join(args.site, "index.html")):
        parser.error("SITE_DIR must hold the site's index.html")
    codings = {c.strip() for c in args.codings.split(",") if c.strip()}
    if not codings <= {"br", "gzip"}:
        parser.error("--codings takes br and gzip")
    if brotli is None and "br" in codings:
        parser.error("brotli needs the python3-brotli package")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler, bind_and_activate=False)
    server.daemon_threads = True
    server.site = Site(args.site)
    server.codings = codings
    server.quiet = True
    server.server_bind()
    server.site.compress_all(codings)
    server.server_activate()
    port = server.server_address[1]
    url = f"http://127.0.0.1:{port}/"
    print(url, flush=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    offered = " or ".join(c for c in ("br", "gzip") if c in codings) or "nothing"
    print(f"serving {server.site.root} compressed with {offered}; what it serves:", flush=True)
    warnings = check(url, args.site)
    print(f"checked: {warnings} warning(s); serving until stopped", flush=True)
    server.quiet = args.quiet
    try:
        thread.join()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
