# Sourced by the tests' display helpers (sh): start_xvfb FOLDER WIDTHxHEIGHT starts a private Xvfb
# that writes its log in FOLDER, sets xvfb to its process and DISPLAY to the display it took, or
# says why and exits 1 when it did not start.
start_xvfb() {
  # Xvfb writes the number of the display it took on the descriptor it is given.
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb=$!
  tries=0
  while ! grep -q . "$1/display" 2>/dev/null && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if ! grep -q . "$1/display" 2>/dev/null; then
    echo "FAIL: Xvfb did not start:"
    cat "$1/xvfb.log"
    exit 1
  fi
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}
