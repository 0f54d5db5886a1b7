#!/usr/bin/env bash
# The debug entry --open NAME, headless: a panel asset opens by its name after start-up (with the login
# screen: pushed once the main screen is up); a name that is not a panel asset (or tries to leave the UI
# folder) is one error line and the run goes on.
#   open_panel_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

"$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$work/data1" --open UI_Offline 2>/dev/null
grep -q "\[UI\] panel opened: UI_Offline, CloseButton at [0-9]* [0-9]*, ContinueButton at" "$work/data1/orvel.log" ||
    fail "--open UI_Offline did not open the offline notice"

# The start-up road's panels: the save choice with its sample pair, the forced-update notice; the comic
# panel with its sample plot.
for entry in "UI_DataSelect, CloudSelect at" "UI_VersionUpdatePanel, GoToStoreButton at" "UI_plot_01, SkipButton at"; do
    name="${entry%%,*}"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$work/data-$name" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$work/data-$name/orvel.log" ||
        fail "--open $name did not open it"
done

# The level's background selector and winning-streak panels.
for entry in "ui_checkerboard_Main, Exit at" "UI_WinningStreak, CloseButton at" "UI_WinningStreakFail, PlayOnButton at" \
    "UI_Match3Illustrate_Reward, FullScreenButton at"; do
    name="${entry%%,*}"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$work/data-$name" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$work/data-$name/orvel.log" ||
        fail "--open $name did not open it"
done

# The live-ops events' panels: the infinite level with its rank list, the lightning rush, the share codes.
for entry in "UI_InfiniteLevelMainPanel, CloseButton at" "UI_InfiniteLevel_Renaming, Exit at" \
    "UI_InfinitelevelRank, CloseButton at" "UI_LightningRushRank, CloseButton at" "UI_LightningRushStart, CloseButton at" \
    "UI_ShareFriendsEnter, backBtn at" "UI_ShareFriendsActivity, closeBtn at" "UI_ShareFriendsRoll, closeBtn at" \
    "UI_ShareFriendsExchange, closeBtn at"; do
    name="${entry%%,*}"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$work/data-$name" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$work/data-$name/orvel.log" ||
        fail "--open $name did not open it"
done

for name in UI_NoSuchPanel ../Configs/PBItems; do
    data="$work/data-${name//[^A-Za-z]/}"
    "$orvel" --headless --frames 10 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null ||
        fail "--open $name stopped the program"
    [[ "$(grep -c "cannot open '$name': no such panel asset" "$data/orvel.log")" -eq 1 ]] ||
        fail "--open $name was not one error line"
done
# With the login screen: the panel is pushed once the main screen is up, over it.
"$orvel" --headless --frames 60 --assets "$assets" --data-dir "$work/data-login" 2>/dev/null
start="$(grep -oE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$work/data-login/orvel.log" | grep -oE '[0-9]+ [0-9]+$')" ||
    fail "the login screen was not shown"
{ printf '100 %s\n' "$start"; story_plot_taps 200; } >"$work/taps.txt"
"$orvel" --headless --frames 1000 --assets "$assets" --data-dir "$work/data-main" --script "$work/taps.txt" \
    --open UI_MakeSurePanel 2>/dev/null
log="$work/data-main/orvel.log"
shown="$(grep -n '\[UI\] main screen shown' "$log" | head -n1 | cut -d: -f1)"
pushed="$(grep -n 'orvel: --open UI_MakeSurePanel over the main screen' "$log" | head -n1 | cut -d: -f1)"
[[ -n "$shown" && -n "$pushed" && "$pushed" -ge "$shown" ]] || fail "--open did not wait for the main screen"
echo "PASS"
