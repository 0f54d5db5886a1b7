#!/usr/bin/env bash
# The first make-up chain in a real window, as a player meets it: a new player enters (privacy dialog, start,
# the first story plot); the save is then moved on past the first episode with a few stars, as levels and the
# first build task would leave it. Back in the game, the Tasks button opens the task map, episode 1-2's Go
# plays the chain's two phases on the make-up panel: task 11102's bubble is dragged onto the face and the lips
# are brushed; the finished phase waits for a tap; task 11104's bubble is dragged and the cheeks are brushed; a
# tap ends the chain, and the stars drop by both tasks' costs. The task map's review of the episode then shows
# the finished face. Exits 77 (skipped) without Xvfb or xdotool.
#   makeup_chain_window_test.sh <orvel> <asset folder> <close_x11_window> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="$4"
source "$(dirname "$0")/window_support.sh"

ctl() { "$playerctl" --assets "$assets" --data-dir "$work/data" "$@" >/dev/null 2>&1; }
stars() {
    "$playerctl" --assets "$assets" --data-dir "$work/data" show 2>/dev/null | grep -oE '"stars": *[0-9]+' |
        grep -oE '[0-9]+$'
}
# Back in the game on the same save, then the Tasks button (the main screen's lower left): the task map.
enter_task_map() {
    restart_to_main_screen "$orvel" "$assets"
    click_at 80 725
    wait_for 400 grep -qE '\[UI\] task map shown: task page of chapter 1' "$log" ||
        fail "the Tasks button did not open the task map"
}
# Clicks x y (a card that slides in first) until the log holds the pattern; fails with the message.
click_until() {
    local x="$1" y="$2" pattern="$3" message="$4"
    for _ in $(seq 10); do
        click_at "$x" "$y"
        wait_for 60 grep -qE "$pattern" "$log" && return 0
    done
    fail "$message"
}
# Brushes back and forth over the area until the log says the task is done (or about half a minute passed).
brush() {
    local task="$1" x="$2" y="$3" tries=0
    until grep -q "\[MakeUp\] make-up task $task done" "$log"; do
        ((++tries > 40)) && fail "brushing did not finish the make-up of task $task"
        xdotool mousemove --window "$window" $((x - 70)) "$y" mousedown 1
        for step in $(seq 0 14); do
            xdotool mousemove --window "$window" $((x - 70 + step * 10)) "$y"
            sleep 0.02
        done
        xdotool mouseup 1
        sleep 0.1
    done
}

start_game "$orvel" "$assets"
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "a new player did not reach the main screen"
close_game "$closer"
ctl complete-task 11101
ctl add-item 12 5
before="$(stars)"
echo "stars before: $before"
[[ -n "$before" && "$before" -ge 2 ]] || fail "the seeded save holds too few stars (${before:-none})"

enter_task_map
# Episode 1-2's Go.
click_until 330 827 '\[UI\] bubble of task 11102 opened, handle at [0-9]+ [0-9]+' \
    "episode 1-2 did not open the make-up panel with the task's bubble"
# Drags task $1's bubble onto the face and brushes the part its brush step names.
make_up() {
    local task="$1"
    wait_for 600 grep -qE "\[UI\] bubble of task $task opened, handle at [0-9]+ [0-9]+" "$log" ||
        fail "task $task's bubble did not open"
    read -r hx hy < <(position_in_log "bubble of task $task opened, handle")
    read -r tx ty < <(position_in_log "bubble of task $task opened, handle at [0-9]+ [0-9]+, target")
    echo "drag the bubble of task $task from $hx $hy to $tx $ty"
    sleep 1 # the bubble's opening
    for try in 1 2 3; do
        xdotool mousemove --window "$window" "$hx" "$hy" mousedown 1
        sleep 0.1
        for step in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove --window "$window" $((hx + (tx - hx) * step / 10)) $((hy + (ty - hy) * step / 10))
            sleep 0.05
        done
        sleep 0.2
        xdotool mouseup 1
        wait_for 60 grep -q "\[UI\] bubble of task $task confirmed" "$log" && break
    done
    grep -q "\[UI\] bubble of task $task confirmed" "$log" || fail "the drag of task $task onto the face did not confirm"
    wait_for 400 grep -qE "\[MakeUp\] brush step of task $task, area at [0-9]+ [0-9]+" "$log" ||
        fail "no brush step for task $task"
    read -r ax ay < <(position_in_log "brush step of task $task, area")
    sleep 3 # the make-up animation, then painting opens
    brush "$task" "$ax" "$ay"
}
make_up 11102
wait_for 600 grep -q '\[MakeUp\] chain panel waits for a tap' "$log" || fail "the finished phase did not ask for a tap"
click_at 270 700
make_up 11104
wait_for 600 bash -c "[[ \$(grep -c '\[MakeUp\] chain panel waits for a tap' '$log') -ge 2 ]]" ||
    fail "the chain's end did not ask for a tap"
click_at 270 700
wait_for 200 grep -q '\[MakeUp\] chain 2 played to its end' "$log" || fail "the tap did not end the chain"
wait_for 400 grep -q '\[Story\] task 11102 done' "$log" || fail "the task road did not record the chain"
close_game "$closer"
"$playerctl" --assets "$assets" --data-dir "$work/data" show 2>/dev/null | grep -qE '"last_task_id": *11104' ||
    fail "the chain's second task was not saved as done"
after="$(stars)"
echo "stars after: $after"
[[ "$after" -eq $((before - 4)) ]] || fail "the stars went from $before to $after, not down by the costs of 2 + 2"

# The episode's review on the task map shows the finished face.
enter_task_map
# The review button of episode 1-2, whose card shows at the left of the current episode's.
click_until 30 827 '\[MakeUp\] review of chain 2: 2 of 2 tasks made up' "the review did not show the finished face"
close_game "$closer"
echo "PASS"
