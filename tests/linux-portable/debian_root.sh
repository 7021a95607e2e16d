#!/usr/bin/env bash
# Makes (once) and prints a minimal Debian 12 root that holds what every Linux desktop has, and none
# of the libraries the portable game brings itself: glibc, libstdc++, the X11 and Wayland client
# libraries, the ALSA and PulseAudio clients. PulseAudio's client pulls in libsndfile's codecs,
# among them libogg and libvorbis: those are purged again (the client then cannot load, which a
# game must survive as well), and nothing of SDL, FreeType, HarfBuzz, libpng, Ogg, Vorbis,
# fontconfig or expat may be left.
#
#   debian_root.sh     prints the root's folder as its last line
#
# Kept in the deps cache, $TB_DEPS_CACHE (by default ~/.cache/tirpa-brumli-deps), as
# linux-root-KEY/, KEY hashing the packages and this script; linux-root-KEY.lock is held alone while
# it is made, and shared while it is looked at or played in (tools/test-linux-portable.sh);
# linux-root-KEY/.complete marks it done. The mirror is this machine's own: the first URI of its apt sources that carries the
# suite. debootstrap's time is printed.
set -euo pipefail
cache="${TB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirpa-brumli-deps}"
suite=bookworm
desktop=(libstdc++6 libgcc-s1
         libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxss1 libxfixes3 libxkbcommon0
         libwayland-client0 libwayland-cursor0 libwayland-egl1 libasound2 libpulse0)
# The game's own libraries (and what fontconfig needs): none of them may be in the root.
absent=(libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfreetype6 libharfbuzz0b
        libpng16-16 libogg0 libvorbis0a libvorbisenc2 libvorbisfile3 libfontconfig1 libexpat1)
absent_files='libSDL2*|libfreetype.so*|libharfbuzz*.so*|libpng16.so*|libogg.so*|libvorbis*.so*|libfontconfig.so*|libexpat.so*'

key="$( { echo "$suite"; printf '%s\n' "${desktop[@]}" -- "${absent[@]}"; cat "${BASH_SOURCE[0]}"; } \
        | sha256sum | cut -c1-16)"
rootfs="$cache/linux-root-$key"

# This machine's mirror for the suite: deb822 .sources first, then one-line lists.
mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v suite="$suite" '
      function flush() { if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uri != "") { print uri; found = 1; exit } }
      /^[[:space:]]*$/ { flush(); types = suites = uri = ""; next }
      /^Types:/  { types = $0; sub(/^Types:[[:space:]]*/, "", types) }
      /^Suites:/ { suites = $0; sub(/^Suites:[[:space:]]*/, "", suites) }
      /^URIs:/   { uri = $2 }
      END { if (!found) flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -nE "s/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+$suite[[:space:]].*/\2/p" "$f"
  done
}

# The game's libraries left in the root: packages, then files.
leftovers() {
  local installed
  installed="$(chroot "$1" dpkg-query -W -f='${Package} ${Status}\n' "${absent[@]}" 2>/dev/null \
               | awk '$NF == "installed" { print $1 }')"
  [ -z "$installed" ] || echo "packages: $installed"
  (cd "$1" && find usr/lib lib 2>/dev/null -regextype posix-extended -name '*.so*' \
     | grep -E "/($(sed 's/\./\\./g; s/\*/.*/g' <<<"$absent_files"))$" || true)
}

mkdir -p "$cache"
exec 9>"$rootfs.lock"
flock -s 9  # a finished root is shared by every test that plays in it
[ -f "$rootfs/.complete" ] || flock 9  # made by one alone
if [ ! -f "$rootfs/.complete" ]; then
  url="$(mirror | head -n1)"
  [ -n "$url" ] || { echo "debian_root: no apt source of this machine carries $suite" >&2; exit 1; }
  work="$rootfs.work"
  rm -rf "$rootfs" "$work"
  echo "debian_root: debootstrap --variant=minbase $suite from this machine's mirror into $rootfs" >&2
  started=$(date +%s)
  # In a mount namespace of its own: the /proc and /sys it mounts in the root vanish with it.
  if ! unshare --mount --propagation private \
         debootstrap --variant=minbase --include="$(IFS=,; echo "${desktop[*]}")" "$suite" "$work" "$url" \
         >"$rootfs.log" 2>&1; then
    echo "debian_root: debootstrap failed; the end of its log ($rootfs.log):" >&2
    tail -n 30 "$rootfs.log" >&2
    exit 1
  fi
  echo "debian_root: debootstrap took $(( $(date +%s) - started )) s" >&2
  mapfile -t purge < <(chroot "$work" dpkg-query -W -f='${Package} ${Status}\n' "${absent[@]}" 2>/dev/null \
                       | awk '$NF == "installed" { print $1 }')
  if [ ${#purge[@]} -gt 0 ]; then
    echo "debian_root: purging what the sound client pulled in: ${purge[*]}" >&2
    chroot "$work" dpkg --purge --force-depends "${purge[@]}" >>"$rootfs.log" 2>&1
  fi
  chroot "$work" apt-get clean
  left="$(leftovers "$work")"
  [ -z "$left" ] || { echo "debian_root: the game's libraries are still in the root: $left" >&2; exit 1; }
  mv "$work" "$rootfs"
  touch "$rootfs/.complete"
fi
left="$(leftovers "$rootfs")"
[ -z "$left" ] || { echo "debian_root: the game's libraries are in $rootfs: $left" >&2; exit 1; }
echo "$rootfs"
