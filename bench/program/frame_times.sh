#!/usr/bin/env bash
# The main thread's CPU time per frame of the headless game as players run it (paced at 60 frames a second),
# on each screen of a returning player's road: one run of the program per screen, each started on a copy of
# one seeded save and driven through its tap pipe as the headless road tests drive it. Once a screen showed
# and settled, the frames of the next few seconds are counted; per screen it prints the mean, p99 and max
# (milliseconds) and the frames over 16.7 ms.
#   bench/program/frame_times.sh <orvel> <asset folder> <playerctl> [devserver] [level]
# Meant for a release build (the bench preset): build/bench/orvel build/bench/assets
# build/bench/tools/playerctl/playerctl build/bench/tools/devserver/devserver. With a development server the
# game plays online against it (the main screen's live features, the activity board, the weekly battle).
set -u
orvel="$1"
assets="$2"
playerctl="$3"
devserver="${4:-}"
level="${5:-5}"
seconds="${FRAME_SECONDS:-5}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/app/program/headless_driver.sh"

settings=()
if [[ -n "$devserver" ]]; then
    start_devserver "$devserver"
    printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
    settings=(--settings "$work/settings.json")
fi

# A player past the first story task, whose start goes straight to the main screen.
seed="$work/seed"
"$playerctl" --assets "$assets" --data-dir "$seed" complete-task 11100 >/dev/null 2>"$work/playerctl.err" ||
    fail "playerctl could not seed the save"
"$playerctl" --assets "$assets" --data-dir "$seed" set-level "$level" >/dev/null 2>>"$work/playerctl.err"

fresh_save() {
    rm -rf "$work/data"
    cp -r "$seed" "$work/data"
}
# As start_game, without screenshots (writing them would be timed too), recording the frame times.
start_timed() {
    rm -f "$work/taps" "$work/frames.txt"
    mkfifo "$work/taps"
    : >"$log"
    "$orvel" --headless --assets "$assets" --data-dir "$work/data" --script "$work/taps" \
        --frame-times "$work/frames.txt" "${settings[@]}" "$@" 2>"$log" >/dev/null &
    orvel_pid=$!
    exec 4>"$work/taps"
}
frames_so_far() { wc -l <"$work/frames.txt" 2>/dev/null || echo 0; }
# The frames of the next $seconds seconds after the screen settled for two.
report() {
    sleep 2
    local from to
    from="$(frames_so_far)"
    sleep "$seconds"
    to="$(frames_so_far)"
    sed -n "$((from + 1)),${to}p" "$work/frames.txt" | sort -n | awk -v name="$1" '
        { t[NR] = $1 / 1000; sum += t[NR]; if (t[NR] > 16.7) over++ }
        END {
            if (NR == 0) { printf "%-22s no frames\n", name; exit }
            p = int(NR * 0.99); if (p < 1) p = 1
            printf "%-22s frames %4d   mean %6.2f ms   p99 %6.2f ms   max %6.2f ms   over 16.7 ms %d\n",
                   name, NR, sum / NR, t[p], t[NR], over
        }'
}
# Log lines of the driving steps (clicks, closed pop-ups) stay out of the figures.
login() {
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || return 1
    sleep 0.5
    click_logged '\[UI\] login screen shown, start' >/dev/null
}
# The entry pop-ups of a returning player (online: the live features') closed, as a player does.
settle_main() {
    wait_for 600 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || return 1
    close_entry_popups >/dev/null
}
skip() {
    printf '%-22s skipped: %s\n' "$1" "$2"
    close_game
}
# A panel opened by name over the main screen, measured once its line is logged.
panel() {
    local name="$1" shown="$2"
    fresh_save
    start_timed --open "$name"
    login || { skip "$name" "no login screen"; return; }
    close_entry_popups >/dev/null # they stand over the panel until closed
    wait_for 1200 grep -qE "$shown" "$log" || { skip "$name" "did not open"; return; }
    report "$name"
    close_game
}

fresh_save
start_timed
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
report "login"
close_game

fresh_save
start_timed
login || fail "no login screen"
settle_main || fail "no main screen"
report "main screen"
close_game

fresh_save
start_timed --level "$level"
if wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level $level$" "$log"; then
    sleep 0.5
    click_at 270 727
    if wait_for 600 grep -q "\[LevelEntry\] moves [0-9]" "$log"; then
        report "level $level"
        close_game
    else
        skip "level $level" "Play did not start the level"
    fi
else
    skip "level $level" "the start panel did not open"
fi

panel ui_glamroom '\[UI\] glam room shown: '
panel UI_Bank_Mall '\[UI\] mall shown:'
panel UI_PlayerLivePanel '\[UI\] live room shown: '
panel UI_activity_entry '\[UI\] activity board shown: '
panel UI_ActivityPVEPanel 'orvel: --open UI_ActivityPVEPanel'
