#!/usr/bin/env bash
# Start-up benchmark, on demand (not part of the tests). Under a private Xvfb it starts, in turn,
# the floor (a bare Qt Widgets window of the same size with a tab widget) and each program given,
# RUNS times each, alternating, every run with a fresh empty HOME, and prints per run and as
# medians: time to the window's first paint, time to the home page shown, the main process's
# peak RSS, the proportional memory (PSS) of its process tree, and its processes; times also as a
# ratio to the floor.
#   bench/startup.sh [-n RUNS] [--paint-only] [LABEL=PROGRAM ...]   (default: keypane=build/app/keypane)
# --paint-only waits for the first paint alone: for a build whose home page is a web address, which
# shows no bundled guide to wait for.
# Example, today's main beside a change:  bench/startup.sh -n 7 main=../base/build/app/keypane keypane=build/app/keypane
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

runs=5
if [ "${1:-}" = "-n" ]; then
  runs=$2
  shift 2
fi
paint_only=()
if [ "${1:-}" = "--paint-only" ]; then
  paint_only=(--paint-only)
  shift
fi
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=("keypane=$KEYPANE_ROOT/build/app/keypane")

if [ -z "${KEYPANE_BENCH_XVFB:-}" ]; then
  keypane_install_packages "${KEYPANE_PACKAGES[@]}" libxdamage-dev
  KEYPANE_TARGETS="keypane startup_floor startup_watch" keypane_build build >/dev/null
  # Again, inside a private X server of its own.
  KEYPANE_BENCH_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' "$0" -n "$runs" "${paint_only[@]}" "${variants[@]}"
fi
watch="$KEYPANE_ROOT/build/bench/startup_watch"
floor="$KEYPANE_ROOT/build/bench/startup_floor"

# The engine's sandbox refuses to run as root; tests and benchmarks turn it off there, never the program.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
results=$(mktemp)
trap 'rm -f "$results"' EXIT

echo "variant run  first_paint_ms  home_loaded_ms  main_peak_rss_mb  tree_pss_mb  processes"
for i in $(seq "$runs"); do
  for v in "floor=$floor" "${variants[@]}"; do
    label=${v%%=*}
    program=${v#*=}
    page=()
    [ "$label" = floor ] || [ ${#paint_only[@]} -gt 0 ] && page=(--no-page)
    home=$(mktemp -d)
    line=$(HOME=$home "$watch" "${page[@]}" -- "$program" 2>/dev/null || echo "- - - - -")
    rm -rf "$home"
    echo "$label $i $line" | tee -a "$results"
  done
done

echo
echo "medians over $runs runs; x floor: time to first paint over the floor's"
printf '%-10s %9s %8s %10s %8s %7s %6s\n' variant paint_ms "x floor" loaded_ms peak_MB pss_MB procs
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    if (n == 0) return -1
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  $3 != "-" { if (!($1 in seen)) { order[++k] = $1; seen[$1] = 1 }
    p[$1] = p[$1] " " $3; l[$1] = l[$1] " " $4; r[$1] = r[$1] " " $5; u[$1] = u[$1] " " $6; c[$1] = c[$1] " " $7 }
  END {
    f = median(p["floor"])
    for (i = 1; i <= k; i++) { v = order[i]
      printf "%-10s %9.0f %8.2f %10.0f %8.1f %7.1f %6d\n", v, median(p[v]), median(p[v]) / f, median(l[v]), median(r[v]), median(u[v]), median(c[v]) }
  }' "$results"
