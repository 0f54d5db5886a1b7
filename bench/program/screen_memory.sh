#!/usr/bin/env bash
# Peak memory of the headless game on each screen of a returning player's road: one run of the program per
# screen (login, main screen, a level, the glam room, the shop's mall; with the development server also the
# live room and the guild screen), each started on a copy of one seeded save and driven through its tap pipe
# as the headless road tests drive it. Prints, per screen, the process's peak resident size so far (VmHWM)
# and its resident size (VmRSS) a few seconds after the screen showed, and the texture bytes the panel
# manager logged for the screen; with RUNS=n in the environment each screen runs n times and the medians are
# printed, and SCREENS="level glam" measures only those (login main level glam mall live guild; with the
# development server also online_main battle newbattle ranked ladder luckydraw gacha contest guildcollect gvg:
# the online main screen and the live features' screens of a level-25 player).
#   bench/program/screen_memory.sh <orvel> <asset folder> <playerctl> [level] [devserver]
# Meant for a release build (the bench preset): build/bench/orvel build/bench/assets
# build/bench/tools/playerctl/playerctl 5 build/bench/tools/devserver/devserver.
# The guild screen of a player without a club is its join-or-create page.
set -u
orvel="$1"
assets="$2"
playerctl="$3"
level="${4:-5}"
devserver="${5:-}"
runs="${RUNS:-1}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/app/program/headless_driver.sh"

# A player past the first story task, whose start goes straight to the main screen; for the live room, one
# past its gates (level 15 opens the room, level 20 visiting).
seed_save() {
    local into="$1" setLevel="$2"
    shift 2
    "$playerctl" --assets "$assets" --data-dir "$into" "$@" complete-task 11100 >/dev/null 2>"$work/playerctl.err" ||
        fail "playerctl could not seed the save"
    "$playerctl" --assets "$assets" --data-dir "$into" "$@" complete-task 11101 >/dev/null 2>>"$work/playerctl.err"
    "$playerctl" --assets "$assets" --data-dir "$into" "$@" set-level "$setLevel" >/dev/null 2>>"$work/playerctl.err"
}
seed="$work/seed"
seed_save "$seed" "$level"
server_args=()
if [[ -n "$devserver" ]]; then
    start_devserver "$devserver"
    printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
    server_args=(--settings "$work/settings.json")
    seed_save "$work/seed_online" 25 --settings "$work/settings.json"
fi

fresh_save() {
    rm -rf "$work/data"
    cp -r "${1:-$seed}" "$work/data"
}
kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$orvel_pid/status"; }
# The figures of the running game once the screen has settled: "peak resident textures" in MB.
measure() {
    sleep 3
    local textures
    textures="$(grep -oE '\[UI\] screen shown: .* textures [0-9]+ bytes' "$log" | tail -n1 | grep -oE '[0-9]+ bytes$' |
        cut -d' ' -f1)"
    echo "$(($(kib VmHWM) / 1024)) $(($(kib VmRSS) / 1024)) $((${textures:-0} / 1048576))"
}
login() {
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
}

screen_login() {
    fresh_save
    start_game "$orvel" "$assets"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
}
screen_main() {
    fresh_save
    start_game "$orvel" "$assets"
    login
    wait_for 600 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "no main screen"
}
screen_level() {
    fresh_save
    start_game "$orvel" "$assets" --level "$level"
    wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level $level$" "$log" || fail "the start panel did not open"
    sleep 0.5
    click_at 270 727
    wait_for 600 grep -q "\[LevelEntry\] moves [0-9]" "$log" || fail "Play did not start the level"
}
screen_glam() {
    fresh_save
    start_game "$orvel" "$assets" --open ui_glamroom
    login
    wait_for 600 grep -qE '\[UI\] glam room shown: ' "$log" || fail "the glam room did not open"
}
screen_mall() {
    fresh_save
    start_game "$orvel" "$assets" --open UI_Bank_Mall
    login
    wait_for 600 grep -q '\[UI\] mall shown:' "$log" || fail "the mall did not open"
}
# A panel of the online player's, opened after start-up (the entry pop-ups closed), until its line shows.
screen_online() {
    fresh_save "$work/seed_online"
    start_game "$orvel" "$assets" "${server_args[@]}" --open "$1"
    login
    wait_for 600 grep -qE '\[UI\] main screen shown: level' "$log" || fail "no main screen"
    close_entry_popups >/dev/null
    wait_for 600 grep -qE "$2" "$log" || fail "$1 did not show"
}
screen_live() { screen_online UI_PlayerLivePanel '\[UI\] live room shown: own room'; }
screen_guild() { screen_online UIGuildMainPanel '\[UI\] guild (screen|entry) shown: '; }
# The main screen of the online player, every live feature's entry on it, its entry pop-ups closed.
screen_online_main() {
    fresh_save "$work/seed_online"
    start_game "$orvel" "$assets" "${server_args[@]}"
    login
    wait_for 600 grep -qE '\[UI\] main screen shown: level' "$log" || fail "no main screen"
    close_entry_popups >/dev/null
}
# The live features' screens a level-25 player reaches, by panel name.
screen_panel() { screen_online "$1" "\\[UI\\] screen shown: $1,"; }
screen_battle() { screen_panel UI_ActivityPVEPanel; }
screen_newbattle() { screen_panel UI_NewPVEPanel; }
screen_ranked() { screen_panel UI_ActivityRankPVP; }
screen_ladder() { screen_panel UI_PlayerRankPanel; }
screen_luckydraw() { screen_panel UI_LuckyDrawPanel; }
screen_gacha() { screen_panel UI_ActivityGachaPanel; }
screen_contest() { screen_panel UI_SuitGamesMainPanel; }
screen_guildcollect() { screen_panel UI_GuildCollectMain; }
screen_gvg() { screen_panel UI_ActivityGVGPanel; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# run <label> <screen function>: the screen `runs` times, the medians printed.
run() {
    local label="$1" screen="$2" figures=()
    local all="login main level glam mall live guild online_main battle newbattle ranked ladder luckydraw gacha"
    all+=" contest guildcollect gvg"
    [[ " ${SCREENS:-$all} " == *" ${screen#screen_} "* ]] || return 0
    for _ in $(seq "$runs"); do
        "$screen"
        figures+=("$(measure)")
        close_game
    done
    local peak now textures
    peak="$(printf '%s\n' "${figures[@]}" | cut -d' ' -f1 | median)"
    now="$(printf '%s\n' "${figures[@]}" | cut -d' ' -f2 | median)"
    textures="$(printf '%s\n' "${figures[@]}" | cut -d' ' -f3 | median)"
    printf '%-12s peak %5d MB   resident %5d MB   textures %5d MB\n' "$label" "$peak" "$now" "$textures"
}

run "login" screen_login
run "main screen" screen_main
run "level $level" screen_level
run "glam room" screen_glam
run "shop (mall)" screen_mall
if [[ -n "$devserver" ]]; then
    run "live room" screen_live
    run "guild" screen_guild
    run "main, online" screen_online_main
    run "weekly battle" screen_battle
    run "new battle" screen_newbattle
    run "ranked battle" screen_ranked
    run "ladder" screen_ladder
    run "lucky draw" screen_luckydraw
    run "gacha" screen_gacha
    run "contest" screen_contest
    run "guild collect" screen_guildcollect
    run "gvg" screen_gvg
fi
