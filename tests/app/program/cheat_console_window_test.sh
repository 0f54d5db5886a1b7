#!/usr/bin/env bash
# The developer console in a real window on a virtual X display (orvel --level 1): Play starts the level; three
# quick clicks on the right half do nothing, three on the left half show the button row, which holds the level
# cheats there beside the board-cell readout (a press on the board names its cell), and "过关" wins the level.
# The win panel's next button and the next start panel's close button leave the level: the row holds "作弊"
# again, which opens the tabs, where "+" on the "活动时间" tab's day row moves the game clocks by a day. Then the window closes with a clean exit.
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   cheat_console_window_test.sh <orvel> <asset folder> <close_x11_window>
# Positions are window pixels of the 540 x 960 window, where the console's canvas is 1120 units wide (0.48 px a
# unit): the four level cheats 100 wide from the right edge ("过关" the third), the row 60 high along the
# bottom; the start panel's Play button; "作弊" 120 units from the right edge; the fifth tab (80 high, 4 between)
# and the day row's "+" as in cheat_console_test.sh.
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

triple_click() { xdotool mousemove --window "$window" "$1" "$2" click --repeat 3 --delay 30 1; }

start_game "$orvel" "$assets" --level 1
wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level 1$" "$log" || fail "the start panel did not open"
grep -q "\[Cheat\] console ready" "$log" || fail "the console was not built at start-up"
find_window
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[LevelEntry\] moves 20" "$log" || fail "Play did not start the level"
sleep 3
# Below the board, where a click does nothing in the level.
triple_click 400 930
sleep 0.5
grep -q "\[Cheat\] console shown" "$log" && fail "three clicks on the right half showed the console"
triple_click 60 930
wait_for 100 grep -q "\[Cheat\] console shown" "$log" || fail "three quick clicks on the left half did not show the row"
sleep 0.3
press_at 200 450
wait_for 100 grep -qE "\[Cheat\] touch on cell [0-9]+x[0-9]+$" "$log" || fail "a press on the board showed no cell"
click_at 467 945
wait_for 1200 grep -qE "\[Match3\] level 1 won" "$log" || fail "过关 did not win the level"

open_next_level
sleep 0.5
click_at 485 160
panel_open() { grep -q "\[Cheat\] panel open with 7 tabs" "$log"; }
for _ in $(seq 10); do
    wait_for 30 panel_open && break
    click_at 458 945
done
panel_open || fail "作弊 did not open the seven tabs once the level was left"
sleep 0.3
click_at 67 181
sleep 0.3
click_at 390 82
wait_for 100 grep -qE "\[Cheat\] game clocks moved by 86400 s" "$log" || fail "+ on the day row did not move the clocks by a day"
close_game "$closer"
