# The Windows build's tests under wine (sourced by scripts/windows), in a
# fresh wine prefix with a home of its own, on an Xvfb and a persistent
# wineserver of their own:
#
#   - the GoogleTest tests, in shards run side by side (one wine process
#     a test hung now and then; shards of a shared wineserver never did);
#   - the programs held against the Linux build's: tolvar-data make's
#     bytes, a scripted session's snapshots, screen and palette dumps and
#     data file, replays recorded on one played on the other;
#   - the window: tolvar.exe plays under Xvfb, F12 saves into the Pictures
#     folder, closing keeps the scores; without a data file it says so in
#     a message box;
#   - the installer: a silent install, the game started from its
#     shortcut's folder, a silent uninstall that keeps the data file.
#
# It ends with one line, "windows: N passed, N failed, N skipped".

wine_tests() {
  local build=$1 native=$2
  WINE_WORK=$PWD/$build/wine-tests
  WINE_BIN=$PWD/$build/bin
  WINE_NATIVE=$PWD/$native/bin
  rm -rf "$WINE_WORK"
  mkdir -p "$WINE_WORK/home"
  # Nothing is written outside: wine links the prefix's user folders to
  # the home's.
  export HOME=$WINE_WORK/home
  export WINEPREFIX=$WINE_WORK/prefix WINEARCH=win64 WINEDEBUG=-all
  # No offer to install Mono or Gecko, which nothing here uses.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset WAYLAND_DISPLAY
  WINE_SERVER=$(command -v wineserver || command -v wineserver-stable || echo /usr/lib/wine/wineserver)
  WINE_PASSED=0
  WINE_FAILED=0
  WINE_SKIPPED=0
  WINE_FAILURES=()

  trap wine_stop EXIT
  wine_start_display
  mkdir -p "$WINEPREFIX"
  "$WINE_SERVER" -p
  local start=$SECONDS
  wine wineboot --init >"$WINE_WORK/wineboot.log" 2>&1
  echo "windows: the wine prefix took $((SECONDS - start)) s"

  wine_unit_tests
  wine_same_as_linux
  wine_window
  wine_message_box
  wine_installer

  wine_stop
  trap - EXIT
  local failure
  for failure in "${WINE_FAILURES[@]}"; do echo "windows: FAILED: $failure"; done
  echo "windows: $WINE_PASSED passed, $WINE_FAILED failed, $WINE_SKIPPED skipped"
  [ "$WINE_FAILED" -eq 0 ]
}

wine_start_display() {
  local fd_file=$WINE_WORK/display
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fd_file" >"$WINE_WORK/xvfb.log" 2>&1 &
  WINE_XVFB=$!
  local waited=0
  until [ -s "$fd_file" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || { echo "windows: Xvfb did not start" >&2; return 1; }
  done
  export DISPLAY=:$(head -1 "$fd_file")
}

wine_stop() {
  "$WINE_SERVER" -k 2>/dev/null || :
  if [ -n "${WINE_XVFB:-}" ]; then
    kill "$WINE_XVFB" 2>/dev/null || :
    wait "$WINE_XVFB" 2>/dev/null || :
    WINE_XVFB=
  fi
}

wine_pass() { WINE_PASSED=$((WINE_PASSED + 1)); }
wine_fail() {
  WINE_FAILED=$((WINE_FAILED + 1))
  WINE_FAILURES+=("$1")
  echo "windows: FAILED: $1" >&2
}
# A check: passes when the command does, else fails with the name.
wine_check() {
  local name=$1
  shift
  if "$@"; then wine_pass; else wine_fail "$name"; fi
}

# The GoogleTest tests in shards, as many as there are jobs, each in a
# wine process of its own; every test's result is counted.
wine_unit_tests() {
  local shards=${TOLVAR_JOBS:-6} i start=$SECONDS pids=()
  for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      timeout 900 wine "$WINE_BIN/tolvar_tests.exe" --gtest_color=no >"$WINE_WORK/shard-$i.log" 2>&1 &
    pids+=($!)
  done
  local status=0
  for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[i]}"; then status=1; fi
  done
  local passed failed skipped
  passed=$(cat "$WINE_WORK"/shard-*.log | grep -c '^\[       OK \] .* ([0-9]* ms)' || :)
  skipped=$(cat "$WINE_WORK"/shard-*.log | grep -c '^\[  SKIPPED \] .* ([0-9]* ms)' || :)
  # A test's own result line ends with its time; the list at the end does not.
  mapfile -t failed < <(cat "$WINE_WORK"/shard-*.log | tr -d '\r' |
    sed -n 's/^\[  FAILED  \] \([^ ,]*\).* ([0-9]* ms)$/\1/p')
  WINE_PASSED=$((WINE_PASSED + passed))
  WINE_SKIPPED=$((WINE_SKIPPED + skipped))
  local name
  for name in "${failed[@]}"; do wine_fail "$name"; done
  # A shard that ended without its summary (a crash, the time limit) fails.
  for ((i = 0; i < shards; i++)); do
    if ! grep -q '^\[==========\] .* ran\.' "$WINE_WORK/shard-$i.log"; then
      wine_fail "shard $i of the unit tests did not finish (see $WINE_WORK/shard-$i.log)"
    fi
  done
  if [ "$status" -ne 0 ] && [ ${#failed[@]} -eq 0 ]; then
    wine_fail "a shard of the unit tests ended with a failure status"
  fi
  echo "windows: unit tests under wine: $passed passed, ${#failed[@]} failed, $skipped skipped in $shards shards," \
    "$((SECONDS - start)) s"
}

source "$(dirname "${BASH_SOURCE[0]}")/windows_checks.sh"
