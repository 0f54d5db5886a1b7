#!/usr/bin/env bash
# Peak memory of the headless game on each screen of a returning player's road: one run of the program per
# screen (login, main screen, a level, the glam room, the shop's mall), each started on a copy of one seeded
# save and driven through its tap pipe as the headless road tests drive it. Prints, per screen, the process's
# peak resident size so far (VmHWM) and its resident size (VmRSS) a few seconds after the screen showed.
#   bench/program/screen_memory.sh <orvel> <asset folder> <playerctl> [level]
# Meant for a release build (the bench preset): build/bench/orvel build/bench/assets
# build/bench/tools/playerctl/playerctl.
set -u
orvel="$1"
assets="$2"
playerctl="$3"
level="${4:-5}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/app/program/headless_driver.sh"

# A player past the first story task, whose start goes straight to the main screen.
seed="$work/seed"
"$playerctl" --assets "$assets" --data-dir "$seed" complete-task 11100 >/dev/null 2>"$work/playerctl.err" ||
    fail "playerctl could not seed the save"
"$playerctl" --assets "$assets" --data-dir "$seed" set-level "$level" >/dev/null 2>>"$work/playerctl.err"

fresh_save() {
    rm -rf "$work/data"
    cp -r "$seed" "$work/data"
}
kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$orvel_pid/status"; }
# The figures of the running game once the screen has settled.
report() {
    sleep 3
    local peak now
    peak="$(kib VmHWM)"
    now="$(kib VmRSS)"
    printf '%-12s peak %5d MB   resident %5d MB\n' "$1" $((peak / 1024)) $((now / 1024))
}
login() {
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
}

fresh_save
start_game "$orvel" "$assets"
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
report "login"
close_game

fresh_save
start_game "$orvel" "$assets"
login
wait_for 600 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "no main screen"
report "main screen"
close_game

fresh_save
start_game "$orvel" "$assets" --level "$level"
wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level $level$" "$log" || fail "the start panel did not open"
sleep 0.5
click_at 270 727
wait_for 600 grep -q "\[LevelEntry\] moves [0-9]" "$log" || fail "Play did not start the level"
report "level $level"
close_game

fresh_save
start_game "$orvel" "$assets" --open ui_glamroom
login
wait_for 600 grep -qE '\[UI\] glam room shown: ' "$log" || fail "the glam room did not open"
report "glam room"
close_game

fresh_save
start_game "$orvel" "$assets" --open UI_Bank_Mall
login
wait_for 600 grep -q '\[UI\] mall shown:' "$log" || fail "the mall did not open"
report "shop (mall)"
close_game
