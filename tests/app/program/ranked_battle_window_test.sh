#!/usr/bin/env bash
# The ranked make-up battle in a real window against the development server, for a player past its gate: the
# home panel finds a ranked rival, the battle button plays the battle level, the console's pass cheat wins
# it, the result shows the victory and its make-up money, and its tap goes back to the home panel.
# Exits 77 (skipped) without Xvfb or xdotool.
#   ranked_battle_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
# Positions of the console as in cheat_console_window_test.sh: three quick clicks on the bottom left show its
# row, "过关" is the third cheat from the right.
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

triple_click() { xdotool mousemove --window "$window" "$1" "$2" click --repeat 3 --delay 30 1; }

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
# Past the battle's gate (level 14 and task 11101) on level 15.
for step in "complete-task 11100" "complete-task 11101" "set-level 15"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# The first start offers the privacy dialog; the next one goes straight to the login screen.
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"

start_game "$orvel" "$assets" --settings "$work/settings.json" --open UI_ActivityRankPVP
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] main screen shown: level 15' "$log" || fail "the click did not reach the main screen"
close_entry_popups
wait_for 600 grep -qE '\[UI\] ranked battle shown: [0-9]+ battles, [0-9]+ stars, FirstMatchBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the home panel did not show"
sleep 1
click_logged 'FirstMatchBtn'
wait_for 600 grep -qE '\[UI\] ranked opponent (Lina|Noor|Ayla): BattleBtn at [0-9]+ [0-9]+' "$log" ||
    fail "no ranked rival was found"
sleep 1
click_logged 'BattleBtn'
wait_for 900 grep -qE '\[Match3\] the board fades in' "$log" || fail "the battle button did not start the level"
sleep 3
triple_click 60 930
wait_for 100 grep -q "\[Cheat\] console shown" "$log" || fail "three quick clicks did not show the console"
sleep 0.3
click_at 467 945
wait_for 1200 grep -qE "\[Match3\] battle level [0-9]+ won" "$log" || fail "the pass cheat did not win the battle"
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
