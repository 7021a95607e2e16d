#!/usr/bin/env bash
# Fetches and unpacks Debian source packages for the cross builds (Windows, web), in the versions
# this machine's own apt sources carry. The system's apt lists are never touched: a private deb-src
# list is made from the machine's own sources in the cache folder and apt-get is pointed at it.
#
#   debian-sources.sh unpack DEST PKG...
#
# unpacks each source package into DEST/PKG (kept and reused once there) and prints "PKG VERSION"
# for each, the newest version whose files the archive serves.
#
# The cache folder is $TB_DEPS_CACHE, by default ~/.cache/tirpa-brumli-deps.
set -euo pipefail

cache="${TB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirpa-brumli-deps}"
apt_dir="$cache/apt"

make_private_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  : >"$apt_dir/sources.list"
  # Same URIs as the machine's own lists, as source lists.
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
  done
}

apt_options() {
  printf '%s\n' -o Dir::Etc::SourceList="$apt_dir/sources.list" \
          -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
          -o Dir::State::Lists="$apt_dir/lists" \
          -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" \
          -o Dir::Cache::archives="$apt_dir/archives" \
          -o Debug::NoLocking=1
}
apt_private() { mapfile -t o < <(apt_options); apt-get "${o[@]}" -qq "$@"; }
apt_cache() { mapfile -t o < <(apt_options); apt-cache "${o[@]}" "$@"; }

ensure_lists() {
  # One update a day is plenty: the versions are a release's.
  if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -n1)" ]; then
    make_private_lists
    apt_private update >&2
  fi
}

# Every version the lists carry, newest first: a pool may lack a newer one's files.
source_versions() {
  apt_cache showsrc "$1" 2>/dev/null | awk -v p="$1" '
    /^Package: / { pkg = $2 } /^Version: / && pkg == p { print $2 }' | sort -Vru
}

command -v dpkg-source >/dev/null || { echo "debian-sources: dpkg-dev is needed (dpkg-source)" >&2; exit 1; }
[ "${1:-}" = unpack ] && [ $# -ge 3 ] || { echo "usage: debian-sources.sh unpack DEST PKG..." >&2; exit 2; }
dest="$2"; shift 2
# One at a time: two builds (Windows and web, say) share the lists and may share a destination.
mkdir -p "$cache"
exec 9>"$cache/.debian-sources.lock"
flock 9
ensure_lists; mkdir -p "$dest"
for p in "$@"; do
  done_version=""
  if [ -f "$dest/$p/.unpacked" ]; then done_version="$(cat "$dest/$p/.unpacked")"; fi
  if [ -z "$done_version" ]; then
    for v in $(source_versions "$p"); do
      rm -rf "$dest/$p" "$dest/.fetch-$p"; mkdir -p "$dest/.fetch-$p"
      if (cd "$dest/.fetch-$p" && apt_private source "$p=$v" >/dev/null 2>&1); then
        found="$(find "$dest/.fetch-$p" -mindepth 1 -maxdepth 1 -type d | head -n1)"
        if [ -n "$found" ]; then
          mv "$found" "$dest/$p"; echo "$v" >"$dest/$p/.unpacked"; done_version="$v"
        fi
      fi
      rm -rf "$dest/.fetch-$p"
      [ -z "$done_version" ] || break
      echo "debian-sources: $p $v could not be fetched, trying an older version" >&2
    done
  fi
  [ -n "$done_version" ] || { echo "debian-sources: no source of $p could be fetched" >&2; exit 1; }
  echo "$p $done_version"
done
