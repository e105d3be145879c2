#!/usr/bin/env bash
# install_test.sh BUILD CMAKE: installs the build into a fresh prefix and
# checks that everything is in its usual place, then starts the installed
# launcher with a player's data folder of its own.
source "$(dirname "$0")/installed_prefix.sh"

for program in tolvar tolvar-run tolvar-data tolvar-play; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
for page in man6/tolvar.6 man6/tolvar-play.6 man1/tolvar-run.1 man1/tolvar-data.1; do
  [ -f "$prefix/share/man/$page" ] || fail "share/man/$page is missing"
done
[ -f "$prefix/share/metainfo/io.github.tolvar.Tolvar.metainfo.xml" ] || fail "the AppStream metainfo is missing"
desktop=$prefix/share/applications/tolvar.desktop
[ -f "$desktop" ] || fail "share/applications/tolvar.desktop is missing"
grep -qx 'Exec=tolvar-play' "$desktop" || fail "the desktop entry does not start tolvar-play"
grep -qx 'Icon=tolvar' "$desktop" || fail "the desktop entry names no icon"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tolvar.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG signature, then the IHDR chunk with width and height.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
  printf -v expected '%08x%08x' "$size" "$size"
  [ "${header:32:16}" = "$expected" ] || fail "the ${size}x${size} icon has another size"
done
svg=$prefix/share/icons/hicolor/scalable/apps/tolvar.svg
[ -f "$svg" ] || fail "no scalable icon"
head -c 200 "$svg" | grep -q '<svg xmlns="http://www.w3.org/2000/svg"' || fail "the scalable icon is no SVG"
grep -q 'viewBox="0 0 32 32"' "$svg" || fail "the scalable icon has no view box"
[ "$(tail -n 1 "$svg")" = "</svg>" ] || fail "the scalable icon is cut short"

# The launcher plays in the player's data folder and leaves a data file
# that is there alone. Without a display the window cannot open: tolvar
# got past its start-up checks in that folder and says so (a video driver
# that does not exist stands for a machine without a display).
home=$prefix/home
folder=$home/data/tolvar
mkdir -p "$folder"
head -c 869272 /dev/zero > "$folder/tolvar.dat"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" SDL_VIDEODRIVER=none \
  TOLVAR_NO_MESSAGE_BOX=1 "$prefix/bin/tolvar-play" > "$prefix/out.txt" 2> "$prefix/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "tolvar-play ended with $status: $(cat "$prefix/out.txt" "$prefix/err.txt")"
grep -q 'cannot open the window' "$prefix/err.txt" || fail "tolvar did not reach its window: $(cat "$prefix/err.txt")"
[ ! -e "$folder/TOLVAR.DAT" ] || fail "a second data file was made beside tolvar.dat"
[ "$(stat -c %s "$folder/tolvar.dat")" -eq 869272 ] || fail "the data file changed its length"
echo "installed and started from $prefix"
