# The device of the tests that drive the game headless, in real time, through a tap pipe (sourced); the road's
# steps over it are in road_steps.sh, as for the window tests:
#   source headless_driver.sh; start_game <orvel> <asset folder>; ...; click_at "$x" "$y"; close_game
# The game reads taps from a named pipe ("+1 x y": a tap in the next frame) and writes a screenshot with its
# drawn texts every 60 frames into $work/shots (latest_shot names the newest). Sets work, log, orvel_pid.
unset ORVEL_SETTINGS
source "$(dirname "${BASH_SOURCE[0]}")/run_clock.sh"
source "$(dirname "${BASH_SOURCE[0]}")/texts_fit.sh"

work="$(mktemp -d)"
orvel_pid=""
server_pid=""
window="headless"
# A road that passed fails here too when the last run, not closed by close_game, drew a text that leaves its box.
cleanup() {
    local status=$? overflow=""
    exec 4>&- 2>/dev/null
    [[ -n "$orvel_pid" ]] && kill "$orvel_pid" 2>/dev/null
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    ((status != 0)) || overflow="$(text_fit_faults "$log")"
    rm -rf "$work"
    exit_on_text_faults "$overflow" "$status"
}
trap cleanup EXIT
log="$work/orvel.err"

# Starts the game headless on $work/data with any further arguments, its taps from a fresh pipe.
start_game() {
    local orvel="$1" assets="$2"
    shift 2
    rm -f "$work/taps"
    mkfifo "$work/taps"
    [[ ! -s "$log" ]] || expect_texts_fit # the run before, whose log starts afresh
    : >"$log"
    rm -rf "$work/shots"
    "$orvel" --headless --assets "$assets" --data-dir "$work/data" --script "$work/taps" --screenshot "$work/shots" \
        "$@" 2>"$log" >/dev/null &
    orvel_pid=$!
    exec 4>"$work/taps" # waits until the game has opened the pipe
}

# Headless there is no window to find.
find_window() { :; }

# A tap line into the pipe. Should the game have closed it (it is ending or has ended), the write fails
# instead of ending the road by SIGPIPE, and the road fails saying so, with the game's exit status.
tap_line() {
    local written
    trap '' PIPE
    { echo "$*" >&4; } 2>/dev/null
    written=$?
    trap - PIPE
    ((written == 0)) || game_closed_pipe "$*"
}
game_closed_pipe() {
    local why="its pipe is closed" state status
    exec 4>&- 2>/dev/null
    if [[ -n "$orvel_pid" ]]; then
        # A game that closed its taps is ending: its status once it has (a zombie still answers kill -0).
        for _ in $(seq 200); do
            state="$(awk '{print $3}' "/proc/$orvel_pid/stat" 2>/dev/null)"
            [[ "$state" == Z || -z "$state" ]] && break
            sleep 0.05
        done
        local hung=0
        [[ "$state" == Z || -z "$state" ]] || { hung=1; kill -KILL "$orvel_pid" 2>/dev/null; }
        wait "$orvel_pid"
        status=$?
        orvel_pid=""
        why="it exited with status $status"
        ((status > 128)) && why+=" (SIG$(kill -l $((status - 128))))"
        ((hung)) && why+=", killed as it had not ended 10 s later"
    fi
    fail "the game no longer reads its taps ('$1' not written): $why"
}
click_at() { tap_line "+1 $1 $2"; }
# A drag between pixels x1 y1 and x2 y2 over a few frames.
drag() { tap_line "+1 drag $1 $2 $3 $4 8"; }
# A touch held for a few frames in one place, as the board reads touches frame by frame.
press_at() { tap_line "+1 drag $1 $2 $1 $2 9"; }

# The plot's naming step: the rename panel's random name, confirmed.
type_player_name() {
    click_logged '\[UI\] rename panel shown: name at [0-9]+ [0-9]+, random'
    sleep 0.3
    click_logged 'confirm'
    wait_for 40 grep -q "\[UI\] rename panel: the name is set" "$log" || fail "the name was not taken"
}

# Stops the game as SIGINT does and expects a clean exit.
close_game() {
    exec 4>&-
    kill -INT "$orvel_pid"
    wait_for 400 game_ended || fail "the program did not stop"
    wait "$orvel_pid"
    local status=$?
    orvel_pid=""
    [[ $status -eq 0 ]] || fail "exit status $status after the stop"
    grep -q "orvel stopped after" "$log" || fail "no orderly stop in the log"
    expect_texts_fit
}

# Every label the game drew fit its box, inside its masks and on its button: the UI logs one that does not (as the
# screenshot tests read it).
expect_texts_fit() {
    local overflow
    overflow="$(text_fit_faults "$log")"
    [[ -z "$overflow" ]] || fail "texts leave their boxes on the screens the road opened:
$overflow"
}

# The newest screenshot the game wrote (its drawn texts are in the .txt beside it).
latest_shot() {
    local shots=("$work/shots"/frame_*.png)
    [[ ! -e "${shots[-1]}" ]] || echo "${shots[-1]}"
}

source "$(dirname "${BASH_SOURCE[0]}")/road_steps.sh"
