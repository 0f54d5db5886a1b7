#!/usr/bin/env bash
# Runs the date- and time-sensitive tests at a table of instants, each in four time zones, by the run clock
# setting every program of the suite reads (ORVEL_CLOCK, TZ). It needs the test build (./test.sh makes it).
#
#   scripts/date-sweep.sh                 every instant of the table in every zone, the whole sensitive set
#   scripts/date-sweep.sh --quick         the short subset ./test.sh runs: a few instants, the fast tests
#   scripts/date-sweep.sh --fast          every row of the table, the short subset's tests
#   scripts/date-sweep.sh --list          prints the table (label, zone, instant) and runs nothing
#   scripts/date-sweep.sh --only LABEL    the rows whose label matches LABEL (a regex: "^friday$" is that row)
#   scripts/date-sweep.sh --zones "UTC Asia/Kolkata"   only those zones
#   scripts/date-sweep.sh -j N            tests run N at a time (default 8)
#
# Each row runs `ctest --preset test -R <set>` with ORVEL_CLOCK at the row's instant and TZ at the zone; a row
# whose tests fail is printed with the failed tests and ctest's log kept in build/test/date-sweep/; the exit code
# is the number of failed rows (at most 100).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The tests that read the run clock or the local time: the headless roads against the development server, the
# development server's and the tools' own, the content's windows, and the activity, pass, timer, reminder, gift
# pack and daily reset tests.
sensitive='Headless$|^Tools\.|^DevServer|Content|Activit|Pass|Timer|Countdown|Remind|GiftPack|Daily|Clock|Notification|Season|Window|Week|LimitedRoom|SevenDay|Rank'
# What the short subset runs: the fast ones, and three short roads against the development server.
quick_set='^DevServer|ContentWindows|SocialContent|^Clock|PlayerClocks|GiftPack|SevenDay|Countdown|ActivityReminders|'
quick_set+='^LimitedRoom|UIKxLimitedRoom|App\.LimitedRoomButtonPlaysTheRoomsFirstTask|App\.ScriptedTapOnStartReachesTheMainScreenHeadless|App\.BigExchangeFollowsTheServersClock|'
quick_set+='App\.ContestOpensFromTheMainScreenEntryHeadless'

# Zones: UTC, one east and one west with summer time, one with a half-hour offset.
zones=(UTC Europe/Berlin America/New_York Asia/Kolkata)

# The table: label, then the instant. "local YYYY-MM-DD HH:MM:SS" is that wall time in the row's zone;
# "utc YYYY-MM-DDTHH:MM:SSZ" is the same instant in every zone.
table=(
    "monday|local 2027-01-04 10:00:00"
    "tuesday|local 2027-01-05 10:00:00"
    "wednesday|local 2027-01-06 10:00:00"
    "thursday|local 2027-01-07 10:00:00"
    "friday|local 2027-01-08 10:00:00"
    "saturday|local 2027-01-09 10:00:00"
    "sunday|local 2027-01-10 10:00:00"
    "weekly-pack-opens-before|utc 2027-01-08T07:59:59Z"
    "weekly-pack-opens|utc 2027-01-08T08:00:00Z"
    "weekly-pack-closes-before|utc 2027-01-11T07:59:59Z"
    "weekly-pack-closes|utc 2027-01-11T08:00:00Z"
    "day-last-second|local 2027-01-06 23:59:59"
    "day-first-second|local 2027-01-07 00:00:00"
    "week-sunday-start-last-second|local 2027-01-09 23:59:59"
    "week-sunday-start-first-second|local 2027-01-10 00:00:00"
    "week-monday-start-last-second|local 2027-01-10 23:59:59"
    "week-monday-start-first-second|local 2027-01-11 00:00:00"
    "month-last-second|local 2027-01-31 23:59:59"
    "month-first-second|local 2027-02-01 00:00:00"
    "year-2027-last-second|local 2027-12-31 23:59:59"
    "year-2028-first-second|local 2028-01-01 00:00:00"
    "leap-day|local 2028-02-29 12:00:00"
    "year-2028-last-second|local 2028-12-31 23:59:59"
    "year-2029-first-second|local 2029-01-01 00:00:00"
    "summer-time-starts-berlin-before|utc 2027-03-28T00:59:59Z"
    "summer-time-starts-berlin|utc 2027-03-28T01:00:00Z"
    "summer-time-ends-berlin-before|utc 2027-10-31T00:59:59Z"
    "summer-time-ends-berlin|utc 2027-10-31T01:00:00Z"
    "summer-time-starts-new-york-before|utc 2027-03-14T06:59:59Z"
    "summer-time-starts-new-york|utc 2027-03-14T07:00:00Z"
    "summer-time-ends-new-york-before|utc 2027-11-07T05:59:59Z"
    "summer-time-ends-new-york|utc 2027-11-07T06:00:00Z"
    "far-ahead|local 2031-06-15 12:00:00"
)
# The short subset: a Friday of the weekly pack, a year's end in the half-hour zone, a summer-time change.
quick_rows=("weekly-pack-opens|UTC" "year-2027-last-second|Asia/Kolkata" "summer-time-ends-berlin|Europe/Berlin")

