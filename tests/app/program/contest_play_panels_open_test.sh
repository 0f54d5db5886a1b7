#!/usr/bin/env bash
# The contest's vote panels, their rules page and the contest shop open by name, headless, without an error
# line.
#   contest_play_panels_open_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

for name in UI_SuitGamesVotePanel UI_SuitGamesVoteInfoPanel UI_SuitGamesVoteClubmatesPanel \
    UI_SuitGamesShopPanel; do
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null
    grep -qE "\[UI\] panel opened: $name, .*closeBtn at [0-9]+ [0-9]+" "$data/orvel.log" || fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E ' "$data/orvel.log" | grep -q -i -e "$name" -e "SuitGames" -e "Contest"; then
        fail "--open $name logged an error"
    fi
done
echo "PASS"
