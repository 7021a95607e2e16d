#!/usr/bin/env bash
# Tests the portable Linux game where none of its libraries are: in a minimal Debian 12 root that
# holds only what every desktop has (tests/linux-portable/debian_root.sh), on this machine's virtual
# X server, which the root reaches through X's abstract socket.
#
#   test-linux-portable.sh [TAR.GZ]   without an argument builds it first (build-linux-portable.sh)
#
# Checks the programs' libraries and glibc symbols (tests/linux-portable/check_elf.sh), then twice,
# once with SDL's dummy sound driver and once with no sound device at all (no /dev/snd, no sound
# server, PulseAudio's client unable to load): the tar.gz unpacked with tar in the root by an
# ordinary user, the game started from / there, its title picture on screen pixel for pixel with the
# prompt over it (its own font), a click starting play, and the window manager's close ending it
# with exit status 0. Waits on the game's TIRPA_PROGRESS lines, never on the clock.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
here="$root/tests/linux-portable"
started=$(date +%s)

if [ "$(id -u)" -ne 0 ]; then
  echo "test-linux-portable.sh: run it as root: debootstrap, chroot and the root's /proc need it" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  tarball="$(realpath "$1")"
else
  bash "$root/tools/build-linux-portable.sh"
  tarball="$(ls "$root"/build/linux-portable/tirpa-brumli-*-linux-x64.tar.gz)"
fi
bash "$root/tools/setup-debian.sh" --portable
name="$(basename "$tarball" .tar.gz)"
scratch="$(mktemp -d)"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch" "${run:-}"
}
trap cleanup EXIT

echo "== the archive: $name.tar.gz"
listing="$(tar --list --verbose --numeric-owner --full-time -zf "$tarball")"
awk '$2 != "0/0" { print "  not owned by 0/0: " $0; bad = 1 } END { exit bad }' <<<"$listing"
[ "$(awk '{ print $4, $5 }' <<<"$listing" | sort -u | wc -l)" -eq 1 ] \
  || { echo "  the members' times differ" >&2; exit 1; }
tar -xzf "$tarball" -C "$scratch"
for f in tirpa-brumli LICENSE README font/VL-Gothic-Regular.ttf font/VL-Gothic-LICENSE graphic/タイトル画面.png; do
  [ -s "$scratch/$name/$f" ] || { echo "  $f is missing from the archive" >&2; exit 1; }
done
[ -n "$(ls "$scratch/$name/sound")" ] || { echo "  no sound in the archive" >&2; exit 1; }
echo "  $(wc -l <<<"$listing") members, owned by 0/0, one time, $(du -k "$tarball" | cut -f1) KiB"

echo "== libraries and glibc symbols"
bash "$here/check_elf.sh" "$scratch/$name"

echo "== the Debian root"
rootfs="$(bash "$here/debian_root.sh" | tail -n1)"
exec 8<"$rootfs.lock"
flock -s 8  # no one remakes it while the game plays in it
[ ! -e "$rootfs/dev/snd" ] || { echo "  the root has a sound device" >&2; exit 1; }
echo "  $rootfs: $(chroot "$rootfs" dpkg-query -W | wc -l) packages, no SDL, FreeType, HarfBuzz, libpng, Ogg, Vorbis, fontconfig or expat"

# The player unpacks it as an ordinary user, in a folder of the root's own.
run="$(mktemp -d "$rootfs/tmp/portable.XXXXXX")"
inside="/tmp/$(basename "$run")"
cp "$tarball" "$run/"
chown -R 65534:65534 "$run"
chroot --userspec=65534:65534 "$rootfs" tar -xzf "$inside/$name.tar.gz" -C "$inside"
game="$inside/$name/tirpa-brumli"

echo "== a virtual X server and a window manager"
mkfifo "$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/displayfd" 2>"$scratch/xvfb.log" &
pids+=($!)
read -r -t 60 number <"$scratch/displayfd" || { echo "  Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
timeout 60 sh -c 'until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done' \
  || { echo "  openbox did not take the display" >&2; exit 1; }
echo "  display $DISPLAY, openbox"

# wait_for LOG PID SECONDS AWK-CONDITION: waits until a progress line of the running game meets the
# condition ($3 frame, $5 screen, $7 buttons); fails when the time runs out or the game ends first.
wait_for() {
  timeout "$3" sh -c 'tail -n +1 --pid="$2" -f "$1" | awk "\$1 == \"tirpa-progress\" && ($3) { found = 1; exit } END { exit !found }"' \
    _ "$1" "$2" "$4"
}

play() {  # play LABEL TITLE ENV...: one run of the game in the root, from its start to its window closed
  local label="$1" shot result status=0; shift
  local log="$scratch/$label.log"
  echo "== the game in the root, $1"; shift
  # /proc in a mount namespace of its own (SDL finds the program's folder through /proc/self/exe);
  # it vanishes with the game.
  unshare --mount --propagation private sh -c 'mount -t proc proc "$1/proc" && shift && exec chroot --userspec=65534:65534 "$@"' \
    _ "$rootfs" "$rootfs" env -i PATH=/usr/bin:/bin HOME=/nonexistent DISPLAY="$DISPLAY" TIRPA_PROGRESS=1 "$@" "$game" \
    2>"$log" &
  local pid=$!
  pids+=($pid)
  fail() { echo "  $label: $1; the game's output:" >&2; tail -n 20 "$log" >&2; exit 1; }
  wait_for "$log" "$pid" 60 '$3 >= 12 && $5 == "Title"' || fail "no twelfth title frame"
  local window
  window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Tirpa & Brumli$' | head -n1)" || fail "no window"
  shot="$scratch/$label.xwd"
  xwd -silent -id "$window" >"$shot"
  result="$(python3 "$here/title_shot.py" "$shot" "$scratch/$name/graphic/タイトル画面.png")" \
    || fail "the title is not on screen as its picture ($result)"
  echo "  $result"
  xdotool mousemove --window "$window" 320 240 mousedown 1
  wait_for "$log" "$pid" 30 '$5 == "Play"' || fail "the click did not start play"
  xdotool mouseup 1
  local from
  from="$(grep -c '^tirpa-progress' "$log")"
  wait_for "$log" "$pid" 30 "\$3 >= $from + 60 && \$5 == \"Play\"" || fail "play did not go on for a second"
  echo "  a click started play: $(grep -m1 'screen Play' "$log")"
  wmctrl -i -c "$window"
  timeout 30 tail --pid="$pid" -f /dev/null || fail "the game did not end when its window was closed"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  echo "  closing the window ended it with status 0 after $(grep -c '^tirpa-progress' "$log") frames"
}

play dummy-sound "with SDL's dummy sound driver" SDL_AUDIODRIVER=dummy
play no-sound-device "with no sound device at all"

echo "== the portable game passed in $(( $(date +%s) - started )) s"
