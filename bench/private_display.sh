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
  # Openbox drops a map request that comes while it is still starting; it
  # runs its startup command once it manages windows.
  rm -f "/tmp/.tesmira-wm-up-$1"
  openbox --startup "touch /tmp/.tesmira-wm-up-$1" >/dev/null 2>&1 &
  wm=$!
  local deadline=$((SECONDS + 30))
  until [ -e "/tmp/.tesmira-wm-up-$1" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
  rm -f "/tmp/.tesmira-wm-up-$1"
}
