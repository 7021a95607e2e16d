#!/usr/bin/env bash
# The game library and the headless platform under AddressSanitizer and UndefinedBehaviorSanitizer:
# the rule tests, then the soak (random mouse play over many runs and a never-ending boss fight),
# each soak run twice to show the same seed gives the same frames. Any sanitizer report fails.
# Then the real game under the sanitizers and a short fuzzing run. Every stage runs or fails: what
# a stage needs from the ci preset's build is built here when it is missing.
# SOAK_FRAMES sets the frames per soak run (default 250000; four runs in all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
frames="${SOAK_FRAMES:-250000}"
jobs="$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$root"
command -v clang++ >/dev/null || { echo "the fuzzing build needs clang++: bash tools/setup-debian.sh --test" >&2; exit 1; }

cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The headless platform only needs the catalogue's files to exist.
while IFS= read -r file; do
  mkdir -p "$scratch/$(dirname "$file")"
  echo x > "$scratch/$file"
done < <("$build/tirpa-catalogue")

for run in "--seed 1" "--seed 2" "--seed 3 --immortal" "--seed 4 --immortal"; do
  # shellcheck disable=SC2086
  first="$("$build/tirpa-soak" $run --passes "$frames" --dir "$scratch")"
  # shellcheck disable=SC2086
  second="$("$build/tirpa-soak" $run --passes "$frames" --dir "$scratch")"
  echo "$first"
  if [ "$first" != "$second" ]; then
    echo "soak $run: a second run gave different frames: $second" >&2
    exit 1
  fi
done

# The real game under the sanitizers: a start-up, a run to its end and a shutdown on a virtual X
# server with the dummy audio driver, through the end-to-end tests of the ci build. A leak or any
# other report makes the game's exit code non-zero, which those tests check. The ci build also
# gives the fuzzing its first inputs: real pictures and sounds.
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs" --target test_e2e assets
cmake --preset sanitize-game >/dev/null
cmake --build --preset sanitize-game -j"$jobs"
TB_E2E_GAME="$root/build/sanitize-game/tirpa-brumli" \
  LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
  "$root/build/ci/tests/e2e/test_e2e" \
  --gtest_filter='RealGame.ClosingDuringPlayEndsWithZero:RealGame/RunToTheEnd.*/CloseOnResult:RealGame.WithoutAJapaneseFont*'

# A short fuzzing run of the picture and sound loading paths, with clang's libFuzzer.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
corpus="$scratch/corpus"
mkdir -p "$corpus"
assets="$root/build/ci"
cp "$assets/graphic/tirpa_ya.png" "$assets/graphic/heart_1.png" "$assets/graphic/bakuhatu.png" \
   "$assets/sound/shot4.ogg" "$assets/sound/enemy_damage.ogg" "$corpus/"
# Leaks are left to the sanitizer run of the real game above: restarting SDL to free the loaded
# pictures leaves SDL's own start-up allocations behind, which the fuzzer would count per input.
ASAN_OPTIONS=detect_leaks=0 "$root/build/fuzz/tests/fuzz/fuzz_load" -max_total_time="${FUZZ_SECONDS:-60}" \
    -rss_limit_mb=2048 -detect_leaks=0 -artifact_prefix="$root/build/fuzz/" -print_final_stats=1 "$corpus" 2>&1 | tail -6
