# The steps of a player's road through the game, shared by the tests that drive it in a window
# (window_support.sh) and headless through a tap pipe (headless_driver.sh), which source this file after
# defining the device's own steps: start_game, find_window, click_at, drag, press_at, type_player_name and
# close_game, over the variables work, log and orvel_pid.

# Ends the test with the game's log.
fail() {
    echo "FAIL: $*"
    [[ -f "$log" ]] && cat "$log"
    exit 1
}

# Starts the development game server (tools/devserver) on a free port, its output in the work folder; sets host
# ("127.0.0.1:<port>") and server_pid (stopped by cleanup). Further arguments go to the server.
start_devserver() {
    "$1" --port 0 "${@:2}" >"$work/devserver.out" 2>"$work/devserver.err" &
    server_pid=$!
    wait_for 200 grep -q "devserver listening on" "$work/devserver.out" || fail "the development server did not start"
    host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
}
# Polls (every 50 ms, at most $1 tries) until the command succeeds; fails early once the game has exited.
wait_for() {
    local tries="$1"
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        [[ -n "$orvel_pid" ]] && ! kill -0 "$orvel_pid" 2>/dev/null && { "$@"; return $?; }
        sleep 0.05
    done
    return 1
}

# Whether the game's process has ended (a poll of wait_for that starts no process).
game_ended() { ! kill -0 "$orvel_pid" 2>/dev/null; }

