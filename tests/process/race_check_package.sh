#!/bin/sh
# Makes the Debian package of the build, unpacks it as dpkg installs it (modes and owners kept) and
# lets keypane_race_check, run by an ordinary user, start the packaged keypane and keypane-cli and
# try to open their memory or attach to them as early as it can: no start may give a handle.
#   race_check_package.sh BUILD_DIR VERSION CHECKER CPACK [STARTS HOLD_MS]
# Run as root, a throw-away user runs the check (removed after) and the unpacked programs stay
# root's, mode 0711 as packaged. Run as another user, the unpacked programs are that user's own, so
# they are made unreadable to their owner too (mode 0111): what mode 0711 makes them for every user
# but root. First a readable copy of keypane-cli must give handles, or the check could not see the
# window it looks for. Exits 77 (skipped) without dpkg-deb (or, as root, useradd and runuser), or
# where the system lets no process open even a dumpable process of its own user.
set -eu
build=$1 version=$2 checker=$3 cpack=$4 starts=${5:-5} hold=${6:-1500}

skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is missing (Debian package dpkg)"
if [ "$(id -u)" -eq 0 ]; then
  for tool in useradd userdel runuser; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (Debian packages passwd, util-linux)"
  done
fi

work=$(mktemp -d /tmp/keypane-race.XXXXXX)
user=""
cleanup() {
  if [ -n "$user" ]; then
    tries=0
    while pids=$(pgrep -u "$user") && [ $tries -lt 40 ]; do
      kill -KILL $pids 2>/dev/null || true
      sleep 0.25
      tries=$((tries + 1))
    done
    userdel "$user" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/keypane_"$version"_*.deb)
failed=0
for program in keypane keypane-cli; do
  listed=$(dpkg-deb -c "$deb" | awk -v f="./usr/bin/$program" '$6 == f { print $1, $2 }')
  [ "$listed" = "-rwx--x--x root/root" ] || { echo "FAIL: usr/bin/$program is packaged as '$listed', not -rwx--x--x root/root"; failed=1; }
done

dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"
mkdir -p "$work/home" "$work/runtime" "$work/readable"
cp "$checker" "$work/keypane_race_check"
cp "$bin/keypane-cli" "$work/readable/keypane-cli"
chmod 755 "$work" "$work/keypane_race_check" "$work/readable" "$work/readable/keypane-cli"
as_user=""
if [ "$(id -u)" -eq 0 ]; then
  user="kprace$(date +%s%N | tail -c 7)"
  useradd --system --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin "$user"
  chown "$user:" "$work/home" "$work/runtime"
  as_user="runuser -u $user --"
else
  chmod 0111 "$bin/keypane" "$bin/keypane-cli"
fi
chmod 700 "$work/runtime"
echo "as $(id -un ${user:-}); fs.suid_dumpable=$(cat /proc/sys/fs/suid_dumpable 2>/dev/null || echo '?')"
ls -l "$bin/keypane" "$bin/keypane-cli" "$work/readable/keypane-cli" | sed 's/^/  /'

# check LABEL EXPECTED PROGRAM [ARGUMENT...]: the checker's run, its exit status compared.
check() {
  label=$1 expected=$2
  shift 2
  echo "--- $label"
  cd "$work/home"
  status=0
  $as_user env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen "$work/keypane_race_check" "$@" || status=$?
  [ "$status" -ne 77 ] || skip "the check cannot run here (above)"
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $label: the check exited $status, expected $expected"
    failed=1
  fi
}

# The control: a readable copy is open from exec to main()'s first line, and the check sees that.
check "a readable copy of keypane-cli (mode 0755): a handle expected in every start" 0 \
  --starts 2 --hold 300 --expect-handles "$work/readable/keypane-cli" encrypt --rune 1
check "the packaged keypane" 0 --starts "$starts" --hold "$hold" "$bin/keypane"
check "the packaged keypane-cli" 0 --starts "$starts" --hold "$hold" "$bin/keypane-cli" encrypt --rune 1
[ "$failed" -eq 0 ] || exit 1
echo "no handle on the packaged programs in $starts starts each"
