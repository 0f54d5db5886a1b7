#!/usr/bin/env bash
# The pop-ups that follow a won level for a player at level 25 against the development server: the entry's
# pop-ups closed and the queue drained by returns to the main screen (main_screen_road.sh), a level won by the
# console's pass cheat, the win panel's next button and the next start panel's close button back to the main
# screen, what the queue then brings closed as it shows; then a second level the same way. Each panel is
# counted per phase, and none that comes once a season or once per version (the total pass and player rank
# openings, the battle shop's recommendation) shows twice.
#   won_level_popups_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"
prepare_level_25_player

# The names of the pop-ups the queue showed from log line $1 on.
popups_from() {
    tail -n "+$1" "$log" | grep -oE '\[Popup\] [^ ]+ shown' | sed -E 's/^\[Popup\] ([^ ]+) shown$/\1/'
}

# Wins the level the main screen's Play opens (the next one, $1): the start panel's Play (again while the level
# does not load: a tap that came while the panel was still opening is lost), then the console's "过关" (as in
# cheat_console_window_test.sh), its row shown first by three quick taps on the bottom left unless it is still
# shown from the last level.
win_level() {
    local level="$1"
    click_logged '\[UI\] main screen shown: level [0-9]+, restart at [0-9]+ [0-9]+, play'
    wait_for 400 grep -qE "\[UIMatch3StartPanel\] open: .*Level $level$" "$log" || fail "Play did not open level $level"
    sleep 0.5
    tap_until 200 270 727 grep -qE "\[Match3\] level $level \(.*\) loads" "$log" ||
        fail "the start panel's Play did not start level $level"
    sleep 4 # the board faded in
    console_shown() { [[ "$(grep -oE '\[Cheat\] console (shown|hidden)' "$log" | tail -n1)" == *shown ]]; }
    if ! console_shown; then
        tap_line "+1 60 930"
        tap_line "+1 60 930"
        tap_line "+1 60 930"
        wait_for 100 console_shown || fail "three quick taps did not show the console"
    fi
    sleep 0.3
    click_at 467 945
    wait_for 1200 grep -qE "\[Match3\] level $level won" "$log" || fail "the pass cheat did not win level $level"
}

# From the win panel of level $1 back to the main screen: its next button until the next level's start panel
# opens, then that panel's close button (again until the main screen is on top once more).
back_to_main_screen() {
    local on_top
    open_next_level $(($1 + 1))
    sleep 0.5
    on_top="$(grep -c '\[UI\] main screen on top' "$log")"
    tap_until 200 485 160 eval '(($(grep -c "\[UI\] main screen on top" "$log") > on_top))' ||
        fail "the start panel's close button did not lead back to the main screen"
}

restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json"
grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the main screen is not at level 25"
close_entry_popups
drain_popup_queue
declare -A shown=()
report="entry and returns: $(popups_from 1 | tr '\n' ' ')"
for level in 25 26; do
    from=$(($(wc -l <"$log") + 1))
    win_level "$level"
    back_to_main_screen "$level"
    close_entry_popups
    report+=$'\n'"after level $level won:"
    while read -r name; do
        [[ -n "$name" ]] || continue
        shown[$name]=$((${shown[$name]:-0} + 1))
        report+=" $name"
    done < <(popups_from "$from")
done
echo "$report"
close_game
# The player rank opens past level 25: its opening page follows the first win.
((${shown[UI_PlayerRankEnterPanel]:-0} > 0)) || fail "the player rank's opening page did not follow the first win"

# Every pop-up shown after a win is one of those a win may bring once; the battle shop's comes at most once
# per recommendation, the openings once a season.
repeats=""
for name in "${!shown[@]}"; do
    ((shown[$name] > 1)) && repeats+=" $name (${shown[$name]} times)"
done
[[ -z "$repeats" ]] || fail "pop-ups shown again after the second win:$repeats"
echo "ok"
