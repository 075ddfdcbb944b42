# Sourced by the scripts that run the real program on a screen of their own.

# Starts Xvfb with a screen of $1 (WxH) and openbox on it, with DISPLAY set;
# their pids in xpid and wm. Xvfb picks a free display itself and names it
# once it is up (into the file $2): one made from the process number was at
# times that of another run going on at once, and the program came up on the
# other run's screen. Returns once openbox manages windows, 2 when no display
# or no window manager came within 30 s by the clock.
start_private_x() {
  local deadline=$((SECONDS + 30)) number
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$2" >/dev/null 2>&1 &
  xpid=$!
  until [ -s "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "Xvfb gave no display number"; return 2; }
    sleep 0.1
  done
  number=$(head -1 "$2")
  export DISPLAY=":$number"
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "Xvfb did not answer on $DISPLAY"; return 2; }
    sleep 0.1
  done
  # A window mapped while openbox is still starting is never mapped: it
  # takes the map request and drops it, and the program's first box stood
  # unseen for good while the start waited on it. Openbox runs its startup
  # command once it manages windows; until then nothing is started here.
  rm -f "$2.wm"
  openbox --startup "touch '$2.wm'" >/dev/null 2>&1 &
  wm=$!
  until [ -e "$2.wm" ]; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$wm" 2>/dev/null; then
      echo "openbox did not come up on $DISPLAY"
      return 2
    fi
    sleep 0.05
  done
}

# Whether a process ends within 5 s by the clock (a process that has exited
# but is not reaped yet, state Z, has ended).
ends() {
  local state deadline=$((SECONDS + 6))
  while [ "$SECONDS" -lt "$deadline" ]; do
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)
    if ! kill -0 "$1" 2>/dev/null || [ "$state" = Z ]; then return 0; fi
    sleep 0.1
  done
  return 1
}
