#!/usr/bin/env bash
# Orca, the screen reader, listens while keypane is used by keyboard alone, as a blind user does:
# the program as an ordinary user on a private Xvfb with openbox, a session bus of its own and the
# accessibility bus; Orca speaking through speech-dispatcher and espeak-ng into a file (ALSA's file
# sink); keys sent with xdotool. walk.py walks the pages and judges what Orca said. Run as root it
# creates a throw-away user for this and removes it after. Prints one verdict per check and the
# transcript; exits non-zero on any failed check, and when Orca or any tool is missing.
#   orca_walk.sh PATH/TO/keypane
# KEYPANE_SCREEN_READER_KEEP=1 keeps the run's folder (Orca's debug file, the logs) and says where.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# One walk, however it goes (the program can freeze for good when asked some questions).
limit=${KEYPANE_SCREEN_READER_TIMEOUT:-600}
# A walk whose X server or screen reader did not come up, or whose X server ended (walk.py exits 2),
# is made again, with a new folder and user: that is the machine's hiccup, not the program's.
attempts=3

tools=(orca speech-dispatcher Xvfb openbox xdotool dbus-run-session python3 timeout)
[ "$(id -u)" -eq 0 ] && tools+=(runuser useradd userdel)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
for file in /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng; do
  [ -x "$file" ] || { echo "FAIL: $file is not installed" >&2; exit 1; }
done

work=""
user=""

# Every process of the run: the throw-away user's, or (run as an ordinary user) those that carry the
# run's folder in their environment, which each of them inherits.
run_pids() {
  if [ -n "$user" ]; then
    pgrep -u "$user" || true
  else
    local p
    for p in $(pgrep -u "$(id -u)"); do
      grep -qsz "^KEYPANE_SCREEN_READER_RUN=$work\$" "/proc/$p/environ" && echo "$p"
    done
    true
  fi
}

cleanup() {
  [ -n "$work" ] || return 0
  local pids tries=0
  while pids=$(run_pids) && [ -n "$pids" ] && [ $tries -lt 40 ]; do
    kill -KILL $pids 2>/dev/null || true
    sleep 0.25
    tries=$((tries + 1))
  done
  if [ -n "$user" ]; then
    userdel "$user"
    user=""
  fi
  if [ "${KEYPANE_SCREEN_READER_KEEP:-0}" = 1 ]; then
    echo "kept: $work"
  else
    rm -rf "$work"
  fi
  work=""
}
trap cleanup EXIT

# walk: one walk in a new folder, as a new user when run as root; its status.
walk() {
  work=$(mktemp -d /tmp/keypane-screen-reader.XXXXXX)
  mkdir -p "$work/bin" "$work/home/.config" "$work/runtime" "$work/orca"
  cp "$program" "$work/bin/keypane"
  cp "$here/walk.py" "$here/accessible_tree.py" "$work/bin/"
  cp "$here/orca-customizations.py" "$work/orca/"
  # speech-dispatcher's own settings, with ALSA for audio: its default, PulseAudio, is not running here.
  cp -r /etc/speech-dispatcher "$work/home/.config/"
  printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' >>"$work/home/.config/speech-dispatcher/speechd.conf"
  # ALSA's default device writes what it plays into a file and plays it nowhere.
  cat >"$work/home/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/speech.raw"
  format "raw"
}
EOF

  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    user="kpsr$(date +%s%N | tail -c 9)"
    useradd --system --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin "$user"
    chown -R "$user:" "$work"
    as_user=(runuser -u "$user" --)
  fi
  chmod 755 "$work"
  chmod 700 "$work/runtime"

  local status=0
  timeout --kill-after=10 "$limit" "${as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" KEYPANE_SCREEN_READER_RUN="$work" \
    python3 "$work/bin/walk.py" "$work" || status=$?
  if [ $status = 124 ] || [ $status = 137 ]; then
    echo "FAIL: the walk did not end within $limit s"
  fi
  if [ $status != 0 ]; then
    local log
    for log in xvfb.log session.log orca.log keypane.log; do
      [ -s "$work/$log" ] && { echo "--- $log (last lines)"; tail -n 15 "$work/$log"; }
    done
  fi
  cleanup
  return $status
}

status=0
for attempt in $(seq $attempts); do
  status=0
  walk || status=$?
  [ $status = 2 ] || break
  echo "screen reader: attempt $attempt of $attempts: the X server or Orca did not come up"
done
exit $status
