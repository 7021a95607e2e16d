#!/usr/bin/env bash
# Serves the built site (tools/build-web.sh) on this machine only, as a static host serves it
# (tools/web/serve.py: gzip, the program as application/wasm, no-cache with ETags), prints its
# address, then what it serves each kind of file with, warning of anything a host gets wrong.
#   serve-web.sh [PORT [SITE_DIR]]      (default 8640 and build/web/site)
# A real host is checked the same way: /usr/bin/python3 tools/web/serve.py --check URL
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8640}"
site="${2:-$root/build/web/site}"
[ -f "$site/index.html" ] || { echo "no site in $site: run tools/build-web.sh first" >&2; exit 1; }
exec /usr/bin/python3 "$root/tools/web/serve.py" --port "$port" "$site"
