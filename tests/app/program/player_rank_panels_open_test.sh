#!/usr/bin/env bash
# The ladder's period result, division overview and entry pop-up open by name, headless, without an error
# line.
#   player_rank_panels_open_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

for entry in "UI_PlayerRankResultPanel, skipBtn at" "UI_PlayerRankDesPanel, skipBtn at" \
    "UI_PlayerRankEnterPanel, closeBtn at"; do
    name="${entry%%,*}"
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $name.*${entry#*, } [0-9]* [0-9]*" "$data/orvel.log" ||
        fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E |\] \[error\] ' "$data/orvel.log" | grep -q -i -e "$name" -e "\[Rank\]"; then
        fail "--open $name logged an error"
    fi
done
echo "PASS"
