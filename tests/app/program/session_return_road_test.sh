#!/usr/bin/env bash
# A session that comes back, headless: the seed's player starts while the development server is down and plays
# offline; her mailbox then shows the login prompt, not an empty mailbox. The server comes up on the same port;
# closing the mailbox refreshes the main screen's connection sign, which enters the game again, and the mailbox
# opened then lists the server's mails as they arrive and takes them all at once.
#   session_return_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

start_devserver "$devserver"
port="${host##*:}"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
"$playerctl" --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" sync QT200001 >/dev/null 2>&1 ||
    fail "playerctl sync QT200001"
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=""

# Offline on the main screen: the mailbox prompts in place of its empty-mailbox notice and sends nothing.
restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json"
close_entry_popups
sleep 0.5
click_entry Mail
wait_for 300 grep -qF "[UI] mail panel: offline" "$log" || fail "the mailbox opened offline without its prompt"
wait_for 300 grep -qF "[UI] screen shown: CommonPromptPanel" "$log" || fail "no prompt over the offline mailbox"
sleep 1
shot="$(latest_shot)"
! grep -qF "No mail right now" "${shot%.png}.txt" || fail "the offline mailbox says it is empty ($shot)"

# The server comes back; closing the prompt and the mailbox refreshes the connection sign.
"$devserver" --port "$port" >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
wait_for 200 grep -q "devserver listening on" "$work/devserver.out" || fail "the development server did not come back"
tap_line "+1 tap CommonPromptPanel/Root/btn"
sleep 0.5
tap_line "+1 tap CloseButton"
wait_for 300 grep -q "QT200001 entered the game" "$work/devserver.err" "$work/devserver.out" ||
    fail "the connection sign's refresh did not enter the game again"
wait_for 300 eval '[[ "$(grep -oE "\[UI\] main screen (on top|under .*)" "$log" | tail -n1)" == *"on top" ]]' ||
    fail "the mailbox did not close"
close_entry_popups

# The mailbox asks for its list and builds its rows when it arrives; take-all takes them once.
click_entry Mail
wait_for 400 grep -qE '\[UI\] mail panel lists [1-9][0-9]* mails, take all at [0-9]+ [0-9]+' "$log" ||
    fail "the mailbox did not list the server's mails"
sleep 0.5
click_logged 'mail panel lists [0-9]+ mails, take all'
wait_for 200 grep -qE 'mails taken at once by' "$work/devserver.err" "$work/devserver.out" ||
    fail "take-all sent nothing"
wait_for 200 grep -qE '\[Mail\] granted 11 x[0-9]+' "$log" || fail "take-all granted no diamonds"
close_game
echo "ok"
