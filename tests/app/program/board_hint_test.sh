#!/usr/bin/env bash
# The bare board host headless on a level without a tutorial: once the board has been idle for the hint
# delay, the board frames the cells of a move.
#   board_hint_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
unset ORVEL_SETTINGS
source "$(dirname "$0")/texts_fit.sh"
work="$(mktemp -d)"
trap end_headless EXIT
"$orvel" --headless --board 12 --frames 480 --assets "$assets" --data-dir "$work/data" 2>/dev/null
log="$work/data/orvel.log"
if ! grep -qE "\[Board\] hint shown on [0-9]+ cells" "$log"; then
    echo "FAIL: an idle board showed no hint"
    grep -E "\[Board\]|\[Match3" "$log" || true
    exit 1
fi
echo "PASS"
