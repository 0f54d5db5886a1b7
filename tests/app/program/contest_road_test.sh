#!/usr/bin/env bash
# The outfit contest headless against the development server, for a player past its unlock task: entering
# the game takes the contest record and the last season's settled result (queued behind the other pop-ups);
# the main screen's contest entry fetches the contest data and shows the contest's main panel, whose rank
# button shows the running list and whose close leads back to the main screen.
#   contest_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
# Past the contest's unlock task (the sample content's seasons need task 11102).
for step in "complete-task 11100" "complete-task 11101" "complete-task 11102" "set-level 20"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] main screen shown: level 20' "$log" || fail "the click did not reach the main screen"
close_entry_popups
# The contest entry in the main screen's right column (its centre 100 in from the right, 630 down, of 1080 x 1920).
sleep 1
click_at 490 315
wait_for 400 grep -qE '\[UI\] contest main panel shown: rank [0-9]+, likes [0-9]+, voteBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the contest entry did not show the contest's main panel"
sleep 0.5
click_logged 'contest main panel shown.*rankBtn'
wait_for 400 grep -qE '\[UI\] contest rank panel shown: result false, place [0-9]+, percent [0-9]+' "$log" ||
    fail "the rank button did not show the running list"
sleep 0.5
click_logged 'contest rank panel shown: result false.*closeBtn'
sleep 0.5
click_logged 'contest main panel shown.*closeBtn'
grep -qE '\[Contest\] season 1 settled: place 0, percent 12' "$log" || fail "the last season's result was not taken"
close_game
echo "ok"
