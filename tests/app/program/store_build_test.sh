#!/usr/bin/env bash
# The program as players get it (built without the developer console): none of the console's code is in
# it, and three quick taps on the left half, then a tap where "作弊" would be, show nothing.
#   store_build_test.sh <orvel built without the console> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

symbols="$(nm -C "$orvel" | grep -E "orvel::debug::|UICheat" | head -5 || true)"
[[ -z "$symbols" ]] || fail "the store build carries console code: $symbols"

printf '100 50 480\n101 50 480\n102 50 480\n140 458 945\n' >"$work/left.txt"
"$orvel" --headless --level 1 --frames 200 --assets "$assets" --data-dir "$work/data1" --script "$work/left.txt" \
    2>/dev/null
log="$work/data1/orvel.log"
grep -q "scripted tap at 458 945" "$log" || fail "the taps were not played"
! grep -qE "\[Cheat\] (console|panel)" "$log" || fail "the store build answered the console gesture"
