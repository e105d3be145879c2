#!/usr/bin/env bash
# make_icon_test.sh BUILD: make_icon writes each icon whole beside its path
# and renames it there, as every program of ours writes its files: a second
# name of another file (a hard link) is replaced, not written through; a
# folder in the way or a missing folder is one line on standard error,
# status 1, and nothing left behind.
set -euo pipefail
make_icon=$(cd "$1" && pwd)/bin/make_icon
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"

for icon in tolvar.svg tolvar.ico tolvar-48.png; do
  echo kept > victim
  ln -f victim "$icon"
  size=; [ "${icon%.png}" != "$icon" ] && size=48
  "$make_icon" "$icon" $size || fail "$icon: make_icon failed"
  [ "$(cat victim)" = kept ] || fail "$icon: written through another name of victim"
  [ "$(head -c 4 "$icon" | od -An -tx1 | tr -d ' ')" != 6b657074 ] || fail "$icon: not written"
done
[ "$(head -c 5 tolvar.svg)" = "<?xml" ] || [ "$(head -c 4 tolvar.svg)" = "<svg" ] || fail "tolvar.svg is no SVG"

mkdir folder.svg
status=0
"$make_icon" folder.svg 2> errors || status=$?
[ "$status" = 1 ] || fail "a folder in the way: status $status"
[ "$(cat errors)" = "make_icon: folder.svg: is a folder, not a file" ] || fail "a folder in the way: $(cat errors)"
status=0
"$make_icon" nothere/tolvar.ico 2> errors || status=$?
[ "$status" = 1 ] || fail "no folder: status $status"
[ "$(cat errors)" = "make_icon: nothere/tolvar.ico: cannot be written: no folder nothere" ] ||
  fail "no folder: $(cat errors)"
left=$(ls -A | grep -v -x -e victim -e errors -e folder.svg -e tolvar.svg -e tolvar.ico -e tolvar-48.png || :)
[ -z "$left" ] || fail "left behind: $left"
echo "make_icon: every icon written whole in its place, every refusal one line"
