#!/usr/bin/env bash
# Drives the real program on a virtual X server with a window manager, as a user would: an
# empty start, a task made in the new-task dialog whose cards appear and which then expires,
# stored tasks found again after a restart, an expired stored task, a second copy, the hot key.
source "$(dirname "$0")/lib/common.bash"

step "an empty start holds the store"
start_app
[ -e "$store" ] || fail "no store was created beside the program"
set +e; "$ctl" list --store "$store" >/dev/null 2>"$work/held"; code=$?; set -e
[ "$code" = 3 ] || fail "tockwellctl list while Tockwell runs gave exit $code"
grep -q "Tockwell is running and holds the task store" "$work/held" || fail "no held-store message"

step "a second copy says so and exits with 1"
(cd "$work" && exec ./tockwell) >/dev/null 2>&1 &
second=$!
sleep 2
xdotool key Return  # the message box's OK
set +e; wait_for '! kill -0 $second 2>/dev/null' 10; wait "$second"; code=$?; set -e
[ "$code" = 1 ] || fail "the second copy ended with $code"
kill -0 "$app" || fail "the first copy died"

step "a relative card task made in the dialog shows its cards and expires"
xdotool windowactivate --sync "$(main_window)"
xdotool key --clearmodifiers ctrl+n
wait_for 'xdotool search --onlyvisible --name "新建任务" >/dev/null 2>&1' 5 || fail "no new-task dialog"
sleep 0.5
# Focus starts on the relative radio button: interval, runs, then the card box.
xdotool key Tab; xdotool type 2; xdotool key Tab; xdotool type 2
xdotool key Tab Tab Tab Tab space
xdotool key Tab Tab Tab Tab
xdotool type "drink water"
xdotool key Tab space
wait_for '[ "$(card_count)" -ge 1 ]' 6 || fail "no card appeared"
wait_for '[ "$(card_count)" -ge 2 ]' 6 || fail "the second card did not appear"
sleep 1
[ "$(card_count)" = 2 ] || fail "expected two cards, saw $(card_count)"
quit_app
[ "$(stored_tasks)" = 0 ] || fail "the expired task is still stored"

step "stored tasks are loaded again; one that expired meanwhile is removed"
"$ctl" add --store "$store" --every 3600 --times 5 --card "stand up" >/dev/null
"$ctl" add --store "$store" --now "2020-01-01 08:00:00" --every 2 --times 1 --card old >/dev/null
[ "$(stored_tasks)" = 2 ] || fail "tockwellctl add did not store two tasks"
start_app
quit_app
[ "$(stored_tasks)" = 1 ] || fail "expected only the live task after a restart"
"$ctl" list --store "$store" | grep -q "stand up" || fail "the live task was lost"

step "the hot key hides and shows the window"
start_app
xdotool key --clearmodifiers ctrl+shift+alt+h
wait_for '[ -z "$(main_window)" ]' 5 || fail "the hot key did not hide the window"
xdotool key --clearmodifiers ctrl+shift+alt+h
wait_for '[ -n "$(main_window)" ]' 5 || fail "the hot key did not show the window again"
quit_app
echo "e2e: all steps passed"
