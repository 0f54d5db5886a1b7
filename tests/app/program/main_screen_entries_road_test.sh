#!/usr/bin/env bash
# The main screen's feature entries headless against the development server, for a player past their gates:
# the live room's and the ranked battle's entries show in their column and open their panels, and so do the
# flip card's, the personal skills challenge's, the pinata's and guild collect's (its information page for a
# player without a club), the gacha's, the activity board's, the total pass's, the endless gift's, the collect
# event's and the ladder's while their events run; the entries folded into a column's group are unfolded by its
# toggle first; the main screen's task button is not drawn over the panel. Each entry is tapped by its name (the screen logs where it
# placed it), one start of the game each.
#   main_screen_entries_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
for step in "complete-task 11100" "complete-task 11101" "set-level 25"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# The offers and opening pages that pop up over the main screen at entry, each closed as it shows, until none
# has come for two and a half seconds (the opening pages come once a season, so the later starts meet fewer).
close_popups_as_they_come() {
    local what quiet=0
    declare -A closed=()
    while ((quiet < 50)); do
        local clicked=0
        for what in 'trigger gift pack shown, close' 'lightning rush shown, close' 'endless gift shown, close' \
            'seven-day gifts shown, close' 'make-up battle opening shown, close' 'ranked battle opening shown, close' \
            'new battle opening shown, close' 'flip card preview shown: type [0-9], open, closeBtn' \
            'big exchange information shown, CloseBtn'; do
            local shown
            shown="$(grep -cE "\[UI\] $what at" "$log")"
            if ((shown > ${closed[$what]:-0})); then
                closed[$what]="$shown"
                sleep 0.3
                click_logged "$what"
                clicked=1
            fi
        done
        ((clicked)) && quiet=0 || ((++quiet))
        sleep 0.05
    done
}

# entry, the panels it may open over the main screen
for road in "Live UI_PlayerLive" "RankPvp UI_ActivityRankPVP|RankPVPPreviewPage" "flipCardRoot UI_FlipCard" \
    "PersonalSkills UI_PersonalSkills_Panel" "Pinata UI_Pinata" "GuildCollect UI_GuildCollect" \
    "gachaRoot UI_ActivityGachaPanel" "activityEntryButton UI_activity_entry" "TotalPass UI_TotalPassPanel" \
    "EndlessGift ui_endless_gift" "collectProgressRoot UI_CollectMain" "PlayerRank UI_PlayerRankPanel"; do
    entry="${road%% *}"
    panel="${road#* }"
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the click did not reach the main screen"
    close_popups_as_they_come
    last="$(grep -oE '\[UI\] main screen (on top|under .*)' "$log" | tail -n1)"
    [[ -z "$last" || "$last" == *"on top" ]] || fail "before the $entry entry, the main screen is still covered: $last"
    before="$(grep -cE "\[UI\] main screen under ($panel)" "$log")"
    click_entry "$entry"
    wait_for 300 eval '[[ "$(grep -cE "\[UI\] main screen under ($panel)" "$log")" -gt "$before" ]]' ||
        fail "the $entry entry did not open $panel"
    sleep 2 # the panel's pictures loaded before the stop
    # Nothing of the main screen draws over the feature: its task button (hidden under any panel) is not in the
    # last frame drawn with the panel open.
    shot="$(latest_shot)"
    [[ -n "$shot" ]] || fail "no screenshot with $panel open"
    ! grep -qx "Tasks" "${shot%.png}.txt" || fail "the main screen's Tasks button is drawn over $panel ($shot)"
    close_game
done
echo "ok"
