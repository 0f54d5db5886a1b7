#!/usr/bin/env bash
# The accumulated-purchase event in a real window against the development server, as a player past its gate
# meets it: the main screen's Rewards button opens the event on 0 points; the first stage's Go button opens the
# mall, a bought tile (verified by the server) brings its 10 points; back on the event the first stage is
# claimed once; after a restart it stays claimed and the points stay.
# Exits 77 (skipped) without Xvfb or xdotool.
#   accumulate_charge_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s", "services": {"store_products": "orvel.pay.1001=0.99"}}\n' "$host" >"$work/settings.json"
# Past the event's gate (level 4) with the first episode done.
for step in "complete-task 11100" "complete-task 11101" "set-level 10"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

enter() {
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 10' "$log" || fail "the click did not reach the main screen"
    wait_for 200 grep -q '\[AccumulateCharge\] version 1 runs .* shown: true' "$log" ||
        fail "the server's event did not reach the game"
    close_entry_popups
}
# The first start offers the privacy dialog; the next one goes straight to the login screen.
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"

enter
sleep 1
# The Rewards button of the left column.
click_entry AccumulateCharge
wait_for 400 grep -qE '\[UI\] accumulated purchase shown: 5 stages, 0 points, 0 claimed, first go at' "$log" ||
    fail "the Rewards button did not open the event on 0 points"
click_logged 'first go'
wait_for 400 grep -qE '\[UI\] mall shown: .*pay 1001 at [0-9]+ [0-9]+' "$log" || fail "the Go button did not open the mall"
sleep 0.5
click_logged 'pay 1001'
wait_for 400 grep -qE "pay verification of '[^']*': valid" "$work/devserver.err" || fail "the purchase was not verified"
wait_for 200 grep -q '\[AccumulateCharge\] +10 points, 10 in the run' "$log" || fail "the purchase brought no points"
wait_for 200 grep -q "\[Shop\] the reward pop-up shows" "$log" || fail "no reward pop-up"
close_reward_popup_and_mall
wait_for 400 grep -qE '\[UI\] accumulated purchase shown: 5 stages, 10 points, 0 claimed, .*first claim at' "$log" ||
    fail "back on the event the first stage cannot be claimed"
click_logged 'first claim'
wait_for 200 grep -q '\[AccumulateCharge\] stage 0 (10 points) claimed' "$log" || fail "the claim did not go through"
sleep 0.5
click_logged 'first claim' # the row shows its finished mark now: nothing more
sleep 0.5
[[ "$(grep -c '\[AccumulateCharge\] stage 0 (10 points) claimed' "$log")" -eq 1 ]] || fail "the stage was claimed twice"
close_game "$closer"

# A restart: the claim and the points are in the save, and the order is not counted again.
enter
sleep 1
click_entry AccumulateCharge
wait_for 400 grep -qE '\[UI\] accumulated purchase shown: 5 stages, 10 points, 1 claimed' "$log" ||
    fail "after the restart the event lost its points or its claim"
grep -q '\[AccumulateCharge\] +10 points' "$log" && fail "the restart counted the purchase again"
close_game "$closer"
echo "ok"
