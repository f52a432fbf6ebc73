#!/usr/bin/env bash
# Runs at midnight in the real program: started under a shifted clock fifteen seconds before
# midnight, a task at 00:00 and one at 00:01 each run their command once. Both have no run left
# on the day the program starts, so they are armed again by the day timer at midnight.
source "$(dirname "$0")/lib/common.bash"

step "two tasks just after midnight, stored while the program is closed"
cat >"$work/record" <<'SCRIPT'
#!/bin/sh
echo "$*" >>"$(dirname "$0")/runs"
SCRIPT
chmod +x "$work/record"
: >"$work/runs"
for minute in 0 1; do
  "$ctl" add --store "$store" --now "2026-12-15 23:59:00" --hours "h==0" --minute "$minute" \
    --cmd "$work/record \"minute $minute\"" >/dev/null
done
[ "$(stored_tasks)" = 2 ] || fail "tockwellctl add did not store two tasks"

step "the program starts at 23:59:45 and makes both runs once"
start_app faketime -m -f "@2026-12-15 23:59:45"
runs_of() { grep -cx "minute $1" "$work/runs" || true; }
wait_for '[ "$(runs_of 0)" -ge 1 ]' 30 || fail "the task at 00:00 did not run"
wait_for '[ "$(runs_of 1)" -ge 1 ]' 90 || fail "the task at 00:01 did not run"
sleep 3
[ "$(runs_of 0)" = 1 ] || fail "the task at 00:00 ran $(runs_of 0) times"
[ "$(runs_of 1)" = 1 ] || fail "the task at 00:01 ran $(runs_of 1) times"
quit_app
[ "$(stored_tasks)" = 2 ] || fail "the tasks are no longer stored"
echo "e2e: all steps passed"
