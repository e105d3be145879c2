# The Debian packages Tolvar needs, and how to install the missing ones.
# Sourced by the scripts in scripts/.

TOLVAR_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libpng-dev libsdl2-dev)
# xfonts-base: the X fonts that SDL's message box draws with under Xvfb.
# clang and clang-format: the build with the other compiler, the layout check.
# libxfixes-dev: the window tests look at the pointer. appstream, man-db with
# groff-base, desktop-file-utils: the installed metainfo, manual pages and
# desktop entry checked by the tools that read them.
TOLVAR_TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool libx11-dev libxfixes-dev xfonts-base clang clang-format git
                      appstream man-db groff-base desktop-file-utils)
# The web page (scripts/web): emscripten, and python3 to serve it.
TOLVAR_WEB_BUILD_PACKAGES=(emscripten python3)
# The web tests: Chromium for playwright-core (from npm, tests/web) to drive.
TOLVAR_WEB_TEST_PACKAGES=(chromium nodejs)
# The Windows build (scripts/windows): MinGW-w64 with POSIX threads,
# zlib for it, Debian's sources of SDL2 and libpng (dpkg-dev unpacks
# them), NSIS for the installer; X11's headers for the Linux programs that
# draw the icon and make the data file.
TOLVAR_WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev dpkg-dev nsis libx11-dev)
# Its tests: GoogleTest's sources, wine (64-bit) on an Xvfb of their own,
# xdotool to play, file to read the screenshots' sizes.
TOLVAR_WINDOWS_TEST_PACKAGES=(googletest wine wine64 xvfb xdotool xfonts-base file)
# libFuzzer's runtime for clang's -fsanitize=fuzzer (the fuzz targets).
TOLVAR_FUZZ_PACKAGES=(libclang-rt-14-dev)

# Installs those of the given packages that are not installed, with sudo
# when not root.
install_missing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# The web page's packages for building and testing it; Debian's npm only
# where node came without one (NodeSource's nodejs has its own, and
# conflicts with Debian's).
install_web_packages() {
  install_missing "${TOLVAR_WEB_BUILD_PACKAGES[@]}" "${TOLVAR_WEB_TEST_PACKAGES[@]}"
  command -v npm >/dev/null || install_missing npm
}
