#!/usr/bin/env bash
# What playerctl changes in a data folder is what the game loads from it next, and what playerctl shows.
set -euo pipefail
playerctl="$1"
orvel="$2"
assets="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export ORVEL_SETTINGS=
ctl() { "$playerctl" --assets "$assets" --data-dir "$data" "$@" 2>>"$data/playerctl.err"; }
field() { grep -E "^  \"$1\": " | sed -E 's/.*: ([^,]*),?$/\1/'; }

start_diamonds="$(ctl show | field diamonds)"
ctl add-item 11 25 --reason Mail >/dev/null
ctl minus-item 11 5 >/dev/null
ctl set-life 7 >/dev/null
ctl add-life 3 >/dev/null
ctl add-item 102 2 >/dev/null
expected_diamonds=$((start_diamonds + 20))

# A refused operation changes nothing and says so.
status=0
ctl set-life 0 >/dev/null || status=$?
test "$status" -eq 3
grep -q "set-life changed nothing" "$data/playerctl.err"
status=0
ctl frobnicate >/dev/null || status=$?
test "$status" -eq 2

"$orvel" --headless --frames 5 --assets "$assets" --data-dir "$data" >/dev/null 2>&1
grep -q "\[PlayerData\] loaded: level 1 diamonds $expected_diamonds stars 0 lives 10" "$data/orvel.log"

shown="$(ctl show)"
test "$(field diamonds <<<"$shown")" -eq "$expected_diamonds"
test "$(field lives <<<"$shown")" -eq 10
grep -qE '^    "102": 2,?$' <<<"$shown"
