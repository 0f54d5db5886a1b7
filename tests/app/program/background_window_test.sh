#!/usr/bin/env bash
# The background selector in a real window on a virtual X display (orvel --level 12, where the player owns the
# starting background and the one level 11 unlocked): Play starts the level, a click on the selector's icon
# opens it over the board (the board takes no touches), a click on the second cell and on Use makes that
# background the player's choice; the selector closes, the new background loads behind the board, its enter
# animation fades the board back in, and a swap then makes a move. Then the window closes with a clean exit.
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   background_window_test.sh <orvel> <asset folder> <close_x11_window>
# Positions are window pixels of the 540 x 960 window: the start panel's Play button, the level screen's
# selector icon, the selector's second cell and its Use button, and a swap of level 12's board.
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --level 12
wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level 12$" "$log" || fail "the start panel did not open"
find_window
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[LevelEntry\] moves 25" "$log" || fail "Play did not start the level"
sleep 3
click_at 498 810
wait_for 200 grep -q "\[UIMatch3BGSelector\] open: 8 backgrounds, 64 highlighted" "$log" ||
    fail "the icon did not open the selector on the background in use"
sleep 1
click_at 203 645
sleep 0.5
click_at 270 812
wait_for 200 grep -q "\[UIMatch3BGSelector\] apply 65 (was 0)" "$log" || fail "Use did not choose the second background"
wait_for 200 grep -q "\[Match3\] background switches to Match3BG/BG_Studio" "$log" ||
    fail "the level screen did not load the chosen background"
wait_for 200 grep -q "\[UIMatch3BGSelector\] BG_Studio loaded behind the board" "$log" ||
    fail "the chosen background did not show behind the board"
fades() { [[ "$(grep -c "\[Match3\] the board fades in" "$log")" -ge 2 ]]; }
wait_for 200 fades || fail "the new background did not fade the board back in"
sleep 1.5
# Level 12's first row: the perfume in column 7 swaps right, lining up the lipsticks of columns 5 to 7.
xdotool mousemove --window "$window" 415 276 mousedown 1
sleep 0.2
for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((415 + 58 * step / 4)) 276
    sleep 0.1
done
xdotool mouseup 1
wait_for 200 grep -q "\[LevelEntry\] moves 24" "$log" || fail "the board took no swap after the fade"

close_game "$closer"
echo "PASS"
