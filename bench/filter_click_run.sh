#!/usr/bin/env bash
# Times 常规过滤 in the real program, from the click to the last changed
# pixels of the result list: on a private X display (1600 x 1000, Xvfb picks
# its number) with openbox, the program in a fresh folder with the real
# 双色球 history, 超强组号 opened from the menu and nothing ticked, so the run
# keeps every one of the 1,107,568 combinations of 6 of 33 and the banner
# stands while it runs. click_to_pixels (bench/click_to_pixels.c) clicks
# through xdotool and grabs a strip across the result list until it has
# changed and then stayed the same for 150 ms. Builds given together are run
# in pairs, each round in the other order than the one before, a fresh
# program each time. Usage:
#   filter_click_run.sh <rounds> <clicks a run> <build dir> [<build dir> ...]
# Prints, per run, the build and the clicks' last-change times in milliseconds.
set -u
rounds=$1
clicks=$2
shift 2
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/bench/fresh_app_dir.sh"
. "$src/bench/private_display.sh"
need_tools Xvfb openbox xdotool cc python3
work=$(mktemp -d)
prog=""
trap 'kill $prog $wm $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
build_client click_to_pixels "$src" "$work"
. "$src/tests/app/private_x.sh"
start_private_x 1600x1000 "$work/display" || exit 2

# The places on the 1600 x 1000 screen, the main window maximised: the 常规过滤
# button of the condition panel, and a strip across the result list's rows.
filter_x=${FILTER_X:-86}
filter_y=${FILTER_Y:-531}
strip="${STRIP:-0 640 1600 40}"

one_run() {
  local build=$1
  rm -rf "$work/app" "$work/home"
  mkdir -p "$work/home"
  fresh_app_dir "$work/app" "$build" "$src"
  (cd "$work/app" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb exec ./tesmira \
     >"$work/out.txt" 2>&1) &
  prog=$!
  sleep 6
  # 组件 → 超强组号, the menu's first item.
  xdotool mousemove 21 27 click 1
  sleep 0.7
  xdotool key Down Return
  sleep 3
  [ -n "${SHOT:-}" ] && import -window root "$SHOT" 2>/dev/null
  # shellcheck disable=SC2086
  "$work/click_to_pixels" $strip "$clicks" xdotool mousemove "$filter_x" "$filter_y" click 1 |
    sed 's/.*last change \([0-9.]*\) ms/\1/' | tr '\n' ' '
  kill "$prog" 2>/dev/null
  wait "$prog" 2>/dev/null
  prog=""
}

for round in $(seq "$rounds"); do
  order=("${builds[@]}")
  if [ $((round % 2)) = 0 ]; then
    order=()
    for ((i = ${#builds[@]} - 1; i >= 0; i--)); do order+=("${builds[i]}"); done
  fi
  for b in "${order[@]}"; do
    echo "round $round $b: $(one_run "$b")(load $(cut -d' ' -f1 /proc/loadavg))"
  done
done
