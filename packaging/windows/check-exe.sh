#!/usr/bin/env bash
# check-exe.sh EXE...: each Windows program must be marked in its header for ASLR (DYNAMIC_BASE),
# high-entropy 64-bit ASLR (HIGH_ENTROPY_VA) and DEP (NX_COMPAT), and carry no link time stamp.
set -euo pipefail
objdump="$(command -v x86_64-w64-mingw32-objdump || command -v objdump)"
failed=0
for exe in "$@"; do
  header="$("$objdump" -p "$exe")"
  # The flags are listed one a line under the DllCharacteristics value, up to the next field.
  flags="$(awk '/^DllCharacteristics/ { on = 1; next } on && /^\t\t/ { print $1; next } { on = 0 }' <<<"$header")"
  missing=()
  for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qx "$flag" <<<"$flags" || missing+=("$flag")
  done
  stamp="$(awk -F'\t+' '/^Time\/Date/ { print $2; exit }' <<<"$header")"  # 0 reads as 1970
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL $(basename "$exe") lacks ${missing[*]} in its DllCharacteristics" >&2; failed=1
  elif ! grep -Eq "^Thu Jan +1 00:00:00 1970$" <<<"$stamp"; then
    echo "FAIL $(basename "$exe") carries a link time stamp: $stamp" >&2; failed=1
  else
    echo "ok   $(basename "$exe"): $(tr '\n' ' ' <<<"$flags")"
  fi
done
exit "$failed"
