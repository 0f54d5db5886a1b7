#!/usr/bin/env bash
# The bare board host (orvel --level 1) in a real window on a virtual X display: waits for the tutorial's
# swap that the program reports, drags it with xdotool (mouse down, moves, up: a held mouse is a touch),
# expects the move count to drop, then closes the window and expects a clean exit (0). Exits 77 (skipped)
# when Xvfb or xdotool is not installed.
#   board_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
# A fresh data folder and the default settings, whatever the caller's environment points at.
unset ORVEL_SETTINGS

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/packages.txt lists them)"
    exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
orvel_pid=""
cleanup() {
    [[ -n "$orvel_pid" ]] && kill "$orvel_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
log="$work/orvel.err"
fail() {
    echo "FAIL: $*"
    [[ -f "$log" ]] && cat "$log"
    exit 1
}
# Polls (every 50 ms, at most $1 tries) until the command succeeds; fails early once the game has exited.
wait_for() {
    local tries="$1"
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        [[ -n "$orvel_pid" ]] && ! kill -0 "$orvel_pid" 2>/dev/null && { "$@"; return $?; }
        sleep 0.05
    done
    return 1
}

# Xvfb picks a free display number itself and writes it to fd 3. The screen holds the 540 x 960 window.
Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 200 test -s "$work/display"; then
    cat "$work/xvfb.log"
    fail "Xvfb did not start"
fi
export DISPLAY=":$(head -n1 "$work/display")"
echo "display $DISPLAY"

# X and GL libraries keep caches until exit that the leak checker would report as leaks. The dummy audio
# driver gives the mixer a device that plays into nothing.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$orvel" --level 1 --assets "$assets" --data-dir "$work/data" 2>"$log" >/dev/null &
orvel_pid=$!

# The host logs the tutorial's swap in window pixels once play has started.
swap='\[Board\] tutorial swap \([0-9]+, [0-9]+\)-\([0-9]+, [0-9]+\) at window [0-9]+ [0-9]+ [0-9]+ [0-9]+'
wait_for 600 grep -qE "$swap" "$log" || fail "no tutorial swap was shown"
read -r x1 y1 x2 y2 < <(grep -oE "$swap" "$log" | head -n1 | grep -oE '[0-9]+ [0-9]+ [0-9]+ [0-9]+$')
grep -q "\[Render\] window" "$log" || fail "no window was opened"

window="$(timeout 10 xdotool search --sync --name '^Orvel$' | head -n1)"
[[ -n "$window" ]] || fail "window not found on $DISPLAY"
echo "window $window, swap from $x1 $y1 to $x2 $y2"
xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
sleep 0.2
for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
    sleep 0.1
done
xdotool mouseup 1
wait_for 200 grep -q "\[Board\] moves 19" "$log" || fail "the drag made no move"

# Closing the window ends the program cleanly.
if [[ -x "$closer" ]]; then
    "$closer" "$window" || fail "could not ask the window to close"
else
    echo "no close_x11_window: stopping with SIGTERM instead"
    kill -TERM "$orvel_pid"
fi
wait_for 200 bash -c "! kill -0 $orvel_pid 2>/dev/null" || fail "the program did not exit after the window closed"
wait "$orvel_pid"
status=$?
orvel_pid=""
[[ $status -eq 0 ]] || fail "exit status $status after the window closed"
grep -q "orvel stopped after" "$log" || fail "no orderly stop in the log"
echo "PASS"
