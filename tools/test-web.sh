#!/usr/bin/env bash
# The web build's tests: tirpa-trace.js under node prints byte for byte what the native tirpa-trace
# prints, and the site, served on 127.0.0.1, is played in the three browser engines from Debian:
# Chromium and Firefox ESR (headless) and WebKitGTK (on an X server); the phones' touch page, the app,
# the gamepad and a lost canvas context in Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web"
host="$root/build/release"  # the art and sound, and the native tirpa-trace
echo "== web build"
bash "$root/tools/build-web.sh"

# Every page test runs on the site as the release's zip gives it (packaging/pack.sh), unpacked by a
# reader that goes by the zip's own flags, as a host's unpacker or Windows does: a picture whose
# name lost its way in the packing leaves the page without its poster and title.
echo "== the site's zip, unpacked by its own flags"
site="$out/zip-site"
rm -rf "$site"
/usr/bin/python3 "$root/packaging/zip_tree.py" check "$out"/tirpa-brumli-*-web.zip
/usr/bin/python3 "$root/packaging/zip_tree.py" unpack "$out"/tirpa-brumli-*-web.zip "$site"

echo "== the site's size"
# What a first visit downloads, every file compressed as a static host serves it, has a budget.
budget=2000000
total=0
while IFS= read -r -d '' f; do total=$((total + $(gzip -9c "$f" | wc -c))); done < <(find "$site" -type f -print0)
if [ "$total" -ge "$budget" ]; then
  echo "FAIL the site is $total bytes gzipped, over its budget: it must stay under $budget" >&2
  exit 1
fi
echo "ok   the site is $total bytes gzipped, under its budget of $budget"
font="$(sed -n 's/^TB_WEB_FONT:FILEPATH=//p' "$out/CMakeCache.txt")"
/usr/bin/python3 "$root/tools/web/font_subset.py" --check "$font" "$out/web/data/font/default.ttf" \
  "$root"/{world,presentation,play,shell}

echo "== tirpa-trace.js against tirpa-trace"
bash "$root/tests/tools/trace_identity.sh" "$host/tirpa-trace" "$host" "$host" node "$out/tirpa-trace.js"

echo "== the site in Chromium, Firefox and WebKit"
tests="$root/tests/web"
if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
bash "$root/tools/serve-web.sh" "$port" "$site" >"$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
/usr/bin/python3 - "$port" <<'WAIT'
import socket, sys, time
deadline = time.monotonic() + 60
while True:
    try:
        socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=1).close()
        break
    except OSError:
        if time.monotonic() > deadline:
            sys.exit("the site's server did not start")
        time.sleep(0.05)
WAIT
# The pages' sessions are replayed by tirpa-trace.js (tests/web/replay_check.mjs).
export TB_TRACE_JS="$out/tirpa-trace.js" TB_TRACE_DATA="$host"
# The same page checks in each engine, each with a server of its own that it can stop. WebKit
# (WebKitGTK's MiniBrowser) gives a changing page fewer animation frames than 60 without a GPU: its
# compositor redraws the window on llvmpipe, and on two cores no changing page, a 16 x 16 canvas
# included, reaches 60 in the tests' window (tools/bench/web-engines.sh --ways webkit;
# docs/performance.md). There the game must run a frame on every animation frame it gets.
for engine in chromium firefox webkit; do
  start=$SECONDS
  xvfb-run -a -s "-screen 0 1600x1300x24 -nolisten tcp" node "$tests/site_test.mjs" "$engine" "$site" "$host/graphic"
  echo "time: the page checks in $engine took $((SECONDS - start)) s"
done
node "$tests/touch_test.mjs" "http://127.0.0.1:$port/"
node "$tests/offline_test.mjs" "http://127.0.0.1:$port/" "$site" "$host/graphic"
node "$tests/pad_test.mjs" "http://127.0.0.1:$port/"
node "$tests/late_files_test.mjs" "http://127.0.0.1:$port/" "$host/graphic"
node "$tests/vorbis_fallback_test.mjs" "http://127.0.0.1:$port/"
node "$tests/lost_context_test.mjs" "http://127.0.0.1:$port/" "$host/graphic"
# The same pictures as the desktop: the drawing table's frame from the SDL layer (drawn under SDL's
# dummy driver by the native build) against the web platform's in each engine, cell by cell.
cmake --build "$host" --target drawing-table
cmake --build --preset web --target drawing-table-page
xvfb-run -a -s "-screen 0 1600x1300x24 -nolisten tcp" node "$tests/drawing_table_test.mjs" "$host/drawing-table" "$out/drawing-table"
