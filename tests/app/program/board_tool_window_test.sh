#!/usr/bin/env bash
# The bare board host (orvel --board 4, a level without a tutorial) in a real window on a virtual X display:
# a click on the hammer button selects the hammer, a click on a cell uses it: the hammer's view plays and
# goes, and the struck cell clears. Then the window closes and the program exits cleanly (0). Exits 77
# (skipped) when Xvfb or xdotool is not installed.
#   board_tool_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --board 4
# Once play has started the host logs where its tool buttons are, then the first move hint's cells.
wait_for 600 grep -q "\[Board\] tool buttons:" "$log" || fail "no tool buttons were shown"
read -r hx hy < <(grep -oE "hammer at window [0-9]+ [0-9]+" "$log" | tail -n1 | grep -oE "[0-9]+ [0-9]+$")
hint='\[Board\] hint \(([0-9]+), ([0-9]+)\)-\([0-9]+, [0-9]+\) at window [0-9]+ [0-9]+'
wait_for 600 grep -qE "$hint" "$log" || fail "no move hint was logged"
line="$(grep -oE "$hint" "$log" | head -n1)"
cell="$(echo "$line" | grep -oE '^\[Board\] hint \([0-9]+, [0-9]+\)' | grep -oE '[0-9]+, [0-9]+')"
read -r cx cy < <(echo "$line" | grep -oE '[0-9]+ [0-9]+$')
find_window
echo "hammer button at $hx $hy; cell ($cell) at $cx $cy"

click_at "$hx" "$hy"
wait_for 200 grep -q "\[Board\] hammer selected" "$log" || fail "the hammer button selected no hammer"
# A held mouse is a touch: down, a moment, up on the same cell is a tap.
xdotool mousemove --window "$window" "$cx" "$cy" mousedown 1
sleep 0.2
xdotool mouseup 1
wait_for 200 grep -q "\[Board\] hammer strikes ($cell)" "$log" || fail "the tap on ($cell) used no hammer"
wait_for 200 grep -q "\[Board\] hammer view plays" "$log" || fail "the hammer's view did not play"
wait_for 200 grep -q "\[Board\] cell ($cell) cleared" "$log" || fail "the struck cell did not clear"
wait_for 200 grep -q "\[Board\] hammer view done" "$log" || fail "the hammer's view did not go"

close_game "$closer"
echo "PASS"
