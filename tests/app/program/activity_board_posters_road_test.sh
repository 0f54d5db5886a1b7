#!/usr/bin/env bash
# The activity board's posters headless against the development server, for a level-25 player: the main
# screen's Events entry opens the board; each poster on its two pages opens its description, whose join button
# closes the board and opens the poster's feature (the event room's scene with its first task's bubble, any
# other one as a panel over the main screen), with nothing of the board or the main screen drawn over it. One start of the
# game for each poster; every poster the board shows is tried, and the ones a player meets first must be there.
#   activity_board_posters_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"

prepare_level_25_player

board_line() {
    grep -oE "\[UI\] activity board shown: page $1, .*" "$log" | tail -n1
}
# Opens the board from its main-screen entry at page $1 (1 the permanent one, 2 the Limited tab).
open_board_at() {
    local page="$1" before
    before="$(times_under UI_activity_entry)"
    click_entry activityEntryButton
    wait_for 300 eval '(($(times_under UI_activity_entry) > before))' || fail "the Events entry did not open the board"
    wait_for 200 grep -qE '\[UI\] activity board shown: page 1' "$log" || fail "the board did not show its first page"
    if [[ "$page" == 2 ]]; then
        sleep 0.3
        click_logged 'activity board shown: page 1, special tab'
        wait_for 200 grep -qE '\[UI\] activity board shown: page 2' "$log" || fail "the Limited tab did not show"
    fi
}
# The feature names (as the board's rows name them) on page $1, from the board's log line.
posters_on() {
    board_line "$1" | grep -oE ', [A-Za-z_0-9-]+ at [0-9]+ [0-9]+' | sed -E 's/^, ([^ ]+) at .*/\1/'
}

# The board's pages once, to list their posters.
enter_main_screen
open_board_at 2
declare -A page_of=()
for page in 1 2; do
    for function in $(posters_on "$page"); do
        [[ "$function" == "-" ]] || page_of[$function]="$page"
    done
done
sleep 2 # a frame drawn with the board open names its tabs
grep -qx "Always On" "$(latest_shot | sed 's/png$/txt/')" || fail "the board's frame does not name its tab"
close_game
for expected in UI_PuzzlePanel ui_GetPhysical_Strength UI_ShareFriendsEnter UI_Mail UI_KxLimitedRoom; do
    [[ -n "${page_of[$expected]:-}" ]] || fail "the board shows no poster for $expected: ${!page_of[*]}"
done

for function in $(printf "%s\n" "${!page_of[@]}" | sort); do
    enter_main_screen
    open_board_at "${page_of[$function]}"
    sleep 0.3
    x_y="$(board_line "${page_of[$function]}" | grep -oE ", $function at [0-9]+ [0-9]+" | grep -oE '[0-9]+ [0-9]+$')"
    read -r x y <<<"$x_y"
    echo "poster $function at $x $y"
    click_at "$x" "$y"
    wait_for 200 grep -qE "\[UI\] activity description shown: $function, join at [0-9]+ [0-9]+" "$log" ||
        fail "the $function poster did not open its description with a join button"
    sleep 0.3
    before="$(times_shown "$function")"
    click_logged "activity description shown: $function, join"
    if [[ "$function" == UI_KxLimitedRoom ]]; then
        wait_for 600 grep -qE '\[UI\] bubble of task 91001 (opened|shown)' "$log" || fail "join did not enter the event room"
        sleep 2
    else
        expect_opened_over_main_screen "the $function poster's join" "$function" "$before" times_shown
    fi
    # The board closed before the feature came: its tabs are not in the last frame drawn.
    shot="$(latest_shot)"
    ! grep -qx "Always On" "${shot%.png}.txt" || fail "the board is still drawn with $function open ($shot)"
    close_game
done
echo "ok"
