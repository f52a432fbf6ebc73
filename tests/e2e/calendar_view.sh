#!/usr/bin/env bash
# The calendar view of the real program, started under a shifted clock on 2027-03-10: Ctrl+Tab
# and the calendar label reach the calendar, the one day of a stored card task is marked, a
# click on it shows the day detail with that task's run times (and a click on another day shows
# none), the clock's second hand moves between two screenshots, Ctrl+D of the task clears its
# mark, and a card task made in the new-task dialog marks its day at once.
source "$(dirname "$0")/lib/common.bash"

marked='#FCD6D6'   # a marked day's background, (252, 214, 214)
run_time='#1ED378' # a run time in the day detail, (30, 211, 120)
second_hand='#FE505A'

# Saves a picture of the window's content.
grab() { import -window "$1" "$2" 2>/dev/null; }
# The pixels of a colour in a picture, white on black.
only() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" "${@:3}"; }
# The box "W H X Y" that holds every pixel of a colour in a picture; nothing when there is none.
box_of() {
  [ "$(only "$1" "$2" -format '%[fx:maxima.r]' info:)" = 1 ] || return 0
  only "$1" "$2" -trim -format '%w %h %X %Y\n' info: | tr -d +
}
# The pixels of a colour in a picture, as a fingerprint.
mask_of() { only "$1" "$2" gray:- | md5sum; }
# The marked days' box in the main window now.
marks() { grab "$app_window" "$work/marks.png" && box_of "$work/marks.png" "$marked"; }
# Clicks in the main window at a point given in the dialog units of its template (338 x 249),
# as long as the window has its first size: the template places every control.
click_at_units() {
  eval "$(xdotool getwindowgeometry --shell "$app_window")"
  xdotool mousemove --window "$app_window" $((WIDTH * $1 / 338)) $((HEIGHT * $2 / 249)) click 1
}

step "a card task on the 20th at 10:00 and 18:00, stored while the program is closed"
"$ctl" add --store "$store" --now "2027-03-10 08:00:00" --days "D==20" --hours "h={10,18}" \
  --minute 0 --card "交周报" >/dev/null
[ "$(stored_tasks)" = 1 ] || fail "tockwellctl add did not store the task"
start_app faketime -m -f "@2027-03-10 09:00:00"

step "Ctrl+Tab twice shows the calendar with the 20th marked"
keys_to "$app_window" ctrl+Tab
keys_to "$app_window" ctrl+Tab
wait_for '[ -n "$(marks)" ]' 10 || fail "no marked day appeared"
read -r width height x y < <(marks)
# One day is marked: the box is a single cell.
[ "$width" -lt $(($(identify -format '%w' "$work/marks.png") / 6)) ] ||
  fail "more than one day is marked (${width} px wide)"

step "a click on the marked day shows its runs in the day detail"
xdotool mousemove --window "$app_window" $((x + width / 2)) $((y + height / 2)) click 1
detail=$(window_of 5 --name '^2027-3-20 执行情况$') || fail "no day detail for 2027-03-20"
wait_for 'grab "$detail" "$work/detail.png" && [ -n "$(box_of "$work/detail.png" "$run_time")" ]' 5 ||
  fail "the day detail shows no run times"

step "the detail goes when the pointer leaves it; a click on the day above shows no runs"
xdotool mousemove --window "$app_window" 5 5 # the status line, far from the detail
wait_for '[ -z "$(visible_windows --name "执行情况$")" ]' 5 ||
  fail "the day detail stayed after the pointer left it"
xdotool mousemove --window "$app_window" $((x + width / 2)) $((y + height / 2 - height)) click 1
other=$(window_of 5 --name '^2027-3-13 执行情况$') || fail "no day detail for 2027-03-13"
sleep 0.5
grab "$other" "$work/other.png"
[ -z "$(box_of "$work/other.png" "$run_time")" ] || fail "a day without runs shows run times"

step "the clock's second hand moves"
grab "$app_window" "$work/clock1.png"
sleep 1.5
grab "$app_window" "$work/clock2.png"
[ -n "$(box_of "$work/clock1.png" "$second_hand")" ] || fail "no second hand on the clock"
[ "$(mask_of "$work/clock1.png" "$second_hand")" != "$(mask_of "$work/clock2.png" "$second_hand")" ] ||
  fail "the second hand did not move"

step "Ctrl+Tab leaves the calendar, and its label brings it back"
keys_to "$app_window" ctrl+Tab
wait_for '[ -z "$(marks)" ]' 5 || fail "the calendar still shows after Ctrl+Tab"
click_at_units 128 239 # the calendar label, the lowest of the three in the bottom strip
wait_for '[ -n "$(marks)" ]' 5 || fail "the calendar label did not show the calendar"

step "the task, ticked in the list, goes with Ctrl+D and takes its mark with it"
keys_to "$app_window" ctrl+Tab
click_at_units 136 34 # the list's first row, away from its check box
keys_to "$app_window" Home space # the check box is in the first column
keys_to "$app_window" ctrl+Tab ctrl+Tab
wait_for '[ -n "$(marks)" ]' 5 || fail "the calendar did not come back"
keys_to "$app_window" ctrl+d
box=$(window_of 5 --name '^Remove Task$') || fail "no question before removing"
keys_to "$box" Return # "Remove Tasks?" -> Yes
wait_for '[ -z "$(marks)" ]' 5 || fail "the removed task's day is still marked"

step "a card task made in the new-task dialog marks today, the 10th, at once"
keys_to "$app_window" ctrl+n
dialog=$(window_of 10 --name '^新建任务$') || fail "no new-task dialog"
add_relative_card_task "$dialog" 3600 5 "drink water" # xdotool types Chinese unreliably under load
wait_for '[ -n "$(marks)" ]' 10 || fail "the new card task marked no day"
read -r width10 height10 x10 y10 < <(marks)
# The 10th is the Wednesday one row above the 20th, a Saturday.
[ "$width10" -le $((width + 2)) ] && [ $((x10 - (x - 3 * width))) -le 4 ] &&
  [ $((x - 3 * width - x10)) -le 4 ] && [ $((y10 - (y - height))) -le 4 ] &&
  [ $((y - height - y10)) -le 4 ] ||
  fail "the marked day is not the 10th (box ${width10}x${height10}+${x10}+${y10})"
quit_app
[ "$(stored_tasks)" = 1 ] || fail "the stored tasks are not just the new one"
echo "e2e: all steps passed"
