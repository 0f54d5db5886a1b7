#!/usr/bin/env bash
# The ladder's rank panel opens by name, headless and without a game server, on its sample group without an
# error line; its rules page opens from the info button and closes again.
#   rank_panel_open_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

data="$work/data-rank"
# Frame 150: the info button (where the panel's open line says), frame 200: the rules' close button.
printf '150 55 65\n200 270 625\n' >"$work/taps.txt"
"$orvel" --headless --demo --frames 260 --assets "$assets" --data-dir "$data" --script "$work/taps.txt" \
    --open UI_PlayerRankPanel 2>/dev/null
log="$data/orvel.log"
grep -q "\[UI\] panel opened: UI_PlayerRankPanel, infoBtn at 55 65" "$log" || fail "--open UI_PlayerRankPanel did not open it"
grep -q "\[PlayerRank\] .*: the rank panel shows a sample group" "$log" || fail "no sample group offline"
grep -q "\[PlayerRank\] rank panel shown: 30 rows" "$log" || fail "the sample group's rows are not shown"
grep -q "\[PlayerRank\] rules shown, tutorialBtn at 270 625" "$log" || fail "the info button did not show the rules"
grep -q "\[PlayerRank\] rules closed" "$log" || fail "the rules did not close"
if grep -E '^\[[^]]*\] \[orvel\] \[error\]' "$log" | grep -q -i -e "PlayerRank" -e "AvatarLoader" -e "Tooltip"; then
    fail "--open UI_PlayerRankPanel logged an error"
fi
echo "PASS"
