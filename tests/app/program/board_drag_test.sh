#!/usr/bin/env bash
# The bare board host headless (orvel --board 1): the program says where the tutorial's swap is, a scripted
# drag plays it through the real input path, and the move count drops; the run exits 0 with screenshots.
#   board_drag_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
unset ORVEL_SETTINGS
source "$(dirname "$0")/texts_fit.sh"
work="$(mktemp -d)"
trap end_headless EXIT
fail() {
    echo "FAIL: $*"
    grep -E "\[Board\]|\[Match3" "$work"/data*/orvel.log 2>/dev/null || true
    exit 1
}

"$orvel" --headless --board 1 --frames 120 --assets "$assets" --data-dir "$work/data1" 2>/dev/null
swap='\[Board\] tutorial swap \([0-9]+, [0-9]+\)-\([0-9]+, [0-9]+\) at window [0-9]+ [0-9]+ [0-9]+ [0-9]+'
line="$(grep -oE "$swap" "$work/data1/orvel.log" | head -n1)" || fail "no tutorial swap was shown"
read -r x1 y1 x2 y2 <<<"$(grep -oE '[0-9]+ [0-9]+ [0-9]+ [0-9]+$' <<<"$line")"

printf '# frame drag x1 y1 x2 y2 frames\n130 drag %s %s %s %s 8\nnot a drag\n' "$x1" "$y1" "$x2" "$y2" \
    >"$work/drags.txt"
status=0
"$orvel" --headless --board 1 --frames 240 --assets "$assets" --data-dir "$work/data2" --script "$work/drags.txt" \
    --screenshot "$work/shots" 2>/dev/null || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
log="$work/data2/orvel.log"
grep -q "\[UI\] scripted drag from $x1 $y1 to $x2 $y2" "$log" || fail "the drag was not played"
grep -q "\[Board\] moves 19" "$log" || fail "the drag made no move"
grep -q "drags.txt:3: not a tap" "$log" || fail "the bad script line was not reported"
[[ "$(head -c 4 "$work/shots/last.png" | od -An -c | tr -d ' ')" == '211PNG' ]] || fail "no last.png screenshot"
echo "PASS"
