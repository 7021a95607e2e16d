#!/usr/bin/env bash
# Makes a release from this clone's last commit, with one command:
#
#   bash tools/release.sh
#
# Installs what is missing, builds the release, windows, linux-portable and web presets (their
# libraries come from the cache tools/deps/build-deps.sh keeps) and leaves in build/release-artefacts/:
#
#   tirpa-brumli_VERSION-1_amd64.deb             the Linux package (checked with lintian)
#   tirpa-brumli-VERSION-windows-x64.zip         the Windows game, to unzip anywhere
#   tirpa-brumli-VERSION-windows-x64-setup.exe   the Windows installer
#   tirpa-brumli-VERSION-linux-x64.tar.gz        the portable Linux game, for any distribution
#   tirpa-brumli-VERSION-web.zip                 the web site, index.html at the top of the zip
#   SHA256SUMS                                   the checksums of the five, for sha256sum -c
#
# Every artefact is made from the committed sources alone, so it refuses a tree with uncommitted
# changes or untracked files. Archive times are the last commit's (SOURCE_DATE_EPOCH), archive
# members are sorted and owned by root, the zips are packed as the build scripts pack them
# (packaging/pack.sh, names flagged as UTF-8), and no program holds the clone's folder: the same
# commit gives the same bytes in any folder on any day (tools/test-reproducible.sh compares two).
# TB_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/release-artefacts"
jobs="${TB_JOBS:-$(nproc)}"
cd "$root"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "release.sh: $root is not a git clone; a release is made from a commit" >&2
  exit 1
fi
changes="$(git status --porcelain --untracked-files=normal)"
if [ -n "$changes" ]; then
  echo "release.sh: refusing to make a release: the tree has uncommitted changes." >&2
  echo "A release is built from the last commit alone; commit or stash these first:" >&2
  echo "$changes" >&2
  exit 1
fi

commit="$(git rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8  # file names hold Japanese; sorted by code point
umask 022
started=$(date +%s)
stage_started=$started
stage() {  # stage NAME: prints how long the stage before took, then the next one's name
  local now; now=$(date +%s)
  [ -z "${stage_name:-}" ] || echo "   ($stage_name: $((now - stage_started)) s)"
  stage_name="$1"; stage_started=$now
  [ -z "$1" ] || echo "== $1"
}

stage "what the builds need"
bash "$root/tools/setup-debian.sh" --test --windows --web --portable

stage "the Linux game and its package"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)"
[ -n "$version" ] || { echo "release.sh: no version in build/release/CMakeCache.txt" >&2; exit 1; }
bash "$root/packaging/check-deb.sh" "$root/build/release"

stage "the Windows game, its zip and its installer"
TB_JOBS="$jobs" cmake --preset windows >/dev/null
cmake --build build/windows -j"$jobs" --target tirpa-brumli
bash "$root/packaging/windows/check-exe.sh" build/windows/tirpa-brumli.exe
# The same packing as tools/build-windows.sh's, whose zip and installer the Windows tests try.
bash "$root/packaging/pack.sh" windows build/windows

stage "the portable Linux game and its tar.gz"
# As tools/test-linux-portable.sh builds the tar.gz it tries.
TB_JOBS="$jobs" bash "$root/tools/build-linux-portable.sh" >/dev/null

stage "the web site and its zip"
TB_JOBS="$jobs" cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target web_site  # the preset brings emcc its environment
bash "$root/packaging/pack.sh" web build/web  # as tools/build-web.sh packs the zip the web tests try
site_zip="tirpa-brumli-$version-web.zip"

stage "the artefacts and their checksums"
rm -rf "$out"; mkdir -p "$out"
cp build/release/tirpa-brumli_"$version"-*_amd64.deb \
   build/windows/tirpa-brumli-"$version"-windows-x64.zip \
   build/windows/tirpa-brumli-"$version"-windows-x64-setup.exe \
   build/linux-portable/tirpa-brumli-"$version"-linux-x64.tar.gz \
   build/web/"$site_zip" "$out/"
# Every name that is not ASCII must say it is UTF-8, or Windows and 7-Zip unpack it under another name.
/usr/bin/python3 "$root/packaging/zip_tree.py" check "$out"/*.zip
grep -qx index.html <<<"$(unzip -Z1 "$out/$site_zip")" \
  || { echo "release.sh: the site's zip has no index.html at its top" >&2; exit 1; }
(cd "$out" && sha256sum -- $(ls | sort) >SHA256SUMS)
count="$(wc -l <"$out/SHA256SUMS")"
[ "$count" -eq 5 ] || { echo "release.sh: $count artefacts instead of 5" >&2; exit 1; }
for f in "$out"/*; do
  case "$(basename "$f")" in SHA256SUMS) ;; *"$version"*) ;; *)
    echo "release.sh: $(basename "$f") does not name version $version" >&2; exit 1 ;; esac
done
stage ""

echo "release $version of commit $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH), in $(( $(date +%s) - started )) s:"
(cd "$out" && ls -l --time-style=+ | tail -n +2 | awk '{ printf "  %10d  %s\n", $5, $NF }')
echo "$out/SHA256SUMS:"
sed 's/^/  /' "$out/SHA256SUMS"
