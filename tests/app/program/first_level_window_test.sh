#!/usr/bin/env bash
# A new player in a real window on a virtual X display: the privacy dialog's button, the login screen's start
# button, the first story plot clicked through, the main screen's Play, the start panel's Play, level 1 won with
# mouse drags where the game says a swap can go (orvel --swap-hints) and taps through the tutorial's texts, the
# win panel's next-level button to level 2's start panel, closed back to the main screen, whose star counter
# then shows the old total plus the stars the level gave.
# Exits 77 (skipped) without Xvfb or xdotool.
#   first_level_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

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
swaps() { grep -cE "\[Match3\] (tutorial )?swap \(" "$log"; }

start_game "$orvel" "$assets" --swap-hints
wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
sleep 0.5
click_logged '\[UI\] privacy dialog shown, button'
sleep 0.5
click_logged '\[UI\] login screen shown, start'
click_through_first_plot
wait_for 600 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "a new player did not reach the main screen"
wait_for 200 grep -qE '\[UI\] main screen star counter: [0-9]+$' "$log" || fail "the star counter shows no number"
stars_before="$(grep -oE '\[UI\] main screen star counter: [0-9]+$' "$log" | tail -n1 | grep -oE '[0-9]+$')"
click_logged '\[UI\] main screen shown: level 1, restart at [0-9]+ [0-9]+, play'
wait_for 400 grep -q "\[UIMatch3StartPanel\] open: Level 1$" "$log" || fail "Play did not open the start panel"
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[Match3\] level 1 (1) loads" "$log" || fail "the start panel's Play did not start level 1"

# Each settled board says where a swap can go; play them until the level is won. The tutorial's text steps
# after its swap wait for a tap on the board.
won() { grep -q "\[Match3\] level 1 won" "$log"; }
next_swap() { [[ "$(swaps)" -gt "$played" ]] || won; }
played=0
for move in $(seq 40); do
    won && break
    if [[ "$played" -eq 1 ]]; then
        for try in $(seq 8); do
            wait_for 40 next_swap && break
            press_at 200 450
        done
    fi
    wait_for 1200 next_swap || fail "no swap to play after $played moves"
    won && break
    line="$(grep -E "\[Match3\] (tutorial )?swap \(" "$log" | tail -n1)"
    played="$(swaps)"
    read -r x1 y1 x2 y2 <<<"$(grep -oE '[0-9]+ [0-9]+ [0-9]+ [0-9]+$' <<<"$line")"
    echo "move $move: ${line#*\] }"
    drag "$x1" "$y1" "$x2" "$y2"
done
wait_for 1200 won || fail "level 1 was not won"
won_stars="$(grep -oE '\[Match3\] level 1 won: [0-9]+ diamonds, [0-9]+ stars' "$log" | grep -oE '[0-9]+ stars' | grep -oE '[0-9]+')"
expected=$((stars_before + won_stars))
echo "won $won_stars stars: $stars_before before, $expected expected"

# The win panel's next-level button (at the bottom) opens level 2's start panel; its close button (top
# right) leads back to the main screen, whose star counter then shows the new total.
next_open() { grep -q "\[UIMatch3StartPanel\] open: Level 2$" "$log"; }
for try in $(seq 10); do
    wait_for 60 next_open && break
    click_at 270 850
done
next_open || fail "the win panel's next button did not open level 2's start panel"
shown() { grep -q "\[UI\] main screen star counter: $expected$" "$log"; }
for try in $(seq 10); do
    wait_for 60 shown && break
    click_at 485 160
done
shown || fail "back on the main screen the star counter does not show $expected"

close_game "$closer"
echo "PASS"
