#!/usr/bin/env bash
# No paid draw follows a tap on a draw's result, headless against the development server for a level-25
# player: the gacha and the lucky spin, each opened from its main-screen entry, draw their free draw; a tap
# where the result's "tap to continue" sits closes the result and spends no diamonds (the saved state's
# diamonds are the ones after the free draw, and no further draw is made), and so does a tap where the free
# draw's button was. One start of the game on a fresh save each.
#   draw_results_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"

prepare_level_25_player

saved_diamonds() {
    "$playerctl" --assets "$assets" --data-dir "$work/data" show 2>/dev/null | grep -oE '"diamonds": *[0-9]+' |
        grep -oE '[0-9]+$'
}
draws() { grep -cE "$1" "$log"; }

# Each draw's result is tapped once, on a fresh save: where its "tap to continue" sits, or where the free
# draw's button was (the paid draw's button takes that place once the free one is spent).
# entry, panel, its shown line with the free draw's button, the free button, a draw's log line, the result line
for road in "gachaRoot|UI_ActivityGachaPanel|gacha shown: freeBtn|freeBtn|\[Gacha\] ev_gacha_open|gacha result shown: [0-9]+ prizes" \
    "LuckyDraw|UI_LuckyDrawPanel|lucky draw shown: tab 1, cheapOnceFreeBtn|cheapOnceFreeBtn|\[LuckyDraw\] draw [0-9]+ x[0-9]+|lucky draw result shown: [0-9]+ prizes"; do
    IFS='|' read -r entry panel shown free drawn result <<<"$road"
    for tap in continue draw; do
        prepare_level_25_player
        enter_main_screen
        before="$(times_under "$panel")"
        click_entry "$entry"
        expect_opened_over_main_screen "the $entry entry" "$panel" "$before"
        wait_for 300 grep -qE "\[UI\] $shown at [0-9]+ [0-9]+" "$log" || fail "$panel shows no free draw"
        sleep 0.5
        read -r free_x free_y < <(position_in_log "$free")
        click_logged "$free"
        wait_for 600 grep -qE "\[UI\] $result, continue at [0-9]+ [0-9]+" "$log" ||
            fail "the free draw of $panel showed no result"
        wait_for 100 eval '[[ "$(draws "$drawn")" -eq 1 ]]' || fail "the free draw of $panel was not made once"
        sleep 0.5
        diamonds="$(saved_diamonds)"
        [[ -n "$diamonds" ]] || fail "no diamonds in the saved state"
        if [[ "$tap" == continue ]]; then
            click_logged "$result, continue"
        else
            echo "tap on the result where $free was at $free_x $free_y"
            click_at "$free_x" "$free_y"
        fi
        sleep 2 # a draw the tap set off has reached the server and the save
        [[ "$(draws "$drawn")" -eq 1 ]] ||
            fail "a tap on $panel's result ($tap) made another draw: $(grep -E "$drawn" "$log" | tail -n1)"
        [[ "$(saved_diamonds)" == "$diamonds" ]] ||
            fail "a tap on $panel's result ($tap) spent diamonds: $diamonds, then $(saved_diamonds)"
        close_game
        [[ "$(saved_diamonds)" == "$diamonds" ]] ||
            fail "after $panel's result ($tap), the saved diamonds went from $diamonds to $(saved_diamonds)"
    done
done
echo "ok"
