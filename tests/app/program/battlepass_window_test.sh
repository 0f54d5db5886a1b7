#!/usr/bin/env bash
# A new player meets the battle pass in a real window on a virtual X display, against the development game
# server: the first level won, the main screen's pass icon opens the pass, whose track shows the tokens the
# level paid; the free reward of the first level is claimed once (a second tap on it grants nothing); the pass
# button opens the purchase panel, whose normal grade is bought on the store stand-in; the server verifies it,
# the reward pop-up is tapped away and the track shows the paid rewards open. The save holds the grade and
# the one claim. Exits 77 (skipped) without Xvfb or xdotool.
#   battlepass_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
products="orvel.pay.50001=9.99,orvel.pay.50002=19.99"
printf '{"game_host": "%s", "services": {"store_products": "%s"}}\n' "$host" "$products" >"$work/settings.json"

start_game "$orvel" "$assets" --swap-hints --settings "$work/settings.json"
enter_as_new_player
wait_for 600 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "a new player did not reach the main screen"
wait_for 200 grep -qE '\[UI\] battle pass icon shown at [0-9]+ [0-9]+' "$log" || fail "no battle pass icon on the main screen"
win_first_level

# Back to the main screen: the win panel's next button, then the start panel's close button.
open_next_level
counters() { grep -c "\[UI\] main screen star counter" "$log"; }
before="$(counters)"
back() { [[ "$(counters)" -gt "$before" ]]; }
for try in $(seq 10); do
    wait_for 60 back && break
    click_at 485 160
done
back || fail "the start panel's close button did not lead back to the main screen"
sleep 1

# The pass: the tokens of the won level arrived.
tracks() { grep -c "\[Battlepass\] track shown" "$log"; }
for try in $(seq 10); do
    [[ "$(tracks)" -gt 0 ]] && break
    click_logged '\[UI\] battle pass icon shown'
    wait_for 100 grep -q "\[Battlepass\] track shown" "$log" && break
done
wait_for 100 grep -qE "\[Battlepass\] track shown: level 0, paid locked, tokens 10/150" "$log" ||
    fail "the pass does not show the 10 tokens of the won level"

# The free reward of level 0, claimed once.
click_logged 'FreeClaimBtn 0'
wait_for 100 grep -q "\[Battlepass\] level 0 free reward claimed" "$log" || fail "the free reward was not claimed"
sleep 0.5
click_logged 'FreeClaimBtn 0'
sleep 1
[[ "$(grep -c "\[Battlepass\] level 0 free reward claimed" "$log")" -eq 1 ]] || fail "the free reward was claimed twice"

# The normal grade on the store stand-in.
click_logged '\[Battlepass\] track shown: .*activate'
wait_for 200 grep -qE '\[Battlepass\] purchase panel shown: normal at [0-9]+ [0-9]+' "$log" ||
    fail "the pass button did not open the purchase panel"
click_logged '\[Battlepass\] purchase panel shown: normal'
collect_purchase_rewards
wait_for 200 grep -qE "\[Battlepass\] track shown: level 0, paid open" "$log" ||
    fail "after the purchase the track does not show the paid rewards open"
close_game "$closer"

# The save: the free reward's 20 diamonds once (100 to start, 36 from the level), and the normal grade's
# bundle (two of boosters 5 and 6 over the 3 a new player holds).
record="$("$playerctl" --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" show 2>/dev/null)"
grep -qE '"diamonds": ?156,' <<<"$record" || fail "the save's diamonds are not 156: $record"
grep -qE '"5": ?5,' <<<"$record" && grep -qE '"6": ?5,' <<<"$record" || fail "the grade's bundle is not in the save: $record"
echo "ok"
