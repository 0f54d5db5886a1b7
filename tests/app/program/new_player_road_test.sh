#!/usr/bin/env bash
# A new player's first road through the game, headless and in real time, driven through the tap pipe as a
# player's finger would: the login, the first story plot with its naming step, the main screen, level 1 won
# with the swaps the game says can go, task 11101's bubble built and its plot, a visitor's line in the
# living room, the make-up chain played through both its phases, the glam room's Wear and its saved look, and
# the spring limited room finished. Between the runs the save is moved on with playerctl as more levels would
# leave it (stars, the level, the limited room's keys).
# At every screen a screenshot is kept (into the shot folder when given); every picture the game wrote on the
# way is checked: no drawn text holds "{" or "}", no frame is one colour, and no run logs an "unknown event".
#   new_player_road_test.sh <orvel> <asset folder> <playerctl> [<shot folder>]
set -u
orvel="$1"
assets="$2"
playerctl="$3"
kept="${4:-}"
source "$(dirname "$0")/headless_driver.sh"

ctl() { "$playerctl" --assets "$assets" --data-dir "$work/data" "$@" >/dev/null 2>&1 || fail "playerctl $*"; }
[[ -n "$kept" ]] && { rm -rf "$kept"; mkdir -p "$kept"; }
screens=0

# Keeps the next picture the game writes (a full screenshot period after the call) as screen $1.
keep_screen() {
    local name="$1" before shot
    before="$(latest_shot)"
    wait_for 200 eval '[[ "$(latest_shot)" != "$before" ]]' ||
        fail "no screenshot for the screen $name"
    sleep 1.2 # the next period's picture shows the screen settled
    shot="$(latest_shot)"
    echo "screen $name: $(basename "$shot")"
    screens=$((screens + 1))
    [[ -n "$kept" ]] && cp "$shot" "$kept/$(printf '%02d' "$screens")_$name.png" &&
        cp "${shot%.png}.txt" "$kept/$(printf '%02d' "$screens")_$name.txt"
    return 0
}

