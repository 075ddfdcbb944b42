#!/usr/bin/env bash
# Times one scroll step of each series chart page of 综合分析 in the real
# program, from the click on the scroll bar's arrow to the changed pixels on
# screen: the program in a fresh folder with the real 双色球 history, on a
# private Xvfb display (1600 x 1000) with openbox, the window maximised as it
# opens; click_to_pixels (bench/click_to_pixels.c) clicks through xdotool
# and grabs a strip of the chart until it has changed. The places are those
# of that screen size.
#   scroll_step_run.sh <build dir> [clicks] [display number]
set -u
build=$(cd "$1" && pwd)
clicks=${2:-6}
num=${3:-$((100 + $$ % 800))}
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/bench/fresh_app_dir.sh"
. "$src/bench/private_display.sh"
need_tools Xvfb openbox xdotool cc python3
work=$(mktemp -d)
prog=""
trap 'kill $prog $wm $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
build_client click_to_pixels "$src" "$work"
start_private_display "$num"
mkdir -p "$work/home"
fresh_app_dir "$work/app" "$build" "$src"
cd "$work/app"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb ./tesmira >"$work/out.txt" 2>&1 &
prog=$!
sleep 5
# page: tab x, arrow x, strip x y width height (the issue labels of the top chart)
while read -r page tab arrow sx sy sw sh; do
  xdotool mousemove "$tab" 82 click 1
  sleep 1.5
  echo "$page"
  "$work/click_to_pixels" "$sx" "$sy" "$sw" "$sh" "$clicks" xdotool mousemove "$arrow" 966 click 1
done <<'PAGES'
扩展系列一 620 12 20 280 1560 300
扩展系列二 703 12 20 495 1560 40
指标组合 783 253 260 520 1320 30
形态走势 854 12 20 575 1560 20
PAGES
