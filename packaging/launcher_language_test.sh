#!/usr/bin/env bash
# launcher_language_test.sh BUILD: the first time, tolvar-play makes the
# data file with its screens in the player's language, as the C library
# takes the locale of messages (LC_ALL, else LC_MESSAGES, else LANG; an
# empty one counts as not set): Dutch for a Dutch locale, English for any
# other or none, and says which. A data file that is there already stays
# as it is, whatever the locale. The game runs on SDL's dummy video
# driver; it says through TOLVAR_EVENT_FD when it waits for a key, and the
# launcher is then ended with a quit signal.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
launcher=
trap 'if [ -n "$launcher" ]; then kill -KILL -- "-$launcher" 2> /dev/null || :; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$build/bin/tolvar-data" make --language nl "$work/dutch.dat"
"$build/bin/tolvar-data" make --language en "$work/english.dat"

# Runs the launcher for the player $1 with only the locale given after it
# (none of LC_ALL, LC_MESSAGES, LANG, LANGUAGE otherwise); its standard
# output in $out.
play() {
  home=$work/$1
  shift
  mkdir -p "$home"
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE -u XDG_DATA_HOME HOME="$home" XDG_CONFIG_HOME="$home/config" \
    TOLVAR_PROGRAM="$build/bin/tolvar" TOLVAR_DATA_PROGRAM="$build/bin/tolvar-data" \
    SDL_VIDEODRIVER=dummy TOLVAR_NO_MESSAGE_BOX=1 TOLVAR_EVENT_FD=3 "$@" \
    setsid "$build/bin/tolvar-play" 3> "$home.events" > "$home.out" 2> "$home.err" &
  launcher=$!
  for _ in $(seq 300); do
    grep -q '^key-wait ' "$home.events" 2> /dev/null && break
    kill -0 "$launcher" 2> /dev/null || break
    sleep 0.1
  done
  grep -q '^key-wait ' "$home.events" || fail "the game never waited for a key: $(cat "$home.err")"
  kill -TERM "$launcher"
  status=0
  wait "$launcher" || status=$?
  launcher=
  [ "$status" -eq 0 ] || fail "tolvar-play ended with $status: $(cat "$home.err")"
  out=$(cat "$home.out")
  file=$home/.local/share/tolvar/TOLVAR.DAT
}

said_dutch() {
  echo "tolvar-play: made $1, its screens in Dutch as $2 says" \
    "(tolvar-data relabel --language en FILE makes them English and keeps the scores)"
}
said_english() {
  echo "tolvar-play: made $1, its screens in English" \
    "(tolvar-data relabel --language nl FILE makes them Dutch and keeps the scores)"
}

# player  expected  decided by  the locale
cases="
dutch-lang       nl LANG        LANG=nl_NL.UTF-8
belgian          nl LANG        LANG=nl_BE@euro
plain-nl         nl LANG        LANG=nl
english          en -           LANG=en_GB.UTF-8
german           en -           LANG=de_DE.UTF-8
none             en -
posix-all        en -           LC_ALL=C LANG=nl_NL.UTF-8
dutch-all        nl LC_ALL      LC_ALL=nl_NL.UTF-8 LC_MESSAGES=en_US.UTF-8 LANG=en_US.UTF-8
dutch-messages   nl LC_MESSAGES LC_MESSAGES=nl_NL.UTF-8 LANG=en_US.UTF-8
english-messages en -           LC_MESSAGES=en_US.UTF-8 LANG=nl_NL.UTF-8
empty-all        nl LANG        LC_ALL= LC_MESSAGES= LANG=nl_NL.UTF-8
only-language    en -           LANGUAGE=nl
"
checked=0
while read -r player expected decided locale; do
  [ -n "$player" ] || continue
  # Each word of the locale is one setting.
  play "$player" $locale
  if [ "$expected" = nl ]; then
    cmp -s "$file" "$work/dutch.dat" || fail "$player ($locale): the data file is not the Dutch one"
    [ "$out" = "$(said_dutch "$file" "$decided")" ] || fail "$player ($locale) was told: $out"
  else
    cmp -s "$file" "$work/english.dat" || fail "$player ($locale): the data file is not the English one"
    [ "$out" = "$(said_english "$file")" ] || fail "$player ($locale) was told: $out"
  fi
  checked=$((checked + 1))
done <<< "$cases"

# The Dutch player's next session in English keeps the file, and with it
# the language and the scores, and says nothing of it.
play dutch-lang LANG=en_US.UTF-8
cmp -s "$file" "$work/dutch.dat" || fail "an existing data file was changed"
[ -z "$out" ] || fail "a later session said: $out"

echo "tolvar-play made the data file in the player's language in $checked cases and kept an existing one"
