#!/usr/bin/env bash
# The level road in a real window on a virtual X display (orvel --level 1): the start panel opens, a click
# on Play starts the level, a mouse drag plays the tutorial's swap (the moves drop from 20 to 19), the
# tutorial's next step is skipped (its skip button takes the click and the log says so), the settings menu's
# leave button opens the quit panel and its quit button brings the start panel back as a retry panel; then the
# window closes with a clean exit. Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   level_window_test.sh <orvel> <asset folder> <close_x11_window>
# Positions are window pixels of the 540 x 960 window: the start panel's Play button, level 1's tutorial
# swap (from its board layout), the tutorial's skip button, the settings gear and its leave button, the quit
# panel's quit button.
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --level 1
wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level 1$" "$log" || fail "the start panel did not open"
grep -q "\[Cheat\] level jump: main level 1" "$log" || fail "no level jump in the log"
find_window
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[LevelEntry\] moves 20" "$log" || fail "Play did not start the level"
sleep 3
xdotool mousemove --window "$window" 328 515 mousedown 1
sleep 0.2
for step in 1 2 3 4; do
    xdotool mousemove --window "$window" 328 $((515 + 53 * step / 4))
    sleep 0.1
done
xdotool mouseup 1
wait_for 200 grep -q "\[LevelEntry\] moves 19" "$log" || fail "the tutorial's swap made no move"
# The next step (with its skip button) shows once the swap has settled: on a loaded machine that takes longer.
skipped() { grep -q "\[Match3View\] tutorial skipped" "$log"; }
sleep 2.5
for try in $(seq 8); do
    click_at 460 205
    wait_for 40 skipped && break
done
skipped || fail "the tutorial's skip button took no click"
sleep 1
click_at 55 900
sleep 0.8
click_at 55 657
sleep 1
click_at 270 660
wait_for 200 grep -q "\[UIMatch3QuitPanel\] quit" "$log" || fail "the quit panel did not quit"
wait_for 200 grep -q "\[UIMatch3StartPanel\] open: Level 1 (retry)" "$log" || fail "the start panel did not come back"

close_game "$closer"
echo "PASS"
