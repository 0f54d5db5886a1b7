#!/usr/bin/env bash
# A new player's first days in a real window on a virtual X display, against the development game server,
# whose seed holds player QT200001 bound to the Google account "google-dev-mira" with a newer save written on
# another device ("devserver-tablet"). The player accepts the privacy dialog, starts as a guest (the server
# makes a new user of this device's save), starts the game again, signs in with Google: the save
# choice "UI_DataSelect" opens; the player picks the cloud save, types "ok" into the field and confirms; the
# game goes on with the cloud save, which the save file then holds. Exits 77 (skipped) without Xvfb or
# xdotool.
#   save_choice_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s", "services": {"google_user_id": "google-dev-mira"}}\n' "$host" >"$work/settings.json"

start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
click_logged '\[UI\] privacy dialog shown, button'
wait_for 200 grep -q '"op":"press"' "$work/data/services/privacy_dialog.jsonl" || fail "the privacy dialog's button"

# A guest start: the server makes a user of this device's new save.
click_logged '\[UI\] login screen shown, start'
click_through_first_plot
wait_for 400 grep -qE '\[UI\] main screen shown: level 1, restart at [0-9]+ [0-9]+' "$log" ||
    fail "the guest start did not reach the main screen"
grep -q "entered the game" "$work/devserver.err" || fail "the guest did not enter on the server"

# Back to the login screen (the game started again) and in with Google: the account's save is another
# user's, so the player chooses.
close_game "$closer"
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen after the restart"
find_window
click_logged 'google'
wait_for 400 grep -qE '\[UI\] save choice shown, cloud at [0-9]+ [0-9]+' "$log" || fail "the save choice did not open"
click_logged '\[UI\] save choice shown, cloud'
wait_for 200 grep -qE '\[UI\] save choice confirm page, input at [0-9]+ [0-9]+, confirm at [0-9]+ [0-9]+' "$log" ||
    fail "picking the cloud save did not ask for the confirmation"
click_logged '\[UI\] save choice confirm page, input'
xdotool type --window "$window" --delay 50 "ok"
click_logged 'confirm'

# The game goes on with the cloud save of the other device.
wait_for 400 grep -qE '\[UI\] main screen shown: level 12,' "$log" || fail "the game did not go on with the cloud save"
grep -q "QT200001 entered the game" "$work/devserver.err" || fail "the game did not enter as the cloud's user"
close_game "$closer"
shown="$("$playerctl" --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" show 2>/dev/null)"
grep -q '"user_id": "QT200001"' <<<"$shown" || fail "the save file is not the cloud user's: $shown"
grep -q '"level": 12,' <<<"$shown" && grep -q '"diamonds": 820,' <<<"$shown" ||
    fail "the save file does not hold the cloud's progress: $shown"
echo "PASS"
