# The Windows programs held against the Linux build's, the window and the
# installer, under wine (sourced by windows_tests.sh, which sets WINE_WORK,
# WINE_BIN, WINE_NATIVE and the wine prefix and counts the checks).

# A session of three games won by the autopilot and entered under names,
# the last with a letter of code page 437's own, with pictures and dumps
# on the way; the folder's name and one picture's have letters beyond
# ASCII, which Windows keeps in UTF-16.
WINE_SESSION='wait 1000
snap menu.png
screen menu.screen
dac menu.dac
key s
wait 450
dac fade.dac
await
snap game-over.png
key Enter
await
type Ann
key Enter
await
snap scores.png
key x
await
wait 500
key s
wait 6000
screen stepping.screen
await
key Enter
await
type Zoë
key Enter
await
snap zoë.png
key x
await
key d
'

# The same files in two folders, byte for byte: each name that differs.
wine_differences() {
  local one=$1 other=$2 name
  for name in $(cd "$one" && ls); do
    cmp -s "$one/$name" "$other/$name" || echo "$name"
  done
}

wine_same_as_linux() {
  local dir=$WINE_WORK/same
  local linux=$dir/linux windows="$dir/windows Zoë"
  mkdir -p "$linux" "$windows"
  (cd "$linux" && "$WINE_NATIVE/tolvar-data" make TOLVAR.DAT)
  (cd "$windows" && wine "$WINE_BIN/tolvar-data.exe" make TOLVAR.DAT)
  wine_check "tolvar-data make writes the same bytes as on Linux" cmp "$linux/TOLVAR.DAT" "$windows/TOLVAR.DAT"
  # A name beyond ASCII and beyond the ANSI code page on the command line
  # reaches the file system whole.
  (cd "$windows" && wine "$WINE_BIN/tolvar-data.exe" make "Zoē-Ω.dat" >/dev/null 2>&1)
  wine_check "tolvar-data.exe takes a file name beyond ASCII from its command line" \
    cmp "$linux/TOLVAR.DAT" "$windows/Zoē-Ω.dat"
  rm -f "$windows/Zoē-Ω.dat"

  # The session, recorded on each.
  printf '%s' "$WINE_SESSION" >"$dir/session.txt"
  local status=0
  (cd "$linux" && "$WINE_NATIVE/tolvar-run" --seed 7 --autopilot --script ../session.txt \
    --record ../linux.tolvar-replay >../linux.out 2>&1) || status=$?
  wine_check "tolvar-run's session on Linux ends with status 0 (it was $status)" [ "$status" -eq 0 ]
  status=0
  (cd "$windows" && wine "$WINE_BIN/tolvar-run.exe" --seed 7 --autopilot --script ../session.txt \
    --record ../windows.tolvar-replay >../windows.out 2>&1) || status=$?
  wine_check "tolvar-run.exe's session ends with status 0 (it was $status)" [ "$status" -eq 0 ]
  local differ
  differ=$(wine_differences "$linux" "$windows")
  wine_check "tolvar-run.exe gives the same snapshots, dumps and data file as on Linux${differ:+ (not: $differ)}" \
    test -z "$differ" -a -s "$windows/zoë.png" -a -s "$windows/stepping.screen"
  wine_check "tolvar-run.exe says on its console what tolvar-run says, byte for byte" cmp "$dir/linux.out" "$dir/windows.out"

  # Each replay played on the other system, beside a fresh data file: it
  # plays to its end (status 0: on its private copy of the file it ends
  # with the table the session left) and leaves the player's file as it
  # was.
  mkdir -p "$dir/linux-plays" "$dir/windows-plays"
  "$WINE_NATIVE/tolvar-data" make "$dir/linux-plays/TOLVAR.DAT"
  "$WINE_NATIVE/tolvar-data" make "$dir/windows-plays/TOLVAR.DAT"
  cp "$dir/linux-plays/TOLVAR.DAT" "$dir/fresh.dat"
  status=0
  (cd "$dir/windows-plays" && wine "$WINE_BIN/tolvar-run.exe" --replay ../linux.tolvar-replay >out 2>&1) || status=$?
  wine_check "a replay recorded on Linux plays on Windows (status $status)" [ "$status" -eq 0 ]
  wine_check "the Linux replay leaves the player's data file on Windows as it was" \
    cmp "$dir/windows-plays/TOLVAR.DAT" "$dir/fresh.dat"
  status=0
  (cd "$dir/linux-plays" && "$WINE_NATIVE/tolvar-run" --replay ../windows.tolvar-replay >out 2>&1) || status=$?
  wine_check "a replay recorded on Windows plays on Linux (status $status)" [ "$status" -eq 0 ]
  wine_check "the Windows replay leaves the player's data file on Linux as it was" \
    cmp "$dir/linux-plays/TOLVAR.DAT" "$dir/fresh.dat"
}

