#!/usr/bin/env bash
# A new player takes the mails of the development server's mailbox in a real window on a virtual X display:
# the main screen's mail entry counts the untaken mails once the mailbox is fetched, a click opens the mail
# panel with them, and take-all takes them on the server once and grants their rewards once. Exits 77
# (skipped) without Xvfb or xdotool.
#   mail_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"

start_game "$orvel" "$assets" --settings "$work/settings.json"
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1, ' "$log" || fail "a new player did not reach the main screen"
wait_for 400 grep -qE '\[UI\] mail entry shows [0-9]+ untaken mails at [0-9]+ [0-9]+' "$log" ||
    fail "the mail entry did not count the server's mails"
close_entry_popups
sleep 0.5
click_logged 'untaken mails'
wait_for 400 grep -qE '\[UI\] mail panel shown: [1-9][0-9]* mails, take all at [0-9]+ [0-9]+' "$log" ||
    fail "the click did not open the mail panel with the mails"
sleep 0.5
click_logged 'mail panel shown: [0-9]+ mails, take all'
wait_for 200 grep -qE 'mails taken at once by' "$work/devserver.err" "$work/devserver.out" ||
    fail "take-all did not reach the server"
wait_for 200 grep -qE '\[Mail\] granted 11 x[0-9]+' "$log" || fail "take-all granted no diamonds"
sleep 1
click_logged 'mail panel shown: [0-9]+ mails, take all'
sleep 1
[[ "$(grep -c '\[Mail\] granted' "$log")" -eq 1 ]] || fail "the mails were granted more than once"
close_game "$closer"
echo "ok"
