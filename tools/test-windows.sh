#!/usr/bin/env bash
# Builds the Windows game (tools/build-windows.sh) and tests it under Wine on a virtual X server:
# the rule tests and the SDL layer's hand tests as .exe files, tirpa-trace.exe against the Linux
# tirpa-trace byte for byte, the real game (window, title, play, result screen, closing, silence
# without an audio device), the zip unpacked into a fresh folder by a reader that goes by the zip's
# own flags, and the installer in a fresh Wine prefix with its uninstaller; the game from the zip
# and the installed one must show the title picture. The zip and the installer are the very files
# a release publishes (packaging/pack.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows"
host="$root/build/release"  # the art and sound, and the Linux tirpa-trace
started=$(date +%s)
bash "$root/tools/build-windows.sh"
# The test that drives the Windows game under Wine is a Linux program of the ci build.
(cd "$root" && cmake --preset ci >/dev/null && cmake --build --preset ci -j"${TB_JOBS:-$(nproc)}" --target test_wine_game)
wine_game_test="$root/build/ci/tests/windows/test_wine_game"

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

echo "== the programs' headers: ASLR, high-entropy ASLR, DEP, no link time"
bash "$root/packaging/windows/check-exe.sh" "$out"/tirpa-brumli.exe "$out"/tirpa-trace.exe \
  "$out"/test_{shell,play,presentation,tools,platform_shared,hands}.exe

echo "== Windows rule tests under Wine"
for t in test_shell test_play test_presentation test_tools test_platform_shared; do
  wine "$out/$t.exe" --gtest_brief=1 | tr -d '\r' | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$t.exe failed under Wine" >&2; exit 1; }
done

echo "== the SDL layer's hands (mouse, fingers, pads) under Wine, dummy drivers"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy wine "$out/test_hands.exe" --gtest_brief=1 | tr -d '\r' | tail -n 3
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "test_hands.exe failed under Wine" >&2; exit 1; }

echo "== tirpa-trace.exe against the Linux tirpa-trace"
bash "$root/tests/tools/trace_identity.sh" "$host/tirpa-trace" "$host" "$(winepath -w "$host")" \
  wine "$out/tirpa-trace.exe"

echo "== the game under Wine"
TB_WINDOWS_GAME="$out/tirpa-brumli.exe" "$wine_game_test" --gtest_brief=1

# The zip and the installer's game show the build's title picture: a game that lost its pictures
# in the packing shows a black title.
export TB_REFERENCE_GRAPHIC="$host/graphic"

echo "== the zip unpacked into a fresh folder by its own flags, as Windows' Explorer and 7-Zip do"
unpacked="$out/zip-test"
rm -rf "$unpacked"
/usr/bin/python3 "$root/packaging/zip_tree.py" check "$out"/tirpa-brumli-*-windows-x64.zip
/usr/bin/python3 "$root/packaging/zip_tree.py" unpack "$out"/tirpa-brumli-*-windows-x64.zip "$unpacked"
TB_WINDOWS_GAME="$(echo "$unpacked"/tirpa-brumli-*-windows-x64/tirpa-brumli.exe)" \
  "$wine_game_test" --gtest_brief=1 --gtest_filter='*WithoutAnAudioDevice*'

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
  "$wine_game_test" --gtest_brief=1 --gtest_filter='*WithoutAnAudioDevice*'
wine "$installed/Uninstall.exe" /S
wineserver -w
left="$( { [ ! -e "$installed" ] || find "$installed"; find "$install_prefix/drive_c" -name 'Tirpa & Brumli*'; \
          grep -il 'tirpa' "$install_prefix"/*.reg; } 2>/dev/null || true)"
[ -z "$left" ] || { echo "the uninstaller left:" >&2; echo "$left" >&2; exit 1; }
echo "installed, started from its shortcut, uninstalled without a trace"

echo "windows tests passed in $(( $(date +%s) - started )) s"
