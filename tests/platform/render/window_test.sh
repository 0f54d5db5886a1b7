#!/usr/bin/env bash
# Opens a real window under a virtual X display, clicks it with xdotool and expects the probe to report
# the click as an input event. Then the probe's frame loop: a frame that draws as the last one presents
# nothing, the loop idles once its frames stand still, a hidden window (unmapped) draws nothing and, shown
# and focused again, presents at once. Skips (exit 0) when Xvfb or xdotool is not installed.
#   window_test.sh <path to render_window_probe>
set -u
probe="$1"

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/packages.txt lists them)"
    exit 0
fi

work="$(mktemp -d)"
xvfb_pid=""
probe_pid=""
cleanup() {
    [[ -n "$probe_pid" ]] && kill "$probe_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
done
if [[ ! -s "$work/display" ]]; then
    echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
echo "display $DISPLAY"

# X and GL libraries keep caches until exit that the leak checker would report as leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 "$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!
for _ in $(seq 200); do
    grep -q READY "$work/probe.log" && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q READY "$work/probe.log"; then
    echo "FAIL: the window did not open"; cat "$work/probe.log"; exit 1
fi

window="$(timeout 10 xdotool search --sync --name '^orvel-window-test$' | head -n1)"
if [[ -z "$window" ]]; then
    echo "FAIL: window not found on $DISPLAY"; cat "$work/probe.log"; exit 1
fi
# The centre of the probe's target rect (100, 80, 120, 80), in window coordinates.
xdotool mousemove --window "$window" 160 120 click 1

status=1
for _ in $(seq 200); do
    if ! kill -0 "$probe_pid" 2>/dev/null; then
        wait "$probe_pid"
        status=$?
        break
    fi
    sleep 0.05
done
probe_pid=""
cat "$work/probe.log"
if [[ $status -ne 0 ]] || ! grep -q "^CLICK 160 120 pointer -1 button 1" "$work/probe.log"; then
    echo "FAIL: no click event (status $status)"
    exit 1
fi

# Waits up to 10 s for the probe's line.
wait_line() {
    for _ in $(seq 200); do
        grep -qx "$1" "$work/still.log" && return 0
        kill -0 "$probe_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: the probe did not print '$1'"
    cat "$work/still.log"
    exit 1
}
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 "$probe" --still >"$work/still.log" 2>&1 &
probe_pid=$!
wait_line IDLE
window="$(timeout 10 xdotool search --sync --name '^orvel-window-test$' | head -n1)"
[[ -n "$window" ]] || { echo "FAIL: the second window not found"; exit 1; }
xdotool windowunmap "$window"
wait_line STOPPED
# Unmapped, it lost the focus too; shown again, it draws once it has the focus (there is no window manager to
# give it back).
xdotool windowmap --sync "$window"
xdotool windowfocus --sync "$window"
wait_line "PRESENTED AGAIN"
wait "$probe_pid"
status=$?
probe_pid=""
cat "$work/still.log"
expected="$(printf '%s\n' PRESENTED STILL "CHANGED presented" IDLE STOPPED DRAWING "PRESENTED AGAIN")"
if [[ $status -ne 0 ]] || [[ "$(grep -vE '^[0-9:.]+ [A-Z] ' "$work/still.log")" != "$expected" ]]; then
    echo "FAIL: the still frames went otherwise (status $status)"
    exit 1
fi
echo "PASS"
