#!/usr/bin/env bash
# Starts the real program on a private X display with a window manager, in a
# fresh copy of its folder that holds what a case leaves under the name
# tesmira.lock, and checks that the start goes on to the main window (boxes
# of the start answered with Return) or, for "fulldisk", that a second copy
# is refused beside the first. Cases:
#   empty, garbage, folder, link, foreign   such a tesmira.lock, no process holding it
#   copy       a copy of the folder made while the program runs there, started beside it
#   nolocks    the system refuses every lock (preloaded shim): the box says what cannot
#              be guaranteed and the start goes on; so does the next start after a kill -9
#   readonly   a read-only folder holding a killed run's lock, started as an ordinary user
#   rootlock   a user's folder holding a killed root run's lock (root's, 0644), as that user
#              (in both, a second copy of that user is refused beside the first)
#   fulldisk   a full tmpfs: the first copy runs, the second is refused with its box
#   nosync     the start syncs nothing of tesmira.lock to the disk
#   ends       a program closed by the user removes its lock file
#   pipe, device  such a tesmira.lock (not made by the program) stands after it is closed
#   deleted    the running copy's tesmira.lock deleted: a second start is refused and
#              leaves no tesmira.lock behind
#   moved      the running copy's folder renamed, a new folder of the old name with a
#              copy of its own: the first copy's exit save lands in its own folder, and its
#              lock file goes from there, the other copy's left as it was
# Usage: folder_lock_start.sh <build dir> <case> [screenshot.png]
# Exit status: 0 as checked, 1 not, 2 the program or its window never came
# up, 77 a tool is missing, 78 the case cannot be set up here (no mount, no
# other user).
set -u
build=$1
case_name=$2
shot=${3:-}
for tool in Xvfb openbox xdotool xprop setpriv; do command -v "$tool" >/dev/null || exit 77; done
shim="$(cd "$build" && pwd)/tests/libtesmira_lock_shim.so"
# AddressSanitizer's runtime must come first among the preloaded libraries.
asan=$(ldd "$build/app/tesmira" 2>/dev/null | awk '/libasan/ {print $3}')
preload=$shim
[ -n "$asan" ] && preload="$asan:$shim"

. "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"
work=$(mktemp -d)
chmod 755 "$work"
begin_session "$work"
mounted=""
cleanup() {
  end_session
  [ -n "$mounted" ] && umount -l "$mounted"
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/app" "$work/home"
cp -r "$build/app/tesmira" "$build/app/pic" "$work/app/"

start_private_x 1280x1024 "$work/display" || exit 2

# Starts the program of folder $1 with its output in $2, as the user $3
# (root when empty) and with the environment that follows; its pid in $prog.
start_in() {
  local folder=$1 out=$2 user=$3
  shift 3
  local as=()
  [ -n "$user" ] && as=(--reuid="$user" --regid="$user" --clear-groups)
  (cd "$folder" && exec "${with_shell[@]}" "${as[@]}" env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
     QT_QPA_PLATFORM=xcb "$@" ./tesmira >"$out" 2>&1) &
  prog=$!
}
# Waits by the clock for the main window of process $1 (its
# largest visible window), answering each box of the start with Return; the
# first box is shot when $2 names a file. 0 once the main window stands. A
# count of polls was no bound of time: on a loaded machine each look costs
# several runs of xdotool, and the start itself takes longer. A box is
# answered once it has the focus, and looked for again once it is gone:
# after a count of looks and a fixed half second it was at times answered
# before it had the focus, or again as it went.
main_window_of() {
  local p=$1 boxshot=${2:-} w any deadline=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$deadline" ]; do
    any=""
    for w in $(xdotool search --onlyvisible --pid "$p" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
      if [ $((${WIDTH:-0} * ${HEIGHT:-0})) -gt 500000 ]; then main=$w; return 0; fi
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && any=$w
    done
    if [ -n "$any" ]; then
      xdotool windowactivate "$any" >/dev/null 2>&1
      if wait_for has_the_focus "$any" "$p"; then
        # Shot as the user sees it, drawn: a picture only, no step waits on it.
        if [ -n "$boxshot" ]; then sleep 0.5; import -window root "$boxshot" 2>/dev/null; boxshot=""; fi
        xdotool key Return
        wait_for box_gone "$any" "$p"
      fi
      continue
    fi
    running "$p" || return 1
    sleep 0.1
  done
  return 1
}
# Whether window $1 of process $2 has the focus; 2 once it is gone or the process ended.
has_the_focus() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
  box_gone "$1" "$2" && return 2
  return 1
}
# Whether window $1 of process $2 is no longer shown (or the process ended).
box_gone() {
  running "$2" || return 0
  xdotool search --onlyvisible --pid "$2" 2>/dev/null | grep -qx "$1" && return 1
  return 0
}
refused() { grep -q "正由另一个正在运行的本软件" "$1"; }
# Whether the start of process $1 (output in $2) was refused; 2 once it
# ended without saying so.
said_refused() {
  refused "$2" && return 0
  running "$1" || refused "$2" || return 2
  return 1
}
# A first run killed as a crash would end it, leaving its lock behind.
killed_run_in() {
  start_in "$1" "$work/killed.txt" ""
  main_window_of "$prog" || { echo "the first run did not come up"; cat "$work/killed.txt"; exit 2; }
  kill -9 "$prog"
  wait "$prog" 2>/dev/null
  [ -e "$1/tesmira.lock" ] || { echo "the killed run left no lock: the case shows nothing"; exit 1; }
}
# The start of the folder's program goes on to its main window, unrefused.
starts() {
  local folder=$1 out=$2 user=${3:-}
  start_in "$folder" "$out" "$user"
  if ! main_window_of "$prog" "$shot"; then
    echo "the program did not open its main window:"
    cat "$out"
    exit 1
  fi
  if refused "$out"; then echo "the start said another copy uses the folder:"; cat "$out"; exit 1; fi
  [ -n "$shot" ] && sleep 1 && import -window root "${shot%.png}-main.png" 2>/dev/null
  return 0
}

# The second start of process $1 (output in $2) is refused, its box answered,
# and it ends.
refused_and_ends() {
  local p=$1 out=$2 box=""
  wait_for said_refused "$p" "$out" || { echo "the second start was not refused:"; cat "$out"; exit 1; }
  box=$(wait_for first_window_of "$p") || { echo "the refused copy showed no box"; exit 1; }
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key Return
  ends "$p" || { echo "the refused copy still runs after its box was answered"; exit 1; }
}
# Closes the main window $1 of process $2 by its close box (alt+F4).
closed() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  xdotool key alt+F4
  ends "$2" || { echo "the program did not end"; exit 1; }
}

