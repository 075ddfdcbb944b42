#!/usr/bin/env bash
# Times the real program from its start to the first painted 综合分析 page on
# the real 双色球 history: a fresh copy of the program folder with
# tests/data/ssq-6of33-1of16.txt as database/basedata0.rec, on a private X
# display with a window manager. Two clocks run from the exec: until the main
# window is on screen (mapped, which the program does with the page already
# laid out and painted in the same turn of its event loop), and until a grab
# of it shows the page drawn (more than 40 colours: the matrix's balls and
# grid, not a blank window); the second one is late by the grab's own time
# (0.1 to 0.3 s a grab). Each run starts from nothing (no settings, no save/
# folder). Usage:
#   program_start_run.sh <build dir> [runs] [display number]
# Prints one line per run and the medians, in milliseconds.
set -u
build=$(cd "$1" && pwd)
runs=${2:-5}
num=${3:-$((100 + $$ % 800))}
for tool in Xvfb openbox xdotool import identify python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/bench/fresh_app_dir.sh"

work=$(mktemp -d)
prog=""
trap 'kill $prog $wm $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
display=":$num"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

times=()
mapped=()
for run in $(seq "$runs"); do
  rm -rf "$work/app" "$work/home"
  mkdir -p "$work/home"
  fresh_app_dir "$work/app" "$build" "$src"
  cd "$work/app"
  start=$(date +%s%N)
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb ./tesmira >"$work/out.txt" 2>&1 &
  prog=$!
  done_at=""
  mapped_at=""
  for _ in $(seq 2000); do
    main=""
    best=0
    for w in $(xdotool search --onlyvisible --pid "$prog" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
      area=$((${WIDTH:-0} * ${HEIGHT:-0}))
      if [ "$area" -gt "$best" ] && [ "$area" -gt 500000 ]; then best=$area; main=$w; fi
    done
    if [ -n "$main" ]; then
      [ -n "$mapped_at" ] || mapped_at=$(date +%s%N)
      colours=$(import -window "$main" png:- 2>/dev/null | identify -format %k - 2>/dev/null || echo 0)
      if [ "${colours:-0}" -gt 40 ]; then done_at=$(date +%s%N); break; fi
    fi
    sleep 0.01
  done
  kill "$prog" 2>/dev/null
  wait "$prog" 2>/dev/null
  prog=""
  cd "$work"
  [ -n "$done_at" ] || { echo "run $run: the page never came up"; cat "$work/out.txt"; exit 2; }
  ms=$(((done_at - start) / 1000000))
  echo "run $run: $ms ms (window on screen after $(((mapped_at - start) / 1000000)) ms)"
  times+=("$ms")
  mapped+=("$(((mapped_at - start) / 1000000))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: on screen $(median "${mapped[@]}") ms, grab shows the page $(median "${times[@]}") ms"
