#!/usr/bin/env bash
# A new player in a real window on a virtual X display: the privacy dialog's button, the login screen's start
# button, the first story plot clicked through, the main screen's Play, the start panel's Play, level 1 won with
# mouse drags where the game says a swap can go (orvel --swap-hints) and taps through the tutorial's texts, the
# win panel's next-level button to level 2's start panel, closed back to the main screen, whose star counter
# then shows the old total plus the stars the level gave.
# Exits 77 (skipped) without Xvfb or xdotool.
#   first_level_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --swap-hints
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "a new player did not reach the main screen"
wait_for 200 grep -qE '\[UI\] main screen star counter: [0-9]+$' "$log" || fail "the star counter shows no number"
stars_before="$(grep -oE '\[UI\] main screen star counter: [0-9]+$' "$log" | tail -n1 | grep -oE '[0-9]+$')"
win_first_level
expected=$((stars_before + won_stars))
echo "won $won_stars stars: $stars_before before, $expected expected"

# The win panel's next-level button (at the bottom) opens level 2's start panel; its close button (top
# right) leads back to the main screen, whose star counter then shows the new total.
open_next_level
shown() { grep -q "\[UI\] main screen star counter: $expected$" "$log"; }
for try in $(seq 10); do
    wait_for 60 shown && break
    click_at 485 160
done
shown || fail "back on the main screen the star counter does not show $expected"

close_game "$closer"
echo "PASS"
