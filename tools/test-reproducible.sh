#!/usr/bin/env bash
# The same commit must give the same release bytes in any folder at any time.
#
#   test-reproducible.sh --fresh   the whole release (tools/release.sh) built from nothing in two
#                                  fresh clones in two folders, one after the other: the same
#                                  SHA256SUMS. The full comparison; it takes two whole builds.
#   test-reproducible.sh           what tools/test.sh runs, with one build from nothing instead of
#                                  two, on the trees its earlier stages built:
#     1. tools/release.sh packs this clone's trees: its zips, installer and tar.gz must be the very
#        bytes the Windows, web and portable Linux stages tested, if they ran here;
#     2. every built file the packages take gets another time, and tools/release.sh packs them again:
#        the same five artefacts (the times, order and owners inside each archive are fixed);
#     3. a fresh clone in another folder builds the Linux package from nothing: the same .deb (no
#        build folder in the compiled game, the same generated art and sound);
#     4. no file inside the .deb, the zips or the tar.gz holds this clone's folder (the
#        cross compilers get the same prefix map as the native one).
#
# On a difference it names the artefacts and the files inside them that differ. A tree with
# uncommitted changes cannot make a release: then the first side is a fresh clone of the last
# commit too. The cross builds' libraries come from the shared cache of tools/deps/build-deps.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fresh=0
case "${1:-}" in
  --fresh) fresh=1 ;;
  "") ;;
  *) echo "usage: test-reproducible.sh [--fresh]" >&2; exit 2 ;;
esac
commit="$(git -C "$root" rev-parse HEAD)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tirpa-reproducible.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# fresh_clone DIR: a clone of the commit under test, checked out in DIR.
fresh_clone() {
  git clone -q --no-hardlinks --no-checkout "$root" "$1"
  git -C "$1" checkout -q --detach "$commit"
}
# run_logged LABEL COMMAND...: runs the command with its output in a log, printing the time it took;
# on failure, the end of the log.
run_logged() {
  local label="$1" log="$scratch/log.$RANDOM" begun; shift
  begun=$(date +%s)
  if ! "$@" >"$log" 2>&1; then
    echo "FAIL $label failed; the end of its output:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  echo "     $label: $(( $(date +%s) - begun )) s"
}
unpack() {  # unpack ARCHIVE DIR
  mkdir -p "$2"
  case "$1" in
    *.deb) dpkg-deb -R "$1" "$2" ;;
    *.zip) unzip -q "$1" -d "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
  esac
}
# compare A_DIR B_DIR NAME...: the named artefacts must be byte for byte alike; otherwise the files
# inside each that differ are listed.
compare() {
  local a="$1" b="$2" name differ=0; shift 2
  for name in "$@"; do
    if cmp -s "$a/$name" "$b/$name"; then
      echo "ok   $name alike: $(sha256sum <"$a/$name" | cut -c1-16)..."
    else
      echo "FAIL $name differs$(case "$name" in *.exe) echo " (an installer: compare the zip's files)" ;; esac)"
      rm -rf "$scratch/diff"
      unpack "$a/$name" "$scratch/diff/a"; unpack "$b/$name" "$scratch/diff/b"
      diff -rq "$scratch/diff/a" "$scratch/diff/b" | sed "s|$scratch/diff/||g; s/^/       /" || true
      differ=1
    fi
  done
  return "$differ"
}
artefacts() { sed 's/^[0-9a-f]*  //' "$1/SHA256SUMS"; }

if [ "$fresh" -eq 0 ] && [ -n "$(git -C "$root" status --porcelain --untracked-files=normal)" ]; then
  echo "the tree has uncommitted changes: the release is made from a fresh clone of $commit"
  here="$scratch/this/tirpa-brumli"
  fresh_clone "$here"
else
  here="$root"
fi

if [ "$fresh" -eq 1 ]; then
  first="$scratch/first/tirpa-brumli"
  second="$scratch/second-build-folder/tirpa-brumli"  # another name and another length
  fresh_clone "$first"
  run_logged "the release from nothing in $first" bash "$first/tools/release.sh"
  fresh_clone "$second"
  run_logged "the release from nothing in $second" bash "$second/tools/release.sh"
  mapfile -t names < <(artefacts "$first/build/release-artefacts")
  compare "$first/build/release-artefacts" "$second/build/release-artefacts" "${names[@]}" SHA256SUMS
  exit
fi

out="$here/build/release-artefacts"
failed=0
# The zips, the installer and the tar.gz the Windows, web and portable stages tried, if they ran here.
tested=()
for f in "$here"/build/windows/tirpa-brumli-*-windows-x64{.zip,-setup.exe} "$here"/build/web/tirpa-brumli-*-web.zip \
         "$here"/build/linux-portable/tirpa-brumli-*-linux-x64.tar.gz; do
  [ -f "$f" ] && tested+=("$f")
done
[ ${#tested[@]} -eq 0 ] || sha256sum "${tested[@]}" >"$scratch/tested"
run_logged "1. the release packed from $here" bash "$here/tools/release.sh"
cp -R "$out" "$scratch/first"
mapfile -t names < <(artefacts "$scratch/first")
# What was tested is what is published, byte for byte.
if [ ${#tested[@]} -gt 0 ]; then
  while read -r sum path; do
    name="$(basename "$path")"
    if grep -qx "$sum  $name" "$out/SHA256SUMS"; then
      echo "ok   $name: the release publishes the file the tests tried"
    else
      echo "FAIL $name: the release's differs from the one the tests tried ($path)"; failed=1
    fi
  done <"$scratch/tested"
fi

# What the packages take from the trees: the programs, the art and sound, the generated packaging
# files and the site, all given the present time (newer than what they are built from: no rebuild).
find "$here"/build/release/{tirpa-brumli,launcher,graphic,sound,icon,man,doc,metainfo} \
     "$here/build/windows/tirpa-brumli.exe" "$here/build/linux-portable/tirpa-brumli" "$here/build/web/site" \
     -exec touch {} +
run_logged "2. the same trees with other file times, packed again" bash "$here/tools/release.sh"
compare "$scratch/first" "$out" "${names[@]}" || failed=1

second="$scratch/second-build-folder/tirpa-brumli"
fresh_clone "$second"
(
  cd "$second"
  export SOURCE_DATE_EPOCH; SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
  run_logged "3. the Linux package from nothing in $second" \
    bash -c 'cmake --preset release && cmake --build --preset release -j"${TB_JOBS:-$(nproc)}" &&
             bash packaging/check-deb.sh build/release'
)
deb="$(grep '\.deb$' <<<"$(printf '%s\n' "${names[@]}")")"
compare "$scratch/first" "$second/build/release" "$deb" || failed=1

echo "     4. this clone's folder ($here) inside the artefacts:"
for name in "${names[@]}"; do
  case "$name" in *.deb|*.zip|*.tar.gz) ;; *) continue ;; esac
  rm -rf "$scratch/look"; unpack "$scratch/first/$name" "$scratch/look"
  holders="$(grep -rlaF "$here" "$scratch/look" | sed "s|$scratch/look/||" || true)"
  if [ -n "$holders" ]; then
    echo "FAIL $name holds $here in: $holders"; failed=1
  else
    echo "ok   $name: nowhere in its $(find "$scratch/look" -type f | wc -l) files"
  fi
done
exit "$failed"
