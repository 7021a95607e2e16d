#!/usr/bin/env bash
# check-deb.sh BUILD_DIR: builds the .deb there and checks it as Debian and the desktops do:
# the files it must hold, then lintian, appstreamcli and desktop-file-validate on the files inside
# it. Any error or warning fails, and so does any hardening tag; lintian's info tags are printed.
set -euo pipefail
build="$(cd "$1" && pwd)"
rm -f "$build"/tirpa-brumli_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/tirpa-brumli_*.deb)"

contents="$(dpkg-deb -c "$deb")"
metainfo=usr/share/metainfo/org.tirpa_brumli.TirpaBrumli.metainfo.xml
desktop=usr/share/applications/tirpa-brumli.desktop
for path in usr/games/tirpa-brumli usr/lib/games/tirpa-brumli/tirpa-brumli \
            usr/share/games/tirpa-brumli/graphic/back.png usr/share/games/tirpa-brumli/sound/stage.ogg \
            usr/share/doc/tirpa-brumli/copyright usr/share/doc/tirpa-brumli/changelog.Debian.gz \
            usr/share/man/man6/tirpa-brumli.6.gz "$metainfo" "$desktop" \
            usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tirpa-brumli.png; do
  grep -q "\./$path\$" <<<"$contents" || { echo "the package lacks $path" >&2; exit 1; }
done

status=0
findings="$(lintian --fail-on error,warning --display-info "$deb" 2>&1)" || status=$?
echo "lintian:"
grep -v "running with root privileges" <<<"$findings" || true
[ "$status" -eq 0 ] || { echo "lintian finds errors or warnings" >&2; exit 1; }
# The hardening tags are only informational for lintian; the game is built with every flag they ask for.
if grep -q " hardening-" <<<"$findings"; then
  echo "lintian finds the programs built without Debian's hardening flags (cmake/hardening.cmake)" >&2
  exit 1
fi

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked/$metainfo"
report="$(desktop-file-validate "$unpacked/$desktop" 2>&1)" || true
[ -z "$report" ] || { echo "desktop-file-validate: $report" >&2; exit 1; }
echo "package: $deb"
