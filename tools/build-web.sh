#!/usr/bin/env bash
# Builds the game for the web (the web preset): installs what is missing; the configure builds (or
# reuses from the cache) the libraries with tools/deps/build-deps.sh, and the build brings the
# native art and sound build (build/release, which also holds the native tirpa-trace the web one
# is compared with) up to date. Leaves the static site in build/web/site/, packed as the release
# publishes it (packaging/pack.sh), and tirpa-trace for node in build/web/tirpa-trace.js.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web"
jobs="${TB_JOBS:-$(nproc)}"
bash "$root/tools/setup-debian.sh" --web
cd "$root"

echo "== the site and tirpa-trace.js"
TB_JOBS="$jobs" cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
echo "site: $out/site"
site_zip="$(bash "$root/packaging/pack.sh" web "$out")"
echo "zip:  $site_zip"

# What a visitor downloads, compressed as a static host serves it.
total=0
while IFS= read -r -d '' f; do
  raw="$(stat -c %s "$f")"; packed="$(gzip -9c "$f" | wc -c)"; total=$((total + packed))
  printf '  %-30s %9d bytes, %9d gzip\n' "${f#"$out"/site/}" "$raw" "$packed"
done < <(find "$out/site" -type f -print0 | sort -z)
echo "site transfer (gzip): $total bytes"
