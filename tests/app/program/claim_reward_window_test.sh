#!/usr/bin/env bash
# The widgets demo in a real window on a virtual X display, clicked with xdotool: "Claim" grants diamonds,
# stars and lives into the live player state and opens the reward pop-up; a tap collects: the items fly to
# the demo's counters, which count to the new totals, the pop-up closes and the claim's task completes.
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   claim_reward_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

claimed="\[UI\] widgets demo: claimed "

start_game "$orvel" "$assets" --demo --open UI_TestWidgets
wait_for 400 grep -q "\[UI\] panel opened: UI_TestWidgets" "$log" || fail "the widgets demo did not open"
find_window

# Clicks at x y until the log shows the pattern (at most 5 clicks, 2 s apart): a click may only close what
# covers the target (the demo opens with its tooltip shown) or come while the target ignores taps (the
# pop-up's page is still being built).
click_until() {
    local x="$1" y="$2" pattern="$3"
    for _ in 1 2 3 4 5; do
        click_at "$x" "$y"
        wait_for 40 grep -q "$pattern" "$log" && return 0
    done
    return 1
}

read -r x y < <(position_in_log "ClaimBtn") || fail "no position of the demo's claim button"
click_until "$x" "$y" "$claimed" || fail "the claim did not start"
totals="$(grep -oE "${claimed}.*; totals [0-9]+ diamonds, [0-9]+ stars, [0-9]+ lives" "$log" | tail -n1 |
    grep -oE '[0-9]+ diamonds, [0-9]+ stars, [0-9]+ lives$')"
[[ -n "$totals" ]] || fail "the claim logged no totals"
echo "totals $totals"

wait_for 200 grep -q "\[UI\] panel opened: UI_Reward" "$log" || fail "the reward pop-up did not open"
read -r x y < <(position_in_log "CloseBtn") || fail "no position of the pop-up's tap area"
click_until "$x" "$y" "\[UI\] widgets demo: the top bar pauses while rewards collect" ||
    fail "the tap did not collect the rewards"

wait_for 400 grep -q "\[UI\] widgets demo counters show $totals" "$log" ||
    fail "the counters did not count to $totals"
wait_for 200 grep -q "\[UI\] widgets demo: the reward pop-up closed" "$log" || fail "the reward pop-up did not close"
wait_for 200 grep -q "\[UI\] widgets demo: the claim's task completed" "$log" || fail "the claim's task did not complete"

close_game "$closer"
[[ "$(grep -c "$claimed" "$log")" -eq 1 ]] || fail "more than one claim"
echo "PASS"
