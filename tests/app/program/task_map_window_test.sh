#!/usr/bin/env bash
# The task map in a real window, as a player reaches it: on a save whose first episode is done, a click on the
# main screen's Tasks button opens the task map on the chapter's episodes; its Seasons button shows the
# season page and its Tasks button brings the episodes back.
# Exits 77 (skipped) without Xvfb or xdotool.
#   task_map_window_test.sh <orvel> <asset folder> <close_x11_window> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
playerctl="$4"
source "$(dirname "$0")/window_support.sh"

# The first episode (tasks 11100 and 11101) is done: the Tasks button opens the map instead of playing on.
for task in 11100 11101; do
    "$playerctl" --assets "$assets" --data-dir "$work/data" complete-task "$task" >/dev/null 2>&1 ||
        fail "playerctl could not complete task $task"
done

# The first start offers the privacy dialog; the next one goes straight to the login screen.
start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"
start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
click_logged '\[UI\] login screen shown, start'
wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "the click did not reach the main screen"
grep -q "the first story task 11100 starts" "$log" && fail "the first task was played again"

# The Tasks button, at the main screen's lower left.
click_at 80 725
wait_for 400 grep -qE '\[UI\] task map shown: task page of chapter 1, 3 groups' "$log" || fail "the task map did not open"
click_logged 'seasons'
wait_for 400 grep -qE '\[UI\] task map shown: season page' "$log" || fail "the season page did not show"
click_logged 'tasks'
wait_for 400 bash -c "grep -cE '\[UI\] task map shown: task page' '$log' | grep -q 2" || fail "the episodes did not come back"

close_game "$closer"
echo "PASS"
