#!/usr/bin/env python3
"""Writes the site's service worker, sw.js, beside the site's files.

    service_worker.py SITE_DIR

The worker caches every file of the folder (sw.js aside), each checked against its SHA-256, under a
version named by a hash of their names and contents: any change to the site makes a new sw.js,
which the browser takes as a new version. Files only some browsers fetch (the Vorbis decoder of a
browser without one) are not fetched with the rest: the worker keeps them once the page has
fetched them. Run it again whenever a file of the site changes; sw.js is rewritten only when it differs.
"""
import hashlib
import json
import sys
from pathlib import Path

WORKER = "sw.js"
TEMPLATE = Path(__file__).with_name("service_worker.js")
ON_DEMAND = ("vorbis-decoder.",)  # the names' beginnings


def site_files(site):
    names = (p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    return sorted(name for name in names if name != WORKER)


def file_hashes(site, files):
    return {name: hashlib.sha256((site / name).read_bytes()).hexdigest()[:16] for name in files}


def version(hashes):
    digest = hashlib.sha256()
    for name, file_hash in sorted(hashes.items()):
        digest.update(f"{name}\0{file_hash}\n".encode("utf-8"))
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: service_worker.py SITE_DIR")
    site = Path(sys.argv[1])
    if not (site / "index.html").is_file():
        sys.exit(f"{site} holds no index.html")
    files = site_files(site)
    hashes = file_hashes(site, files)
    key = version(hashes)
    on_demand = {name: h for name, h in hashes.items() if name.startswith(ON_DEMAND)}
    every = {name: h for name, h in hashes.items() if name not in on_demand}
    worker = (TEMPLATE.read_text(encoding="utf-8")
              .replace("@VERSION@", json.dumps(key))
              .replace("@FILES@", json.dumps(every, indent=0))
              .replace("@ON_DEMAND@", json.dumps(on_demand, indent=0)))
    target = site / WORKER
    if not target.is_file() or target.read_text(encoding="utf-8") != worker:
        target.write_text(worker, encoding="utf-8")
    print(f"{target}: {len(files)} files, version {key}")


if __name__ == "__main__":
    main()
