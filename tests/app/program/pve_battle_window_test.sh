#!/usr/bin/env bash
# The weekly make-up battle in a real window against the development server, for a player past its gate:
# the match screen draws a rival and shows the odds; the battle button plays the battle level; the console's
# pass cheat wins it; the result page shows the victory, and its tap goes back to the battle's screens (the
# main panel, then the match screen with the next rival).
# Exits 77 (skipped) without Xvfb or xdotool.
#   pve_battle_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_battle_player "$devserver" "$playerctl" "$orvel" "$assets" --open UI_ActivityPVEMatchPanel
wait_for 600 grep -qE '\[UI\] pve match shown: rival [^,]+, [1-4] crowns, battleBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the match screen showed no rival"
sleep 0.5
win_battle_by_cheat 'battleBtn'
wait_for 600 grep -qE '\[UI\] pve result shown: victory [1-4], TapButton at [0-9]+ [0-9]+' "$log" ||
    fail "no victory page after the won battle"
sleep 1
click_logged 'TapButton'
# A won battle forgets its rival: the match screen draws the next one.
after_result() { sed -n '/pve result shown/,$p' "$log"; }
match_again() { after_result | grep -qE '\[UI\] pve match shown: rival [^,]+, [1-4] crowns'; }
wait_for 600 match_again || fail "the tap did not lead back to the match screen"
grep -q "\[UI\] pve result left: UI_ActivityPVEPanel pushed, UI_ActivityPVEMatchPanel pushed" "$log" ||
    fail "the tap did not push the battle's main panel under the match screen"
close_game "$closer"
echo "ok"
