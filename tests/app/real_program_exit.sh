#!/usr/bin/env bash
# Starts the real program on a private X display with a window manager, in a
# fresh copy of its folder, ends it one way and reports how long it took to
# exit. Usage: real_program_exit.sh <build dir> menu|closebox [screenshot.png]
# Exit status: 0 the program ended within the limit, 1 it did not, 2 the
# program or its window never came up, 77 a tool is missing.
set -u
build=$1
how=$2
shot=${3:-}
for tool in Xvfb openbox xdotool; do command -v "$tool" >/dev/null || exit 77; done

work=$(mktemp -d)
trap 'kill $prog $wm $xpid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/home"
cp -r "$build/app/tesmira" "$build/app/pic" "$work/app/"
[ -f "$build/app/help.htm" ] && cp "$build/app/help.htm" "$work/app/"

display=":$((100 + $$ % 800))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

cd "$work/app"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb ./tesmira >"$work/out.txt" 2>&1 &
prog=$!

# The main window: the program's largest visible window.
main=""
for _ in $(seq 100); do
  best=0
  for w in $(xdotool search --onlyvisible --pid "$prog" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    area=$((${WIDTH:-0} * ${HEIGHT:-0}))
    if [ "$area" -gt "$best" ] && [ "$area" -gt 500000 ]; then best=$area; main=$w; fi
  done
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "no main window"; cat "$work/out.txt"; exit 2; }
sleep 1

case "$how" in
  menu)
    # 退出 on the menu bar, then 是 (the question's default button).
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove --window "$main" 197 9 click 1
    sleep 1
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    xdotool key Return
    ;;
  closebox)
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool key alt+F4
    ;;
esac

start=$(date +%s%N)
for _ in $(seq 50); do
  kill -0 "$prog" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$prog" 2>/dev/null; then
  echo "still running 5 s after the exit"
  exit 1
fi
wait "$prog"
echo "exited in $(( ($(date +%s%N) - start) / 1000000 )) ms, status $?"
[ -f "$work/app/exitset.zh" ] || { echo "no exitset.zh: the close step did not run"; exit 1; }
exit 0
