#!/usr/bin/env bash
# Starts the real program at the fractional scale factors that laptops and 4K screens use (it
# once died before its window appeared): the window appears, a card task's cards show, the
# expired tasks' cards land on the board, and the program quits normally.
source "$(dirname "$0")/lib/common.bash"

# Pixels of a colour (#RRGGBB) in a window as it is shown on the screen.
pixels_of() {
  import -window "$1" png:- 2>/dev/null |
    convert - -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}
# A board card's frame, 0xC64BCB as 0x00BBGGRR.
board_card_frame() { [ "$(pixels_of "$(main_window)" '#CB4BC6')" -gt 100 ]; }

for factor in 1.5 1.25; do
  step "scale factor $factor"
  rm -f "$store"
  # Expired before the program starts: its card is on the board from the start.
  "$ctl" add --store "$store" --now "2020-01-01 08:00:00" --every 2 --times 1 --card old >/dev/null
  # Two cards a few seconds after the start, then it expires onto the board too.
  "$ctl" add --store "$store" --every 4 --times 2 --card "drink water" >/dev/null
  start_app env QT_SCALE_FACTOR=$factor
  wait_for board_card_frame 5 || fail "no card on the board at $factor"
  wait_for '[ "$(card_count)" -ge 1 ]' 8 || fail "no card window appeared at $factor"
  wait_for '[ "$(card_count)" -ge 2 ]' 8 || fail "the second card window did not appear at $factor"
  sleep 1
  activate "$(main_window)"
  quit_app
  [ "$app_status" = 0 ] || fail "Tockwell ended with $app_status at $factor"
  [ "$(stored_tasks)" = 0 ] || fail "the expired tasks are still stored at $factor"
  ! grep -E 'QPainter|QImage|QPixmap' "$work/log" || fail "painting went wrong at $factor"
done
echo "e2e: all steps passed"
