#!/usr/bin/env bash
# The limited room in the game program headless, as a player past its opening level with its opening task done
# and keys to spend: the main screen's "Event room" button enters the spring room, the first task's bubble is
# tapped open and dragged onto its target; the arch appears, the bubble's 30 keys are paid and saved, and the
# player's own room stays the saved one.
#   limited_room_test.sh <orvel> <asset folder> <playerctl>
set -euo pipefail
orvel="$1"
assets="$2"
playerctl="$3"
source "$(dirname "$0")/headless_support.sh"

data="$work/data1"
seed() { "$playerctl" --assets "$assets" --data-dir "$data" "$@" >/dev/null 2>&1 || fail "playerctl $*"; }
seed complete-task 11100
seed complete-task 11101
seed set-level 11
seed add-item 90 100

# Start at (270, 610); the level trigger pack that pops up over the main screen at this level closed at
# (490, 345), then the endless gift's pop-up at (490, 103); the Event room button by its name; the bubble's
# marker, then its handle onto the target (the log says where both are).
printf '100 270 610\n300 490 345\n380 490 103\n480 tap LimitedRoomButton\n780 160 480\n840 drag 160 510 335 640 30\n' >"$work/taps.txt"
"$orvel" --headless --frames 1180 --assets "$assets" --data-dir "$data" --script "$work/taps.txt" 2>/dev/null
log="$data/orvel.log"
grep -q "\[LimitedRoom\] room 2 runs until .* (open to the player)" "$log" || fail "the sample limited room is not open"
grep -q "\[UI\] bubble of task 91001 opened, handle at 160 510, target at 335 640" "$log" ||
    fail "the first task's bubble did not open where the drag starts"
grep -q "\[UI\] bubble of task 91001 confirmed" "$log" || fail "the drag did not confirm the bubble"
grep -q "\[Room\] room 18 shows: Spring_Arch$" "$log" || fail "the arch did not appear in the spring room"
grep -q "\[UI\] bubble of task 91002 shown" "$log" || fail "the room's second task did not follow"

state="$("$playerctl" --assets "$assets" --data-dir "$data" show 2>/dev/null)"
grep -q '"90": 70,' <<<"$state" || fail "the keys were not paid and saved (100 - 30)"
