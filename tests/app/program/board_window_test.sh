#!/usr/bin/env bash
# The bare board host (orvel --board 1) in a real window on a virtual X display: waits for the tutorial's
# swap that the program reports, drags it with xdotool (mouse down, moves, up: a held mouse is a touch),
# expects the move count to drop, then closes the window and expects a clean exit (0). Exits 77 (skipped)
# when Xvfb or xdotool is not installed.
#   board_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --board 1
# The host logs the tutorial's swap in window pixels once play has started.
swap='\[Board\] tutorial swap \([0-9]+, [0-9]+\)-\([0-9]+, [0-9]+\) at window [0-9]+ [0-9]+ [0-9]+ [0-9]+'
wait_for 600 grep -qE "$swap" "$log" || fail "no tutorial swap was shown"
read -r x1 y1 x2 y2 < <(grep -oE "$swap" "$log" | head -n1 | grep -oE '[0-9]+ [0-9]+ [0-9]+ [0-9]+$')
find_window
echo "swap from $x1 $y1 to $x2 $y2"
xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
sleep 0.2
for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
    sleep 0.1
done
xdotool mouseup 1
wait_for 200 grep -q "\[Board\] moves 19" "$log" || fail "the drag made no move"

close_game "$closer"
echo "PASS"