# The number of key-waits the window has told in its event file.
wine_key_waits() { grep -c '^key-wait ' "$1" 2>/dev/null || :; }

# Waits (at most `seconds`) until the event file tells `count` key-waits.
wine_await_key_waits() {
  local events=$1 count=$2 seconds=${3:-60} waited=0
  while [ "$(wine_key_waits "$events")" -lt "$count" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((seconds * 10)) ] || return 1
  done
}

# Whether a program of this wine prefix runs, by its file's name.
wine_running() {
  local pid
  for pid in $(pgrep -f "$1" || :); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

# Closes the game's window as a player does (WM_CLOSE, not a kill) and
# waits until the program has ended; false when it has not in a minute.
wine_close_game() {
  wine taskkill /im tolvar.exe >/dev/null 2>&1 || :
  local waited=0
  while wine_running 'tolvar\.exe'; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || return 1
  done
}

# Types keys into the game's window.
wine_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || :
  xdotool key --delay 80 "$@"
}

# A table of zeros, so that a game with one food makes the table.
wine_zero_scores() {
  local file=$1 unpacked=$WINE_WORK/unpacked
  rm -rf "$unpacked"
  "$WINE_NATIVE/tolvar-data" make "$file.made"
  "$WINE_NATIVE/tolvar-data" unpack "$file.made" "$unpacked"
  sed -i -E 's/^( *[0-9]+) +[0-9]+ /\1 0 /' "$unpacked/best-scores.txt"
  "$WINE_NATIVE/tolvar-data" pack "$unpacked" "$file"
  rm -f "$file.made"
}

# tolvar.exe in a window under Xvfb: F12 at the menu saves the screenshots
# into Pictures\Tolvar; a game of seed 118 eats a food without steering
# and runs into the edge; the window closed at the name entry keeps the
# score.
wine_window() {
  local dir=$WINE_WORK/window
  mkdir -p "$dir"
  wine_zero_scores "$dir/TOLVAR.DAT"
  local events=$dir/events
  : >"$events"
  (cd "$dir" && TOLVAR_SEED=118 TOLVAR_NO_MESSAGE_BOX=1 TOLVAR_EVENT_FILE="$(winepath -w "$events")" \
    wine "$WINE_BIN/tolvar.exe" --window --size 640x480 >out 2>&1; echo $? >status) &
  local runner=$!
  local window=""
  if wine_await_key_waits "$events" 1 120; then
    window=$(xdotool search --sync --limit 1 --name '^Tolvar' 2>/dev/null | head -1)
  fi
  wine_check "tolvar.exe opens its window under Xvfb and waits at the menu" [ -n "$window" ]
  if [ -z "$window" ]; then
    wine taskkill /f /im tolvar.exe >/dev/null 2>&1 || :
    wait "$runner" || :
    return
  fi
  local pictures
  pictures=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")/Pictures/Tolvar
  wine_keys "$window" F12
  local waited=0
  while [ ! -s "$pictures/tolvar-shot-001-1600x1200.png" ] && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  wine_check "F12 writes the screenshots into the Pictures folder" \
    sh -c "file '$pictures/tolvar-shot-001.png' | grep -q '320 x 200' &&
           file '$pictures/tolvar-shot-001-1600x1200.png' | grep -q '1600 x 1200'"
  # The game, then the game-over box's key, then the name entry.
  wine_keys "$window" s
  local played=0
  wine_await_key_waits "$events" 2 120 && wine_keys "$window" Return && wine_await_key_waits "$events" 3 60 && played=1
  wine_check "a game plays in the window to its end and asks for the name" [ "$played" = 1 ]
  wine_close_game || :
  wait "$runner" || :
  wine_check "closing the window ends the game with status 0" [ "$(cat "$dir/status" 2>/dev/null)" = 0 ]
  wine_check "closing the window at the name entry keeps the score" \
    sh -c "'$WINE_NATIVE/tolvar-data' scores '$dir/TOLVAR.DAT' | head -1 | grep -Eq '^ *1\. +10 '"
}

