#!/usr/bin/env bash
# The developer console's add props and story task tabs in the game program headless, as a player past the
# opening task on the main screen: three quick taps on the left half, "作弊", the sixth tab "添加道具" and its
# "获取所有衣服" (one more of every make-up item but the suits, saved), then the third tab "任务工具" and "执行"
# on its task row (11100): the story starts again from the first task, whose group plays on from 11101, and
# the console's panel closes. Window pixels on the 540 x 960 window: tabs 40 high from the top, the buttons
# where the tabs' stored pictures show them.
#   cheat_tabs_test.sh <orvel> <asset folder> <playerctl>
set -euo pipefail
orvel="$1"
assets="$2"
playerctl="$3"
source "$(dirname "$0")/headless_support.sh"

data="$work/data1"
"$playerctl" --assets "$assets" --data-dir "$data" complete-task 11100 >/dev/null 2>&1 || fail "playerctl complete-task"

printf '100 270 610\n300 50 480\n301 50 480\n302 50 480\n340 458 945\n370 67 222\n390 236 207\n' >"$work/taps.txt"
printf '420 67 100\n440 442 51\n' >>"$work/taps.txt"
"$orvel" --headless --frames 560 --assets "$assets" --data-dir "$data" --script "$work/taps.txt" 2>/dev/null
log="$data/orvel.log"
grep -q "\[Cheat\] panel open with 7 tabs" "$log" || fail "作弊 did not open the seven tabs"
grep -qE "\[Cheat\] one more of each of [0-9]+ make-up items" "$log" || fail "获取所有衣服 granted nothing"
grep -q "\[Cheat\] story jumped to task 11100" "$log" || fail "执行 did not jump the story"
grep -q "\[UI\] bubble of task 11101 shown" "$log" || fail "the first task's group did not play on"

state="$("$playerctl" --assets "$assets" --data-dir "$data" show 2>/dev/null)"
# A new save owns the first hair (3001) and not the second (3002).
grep -q '"3001": 2,' <<<"$state" || fail "the owned make-up item did not become 2"
grep -q '"3002": 1,' <<<"$state" || fail "a make-up item not owned did not become 1"
grep -q '"last_task_id": 11100,' <<<"$state" || fail "the jump's first task is not the last task"
