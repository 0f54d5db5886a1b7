#!/usr/bin/env bash
# A new player buys diamonds in a real window on a virtual X display, against the development game server:
# the privacy dialog, a guest start, the first story plot clicked through, the main screen's diamond counter
# opens the mall, the "Handful of Diamonds" tile buys its product on the store stand-in behind the waiting
# overlay; the server verifies it, the reward pop-up shows the diamonds and, tapped away, the counter counts
# up by them. After a restart the missed-order check finds nothing to grant: the counter and the save keep the
# one grant. Exits 77 (skipped) without Xvfb or xdotool.
#   mall_purchase_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
products="orvel.pay.1001=0.99,orvel.pay.1002=4.99,orvel.pay.4701=4.99,orvel.pay.4503=3.99"
printf '{"game_host": "%s", "services": {"store_products": "%s"}}\n' "$host" "$products" >"$work/settings.json"

diamond_counter() { grep -oE '\[UI\] main screen diamond counter: [0-9]+$' "$log" | tail -n1 | grep -oE '[0-9]+$'; }

start_game "$orvel" "$assets" --settings "$work/settings.json"
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1, .*, diamonds at [0-9]+ [0-9]+' "$log" ||
    fail "a new player did not reach the main screen"
wait_for 200 grep -qE '\[UI\] main screen diamond counter: [0-9]+$' "$log" || fail "the diamond counter shows no number"
before="$(diamond_counter)"

click_logged '\[UI\] main screen shown: level 1, .*, diamonds'
wait_for 400 grep -qE '\[UI\] mall shown: .*pay 1001 at [0-9]+ [0-9]+' "$log" || fail "the diamond counter did not open the mall"
sleep 0.5
click_logged 'pay 1001'
# Verified, the reward pop-up tapped until it has collected and closed; the mall closed, the counter counts up.
collect_purchase_rewards
wait_for 200 grep -q '"op":"consume"' "$work/data/services/store.jsonl" || fail "the purchase was not consumed"
grep -q 'UI_PayLoading' "$log" || grep -q '"action":"on"' "$work/data/services/thinkingdata.jsonl" ||
    fail "no waiting overlay before the store"
# The reward pop-up, tapped until it has collected and closed; the mall closed, the counter counts up.
wait_for 200 grep -q "\[Shop\] the reward pop-up shows" "$log" || fail "no reward pop-up"
close_reward_popup_and_mall
tries=0
until [[ "$(diamond_counter)" -eq $((before + 100)) ]]; do
    ((++tries > 60)) && fail "the diamond counter did not count up by 100 (shows $(diamond_counter), was $before)"
    sleep 0.25
done
close_game "$closer"
granted="$("$playerctl" --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" show 2>/dev/null |
    grep -oE '"diamonds": ?[0-9]+' | grep -oE '[0-9]+$')"
[[ "$granted" -eq $((before + 100)) ]] || fail "the save holds $granted diamonds, not $((before + 100))"

# A restart: the missed-order check runs and grants nothing again.
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen after the restart"
find_window
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] main screen diamond counter: [0-9]+$' "$log" || fail "no main screen after the restart"
sleep 2
[[ "$(diamond_counter)" -eq $((before + 100)) ]] || fail "the restart changed the diamonds to $(diamond_counter)"
[[ "$(grep -c "pay verification of" "$work/devserver.err")" -eq 1 ]] || fail "the purchase was verified again"
close_game "$closer"
echo "ok"
