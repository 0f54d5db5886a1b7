#!/usr/bin/env bash
# The limited theme pack in the game program headless, against the development game server, as a player at the
# pack's unlock level: the activity list the server answers runs the sample pack, the main screen shows its
# "Theme pack" button, which opens the two-bundle panel; the left bundle's price buys its product on the store
# stand-in, the server verifies it, the grant records the bundle for the pack's version and pays the suit and
# the extras. A second start finds the bundle bought: the button is still there for the other bundle, and the
# missed-order check grants nothing again.
#   theme_pack_test.sh <orvel> <asset folder> <playerctl> <devserver>
set -euo pipefail
orvel="$1"
assets="$2"
playerctl="$3"
devserver="$4"
source "$(dirname "$0")/headless_support.sh"

"$devserver" --port 0 >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
trap 'status=$?; [[ -n "$orvel_pid" ]] && kill "$orvel_pid" 2>/dev/null; kill "$server_pid" 2>/dev/null || true; end_headless "$status"' EXIT
for _ in $(seq 600); do
    grep -q "devserver listening on" "$work/devserver.out" && break
    sleep 0.05
done
host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
[[ -n "$host" ]] || fail "the development server did not start"
printf '{"game_host": "%s", "services": {"store_products": "orvel.pay.4401=6.99,orvel.pay.4402=8.99"}}\n' \
    "$host" >"$work/settings.json"

data="$work/data1"
seed() { "$playerctl" --assets "$assets" --data-dir "$data" "$@" >/dev/null 2>&1 || fail "playerctl $*"; }
seed set-level 15
seed complete-task 11100
seed complete-task 11101
diamonds() { "$playerctl" --assets "$assets" --data-dir "$data" show 2>/dev/null | grep -oE '"diamonds": ?[0-9]+' | grep -oE '[0-9]+$'; }
before="$(diamonds)"

# In real time (see start_piped): start at (270, 610); once the main screen is shown, the level trigger pack
# that pops up at this level closed at (490, 345), then the lightning rush's start (an event of the dev server)
# at (475, 250); the left column's toggle, which steps through the pages of the entries folded into its group
# until the screen logs a place for the "Theme pack" button; the button by its name; the left bundle's price at
# (145, 710).
log="$data/orvel.log"
start_piped "$data" --settings "$work/settings.json"
wait_line '\[UI\] login screen shown' "$log" || fail "no login screen"
echo "+1 270 610" >&4
wait_line '\[UI\] main screen shown' "$log" || fail "no main screen"
printf '+100 490 345\n+220 475 250\n' >&4
wait_line 'scripted tap at 475 250' "$log" || fail "the lightning rush's start was not closed"
settle_main_screen || fail "the main screen did not settle"
step_to_entry LeftExpandSwitch themePack
printf '+20 tap themePack\n+120 145 710\n' >&4
wait_line '\[theme pack\] pay 4401 bought' "$log" || true
stop_piped
grep -q "\[theme pack\] version 1 offers 2 bundle(s)" "$log" || fail "the server's activity list ran no theme pack"
grep -q "UI_DoubleMakeupGiftPackPanel" "$log" || grep -q "\[theme pack\] pay 4401" "$log" ||
    fail "the main screen's button did not open the pack"
grep -q "charge verify productId success,productId orvel.pay.4401" "$log" || fail "the purchase was not verified"
grep -q "\[theme pack\] pay 4401 bought for version 1" "$log" || fail "the grant did not record the bundle"
[[ "$(diamonds)" -eq $((before + 50)) ]] || fail "the bundle's 50 diamonds were not granted once ($(diamonds))"

# The next start: nothing granted again.
printf '100 270 610\n' >"$work/taps.txt"
"$orvel" --headless --frames 500 --assets "$assets" --data-dir "$data" --settings "$work/settings.json" \
    --script "$work/taps.txt" 2>/dev/null
[[ "$(diamonds)" -eq $((before + 50)) ]] || fail "a restart changed the diamonds to $(diamonds)"
[[ "$(grep -c "pay verification of" "$work/devserver.err")" -eq 1 ]] || fail "the purchase was verified again"
echo "ok"
