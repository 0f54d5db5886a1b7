#!/usr/bin/env bash
# The offline prompt headless: a level-25 player who entered the game once starts again while the development
# server is down; each server feature's entry named on the command line gives the offline prompt in place of
# its panel, and sends nothing (the connection sign's own attempts to enter the game aside).
#   offline_prompt_road_test.sh <orvel> <asset folder> <devserver> <playerctl> <entry>...
set -u
source "$(dirname "$0")/main_screen_road.sh" "$@"
(($# > 4)) || fail "no entries to tap"

prepare_level_25_player
enter_main_screen
close_game
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=""

restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json"
close_entry_popups >/dev/null
sleep 0.5
for entry in "${@:5}"; do
    from="$(($(wc -l <"$log") + 1))"
    prompts="$(grep -c "\[UI\] screen shown: CommonPromptPanel" "$log")"
    click_entry "$entry"
    wait_for 300 eval '(($(grep -c "\[UI\] screen shown: CommonPromptPanel" "$log") > prompts))' ||
        fail "offline the $entry entry gave no prompt"
    sleep 1
    sent="$(tail -n +"$from" "$log" | grep -E "\[HttpClient\] (POST|GET) " | grep -vE "/(brindle/entergame|pb/v1/handle) " |
        head -n3)"
    [[ -z "$sent" ]] || fail "offline the $entry entry sent requests:
$sent"
    tail -n +"$from" "$log" | grep -qE "\[UI\] main screen under UI_" &&
        fail "offline the $entry entry opened its panel: $(tail -n +"$from" "$log" | grep -E "main screen under UI_" | head -n1)"
    tap_line "+1 tap CommonPromptPanel/Root/btn"
    sleep 1.5 # the prompt closes over the main screen, which stays on top
    echo "$entry: the offline prompt"
done
close_game
echo "ok"