quick=0
fast=0
list=0
only=""
jobs=8
while (($#)); do
    case "$1" in
    --quick) quick=1 ;;
    --fast) fast=1 ;;
    --list) list=1 ;;
    --only) only="$2"; shift ;;
    --zones) read -r -a zones <<<"$2"; shift ;;
    -j) jobs="$2"; shift ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "date-sweep: unknown option '$1' (see --help)" >&2; exit 2 ;;
    esac
    shift
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "date-sweep: -j needs a number of tests, not '$jobs'" >&2; exit 2; }

# The instant of a row's time in a zone, as "YYYY-MM-DDTHH:MM:SSZ".
instant_of() {
    local when="$1" zone="$2" seconds
    case "$when" in
    utc\ *) seconds="$(date -u -d "${when#utc }" +%s)" ;;
    local\ *) seconds="$(TZ="$zone" date -d "${when#local }" +%s)" ;;
    esac
    date -u -d "@$seconds" +%Y-%m-%dT%H:%M:%SZ
}

rows=()
for row in "${table[@]}"; do
    label="${row%%|*}"
    when="${row#*|}"
    [[ -n "$only" && ! "$label" =~ $only ]] && continue
    for zone in "${zones[@]}"; do
        if ((quick)); then
            [[ " ${quick_rows[*]} " == *" $label|$zone "* ]] || continue
        fi
        rows+=("$label|$zone|$(instant_of "$when" "$zone")")
    done
done

if ((list)); then
    for row in "${rows[@]}"; do
        IFS='|' read -r label zone instant <<<"$row"
        printf '%-36s %-17s %s\n' "$label" "$zone" "$instant"
    done
    exit 0
fi
[[ -d build/test ]] || { echo "date-sweep: no test build in build/test (run ./test.sh first)" >&2; exit 2; }

set_regex="$sensitive"
((quick || fast)) && set_regex="$quick_set"
logs="build/test/date-sweep"
mkdir -p "$logs"
failed_rows=0
for row in "${rows[@]}"; do
    IFS='|' read -r label zone instant <<<"$row"
    log="$logs/$label-${zone//\//_}.log"
    started=$SECONDS
    if ORVEL_CLOCK="$instant" TZ="$zone" ctest --preset test -R "$set_regex" -j "$jobs" --output-on-failure >"$log" 2>&1; then
        printf 'date-sweep: %-36s %-17s %s  passed (%d s)\n' "$label" "$zone" "$instant" $((SECONDS - started))
        rm -f "$log"
    else
        printf 'date-sweep: %-36s %-17s %s  FAILED (%d s), log %s\n' "$label" "$zone" "$instant" \
            $((SECONDS - started)) "$log"
        sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | sed 's/^/    /'
        ((++failed_rows))
    fi
done
echo "date-sweep: $((${#rows[@]} - failed_rows)) passed, $failed_rows failed"
exit $((failed_rows > 100 ? 100 : failed_rows))