app="$work/app"
case "$case_name" in
  empty) : >"$app/tesmira.lock"; starts "$app" "$work/out.txt" ;;
  garbage) printf '\377\000\027garbage\n\n\376' >"$app/tesmira.lock"; starts "$app" "$work/out.txt" ;;
  folder) mkdir "$app/tesmira.lock"; starts "$app" "$work/out.txt" ;;
  link)
    echo kept >"$work/target"
    ln -s "$work/target" "$app/tesmira.lock"
    starts "$app" "$work/out.txt"
    [ "$(cat "$work/target")" = kept ] || { echo "the start wrote through the link"; exit 1; }
    ;;
  foreign) printf '424242\ntesmira\notherpc\n' >"$app/tesmira.lock"; starts "$app" "$work/out.txt" ;;
  copy)
    start_in "$app" "$work/first.txt" ""
    first=$prog
    main_window_of "$first" || { echo "the first copy did not come up"; cat "$work/first.txt"; exit 2; }
    cp -a "$app" "$work/copy"
    [ -f "$work/copy/tesmira.lock" ] || { echo "the copy holds no lock file: the case shows nothing"; exit 1; }
    starts "$work/copy" "$work/out.txt"
    running "$first" || { echo "the first copy ended"; exit 1; }
    ;;
  nolocks)
    [ -f "$shim" ] || { echo "no $shim"; exit 2; }
    for round in 1 2; do
      start_in "$app" "$work/out$round.txt" "" LD_PRELOAD="$preload" TESMIRA_SHIM_NO_LOCKS=1
      main_window_of "$prog" "$([ "$round" = 2 ] && echo "$shot")" ||
        { echo "start $round did not open its main window:"; cat "$work/out$round.txt"; exit 1; }
      grep -qF "程序文件夹 $app/ 所在的文件系统不能给 tesmira.lock 加锁" "$work/out$round.txt" ||
        { echo "start $round did not say what cannot be guaranteed:"; cat "$work/out$round.txt"; exit 1; }
      refused "$work/out$round.txt" && { echo "start $round was refused"; exit 1; }
      kill -9 "$prog"
      wait "$prog" 2>/dev/null
    done
    ;;
  readonly | rootlock)
    id nobody >/dev/null 2>&1 || exit 78
    killed_run_in "$app"
    chmod 0644 "$app/tesmira.lock"
    chmod -R a+rX "$app"
    chown -R nobody "$work/home"
    if [ "$case_name" = readonly ]; then
      chmod -R a-w "$app"
    else
      chown -R nobody "$app"
      chown root "$app/tesmira.lock"
    fi
    setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null || exit 78
    starts "$app" "$work/out.txt" 65534
    # The lock that user holds keeps that user's second copy out.
    start_in "$app" "$work/second.txt" 65534
    wait_for said_refused "$prog" "$work/second.txt" || { echo "a second copy of that user was not refused:"; cat "$work/second.txt"; exit 1; }
    ;;
  fulldisk)
    size=$(( $(du -sk "$app" | cut -f1) + 2048 ))
    mkdir "$work/disk"
    mount -t tmpfs -o size="${size}k" tmpfs "$work/disk" 2>/dev/null || exit 78
    mounted="$work/disk"
    cp -a "$app" "$work/disk/app"
    app="$work/disk/app"
    dd if=/dev/zero of="$work/disk/fill" bs=64k >/dev/null 2>&1
    dd if=/dev/zero of="$work/disk/fill2" bs=1 >/dev/null 2>&1
    start_in "$app" "$work/first.txt" ""
    first=$prog
    main_window_of "$first" || { echo "the first copy did not come up"; cat "$work/first.txt"; exit 2; }
    start_in "$app" "$work/second.txt" ""
    second=$prog
    wait_for said_refused "$second" "$work/second.txt" ||
      { echo "the second copy on the full disk was not refused:"; cat "$work/second.txt"; exit 1; }
    box=$(wait_for first_window_of "$second") ||
      { echo "the refused copy showed no box"; cat "$work/second.txt"; wait "$second"; echo "status $?"; exit 1; }
    [ -n "$shot" ] && sleep 0.7 && import -window root "$shot" 2>/dev/null
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
    ends "$second" || { echo "the refused copy still runs after its box was answered"; exit 1; }
    running "$first" || { echo "the first copy ended"; exit 1; }
    ;;
  nosync)
    [ -f "$shim" ] || { echo "no $shim"; exit 2; }
    start_in "$app" "$work/out.txt" "" LD_PRELOAD="$preload" TESMIRA_SHIM_SYNC_LOG="$work/sync.log"
    main_window_of "$prog" || { echo "the program did not open its main window:"; cat "$work/out.txt"; exit 2; }
    [ -e "$app/tesmira.lock" ] || { echo "no lock beside the data while the program runs"; exit 1; }
    if [ -s "$work/sync.log" ]; then echo "the start synced its lock to the disk:"; cat "$work/sync.log"; exit 1; fi
    ;;
  ends)
    starts "$app" "$work/out.txt"
    [ -f "$app/tesmira.lock" ] || { echo "no lock beside the data while the program runs"; exit 1; }
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool key alt+F4
    ends "$prog" || { echo "the program did not end"; exit 1; }
    [ -e "$app/tesmira.lock" ] && { echo "the program that ended left its lock file"; exit 1; }
    ;;
  pipe | device)
    if [ "$case_name" = pipe ]; then mkfifo "$app/tesmira.lock"; else mknod "$app/tesmira.lock" c 1 3; fi
    starts "$app" "$work/out.txt"
    closed "$main" "$prog"
    if [ "$case_name" = pipe ]; then test -p "$app/tesmira.lock"; else test -c "$app/tesmira.lock"; fi ||
      { echo "the program removed a $case_name it never made"; ls -l "$app"; exit 1; }
    ;;
  deleted)
    starts "$app" "$work/out.txt"
    rm "$app/tesmira.lock"
    start_in "$app" "$work/second.txt" ""
    refused_and_ends "$prog" "$work/second.txt"
    [ -e "$app/tesmira.lock" ] && { echo "the refused start left a tesmira.lock behind"; exit 1; }
    ;;
  moved)
    starts "$app" "$work/out.txt"
    first=$prog
    first_main=$main
    mv "$app" "$work/moved-app"
    start_in "$work/moved-app" "$work/second.txt" ""
    refused_and_ends "$prog" "$work/second.txt"
    mkdir "$app"
    cp -r "$build/app/tesmira" "$build/app/pic" "$app/"
    starts "$app" "$work/third.txt"
    third=$prog
    closed "$first_main" "$first"
    [ -f "$work/moved-app/exitset.zh" ] || { echo "the first copy's exit save is not in its own folder"; exit 1; }
    [ -e "$app/exitset.zh" ] && { echo "the first copy's exit save landed in the other copy's folder"; exit 1; }
    running "$third" || { echo "the copy on the new folder ended"; exit 1; }
    [ -e "$work/moved-app/tesmira.lock" ] && { echo "the first copy left its lock file in its renamed folder"; exit 1; }
    [ -f "$app/tesmira.lock" ] || { echo "the first copy removed the other copy's lock file"; exit 1; }
    [ "$(head -n 1 "$app/tesmira.lock")" = "$third" ] || { echo "the other copy's lock file was changed"; exit 1; }
    ;;
  *) echo "no case $case_name"; exit 2 ;;
esac
exit 0
