#!/usr/bin/env bash
# Prints the web page's Lighthouse figures (never a pass/fail verdict): the scores of performance,
# accessibility, best practices and SEO, total blocking time, largest and first contentful paint,
# speed index, cumulative layout shift, the biggest performance diagnostics, and the ids of the
# failed audits of each category; every run, then the medians.
# Lighthouse's default mobile profile: a mid-range phone's screen, 4x CPU slowdown and slow 4G,
# simulated from one unthrottled load in Debian's headless Chromium. The site is served on 127.0.0.1
# as a static host serves it (tools/web/serve.py: gzip, the .wasm as application/wasm, no-cache).
# Usage: tools/bench/lighthouse.sh [--runs N] [--out DIR] [SITE_DIR]   (default: 3 runs, build/web/site,
#        the JSON reports in a new folder under /tmp)
#
# Lighthouse is pinned in tools/bench/package.json at 12.8.2, the last release for Node 20 (13 wants
# Node 22); 12.2 fails several audits on this Chromium's traces. Its trace engine asks for two
# packages as "latest", which npm ci then refuses to install from the lock: the overrides there pin
# them to the versions the lock holds.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="$root/tools/bench"
runs=3
out=""
site=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="${2:-}"; shift; shift || true ;;
    --out) out="${2:?--out names a folder}"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) site="$1"; shift ;;
  esac
done
site="${site:-$root/build/web/site}"
[ -d "$site" ] && site="$(cd "$site" && pwd)"
[ -f "$site/index.html" ] || { echo "no site in $site: cmake --preset web && cmake --build --preset web" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--runs takes a whole number from 1" >&2; exit 2; }
chrome=/usr/bin/chromium
[ -x "$chrome" ] || { echo "no $chrome: bash tools/setup-debian.sh --web" >&2; exit 2; }
if [ -z "$out" ]; then out="$(mktemp -d /tmp/tirpa-lighthouse.XXXXXX)"; else mkdir -p "$out"; out="$(cd "$out" && pwd)"; fi

if [ ! -x "$bench/node_modules/.bin/lighthouse" ] || [ "$bench/package-lock.json" -nt "$bench/node_modules/.package-lock.json" ]; then
  (cd "$bench" && npm ci --no-audit --no-fund >&2)
fi

port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
/usr/bin/python3 "$root/tools/web/serve.py" --port "$port" --quiet "$site" >"$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 600); do
  /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), timeout=1).close()" 2>/dev/null && break
  sleep 0.1
done
url="http://127.0.0.1:$port/"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
echo "lighthouse $("$bench/node_modules/.bin/lighthouse" --version), $("$chrome" --version 2>/dev/null), $site"

reports=()
for i in $(seq "$runs"); do
  # The game draws every frame, so its page is never idle: Lighthouse waits for 1 s without network
  # requests and without a long task, up to --max-wait-for-load (45 s by default). The game's
  # frames are short tasks, and on 2026-12-14 the trace ended 4.6 to 9.5 s after navigation; 20 s
  # bounds a slower run (Lighthouse then warns that the page did not settle and reports what it
  # has). timeout ends a run that hangs anyway. The metrics are simulated from the trace either way.
  # chrome-launcher takes the browser from CHROME_PATH; each run gets a fresh profile of its own.
  report="$out/run-$i.json"
  rm -f "$report"
  start=$(date +%s)
  status=0
  CHROME_PATH="$chrome" timeout -k 10 120 "$bench/node_modules/.bin/lighthouse" "$url" \
    --only-categories=performance,accessibility,best-practices,seo \
    --max-wait-for-load=20000 \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking --disable-component-update --disable-sync" \
    --output=json --output-path="$report" --quiet >"$out/run-$i.log" 2>&1 || status=$?
  # Lighthouse exits with 1 after a runtime error but still writes its report when the error hit one
  # artifact only: on a loaded machine the busy page can miss the 1 s Lighthouse gives it to hand
  # back a response body (Network.getResponseBody), and that one audit is then an error. Such a
  # report is kept; the summary names its runtime error.
  if [ -s "$report" ]; then
    echo "run $i: $(( $(date +%s) - start )) s$([ "$status" -eq 0 ] || echo ", lighthouse exited with status $status")"
    reports+=("$report")
  else
    echo "run $i: lighthouse failed after $(( $(date +%s) - start )) s (status $status), see $out/run-$i.log"
  fi
done
[ ${#reports[@]} -gt 0 ] || exit 1
node "$bench/lighthouse_summary.mjs" "${reports[@]}"
echo "reports: $out"
