#!/usr/bin/env bash
# Memory of the real program while it shows reminder cards, on a virtual X server with a window
# manager: one task shows a card every 2 seconds and each card closes itself after 5, so at most
# three are open at a time. Prints the program's anonymous and resident memory (kB, from
# /proc/PID/smaps_rollup) and its number of X windows every SAMPLE seconds, then the growth of
# anonymous memory per card shown after the first minute. A program that keeps nothing of its
# closed cards holds that near zero (about 0.1 kB); the script fails above 0.5 kB per card. Runs
# of a few samples can take one step of the allocator for growth: keep the ten minutes. With
# "web", the browser library and its page stand beside the program.
# usage: bench/card_soak.sh BUILD_DIR [SECONDS] [SAMPLE] [web]
# The scratch folder, settings, virtual X server and window manager are the end-to-end tests'.
source "$(dirname "$0")/../tests/e2e/lib/common.bash"
seconds=${2:-600}
sample=${3:-30}
web=${4:-}
period=2
warmup=60
[ "$web" = web ] && cp -r "$build/libcwebpage.so" "$build/AD" "$work/"
# A card under the pointer waits for it to leave before it closes: the pointer rests in the
# bottom-right corner, which a card placed at random never covers.
xdotool mousemove --sync 1023 767

"$ctl" add --store "$store" --every $period --times 99999 \
  --card "喝水 drink water: a reminder card with a line long enough to wrap once" \
  --auto-close 5 >/dev/null
(cd "$work" && exec ./tockwell) >"$work/log" 2>&1 &
app=$!

field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$app/smaps_rollup"; }
start=$(date +%s)
# The program's own windows: its main window, its helpers and the open cards. A window that goes
# while xwininfo walks the tree makes it fail; it walks again.
windows() {
  local tree
  until tree=$(xwininfo -root -tree 2>/dev/null); do :; done
  grep -c '("tockwell" "Tockwell")' <<<"$tree" || true
}
printf '%8s %10s %10s %8s\n' seconds anon_kB rss_kB windows
samples=$work/samples
: >"$samples"
while :; do
  sleep "$sample"
  kill -0 "$app" 2>/dev/null || { echo "the program ended" >&2; cat "$work/log" >&2; exit 1; }
  t=$(($(date +%s) - start))
  anon=$(field Anonymous)
  printf '%8d %10d %10d %8d\n' "$t" "$anon" "$(field Rss)" "$(windows)"
  [ "$t" -ge "$warmup" ] && echo "$t $anon" >>"$samples"
  [ "$t" -ge "$seconds" ] && break
done
# The growth per card is the median of the slopes between every two samples after the warm-up:
# a linear leak gives its slope, while one step of the allocator (a new arena, a cache filled
# once) moves only the pairs that straddle it.
per_card=$(
  awk -v p=$period '{ t[NR] = $1; a[NR] = $2 }
    END {
      for (i = 1; i <= NR; i++)
        for (j = i + 1; j <= NR; j++) print (a[j] - a[i]) / (t[j] - t[i]) * p
    }' "$samples" |
    sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
)
awk -v p=$period -v per_card="$per_card" '
  NR == 1 { t0 = $1; a0 = $2 }
  { t1 = $1; a1 = $2 }
  END {
    printf "after %d s: %+d kB anonymous over %d cards, %.2f kB per card\n", t0, a1 - a0,
           (t1 - t0) / p, per_card
    exit per_card > 0.5
  }' "$samples"