# Checks every picture of the run that just ended and its log; then the run's pictures go.
check_run() {
    local run="$1" shot texts size blank=0
    for shot in "$work/shots"/*.png; do
        [[ -f "$shot" ]] || continue
        texts="${shot%.png}.txt"
        if [[ -f "$texts" ]] && grep -qE '[{}]' "$texts"; then
            fail "$run: $(basename "$shot") draws a placeholder: $(grep -E '[{}]' "$texts" | head -n3 | tr '\n' '|')"
        fi
        # A one-colour 540 x 960 frame compresses to a few kilobytes; any drawn screen takes far more. A load's
        # fade may be caught blank (longer on a loaded machine); three pictures in a row are a blank screen.
        size="$(stat -c %s "$shot")"
        if ((size > 20000)); then
            blank=0
        elif ((++blank >= 3)); then
            fail "$run: $(basename "$shot") is a blank screen ($size bytes), as were the two before it"
        fi
    done
    if grep -q "unknown event" "$log"; then
        fail "$run: $(grep "unknown event" "$log" | sed 's/.*\] //' | sort -u | tr '\n' '|')"
    fi
    echo "$run: $(ls -1 "$work/shots"/*.png 2>/dev/null | wc -l) pictures checked"
}

drag_logged() {
    local hx hy tx ty
    read -r hx hy < <(position_in_log "$1 opened, handle") || fail "no handle in the log for $1"
    read -r tx ty < <(position_in_log "$1 opened, handle at [0-9]+ [0-9]+, target") || fail "no target for $1"
    echo "drag $1 from $hx $hy to $tx $ty"
    drag "$hx" "$hy" "$tx" "$ty"
}

# Opens a story task's bubble from its marker, drags it onto its target and waits for the confirm.
build_task() {
    local task="$1" tries=0
    wait_for 600 grep -qE "\[UI\] bubble of task $task shown, marker at [0-9]+ [0-9]+" "$log" ||
        fail "task $task shows no bubble"
    sleep 0.5
    until grep -qE "\[UI\] bubble of task $task opened, handle at" "$log"; do
        ((++tries > 10)) && fail "the marker of task $task did not open its bubble"
        click_logged "\[UI\] bubble of task $task shown, marker"
        wait_for 40 grep -qE "\[UI\] bubble of task $task opened, handle at" "$log"
    done
    sleep 0.5
    tries=0
    until grep -q "\[UI\] bubble of task $task confirmed" "$log"; do
        ((++tries > 5)) && fail "the bubble of task $task was not confirmed"
        drag_logged "\[UI\] bubble of task $task"
        wait_for 60 grep -q "\[UI\] bubble of task $task confirmed" "$log"
    done
}

# Taps through a plot at the screen's centre until the line $1 shows up.
tap_until() {
    local pattern="$1" what="$2" tries=0
    until grep -qE "$pattern" "$log"; do
        ((++tries > 160)) && fail "$what"
        click_at 270 480
        sleep 0.3
    done
}

# A make-up task of the chain panel: its bubble onto the face, then brush strokes over the part until done.
make_up() {
    local task="$1" ax ay tries=0
    wait_for 600 grep -qE "\[UI\] bubble of task $task opened, handle at" "$log" || fail "task $task's bubble did not open"
    sleep 1
    until grep -q "\[UI\] bubble of task $task confirmed" "$log"; do
        ((++tries > 5)) && fail "the bubble of task $task was not confirmed"
        drag_logged "\[UI\] bubble of task $task"
        wait_for 60 grep -q "\[UI\] bubble of task $task confirmed" "$log"
    done
    wait_for 400 grep -qE "\[MakeUp\] brush step of task $task, area at [0-9]+ [0-9]+" "$log" ||
        fail "task $task has no brush step"
    read -r ax ay < <(position_in_log "brush step of task $task, area")
    sleep 3 # the make-up animation, then painting opens
    keep_screen "makeup_$task"
    tries=0
    until grep -q "\[MakeUp\] make-up task $task done" "$log"; do
        ((++tries > 40)) && fail "brushing did not finish the make-up of task $task"
        tap_line "+1 drag $((ax - 80)) $ay $((ax + 80)) $ay 30"
        sleep 0.8
    done
}

# 1. A new save: the login, the first plot with its naming step, the main screen.
start_game "$orvel" "$assets" --swap-hints
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
keep_screen login
click_logged '\[UI\] login screen shown, start'
wait_for 400 grep -q "\[Story\] the first story task 11100 starts" "$log" || fail "the new save played no story"
keep_screen first_plot
click_through_first_plot
wait_for 400 grep -qE '\[UI\] main screen shown: level 1,' "$log" || fail "the first plot did not end on the main screen"
keep_screen main_screen

# 2. Level 1 won; the win panel's next level; back on the main screen.
win_first_level
keep_screen level_won
open_next_level
keep_screen start_panel
# The start panel's close button (top right) leads back to the main screen, whose star counter then shows
# the stars the level gave.
close_until_main_screen '\[UI\] main screen star counter' ||
    fail "the start panel's close did not lead back to the main screen"
sleep 1

# 3. Task 11101 from the Tasks button: its bubble built, its plot; then a visitor in the living room.
click_at 80 725
build_task 11101
keep_screen sofa_built
tap_until '\[Story\] task 11101 done' "the sofa's plot did not end"
wait_for 400 grep -qE '\[UI\] main screen shown' "$log" || fail "no main screen after the sofa's plot"
sleep 2
tries=0
until grep -qE '\[Room\] Visitor_[A-Za-z]+ says' "$log"; do
    ((++tries > 10)) && fail "no visitor answered a tap in the living room"
    click_at 470 740
    sleep 0.5
done
keep_screen visitor
close_game
check_run "the first run"

# 4. The make-up chain of episode 1-2, both phases, with the stars a few more levels give.
ctl add-item 12 6
restart_to_main_screen "$orvel" "$assets"
keep_screen main_screen_again
click_at 80 725
wait_for 400 grep -qE '\[UI\] task map shown' "$log" || fail "the Tasks button did not open the task map"
keep_screen task_map
for _ in $(seq 10); do
    grep -qE '\[UI\] bubble of task 11102 opened' "$log" && break
    click_at 330 827
    sleep 1
done
make_up 11102
wait_for 600 grep -q '\[MakeUp\] chain panel waits for a tap' "$log" || fail "the finished phase did not ask for a tap"
click_at 270 700
make_up 11104
wait_for 600 bash -c "[[ \$(grep -c '\[MakeUp\] chain panel waits for a tap' '$log') -ge 2 ]]" ||
    fail "the chain's end did not ask for a tap"
keep_screen chain_done
click_at 270 700
wait_for 200 grep -q '\[MakeUp\] chain 2 played to its end' "$log" || fail "the tap did not end the chain"
tap_until '\[Story\] task 11102 done' "the chain's task road did not end"
close_game
check_run "the make-up run"

# 5. The glam room from the main screen's Wardrobe entry, open from level 6: an item worn and saved.
ctl set-level 6
restart_to_main_screen "$orvel" "$assets"
close_entry_popups
tries=0
until grep -qE '\[UI\] glam room shown: source' "$log"; do
    ((++tries > 10)) && fail "the Wardrobe entry did not open the glam room"
    click_entry Glamroom
    sleep 1
done
keep_screen glam_room
line="$(grep -oE '\[UI\] glam room item [0-9]+ \(held 1, worn 0\) at [0-9]+ [0-9]+' "$log" | head -n1)"
[[ -n "$line" ]] || fail "the glam room shows no held item that is not worn"
item="$(grep -oE 'item [0-9]+' <<<"$line" | grep -oE '[0-9]+')"
read -r x y < <(grep -oE '[0-9]+ [0-9]+$' <<<"$line")
click_at "$x" "$y"
sleep 0.5
tries=0
until grep -qE "\[UI\] glam room look saved: .*\b$item\b" "$log"; do
    ((++tries > 20)) && fail "the Wear button did not save a look with item $item"
    click_logged '\[UI\] glam room shown: source [0-9]+, .*wear'
    sleep 0.5
done
keep_screen glam_room_worn
close_game
check_run "the glam room run"

# 6. The spring limited room from its entry, open from level 11, both tasks paid with its keys.
ctl set-level 11
ctl add-item 90 100
restart_to_main_screen "$orvel" "$assets"
close_entry_popups
keep_screen main_screen_level_11
tries=0
until grep -qE '\[UI\] bubble of task 91001 shown' "$log"; do
    ((++tries > 10)) && fail "the Event room entry did not open the limited room"
    click_entry LimitedRoomButton
    wait_for 100 grep -qE '\[UI\] bubble of task 91001 shown' "$log" || true
done
# The room's token offer pops up over it on the way in.
if wait_for 120 grep -q "\[UI\] birthday packs shown, close at" "$log"; then
    keep_screen limited_room_offer
    sleep 0.3
    click_logged 'birthday packs shown, close'
    sleep 1
fi
keep_screen limited_room
build_task 91001
build_task 91002
wait_for 600 grep -q "\[Room\] room 18 shows: Spring_Arch, Spring_Table" "$log" || fail "the limited room did not finish"
sleep 2
keep_screen limited_room_reward
# The room's reward pop-up tapped away: the finished room with its shop.
tries=0
while grep -q "Tap to continue" "$(latest_shot | sed 's/png$/txt/')"; do
    ((++tries > 15)) && fail "the limited room's reward pop-up did not close"
    click_at 270 480
    sleep 1.2
done
keep_screen limited_room_finished
grep -q "Shop" "$(latest_shot | sed 's/png$/txt/')" || fail "the finished limited room shows no shop"
close_game
check_run "the limited room run"
echo "PASS: $screens screens"
