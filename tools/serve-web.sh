#!/usr/bin/env bash
# Serves the built site (tools/build-web.sh) on this machine only and prints its address.
#   serve-web.sh [PORT]      (default 8640)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build/web/site"
port="${1:-8640}"
[ -f "$site/index.html" ] || { echo "no site in $site: run tools/build-web.sh first" >&2; exit 1; }
echo "http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
