#!/usr/bin/env bash
# The game program headless (--demo) with scripted taps: a tap on the start-up test panel's button (where a first
# run says it is) is one click, a tap beside it none; --screenshot leaves PNGs of the software renderer.
#   panel_tap_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

"$orvel" --headless --demo --frames 3 --assets "$assets" --data-dir "$work/data1" 2>/dev/null
shown='\[UI\] test panel shown, button at [0-9]+ [0-9]+'
line="$(grep -oE "$shown" "$work/data1/orvel.log" | head -n1)" || fail "the test panel was not shown"
read -r x y <<<"$(grep -oE '[0-9]+ [0-9]+$' <<<"$line")"

cat >"$work/taps.txt" <<EOF
# frame x y
5 $x $y
not a tap
8 4 4
EOF
"$orvel" --headless --demo --frames 10 --assets "$assets" --data-dir "$work/data2" --script "$work/taps.txt" \
    --screenshot "$work/shots" 2>/dev/null
log="$work/data2/orvel.log"
grep -q "\[UI\] test panel button clicked (1)" "$log" || fail "the tap on the button was not a click"
[[ "$(grep -c "\[UI\] test panel button clicked" "$log")" -eq 1 ]] || fail "the tap beside the button clicked it"
grep -q "taps.txt:3: not a tap" "$log" || fail "the bad script line was not reported"
[[ "$(head -c 4 "$work/shots/last.png" | od -An -c | tr -d ' ')" == '211PNG' ]] || fail "no last.png screenshot"
echo "PASS"
