#!/usr/bin/env bash
# Prints the web page's frame figures in each browser engine (never a pass/fail verdict): the
# animation frames a second of a blank page, of the bare SDL page (bare_page.cpp, the floor: the
# game's libraries presenting one 640 x 480 picture per animation frame) and of the game, on its
# title and in play, and the median and mean time of each one's animation-frame callback.
#   tools/bench/web-engines.sh [--seconds N] [--window WxH] [--ways] [ENGINE...]
#     (default: 5 s, a 1400 x 1100 page, chromium firefox webkit)
# Needs the web build (tools/build-web.sh); WebKit runs on a virtual X server of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/web"
site="$out/site"
bare="$out/bench-bare"
[ -f "$site/index.html" ] || { echo "build the site first: bash tools/build-web.sh" >&2; exit 2; }
# The libraries' prefix, as the web build's configure gets it (the recipe reuses its cache).
deps="$(bash "$root/tools/deps/build-deps.sh" web | tail -n 1)"
[ -d "$deps/lib" ] || { echo "no web libraries at '$deps'" >&2; exit 2; }

# The bare page, with the game's libraries and its link options for size.
mkdir -p "$bare"
if [ ! -f "$bare/bare-page.js" ] || [ "$root/tools/bench/bare_page.cpp" -nt "$bare/bare-page.js" ] ||
   [ "$root/tools/bench/bare_page.html" -nt "$bare/index.html" ]; then
  NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3 EMCC_SKIP_SANITY_CHECK=1 \
  em++ -Oz -std=c++17 -I"$deps/include" -I"$deps/include/SDL2" "$root/tools/bench/bare_page.cpp" \
       -o "$bare/bare-page.js" -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 \
       "$deps"/lib/lib{SDL2_image,SDL2_mixer,SDL2_ttf,freetype,png16,z,SDL2}.a
  cp "$root/tools/bench/bare_page.html" "$bare/index.html"
fi

tests="$root/tests/web"
if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
exec xvfb-run -a -s "-screen 0 1600x1300x24 -nolisten tcp" node "$root/tools/bench/web_engines.mjs" "$site" "$bare" "$@"
