#!/usr/bin/env bash
# Binding and deleting the account in a real window against the development server: a player signed in as a
# guest opens the settings, binds the Google sign-in (the server records it), then deletes the account by
# typing the user id on the deletion page: the server deletes it and the game ends by itself.
# Exits 77 (skipped) without Xvfb or xdotool.
#   account_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
"$playerctl" --assets "$assets" --data-dir "$work/data" complete-task 11100 >/dev/null 2>&1 || fail "playerctl"

enter_after_first_start "$closer" "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] main screen shown: level [0-9]+, restart at [0-9]+ [0-9]+' "$log" || fail "no main screen"
wait_for 200 grep -qE '\[devserver\] QT[0-9]+ entered the game' "$work/devserver.err" || fail "the guest did not reach the server"
user="$(grep -oE '\[devserver\] QT[0-9]+ entered the game' "$work/devserver.err" | tail -n1 | grep -oE 'QT[0-9]+')"
close_entry_popups
sleep 0.5
click_logged '\[UI\] main screen shown: level [0-9]+, restart'
wait_for 200 grep -qE '\[UI\] settings panel shown: .*delete at [0-9]+ [0-9]+' "$log" || fail "the settings did not open"
sleep 0.3

# Binding: the desktop Google stand-in signs in, the server records the account for this player.
click_logged 'google'
wait_for 200 grep -qE "\[devserver\] account [A-Za-z_]*Bind[A-Za-z_]* for '$user': code 0" "$work/devserver.err" ||
    fail "the Google account was not bound on the server"
sleep 0.5

# Deletion: the warning page, then the typed id (without its "QT") and the confirmation.
click_logged 'delete'
wait_for 200 grep -qE '\[UI\] account deletion shown: cancel at [0-9]+ [0-9]+, delete at [0-9]+ [0-9]+' "$log" ||
    fail "the deletion page did not open"
sleep 0.3
click_logged 'account deletion shown: cancel at [0-9]+ [0-9]+, delete'
wait_for 200 grep -qE '\[UI\] account deletion confirm shown: input at [0-9]+ [0-9]+' "$log" || fail "no confirmation page"
sleep 0.3
click_logged 'confirm shown: input'
sleep 0.3
xdotool type --delay 60 "${user#QT}"
sleep 0.3
click_logged 'confirm'
wait_for 200 grep -q "\[devserver\] $user deleted" "$work/devserver.err" || fail "the server did not delete the account"
wait_for 200 game_ended || fail "the game did not end after the deletion"
wait "$orvel_pid"
status=$?
orvel_pid=""
[[ $status -eq 0 ]] || fail "exit status $status after the deletion"
grep -q "the account was deleted: the game ends" "$log" || fail "no deletion in the game's log"
echo "ok"
