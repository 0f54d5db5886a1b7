#!/usr/bin/env bash
# A player who owns every outfit of a collection claims it in a real window on a virtual X display, offline:
# the collections screen opens on the outfits tab with the claim on show, a click takes it, the reward pop-up
# is tapped away and the completion picture shows; after a restart the collection has no claim left. Exits 77
# (skipped) without Xvfb or xdotool.
#   collections_window_test.sh <orvel> <asset folder> <close_x11_window> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="$4"
source "$(dirname "$0")/window_support.sh"

# The first episode done, past the collections' gate, and every item of the limited collection's two outfits
# owned.
for step in "complete-task 11100" "complete-task 11101" "set-level 8" "add-item 3021 1" "add-item 3022 1" \
    "add-item 3023 1" "add-item 3031 1" "add-item 3032 1"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

enter_after_first_start "$closer" "$orvel" "$assets" -- --open UI_Achievement
wait_for 600 grep -qE '\[UI\] main screen shown: level 8' "$log" || fail "no main screen"
# An entry offer may come over it (the collections show again when it closes).
close_entry_popups
wait_for 600 grep -qE '\[UI\] collections shown: outfits tab, claim at [0-9]+ [0-9]+' "$log" ||
    fail "the collections screen did not open with a claim on show"
sleep 0.5
click_logged 'collections shown: outfits tab, claim'
# The outfits' figures load first (slow in the checked build); the tap is taken once they are in.
wait_for 1200 grep -q "\[Achievement\] group [0-9]* of type 0: reward 0 claimed" "$log" || fail "the claim was not taken"
# The reward pop-up is tapped away; the completion picture follows it.
tries=0
until grep -qE '\[UI\] collection complete shown: group [0-9]+, close at [0-9]+ [0-9]+' "$log"; do
    ((++tries > 120)) && fail "no completion picture after the reward pop-up"
    click_at 270 480
    sleep 0.5
done
sleep 0.5
click_logged 'collection complete shown: group [0-9]+, close'
sleep 1
close_game "$closer"

restart_to_main_screen "$orvel" "$assets" --open UI_Achievement
wait_for 600 grep -qE '\[UI\] collections shown: outfits tab, claim none' "$log" ||
    fail "the claimed collection still offers its claim after a restart"
close_game "$closer"
echo "ok"
