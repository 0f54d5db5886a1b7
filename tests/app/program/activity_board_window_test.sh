#!/usr/bin/env bash
# The activity board in a real window, as a player past the event room's gate meets it: opened by name over the
# main screen, its Limited tab shows the event room's poster; the poster opens its description, whose join
# button closes the board and enters the event room with its first task's bubble.
# Exits 77 (skipped) without Xvfb or xdotool.
#   activity_board_window_test.sh <orvel> <asset folder> <close_x11_window> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="$4"
source "$(dirname "$0")/window_support.sh"

# The event room opens past level 10 with task 11101 done.
for step in "complete-task 11100" "complete-task 11101" "set-level 11"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

enter_after_first_start "$closer" "$orvel" "$assets" -- --open UI_activity_entry
wait_for 600 grep -qE '\[UI\] main screen shown: level 11' "$log" || fail "the click did not reach the main screen"
# The entry's offers may come before the board or over it.
close_entry_popups
wait_for 400 grep -qE '\[UI\] activity board shown: page 1, special tab at [0-9]+ [0-9]+, UI_PuzzlePanel at [0-9]+ [0-9]+' "$log" ||
    fail "--open UI_activity_entry did not show the board's permanent page"
# Clicks where the log says $1 is until the log shows $2; an offer that popped up late over the board is
# closed between the tries (a loaded machine shows them later).
click_through() {
    local what="$1" pattern="$2" message="$3" tries=0
    until grep -qE "$pattern" "$log"; do
        ((++tries > 4)) && fail "$message"
        sleep 0.3
        click_logged "$what"
        wait_for 200 grep -qE "$pattern" "$log" && break
        close_entry_popups
    done
}
click_through 'special tab' '\[UI\] activity board shown: page 2, .*UI_KxLimitedRoom at [0-9]+ [0-9]+' \
    "the Limited tab did not show the event room's poster"
click_through 'UI_KxLimitedRoom' '\[UI\] activity description shown: UI_KxLimitedRoom, join at [0-9]+ [0-9]+' \
    "the poster did not open its description"
click_through 'UI_KxLimitedRoom, join' '\[UI\] bubble of task 91001 (opened|shown)' "join did not enter the event room"
close_game "$closer"
echo "ok"
