#!/usr/bin/env bash
# The bare board host (orvel --board 12, a level without a tutorial) in a real window on a virtual X
# display: left idle for the hint delay, the board frames the cells of a move; then the window closes and
# the program exits cleanly (0). Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   board_hint_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --board 12
wait_for 600 grep -q "\[Board\] play started" "$log" || fail "play did not start"
find_window
wait_for 400 grep -qE "\[Board\] hint shown on [0-9]+ cells" "$log" || fail "an idle board showed no hint"

close_game "$closer"
echo "PASS"
