#!/usr/bin/env bash
# The ranked make-up battle in a real window against the development server, for a player past its gate: the
# home panel finds a ranked rival, the battle button plays the battle level, the console's pass cheat wins
# it, the result shows the victory and its make-up money, and its tap goes back to the home panel.
# Exits 77 (skipped) without Xvfb or xdotool.
#   ranked_battle_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_battle_player "$devserver" "$playerctl" "$orvel" "$assets" --open UI_ActivityRankPVP
wait_for 600 grep -qE '\[UI\] ranked battle shown: [0-9]+ battles, [0-9]+ stars, FirstMatchBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the home panel did not show"
sleep 1
click_logged 'FirstMatchBtn'
wait_for 600 grep -qE '\[UI\] ranked opponent (Lina|Noor|Ayla): BattleBtn at [0-9]+ [0-9]+' "$log" ||
    fail "no ranked rival was found"
sleep 1
win_battle_by_cheat 'BattleBtn'
wait_for 600 grep -qE '\[UI\] ranked result shown: victory 30, TapButton at [0-9]+ [0-9]+' "$log" ||
    fail "no victory after the won battle"
sleep 2
click_logged 'TapButton'
wait_for 600 grep -q "\[UI\] ranked result left: UI_ActivityRankPVP opened" "$log" ||
    fail "the tap did not open the home panel"
after_result() { sed -n '/ranked result left/,$p' "$log"; }
home_again() { after_result | grep -qE '\[UI\] ranked battle shown: [0-9]+ battles'; }
wait_for 600 home_again || fail "the home panel did not show again"
close_game "$closer"
echo "ok"
