#!/usr/bin/env bash
# Drives the real program on a virtual X server with a window manager, as a user would: an
# empty start, a second copy, a tip card while the new-task dialog is open, a task made in the
# dialog whose cards appear and which then expires, stored tasks found again after a restart, an
# expired stored task, cards appearing while another program is used, the hot key.
source "$(dirname "$0")/lib/common.bash"

step "an empty start holds the store"
start_app
[ -e "$store" ] || fail "no store was created beside the program"
set +e; "$ctl" list --store "$store" >/dev/null 2>"$work/held"; code=$?; set -e
[ "$code" = 3 ] || fail "tockwellctl list while Tockwell runs gave exit $code"
grep -q "Tockwell is running and holds the task store" "$work/held" || fail "no held-store message"

step "a second copy says so and exits with 1"
(cd "$work" && exec ./tockwell -platform xcb) >/dev/null 2>&1 &
second=$!
box=$(window_of 20 --all --pid "$second" --name '^Tockwell$') || fail "the second copy said nothing"
keys_to "$box" Return  # the message box's OK
set +e; wait_for '! kill -0 $second 2>/dev/null' 10; wait "$second"; code=$?; set -e
[ "$code" = 1 ] || fail "the second copy ended with $code"
kill -0 "$app" || fail "the first copy died"

step "Enter in the new-task dialog adds; its tip card takes no focus and closes while it is open"
keys_to "$(main_window)" ctrl+n
dialog=$(window_of 10 --name '^新建任务$') || fail "no new-task dialog"
keys_to "$dialog" Return  # nothing chosen yet: an "ERROR" tip card
wait_for '[ "$(card_count)" = 1 ]' 5 || fail "Enter showed no tip card"
[ "$(active_window)" = "$dialog" ] || fail "the tip card took the focus from the dialog"
tip=$(window_of 5 --name '^CardWnd$') || fail "the tip card is not shown"
eval "$(xdotool getwindowgeometry --shell "$tip")"
xdotool mousemove $((X + 60)) $((Y + 30)) keydown shift click 1 keyup shift
wait_for '[ "$(card_count)" = 0 ]' 3 || fail "a Shift-click did not close the tip card"

step "a relative card task made in the dialog shows its cards and expires"
add_relative_card_task "$dialog" 2 2 "drink water"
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
[[ "$("$ctl" list --store "$store")" == *"stand up"* ]] || fail "the live task was lost"

step "cards that appear while another program is used take no focus and raise no window"
"$ctl" add --store "$store" --every 5 --times 1 --card "stretch" >/dev/null
start_app
xmessage -geometry 900x700+0+0 "another program" 2>/dev/null &
other=$!
other_window=$(window_of 10 --name '^xmessage$') || fail "xmessage did not appear"
activate "$other_window"
wait_for '[ "$(card_count)" -ge 1 ]' 10 || fail "no card appeared"
sleep 0.5
[ "$(active_window)" = "$other_window" ] || fail "the card took the focus"
order=$(stacking)
above=$(echo "$order" | sed -n "/^$other_window\$/,\$p")
[[ $'\n'$above$'\n' != *$'\n'$(main_window)$'\n'* ]] || fail "the card raised the main window"
kill "$other"
quit_app

step "the hot key hides and shows the window"
start_app
xdotool key --clearmodifiers ctrl+shift+alt+h
wait_for '[ -z "$(main_window)" ]' 5 || fail "the hot key did not hide the window"
xdotool key --clearmodifiers ctrl+shift+alt+h
wait_for '[ -n "$(main_window)" ]' 5 || fail "the hot key did not show the window again"
quit_app
echo "e2e: all steps passed"
