#!/usr/bin/env bash
# Prints the game's performance figures (never a pass/fail verdict):
#   simulation frames per second on the headless platform,
#   start-up times from exec to the window and to the first presented frame (medians of 5),
#   frame period mean and p99 deviation, CPU share and peak memory over 10 s of play
#   under a virtual X server with the dummy audio driver;
#   and the Windows build's frame pacing under Wine when build/windows/ holds one.
# With a second build folder (say, a build of the commit before a change), its start-up is timed
# too, alternating run by run with the first, so that both see the same load.
# Usage: tools/bench/run-benchmarks.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (default: build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
other="${2:+$(cd "$2" && pwd)}"
game="$build/tirpa-brumli"
[ -x "$game" ] && [ -x "$build/tirpa-bench-sim" ] || { echo "build the game first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other/tirpa-brumli" ] || { echo "no game in $other" >&2; exit 2; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
echo "load: $(uptime | sed "s/.*load average/load average/")"
"$build/tirpa-bench-sim" 3000000  # long enough to time: about 1.5 s on a quiet machine

display=":$(( 60 + RANDOM % 30 ))"
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy TIRPA_FRAME_STATS=1

# One start of the game in folder $1: appends exec-to-window and exec-to-first-frame (us) to the
# arrays named $2 and $3 (a build that does not report its window adds nothing to $2).
time_startup() {
  local -n windows=$2 frames=$3
  local err start pid window first
  err="$(mktemp)"
  start=$(date +%s%N)
  (cd "$1" && exec ./tirpa-brumli) 2>"$err" &
  pid=$!
  for _ in $(seq 500); do grep -q first-frame "$err" && break; sleep 0.01; done
  window=$(awk '/window-realtime-ns/ {print $3}' "$err")
  first=$(awk '/first-frame-realtime-ns/ {print $3}' "$err")
  kill -TERM "$pid"; wait "$pid" || true
  rm -f "$err"
  [ -n "$window" ] && windows+=( $(( (window - start) / 1000 )) )
  [ -n "$first" ] && frames+=( $(( (first - start) / 1000 )) )
  return 0
}

# "median X ms (all: ...)" of the microsecond figures given.
median_ms() {
  [ $# -gt 0 ] || { echo "not reported"; return; }
  local median
  median=$(printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p")
  echo "median of $#: $(awk -v u="$median" 'BEGIN{printf "%.1f", u/1000}') ms (all: $* us)"
}

new_windows=(); new_frames=(); old_windows=(); old_frames=()
for _ in 1 2 3 4 5; do
  time_startup "$build" new_windows new_frames
  [ -z "$other" ] || time_startup "$other" old_windows old_frames
done
echo "start-up: exec to window, $(median_ms "${new_windows[@]}")"
echo "start-up: exec to first presented frame, $(median_ms "${new_frames[@]}")"
if [ -n "$other" ]; then
  echo "start-up of $other: exec to window, $(median_ms "${old_windows[@]}")"
  echo "start-up of $other: exec to first presented frame, $(median_ms "${old_frames[@]}")"
fi

# The same starts seen from outside, by the pixels on a second X server, beside the floor (a bare
# SDL2 program with the same libraries that presents one picture) and another SDL arcade game from
# Debian when it is installed (TB_PEER names another program): each started in turn.
peer="${TB_PEER:-/usr/games/chromium-bsu}"
outside=("game=sh -c 'cd \"$build\" && exec ./tirpa-brumli'" "floor=$build/tirpa-bench-bare-window")
[ -z "$other" ] || outside+=("other=sh -c 'cd \"$other\" && exec ./tirpa-brumli'")
[ ! -x "$peer" ] || outside+=("peer=$peer")
pixels_display=":$(( 30 + RANDOM % 30 ))"
Xvfb "$pixels_display" -screen 0 1024x768x24 -br -noreset -nolisten tcp >/dev/null 2>&1 &
pixels_xvfb=$!
trap 'kill $xvfb $pixels_xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo -display "$pixels_display" >/dev/null 2>&1 && break; sleep 0.05; done
DISPLAY="$pixels_display" python3 "$root/tools/bench/first_picture.py" --runs 5 "${outside[@]}" |
  grep median | sed 's/^/start-up by pixels, /'
kill "$pixels_xvfb" 2>/dev/null || true

cd "$build"
err="$(mktemp)"
./tirpa-brumli 2>"$err" &
pid=$!
for _ in $(seq 500); do grep -q first-frame "$err" && break; sleep 0.01; done
window=$(xdotool search --sync --pid "$pid" | head -1)
sleep 0.4
xdotool mousemove --window "$window" 320 240 mousedown 1; sleep 0.1; xdotool mouseup 1
ticks=$(getconf CLK_TCK)
cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
t0=$(date +%s%N)
for i in $(seq 50); do  # 10 s of play: the archer sweeps the field, shooting
  xdotool mousemove --window "$window" $(( 60 + (i * 37) % 520 )) $(( 60 + (i * 53) % 360 )) mousedown 1
  sleep 0.2
done
cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
t1=$(date +%s%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
xdotool mouseup 1
kill -TERM "$pid"; wait "$pid" || true
awk -v c="$((cpu1 - cpu0))" -v hz="$ticks" -v ns="$((t1 - t0))" -v kb="$peak" 'BEGIN {
  printf "play, 10 s under Xvfb: CPU %.1f %% of one core, peak memory %.1f MB\n", 100 * c / hz / (ns / 1e9), kb / 1024 }'
grep 'tirpa-stats frames' "$err" | sed 's/^tirpa-stats /frame pacing: /'
rm -f "$err"

# The Windows build under Wine, when tools/build-windows.sh has made one: its frame pacing beside the
# Linux figures above (Wine's timers add their own error).
windows="${TB_WINDOWS_BUILD:-$root/build/windows}"
if [ -f "$windows/tirpa-brumli.exe" ] && command -v wine >/dev/null; then
  export WINEPREFIX="$windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wineserver -p
  err="$(mktemp)"
  # The software renderer, as on Linux under Xvfb: Wine's Direct3D there draws on the CPU too.
  SDL_RENDER_DRIVER=software wine "$windows/tirpa-brumli.exe" 2>"$err" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Tirpa & Brumli$' | head -1)
  for _ in $(seq 3000); do grep -q first-frame "$err" && break; sleep 0.01; done
  sleep 0.4
  xdotool mousemove --window "$window" 320 240 mousedown 1; sleep 0.1; xdotool mouseup 1
  for i in $(seq 50); do
    xdotool mousemove --window "$window" $(( 60 + (i * 37) % 520 )) $(( 60 + (i * 53) % 360 )) mousedown 1
    sleep 0.2
  done
  xdotool mouseup 1
  wine taskkill /im tirpa-brumli.exe >/dev/null 2>&1  # WM_CLOSE: the game ends and prints its figures
  wait "$pid" || true
  grep 'tirpa-stats frames' "$err" | tr -d '\r' | sed 's/^tirpa-stats /Windows build under Wine, frame pacing: /'
  rm -f "$err"
  wineserver -k
fi
