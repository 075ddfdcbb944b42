#!/usr/bin/env bash
# Starts the real program on a private X display with a window manager, in a
# fresh copy of its folder, ends it one way and reports how long the window
# and the process took to go; or, with "maximised", only checks that the main
# window opened over the whole screen; with "unmaximised", that its frame
# lies on the screen once the user undoes the maximise (a double click on the
# title bar); with "smallest", that its frame stays on the screen when,
# un-maximised and moved by the user, it is made as small as the program
# lets it be; with "transform", that 数据变换 shown the first time (after
# 定胆杀号 and 超强组号) stands by its frame below the main menu; with
# "second", that a second copy started on the same folder shows its box,
# ends when it is answered and changes no file there nor in the settings,
# and that once the first copy is killed (-9) the next one starts; with
# "pipes", that with every picture of pic/ a pipe no one writes the main
# window comes all the same and the close box ends it; with "cycles", that
# every restore of the maximise, the program's at the start and the user's
# by the frame's button after it, gives back one frame whole on the screen.
# A screen size may follow the way: maximised:1024x768. Usage:
#   real_program_exit.sh <build dir> menu|closebox|maximised|unmaximised|smallest|transform|second|pipes|cycles[:WxH] [screenshot.png]
# Exit status: 0 the program ended with its window (within 0.3 s of its own
# work and waits after it, not counting a loaded machine's delays), or
# the window stood as checked, 1 it did not or lingered, 2 the
# program or its window never came up, 77 a tool is missing.
set -u
build=$1
how=${2%%:*}
screen=1600x1000
[ "$how" != "$2" ] && screen=${2#*:}
screen_w=${screen%x*}
screen_h=${screen#*x}
shot=${3:-}
for tool in Xvfb openbox xdotool xwininfo xev xprop mkfifo setpriv; do command -v "$tool" >/dev/null || exit 77; done

. "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"
work=$(mktemp -d)
begin_session "$work"
trap 'end_session; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/home"
cp -r "$build/app/tesmira" "$build/app/pic" "$work/app/"
if [ "$how" = pipes ]; then
  for p in "$work"/app/pic/*; do rm -f "$p" && mkfifo "$p"; done
  how=closebox
fi

start_private_x "$screen" "$work/display" || exit 2

cd "$work/app"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb "${with_shell[@]}" ./tesmira >"$work/out.txt" 2>&1 &
prog=$!

# The main window: the program's largest visible window, looked for by the
# clock (a count of looks is no bound of time on a loaded machine) while the
# program runs.
main=""
deadline=$((SECONDS + patience))
while [ "$SECONDS" -lt "$deadline" ] && running "$prog"; do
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

# The frame the window manager put round a window: x y width height.
frame_of() {
  local parent
  parent=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
  xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}'
}
# Waits by the clock until the frame of window $1 has stood the
# same for a second, and prints it: the window manager and the program move
# and size it in a few steps after a maximise, an un-maximise or a show, more
# slowly on a loaded machine, and a frame read at a fixed time after was one
# of them. The second is one of the clock: a count of looks lasts longer or
# shorter with the load.
settled_frame_of() {
  local last="" now since=$EPOCHREALTIME deadline=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$deadline" ]; do
    now=$(frame_of "$1")
    if [ "$now" != "$last" ]; then
      last=$now
      since=$EPOCHREALTIME
    elif [ $(( ${EPOCHREALTIME//[.,]/} - ${since//[.,]/} )) -ge 1000000 ]; then
      break
    fi
    sleep 0.2
  done
  echo "$last"
}
# Found at its first size, maybe before the window manager framed it; what
# follows looks at it once it stands maximised.
settled_frame_of "$main" >/dev/null
# Whether a frame lies on the screen, title bar included.
on_screen() {
  local x=$1 y=$2 w=$3 h=$4
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}
# The program's visible windows, one line each.
visible_windows() { xdotool search --onlyvisible --pid "$prog" 2>/dev/null; }
# An item of the menu 组件, by the number of Down keys from its top: the keys
# go once the menu stands open, and the item is taken once it has closed,
# each looked for by the clock (a loaded machine opened it after a fixed
# half second, and the keys went to the page).
component() {
  local before popup="" w deadline=$((SECONDS + patience))
  before=" $(visible_windows | tr '\n' ' ') "
  xdotool mousemove --window "$main" 20 9 click 1
  while [ -z "$popup" ] && [ "$SECONDS" -lt "$deadline" ]; do
    for w in $(visible_windows); do
      case "$before" in *" $w "*) ;; *) popup=$w ;; esac
    done
    [ -z "$popup" ] && sleep 0.1
  done
  [ -n "$popup" ] || { echo "the menu 组件 did not open"; exit 2; }
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  while visible_windows | grep -qx "$popup" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
}

# Every file of the program's folder and of its settings, with its size,
# time and content.
snapshot() {
  find "$work/app" "$work/home" -printf '%p %s %T@\n' | sort
  find "$work/app" "$work/home" -type f -exec md5sum {} + | sort
}
# Starts another copy in the folder: its pid in $other, its output in $1.
start_copy() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb "${with_shell[@]}" ./tesmira >"$1" 2>&1 &
  other=$!
}
# Whether process $1 shows a window of more than 500000 pixels.
shows_main_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    [ $((${WIDTH:-0} * ${HEIGHT:-0})) -gt 500000 ] && return 0
  done
  running "$1" || return 2
  return 1
}

# What the X server tells of the main window, read from here on (for the
# ways that end the program): its unmap or destroy is when the user saw it
# go. xev has chosen its events once a property set on the window reaches it.
watch_window() {
  coproc going { exec xev -id "$main" -event structure -event property 2>/dev/null; }
  exec {heard}<&"${going[0]}"
  mkfifo "$work/pause"
  exec {pause}<>"$work/pause"
  local line deadline=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$deadline" ]; do
    xprop -id "$main" -f _TESMIRA_WATCHED 8s -set _TESMIRA_WATCHED 1
    while read -r -t 1 -u "$heard" line; do
      [[ $line == *_TESMIRA_WATCHED* ]] && return 0
    done
  done
  echo "xev heard nothing of the main window"
  exit 2
}
case "$how" in menu | closebox) watch_window ;; esac

case "$how" in
  second)
    [ -f "$work/app/tesmira.lock" ] || { echo "no lock beside the data while the program runs"; exit 1; }
    before=$(snapshot)
    start_copy "$work/out2.txt"
    second=$other
    box=$(wait_for first_window_of "$second") || { echo "the second copy showed no box"; cat "$work/out2.txt"; exit 1; }
    [ -n "$shot" ] && sleep 0.5 && import -window root "$shot" 2>/dev/null
    grep -qF "程序文件夹 $work/app/ 正由另一个正在运行的本软件（进程号 $prog）使用" "$work/out2.txt" ||
      { echo "the second copy did not say the folder is in use:"; cat "$work/out2.txt"; exit 1; }
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key --window "$box" Return
    ends "$second" || { echo "the second copy still runs after its box was answered"; exit 1; }
    wait "$second"
    status=$?
    [ "$status" = 1 ] || { echo "the second copy ended with status $status"; exit 1; }
    after=$(snapshot)
    if [ "$before" != "$after" ]; then
      echo "the second copy changed files:"
      diff <(echo "$before") <(echo "$after")
      exit 1
    fi
    # The first copy killed as a crash would end it: its lock stays behind and blocks nothing.
    kill -9 "$prog"
    wait "$prog" 2>/dev/null
    [ -f "$work/app/tesmira.lock" ] || { echo "the killed copy left no lock file: the test shows nothing"; exit 1; }
    start_copy "$work/out3.txt"
    third=$other
    wait_for shows_main_window "$third" && exit 0
    echo "after the first copy was killed, the next one did not open its main window:"
    cat "$work/out3.txt"
    exit 1
    ;;
  unmaximised)
    read -r x y w h < <(settled_frame_of "$main")
    if [ "$w" -lt "$screen_w" ] || [ "$h" -lt "$screen_h" ]; then
      echo "the main window opened in a frame of ${w}x${h} at $x,$y, not maximised on the $screen screen"
      exit 1
    fi
    xdotool mousemove $((screen_w / 2)) 8 click --repeat 2 --delay 80 1
    read -r x y w h < <(settled_frame_of "$main")
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    if [ "$w" -ge "$screen_w" ] && [ "$h" -ge "$screen_h" ]; then echo "the double click did not undo the maximise"; exit 1; fi
    on_screen "$x" "$y" "$w" "$h" || { echo "un-maximised, the frame stands at $x,$y ${w}x${h}, off the $screen screen"; exit 1; }
    exit 0
    ;;
  cycles)
    # The frame's maximise button toggles the maximise: openbox's title bar
    # ends in iconify, maximise and close, each some 12 pixels wide with 2
    # between them and 4 from the frame's right edge.
    frame_button() {
      local x y w h
      read -r x y w h < <(frame_of "$main")
      xdotool mousemove $((x + w - 27)) $((y + 10)) click 1
    }
    maximised() { [[ $(xprop -id "$main" _NET_WM_STATE) == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]; }
    # Waits by the clock for the window manager's state to be (or not be)
    # maximised, and then for the frame to stand still.
    settled_in_state() {
      local deadline=$((SECONDS + patience))
      until { [ "$1" = yes ] && maximised; } || { [ "$1" = no ] && ! maximised; }; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
      done
      settled_frame_of "$main"
    }
    settled_in_state yes >/dev/null || { echo "the main window did not open maximised"; exit 1; }
    first=""
    for cycle in 1 2 3 4; do
      frame_button
      frame=$(settled_in_state no) || { echo "cycle $cycle: the frame's button did not undo the maximise"; exit 1; }
      read -r x y w h <<<"$frame"
      [ "$cycle" = 1 ] && [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
      on_screen "$x" "$y" "$w" "$h" ||
        { echo "cycle $cycle: restored, the frame stands at $x,$y ${w}x${h}, off the $screen screen"; exit 1; }
      if [ "$w" -ge "$screen_w" ] && [ "$h" -ge "$screen_h" ]; then
        echo "cycle $cycle: restored, the frame kept the maximised size (${w}x${h} at $x,$y)"
        exit 1
      fi
      [ -n "$first" ] || first=$frame
      [ "$frame" = "$first" ] ||
        { echo "cycle $cycle: restored to $frame (x y width height), the first restore to $first"; exit 1; }
      frame_button
      read -r x y w h < <(settled_in_state yes) || { echo "cycle $cycle: the frame's button did not maximise"; exit 1; }
      [ "$w" = "$screen_w" ] && [ "$h" = "$screen_h" ] ||
        { echo "cycle $cycle: maximised, the frame stands at $x,$y ${w}x${h}"; exit 1; }
    done
    exit 0
    ;;
  smallest)
    # Un-maximised, moved right a little by the user and then asked to be
    # smaller than the program allows: the least size the program keeps
    # must not leave the right edge and the close box off the screen.
    # Each step once the one before stands: the un-maximise heard of and
    # the frame still, the move's frame still, the size's frame still.
    xdotool mousemove $((screen_w / 2)) 8 click --repeat 2 --delay 80 1
    un_maximised() { [[ $(xprop -id "$main" _NET_WM_STATE) != *_NET_WM_STATE_MAXIMIZED_HORZ* ]]; }
    wait_for un_maximised || { echo "the double click did not undo the maximise"; exit 1; }
    settled_frame_of "$main" >/dev/null
    xdotool windowmove "$main" 61 40
    moved() { local x; read -r x _ < <(frame_of "$main"); [ "$x" -ge 50 ]; }
    wait_for moved
    read -r x y w h < <(settled_frame_of "$main")
    [ "$x" -ge 50 ] || { echo "the user's move to x = 61 did not happen (the frame stands at $x,$y)"; exit 1; }
    before_size="$x $y $w $h"
    xdotool windowsize "$main" 300 300
    resized() { [ "$(frame_of "$main")" != "$before_size" ]; }
    wait_for resized
    read -r x y w h < <(settled_frame_of "$main")
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    [ "$w" -lt "$screen_w" ] || { echo "the window did not get smaller (${w}x${h} at $x,$y)"; exit 1; }
    on_screen "$x" "$y" "$w" "$h" || { echo "at its least size the frame stands at $x,$y ${w}x${h}, off the $screen screen"; exit 1; }
    exit 0
    ;;
  transform)
    component 7
    component 1
    component 8
    # 数据变换: the program's largest visible window but the main one,
    # looked for by the clock.
    bh=""
    deadline=$((SECONDS + patience))
    while [ -z "$bh" ] && [ "$SECONDS" -lt "$deadline" ]; do
      best=0
      for w in $(visible_windows); do
        [ "$w" = "$main" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
        area=$((${WIDTH:-0} * ${HEIGHT:-0}))
        if [ "$area" -gt "$best" ] && [ "$area" -gt 100000 ]; then best=$area; bh=$w; fi
      done
      [ -z "$bh" ] && sleep 0.1
    done
    [ -n "$bh" ] || { echo "数据变换 did not open"; exit 2; }
    read -r x y w h < <(settled_frame_of "$bh")
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    # The main window's inside starts at its top; its menu is about 20 pixels high.
    menu_bottom=$(( $(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}') + 19 ))
    on_screen "$x" "$y" "$w" "$h" || { echo "数据变换's frame stands at $x,$y ${w}x${h}, off the $screen screen"; exit 1; }
    [ "$y" -ge "$menu_bottom" ] || { echo "数据变换's frame stands at $x,$y, over the main menu (to $menu_bottom)"; exit 1; }
    exit 0
    ;;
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
    # The key goes once the question stands with the focus.
    before=" $(visible_windows | tr '\n' ' ') "
    xdotool mousemove --window "$main" 197 9 click 1
    asked() {
      local w active
      active=$(xdotool getactivewindow 2>/dev/null) || return 1
      for w in $(visible_windows); do
        case "$before" in *" $w "*) ;; *) [ "$w" = "$active" ] && return 0 ;; esac
      done
      running "$prog" || return 2
      return 1
    }
    wait_for asked || { echo "退出 asked nothing"; exit 1; }
    [ -n "$shot" ] && import -window root "$shot" 2>/dev/null
    xdotool key Return
    ;;
  closebox)
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool key alt+F4
    ;;
esac

# When the main window goes and when the process ends: the user sees the
# window go, so the process must not linger after it. The window's going is
# heard from the X server (its unmap or destroy, through xev) and the process
# is looked at with the shell's own builtins, starting no program: a look
# that ran xdotool and awk took up to half a second on a loaded machine, and
# the time between two looks was counted as the program's (502 ms at load
# 20 of a program that ended at once). What is held against the limit is the
# least the process outlived its window, from when its going was heard to
# the last look that still found the process, less the time the program
# stood ready to run while the machine gave it no processor (the system's
# count of it, where it keeps one): what is left is the program's own work
# and its own waits, whatever the load beside it.
alive() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$prog/stat" || return 1
  [ "$state" != Z ] || return 1
  # Nanoseconds on a processor, then ready and waiting for one.
  read -r _ starved _ 2>/dev/null <"/proc/$prog/schedstat" || starved=0
}
# Microseconds of a time of $EPOCHREALTIME (its point is the locale's).
us() { echo "${1//[.,]/}"; }
ms_between() { echo $(( ($(us "$2") - $(us "$1")) / 1000 )); }
start=$EPOCHREALTIME
gone=""
seen_alive=$start
ended=""
deadline=$((SECONDS + patience))
while [ "$SECONDS" -lt "$deadline" ]; do
  look=$EPOCHREALTIME
  if ! alive; then ended=$look; break; fi
  seen_alive=$look
  starved_seen=$starved
  # A pause of 5 ms that starts no program: on xev's output while it runs,
  # on a pipe that never speaks once it ended.
  if read -r -t 0.005 -u "$heard" line; then
    if [ -z "$gone" ] && [[ $line == UnmapNotify* || $line == DestroyNotify* ]]; then
      gone=$EPOCHREALTIME
      starved_gone=$starved
    fi
  elif [ $? -le 128 ]; then
    heard=$pause
  fi
done
if [ -z "$ended" ]; then
  echo "still running $patience s after the exit"
  exit 1
fi
[ -n "$gone" ] || { gone=$ended; starved_gone=$starved_seen; }
wait "$prog"
status=$?
outlived=0
[ "$(us "$seen_alive")" -gt "$(us "$gone")" ] && outlived=$(ms_between "$gone" "$seen_alive")
starved_ms=$(( (starved_seen - starved_gone) / 1000000 ))
linger=$(( outlived - starved_ms ))
echo "window gone after $(ms_between "$start" "$gone") ms, process ended after" \
  "$(ms_between "$start" "$seen_alive") - $(ms_between "$start" "$ended") ms, status $status;" \
  "it outlived its window by $outlived ms, $starved_ms ms of them waiting for a processor"
[ -f "$work/app/exitset.zh" ] || { echo "no exitset.zh: the close step did not run"; exit 1; }
limit=${TESMIRA_EXIT_LINGER_MS:-300}
if [ "$linger" -gt "$limit" ]; then
  echo "the process outlived its window by $linger ms of its own (limit $limit ms)"
  exit 1
fi
exit 0
