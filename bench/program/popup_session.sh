#!/usr/bin/env bash
# The pop-ups a level-25 player meets in the first minutes of a session against the development server, at the
# suite's fixed run clock: the game is entered once, each pop-up is closed as it shows, and the player returns to
# the main screen through the mailbox (opened and closed) every few seconds. Each pop-up is printed with the
# session's second it showed at and the return it followed ("entry" for those of the way in); then the number of
# pop-ups, of different ones, of returns, and of returns that brought two or more before the player's next one.
#   bench/program/popup_session.sh <orvel> <asset folder> <devserver> <playerctl>
# SESSION_SECONDS (960 unless set) is the length of the session counted.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/app/program/main_screen_road.sh" "$@"
session_seconds="${SESSION_SECONDS:-960}"
# The steps' own lines are dropped; a failing step still says why.
exec 3>&1
fail() {
    echo "FAIL: $*" >&3
    exit 1
}

prepare_level_25_player
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
sleep 0.5
click_logged '\[UI\] login screen shown, start' >/dev/null
wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the click did not reach the main screen"
started=$(date +%s)

declare -A different=()
seen=0
total=0
returns=0
crowded=0
# Prints the pop-ups logged since the last call as following `when` (their close taps are done by
# close_entry_popups).
report() {
    local when="$1" name count=0 names
    mapfile -t names < <(grep -oE '\[Popup\] [^ ]+ shown' "$log" | sed -E 's/^\[Popup\] ([^ ]+) shown$/\1/')
    for name in "${names[@]:seen}"; do
        printf '%5ds  %-9s %s\n' "$(($(date +%s) - started))" "$when" "$name"
        different[$name]=1
        count=$((count + 1))
    done
    seen=${#names[@]}
    total=$((total + count))
    ((count >= 2)) && crowded=$((crowded + 1))
    return 0
}

close_entry_popups >/dev/null
report entry
while (($(date +%s) - started < session_seconds)); do
    return_through_mail >/dev/null
    returns=$((returns + 1))
    report "return $returns"
done
close_game
echo "pop-ups: $total, different: ${#different[@]}, returns: $returns, returns followed by two or more: $crowded"
