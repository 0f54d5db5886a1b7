#!/usr/bin/env bash
# The contest's pair vote in a real window against the development server: the panel opened by name looks up
# its first pair, two votes (each revealing the counts and bringing the next pair) fill the vote reward's
# count, and the claim pays the drawn reward. Exits 77 (skipped) without Xvfb or xdotool.
#   contest_vote_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
# The development server runs on a copy of its seed whose players start the season with 18 of the 20 votes of
# a vote reward (and 10 tickets).
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

python3 - "$(dirname "$0")/../../../tools/devserver/seed.json" "$work/seed.json" <<'PY' || fail "no seed"
import json, sys
seed = json.load(open(sys.argv[1]))
seed.setdefault("world", {})["contest_start_votes"] = 18
json.dump(seed, open(sys.argv[2], "w"))
PY
"$devserver" --port 0 --seed "$work/seed.json" >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
wait_for 200 grep -q "devserver listening on" "$work/devserver.out" || fail "the development server did not start"
host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
for step in "complete-task 11100" "complete-task 11101" "complete-task 11102" "set-level 12"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

enter_after_first_start "$closer" "$orvel" "$assets" --settings "$work/settings.json" -- --open UI_SuitGamesVotePanel
wait_for 600 grep -qE '\[UI\] main screen shown: level 12' "$log" || fail "the click did not reach the main screen"
close_entry_popups
wait_for 600 grep -qE '\[UI\] contest vote shown: left [^n][^,]*, right [^,]+, tickets 10, votes 18/20' "$log" ||
    fail "the vote panel did not show a pair with the season's tickets"
sleep 0.5
click_logged 'tickets 10, votes 18/20, leftPraiseBtn'
wait_for 200 grep -q '\[UI\] contest vote: voted left' "$log" || fail "the first vote was not taken"
wait_for 300 grep -qE '\[UI\] contest vote shown: .*tickets 9, votes 19/20' "$log" || fail "no next pair after the first vote"
sleep 0.3
click_logged 'tickets 9, votes 19/20, leftPraiseBtn [^,]+, rightPraiseBtn'
wait_for 200 grep -q '\[UI\] contest vote: voted right' "$log" || fail "the second vote was not taken"
wait_for 300 grep -qE '\[UI\] contest vote shown: .*tickets 8, votes 20/20' "$log" || fail "no next pair after the second vote"
sleep 0.3
click_logged 'tickets 8, votes 20/20, .*claimBtn'
wait_for 300 grep -qE '\[SuitGames\] vote reward: [0-9]+ of item [0-9]+' "$log" || fail "the claim paid no vote reward"
count="$(grep -cE '\[SuitGames\] vote reward:' "$log")"
[[ "$count" == 1 ]] || fail "the vote reward was paid $count times"
close_game "$closer"
echo "ok"
