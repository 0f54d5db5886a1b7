#!/usr/bin/env bash
# The game program in a real window on a virtual X display: waits for the start-up test panel, clicks its
# button with xdotool where the program says it is, expects the click in the log, then closes the window and
# expects a clean exit (0). Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --demo
# The panel logs where its button is, in window pixels, after the first frame that drew it.
shown='\[UI\] test panel shown, button at [0-9]+ [0-9]+'
wait_for 400 grep -qE "$shown" "$log" || fail "the test panel was not shown"
read -r x y < <(grep -oE "$shown" "$log" | head -n1 | grep -oE '[0-9]+ [0-9]+$')
find_window
echo "button at $x $y"
click_at "$x" "$y"
wait_for 200 grep -q "\[UI\] test panel button clicked (1)" "$log" || fail "the click did not reach the button"

# Closing the window ends the program cleanly.
close_game "$closer"
grep -c "\[UI\] test panel button clicked" "$log" | grep -qx 1 || fail "more than one click was reported"
echo "PASS"