# The game has no console: started where there is no data file, it says so
# in a message box, with the line it adds that tells a Windows player
# what to do; closing the box ends it.
wine_message_box() {
  local dir=$WINE_WORK/no-data-file
  mkdir -p "$dir"
  local events=$dir/events
  : >"$events"
  (cd "$dir" && TOLVAR_EVENT_FILE="$(winepath -w "$events")" wine "$WINE_BIN/tolvar.exe" >out 2>&1
   echo $? >status) &
  local runner=$!
  local waited=0
  while ! grep -q '^message-box ' "$events" && [ "$waited" -lt 600 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  wine_check "a start-up message shows in a message box that names the Start menu's shortcut" \
    sh -c "grep -q 'niet gevonden' '$events' && grep -q 'start Tolvar from the Start menu' '$events'"
  wine_close_game || :
  wait "$runner" || :
  # The game's own status after its start-up message: 0, as the DOS
  # program's.
  wine_check "closing the message box ends the game with its status, 0" [ "$(cat "$dir/status" 2>/dev/null)" = 0 ]
}

# The installer, silently: the programs into %LOCALAPPDATA%\Programs\Tolvar,
# the data file into %LOCALAPPDATA%\Tolvar, the Start-menu shortcut; the
# game started from the shortcut runs in the data folder and records its
# session there; the uninstaller removes the programs and keeps the data.
wine_installer() {
  local setup
  setup=$(ls dist/Tolvar-*-windows-x86_64-setup.exe | head -1)
  local status=0
  wine "$setup" /S >"$WINE_WORK/setup.out" 2>&1 || status=$?
  wine_check "the installer installs silently (status $status)" [ "$status" -eq 0 ]
  local profile local_data roaming
  profile=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")
  local_data=$profile/AppData/Local
  roaming=$profile/AppData/Roaming
  local programs=$local_data/Programs/Tolvar data=$local_data/Tolvar
  local shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Tolvar.lnk"
  wine_check "the programs are installed into %LOCALAPPDATA%\\Programs\\Tolvar" \
    test -f "$programs/tolvar.exe" -a -f "$programs/SDL2.dll" -a -f "$programs/tolvar-data.exe" -a -f "$programs/uninstall.exe"
  "$WINE_NATIVE/tolvar-data" make "$WINE_WORK/made.dat"
  wine_check "the data file is made into %LOCALAPPDATA%\\Tolvar" cmp "$data/TOLVAR.DAT" "$WINE_WORK/made.dat"
  wine_check "the Start menu has the shortcut" test -f "$shortcut"

  # Started from its shortcut, as the Start menu starts it.
  local events=$WINE_WORK/installed-events
  : >"$events"
  (TOLVAR_NO_MESSAGE_BOX=1 TOLVAR_EVENT_FILE="$(winepath -w "$events")" \
    wine start /wait "$(winepath -w "$shortcut")" >"$WINE_WORK/installed.out" 2>&1) &
  local runner=$!
  local started=0
  wine_await_key_waits "$events" 1 120 && started=1
  wine_check "the installed game starts from its shortcut" [ "$started" = 1 ]
  wine_check "the installed game ends when its window is closed" wine_close_game
  wait "$runner" || :
  local replays
  replays=$(ls "$data/replays" 2>/dev/null | grep -c '\.tolvar-replay$' || :)
  wine_check "the shortcut's game ran in the data folder and recorded its session there" [ "$replays" -eq 1 ]

  # The uninstaller runs a copy of itself from the temporary folder, which
  # ends when the programs are gone.
  wine "$programs/uninstall.exe" /S >"$WINE_WORK/uninstall.out" 2>&1 || :
  local waited=0
  while [ -e "$programs/uninstall.exe" -o -e "$shortcut" ] && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  wine_check "the uninstaller removes the programs and the shortcut" test ! -e "$programs/tolvar.exe" -a ! -e "$shortcut"
  wine_check "the uninstaller keeps the data file and the replays" \
    test -f "$data/TOLVAR.DAT" -a -d "$data/replays"
  wine_check "the uninstaller removes its entry from the list of installed programs" \
    sh -c "! wine reg query 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tolvar' >/dev/null 2>&1"
}
