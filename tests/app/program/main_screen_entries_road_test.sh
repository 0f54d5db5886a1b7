#!/usr/bin/env bash
# The main screen's entries headless against the development server, for a level-25 player: each entry named
# on the command line shows in its column and opens its feature's panel, and the main screen's task button is
# not drawn over it. The entries folded into a column's group are unfolded by its toggle first. Each entry is
# tapped by its name (the screen logs where it placed it), one start of the game each.
#   main_screen_entries_road_test.sh <orvel> <asset folder> <devserver> <playerctl> <entry>=<panels>...
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"

prepare_level_25_player

# Each road is an entry and the panels it may open over the main screen (alternatives of a pattern).
(($# > 4)) || fail "no entries to tap"
for road in "${@:5}"; do
    entry="${road%%=*}"
    panel="${road#*=}"
    enter_main_screen
    before="$(times_under "$panel")"
    click_entry "$entry"
    expect_opened_over_main_screen "the $entry entry" "$panel" "$before"
    close_game
done
echo "ok"
