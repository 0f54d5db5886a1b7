#!/usr/bin/env bash
# A player founds a club and writes in its chat, in a real window on a virtual X display, against the
# development game server: a new player reaches the main screen, gets the diamonds a club costs, opens the
# guild screen (with no club it moves on to the join-or-create panel), types a name on the create tab and
# creates the club; the guild screen opens on its chat, and a typed message is sent and shown. Exits 77
# (skipped) without Xvfb or xdotool.
#   guild_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"

start_game "$orvel" "$assets" --settings "$work/settings.json"
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1, ' "$log" || fail "a new player did not reach the main screen"
close_game "$closer"
"$playerctl" --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" add-item 11 500 --reason Mail \
    >/dev/null 2>&1 || fail "playerctl could not grant the diamonds"

restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json" --open UIGuildMainPanel
wait_for 400 grep -qE '\[UI\] guild entry shown: create tab at [0-9]+ [0-9]+' "$log" ||
    fail "the guild screen did not move on to the join-or-create panel"
sleep 0.5
click_logged 'guild entry shown: create tab'
sleep 0.5
click_logged ', name'
sleep 0.3
xdotool type --delay 60 "Tea Party"
xdotool key Return
sleep 0.3
click_logged ', create'
wait_for 400 grep -qE '\[UI\] guild screen shown: input at [0-9]+ [0-9]+' "$log" || fail "no guild screen after creating"
sleep 0.5
click_logged 'guild screen shown: input'
sleep 0.3
xdotool type --delay 60 "Hello club"
xdotool key Return
wait_for 200 grep -q '\[Guild\] an own chat entry is shown' "$log" || fail "the typed message was not sent and shown"
close_game "$closer"
echo "ok"
