#!/usr/bin/env bash
# Starts the real program on a private X display with a window manager, in a
# fresh copy of its folder, ends it one way and reports how long the window
# and the process took to go; or, with "maximised", only checks that the main
# window opened over the whole screen. Usage:
#   real_program_exit.sh <build dir> menu|closebox|maximised [screenshot.png]
# Exit status: 0 the program ended with its window (within 0.3 s of it), or
# opened maximised, 1 it did not or lingered, 2 the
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
  maximised)
    # The screen less the window manager's title bar.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    if [ "$WIDTH" -lt 1590 ] || [ "$HEIGHT" -lt 940 ]; then
      echo "the main window opened at ${WIDTH}x${HEIGHT}, not maximised on the 1600x1000 screen"
      exit 1
    fi
    exit 0
    ;;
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

# When the main window goes and when the process ends: the user sees the
# window go, so the process must not linger after it.
start=$(date +%s%N)
gone=""
ended=""
for _ in $(seq 500); do
  now=$(date +%s%N)
  if [ -z "$gone" ] && ! xdotool getwindowname "$main" >/dev/null 2>&1; then gone=$now; fi
  if [ -z "$gone" ] && [ "$(xdotool search --onlyvisible --pid "$prog" 2>/dev/null | grep -cx "$main")" = 0 ]; then gone=$now; fi
  # A process that has exited but is not reaped yet (state Z) has ended: its
  # reaping is up to the parent, not to the program.
  state=$(awk '{print $3}' "/proc/$prog/stat" 2>/dev/null)
  if ! kill -0 "$prog" 2>/dev/null || [ "$state" = Z ]; then ended=$now; [ -n "$gone" ] || gone=$now; break; fi
  sleep 0.01
done
if [ -z "$ended" ]; then
  echo "still running 5 s after the exit"
  exit 1
fi
wait "$prog"
status=$?
echo "window gone after $(( (gone - start) / 1000000 )) ms, process ended after $(( (ended - start) / 1000000 )) ms, status $status"
[ -f "$work/app/exitset.zh" ] || { echo "no exitset.zh: the close step did not run"; exit 1; }
linger=$(( (ended - gone) / 1000000 ))
limit=${TESMIRA_EXIT_LINGER_MS:-300}
if [ "$linger" -gt "$limit" ]; then
  echo "the process outlived its window by $linger ms (limit $limit ms)"
  exit 1
fi
exit 0
