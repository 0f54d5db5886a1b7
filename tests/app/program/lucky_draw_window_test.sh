#!/usr/bin/env bash
# The lucky draw in a real window against the development server, as a player past its gate meets it: the
# panel opens over the main screen on the classic tab with its free single draw; a tap draws it on the
# server, the prize comes in with the reply (once), and the result layer shows it.
# Exits 77 (skipped) without Xvfb or xdotool.
#   lucky_draw_window_test.sh <orvel> <asset folder> <close_x11_window> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
closer="$3"
devserver="$4"
playerctl="$5"
source "$(dirname "$0")/window_support.sh"

start_devserver "$devserver"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
# Past the lucky draw's gate (above level 10, the first episode done).
for step in "complete-task 11100" "complete-task 11101" "set-level 12"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# The first start offers the privacy dialog; the next one goes straight to the login screen.
start_game "$orvel" "$assets" --settings "$work/settings.json"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
close_game "$closer"

start_game "$orvel" "$assets" --settings "$work/settings.json" --open UI_LuckyDrawPanel
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
find_window
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] main screen shown: level 12' "$log" || fail "the click did not reach the main screen"
wait_for 600 grep -qE '\[UI\] lucky draw shown: tab 1, cheapOnceFreeBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the lucky draw did not open on the classic tab with its free draw"
# An entry offer may come over it (the panel is opened again when the offer closes).
close_entry_popups
sleep 1.5
click_logged 'cheapOnceFreeBtn'
wait_for 200 grep -q 'drew 0 x1' "$work/devserver.err" "$work/devserver.out" || fail "the draw did not reach the server"
wait_for 200 grep -qE '\[LuckyDraw\] draw 0 x1 \(NormalOnce\) for 0: [0-9]+' "$log" || fail "the reply paid nothing"
wait_for 400 grep -q '\[UI\] lucky draw result shown: 1 prizes' "$log" || fail "the result layer did not show the prize"
[[ "$(grep -c '\[LuckyDraw\] draw 0 x1' "$log")" -eq 1 ]] || fail "the draw was paid more than once"
close_game "$closer"
echo "ok"
