#!/usr/bin/env bash
# Prints the game's performance figures (never a pass/fail verdict):
#   simulation frames per second on the headless platform,
#   start-up time from exec to the first presented frame (median of 5),
#   frame period mean and p99 deviation, CPU share and peak memory over 10 s of play
#   under a virtual X server with the dummy audio driver.
# Usage: tools/bench/run-benchmarks.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
game="$build/tirpa-brumli"
[ -x "$game" ] && [ -x "$build/tirpa-bench-sim" ] || { echo "build the game first: cmake --build $build" >&2; exit 2; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%F)"
"$build/tirpa-bench-sim" 3000000  # long enough to time: about 1.5 s on a quiet machine

display=":$(( 60 + RANDOM % 30 ))"
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy TIRPA_FRAME_STATS=1

cd "$build"
startups=()
for _ in 1 2 3 4 5; do
  err="$(mktemp)"
  start=$(date +%s%N)
  ./tirpa-brumli 2>"$err" &
  pid=$!
  for _ in $(seq 500); do grep -q first-frame "$err" && break; sleep 0.01; done
  first=$(awk '/first-frame-realtime-ns/ {print $3}' "$err")
  kill -TERM "$pid"; wait "$pid" || true
  rm -f "$err"
  [ -n "$first" ] && startups+=( $(( (first - start) / 1000 )) )
done
median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
echo "start-up: exec to first presented frame, median of ${#startups[@]}: $(awk -v u="$median" 'BEGIN{printf "%.1f", u/1000}') ms (all: $(printf '%s ' "${startups[@]}")us)"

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
