#!/usr/bin/env bash
# The big exchange headless against the development server, as a player past its gate meets it: its phases
# follow the server's clock (`--clock-shift`: the preview two days before the server's start, running at its
# start, the reward-only tail with nothing affordable hiding the entry); running, the main screen's entry
# offers the suit choice and a pick opens the exchange panel.
#   big_exchange_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

# The server with its clock `$1` seconds off, its address in the settings.
serve() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    # The background job truncates its output only once it runs: the last server's address must not be read.
    rm -f "$work/devserver.out"
    "$devserver" --port 0 --clock-shift "$1" >"$work/devserver.out" 2>"$work/devserver.err" &
    server_pid=$!
    wait_for 200 grep -q "devserver listening on" "$work/devserver.out" || fail "the development server did not start"
    host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
    printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
}
# Into the game on the main screen.
enter() {
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 12' "$log" || fail "the click did not reach the main screen"
}

# A fresh save past the exchange's gate (above level 11): its first start signs it up with the server that
# runs then (a restarted server holds no accounts, and gives a session to none it does not hold).
fresh_player() {
    rm -rf "$work/data"
    local step
    for step in "complete-task 11100" "complete-task 11101" "set-level 12"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
    done
}

for phase in "-172800 preview, entry shown" "700000 reward tail, entry hidden"; do
    serve "${phase%% *}"
    fresh_player
    enter
    wait_for 200 grep -qE "\[BigExchange\] version 1 from [0-9]+ to [0-9]+: ${phase#* }" "$log" ||
        fail "with the clock ${phase%% *} s off the exchange is not in: ${phase#* }"
    close_game
done

serve 0
fresh_player
enter
wait_for 200 grep -qE '\[BigExchange\] version 1 from [0-9]+ to [0-9]+: running, entry shown' "$log" ||
    fail "the exchange does not run at the server's start"
# Before a suit is chosen the exchange offers the choice: its opening pop-up (left open by the closing of the
# entry's pop-ups), else the entry in the main screen's right column.
close_entry_popups UI_BigExchange_Info1
sleep 1.5
info_line='\[UI\] big exchange information shown, CloseBtn at [0-9]+ [0-9]+, PickSuit1 at [0-9]+ [0-9]+'
if ! grep -qE "$info_line" "$log"; then
    click_entry BigExchangeBtn
    wait_for 400 grep -qE "$info_line" "$log" || fail "the entry did not offer the suit choice"
fi
sleep 0.3
click_logged 'PickSuit1'
wait_for 200 grep -qE '\[UI\] big exchange shown: suit 1, CloseBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the pick did not open the exchange panel"
[[ "$(grep -c '\[BigExchange\] version 1: a new run' "$log")" -eq 1 ]] || fail "the run was not taken once"
close_game
echo "ok"
