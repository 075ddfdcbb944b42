#!/usr/bin/env bash
# Times the real program from its start to the first painted 综合分析 page on
# the real 双色球 history: a fresh copy of the program folder with
# tests/data/ssq-6of33-1of16.txt as database/basedata0.rec, on a private X
# display (1600 x 1000) with a window manager. start_to_pixels
# (bench/start_to_pixels.c) starts the program and grabs a strip of the
# screen across the first row of the matrix's balls (y 105 .. 125 of the
# maximised window) until it shows the drawn balls (40 colours and more) and
# then stays the same: "first change" is the window coming on screen,
# "painted" the page drawn, "settled" its last change. A grab of the strip
# costs well under a millisecond. Each run starts from nothing (no settings,
# no save/ folder), or, with "later", on a folder and settings that one start
# made before (untimed). With "writes", another program writes to the same
# disk all the while (64 MB at a time, each flushed), as a copy, a backup or
# a build beside the program does. Usage:
#   program_start_run.sh <build dir> [runs] [display number] [first|later] [quiet|writes]
# Prints one line per run and the medians, in milliseconds.
set -u
build=$(cd "$1" && pwd)
runs=${2:-5}
num=${3:-$((100 + $$ % 800))}
which=${4:-first}
load=${5:-quiet}
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/bench/fresh_app_dir.sh"
. "$src/bench/private_display.sh"
need_tools Xvfb openbox xdotool cc python3

work=$(mktemp -d)
writer=""
trap 'kill $writer $wm $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
build_client start_to_pixels "$src" "$work"
start_private_display "$num"
if [ "$load" = writes ]; then
  (while :; do dd if=/dev/zero of="$work/writes" bs=1M count=64 conv=fsync status=none; done) &
  writer=$!
fi
# The program's start on the prepared folder: its line of start_to_pixels.
timed_start() {
  cd "$work/app"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=xcb \
    "$work/start_to_pixels" 0 105 1600 20 40 ./tesmira 2>/dev/null
}

firsts=()
painted=()
settled=()
for run in $(seq "$runs"); do
  rm -rf "$work/app" "$work/home"
  mkdir -p "$work/home"
  fresh_app_dir "$work/app" "$build" "$src"
  if [ "$which" = later ]; then
    timed_start >/dev/null || { echo "run $run: the first start failed"; exit 2; }
    sleep 0.3
  fi
  line=$(timed_start)
  status=$?
  cd "$work"
  [ "$status" -eq 0 ] || { echo "run $run: $line"; exit 2; }
  echo "run $run: $line"
  read -r f p s <<<"$(sed 's/first change \([0-9.]*\) ms, painted \([0-9.]*\) ms, settled after \([0-9.]*\) ms/\1 \2 \3/' <<<"$line")"
  firsts+=("$f")
  painted+=("$p")
  settled+=("$s")
  sleep 0.3
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "$which start, $load disk: median: on screen $(median "${firsts[@]}") ms, page painted $(median "${painted[@]}") ms, settled $(median "${settled[@]}") ms"
