#!/usr/bin/env bash
# Prints what the web page adds to the memory of Chromium's renderer process after a while of play,
# over a blank page of the same site (never a pass/fail verdict): each run, then the medians, with
# the program's wasm memory beside. page_memory.mjs says how each figure is taken. The site is
# served on 127.0.0.1 as a static host serves it (tools/web/serve.py: gzip).
# Usage: tools/bench/page-memory.sh [--runs N] [--play SECONDS] [SITE_DIR]
#        (default: 3 runs, 30 s of play, build/web/site)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs=3
play=30
site=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="${2:-}"; shift; shift || true ;;
    --play) play="${2:-}"; shift; shift || true ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) site="$1"; shift ;;
  esac
done
site="${site:-$root/build/web/site}"
[ -d "$site" ] && site="$(cd "$site" && pwd)"
[ -f "$site/index.html" ] || { echo "no site in $site: bash tools/build-web.sh" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--runs takes a whole number from 1" >&2; exit 2; }
[[ "$play" =~ ^[1-9][0-9]*$ ]] || { echo "--play takes whole seconds from 1" >&2; exit 2; }
chrome=/usr/bin/chromium
[ -x "$chrome" ] || { echo "no $chrome: bash tools/setup-debian.sh --web" >&2; exit 2; }

tests="$root/tests/web"
if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
fi

. "$root/tools/bench/serve_site.sh"
serve_site "$site" gzip

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
echo "$("$chrome" --version 2>/dev/null), $site served at $url"
node "$root/tools/bench/page_memory.mjs" "$url" --runs "$runs" --play "$play"
echo "load after: $(uptime | sed "s/.*load average/load average/")"
