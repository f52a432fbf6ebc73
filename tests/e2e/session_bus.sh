#!/usr/bin/env bash
# The running program on a session bus of the script's own: tockwellctl add, list and remove go
# through it (the task is the program's at once and stays stored), toggle hides and shows its
# window, and a second copy brings the first one's window up.
if [ -z "${TOCKWELL_E2E_OWN_BUS:-}" ]; then
  exec dbus-run-session -- env TOCKWELL_E2E_OWN_BUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/common.bash"

# Runs tockwellctl; its output in $work/out and $work/err, its exit code in $code.
ctl() {
  set +e
  "$ctl" "$@" >"$work/out" 2>"$work/err"
  code=$?
  set -e
}
# The id of the listed task whose lines hold the text $1.
id_of() { awk -v text="$1" '/^[0-9]/ { id = $1 } index($0, text) { print id; exit }' "$work/out"; }

step "add and list while Tockwell runs go through it"
start_app
ctl add --store "$store" --every 3600 --times 5 --card "from the bus"
[ "$code" = 0 ] || fail "add while Tockwell runs gave exit $code: $(cat "$work/err")"
grep -Eq '^[0-9]+ +[0-9]{4}-' "$work/out" || fail "add printed no id and DTSet: $(cat "$work/out")"
ctl list --store "$store"
[ "$code" = 0 ] || fail "list while Tockwell runs gave exit $code: $(cat "$work/err")"
grep -q "from the bus" "$work/out" || fail "the program does not have the added task"

step "a task the dialog refuses is refused with the dialog's text and exit code"
ctl add --store "$store" --hours "h==" --minute 0 --card x
refused_code=$code
cp "$work/err" "$work/refused"
[ "$refused_code" != 0 ] || fail "a broken hour expression was taken"

step "the added task survives a restart"
quit_app
ctl list --store "$store"
grep -q "from the bus" "$work/out" || fail "the task added through the program was not stored"
ctl add --store "$store" --hours "h==" --minute 0 --card x
[ "$code" = "$refused_code" ] && cmp -s "$work/err" "$work/refused" ||
  fail "the program refused otherwise ($refused_code: $(cat "$work/refused")) than the store ($code: $(cat "$work/err"))"
start_app
ctl list --store "$store"
grep -q "from the bus" "$work/out" || fail "the stored task was not loaded again"

step "remove while Tockwell runs"
id=$(id_of "from the bus")
ctl remove "$id" --store "$store"
[ "$code" = 0 ] || fail "remove while Tockwell runs gave exit $code: $(cat "$work/err")"
ctl remove "$id" --store "$store"
[ "$code" = 1 ] && grep -q "no task with id $id" "$work/err" ||
  fail "removing it again gave exit $code: $(cat "$work/err")"
ctl list --store "$store"
! grep -q "from the bus" "$work/out" || fail "the removed task is still listed"

step "toggle hides and shows the window"
ctl toggle
wait_for '[ -z "$(main_window)" ]' 5 || fail "toggle did not hide the window"
ctl toggle
wait_for '[ -n "$(main_window)" ]' 5 || fail "toggle did not show the window again"

step "a second copy brings the first one's window up, says so and exits with 1"
ctl hide
wait_for '[ -z "$(main_window)" ]' 5 || fail "hide did not hide the window"
(cd "$work" && exec ./tockwell -platform xcb) >/dev/null 2>&1 &
second=$!
wait_for '[ -n "$(main_window)" ]' 10 || fail "the second copy did not bring the first one's window up"
box=$(window_of 10 --all --pid "$second" --name '^Tockwell$') || fail "the second copy said nothing"
keys_to "$box" Return
set +e; wait_for '! kill -0 $second 2>/dev/null' 10; wait "$second"; code=$?; set -e
[ "$code" = 1 ] || fail "the second copy ended with $code"
quit_app

step "without a running program the commands that need it say so"
ctl toggle
[ "$code" = 1 ] && grep -q "Tockwell is not running" "$work/err" || fail "toggle gave exit $code"
echo "e2e: all steps passed"
