# Shared by the end-to-end scripts: sourced with the build folder as $1. Copies the program into
# a fresh folder (so its store lies beside it), starts a virtual X server with a window manager,
# and offers the steps the scripts are written in. Everything is cleaned up on exit.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
cp "$build/tockwell" "$work/"
store=$work/ZTT.mdb
ctl=$build/tockwellctl

for n in $(seq 60 99); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
app=

cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }
# Waits up to $2 seconds for command $1 to succeed.
wait_for() {
  local i
  for i in $(seq $((${2} * 10))); do eval "$1" && return 0; sleep 0.1; done
  return 1
}
main_window() { xdotool search --onlyvisible --name '^Tockwell$' 2>/dev/null | head -1; }
card_count() { xdotool search --onlyvisible --name '^CardWnd$' 2>/dev/null | wc -l; }
stored_tasks() { "$ctl" list --store "$store" | grep -c '^[0-9]' || true; }

# Starts the program from its folder; extra arguments are put before it (env VAR=..., faketime ...).
start_app() {
  (cd "$work" && exec "$@" ./tockwell) >"$work/log" 2>&1 &
  app=$!
  wait_for '[ -n "$(main_window)" ]' 10 || fail "the main window did not appear"
  sleep 0.5
  xdotool windowactivate --sync "$(main_window)"
}

quit_app() {
  xdotool key --clearmodifiers ctrl+q
  sleep 0.7
  xdotool key Return  # "Quit?" -> Yes
  wait_for '! kill -0 $app 2>/dev/null' 10 || fail "Tockwell did not quit"
  app_status=0
  wait "$app" || app_status=$?
  app=
}
