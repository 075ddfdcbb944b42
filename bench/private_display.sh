# Sourced by the real-window timing scripts.

# Ends the script with 77, naming the first of the tools it lacks.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
  done
}

# The timing client bench/$1.c of the source tree $2, built into the folder $3.
build_client() {
  cc -O2 -o "$3/$1" "$2/bench/$1.c" -lxcb || exit 2
}

# A private X display :$1
# (1600 x 1000, the size their strips are placed for) with openbox on it,
# DISPLAY exported; $xpid and $wm are the two processes, for the caller's
# trap to end.
start_private_display() {
  export DISPLAY=":$1"
  Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
}
