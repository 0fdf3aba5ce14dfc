# A display of our own for window tests and measurements. Sourced, not run.
#
# start_display WORK: starts Xvfb (1024 x 768, 24 bits) on a free display number,
# which Xvfb tells through fd 3; sets xvfb_pid and DISPLAY. Logs go to
# WORK/xvfb.log. Returns 1 when Xvfb does not come up within 10 s.
start_display() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
}
