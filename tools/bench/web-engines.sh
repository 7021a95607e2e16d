#!/usr/bin/env bash
# Prints the web page's frame figures in each browser engine (never a pass/fail verdict): the
# animation frames a second of a blank page, of the floor (present_page.html?way=draw: a page that
# copies one 640 x 480 picture into its canvas each animation frame) and of the game, on its title
# and in play, and the median and mean time of each one's animation-frame callback; beside them the
# SDL build's floor as docs/performance.md gives it.
#   tools/bench/web-engines.sh [--seconds N] [--window WxH] [--ways] [ENGINE...]
#     (default: 5 s, a 1400 x 1100 page, chromium firefox webkit)
# Needs the web build (tools/build-web.sh); WebKit runs on a virtual X server of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/web"
site="$out/site"
[ -f "$site/index.html" ] || { echo "build the site first: bash tools/build-web.sh" >&2; exit 2; }

tests="$root/tests/web"
if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
exec xvfb-run -a -s "-screen 0 1600x1300x24 -nolisten tcp" node "$root/tools/bench/web_engines.mjs" "$site" "$@"
