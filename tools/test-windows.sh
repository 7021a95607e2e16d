#!/usr/bin/env bash
# Builds the Windows game (tools/build-windows.sh) and tests it under Wine on a virtual X server:
# the rule tests and the SDL layer's hand tests as .exe files, tirpa-trace.exe against the Linux
# tirpa-trace byte for byte, the real game (window, title, play, result screen, closing, silence
# without an audio device), the zip unpacked into a fresh folder, and the installer in a fresh Wine
# prefix with its uninstaller.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-windows"
started=$(date +%s)
bash "$root/tools/build-windows.sh"
cmake --build "$out/host" -j"${TB_JOBS:-$(nproc)}" --target test_wine_game

# No runtime installers that would need the internet; no desktop menu entries on this machine.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
prefixes=()
stop_wine() {
  local p
  for p in "${prefixes[@]}"; do WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done
}
trap stop_wine EXIT
# A prefix of our own, made once (20-90 s); a persistent server makes each later start quick.
use_prefix() {
  export WINEPREFIX="$1"
  prefixes+=("$1")
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -u >/dev/null 2>&1
  wineserver -p 2>/dev/null || true  # one may run already
}
use_prefix "$out/wine"

echo "== Windows rule tests under Wine"
for t in test_shell test_play test_presentation test_tools; do
  wine "$out/$t.exe" --gtest_brief=1 | tr -d '\r' | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$t.exe failed under Wine" >&2; exit 1; }
done

echo "== the SDL layer's hands (mouse, fingers, pads) under Wine, dummy drivers"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy wine "$out/test_hands.exe" --gtest_brief=1 | tr -d '\r' | tail -n 3
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "test_hands.exe failed under Wine" >&2; exit 1; }

echo "== tirpa-trace.exe against the Linux tirpa-trace"
traces="$out/trace-compare"
rm -rf "$traces"; mkdir -p "$traces"
zeros="$(awk 'BEGIN { for (i = 1; i < 3000; ++i) printf "0,"; print 0 }')"
# Held at the top edge, shooting, with every random number 0 (enemies in one row, healing items):
# at x 200 the boss falls, at x 40 the archer loses to it after a long fight.
printf '20 320 240 1\n22 320 240 0\n40 200 31 1\n' >"$traces/clear.txt"
printf '20 320 240 1\n22 320 240 0\n40 40 31 1\n' >"$traces/boss.txt"
# Sweeping up and down, shooting, the special attack now and then: lost within half a minute.
awk 'BEGIN { print "20 320 240 1"; print "22 320 240 0"
  for (p = 40; p < 4000; p += 4) print p, 90, int(240 + 190 * sin(p / 45)), (p % 300 < 8) ? 3 : 1 }' \
  >"$traces/sweep.txt"
# A restless pointer: anywhere, even outside the window, with any buttons, every few frames.
awk 'BEGIN { srand(13); for (p = 1; p < 20000; p += 1 + int(rand() * 6))
  print p, int(rand() * 800) - 80, int(rand() * 640) - 80, int(rand() * 8) }' >"$traces/restless.txt"
data_w="$(winepath -w "$out/host")"
compare() {
  local name="$1"; shift
  (cd "$traces" && "$out/host/tirpa-trace" --calls --dir "$out/host" "$@" >"$name.linux")
  (cd "$traces" && wine "$out/tirpa-trace.exe" --calls --dir "$data_w" "$@" >"$name.windows")
  if ! cmp -s "$traces/$name.linux" "$traces/$name.windows"; then
    echo "tirpa-trace.exe differs from tirpa-trace on the $name run:" >&2
    cmp "$traces/$name.linux" "$traces/$name.windows" >&2 || true
    exit 1
  fi
  local last
  last="$(tail -n 2 "$traces/$name.linux" | head -n 1 | grep -o '"pass":[0-9]*,"screen":"[A-Za-z]*"')"
  echo "$name: identical, $(wc -l <"$traces/$name.linux") lines, $(wc -c <"$traces/$name.linux") bytes, last frame $last"
  rm -f "$traces/$name.linux" "$traces/$name.windows"
}
compare clear --seed 1 --random "$zeros" --mouse clear.txt --passes 13000
compare boss-fight-lost --seed 1 --random "$zeros" --mouse boss.txt --passes 12600
compare sweep-lost --seed 2 --mouse sweep.txt --passes 2500
compare restless --seed 7 --mouse restless.txt --passes 20000

echo "== the game under Wine"
TB_WINDOWS_GAME="$out/tirpa-brumli.exe" "$out/host/tests/windows/test_wine_game" --gtest_brief=1

echo "== the zip unpacked into a fresh folder"
unpacked="$out/zip-test"
rm -rf "$unpacked"; mkdir -p "$unpacked"
unzip -q "$out"/tirpa-brumli-*-windows-x64.zip -d "$unpacked"
TB_WINDOWS_GAME="$(echo "$unpacked"/tirpa-brumli-*-windows-x64/tirpa-brumli.exe)" \
  "$out/host/tests/windows/test_wine_game" --gtest_brief=1 --gtest_filter='*WithoutAnAudioDevice*'

echo "== the installer in a fresh Wine prefix"
install_prefix="$out/wine-install"
rm -rf "$install_prefix"
export WINEPREFIX="$install_prefix"
prefixes+=("$install_prefix")
wineboot -u >/dev/null 2>&1
# No persistent server here: waiting for it to end waits for the installer's and the uninstaller's
# own helpers (the uninstaller runs from a copy in the temporary folder) and saves the registry.
wine "$(echo "$out"/tirpa-brumli-*-windows-x64-setup.exe)" /S
wineserver -w
installed="$install_prefix/drive_c/Program Files/Tirpa & Brumli"
shortcut="$(find "$install_prefix/drive_c" -name 'Tirpa & Brumli.lnk' | head -n 1)"
[ -f "$installed/tirpa-brumli.exe" ] || { echo "the installer left no tirpa-brumli.exe" >&2; exit 1; }
[ -n "$shortcut" ] || { echo "the installer made no Start-menu shortcut" >&2; exit 1; }
target="$(strings "$shortcut" | grep -m1 -i '^[a-z]:\\.*\\tirpa-brumli\.exe$')"  # the full path it points at
[ -n "$target" ] || { echo "the shortcut names no installed tirpa-brumli.exe" >&2; exit 1; }
echo "shortcut $(basename "$shortcut") -> $target"
TB_WINDOWS_GAME="$(winepath -u "$target")" \
  "$out/host/tests/windows/test_wine_game" --gtest_brief=1 --gtest_filter='*WithoutAnAudioDevice*'
wine "$installed/Uninstall.exe" /S
wineserver -w
left="$( { [ ! -e "$installed" ] || find "$installed"; find "$install_prefix/drive_c" -name 'Tirpa & Brumli*'; \
          grep -il 'tirpa' "$install_prefix"/*.reg; } 2>/dev/null || true)"
[ -z "$left" ] || { echo "the uninstaller left:" >&2; echo "$left" >&2; exit 1; }
echo "installed, started from its shortcut, uninstalled without a trace"

echo "windows tests passed in $(( $(date +%s) - started )) s"
