#!/usr/bin/env bash
# The main thread's CPU time per frame of the headless game as players run it (paced at 60 frames a second),
# on each screen of a returning player's road: one run of the program per screen, each started on a copy of
# one seeded save and driven through its tap pipe as the headless road tests drive it. Once a screen showed
# and settled, the frames of the next few seconds are counted; per screen it prints the mean, p99 and max
# (milliseconds) and the frames over 16.7 ms. On the level the player drags each swap the game logs as
# possible. The road main screen -> level -> main screen is counted whole.
# With a development server, the guild chat of a busy club ($CHAT_ENTRIES entries, 500 unless set): the
# player joins it from the guild entry and its chat fills; the slowest frame from the join until a second
# after the fill is printed as its fill, then its steady frames as on the other screens.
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
chat_entries="${CHAT_ENTRIES:-500}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../tests/app/program/headless_driver.sh"

settings=()
entries=()
if [[ -n "$devserver" ]]; then
    start_devserver "$devserver" --club-chat "$chat_entries"
    entries+=("\"game_host\": \"$host\"")
fi
# TEXTURE_BUDGET_MB=n: the game keeps at most n MiB of pictures no screen draws (0: the worst case, every
# idle picture made again when it shows).
[[ -n "${TEXTURE_BUDGET_MB:-}" ]] && entries+=("\"texture_budget_mb\": $TEXTURE_BUDGET_MB")
if ((${#entries[@]})); then
    (IFS=,; printf '{%s}\n' "${entries[*]}") >"$work/settings.json"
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
# The mean, p99, max and the frames over 16.7 ms of the frame times (microseconds, a line each) read, as
# "<name> frames ...".
frame_stats() {
    sort -n | awk -v name="$1" '
        { t[NR] = $1 / 1000; sum += t[NR]; if (t[NR] > 16.7) over++ }
        END {
            if (NR == 0) { printf "%-22s no frames\n", name; exit }
            p = int(NR * 0.99); if (p < 1) p = 1
            printf "%-22s frames %4d   mean %6.2f ms   p99 %6.2f ms   max %6.2f ms   over 16.7 ms %d\n",
                   name, NR, sum / NR, t[p], t[NR], over
        }'
}
# The frames of the next $seconds seconds after the screen settled for two.
report() {
    sleep 2
    local from to
    from="$(frames_so_far)"
    sleep "$seconds"
    to="$(frames_so_far)"
    sed -n "$((from + 1)),${to}p" "$work/frames.txt" | frame_stats "$1"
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
# ROWS="login tap level road panels entries chat" runs only the rows named (all unless set); PANELS="A B" only
# those panels.
wants() { [[ -z "${ROWS:-}" || " $ROWS " == *" $1 "* ]]; }
skip() {
    printf '%-22s skipped: %s\n' "$1" "$2"
    close_game
}
# The frame of the last scripted tap the log shows before its first line matching $1 (the tap that led to it).
tap_frame_before() {
    grep -nE "$1|\[UI\] scripted tap at [0-9.-]+ [0-9.-]+ in frame [0-9]+" "$log" | awk -v shown="$1" '
        $0 ~ shown { print frame; found = 1; exit }
        { n = split($0, w, " "); frame = w[n] }
        END { if (!found) print 0 }'
}
# The slowest frame after frame $2 up to the frames written so far, printed as "<name> first frames".
first_frames() {
    local name="$1" from="$2" to
    to="$(frames_so_far)"
    sed -n "$((from + 1)),${to}p" "$work/frames.txt" | sort -n | awk -v name="$name" '
        { t[NR] = $1 / 1000; if (t[NR] > 16.7) over++ }
        END {
            if (NR == 0) { printf "%-22s no frames\n", name; exit }
            printf "%-22s frames %4d   max %6.2f ms   over 16.7 ms %d   (from the tap)\n", name, NR, t[NR], over
        }'
}
# A panel opened by name over the main screen, measured once its line is logged.
panel() {
    local name="$1" shown="$2"
    wants panels && [[ -z "${PANELS:-}" || " $PANELS " == *" $name "* ]] || return 0
    fresh_save
    start_timed --open "$name"
    login || { skip "$name" "no login screen"; return; }
    close_entry_popups >/dev/null # they stand over the panel until closed
    wait_for 1200 grep -qE "$shown" "$log" || { skip "$name" "did not open"; return; }
    report "$name"
    close_game
}
# A live feature's panel as a player opens it: its main-screen entry tapped once the main screen settled (its
# entry pop-ups closed; a folded column unfolded). Its first frames are those from the tap to a second after the
# next screen showed; then its steady frames.
entry_panel() {
    local entry="$1" shown before from
    wants entries && [[ -z "${ENTRIES:-}" || " $ENTRIES " == *" $entry "* ]] || return 0
    fresh_save
    start_timed
    login || { skip "$entry" "no login screen"; return; }
    settle_main || { skip "$entry" "no main screen"; return; }
    sleep 1
    before="$(grep -c '\[UI\] screen shown: ' "$log")"
    # An entry folded into its column's group is unfolded first; its own tap is the last one.
    (click_entry "$entry") >/dev/null || { skip "$entry" "no such entry on the main screen"; return; }
    shown() { (($(grep -c '\[UI\] screen shown: ' "$log") > before)); }
    wait_for 600 shown || { skip "$entry" "no screen showed"; return; }
    sleep 1
    from="$(grep -oE 'scripted tap at [0-9.-]+ [0-9.-]+ in frame [0-9]+' "$log" | tail -n1 | grep -oE '[0-9]+$')"
    first_frames "$entry first" "$((from - 1))"
    report "$entry: $(grep '\[UI\] screen shown: ' "$log" | sed -n "$((before + 1))p" | grep -oE 'shown: [^,]+' |
        cut -c8-)"
    close_game
}

if wants login; then
    fresh_save
    start_timed
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    report "login"
    close_game
fi

# The login tap: its frame and those after it until a second after the main screen showed (the screen built
# behind the loading bar and its first frames drawn).
if wants tap; then
    fresh_save
    start_timed
    login || fail "no login screen"
    wait_for 600 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "no main screen"
    sleep 1
    from="$(tap_frame_before '\[UI\] main screen shown: level [0-9]+')"
    first_frames "login tap" "$((from > 0 ? from - 1 : 0))"
    settle_main || fail "no main screen"
    report "main screen"
    close_game
fi

# The level as a player plays it: each move dragged where the game logs a swap can go (--swap-hints), as soon
# as the board settled after the last. The same stretch of play counts in every run and every build: $SWAPS
# swaps (12 unless set), from the frame of the first drag to the board settled after the last (its hint
# logged) or to the level's end where the swaps end it (its won or lost line), so a bomb's camera shake is
# counted whole or not at all. The log is followed as it is written, each drag sent the moment its hint is
# logged; the end is marked in the frames by a tap on a name nothing has (its error line gives its frame).
swaps="${SWAPS:-12}"
hint_line='\[Match3\] (tutorial )?swap \(.* at window ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)$'
end_line='\[Match3\] level [0-9]+ (won|lost)'
mark="end_of_counted_play"
# Plays up to $1 swaps; prints the frames of the first drag and of the end's mark, and how the stretch ended.
# Fails when nothing follows within 30 s (a drag that did not swap).
play_swaps() {
    local want="$1" played=0 line tailer ended=""
    rm -f "$work/followed"
    mkfifo "$work/followed"
    tail -n +1 -f "$log" >"$work/followed" 2>/dev/null &
    tailer=$!
    exec 5<"$work/followed"
    while [[ -z "$ended" ]] && read -r -t 30 -u 5 line; do
        if [[ "$line" =~ $end_line ]]; then
            ended="level ${BASH_REMATCH[1]}"
        elif [[ "$line" =~ $hint_line ]]; then
            if ((played == want)); then
                ended="board settled"
            else
                drag "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}" "${BASH_REMATCH[5]}" >/dev/null
                played=$((played + 1))
            fi
        fi
    done
    [[ -n "$ended" ]] && tap_line "+1 tap $mark"
    exec 5<&-
    kill "$tailer" 2>/dev/null
    wait "$tailer" 2>/dev/null
    [[ -n "$ended" ]] || return 1
    wait_for 200 grep -q "nothing named '$mark'" "$log" || return 1
    local first at
    first="$(grep -m1 -E '\[UI\] scripted drag from .* in frame [0-9]+$' "$log" | grep -oE '[0-9]+$')"
    at="$(grep -m1 -oE "scripted tap in frame [0-9]+: nothing named '$mark'" "$log" | grep -oE '[0-9]+' | head -n1)"
    echo "$first $at $played swaps, to the $ended"
}
if wants level; then
    fresh_save
    start_timed --level "$level" --swap-hints
    if wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level $level$" "$log"; then
        sleep 0.5
        click_at 270 727
        if wait_for 600 grep -q "\[LevelEntry\] moves [0-9]" "$log"; then
            if read -r first at stretch <<<"$(play_swaps "$swaps")" && [[ -n "${stretch:-}" ]]; then
                sleep 1 # the frame times written out
                sed -n "${first},$((at - 1))p" "$work/frames.txt" | frame_stats "level $level, played"
                printf '%-22s %s\n' "" "$stretch"
                close_game
            else
                skip "level $level" "nothing to drag for 30 s after a swap"
            fi
        else
            skip "level $level" "Play did not start the level"
        fi
    else
        skip "level $level" "the start panel did not open"
    fi
fi

# The screen change players make most, both ways: the main screen's Play, the start panel's Play, the level;
# after a few seconds in it (long enough for the main screen's pictures to count as idle), the settings
# gear, leave, quit, and the start panel's close back to the main screen. Every frame from the first Play
# to the main screen settled again counts; the frames over 33 ms are printed too.
if wants road; then
    fresh_save
    start_timed
    if login && settle_main; then
        from="$(frames_so_far)"
        click_logged '\[UI\] main screen shown: level [0-9]+, restart at [0-9]+ [0-9]+, play' >/dev/null
        if wait_for 600 grep -q "\[UIMatch3StartPanel\] open: Level $level$" "$log"; then
            sleep 0.5
            click_at 270 727
            wait_for 600 grep -q "\[UI\] screen shown: UI_Match3," "$log"
            sleep 5
            click_at 55 900
            sleep 0.8
            click_at 55 657
            sleep 1
            click_at 270 660
            wait_for 200 grep -q "\[UIMatch3StartPanel\] open: Level $level (retry)" "$log"
            if close_until_main_screen '\[UI\] main screen on top'; then
                sleep 2
                to="$(frames_so_far)"
                sed -n "$((from + 1)),${to}p" "$work/frames.txt" | sort -n | awk '
                    { t[NR] = $1 / 1000; sum += t[NR]; if (t[NR] > 33) over++ }
                    END {
                        printf "%-22s frames %4d   mean %6.2f ms   p99 %6.2f ms   max %6.2f ms   over 33 ms %d\n",
                               "main <-> level", NR, sum / NR, t[int(NR * 0.99)], t[NR], over
                    }'
                close_game
            else
                skip "main <-> level" "the start panel's close did not lead back to the main screen"
            fi
        else
            skip "main <-> level" "the main screen's Play did not open the start panel"
        fi
    else
        skip "main <-> level" "no main screen"
    fi
fi

panel ui_glamroom '\[UI\] glam room shown: '
panel UI_Bank_Mall '\[UI\] mall shown:'
panel UI_PlayerLivePanel '\[UI\] live room shown: '
panel UI_activity_entry '\[UI\] activity board shown: '
panel UI_ActivityPVEPanel '\[UI\] screen shown: UI_ActivityPVEPanel,'

# Each live feature's entry on the main screen of a level-25 player (every feature's gate passed), tapped.
# ENTRIES="Mail Guild" taps only those.
if wants entries; then
    seed="$work/seed25"
    for step in "complete-task 11100" "complete-task 11101" "set-level 25"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$seed" "${settings[@]}" $step >/dev/null 2>>"$work/playerctl.err"
    done
    for entry in Mail Achievement Glamroom Live Contest RankPvp PlayerRank Guild activityEntryButton gachaRoot \
        flipCardRoot limitMakeUpEntry collectProgressRoot Pinata PersonalSkills BattlePass TotalPass themePack \
        AccumulateCharge EndlessGift makeupgiftButton; do
        entry_panel "$entry"
    done
    seed="$work/seed"
fi

# The guild chat of a club with $chat_entries entries, as a player meets it: joined from the guild entry, whose
# join opens the guild screen on the chat.
guild_chat() {
    local name="guild chat $chat_entries" from to
    fresh_save
    start_timed --open UI_guild_entry
    login || { skip "$name" "no login screen"; return; }
    close_entry_popups UI_guild_entry >/dev/null
    wait_for 1200 grep -qE '\[UI\] guild entry club 1001: join at [0-9]+ [0-9]+' "$log" ||
        { skip "$name" "the guild entry listed no Rose Garden"; return; }
    sleep 2
    from="$(frames_so_far)"
    click_logged 'guild entry club 1001: join' >/dev/null
    wait_for 600 grep -qE '\[Guild\] chat filled: [0-9]+ rows' "$log" ||
        { skip "$name" "joining did not fill the guild chat"; return; }
    sleep 1.5 # a second of the filled chat, and the frame times written out
    to="$(frames_so_far)"
    sed -n "$((from + 1)),${to}p" "$work/frames.txt" | sort -n | awk -v name="$name fill" \
        -v rows="$(grep -oE 'chat filled: [0-9]+' "$log" | tail -n1 | grep -oE '[0-9]+$')" '
        { t[NR] = $1 / 1000 }
        END { printf "%-22s frames %4d   max %6.2f ms   (%d rows, from the join)\n", name, NR, t[NR], rows }'
    report "$name"
    close_game
}
if wants chat; then
    if [[ -n "$devserver" ]]; then
        guild_chat
    else
        printf '%-22s skipped: %s\n' "guild chat" "no development server"
    fi
fi
