#!/usr/bin/env bash
# The developer console's replay road in the game program headless: in level 1 (Play at 270 727), three quick
# taps on the left half show the level cheats, and "上传Replay" (the row's last button, window pixels
# 492..540 x 931..960) opens the replay page with the level's name. The upload's private token, given in the
# settings file, appears in no log line.
#   cheat_replay_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

token="replaytoken-0123456789"
printf '{"replay_git_address": "https://git.example.com", "replay_git_project": "11", "replay_git_token": "%s"}\n' \
    "$token" >"$work/settings.json"
printf '100 270 727\n250 20 480\n251 20 480\n252 20 480\n300 516 945\n' >"$work/taps.txt"
"$orvel" --headless --level 1 --frames 330 --assets "$assets" --data-dir "$work/data" --settings "$work/settings.json" \
    --script "$work/taps.txt" 2>"$work/stderr.txt" >"$work/stdout.txt"
log="$work/data/orvel.log"
grep -q "\[LevelEntry\] moves" "$log" || fail "Play did not start level 1"
grep -q "\[Cheat\] console shown" "$log" || fail "three taps on the left did not show the level cheats"
grep -q "\[Cheat\] replay of PBLevelDef_main_1 ready" "$log" || fail "上传Replay did not open the replay page"
! grep -q "$token" "$log" "$work/stderr.txt" "$work/stdout.txt" || fail "the private token reached a log"
echo "PASS"
