#!/usr/bin/env bash
# The limited make-up event in the game program headless, against the development game server, as a player
# past its gate: its three panels open by name; with the server's clock at the event's running window the
# main screen's "Glam Make-up" entry plays the story's first task on the event's make-up screen; moved to its
# preview the entry opens the preview page; moved to its reward tail with a finished task, the reward panel.
#   limit_makeup_road_test.sh <orvel> <asset folder> <playerctl> <devserver>
set -euo pipefail
orvel="$1"
assets="$2"
playerctl="$3"
devserver="$4"
source "$(dirname "$0")/headless_support.sh"

for name in UI_LimitMakeUpPreShowPanel UI_LimitMakeUpDesPanel UI_LimitMakeUpRewardPanel; do
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $name, closeBtn at [0-9]* [0-9]*" "$data/orvel.log" || fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E |\] \[error\]' "$data/orvel.log" | grep -q "$name"; then
        fail "--open $name logged an error"
    fi
done

# In real time (see start_piped): start at (270, 610) and wait for the main screen and the server's activity
# list (however late the server answers).
enter() {
    start_piped "$data" --settings "$work/settings.json"
    wait_line '\[UI\] login screen shown' "$log" || fail "no login screen"
    echo "+1 270 610" >&4
    wait_line '\[UI\] main screen shown' "$log" || fail "no main screen"
    wait_line '\[LimitMakeUp\] version 1 from' "$log" || true
}
# Enters, closes the big exchange's suit choice once it pops up (whenever the big exchange shows its entry, in
# its preview too, and no suit is chosen), then taps the limited make-up entry by its name, wherever its column
# put it; stops once the log has a line matching $1.
enter_and_tap_entry() {
    enter
    if grep -qE '\[BigExchange\] version 1 from [0-9]* to [0-9]*: .*entry shown' "$log"; then
        wait_line '\[Popup\] UI_BigExchange_Info1 shown' "$log" || fail "no suit choice"
        echo "+10 480 150" >&4
        wait_line '\[UI\] main screen on top' "$log" || fail "the suit choice did not close"
    fi
    # Folded into its column's group, the entry shows once the column's toggle steps to its page (unfolded, a
    # pinned entry shows too).
    wait_line '\[UI\] main screen entry RightExpandSwitch' "$log" || true
    settle_main_screen || fail "the main screen did not settle"
    step_to_entry RightExpandSwitch limitMakeUpEntry
    echo "+20 tap limitMakeUpEntry" >&4
    wait_line "$1" "$log" || true
    stop_piped
}

server_pid=""
trap 'status=$?; [[ -n "$orvel_pid" ]] && kill "$orvel_pid" 2>/dev/null; [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true; end_headless "$status"' EXIT
# A server whose clock runs $1 seconds off, and a player at level 13 (the gate is level 12 and task 11101) who
# has entered once: the first entry starts the edition (its reset takes any tokens away) and shows the
# entry offers, then the player gets 10 event tokens.
serve_and_seed() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
    # The background job truncates its output only once it runs: the last server's address must not be read.
    rm -f "$work/devserver.out"
    "$devserver" --port 0 --clock-shift "$1" >"$work/devserver.out" 2>"$work/devserver.err" &
    server_pid=$!
    for _ in $(seq 600); do
        grep -q "devserver listening on" "$work/devserver.out" && break
        sleep 0.05
    done
    host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
    [[ -n "$host" ]] || fail "the development server did not start"
    printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
    data="$work/data$1"
    log="$data/orvel.log"
    for step in "set-level 13" "complete-task 11100" "complete-task 11101"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$data" $step >/dev/null 2>&1 || fail "playerctl $step"
    done
    enter
    stop_piped
    "$playerctl" --assets "$assets" --data-dir "$data" add-item 93 10 >/dev/null 2>&1 || fail "playerctl add-item"
}
serve_and_seed 0
grep -q "\[LimitMakeUp\] version 1 from [0-9]* to [0-9]*: 2 stages, preview false, running true" "$log" ||
    fail "the server's activity list ran no limited make-up event"
enter_and_tap_entry '\[UI\] bubble of task 81001 shown'
grep -q "\[UI\] bubble of task 81001 shown" "$log" || fail "the entry did not play task 81001 on the make-up screen"

serve_and_seed -200000
grep -q "\[LimitMakeUp\] version 1 from [0-9]* to [0-9]*: 2 stages, preview true" "$log" || fail "no preview"
enter_and_tap_entry '\[LimitMakeUp\] version 1: the preview page'
grep -q "\[LimitMakeUp\] version 1: the preview page (preview)" "$log" || fail "the entry did not open the preview page"

serve_and_seed 700000
"$playerctl" --assets "$assets" --data-dir "$data" complete-task 81001 >/dev/null 2>&1 || fail "playerctl complete-task"
enter_and_tap_entry '\[LimitMakeUp\] version 1: the reward panel'
grep -q "reward tail true" "$log" || fail "no reward tail"
grep -q "\[LimitMakeUp\] version 1: the reward panel, 1 stage(s) to claim" "$log" ||
    fail "the entry did not open the reward panel"
echo "ok"
