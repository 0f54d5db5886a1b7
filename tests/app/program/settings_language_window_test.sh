#!/usr/bin/env bash
# The settings panel and the language choice in a real window on a virtual X display: a new player opens
# the settings from the main screen's settings button, then the language panel, and picks French: the texts
# switch at once, with the panel still open; after a restart of the program the game starts in French.
# Exits 77 (skipped) without Xvfb or xdotool.
#   settings_language_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets"
enter_as_new_player
wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+, restart at [0-9]+ [0-9]+' "$log" || fail "no main screen"
sleep 0.5
click_logged '\[UI\] main screen shown: level [0-9]+, restart'
wait_for 200 grep -qE '\[UI\] settings panel shown: close at [0-9]+ [0-9]+' "$log" || fail "the settings did not open"
sleep 0.3
click_logged 'language'
wait_for 200 grep -qE '\[UI\] language panel shown: .*Français at [0-9]+ [0-9]+' "$log" ||
    fail "the language panel did not open"
sleep 0.3
click_logged 'Français'
wait_for 100 grep -q "\[Setting\] the texts are in French (fr)" "$log" || fail "picking French changed nothing"
grep -q "\[UI\] language panel shown" "$log" || fail "the language panel closed"
close_game "$closer"

start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen at the restart"
grep -q "\[Setting\] the texts are in French (fr)" "$log" || fail "the choice of French was not kept"
close_game "$closer"
echo "PASS"
