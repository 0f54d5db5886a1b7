#!/usr/bin/env bash
# The pop-ups the main screen's queue opens for a player at level 25 against the development server, counted
# per panel over the entry and the returns to the main screen (the mailbox opened and closed, until two returns
# in a row bring none), then again after a later start of the game on the same day: each is closed as it shows,
# and none of those that come once a day, once a season or once per save shows a second time (the seven-day
# gifts, the big exchange's suit choice and a trigger gift pack that is neither the weekly one nor pop-once come at
# every start of the game, at most once in it; the trigger gift pop-up is counted per pack).
#   main_screen_popups_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"
prepare_level_25_player

# How often each panel was shown by the queue: over every start of the game, and in the current one.
declare -A shown=()
declare -A shown_in_start=()
count_start() {
    local name
    while read -r name; do
        shown[$name]=$((${shown[$name]:-0} + 1))
        shown_in_start[$name]=$((${shown_in_start[$name]:-0} + 1))
    done < <(grep -oE '\[Popup\] [^ ]+ shown' "$log" | sed -E 's/^\[Popup\] ([^ ]+) shown$/\1/' |
        sed -E "s/^UI_Trigger_GiftBag$/UI_Trigger_GiftBag:$(trigger_pack)/")
}
# The trigger gift pack this start queued, as "<pack id>(<how often it may come>)": the pop-up is counted per
# pack, the weekly pack once a window, a pop-once pack once, any other at every start.
trigger_pack() {
    grep -oE 'main pack [0-9]+ queued as a pop-up \([a-z -]+\)' "$log" | tail -n1 |
        sed -E 's/^main pack ([0-9]+) queued as a pop-up \(([a-z -]+)\)$/\1(\2)/; s/ /-/g'
}

# Per start of the game: the pop-ups at entry, then the returns.
for start in first later; do
    restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json"
    grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the main screen is not at level 25"
    close_entry_popups
    drain_popup_queue
    shown_in_start=()
    count_start
    for name in "${!shown_in_start[@]}"; do
        echo "$start start: ${shown_in_start[$name]} $name"
    done
    close_game
done

# Panels that may come once at every start of the game.
every_start=" UI_SevenDay_ClaimReward UI_BigExchange_Info1 "
repeats=""
for name in "${!shown[@]}"; do
    allowed=1
    [[ "$every_start" == *" $name "* || "$name" == *"(every-run)" ]] && allowed=2
    ((shown[$name] > allowed)) && repeats+=" $name (${shown[$name]} times)"
done
[[ -z "$repeats" ]] || fail "pop-ups shown more often than they may be:$repeats"
echo "ok"
