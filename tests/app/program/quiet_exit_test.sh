#!/usr/bin/env bash
# The program's way out, on the login road and on each development entry: the run ends with exit 0, and after
# its "orvel stopped after" line nothing more is logged, even at the debug level (a screen object that reached
# a service already gone would log its empty seam, a composition that went too early an error), and the
# sanitizers report nothing. A run stopped by SIGTERM goes out the same way.
#   quiet_exit_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"
trap 'status=$?; [[ -z "$orvel_pid" ]] || kill "$orvel_pid" 2>/dev/null; end_headless "$status"' EXIT
export ORVEL_LOG_LEVEL=debug

# Fails unless the log in data folder $1 ends with its stop line and run $2's stderr has no sanitizer report.
check_quiet_exit() {
    local log="$1/orvel.log" name="$2" after
    grep -q "orvel stopped after" "$log" || fail "$name: no orderly stop in the log"
    after="$(sed -n '/orvel stopped after/,$p' "$log" | tail -n +2)"
    [[ -z "$after" ]] || fail "$name: logged after the stop: $after"
    ! grep -qE "runtime error|Sanitizer" "$work/$name.err" || fail "$name: $(grep -E 'runtime error|Sanitizer' "$work/$name.err")"
}

# The login screen's start button (where the screen says it is), then the first story plot clicked through:
# the run ends on the main screen.
"$orvel" --headless --frames 60 --assets "$assets" --data-dir "$work/data-probe" 2>/dev/null
read -r x y <<<"$(grep -oE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$work/data-probe/orvel.log" |
    head -n1 | grep -oE '[0-9]+ [0-9]+$')" || fail "the login screen was not shown"
{ printf '100 %s %s\n' "$x" "$y"; story_plot_taps 200; } >"$work/taps.txt"

# name | frames | options
runs=(
    "login|600|"
    "main|1200|--script $work/taps.txt"
    "level|300|--level 1"
    "demo|300|--demo"
    "board|300|--board 1"
    "room|300|--room 1"
    "makeup|300|--makeup default"
    "open|300|--open UI_MakeSurePanel"
)
for run in "${runs[@]}"; do
    IFS='|' read -r name frames options <<<"$run"
    # shellcheck disable=SC2086
    "$orvel" --headless --frames "$frames" --assets "$assets" --data-dir "$work/data-$name" $options \
        >/dev/null 2>"$work/$name.err" || fail "$name: exit $?"
    check_quiet_exit "$work/data-$name" "$name"
done
grep -q "\[Story\] task 11100 done" "$work/data-main/orvel.log" || fail "main: the taps did not reach the main screen"

# In real time until stopped: SIGTERM once the login screen is up.
"$orvel" --headless --assets "$assets" --data-dir "$work/data-term" >/dev/null 2>"$work/term.err" &
orvel_pid=$!
wait_line '\[UI\] login screen shown' "$work/data-term/orvel.log" || fail "term: no login screen"
kill -TERM "$orvel_pid"
wait "$orvel_pid" || fail "term: exit $?"
orvel_pid=""
check_quiet_exit "$work/data-term" term
echo "PASS"
