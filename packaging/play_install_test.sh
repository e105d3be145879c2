#!/usr/bin/env bash
# play_install_test.sh SOURCE: `cmake --install` works after scripts/play.
# A fresh build folder is configured as scripts/play configures build/;
# every file the install copies from the build folder is then either made
# by the configuration or by the commands of scripts/play's build (as
# ninja lists them, without running them).
set -euo pipefail
cd "$1"
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source scripts/lib/packages.sh
source scripts/lib/play_build.sh

tolvar_play_configure "$fresh" > "$fresh/configure.log" || fail "the configuration failed: $(cat "$fresh/configure.log")"
# One word a line: the build's outputs and inputs, as the commands name them.
words=$(ninja -C "$fresh" -t commands "${TOLVAR_PLAY_TARGETS[@]}" | tr ' ' '\n')
installed=$(grep -rhoE 'FILES "[^"]*"' --include=cmake_install.cmake "$fresh" | sed -E 's/^FILES "(.*)"$/\1/')
[ -n "$installed" ] || fail "the install copies nothing"
checked=0
while IFS= read -r file; do
  case $file in
    "$fresh"/*) ;;
    *) continue ;;  # from the sources
  esac
  checked=$((checked + 1))
  [ -e "$file" ] && continue
  grep -qxF -e "$file" -e "${file#"$fresh"/}" <<< "$words" || fail "scripts/play does not build ${file#"$fresh"/}"
done <<< "$installed"
echo "the $checked files the install takes from the build folder are made by scripts/play's build"
