#!/usr/bin/env bash
# Prints how fast the web page starts (never a pass/fail verdict), in Debian's headless Chromium,
# each run and then the medians: a phone's first visit (844 x 390 held sideways, touch, 4G at
# 9 Mbit/s down, 1.5 up and 170 ms, the CPU 4x slower, a fresh profile: no cache, no service
# worker) to the title, its largest contentful paint and element, the bytes fetched before the
# title, the longest main-thread task before the title and in the first seconds of play; the
# phone's second visit, served by the service worker; and the desktop page's first and second
# visits. first_visit.mjs says how each figure is taken. The site is served on 127.0.0.1 as a
# static host serves it (tools/web/serve.py: gzip, or with --brotli brotli where the browser asks for
# it, which needs python3-brotli; the program as application/wasm).
# Lighthouse's view of the same page: tools/bench/lighthouse.sh.
# Usage: tools/bench/first_visit.sh [--runs N] [--play SECONDS] [--brotli] [SITE_DIR]
#        (default: 3 runs, 5 s of play, build/web/site)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="$root/tools/bench"
runs=3
play=5
codings=gzip
site=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="${2:-}"; shift; shift || true ;;
    --play) play="${2:-}"; shift; shift || true ;;
    --brotli) codings=br,gzip; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) site="$1"; shift ;;
  esac
done
site="${site:-$root/build/web/site}"
[ -d "$site" ] && site="$(cd "$site" && pwd)"
[ -f "$site/index.html" ] || { echo "no site in $site: bash tools/build-web.sh" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--runs takes a whole number from 1" >&2; exit 2; }
[[ "$play" =~ ^[0-9]+$ ]] || { echo "--play takes whole seconds" >&2; exit 2; }
chrome=/usr/bin/chromium
[ -x "$chrome" ] || { echo "no $chrome: bash tools/setup-debian.sh --web" >&2; exit 2; }

if [ ! -d "$bench/node_modules/puppeteer-core" ] || [ "$bench/package-lock.json" -nt "$bench/node_modules/.package-lock.json" ]; then
  (cd "$bench" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
fi

. "$root/tools/bench/serve_site.sh"
serve_site "$site" "$codings"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
echo "$("$chrome" --version 2>/dev/null), $site served at $url"
sed -n '2,$p' "$serve_log"
node "$bench/first_visit.mjs" "$url" --runs "$runs" --play "$play"
echo "load after: $(uptime | sed "s/.*load average/load average/")"
