#!/usr/bin/env bash
# The game in a real window on a virtual X display, as a player starts it. The first start offers the privacy
# dialog over the login screen; closing the window while it is up ends the program at once and cleanly. The
# next start offers it no more: a click on the login screen's start button (where the screen says it is)
# enters the game, clicks go through the first story plot, and the main screen shows; closing the window ends
# the program cleanly.
# Exits 77 (skipped) without Xvfb or xdotool.
#   login_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"
privacy="$work/data/services/privacy_dialog.jsonl"
grep -q '"op":"press"' "$privacy" && fail "the privacy dialog was pressed by itself"

start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
[[ "$(grep -c '"op":"show"' "$privacy")" -eq 1 ]] || fail "the privacy dialog was offered again"
click_logged '\[UI\] login screen shown, start'
click_through_first_plot
wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "the click did not reach the main screen"
grep -q "\[UIKxLogin\] in the game" "$log" || fail "the player is not in the game"

close_game "$closer"
echo "PASS"
