#!/usr/bin/env bash
# The flip card in a real window against the development server, as a player past its gate meets it: the
# board of the running hunt opens over the main screen; three treasures chosen start the first floor; three
# cards are flipped: the boards draw from a fixed seed (ORVEL_FLIP_CARD_SEED), whose first floor puts its
# first treasure on the third flip: the first two give points, the third the treasure, whose reward pop-up
# is tapped away.
# Exits 77 (skipped) without Xvfb or xdotool.
#   flip_card_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
# Past the flip card's gate (above level 10, the first episode done).
for step in "complete-task 11100" "complete-task 11101" "set-level 12"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# The first start offers the privacy dialog; the next one goes straight to the login screen.
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"

# Seed 1: the first floor's countdowns are 3, 7 and 8 flips.
export ORVEL_FLIP_CARD_SEED=1
start_game "$orvel" "$assets" --settings "$work/settings.json" --open UI_FlipCardPanel1
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] main screen shown: level 12' "$log" || fail "the click did not reach the main screen"
# Entry offers and the day's invitation may come over the board (it shows again when they close).
close_entry_popups
wait_for 600 grep -qE '\[UI\] flip card board shown: floor 1, next treasure in [0-9]+ flips, closeBtn at' "$log" ||
    fail "the board of the running hunt did not open"
sleep 1.5
click_logged 'configBtn'
wait_for 200 grep -q '\[UI\] flip card chooser shown' "$log" || fail "the chooser did not open"
sleep 0.8
for item in rewardItem_0 rewardItem_1 rewardItem_2; do
    click_logged "$item"
    sleep 0.5
done
click_logged 'chooseRewardSureBtn'
wait_for 200 grep -q '\[FlipCard\] treasures 0 1 2 chosen on floor 1' "$log" || fail "the choice was not confirmed"
wait_for 100 grep -qE 'board shown: floor 1, next treasure in [0-9]+ flips, closeBtn at [0-9]+ [0-9]+, changeBtn' "$log" ||
    fail "the started board did not show"
grep -q '\[FlipCard\] the boards draw from seed 1' "$log" || fail "the boards did not take the seed"
flips="$(grep -oE 'board shown: floor 1, next treasure in [0-9]+' "$log" | tail -n1 | grep -oE '[0-9]+$')"
((flips == 3)) || fail "seed 1 gave a first countdown of $flips flips, not 3"
sleep 0.8
for ((i = 1; i <= flips; i++)); do
    card="card_$((i + 4))"
    click_logged "$card"
    wait_for 100 grep -qE "\[FlipCard\] card $((i + 4)) turned" "$log" || fail "flip $i did not turn $card"
    if ((i < flips)); then
        grep -qE "\[FlipCard\] card $((i + 4)) turned: [0-9]+ points" "$log" || fail "flip $i gave no points"
        sleep 2.5
    fi
done
grep -qE "\[FlipCard\] card $((flips + 4)) turned: treasure [0-9]+" "$log" || fail "flip $flips gave no treasure"
# The treasure shows on its card, then comes in the reward pop-up, tapped until it has collected and closed.
sleep 2
tries=0
until grep -q "\[FlipCard\] the treasure's reward pop-up closed" "$log"; do
    ((++tries > 60)) && fail "the treasure's reward pop-up did not close"
    click_at 270 480
    sleep 0.3
done
[[ "$(grep -c 'turned: treasure' "$log")" -eq 1 ]] || fail "more than one treasure"
close_game "$closer"
echo "ok"
