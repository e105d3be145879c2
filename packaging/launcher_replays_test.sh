#!/usr/bin/env bash
# launcher_replays_test.sh BUILD: tolvar-play records the session it
# starts into replays/ of the player's data folder, passes a quit signal
# on to the game, and keeps the replays of sessions in which a score
# entered the table and the ten newest others. The game runs on SDL's
# dummy video driver, without a display; it says through TOLVAR_EVENT_FD
# when it waits for a key.
set -euo pipefail
build=$1
work=$(mktemp -d)
launcher=
# The launcher runs in a process group of its own, so that nothing it
# started outlives a failed test.
trap 'if [ -n "$launcher" ]; then kill -KILL -- "-$launcher" 2> /dev/null || :; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

folder=$work/data/tolvar
mkdir -p "$folder/replays"
"$build/bin/tolvar-data" make "$folder/TOLVAR.DAT" > /dev/null

# Replays of earlier sessions: two in which a score entered the table,
# thirteen others (one of them cut short), all older than today's.
same=$(printf '0%.0s' $(seq 560))
other=1${same:1}
replay() { printf 'tolvar-replay 1\ntable %s\n' "$same" > "$folder/replays/$1"; [ -n "$2" ] && echo "end 1 0 0 $2" >> "$folder/replays/$1"; :; }
replay 2000-01-01-000001.tolvar-replay "$other"
replay 2000-01-01-000002.tolvar-replay "$other"
for i in $(seq 10 21); do replay "2000-01-01-0000$i.tolvar-replay" "$same"; done
replay 2000-01-01-000022.tolvar-replay ""
echo "a note of the player's" > "$folder/replays/notes.txt"

events=$work/events
TOLVAR_PROGRAM=$build/bin/tolvar TOLVAR_DATA_PROGRAM=$build/bin/tolvar-data XDG_DATA_HOME=$work/data \
  XDG_CONFIG_HOME=$work/config \
  SDL_VIDEODRIVER=dummy TOLVAR_NO_MESSAGE_BOX=1 TOLVAR_EVENT_FD=3 \
  setsid "$build/bin/tolvar-play" 3> "$events" > "$work/out.txt" 2> "$work/err.txt" &
launcher=$!
for _ in $(seq 300); do
  grep -q '^key-wait ' "$events" 2> /dev/null && break
  sleep 0.1
done
grep -q '^key-wait ' "$events" || fail "the game never waited for a key: $(cat "$work/err.txt")"
kill -TERM "$launcher"
status=0
wait "$launcher" || status=$?
[ "$status" -eq 0 ] || fail "tolvar-play ended with $status: $(cat "$work/err.txt")"

new=$(cd "$folder/replays" && ls -1 | grep -v '^2000-' | grep '\.tolvar-replay$' || true)
[ "$(echo "$new" | wc -w)" -eq 1 ] || fail "not one new replay: $new"
grep -q '^quit ' "$folder/replays/$new" || fail "the quit signal did not reach the game as a quit"
grep -q '^end [0-9]* [0-9]* 0 ' "$folder/replays/$new" || fail "the new replay has no end line with status 0"
# It plays back.
mkdir "$work/again"
cp "$folder/TOLVAR.DAT" "$work/again/"
(cd "$work/again" && "$build/bin/tolvar-run" --replay "$folder/replays/$new") || fail "the new replay does not play"

kept=$(cd "$folder/replays" && ls -1 | tr '\n' ' ')
expected="2000-01-01-000001.tolvar-replay 2000-01-01-000002.tolvar-replay"
for i in $(seq 14 22); do expected="$expected 2000-01-01-0000$i.tolvar-replay"; done
expected="$expected $new notes.txt "
[ "$kept" = "$expected" ] || fail "kept: $kept
expected: $expected"
echo "tolvar-play recorded $new and kept $(echo "$kept" | wc -w) files"
