#!/usr/bin/env bash
# validate_test.sh BUILD CMAKE: installs the build into a fresh prefix and
# checks what desktops and manuals read with their own tools: the manual
# pages with man --warnings (man-db, groff), the AppStream metainfo with the
# icons and desktop entry beside it with appstreamcli validate-tree
# (offline), the desktop entry with desktop-file-validate; and that every
# program and the metainfo tell the same version.
source "$(dirname "$0")/installed_prefix.sh"

for page in man6/tolvar.6 man6/tolvar-play.6 man1/tolvar-run.1 man1/tolvar-data.1; do
  file=$prefix/share/man/$page
  [ -f "$file" ] || fail "share/man/$page is missing"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 > "$prefix/page.txt") ||
    fail "man cannot show $page: $warnings"
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
  grep -q 'NAME' "$prefix/page.txt" || fail "$page shows no NAME section"
done

metainfo=$prefix/share/metainfo/io.github.tolvar.Tolvar.metainfo.xml
[ -f "$metainfo" ] || fail "share/metainfo/io.github.tolvar.Tolvar.metainfo.xml is missing"
appstreamcli validate --no-net "$metainfo" > "$prefix/appstream.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$prefix/appstream.txt")"
appstreamcli validate-tree --no-net "$prefix" > "$prefix/appstream.txt" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$prefix/appstream.txt")"
desktop-file-validate "$prefix/share/applications/tolvar.desktop" > "$prefix/desktop.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$prefix/desktop.txt")"
[ ! -s "$prefix/desktop.txt" ] || fail "desktop-file-validate: $(cat "$prefix/desktop.txt")"

version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ -n "$version" ] || fail "the metainfo names no release"
for program in tolvar tolvar-run tolvar-data tolvar-play; do
  said=$("$prefix/bin/$program" --version)
  [ "$said" = "$program $version" ] || fail "$program --version says '$said', the metainfo $version"
done
grep -q "\"Tolvar $version\"" "$prefix/share/man/man6/tolvar.6" || fail "the manual page tells another version"
echo "validated in $prefix"
