# Sourced by the scripts that run the real program on a screen of their own.

# Starts Xvfb with a screen of $1 (WxH) and openbox on it, with DISPLAY set;
# their pids in xpid and wm. Xvfb picks a free display itself and names it
# once it is up (into the file $2): one made from the process number was at
# times that of another run going on at once, and the program came up on the
# other run's screen. Returns 2 when no display came.
start_private_x() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$2" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 100); do [ -s "$2" ] && break; sleep 0.1; done
  local number
  number=$(head -1 "$2")
  [ -n "$number" ] || { echo "Xvfb gave no display number"; return 2; }
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
}

# Whether a process ends within 5 s.
ends() {
  for _ in $(seq 50); do
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)
    if ! kill -0 "$1" 2>/dev/null || [ "$state" = Z ]; then return 0; fi
    sleep 0.1
  done
  return 1
}
