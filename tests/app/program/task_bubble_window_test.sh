#!/usr/bin/env bash
# The first build task in a real window, as a new player meets it: after the first story plot and level 1 won
# for stars, the main screen's Tasks button plays on the first episode with task 11101; its bubble opens on a
# click and, dragged onto its target, confirms the task: the furniture appears, the task's plot plays and the
# stars drop by the task's cost. After a restart the task stays done and its furniture is still there.
# Exits 77 (skipped) without Xvfb or xdotool.
#   task_bubble_window_test.sh <orvel> <asset folder> <close_x11_window> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="$4"
source "$(dirname "$0")/window_support.sh"

stars() {
    "$playerctl" --assets "$assets" --data-dir "$work/data" show 2>/dev/null | grep -oE '"stars": *[0-9]+' |
        grep -oE '[0-9]+$'
}

# A new player: the privacy dialog, the login screen, the first story plot, then level 1 won for stars.
start_game "$orvel" "$assets" --swap-hints
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "a new player did not reach the main screen"
# The furniture is the room manager's: a build without one plays the task in no room (checked as far as it goes).
have_rooms=1
grep -q '\[OrvelGame\] RoomManager: not built' "$log" && have_rooms=0
if [[ $have_rooms -eq 1 ]]; then
    wait_for 200 grep -qE '\[Room\] room 16 shows:' "$log" || fail "no living room behind the main screen"
    grep -E '\[Room\] room 16 shows:' "$log" | tail -n1 | grep -q Old_Sofa && fail "the sofa is there before its task"
else
    echo "NOTE: this build has no room manager: the furniture is not checked"
fi
wait_for 200 grep -qE '\[UI\] main screen star counter: [0-9]+$' "$log" || fail "the star counter shows no number"
counter="$(grep -oE '\[UI\] main screen star counter: [0-9]+$' "$log" | tail -n1 | grep -oE '[0-9]+$')"
win_first_level
# The win panel's next-level button (at the bottom), then the start panel's close button (top right): the
# main screen counts the level's stars.
back() { grep -q "\[UI\] main screen star counter: $((counter + won_stars))$" "$log"; }
for try in $(seq 10); do
    wait_for 60 grep -q "\[UIMatch3StartPanel\] open: Level 2$" "$log" && break
    click_at 270 850
done
for try in $(seq 10); do
    wait_for 60 back && break
    click_at 485 160
done
back || fail "the won level did not lead back to the main screen"
close_game "$closer"
before="$(stars)"
echo "won $won_stars stars: $before held"
[[ -n "$before" && "$before" -ge 1 ]] || fail "the won level left no stars (${before:-none})"

# Back in the game, the main screen as the player left it.
restart_to_main_screen "$orvel" "$assets"

# The Tasks button, at the main screen's lower left: the episode begun goes on with task 11101's bubble.
click_at 80 725
wait_for 400 grep -qE '\[UI\] bubble of task 11101 shown, marker at [0-9]+ [0-9]+' "$log" ||
    fail "the Tasks button did not bring the bubble of task 11101"
sleep 0.3
click_logged 'bubble of task 11101 shown, marker'
wait_for 200 grep -qE '\[UI\] bubble of task 11101 opened, handle at [0-9]+ [0-9]+' "$log" ||
    fail "the bubble did not open on its click"
read -r hx hy < <(position_in_log 'opened, handle')
read -r tx ty < <(position_in_log 'target')
echo "drag from $hx $hy to $tx $ty"
xdotool mousemove --window "$window" "$hx" "$hy" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $((hx + (tx - hx) * step / 10)) $((hy + (ty - hy) * step / 10))
    sleep 0.03
done
sleep 0.1
xdotool mouseup 1
wait_for 200 grep -q '\[UI\] bubble of task 11101 confirmed' "$log" || fail "the drag onto the target did not confirm"
if [[ $have_rooms -eq 1 ]]; then
    sofa_shown() { grep -E '\[Room\] room 16 shows:' "$log" | tail -n1 | grep -q Old_Sofa; }
    wait_for 200 sofa_shown || fail "the sofa did not appear"
fi

# The task's plot: clicks go through its steps until the task is recorded.
tries=0
until grep -q "\[Story\] task 11101 done" "$log"; do
    ((++tries > 240)) && fail "the plot of task 11101 did not end"
    ! kill -0 "$orvel_pid" 2>/dev/null && fail "the game exited during the plot"
    click_at 270 480
    sleep 0.25
done
grep -q "\[Story\] task 11101 stopped" "$log" && fail "the task stopped"
close_game "$closer"
after="$(stars)"
echo "stars after: $after"
# Task 11101 costs 1 star; it ends its episode, whose gift gives 3 stars back.
[[ "$after" -eq $((before - 1 + 3)) ]] || fail "the stars went from $before to $after, not down by the cost of 1 (+3 gift)"

# After a restart the room shows the task's furniture again.
restart_to_main_screen "$orvel" "$assets"
if [[ $have_rooms -eq 1 ]]; then
    wait_for 200 grep -qE '\[Room\] room 16 shows:.*Old_Sofa' "$log" || fail "the furniture is gone after the restart"
fi
close_game "$closer"
echo "PASS"
