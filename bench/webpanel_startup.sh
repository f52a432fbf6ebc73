#!/usr/bin/env bash
# Start-up and memory of a window with the web panel, with the browser library beside the program
# and without it, on a virtual X server: milliseconds from main to the first painted window, how
# long embedding held the window thread afterwards (each in wall-clock and in processor time, which
# other work on the machine does not inflate), and the resident memory (RSS and PSS, in MiB) once
# the page shows, of the program and of the engine's helper processes.
# usage: bench/webpanel_startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
work=$(mktemp -d)
mkdir -p "$work/absent" "$work/config"
cp "$build/webpanel_demo" "$work/absent/"
export XDG_CONFIG_HOME=$work/config

for n in $(seq 60 99); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# The process and all its descendants.
tree() {
  local pid
  echo "$1"
  for pid in $(pgrep -P "$1"); do tree "$pid"; done
}
# Sum of a smaps_rollup field (kB) over the given processes, in MiB.
sum_field() {
  local field=$1 pid total=0 value
  shift
  for pid in "$@"; do
    value=$(awk -v f="$field:" '$1 == f { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || true)
    total=$((total + ${value:-0}))
  done
  awk -v total="$total" 'BEGIN { printf "%.1f", total / 1024 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local label=$1 folder=$2 i out pid
  local shown=() shown_cpu=() embed=() embed_cpu=() rss=() pss=() helpers_rss=() helpers_pss=()
  for i in $(seq "$runs"); do
    out=$work/out
    "$folder/webpanel_demo" --report >"$out" 2>/dev/null &
    pid=$!
    for _ in $(seq 100); do grep -q embed_ms "$out" && break; sleep 0.1; done
    sleep 6  # the engine starts its helpers and lays out the page
    local helpers
    helpers=$(tree "$pid" | tail -n +2)
    shown+=("$(awk '$1 == "shown_ms" { print $2 }' "$out")")
    shown_cpu+=("$(awk '$1 == "shown_cpu_ms" { print $2 }' "$out")")
    embed+=("$(awk '$1 == "embed_ms" { print $2 }' "$out")")
    embed_cpu+=("$(awk '$1 == "embed_cpu_ms" { print $2 }' "$out")")
    rss+=("$(sum_field Rss "$pid")")
    pss+=("$(sum_field Pss "$pid")")
    # shellcheck disable=SC2086
    helpers_rss+=("$(sum_field Rss $helpers)")
    # shellcheck disable=SC2086
    helpers_pss+=("$(sum_field Pss $helpers)")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
  printf '%-8s shown_ms %5s (cpu %4s)  embed_ms %5s (cpu %4s)  program RSS %6s PSS %6s  helpers RSS %6s PSS %6s\n' \
    "$label" \
    "$(printf '%s\n' "${shown[@]}" | median)" "$(printf '%s\n' "${shown_cpu[@]}" | median)" \
    "$(printf '%s\n' "${embed[@]}" | median)" "$(printf '%s\n' "${embed_cpu[@]}" | median)" \
    "$(printf '%s\n' "${rss[@]}" | median)" "$(printf '%s\n' "${pss[@]}" | median)" \
    "$(printf '%s\n' "${helpers_rss[@]}" | median)" "$(printf '%s\n' "${helpers_pss[@]}" | median)"
}

echo "median of $runs runs (MiB for memory)"
measure absent "$work/absent"
measure present "$build"
