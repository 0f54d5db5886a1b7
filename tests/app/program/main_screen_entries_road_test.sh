#!/usr/bin/env bash
# The main screen's feature entries headless against the development server, for a player past their gates:
# the live room's and the ranked battle's entries show in their column and open their panels, and so do the
# flip card's, the personal skills challenge's and the pinata's while their events run. Each entry is tapped by
# its name (the screen logs where it placed it), one start of the game each.
#   main_screen_entries_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
for step in "complete-task 11100" "complete-task 11101" "set-level 25"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# entry, the panel it opens over the main screen
for road in "Live UI_PlayerLivePanel" "RankPvp UI_ActivityRankPVP" "flipCardRoot UI_FlipCard" \
    "PersonalSkills UI_PersonalSkills_Panel" "Pinata UI_Pinata"; do
    entry="${road%% *}"
    panel="${road#* }"
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the click did not reach the main screen"
    close_entry_popups
    sleep 1
    before="$(grep -c "\[UI\] main screen under $panel" "$log")"
    click_entry "$entry"
    wait_for 300 eval '[[ "$(grep -c "\[UI\] main screen under $panel" "$log")" -gt "$before" ]]' ||
        fail "the $entry entry did not open $panel"
    close_game
done
echo "ok"
