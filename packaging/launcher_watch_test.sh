#!/usr/bin/env bash
# launcher_watch_test.sh BUILD: tolvar-play --list lists the kept replays
# of the player's data folder, the newest first, with what their lines
# tell; --watch N shows the N-th in the window (SDL's dummy video driver,
# no display), to its end at 32x with the idle waits skipped, records
# nothing and leaves the player's data file as it was; a number that is not
# there is refused; and with no data folder yet, --list makes none. The
# game says through TOLVAR_EVENT_FD how the replay plays.
set -euo pipefail
build=$1
work=$(mktemp -d)
launcher=
# The launcher runs in a process group of its own.
trap 'if [ -n "$launcher" ]; then kill -KILL -- "-$launcher" 2> /dev/null || :; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
play() {
  TOLVAR_PROGRAM=$build/bin/tolvar TOLVAR_DATA_PROGRAM=$build/bin/tolvar-data XDG_DATA_HOME=$work/data \
    XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=dummy TOLVAR_NO_MESSAGE_BOX=1 "$build/bin/tolvar-play" "$@"
}

# No data folder yet: nothing to list, and nothing made.
out=$(play --list) || fail "--list without a data folder ended with $?"
[ "$out" = "No replays are kept in $work/data/tolvar/replays yet." ] || fail "--list said: $out"
[ ! -e "$work/data" ] || fail "--list made the data folder"

folder=$work/data/tolvar
mkdir -p "$folder/replays"
"$build/bin/tolvar-data" make "$folder/TOLVAR.DAT" > /dev/null
# Two sessions recorded by tolvar-run under the names tolvar-play gives
# them: a visit to the information screen, and a visit to the best scores.
record() {
  printf '%b' "$2" > "$work/session.txt"
  (cd "$folder" && "$build/bin/tolvar-run" --seed 4 --script "$work/session.txt" --record "replays/$1") ||
    fail "tolvar-run did not record $1"
}
record 2000-01-01-101500.tolvar-replay 'wait 1000\nkey c\nwait 2000\nkey x\nwait 500\nkey d\n'
record 2000-01-02-030405.tolvar-replay 'wait 1500\nkey b\nwait 3000\nkey x\nwait 500\nkey d\n'
cp "$folder/TOLVAR.DAT" "$work/players.dat"

out=$(play --list) || fail "--list ended with $?"
echo "$out" | grep -qxF "Replays kept in $folder/replays, the newest first:" || fail "no heading in: $out"
echo "$out" | grep -qE '^    1  2000-01-02 03:04  +0:0[0-9]  - \(no score entered the table\)$' ||
  fail "the newest is not first in: $out"
echo "$out" | grep -qE '^    2  2000-01-01 10:15  +0:0[0-9]  - \(no score entered the table\)$' ||
  fail "the older is not second in: $out"

status=0
err=$(play --watch 3 2>&1 > /dev/null) || status=$?
[ "$status" -eq 2 ] || fail "--watch 3 of 2 ended with $status"
echo "$err" | grep -qF "holds 2 kept replays, no number 3" || fail "--watch 3 said: $err"

events=$work/events
# In a process group of its own, so that nothing it started outlives a
# failed test; tolvar-play becomes tolvar there.
TOLVAR_PROGRAM=$build/bin/tolvar TOLVAR_DATA_PROGRAM=$build/bin/tolvar-data XDG_DATA_HOME=$work/data \
  XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=dummy TOLVAR_NO_MESSAGE_BOX=1 TOLVAR_EVENT_FD=3 \
  setsid "$build/bin/tolvar-play" --watch 1 --speed 32 --skip-idle 3> "$events" > "$work/out.txt" 2> "$work/err.txt" &
launcher=$!
for _ in $(seq 300); do
  grep -qE '^replay [0-9]+ 32 skip (ended|out-of-step)$' "$events" 2> /dev/null && break
  sleep 0.1
done
grep -qE '^replay [0-9]+ 32 skip ended$' "$events" || fail "the replay did not play to its end: $(cat "$work/err.txt")"
head -1 "$events" | grep -q '^start ' || fail "no event channel"
grep -qE '^replay 0 32 skip playing$' "$events" || fail "it did not start at 32x skipping: $(cat "$events")"
# Its last picture stays until the watcher closes it, or a quit signal.
kill -0 "$launcher" 2> /dev/null || fail "the window did not stay at the end"
kill -TERM "$launcher"
status=0
wait "$launcher" || status=$?
launcher=
[ "$status" -eq 0 ] || fail "--watch ended with $status: $(cat "$work/err.txt")"
[ ! -s "$work/err.txt" ] || fail "--watch said: $(cat "$work/err.txt")"
cmp -s "$folder/TOLVAR.DAT" "$work/players.dat" || fail "watching changed the player's data file"
[ "$(ls "$folder/replays" | wc -l)" -eq 2 ] || fail "watching recorded a replay: $(ls "$folder/replays")"
echo "tolvar-play listed 2 replays and showed the newest to its end"
