# Sourced by the scripts that run the real program on a screen of their own.

# Every wait here and in the scripts catches a hang, it does not time the
# machine: it ends as soon as its event comes and gives up only after this
# many seconds by the clock. A bound of 6 s for the sanitized program's end
# after its close failed runs with nothing wrong on a machine at load 25.
patience=240

# The processes a script starts, and whatever they start in turn, carry the
# name of its session ($1, a name no other run has: the script's work
# folder) in their environment, so that end_session finds every one of them
# however the script ends. Call it before anything is started.
# Nothing of the session speaks to the desktop's session manager: openbox
# and a Qt program given one (SESSION_MANAGER, set in a desktop's terminal)
# register with it at their start and wait for its answer before anything
# else (openbox ran its startup command only after it), which a busy session
# manager gave late or never; and the desktop's session had no business with
# them.
begin_session() {
  export TESMIRA_X_SESSION=$1
  unset SESSION_MANAGER
}
# The processes of the session standing now (not this shell nor its
# subshells, which keep the environment they were started with; not a
# process that has exited and waits to be reaped).
session_pids() {
  local found
  found=$(env -u TESMIRA_X_SESSION grep -lzxF "TESMIRA_X_SESSION=$TESMIRA_X_SESSION" /proc/[0-9]*/environ 2>/dev/null)
  found=${found//\/proc\//}
  echo "${found//\/environ/}"
}
# Ends every process of the session, for the script's trap on EXIT: asked to
# end first (an X server asked leaves no socket behind), killed if it still
# stands after a while. A pid kept in a variable may be that of another
# run's process by then (an X server of a test going on at once), once the
# one it named was reaped.
end_session() {
  [ -n "${TESMIRA_X_SESSION:-}" ] || return 0
  local pids deadline=$((SECONDS + 10))
  pids=$(session_pids)
  [ -n "$pids" ] && kill $pids 2>/dev/null
  while [ -n "$pids" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
    pids=$(session_pids)
  done
  [ -n "$pids" ] && kill -9 $pids 2>/dev/null
  wait 2>/dev/null
  return 0
}
# Put before a command started in the background, makes it end with this
# shell however the shell ends (killed alone with -9 too, where no trap
# runs). A command, not a function: one run in the background is a subshell
# of its own that the command's end would wait on.
with_shell=(setpriv --pdeathsig KILL)

# Runs the command until it succeeds (status 0), every 0.1 s, for up to
# $patience s by the clock; status 1 goes on waiting, any other ends the wait
# at once (what it waits for will not come). Returns the command's last status.
wait_for() {
  local deadline=$((SECONDS + patience)) status
  while :; do
    "$@"
    status=$?
    [ "$status" = 1 ] || return "$status"
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# Whether process $1 runs (one that has exited but is not reaped yet, state
# Z, has ended).
running() {
  local state
  kill -0 "$1" 2>/dev/null || return 1
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" || return 1
  [ "$state" != Z ]
}
# Whether a process ends, waited for by the clock.
ends() {
  wait_for has_ended "$1"
}
has_ended() { ! running "$1"; }
# The first visible window of process $1, printed once it stands; 2 at once
# when the process has ended.
first_window_of() {
  local w
  w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)
  [ -n "$w" ] && { echo "$w"; return 0; }
  running "$1" || return 2
  return 1
}

# 0 once file $2 passes the test $1 (-s: holds something, -e: exists), 2 at
# once when process $3, which was to make it, has ended.
made() {
  test "$1" "$2" && return 0
  running "$3" || return 2
  return 1
}
# Whether the X server of $DISPLAY answers; 2 once its process $1 has ended.
answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
  running "$1" || return 2
  return 1
}

# Starts Xvfb with a screen of $1 (WxH) and openbox on it, with DISPLAY set;
# their pids in xpid and wm. Xvfb picks a free display itself and names it
# once it is up (into the file $2): one made from the process number was at
# times that of another run going on at once, and the program came up on the
# other run's screen. Returns once openbox manages windows, 2 (saying why,
# with what the server or openbox said) when no display or no window manager
# came.
start_private_x() {
  "${with_shell[@]}" Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$2" >"$2.xlog" 2>&1 &
  xpid=$!
  wait_for made -s "$2" "$xpid" || { echo "Xvfb gave no display number:"; cat "$2.xlog"; return 2; }
  DISPLAY=":$(head -1 "$2")"
  export DISPLAY
  wait_for answers "$xpid" || { echo "Xvfb did not answer on $DISPLAY:"; cat "$2.xlog"; return 2; }
  # A window mapped while openbox is still starting is never mapped: it
  # takes the map request and drops it, and the program's first box stood
  # unseen for good while the start waited on it. Openbox runs its startup
  # command once it manages windows; until then nothing is started here.
  # Its settings are the system's, not the user's (whose placement rules or
  # theme would move the windows the scripts check), and its log and
  # sessions go to a folder of the run's own, not to one every run at once
  # writes.
  rm -f "$2.wm"
  mkdir -p "$2.wmhome"
  XDG_CONFIG_HOME="$2.wmhome" XDG_CACHE_HOME="$2.wmhome" \
    "${with_shell[@]}" openbox --sm-disable --startup "touch '$2.wm'" >"$2.wmlog" 2>&1 &
  wm=$!
  wait_for made -e "$2.wm" "$wm" || { echo "openbox did not come up on $DISPLAY:"; cat "$2.wmlog"; return 2; }
}
