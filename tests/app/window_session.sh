#!/usr/bin/env bash
# What the window tests of the game program share, sourced by them after they set orvel, assets and
# closer: exits 77 (skipped) when Xvfb or xdotool is missing, otherwise starts Xvfb on a free display and
# exports DISPLAY, with a work folder, fail and wait_for, and clean-up at exit.
#   start_orvel [options...]   the game in a window, logging to $log
#   close_orvel <window>       closes the window as a window manager would and expects a clean exit (0)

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
start_orvel() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$orvel" --assets "$assets" --data-dir "$work/data" "$@" 2>"$log" >/dev/null &
    orvel_pid=$!
}

close_orvel() {
    local window="$1"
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
}
