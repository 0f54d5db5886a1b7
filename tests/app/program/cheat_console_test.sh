#!/usr/bin/env bash
# The developer console in the game program headless: three quick taps on the left half show its button row,
# three on the right half do nothing, and its "作弊" button (100 x 60 units, 120 from the right edge of the
# 1120-unit-wide canvas over the 540 x 960 window: window pixels 434..482 x 931..960) opens the seven tabs, where
# "+" on the time shift tab's day row moves the game clocks by a day and the SDK test tab's Facebook "登陆" signs in
# through the desktop stand-in.
#   cheat_console_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

printf '100 400 480\n101 400 480\n102 400 480\n140 458 945\n' >"$work/right.txt"
"$orvel" --headless --frames 200 --assets "$assets" --data-dir "$work/data1" --script "$work/right.txt" 2>/dev/null
grep -q "\[Cheat\] console ready" "$work/data1/orvel.log" || fail "the console was not built at start-up"
! grep -q "\[Cheat\] console shown" "$work/data1/orvel.log" || fail "taps on the right half showed the console"
! grep -q "\[Cheat\] panel open" "$work/data1/orvel.log" || fail "the hidden console took a tap"

# Then (with the player loaded: --level 1) the "活动时间" tab (the fifth, 80 units high with 4 between) and "+"
# on its Day row; the "SDK测试" tab (the fourth) and the first button of its first row.
printf '100 50 480\n101 50 480\n102 50 480\n140 458 945\n170 67 181\n190 390 82\n200 67 141\n210 255 19\n' >"$work/left.txt"
printf '230 50 480\n231 50 480\n232 50 480\n' >>"$work/left.txt"
"$orvel" --headless --level 1 --frames 260 --assets "$assets" --data-dir "$work/data2" --script "$work/left.txt" 2>/dev/null
log="$work/data2/orvel.log"
[[ "$(grep -c "\[Cheat\] console shown" "$log")" -eq 1 ]] || fail "three taps on the left did not show the console once"
grep -q "\[Cheat\] panel open with 7 tabs" "$log" || fail "作弊 did not open the seven tabs"
grep -qE "\[Cheat\] game clocks moved by 86400 s" "$log" || fail "+ on the day row did not move the clocks by a day"
grep -qF '[Cheat] Facebook login: {"UserId":"facebook-desktop-0001","Error":""}' "$log" ||
    fail "the SDK test tab's Facebook sign-in did not answer"
grep -q "\[Cheat\] console hidden" "$log" || fail "three more taps did not hide the console"
