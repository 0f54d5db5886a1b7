#!/usr/bin/env bash
# The booster bar in a real window on a virtual X display (orvel --level 18): Play starts the level, a click
# on the hammer and a press on a board cell use it (the cell clears and its count drops), three times over the
# new player's three hammers; with none left the hammer's click opens the booster purchase panel. Then the
# window closes with a clean exit. Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   booster_window_test.sh <orvel> <asset folder> <close_x11_window>
# Positions are window pixels of the 540 x 960 window: the start panel's Play button, the bar's hammer and
# the middle of the board.
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --level 18
wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level 18$" "$log" || fail "the start panel did not open"
find_window
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[LevelEntry\] moves 25" "$log" || fail "Play did not start the level"
sleep 3
for left in 2 1 0; do
    click_at 154 899
    sleep 0.5
    xdotool mousemove --window "$window" 270 505 mousedown 1
    sleep 0.2
    xdotool mouseup 1
    wait_for 200 grep -q "\[UIMatch3Props\] tool 5 used: $left left" "$log" ||
        fail "the hammer on the cell left no count of $left"
    sleep 1.5
done
grep -q "\[LevelEntry\] moves 24" "$log" && fail "a hammer counted as a move"
click_at 154 899
wait_for 200 grep -q "\[UIMatch3Props\] tool 5 is empty: the purchase panel opens" "$log" ||
    fail "the empty hammer opened no purchase panel"

close_game "$closer"
echo "PASS"
