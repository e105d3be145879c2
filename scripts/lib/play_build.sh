# What scripts/play builds, sourced by it and by the test that its build
# installs: the game and everything `cmake --install` puts in place (the
# target tolvar_installed), in the build folder given, from the project's
# folder.

# build/ is shared with scripts/test, whose configuration looks for
# GoogleTest too.
TOLVAR_PLAY_PACKAGES=("${TOLVAR_BUILD_PACKAGES[@]}" googletest libgtest-dev)
TOLVAR_PLAY_TARGETS=(tolvar_installed)

tolvar_play_configure() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
