#!/usr/bin/env bash
# Another build's tirpa-trace (tirpa-trace.js under node, tirpa-trace.exe under Wine) against the
# native one: the same arguments must print the same bytes, every platform call included, on long
# runs: a clear, a loss, a long boss fight and a restless pointer over many runs.
#
#   trace_identity.sh NATIVE_TRACE DATA_DIR OTHER_DATA_DIR OTHER_COMMAND...
#
# OTHER_DATA_DIR is DATA_DIR as the other program names it (a Windows path under Wine). Both run in
# a scratch folder and read their scripts from there by relative names, which every system shares.
set -euo pipefail
native="$1"; data="$2"; other_data="$3"; shift 3
other=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Every random number 0: the enemies come in a pattern the archer, firing from the top, beats. The
# list comes from a file: on a command line it would pass Windows' limit of 32,767 characters.
awk 'BEGIN { for (i = 1; i < 40000; i++) printf "0,"; print 0 }' >zeros.random
printf '1 0 20 0\n20 0 20 1\n' >clear.mouse
# Standing in the middle without shooting: the lives are gone after about 900 frames.
printf '1 300 240 0\n20 300 240 1\n22 300 240 0\n' >loss.mouse
# Shooting two thirds of the time only: the boss holds out for about 8000 frames.
awk 'BEGIN { print "1 100 20 0"; for (p = 20; p <= 40000; p += 150) print p, 100, 20, (int(p / 150) % 3 == 0) ? 0 : 1 }' \
  >boss.mouse
# Jumps anywhere, off the surface too, with any buttons: runs end, restart from the title, go on.
awk 'BEGIN { s = 12345; p = 1
  while (p < 30000) {
    s = (s * 1103515245 + 12345) % 2147483648; x = s % 840 - 100
    s = (s * 1103515245 + 12345) % 2147483648; y = s % 680 - 100
    s = (s * 1103515245 + 12345) % 2147483648; b = s % 8
    print p, x, y, b
    s = (s * 1103515245 + 12345) % 2147483648; p += 1 + s % 30 } }' >restless.mouse

# name | what the run must show (a pattern and how many frames at least) | the arguments
result='"screen":"Result".*"player":\{[^}]*"lives":'
cases=(
  "clear|${result}[1-9]|1|--mouse clear.mouse --random-file zeros.random --passes 13000"
  "loss|${result}0[,}]|1|--mouse loss.mouse --seed 1 --passes 1500"
  "boss|\"enemies\":\[\{\"active\":1,\"kind\":6,|6000|--mouse boss.mouse --random-file zeros.random --passes 16000"
  "restless|\"screen\":\"Result\"|100|--mouse restless.mouse --seed 7 --passes 30000"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name pattern least rest <<<"$c"
  read -r -a args <<<"$rest"
  "$native" --dir "$data" --calls "${args[@]}" >native.out 2>&1
  "${other[@]}" --dir "$other_data" --calls "${args[@]}" >other.out 2>&1
  shown="$(grep -cE "$pattern" native.out || true)"
  if [ "$shown" -lt "$least" ]; then
    echo "FAIL $name: the run no longer shows what it is for ($shown frames match $pattern)"
    failed=1
  elif cmp native.out other.out; then
    echo "ok   $name: $(grep -c '"pass"' native.out) frames, $(wc -c <native.out) bytes alike"
  else
    echo "FAIL $name: ${other[*]} differs from $native"
    diff <(cut -c1-300 native.out) <(cut -c1-300 other.out) | head -n 6 || true
    failed=1
  fi
  rm -f native.out other.out
done
exit "$failed"
