#!/usr/bin/env bash
# launcher_status_test.sh BUILD: tolvar-play ends with the game's exit
# status in every case: a player's first session (its one replay no kept
# score), a runtime error of the game; a relative XDG_DATA_HOME is ignored
# as the XDG rules say; and a failure of the launcher's own is said on
# standard error and, without a terminal, in tolvar's message box. The game
# runs on SDL's dummy video driver; it says through TOLVAR_EVENT_FD when it
# waits for a key, and when it shows a message box.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
launcher=
trap 'if [ -n "$launcher" ]; then kill -KILL -- "-$launcher" 2> /dev/null || :; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the launcher for a player whose home is $home, in $work/run (where
# a relative XDG_DATA_HOME would point), with the environment's extra
# settings given; ends the game with a quit signal once it waits for a
# key. Sets $status; the events in $events, standard error in $errors.
play() {
  home=$work/$1
  shift
  events=$home.events
  errors=$home.err
  mkdir -p "$home" "$work/run"
  env -C "$work/run" -u XDG_DATA_HOME HOME="$home" XDG_CONFIG_HOME="$home/config" \
    TOLVAR_PROGRAM="$build/bin/tolvar" TOLVAR_DATA_PROGRAM="$build/bin/tolvar-data" \
    SDL_VIDEODRIVER=dummy TOLVAR_EVENT_FD=3 "$@" \
    setsid "$build/bin/tolvar-play" 3> "$events" > "$home.out" 2> "$errors" &
  launcher=$!
  for _ in $(seq 300); do
    grep -q '^key-wait ' "$events" 2> /dev/null && break
    kill -0 "$launcher" 2> /dev/null || break
    sleep 0.1
  done
  if grep -q '^key-wait ' "$events" 2> /dev/null; then kill -TERM "$launcher" 2> /dev/null || :; fi
  status=0
  wait "$launcher" || status=$?
  launcher=
}

# A first session: no replays yet, so the new one is the oldest, and no
# kept score (the game ends at the menu).
play first
[ "$status" -eq 0 ] || fail "a first session ended with $status: $(cat "$errors")"
[ "$(ls "$home/.local/share/tolvar/replays" | wc -l)" -eq 1 ] || fail "the session's replay is not kept"

# The next sessions of that player, with a relative XDG_DATA_HOME, which
# is ignored: the same folder, nothing made in the current one.
for relative in -x relative/data; do
  play first XDG_DATA_HOME="$relative"
  [ "$status" -eq 0 ] || fail "a session with XDG_DATA_HOME=$relative ended with $status: $(cat "$errors")"
  [ "$(ls -A "$work/run")" = "" ] || fail "XDG_DATA_HOME=$relative was used: $(ls -A "$work/run")"
done
[ "$(ls "$home/.local/share/tolvar/replays" | wc -l)" -eq 3 ] || fail "not each session's replay in the one folder"

# A data file that cannot be written: the game's runtime error 5 is the
# launcher's status too.
mkdir -p "$work/stopped/data/tolvar"
"$build/bin/tolvar-data" make "$work/stopped/data/tolvar/TOLVAR.DAT" > /dev/null
chmod a-w "$work/stopped/data/tolvar/TOLVAR.DAT"
play stopped XDG_DATA_HOME="$work/stopped/data" TOLVAR_NO_MESSAGE_BOX=1
[ "$status" -eq 5 ] || fail "the game's runtime error 5 became $status: $(cat "$errors")"

# The launcher's own failure: a file where the replays folder goes. Said
# on standard error and in a message box, before any game.
mkdir -p "$work/blocked/data/tolvar"
echo "not a folder" > "$work/blocked/data/tolvar/replays"
play blocked XDG_DATA_HOME="$work/blocked/data"
[ "$status" -eq 1 ] || fail "the launcher's failure ended with $status"
grep -q '^tolvar-play: cannot make the data folder: ' "$errors" || fail "no reason on standard error: $(cat "$errors")"
# The event's line, then the box's text.
grep -q '^message-box ' "$events" && grep -q '^tolvar-play: cannot make the data folder: ' "$events" ||
  fail "no message box: $(cat "$events")"
! grep -q '^key-wait ' "$events" || fail "the game started all the same"
[ "$(cat "$work/blocked/data/tolvar/replays")" = "not a folder" ] || fail "the file in the way was changed"

echo "tolvar-play ended with the game's status, ignored a relative XDG_DATA_HOME and showed its own failure"
