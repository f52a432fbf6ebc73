#!/usr/bin/env bash
# A reminder put off for five minutes from its card's menu: the card closes, a one-run task is
# stored in its place, and under a clock moved on with faketime the program started again shows
# the card once more and then removes the task; Esc closes a card that was clicked.
source "$(dirname "$0")/lib/common.bash"

# The window under the mouse pointer: the card's menu opens there once shown.
under_mouse() { xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'; }
# The card, raised: it opens at a random place, and the window manager may stack it under the
# main window that has the focus, where a click would not reach it.
the_card() {
  local card
  card=$(xdotool search --onlyvisible --name '^CardWnd$')
  xdotool windowraise "$card"
  echo "$card"
}

step "a card's 稍后提醒 -> 5 分钟 closes it and stores a one-run task"
"$ctl" add --store "$store" --every 2 --times 1 --card "snooze me" >/dev/null
start_app
wait_for '[ "$(card_count)" = 1 ]' 8 || fail "no card appeared"
card=$(the_card)
eval "$(xdotool getwindowgeometry --shell "$card")"
xdotool mousemove $((X + 100)) $((Y + 40))
on_card=$(under_mouse)
xdotool click 3
wait_for '[ "$(under_mouse)" != "$on_card" ]' 5 || fail "a right click on the card showed no menu"
xdotool key Return  # nothing is chosen in advance: Enter on the fresh menu does nothing
sleep 0.5
[ "$(under_mouse)" != "$on_card" ] || fail "Enter closed the fresh menu"
[ "$(card_count)" = 1 ] || fail "Enter on the fresh menu closed the card"
before=$(date +%s)
xdotool key Down Right  # 稍后提醒, and its first entry, 5 分钟
sleep 0.5
xdotool key Return
wait_for '[ "$(card_count)" = 0 ]' 5 || fail "the snoozed card did not close"
quit_app
# The task that ran went to the card board and left the store; the snooze task took its place.
[ "$(stored_tasks)" = 1 ] || fail "expected the snooze task alone in the store"
listing=$("$ctl" list --store "$store")
echo "$listing" | grep "snooze me" >/dev/null || fail "the snooze task lost the card's text: $listing"
made=$(echo "$listing" | sed -n 's/^[0-9][0-9]*  //p')
next=$(echo "$listing" | sed -n 's/^  next: //p')
[ $(($(date -d "$next" +%s) - $(date -d "$made" +%s))) = 300 ] ||
  fail "the snooze task is not due five minutes after it was made: $listing"

step "started again under a clock moved on, the card shows again and the task is removed"
start_app faketime -m -f "@$(date -d "@$((before + 292))" '+%Y-%m-%d %H:%M:%S')"
[ "$(card_count)" = 0 ] || fail "the card showed before its time"
wait_for '[ "$(card_count)" = 1 ]' 20 || fail "the snoozed card did not show again"

step "Esc closes the card once a click gave it the focus"
card=$(the_card)
eval "$(xdotool getwindowgeometry --shell "$card")"
# Held a moment, as a hand does: the press starts the window manager's move of the card, which
# must have begun to see the release.
xdotool mousemove $((X + 100)) $((Y + 40)) mousedown 1
sleep 0.3
xdotool mouseup 1
wait_for '[ "$(active_window)" = "$card" ]' 5 || fail "a click did not give the card the focus"
xdotool key Escape
wait_for '[ "$(card_count)" = 0 ]' 5 || fail "Esc did not close the card"
quit_app
[ "$(stored_tasks)" = 0 ] || fail "the snooze task is still stored after its run"
echo "e2e: all steps passed"
