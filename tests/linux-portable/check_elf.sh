#!/usr/bin/env bash
# Checks that every program and library in an unpacked portable folder runs on any Linux with
# glibc 2.34 or newer:
#   - readelf -d: NEEDED names only glibc's own libraries, libstdc++ and libgcc_s; no RPATH/RUNPATH
#   - objdump -T: no GLIBC_ symbol version newer than 2.34 (GLIBCXX_/CXXABI_ ones are printed)
#   - the game holds the names of the display and sound libraries SDL opens at run time
#
#   check_elf.sh FOLDER
set -euo pipefail
folder="$1"
newest_allowed=2.34
allowed='^(libc\.so\.6|libm\.so\.6|libdl\.so\.2|libpthread\.so\.0|librt\.so\.1|ld-linux-x86-64\.so\.2|libstdc\+\+\.so\.6|libgcc_s\.so\.1)$'
faults=0
fault() { echo "check_elf: $*" >&2; faults=$((faults + 1)); }

count=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue  # not an ELF file
  count=$((count + 1))
  name="${file#"$folder"/}"
  needed="$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
  while IFS= read -r lib; do
    [ -z "$lib" ] || [[ "$lib" =~ $allowed ]] || fault "$name needs $lib"
  done <<<"$needed"
  ! readelf -d "$file" | grep -Eq '\((RPATH|RUNPATH)\)' || fault "$name has an RPATH or RUNPATH"
  newest="$(objdump -T "$file" | { grep -o 'GLIBC_[0-9][0-9.]*' || true; } | sed 's/GLIBC_//' | sort -u -V | tail -n1)"
  too_new="$(objdump -T "$file" | awk -v m="$newest_allowed" 'match($0, /GLIBC_[0-9.]+/) {
      v = substr($0, RSTART + 6, RLENGTH - 6); split(v, b, "."); split(m, a, ".")
      if (b[1] + 0 > a[1] + 0 || (b[1] + 0 == a[1] + 0 && b[2] + 0 > a[2] + 0)) print "    " $NF "@GLIBC_" v }')"
  [ -z "$too_new" ] || fault "$name asks for glibc symbols newer than $newest_allowed:"$'\n'"$too_new"
  cxx="$(objdump -T "$file" | { grep -o '\(GLIBCXX\|CXXABI\)_[0-9][0-9.]*' || true; } | sort -u -V | tail -n1)"
  echo "  $name: NEEDED $(echo $needed | tr ' ' ','); newest glibc symbol GLIBC_${newest:-none}${cxx:+; newest C++ symbol $cxx}"
done < <(find "$folder" -type f -print0 | sort -z)
[ "$count" -gt 0 ] || fault "no program in $folder"

# SDL's drivers open these by name (SDL_*_SHARED): the names in the program show it was built so.
game="$folder/tirpa-brumli"
for lib in libX11.so.6 libXext.so.6 libXcursor.so.1 libXi.so.6 libXrandr.so.2 libXss.so.1 libXfixes.so.3 \
           libwayland-client.so.0 libwayland-cursor.so.0 libwayland-egl.so.1 libxkbcommon.so.0 \
           libdecor-0.so.0 libasound.so.2 libpulse-simple.so.0 libpipewire-0.3.so.0; do
  grep -aqF "$lib" "$game" || fault "the game does not name $lib: SDL was built without that driver"
done
for lib in libSDL2 libfreetype libpng16 libogg libvorbis libfontconfig libexpat; do
  ! readelf -d "$game" | grep -q "\[$lib" || fault "the game links $lib from the system"
done

[ "$faults" -eq 0 ] || exit 1
echo "  every program needs only glibc <= $newest_allowed, libstdc++ and libgcc_s; SDL opens X11, Wayland, libdecor, ALSA, PulseAudio and PipeWire at run time"
