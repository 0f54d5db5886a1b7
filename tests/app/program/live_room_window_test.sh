#!/usr/bin/env bash
# The live room in a real window against the development server, for a player past its gates: the own room
# shows its record, a visit shows another player's room, the rob button plays the day's rob level, the
# console's pass cheat wins it, the rob result shows the victory, and its close leads back into the visited
# room, robbed. Exits 77 (skipped) without Xvfb or xdotool.
#   live_room_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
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
# Past the live room's gates (level 15 opens the room, level 20 visiting).
for step in "complete-task 11100" "complete-task 11101" "set-level 25"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

enter_after_first_start "$closer" "$orvel" "$assets" --settings "$work/settings.json" -- --open UI_PlayerLivePanel
wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the click did not reach the main screen"
close_entry_popups
wait_for 600 grep -qE '\[UI\] live room shown: own room, [0-9]+ coins' "$log" || fail "the own room did not show"
sleep 0.5
click_logged 'own room.*viewBtn'
wait_for 600 grep -qE '\[UI\] live room shown: visited [^,]+, robed 0, claimBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the visit did not show another room"
owner="$(grep -oE '\[UI\] live room shown: visited [^,]+' "$log" | tail -n1 | sed 's/.*visited //')"
sleep 2.5
click_logged 'robed 0, claimBtn'
wait_for 900 grep -qE '\[Match3\] the board fades in' "$log" || fail "the rob button did not start the rob level"
sleep 3
triple_click 60 930
wait_for 100 grep -q "\[Cheat\] console shown" "$log" || fail "three quick clicks did not show the console"
sleep 0.3
click_at 467 945
wait_for 1200 grep -qE "\[Match3\] battle level [0-9]+ won" "$log" || fail "the pass cheat did not win the rob level"
# The rob result's close button (its prefab's closeBtn, centred 770 below the middle of 1080 x 1920).
sleep 3
click_at 270 865
wait_for 600 grep -qE "\[UI\] live room shown: visited $owner, robed 2" "$log" ||
    fail "the result's close did not lead back into the robbed room"
close_game "$closer"
echo "ok"
