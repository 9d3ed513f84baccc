#!/usr/bin/env bash
# Starts the shipped programs as an ordinary user, the way every real user does, with the web
# engine's sandbox on. Run as root it creates a throw-away user for this and removes it after.
# Checks: the home page loads; with a web home address the engine's renderer runs inside its sandbox
# (seccomp filter and user, pid and network namespaces of its own), with the bundled guide no other
# process starts; the program never turns dumpable again after main's first line, while the engine
# starts neither; both programs have core files off and are not dumpable.
#   start_as_user.sh PATH/TO/keypane PATH/TO/keypane-cli guide
#   start_as_user.sh PATH/TO/keypane PATH/TO/keypane-cli web PATH/TO/keypane_web.so MODULE_DIR [PORT DIR]
# (MODULE_DIR: the module's folder relative to the program's, where the program looks for it;
# PORT DIR: serve DIR on 127.0.0.1:PORT, the home address of the build, for the run)
set -euo pipefail

program=$1
cli=$2
home_kind=$3
# The build tree may sit where another user cannot read (a clone under /root): copy the programs.
work=$(mktemp -d /tmp/keypane-start-as-user.XXXXXX)
user=""
fifo_open=0

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/log" ] && sed 's/^/  keypane: /' "$work/log" | tail -n 30 >&2
  exit 1
}

# The programs started from the copies, and every process below them (the engine's helpers).
started_pids() {
  local roots p
  roots=$(pgrep -f "^$work/" || true)
  [ -n "$roots" ] || return 0
  ps -e -o pid=,ppid= | awk -v roots="$roots" '
    BEGIN { n = split(roots, r, "\n"); for (i = 1; i <= n; i++) keep[r[i]] = 1 }
    { parent[$1] = $2 }
    END { for (p in parent) { q = p; while (q in parent && !(q in keep) && q > 1) q = parent[q]; if (q in keep) print p } }'
}

