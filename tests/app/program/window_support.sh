# The device of the tests that drive the game in a real window on a virtual X display (sourced); the road's
# steps over it are in road_steps.sh:
#   source window_support.sh; start_game <orvel> <asset folder>; ...; click_at "$x" "$y"; close_game <closer>
# Needs Xvfb and xdotool: without them the test exits 77 (skipped). Sets work, log, window, orvel_pid.
# A fresh data folder and the default settings, whatever the caller's environment points at.
unset ORVEL_SETTINGS
source "$(dirname "${BASH_SOURCE[0]}")/run_clock.sh"

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/packages.txt lists them)"
    exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
orvel_pid=""
server_pid=""
window=""
privacy_dialog=1 # a window shows the privacy dialog before the login screen
cleanup() {
    [[ -n "$orvel_pid" ]] && kill "$orvel_pid" 2>/dev/null
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
log="$work/orvel.err"
# Starts Xvfb once (it picks a free display number itself and writes it to fd 3; the screen holds the 540 x 960
# window) and the game in a window on it, with any further arguments. A later start (after close_game) runs the
# game again on the same display and data folder.
start_game() {
    local orvel="$1" assets="$2"
    shift 2
    if [[ -z "$xvfb_pid" ]]; then
        Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        if ! wait_for 200 test -s "$work/display"; then
            cat "$work/xvfb.log"
            fail "Xvfb did not start"
        fi
        export DISPLAY=":$(head -n1 "$work/display")"
        echo "display $DISPLAY"
    fi
    # X and GL libraries keep caches until exit that the leak checker would report as leaks. The dummy audio
    # driver gives the mixer a device that plays into nothing.
    # Emptied here, not by the background job's redirection: a wait right after this call must not find the
    # previous run's lines.
    : >"$log"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$orvel" --assets "$assets" --data-dir "$work/data" "$@" 2>"$log" >/dev/null &
    orvel_pid=$!
}

# After the game has logged that it shows something: its window.
find_window() {
    grep -q "\[Render\] window" "$log" || fail "no window was opened"
    window="$(timeout 10 xdotool search --sync --name '^Orvel$' | head -n1)"
    [[ -n "$window" ]] || fail "window not found on $DISPLAY"
    echo "window $window"
}

# A click at window pixels x y.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Closes the window as a window manager would (or stops the game with SIGTERM without the closer) and
# expects a clean exit.
close_game() {
    local closer="$1"
    if [[ -x "$closer" ]]; then
        "$closer" "$window" || fail "could not ask the window to close"
    else
        echo "no close_x11_window: stopping with SIGTERM instead"
        kill -TERM "$orvel_pid"
    fi
    wait_for 200 game_ended || fail "the program did not exit after the window closed"
    wait "$orvel_pid"
    local status=$?
    orvel_pid=""
    [[ $status -eq 0 ]] || fail "exit status $status after the window closed"
    grep -q "orvel stopped after" "$log" || fail "no orderly stop in the log"
}

# The plot's naming step: types the name into the rename panel's field and confirms it.
type_player_name() {
    click_logged '\[UI\] rename panel shown: name'
    sleep 0.3
    xdotool type --delay 60 "$1"
    sleep 0.3
    click_logged 'confirm'
    wait_for 40 grep -q "\[UI\] rename panel: the name is set" "$log" || fail "the typed name was not taken"
}

# A mouse drag between window pixels x1 y1 and x2 y2, in a few steps.
drag() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.1
    for step in 1 2 3 4; do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
        sleep 0.05
    done
    xdotool mouseup 1
}
# A tap held for a few frames, as the board reads touches frame by frame.
press_at() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

source "$(dirname "${BASH_SOURCE[0]}")/road_steps.sh"

# A make-up battle's road: the development server ($1), a player past the battles' gates (tasks 11100 and
# 11101, level 15, through playerctl $2), the first start's privacy dialog closed; then the game ($3, assets
# $4) again with any further arguments, logged in to the main screen with its entry offers closed.
start_battle_player() {
    local devserver="$1" playerctl="$2" orvel="$3" assets="$4"
    shift 4
    start_devserver "$devserver"
    printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
    local step
    for step in "complete-task 11100" "complete-task 11101" "set-level 15"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
    done
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    close_game "$closer"
    start_game "$orvel" "$assets" --settings "$work/settings.json" "$@"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 15' "$log" || fail "the click did not reach the main screen"
    close_entry_popups
}

# Wins the battle level that the log's button started with the console's pass cheat (positions as in
# cheat_console_window_test.sh: three quick clicks on the bottom left show its row, "过关" is the third cheat
# from the right).
win_battle_by_cheat() {
    click_logged "$1"
    wait_for 900 grep -qE '\[Match3\] the board fades in' "$log" || fail "the battle button did not start the level"
    sleep 3
    # A loaded machine can spread the three clicks past the console's tap window: the clicks once more then.
    local tries
    for tries in 1 2; do
        xdotool mousemove --window "$window" 60 930 click --repeat 3 --delay 30 1
        wait_for 100 grep -q "\[Cheat\] console shown" "$log" && break
        ((tries < 2)) || fail "three quick clicks did not show the console"
    done
    sleep 0.3
    click_at 467 945
    wait_for 1200 grep -qE "\[Match3\] battle level [0-9]+ won" "$log" || fail "the pass cheat did not win the battle"
}
