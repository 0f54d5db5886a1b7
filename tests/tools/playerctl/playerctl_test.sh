#!/usr/bin/env bash
# What playerctl changes in a data folder is what the game loads from it next, and what playerctl shows.
set -euo pipefail
source "$(dirname "$0")/../../app/program/run_clock.sh"
playerctl="$1"
orvel="$2"
assets="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export ORVEL_SETTINGS=
ctl() { "$playerctl" --assets "$assets" --data-dir "$data" "$@" 2>>"$data/playerctl.err"; }
field() { grep -E "^  \"$1\": " | sed -E 's/.*: ([^,]*),?$/\1/'; }

start_diamonds="$(ctl show | field diamonds)"
ctl add-item 11 25 --reason Mail >/dev/null
ctl minus-item 11 5 >/dev/null
ctl set-life 7 >/dev/null
ctl add-life 3 >/dev/null
ctl add-item 102 2 >/dev/null
expected_diamonds=$((start_diamonds + 20))

# A refused operation changes nothing and says so.
status=0
ctl set-life 0 >/dev/null || status=$?
test "$status" -eq 3
grep -q "set-life changed nothing" "$data/playerctl.err"
status=0
ctl frobnicate >/dev/null || status=$?
test "$status" -eq 2

"$orvel" --headless --demo --frames 5 --assets "$assets" --data-dir "$data" >/dev/null 2>&1
grep -q "\[PlayerData\] loaded: level 1 diamonds $expected_diamonds stars 0 lives 10" "$data/orvel.log"

shown="$(ctl show)"
test "$(field diamonds <<<"$shown")" -eq "$expected_diamonds"
test "$(field lives <<<"$shown")" -eq 10
grep -qE '^    "102": 2,?$' <<<"$shown"

# Won main levels offer a gold level where the sample interval table says (every 10 levels): before level 11.
for _ in $(seq 1 9); do ctl win-level main >/dev/null; done
test "$(ctl show | field next_level_type)" = '"main"'
shown="$(ctl win-level main)"
test "$(field level <<<"$shown")" -eq 11
test "$(field next_level_type <<<"$shown")" = '"gold"'
status=0
ctl win-level main >/dev/null || status=$?
test "$status" -eq 3
shown="$(ctl win-level gold)"
test "$(field gold_level <<<"$shown")" -eq 2
test "$(field next_level_type <<<"$shown")" = '"main"'
ctl set-level 20 >/dev/null
test "$(ctl win-level main | field next_level_type)" = '"gold"'

# A purchase of a sample product grants its rows once per order.
before="$(ctl show)"
items_of() { grep -E "^    \"$1\": " | sed -E 's/.*: ([0-9]+),?$/\1/'; }
shown="$(ctl purchase 777 --order GPA.test.1)"
test "$(items_of 5 <<<"$shown")" -eq "$(( $(items_of 5 <<<"$before") + 1 ))"
test "$(items_of 6 <<<"$shown")" -eq "$(( $(items_of 6 <<<"$before") + 1 ))"
status=0
ctl purchase 777 --order GPA.test.1 >/dev/null || status=$?
test "$status" -eq 3
test "$(ctl show | items_of 5)" -eq "$(( $(items_of 5 <<<"$before") + 1 ))"
# The first mall diamonds are plain without a double-charge record.
diamonds="$(ctl show | field diamonds)"
test "$(ctl purchase 1001 --order GPA.test.2 | field diamonds)" -eq $((diamonds + 100))

# Spending more than is held is refused and says why; the count stays.
status=0
ctl minus-item 102 99 >/dev/null || status=$?
test "$status" -eq 3
grep -q "minus-item changed nothing: 2 of item 102 are held, fewer than 99" "$data/playerctl.err"
grep -qE '^    "102": 2,?$' <<<"$(ctl show)"

# A finished story task is recorded.
test "$(ctl complete-task 11100 | field last_task_id)" -eq 11100
# show changes nothing on disk, and an unreadable save is reported, not replaced; its copy leaves no trace.
scratch="$(mktemp -d)"
trap 'rm -rf "$data" "$scratch"' EXIT
snapshot() { (cd "$data" && find . -type f ! -name playerctl.err -print0 | sort -z | xargs -0 md5sum); }
before="$(snapshot)"
TMPDIR="$scratch" ctl show >/dev/null
test "$(snapshot)" = "$before"
printf 'not a save' >"$data/localdata"
before="$(snapshot)"
status=0
TMPDIR="$scratch" ctl show >/dev/null || status=$?
test "$status" -eq 1
grep -q "cannot be read: .*; show changed nothing" "$data/playerctl.err"
test "$(snapshot)" = "$before"
test -z "$(ls -A "$scratch")"
# Nor does a command that would change the save: the same refusal, and the folder as it was.
for command in "add-item 11 5" "minus-item 11 1" "set-life 5" "add-life 1" "win-level main" "set-level 4"; do
    status=0
    # shellcheck disable=SC2086
    ctl $command >/dev/null || status=$?
    test "$status" -eq 1
    grep -q "cannot be read: .*; ${command%% *} changed nothing" "$data/playerctl.err"
    test "$(snapshot)" = "$before"
done
echo "playerctl: all checks passed"
