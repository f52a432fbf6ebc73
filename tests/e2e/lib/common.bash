# Shared by the end-to-end scripts: sourced with the build folder as $1. Copies the program into
# a fresh folder (so its store lies beside it), starts a virtual X server with a window manager,
# and offers the steps the scripts are written in. Everything is cleaned up on exit.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
cp "$build/tockwell" "$work/"
store=$work/ZTT.mdb
ctl=$build/tockwellctl
# Settings, data and the autostart folder of the script's own; a session bus only when the
# script runs under dbus-run-session of its own (TOCKWELL_E2E_OWN_BUS), so that no copy on the
# machine's session bus answers in its place.
mkdir -m 700 "$work/config" "$work/data" "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
[ -n "${TOCKWELL_E2E_OWN_BUS:-}" ] || export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

# The server picks a free display itself and names it once it takes connections: other runs on
# this machine start servers too, and a number seen free a moment ago may be taken by now.
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: no virtual X server" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
openbox >/dev/null 2>&1 &
wm=$!
# Windows are activated and moved through the window manager: wait until it runs. The waits
# here are long because a loaded machine can take that long; they end as soon as all is ready.
# (No `grep -q` at the end of a pipe in these scripts: it leaves early, the writer before it may
# die of SIGPIPE, and pipefail then fails a match.)
wm_running() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || { echo "FAIL: no window manager" >&2; exit 1; }
app=
app_window=

cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  # What the screen held, for a failure seen only on another machine.
  echo "  main window: ${app_window:-none}; active: $(active_window || true); shown:" >&2
  local w
  for w in $(visible_windows --name .); do
    echo "    $w $(xdotool getwindowname "$w" 2>/dev/null || true)" >&2
  done
  [ -s "$work/log" ] && sed "s/^/  tockwell: /" "$work/log" >&2
  exit 1
}
step() { echo "--- $*"; }
# Waits up to $2 seconds for command $1 to succeed.
wait_for() {
  local i
  for i in $(seq $((${2} * 10))); do eval "$1" && return 0; sleep 0.1; done
  return 1
}
# Ids of the shown windows that `xdotool search` finds with the arguments, one a line. The
# search walks the whole window tree, and a window destroyed meanwhile (a closing box, the
# frame the window manager made for it) ends xdotool with an X error, as if nothing matched:
# such a search is made again.
visible_windows() {
  local found i
  for i in $(seq 20); do
    if found=$(xdotool search --onlyvisible "$@" 2>"$work/search-errors"); then
      echo "$found"
      return 0
    fi
    [ -s "$work/search-errors" ] || return 0  # nothing matched
    sleep 0.05
  done
  return 0
}
# The program's main window while it is shown, else nothing. The window found at start-up is
# looked for first: searching by the program's pid misses it under faketime, which runs the
# program as its child. But Qt makes the window anew when the web panel's browser attaches after
# the first paint, and then only the pid tells the program's window from another one so named.
main_window() {
  local shown own
  shown=$(visible_windows --name '^Tockwell$')
  if [[ -n "$app_window" && $'\n'$shown$'\n' == *$'\n'$app_window$'\n'* ]]; then
    echo "$app_window"
  elif [ -n "$app" ]; then
    own=$(visible_windows --pid "$app" --name '^Tockwell$')
    [ -z "$own" ] || echo "${own%%$'\n'*}"
  fi
}
# Waits up to $1 seconds for a visible window that `xdotool search` finds with the other
# arguments, and prints its id.
window_of() {
  local seconds=$1 found i
  shift
  for i in $(seq $((seconds * 10))); do
    found=$(visible_windows "$@")
    found=${found%%$'\n'*}
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# Makes the window the active one. (`windowactivate --sync` gives up at once while the window
# manager has not named any active window yet, as just after a start: ask again instead.)
activate() {
  local window=$1 i
  [ -n "$window" ] || fail "no window to activate"
  for i in $(seq 10); do
    xdotool windowactivate "$window" 2>/dev/null || true
    wait_for '[ "$(active_window)" = "$window" ]' 1 && return 0
  done
  fail "window $window could not be activated"
}
# Presses keys in a window once it is the active one.
keys_to() {
  activate "$1"
  shift
  xdotool key --clearmodifiers "$@"
}
active_window() { xdotool getactivewindow 2>/dev/null; }
# Window ids from the bottom of the stacking order to the top, one a line, in decimal.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^.*# //; s/, /\n/g' | while read -r id; do
    echo $((id))
  done
}
card_count() {
  local cards
  cards=$(visible_windows --name '^CardWnd$')
  if [ -n "$cards" ]; then echo "$cards" | wc -l; else echo 0; fi
}
stored_tasks() { "$ctl" list --store "$store" | grep -c '^[0-9]' || true; }

# Makes a relative card task in the new-task dialog $1, freshly opened, and confirms it: every
# $2 seconds, $3 runs, card text $4.
add_relative_card_task() {
  activate "$1"
  # Focus starts on the relative radio button: interval, runs, then the card box, its text and
  # the OK button. Each number field holds its minimum, selected or not: it is emptied before
  # typing.
  xdotool key Tab End BackSpace BackSpace; xdotool type "$2"
  xdotool key Tab End BackSpace BackSpace; xdotool type "$3"
  xdotool key Tab Tab Tab Tab space
  xdotool key Tab Tab Tab Tab
  xdotool type "$4"
  xdotool key Tab space
}

# Starts the program from its folder on the X server, whatever QT_QPA_PLATFORM says; extra
# arguments are put before it (env VAR=..., faketime ...).
start_app() {
  (cd "$work" && exec "$@" ./tockwell -platform xcb) >"$work/log" 2>&1 &
  app=$!
  app_window=$(window_of 30 --name '^Tockwell$') || fail "the main window did not appear"
  activate "$app_window"
}

quit_app() {
  keys_to "$(main_window)" ctrl+q
  local box
  box=$(window_of 10 --name '^Quit$') || fail "no quit question"
  keys_to "$box" Return  # "Quit?" -> Yes
  wait_for '! kill -0 $app 2>/dev/null' 10 || fail "Tockwell did not quit"
  app_status=0
  wait "$app" || app_status=$?
  app=
  app_window=
}