# The frame number of the newest screenshot the game wrote into $work/shots, in shot_frame: 0 before the first,
# -1 when the game writes none (a window). No process is started: a poll may call it every few milliseconds.
latest_shot_frame() {
    local shots=("$work/shots"/frame_*.png) name
    shot_frame=-1
    [[ -d "$work/shots" ]] || return 0
    shot_frame=0
    [[ -e "${shots[-1]}" ]] || return 0
    name="${shots[-1]##*/frame_}"
    shot_frame=$((10#${name%.png}))
}

# Polls (every 50 ms) until the command succeeds (0), or until nothing has come for $1 seconds of the clock and,
# in a game that writes a screenshot every 60 frames, its newest is 180 frames on from the one at the start (1):
# a loaded machine draws fewer frames a second, and the game's own timers and replies come later by the clock.
# A game that writes no more screenshots ends the wait at ten times $1. Fails early once the game has exited, as
# wait_for does.
#   while wait_quiet 4 popups_shown_beyond "$closed"; do ...; done
wait_quiet() {
    local seconds="$1" from_frame now deadline last
    shift
    latest_shot_frame
    from_frame="$shot_frame"
    now=${EPOCHREALTIME//[.,]/}
    deadline=$((now + seconds * 1000000))
    last=$((now + seconds * 10000000))
    while true; do
        "$@" && return 0
        [[ -n "$orvel_pid" ]] && ! kill -0 "$orvel_pid" 2>/dev/null && { "$@"; return $?; }
        now=${EPOCHREALTIME//[.,]/}
        if ((now >= deadline)); then
            latest_shot_frame
            ((from_frame < 0 || shot_frame >= from_frame + 180 || now >= last)) && return 1
        fi
        sleep 0.05
    done
}

# The x y of the last log line matching the pattern (which ends in "at <x> <y>" or holds "<name> at <x> <y>"):
#   read -r x y < <(position_in_log "ContinueButton")
position_in_log() {
    grep -oE "$1 at [0-9]+ [0-9]+" "$log" | tail -n1 | grep -oE '[0-9]+ [0-9]+$'
}

# A click where the last log line matching the pattern says a thing is (see position_in_log).
click_logged() {
    local x y
    read -r x y < <(position_in_log "$1") || fail "no position in the log for: $1"
    echo "click $1 at $x $y"
    click_at "$x" "$y"
}

# A click on a main-screen entry by its object's name, wherever the screen's columns placed it (the screen logs
# each entry's place as it shows or moves, and "hidden" when it goes): click_entry LimitedRoomButton. An entry
# folded into a column's group is unfolded first by the column's toggles, which step through their pages: the left
# one, then the right one, and so on for up to four pages a column (a column on its last page folds on a tap).
click_entry() {
    local side
    for side in '' Left Right Left Right Left Right Left Right; do
        if [[ -n "$side" ]]; then
            entry_shown "${side}ExpandSwitch" || continue
            click_logged "main screen entry ${side}ExpandSwitch"
        fi
        if wait_for "$([[ -z "$side" ]] && echo 200 || echo 40)" entry_shown "$1"; then
            sleep 0.2 # the column settles after a toggle
            click_logged "main screen entry $1"
            return
        fi
    done
    fail "the main screen shows no entry $1"
}
# Whether the last word of the main screen on the entry is a place.
entry_shown() {
    grep -E "\[UI\] main screen entry $1 (at [0-9]+ [0-9]+|hidden)" "$log" | tail -n1 | grep -q " at "
}

# Closes the pop-ups the pop-up queue opens over the main screen at entry (offers, event openings and
# invitations, daily gifts), whatever they are: each one the log names ("[Popup] <panel> shown, close at <x> <y>")
# is closed by its close button in turn, until no further one shows within a few seconds (headless: four seconds
# and 180 frames, wait_quiet; in a window: 120 polls). A later call in the
# same run of the game goes on after the ones already closed. Pop-ups named as arguments are left open (the
# road goes on with them) and end the closing.
#   close_entry_popups                          # every pop-up
#   close_entry_popups UI_BigExchange_Info1     # up to the big exchange's suit choice, left open
popup_line='\[Popup\] [^ ]+ shown, close at [0-9]+ [0-9]+'
popups_closed=0
popups_pid=''
popups_shown_beyond() {
    (($(grep -cE "$popup_line" "$log") > $1))
}
close_entry_popups() {
    local line name keep x y
    if [[ "$popups_pid" != "$orvel_pid" ]]; then
        popups_pid="$orvel_pid"
        popups_closed=0
    fi
    local quiet=(wait_for 120)
    [[ "$window" == headless ]] && quiet=(wait_quiet 4)
    while "${quiet[@]}" popups_shown_beyond "$popups_closed"; do
        sleep 0.3
        line="$(grep -oE "$popup_line" "$log" | sed -n "$((popups_closed + 1))p")"
        name="$(sed -E 's/^\[Popup\] ([^ ]+) shown.*/\1/' <<<"$line")"
        for keep in "$@"; do
            if [[ "$name" == "$keep" ]]; then
                echo "left open: $line"
                popups_closed=$((popups_closed + 1))
                return 0
            fi
        done
        read -r x y < <(grep -oE '[0-9]+ [0-9]+$' <<<"$line")
        echo "close: $line"
        click_at "$x" "$y"
        popups_closed=$((popups_closed + 1))
        sleep 0.5
    done
}

# Taps the reward pop-up until it has collected and closed.
close_reward_popup() {
    local tries=0
    until grep -q "\[Shop\] the reward pop-up closed" "$log"; do
        ((++tries > 60)) && fail "the reward pop-up did not close"
        click_at 270 480
        sleep 0.3
    done
}

# After a store purchase from the mall: taps the reward pop-up away, then closes the mall by its logged close button.
close_reward_popup_and_mall() {
    close_reward_popup
    local tries=0
    until grep -q "\[UI\] mall closed" "$log"; do
        ((++tries > 20)) && fail "the mall's close button did not close it"
        click_logged 'close'
        sleep 0.5
    done
}

# A fresh save plays the first story task's plot when it enters the game: clicks at the window's centre, a
# few a second, until the log says the task is done (fails after about a minute).
click_through_first_plot() {
    local tries=0
    until grep -q "\[Story\] task 11100 done" "$log"; do
        ((++tries > 240)) && fail "the first story plot did not end"
        [[ -n "$orvel_pid" ]] && ! kill -0 "$orvel_pid" 2>/dev/null && fail "the game exited during the first plot"
        if grep -q "\[UI\] rename panel shown" "$log" && ! grep -q "\[UI\] rename panel: the name is set" "$log"; then
            type_player_name "${player_name:-Mia}"
        fi
        click_at 270 480
        sleep 0.25
    done
}

# A new player's road in, once the game has started on a fresh data folder: the privacy dialog's button (where
# the device shows one: privacy_dialog set), the login screen's start button, then the first story plot clicked
# through.
enter_as_new_player() {
    if [[ -n "${privacy_dialog:-}" ]]; then
        wait_for 600 grep -qE '\[UI\] privacy dialog shown, button at [0-9]+ [0-9]+' "$log" || fail "no privacy dialog"
    fi
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    sleep 0.5
    if [[ -n "${privacy_dialog:-}" ]]; then
        click_logged '\[UI\] privacy dialog shown, button'
        sleep 0.5
    fi
    click_logged '\[UI\] login screen shown, start'
    click_through_first_plot
}

# A returning player's road in: the first start (which offers the privacy dialog) is closed at the login
# screen, the next one goes straight to it and its start button is clicked. The arguments after the closer go
# to the game both times; the second start's own ones follow "--".
#   enter_after_first_start "$closer" "$orvel" "$assets" --settings "$work/settings.json" -- --open UI_activity_entry
enter_after_first_start() {
    local closer="$1"
    shift
    local common=() extra=()
    while [[ $# -gt 0 && "$1" != "--" ]]; do
        common+=("$1")
        shift
    done
    [[ $# -gt 0 ]] && shift
    extra=("$@")
    start_game "${common[@]}"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    close_game "$closer"
    start_game "${common[@]}" "${extra[@]}"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    find_window
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
}

# A later start of the game on the same data folder: the login screen's start button, then the main screen.
restart_to_main_screen() {
    start_game "$@"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen at the restart"
    find_window
    click_logged '\[UI\] login screen shown, start'
    wait_for 400 grep -qE '\[UI\] main screen shown: level [0-9]+' "$log" || fail "the restart did not reach the main screen"
}

# Taps pixel $2 $3 until the command holds, waiting up to $1 polls (of 50 ms) after each tap, at most 10 taps:
# for a button whose panel may still be opening when the tap comes.
#   tap_until 200 270 727 grep -q "level 5 (5) loads" "$log" || fail "Play did not start level 5"
tap_until() {
    local polls="$1" x="$2" y="$3"
    shift 3
    for _ in $(seq 10); do
        click_at "$x" "$y"
        wait_for "$polls" "$@" && return 0
    done
    return 1
}

# After a level was won: taps the win panel's next-level button (at the bottom) until the start panel of the
# next level ($1, by default 2, after level 1) opens.
open_next_level() {
    local level="${1:-2}"
    next_open() { grep -qE "\[UIMatch3StartPanel\] open: (.* )?Level $level$" "$log"; }
    for _ in $(seq 10); do
        wait_for 60 next_open && return 0
        click_at 270 850
    done
    next_open || fail "the win panel's next button did not open level $level's start panel"
}
# The start panel's close button (top right) pressed until the main screen is back: until the log holds more
# lines matching $1 (the main screen's line, a grep pattern) than it did when the presses began; at most ten
# presses, each after three seconds without the line. 1 when the main screen never came back.
#   close_until_main_screen '\[UI\] main screen on top' || fail "..."
close_until_main_screen() {
    local line="$1" before
    before="$(grep -c -- "$line" "$log")"
    main_screen_back() { (($(grep -c -- "$line" "$log") > before)); }
    for _ in $(seq 10); do
        wait_for 60 main_screen_back && return 0
        click_at 485 160
    done
    main_screen_back
}
# After a store purchase was tapped: the server's verification, then the reward pop-up tapped until it closed.
collect_purchase_rewards() {
    wait_for 400 grep -qE "pay verification of '[^']*': valid" "$work/devserver.err" ||
        fail "the purchase was not verified by the server"
    wait_for 200 grep -q "\[Shop\] the reward pop-up shows" "$log" || fail "no reward pop-up"
    close_reward_popup
}

# On the main screen of a new player (a game started with --swap-hints): Play, the start panel's Play, and
# level 1 won with mouse drags where the game says a swap can go and taps through the tutorial's texts.
# Sets won_stars to the stars the level gave.
win_first_level() {
    click_logged '\[UI\] main screen shown: level 1, restart at [0-9]+ [0-9]+, play'
    wait_for 400 grep -q "\[UIMatch3StartPanel\] open: Level 1$" "$log" || fail "Play did not open the start panel"
    sleep 0.5
    click_at 270 727
    wait_for 600 grep -q "\[Match3\] level 1 (1) loads" "$log" || fail "the start panel's Play did not start level 1"
    # Each settled board says where a swap can go; play them until the level is won. The tutorial's text
    # steps after its swap wait for a tap on the board.
    swaps() { grep -cE "\[Match3\] (tutorial )?swap \(" "$log"; }
    won() { grep -q "\[Match3\] level 1 won" "$log"; }
    next_swap() { [[ "$(swaps)" -gt "$played" ]] || won; }
    local played=0 move try line x1 y1 x2 y2
    for move in $(seq 40); do
        won && break
        if [[ "$played" -eq 1 ]]; then
            for try in $(seq 8); do
                wait_for 40 next_swap && break
                press_at 200 450
            done
        fi
        wait_for 1200 next_swap || fail "no swap to play after $played moves"
        won && break
        line="$(grep -E "\[Match3\] (tutorial )?swap \(" "$log" | tail -n1)"
        played="$(swaps)"
        read -r x1 y1 x2 y2 <<<"$(grep -oE '[0-9]+ [0-9]+ [0-9]+ [0-9]+$' <<<"$line")"
        echo "move $move: ${line#*\] }"
        drag "$x1" "$y1" "$x2" "$y2"
    done
    wait_for 1200 won || fail "level 1 was not won"
    won_stars="$(grep -oE '\[Match3\] level 1 won: [0-9]+ diamonds, [0-9]+ stars' "$log" | grep -oE '[0-9]+ stars' |
        grep -oE '[0-9]+')"
}
