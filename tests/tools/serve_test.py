#!/usr/bin/env python3
"""tools/web/serve.py serves a site as a static host must for the web page: each file with its type
(the program as application/wasm), compressed as the browser asks, revalidated with its ETag, and
nothing outside the site. Its --check tells a host that gets the program's type wrong."""
import gzip
import http.client
import io
import os
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve  # noqa: E402

POLICY = b"default-src 'none'; script-src 'self' 'wasm-unsafe-eval'"
PAGE = (b'<!doctype html><meta http-equiv="Content-Security-Policy" content="' + POLICY + b'">'
        b'<link rel="manifest" href="app.webmanifest"><link rel="preload" href="font.ttf" as="font">'
        b'<script async src="game.js"></script>\n')
FILES = {
    "index.html": PAGE,
    "game.js": b"var Module = {};\n" * 400,
    "game.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 40,
    "game.data": b"picture and sound " * 500,
    "app.webmanifest": b'{"name": "Tirpa"}\n',
    "title.png": b"\x89PNG\r\n\x1a\n" + b"\1" * 3000,
    "music.ogg": b"OggS" + b"\2" * 3000,
    "font.ttf": b"\0\1\0\0" + b"\3" * 3000,
}


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        for name, data in FILES.items():
            with open(os.path.join(cls.dir.name, name), "wb") as f:
                f.write(data)
        with open(os.path.join(os.path.dirname(cls.dir.name), "outside.txt"), "wb") as f:
            f.write(b"secret")
        cls.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve.Handler)
        cls.server.site = serve.Site(cls.dir.name)
        cls.server.codings = {"br", "gzip"}
        cls.server.quiet = True
        cls.port = cls.server.server_address[1]
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        os.remove(os.path.join(os.path.dirname(cls.dir.name), "outside.txt"))
        cls.dir.cleanup()

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_types_and_codings(self):
        # (path, Accept-Encoding, type, coding, the file's bytes)
        cases = [
            ("/", "gzip, deflate", "text/html; charset=utf-8", "gzip", "index.html"),
            ("/game.wasm", "gzip, deflate", "application/wasm", "gzip", "game.wasm"),
            ("/game.wasm", "", "application/wasm", None, "game.wasm"),
            ("/game.wasm", "gzip;q=0, identity", "application/wasm", None, "game.wasm"),
            ("/game.js", "deflate, GZIP;q=0.5", "text/javascript; charset=utf-8", "gzip", "game.js"),
            ("/game.data", "gzip", "application/octet-stream", "gzip", "game.data"),
            ("/app.webmanifest", "gzip", "application/manifest+json", "gzip", "app.webmanifest"),
            ("/font.ttf", "gzip", "font/ttf", "gzip", "font.ttf"),
            # Already compressed: as they are.
            ("/title.png", "gzip", "image/png", None, "title.png"),
            ("/music.ogg", "gzip", "audio/ogg", None, "music.ogg"),
        ]
        if serve.brotli is not None:
            cases.append(("/game.wasm", "gzip, br", "application/wasm", "br", "game.wasm"))
        for path, accept, ctype, coding, name in cases:
            with self.subTest(path=path, accept=accept):
                response, body = self.get(path, {"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), ctype)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")
                if coding == "gzip":
                    body = gzip.decompress(body)
                elif coding == "br":
                    body = serve.brotli.decompress(body)
                self.assertEqual(body, FILES[name])

    def test_the_page_sends_its_own_policy(self):
        page, _ = self.get("/", {"Accept-Encoding": "gzip"})
        self.assertEqual(page.getheader("Content-Security-Policy"), POLICY.decode() + "; frame-ancestors 'none'")
        program, _ = self.get("/game.wasm", {"Accept-Encoding": "gzip"})
        self.assertIsNone(program.getheader("Content-Security-Policy"))
        # A page without one: neither sent nor in the page, which the check names.
        with tempfile.TemporaryDirectory() as bare:
            for name, data in {**FILES, "index.html": PAGE.replace(b"Content-Security-Policy", b"x-none")}.items():
                with open(os.path.join(bare, name), "wb") as f:
                    f.write(data)
            server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve.Handler)
            server.site, server.quiet, server.codings = serve.Site(bare), True, {"gzip"}
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                out = io.StringIO()
                serve.check(f"http://127.0.0.1:{server.server_address[1]}/", out=out)
                warned = [l for l in out.getvalue().splitlines() if l.startswith("warn ")]
                self.assertEqual(len(warned), 1, out.getvalue())
                self.assertIn("no Content-Security-Policy", warned[0])
            finally:
                server.shutdown()
                server.server_close()

    def test_codings_offered(self):
        # (the server's codings, Accept-Encoding, the coding sent)
        cases = [({"gzip"}, "br, gzip", "gzip"), (set(), "br, gzip", None),
                 ({"br", "gzip"}, "br, gzip", "br" if serve.brotli is not None else "gzip")]
        try:
            for codings, accept, coding in cases:
                with self.subTest(codings=codings):
                    self.server.codings = codings
                    response, _ = self.get("/game.wasm", {"Accept-Encoding": accept})
                    self.assertEqual(response.getheader("Content-Encoding"), coding)
        finally:
            self.server.codings = {"br", "gzip"}

    def test_revalidation(self):
        # A copy in the browser's cache is confirmed, whichever coding it came in; a changed file is not.
        for accept in ("gzip", ""):
            with self.subTest(accept=accept):
                first, _ = self.get("/game.data", {"Accept-Encoding": accept})
                again, body = self.get("/game.data", {"Accept-Encoding": accept, "If-None-Match": first.getheader("ETag")})
                self.assertEqual((again.status, body), (304, b""))
        plain, _ = self.get("/game.data", {"Accept-Encoding": ""})
        packed, _ = self.get("/game.data", {"Accept-Encoding": "gzip"})
        self.assertNotEqual(plain.getheader("ETag"), packed.getheader("ETag"))
        path = os.path.join(self.dir.name, "changing.data")
        with open(path, "wb") as f:
            f.write(b"the old version")
        tag = self.get("/changing.data", {"Accept-Encoding": "gzip"})[0].getheader("ETag")
        with open(path, "ab") as f:
            f.write(b", a new version")
        os.utime(path, ns=(1, 1))  # another mtime, whatever the clock's resolution
        changed, body = self.get("/changing.data", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual(changed.status, 200)
        self.assertTrue(gzip.decompress(body).endswith(b"a new version"))

    def test_nothing_outside_the_site(self):
        for path in ["/../outside.txt", "/%2e%2e/outside.txt", "/missing.js", "/game.wasm/x"]:
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.status, 404)

    def test_head(self):
        response, body = self.get("/game.wasm", {"Accept-Encoding": "gzip"}, method="HEAD")
        full, packed = self.get("/game.wasm", {"Accept-Encoding": "gzip"})
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(response.getheader("Content-Length"), str(len(packed)))

    def test_check_names_what_a_host_gets_wrong(self):
        # The same site behind python's plain http.server (nothing compressed), and behind a host
        # that sends the program as any binary file.
        plain = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                  "--directory", self.dir.name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

        class WrongType(serve.Handler):
            types = {**serve.TYPES, ".wasm": "application/octet-stream"}
        wrong = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), WrongType)
        wrong.site, wrong.quiet, wrong.codings = serve.Site(self.dir.name), True, {"gzip"}
        threading.Thread(target=wrong.serve_forever, daemon=True).start()
        try:
            port = plain.stdout.readline().decode().split("port ")[1].split()[0]
            cases = [
                (self.port, {}),
                (port, {"the page": "not compressed", "the program": "not compressed", "its loader": "not compressed",
                        "the font": "not compressed", "the manifest": "not compressed"}),
                (wrong.server_address[1], {"the program": "instantiateStreaming"}),
            ]
            for port, warned in cases:
                with self.subTest(port=port):
                    out = io.StringIO()
                    warnings = serve.check(f"http://127.0.0.1:{port}/", out=out)
                    lines = [l for l in out.getvalue().splitlines() if l.startswith("warn ")]
                    self.assertEqual(sorted(l[5:].split(" (")[0] for l in lines), sorted(warned), out.getvalue())
                    for line in lines:
                        self.assertIn(warned[line[5:].split(" (")[0]], line)
                    self.assertEqual(warnings, len(warned))
        finally:
            wrong.shutdown()
            wrong.server_close()
            plain.terminate()
            plain.wait()

if __name__ == "__main__":
    unittest.main()
