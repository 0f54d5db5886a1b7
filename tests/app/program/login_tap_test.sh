#!/usr/bin/env bash
# The game program headless from start-up to the main screen, as a player goes: the start-up steps 0 to 10
# in order, the privacy dialog offered at the first start only (headless it answers by itself), a scripted
# tap on the login screen's start button (where the screen says it is) ends on the main screen's stand-in with
# a screenshot once taps have clicked through the first story plot of the new save (which is not played again);
# its play button opens the level's start panel; its settings button opens the settings panel.
#   login_tap_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

position() { grep -oE "$1 at [0-9]+ [0-9]+" "$2" | head -n1 | grep -oE '[0-9]+ [0-9]+$'; }

ORVEL_LOG_LEVEL=debug "$orvel" --headless --frames 60 --assets "$assets" --data-dir "$work/data1" 2>/dev/null
steps="$(grep -oE 'InitFlow step [0-9]+' "$work/data1/orvel.log" | awk '{printf "%s ", $3}')"
[[ "$steps" == "0 1 2 3 4 5 6 7 8 9 10 " ]] || fail "start-up steps ran as: $steps"
grep -q "InitFlow: done" "$work/data1/orvel.log" || fail "start-up did not end"
read -r x y <<<"$(position '\[UI\] login screen shown, start' "$work/data1/orvel.log")" ||
    fail "the login screen was not shown"

# The privacy dialog of the registered Google wrapper is offered at the first start only.
privacy="$work/data1/services/privacy_dialog.jsonl"
[[ "$(grep -c '"op":"show"' "$privacy" 2>/dev/null)" -eq 1 ]] || fail "the privacy dialog was not offered once"
grep -q '"op":"press"' "$privacy" || fail "the headless privacy dialog was not answered"
"$orvel" --headless --frames 60 --assets "$assets" --data-dir "$work/data1" 2>/dev/null
[[ "$(grep -c '"op":"show"' "$privacy")" -eq 1 ]] || fail "the privacy dialog was offered again"

{ printf '100 %s %s\n' "$x" "$y"; story_plot_taps 200; } >"$work/taps.txt"
"$orvel" --headless --frames 1200 --assets "$assets" --data-dir "$work/data2" --script "$work/taps.txt" \
    --screenshot "$work/shots" 2>/dev/null
log="$work/data2/orvel.log"
grep -q "\[UIKxLogin\] in the game" "$log" || fail "the start button did not enter the game"
# Offline, the guest start logs as errors only the network errors of the activity pulls.
errors="$(grep -F "[error]" "$log" | grep -v "网络报错" || true)"
[[ -z "$errors" ]] || fail "the offline start logged errors: $errors"
grep -q "\[Story\] task 11100 done" "$log" || fail "the taps did not click through the first story plot"
grep -qE "\[UI\] main screen shown: level [0-9]+, restart at [0-9]+ [0-9]+" "$log" || fail "no main screen"
grep -q "\[MakeUpToolManager\] 2 tools made ahead" "$log" || fail "the main screen made no make-up tools ahead"
[[ "$(head -c 4 "$work/shots/last.png" | od -An -c | tr -d ' ')" == '211PNG' ]] || fail "no last.png screenshot"
read -r rx ry <<<"$(position '\[UI\] main screen shown: level [0-9]+, restart' "$log")"
read -r px py <<<"$(position 'play' "$log")" || fail "the main screen has no play button"

# The level road: the main screen's play button opens the level's start panel.
{ printf '100 %s %s\n' "$x" "$y"; story_plot_taps 200; printf '900 %s %s\n' "$px" "$py"; } >"$work/taps3.txt"
"$orvel" --headless --frames 1200 --assets "$assets" --data-dir "$work/data4" --script "$work/taps3.txt" 2>/dev/null
grep -qE "\[UIMatch3StartPanel\] open: Level [0-9]+$" "$work/data4/orvel.log" ||
    fail "the play button did not open the start panel"

# Settings: the panel over the main screen.
{
    printf '100 %s %s\n' "$x" "$y"
    story_plot_taps 200
    printf '900 %s %s\n' "$rx" "$ry"
} >"$work/taps2.txt"
"$orvel" --headless --frames 1100 --assets "$assets" --data-dir "$work/data3" --script "$work/taps2.txt" 2>/dev/null
log="$work/data3/orvel.log"
grep -qE "\[UI\] settings panel shown: close at [0-9]+ [0-9]+" "$log" || fail "the settings button opened no settings"
grep -q "\[OrvelGame\] restart" "$log" && fail "the settings button restarted the game"
echo "PASS"