tree=""
server=""
cleanup() {
  [ "$fifo_open" = 1 ] && exec 3>&- || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  local pids tries=0
  pids="$tree $(started_pids)"
  kill -KILL $pids 2>/dev/null || true
  # Nothing of the throw-away user may outlive it.
  if [ -n "$user" ]; then
    while pids=$(pgrep -u "$user") && [ $tries -lt 40 ]; do
      kill -KILL $pids 2>/dev/null || true
      sleep 0.25
      tries=$((tries + 1))
    done
    userdel "$user"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin"
cp "$program" "$work/bin/keypane"
cp "$cli" "$work/bin/keypane-cli"
if [ "$home_kind" = web ]; then
  mkdir -p "$work/bin/$5"
  cp "$4" "$work/bin/$5/"
  chmod -R a+rX "$work"
  if [ $# -ge 7 ]; then
    python3 -m http.server "$6" --bind 127.0.0.1 --directory "$7" >"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 50); do
      (exec 9<>"/dev/tcp/127.0.0.1/$6") 2>/dev/null && break
      sleep 0.1
    done
  fi
fi
mkdir -p "$work/home" "$work/runtime"
chmod 755 "$work" "$work/bin" "$work/bin/keypane" "$work/bin/keypane-cli"
mkfifo "$work/stdin"
chmod 666 "$work/stdin"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user="kp$(date +%s%N | tail -c 9)"
  useradd --system --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin "$user"
  chown "$user:" "$work/home" "$work/runtime"
  as_user=(runuser -u "$user" --)
fi
chmod 700 "$work/runtime"

# Core files as large as allowed, as in the review that found the keys in one.
ulimit -c unlimited 2>/dev/null || true
cd "$work/home"

"${as_user[@]}" env -u QTWEBENGINE_DISABLE_SANDBOX -u QTWEBENGINE_CHROMIUM_FLAGS \
  HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
  QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu KEYPANE_STARTUP_MARKS=1 \
  "$work/bin/keypane" 2>"$work/log" &

pid=""
for _ in $(seq 200); do
  pid=$(pgrep -o -x -f "$work/bin/keypane" || true)
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || fail "keypane did not start"

# From main's first line on, keypane is not dumpable, while the browser engine starts too (only the
# engine's own copies of it may turn dumpable, before their exec): watched until the home page has
# loaded. The kernel gives the files of /proc/PID to root while a process is not dumpable; once so,
# they must stay so. [ -O ] is a shell builtin: thousands of looks a second.
[ "$(id -u)" = 0 ] && shell_is_root=1 || shell_is_root=0
root_owned() { if [ "$shell_is_root" = 1 ]; then [ -O "$1" ]; else ! [ -O "$1" ]; fi; }
hardened=0
looks=0
deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null; do
  if root_owned "/proc/$pid/status"; then
    hardened=1
  elif [ "$hardened" = 1 ] && [ -e "/proc/$pid/status" ]; then
    fail "keypane turned dumpable again after main's first line (look $looks)"
  fi
  looks=$((looks + 1))
  if [ $((looks % 500)) = 0 ]; then
    grep -q "^keypane-startup home-" "$work/log" && break
    [ "$SECONDS" -lt "$deadline" ] || break
  fi
done
grep -q "^keypane-startup home-loaded" "$work/log" || fail "the home page did not load"
kill -0 "$pid" 2>/dev/null || fail "keypane is not running"

# Core files off, soft and hard limit, and not dumpable: the kernel then gives the files of
# /proc/PID to root.
check_hardened() {
  local name=$1 p=$2
  grep -Eq '^Max core file size +0 +0 ' "/proc/$p/limits" ||
    fail "$name: core files are on: $(grep '^Max core' "/proc/$p/limits")"
  [ "$(stat -c %u "/proc/$p/status")" = 0 ] ||
    fail "$name is dumpable (/proc/$p/status belongs to uid $(stat -c %u "/proc/$p/status"))"
}
check_hardened keypane "$pid"

tree=$(started_pids)
if [ "$home_kind" = guide ]; then
  # The bundled guide needs no browser engine: the program is its only process.
  [ "$(echo $tree | wc -w)" = 1 ] || fail "the guide started other processes: $tree"
else
  # The renderer (forked from the engine's zygote, so it keeps the zygote's command line) runs with
  # the sandbox's seccomp filter, which a run without the sandbox never sets, and in user, pid and
  # network namespaces of its own (the engine falls back to seccomp alone when it cannot make them);
  # and no process of the run was told to go without the sandbox.
  namespace_ids() { # PID: "user:ID pid:ID net:ID"
    local ns out=""
    for ns in user pid net; do out="$out $ns:$(readlink "/proc/$1/ns/$ns" 2>/dev/null | tr -dc 0-9)"; done
    echo $out
  }
  main_ns=$(namespace_ids "$pid")
  case "$main_ns" in *":"[0-9]*" "*":"[0-9]*" "*":"[0-9]*) ;; *) main_ns=$(namespace_ids $$) ;; esac # keypane is started in ours
  sandboxed=0
  for p in $tree; do
    cmd=" $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null || true)"
    case "$cmd" in *" --no-sandbox "*|*" --no-zygote "*|*" --single-process "*) fail "started with: $cmd" ;; esac
    grep -Eq '^Seccomp:[[:space:]]+2' "/proc/$p/status" 2>/dev/null || continue
    sandboxed=$((sandboxed + 1))
    ns=$(namespace_ids "$p")
    for shared in $main_ns; do
      case " $ns " in *" $shared "*) fail "the sandboxed process $p shares a namespace with keypane: $shared (keypane $main_ns, it $ns)" ;; esac
    done
    echo "keypane-sandbox: keypane $main_ns; renderer $p $ns"
  done
  [ "$sandboxed" -gt 0 ] || fail "no process of the engine runs inside the sandbox"
  # The program says so when the engine's start did not pass through its clone() and open64().
  ! grep -q "sandbox started without namespaces" "$work/log" || fail "the engine started its sandbox's copies past the program's clone() and open64()"
fi
echo "keypane: home page loaded as $(id -un ${user:-}); processes: $(echo $tree | wc -w)"

# A crash leaves no core file behind.
kill -SEGV "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
found=$(find "$work" -name 'core*' -newer "$work/bin/keypane" | head -n 1)
[ -z "$found" ] || fail "a core file was written: $found"

# The CLI, waiting for its standard input.
"${as_user[@]}" "$work/bin/keypane-cli" encrypt --rune 123 <"$work/stdin" >/dev/null &
exec 3>"$work/stdin"
fifo_open=1
cli_pid=""
for _ in $(seq 50); do
  cli_pid=$(pgrep -f "$work/bin/keypane-cli encrypt" | while read -r p; do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null || true)" = "$work/bin/keypane-cli" ] && echo "$p"; done | head -n 1 ||
    true) # no match yet (runuser not yet replaced by the CLI) is not a failure: try again
  [ -n "$cli_pid" ] && break
  sleep 0.1
done
[ -n "$cli_pid" ] || fail "keypane-cli did not start"
sleep 0.2 # past the first statement of main
check_hardened keypane-cli "$cli_pid"
exec 3>&-
fifo_open=0
wait "$cli_pid" 2>/dev/null || true
echo "keypane-cli: core files off, not dumpable"
