#!/usr/bin/env bash
# The bare board host headless (orvel --board 4, a level without a tutorial): the program says where its
# tool buttons and a move's cells are; a scripted tap on the hammer button selects the hammer and a scripted
# touch on a cell uses it: the hammer's view plays and goes and the struck cell clears.
#   board_tool_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
unset ORVEL_SETTINGS
source "$(dirname "$0")/texts_fit.sh"
work="$(mktemp -d)"
trap end_headless EXIT
fail() {
    echo "FAIL: $*"
    grep -E "\[Board\]|\[Match3|\[UI\] scripted" "$work"/data*/orvel.log 2>/dev/null || true
    exit 1
}

"$orvel" --headless --board 4 --frames 120 --assets "$assets" --data-dir "$work/data1" 2>/dev/null
log="$work/data1/orvel.log"
hammer="$(grep -oE "hammer at window [0-9]+ [0-9]+" "$log" | head -n1)" || fail "no tool buttons were shown"
read -r hx hy <<<"$(grep -oE '[0-9]+ [0-9]+$' <<<"$hammer")"
hint='\[Board\] hint \([0-9]+, [0-9]+\)-\([0-9]+, [0-9]+\) at window [0-9]+ [0-9]+'
line="$(grep -oE "$hint" "$log" | head -n1)" || fail "no move hint was logged"
cell="$(grep -oE '^\[Board\] hint \([0-9]+, [0-9]+\)' <<<"$line" | grep -oE '[0-9]+, [0-9]+')"
read -r cx cy <<<"$(grep -oE '[0-9]+ [0-9]+$' <<<"$line")"

# A tap on the button; a touch held for a few frames on the cell (a tap in one frame is no board touch).
printf '150 %s %s\n180 drag %s %s %s %s 4\n' "$hx" "$hy" "$cx" "$cy" "$cx" "$cy" >"$work/taps.txt"
"$orvel" --headless --board 4 --frames 320 --assets "$assets" --data-dir "$work/data2" --script "$work/taps.txt" \
    2>/dev/null || fail "exit status $?"
log="$work/data2/orvel.log"
for line in "hammer asked for" "hammer selected" "hammer strikes ($cell)" "hammer view plays" "cell ($cell) cleared" \
    "hammer view done"; do
    grep -qF "[Board] $line" "$log" || fail "no \"$line\""
done
echo "PASS"
