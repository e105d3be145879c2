# The libraries Tolvar's Windows build links, made for MinGW-w64 from
# Debian's own source packages (apt-get source), each into a folder of the
# cache named by its version, the compiler's and this recipe's, so that a
# later run, a new checkout too, finds them built. Sourced by
# scripts/windows.

TOLVAR_WINDOWS_CACHE=${TOLVAR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tolvar-windows}
TOLVAR_MINGW_SYSROOT=/usr/x86_64-w64-mingw32
# The deb-src entries this script adds, beside the machine's own.
TOLVAR_DEB_SRC_FILE=/etc/apt/sources.list.d/tolvar-deb-src.sources

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The machine's deb entries of its own release, as deb-src entries of the
# same mirrors (deb822: Debian 12 and Ubuntu 24.04 write theirs so; the
# one-line sources.list form too). Other repositories (a vendor's, which
# may serve no sources) are left out.
deb_src_entries() {
  local codename file
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || return 0
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "$TOLVAR_DEB_SRC_FILE" ] || continue
    awk -v codename="$codename" '
      BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)Enabled: *no/ == 0 {
        if (!match($0, /(^|\n)Suites:[^\n]*/)) next
        if (substr($0, RSTART, RLENGTH) !~ ("[ \t]" codename "(-[a-z]+)?([ \t]|$)")) next
        sub(/Types:[^\n]*/, "Types: deb-src")
        print
      }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
      $1 == "deb" {
        keyring = ""
        for (i = 2; i <= NF; i++) {
          if ($i ~ /^\[?signed-by=/) { keyring = $i; sub(/^\[?signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
          if ($i !~ /^\[/ && $i !~ /\]$/ && $i !~ /=/) break
        }
        if ($(i + 1) !~ ("^" codename "(-[a-z]+)?$")) next
        print "Types: deb-src"
        print "URIs: " $i
        print "Suites: " $(i + 1)
        printf "Components:"
        for (j = i + 2; j <= NF; j++) printf " %s", $j
        print ""
        if (keyring != "") print "Signed-By: " keyring
        print ""
      }' "$file"
  done
}

# Source packages need a deb-src entry; one for the machine's own mirrors
# is added when apt knows none, and written anew (the same) every time.
ensure_deb_src() {
  local listed entries
  listed=$(apt-cache showsrc "$1" 2>/dev/null || :)
  [[ $listed == *$'\nVersion: '* || $listed == 'Version: '* ]] && return 0
  entries=$(deb_src_entries)
  if [ -z "$entries" ]; then
    echo "scripts/windows: no Debian or Ubuntu mirror of this release in apt's sources for a deb-src entry" >&2
    return 1
  fi
  echo "Adding deb-src entries for the machine's mirrors: $TOLVAR_DEB_SRC_FILE"
  printf '%s\n' "$entries" | as_root tee "$TOLVAR_DEB_SRC_FILE.new" >/dev/null
  as_root mv "$TOLVAR_DEB_SRC_FILE.new" "$TOLVAR_DEB_SRC_FILE"
  as_root apt-get update
}

# The versions of a source package that the mirrors list, newest first.
source_versions() {
  local versions
  versions=$(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -u)
  [ -n "$versions" ] || { echo "scripts/windows: the mirrors list no source of $1" >&2; return 1; }
  # dpkg's order, not sort's: ~ before everything, epochs.
  local sorted=() version i
  for version in $versions; do
    i=${#sorted[@]}
    sorted+=("$version")
    while [ "$i" -gt 0 ] && dpkg --compare-versions "${sorted[i]}" gt "${sorted[i - 1]}"; do
      local swap=${sorted[i]}
      sorted[i]=${sorted[i - 1]}
      sorted[i - 1]=$swap
      i=$((i - 1))
    done
  done
  printf '%s\n' "${sorted[@]}"
}

# The steps of cmake_into_prefix: a change to them that changes what a
# prefix holds counts this up, so that the cache is made anew.
TOLVAR_WINDOWS_RECIPE=3

# What a prefix's name holds besides the library's version: the cross
# compiler's version and a digest of the recipe (its steps, the toolchain
# file and the options given).
recipe_key() {
  local compiler recipe
  compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
  recipe=$({ echo "$TOLVAR_WINDOWS_RECIPE"; cat cmake/mingw-w64-x86_64.cmake; printf '%s\n' "$@"; } | sha256sum | cut -c1-12)
  echo "gcc${compiler%%+*}-$recipe"
}

# Builds one CMake project from SOURCE_DIR into PREFIX with its licence;
# .complete in PREFIX says it is whole (a build cut short leaves none, and
# is made again).
cmake_into_prefix() {
  local source=$1 prefix=$2 name=$3
  shift 3
  local work=$prefix.work
  rm -rf "$work"
  mkdir -p "$work"
  local start=$SECONDS
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" -j "${TOLVAR_JOBS:-6}" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; return 1; }
  # Installed into the final name, which only a finished install may hold.
  cmake --install "$work/build" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; return 1; }
  # The licence goes with the library into what is shipped.
  local licences=$prefix/share/licenses/${name%% *}
  mkdir -p "$licences"
  find "$source" -maxdepth 1 -type f \( -name 'LICENSE*' -o -name 'COPYING*' \) -exec cp {} "$licences/" \;
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "scripts/windows: built $name in $((SECONDS - start)) s"
}

# Removes the cache's other builds of NAME (other versions, older
# recipes): only the one in use is kept.
remove_other_builds() {
  local name=$1 kept=$2 folder
  for folder in "$TOLVAR_WINDOWS_CACHE/$name"-*; do
    [ -e "$folder" ] && [ "$folder" != "$kept" ] && rm -rf "$folder"
  done
  return 0
}

# Unpacks SOURCE_PACKAGE at VERSION (with Debian's patches) into FOLDER
# and prints the source tree's path.
unpack_source() {
  local package=$1 version=$2 folder=$3
  rm -rf "$folder"
  mkdir -p "$folder"
  if ! (cd "$folder" && apt-get source -q "$package=$version" >download.log 2>&1); then
    grep '^E:' "$folder/download.log" >"$folder.errors"
    rm -rf "$folder"
    return 1
  fi
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

# A Debian source package built with CMake into the cache: prints its
# prefix. NAME is the folder's name, PACKAGE the source package. The
# newest version the mirrors list whose source they serve: a mirror may
# list a security update's source without serving it.
library_from_source() {
  local name=$1 package=$2
  shift 2
  local key version prefix source errors=""
  key=$(recipe_key "$@")
  for version in $(source_versions "$package"); do
    prefix=$TOLVAR_WINDOWS_CACHE/$name-$version-$key
    if [ -e "$prefix/.complete" ]; then
      remove_other_builds "$name" "$prefix"
      echo "$prefix"
      return 0
    fi
    rm -rf "$prefix"
    if ! source=$(unpack_source "$package" "$version" "$prefix.source"); then
      echo "scripts/windows: the mirror serves no source of $package $version; trying the one before" >&2
      errors=$(cat "$prefix.source.errors")
      rm -f "$prefix.source.errors"
      continue
    fi
    echo "scripts/windows: building $name $version from Debian's source package $package" >&2
    cmake_into_prefix "$source" "$prefix" "$name $version" "$@" >&2
    rm -rf "$prefix.source"
    remove_other_builds "$name" "$prefix"
    echo "$prefix"
    return 0
  done
  printf '%s\nscripts/windows: no source of %s could be downloaded\n' "$errors" "$package" >&2
  return 1
}

# SDL2 as a DLL (SDL2.dll beside the programs, as SDL advises), with
# SDL2main; no tests.
windows_sdl2() {
  ensure_deb_src libsdl2 >&2
  library_from_source sdl2 libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
}

# libpng as a static library on the static zlib of libz-mingw-w64-dev.
windows_libpng() {
  ensure_deb_src libpng1.6 >&2
  library_from_source libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_USE_STATIC_LIBS=ON -DSKIP_INSTALL_PROGRAMS=ON
}

# GoogleTest from the sources Debian's googletest package installs.
windows_googletest() {
  local version prefix
  version=$(dpkg-query -W -f='${Version}' googletest)
  prefix=$TOLVAR_WINDOWS_CACHE/googletest-$version-$(recipe_key)
  if [ ! -e "$prefix/.complete" ]; then
    rm -rf "$prefix"
    cmake_into_prefix /usr/src/googletest "$prefix" "GoogleTest $version" -DBUILD_GMOCK=OFF >&2
  fi
  remove_other_builds googletest "$prefix"
  echo "$prefix"
}
