#!/usr/bin/env bash
# The game library and the headless platform under AddressSanitizer and UndefinedBehaviorSanitizer:
# the rule tests, then the soak (random mouse play over many runs and a never-ending boss fight),
# each soak run twice to show the same seed gives the same frames. Any sanitizer report fails.
# SOAK_FRAMES sets the frames per soak run (default 250000; four runs in all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-sanitize"
frames="${SOAK_FRAMES:-250000}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_WERROR=ON -DTB_SANITIZE=ON -DTB_SDL=OFF
cmake --build "$build" -j"$(nproc)"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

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
# server with the dummy audio driver, through the end-to-end tests of the regular build. A leak or
# any other report makes the game's exit code non-zero, which those tests check.
e2e="${E2E_TESTS:-$root/build-test/tests/e2e/test_e2e}"
if [ -x "$e2e" ]; then
  game_build="$root/build-sanitize-game"
  cmake -S "$root" -B "$game_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_WERROR=ON -DTB_SANITIZE=ON -DTB_BUILD_TESTS=OFF
  cmake --build "$game_build" -j"$(nproc)" --target tirpa-brumli
  TB_E2E_GAME="$game_build/tirpa-brumli" LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
    "$e2e" --gtest_filter='RealGame.ClosingDuringPlayEndsWithZero:RealGame/RunToTheEnd.*/CloseOnResult:RealGame.WithoutAJapaneseFont*'
fi

# A short fuzzing run of the picture and sound loading paths, with clang's libFuzzer.
if command -v clang++ >/dev/null && [ -d "$root/build-test/graphic" ]; then
  fuzz_build="$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_SANITIZE=ON -DTB_FUZZ=ON
  cmake --build "$fuzz_build" -j"$(nproc)" --target fuzz_load
  corpus="$scratch/corpus"
  mkdir -p "$corpus"
  cp "$root/build-test/graphic/tirpa_ya.png" "$root/build-test/graphic/heart_1.png" "$root/build-test/graphic/bakuhatu.png" \
     "$root/build-test/sound/shot4.ogg" "$root/build-test/sound/enemy_damage.ogg" "$corpus/"
  # Leaks are left to the sanitizer run of the real game above: restarting SDL to free the loaded
  # pictures leaves SDL's own start-up allocations behind, which the fuzzer would count per input.
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_build/tests/fuzz/fuzz_load" -max_total_time="${FUZZ_SECONDS:-60}" \
      -rss_limit_mb=2048 -detect_leaks=0 -artifact_prefix="$fuzz_build/" -print_final_stats=1 "$corpus" 2>&1 | tail -6
fi
