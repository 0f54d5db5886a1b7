#!/usr/bin/env bash
# The panel demo of the start-up screen in a real window on a virtual X display, clicked with xdotool: push
# the confirmation, push the offline notice over it (the confirmation's right button), close the notice
# ("Try again"): the confirmation comes back with what it showed. Then its cancel button closes it and the
# blurred backdrop goes. Exits 77 (skipped) when Xvfb or xdotool is not installed.
#   panel_demo_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

confirm="\[UI\] panel opened: UI_MakeSurePanel 'Panel demo'"
opened_times() { grep -c "$1" "$log"; }

start_game "$orvel" "$assets" --demo
wait_for 400 grep -q "\[UI\] panel demo shown" "$log" || fail "the panel demo was not shown"
find_window

read -r x y < <(position_in_log "confirm") || fail "no position of the demo's confirm button"
click_at "$x" "$y"
wait_for 200 grep -q "$confirm" "$log" || fail "the confirmation did not open"

read -r x y < <(position_in_log "sureBtn") || fail "no position of the confirmation's right button"
click_at "$x" "$y"
wait_for 200 grep -q "\[UI\] panel opened: UI_Offline" "$log" || fail "the second panel was not pushed"

read -r x y < <(position_in_log "ContinueButton") || fail "no position of the notice's button"
click_at "$x" "$y"
wait_for 200 bash -c "[[ \$(grep -c \"$confirm\" '$log') -ge 2 ]]" ||
    fail "the confirmation did not come back with its texts"

read -r x y < <(position_in_log "cancleBtn") || fail "no position of the confirmation's left button"
click_at "$x" "$y"
wait_for 200 grep -q "\[UI\] panel demo: the blurred backdrop goes" "$log" ||
    fail "the backdrop stayed after the last panel closed"

close_game "$closer"
[[ "$(opened_times "$confirm")" -eq 2 ]] || fail "the confirmation opened $(opened_times "$confirm") times, not 2"
echo "PASS"
