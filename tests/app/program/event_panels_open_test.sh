#!/usr/bin/env bash
# The events' panels open by name, headless, without an error line: the gacha and its rules, the lucky draw
# and its two rules pages, the free-lives gift and its notification invitation, the seven-day claim panel, the
# pinata; the ranked battle's home panel, result, rank list and pages; the collect and puzzle panels; the big
# exchange's exchange and information panels.
#   event_panels_open_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

for entry in "UI_ActivityGachaPanel, closeBtn at" "UI_gacha_Info, closeBtn at" "UI_LuckyDrawPanel, closeBtn at" \
    "UI_LuckyDrawNormal_Info, closeBtn at" "UI_LuckyDrawExpensive_Info, closeBtn at" \
    "ui_GetPhysical_Strength, Exit at" "UI_GetPhysical_Notice, closeBtn at" "UI_SevenDay_ClaimReward, closeBtn at" \
    "UI_Pinata, closeBtn at" \
    "UI_ActivityRankPVP, BlackBtn at" "UI_RankPvpResultPanel, TapButton at" "UI_ActivityRankPvpRank, CloseBtn at" \
    "UI_ActivityRankPVP_RankRise, CloseBtn at" "UI_ActivityRankPVP_info, CloseButton at" \
    "UI_RankPVP_PreviewPanel, CloseButton at" "UI_RankPVP_OpeningPanel, CloseButton at" \
    "UI_CollectMain, CloseButton at" "UI_CollectInfo, CloseButton at" "UI_CollectInfoPanel, CloseButton at" \
    "UI_PuzzlePanel, closeBtn at" \
    "UI_ActivityBigExchangePanel1, CloseBtn at" "UI_BigExchange_Info1, CloseBtn at"; do
    name="${entry%%,*}"
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$data/orvel.log" || fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E ' "$data/orvel.log" | grep -q "$name"; then
        fail "--open $name logged an error"
    fi
done
echo "PASS"
