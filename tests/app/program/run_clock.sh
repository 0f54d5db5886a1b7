# The run's clock for a test that starts programs (sourced): the suite's instant and time zone unless the caller
# set them (tests/support/suite_clock.env), the instant turned into seconds ahead of the wall clock once, so that
# the game, the development server and the tools it starts read the same time to the second.
# Then, within half an hour of the hours in which the free-lives gift pops up over the main screen (11:30 to
# 13:30 and 18:00 to 20:00 local), where it would cover what a test taps, the programs run in a time zone where it
# is about 03:00 (as tests/support/ProgramRun's QuietClockZone does).
while IFS='=' read -r key value; do
    [[ -z "$key" || "$key" == \#* ]] && continue
    [[ -n "${!key:-}" ]] || export "$key=$value"
done <"$(dirname "${BASH_SOURCE[0]}")/../../support/suite_clock.env"
if [[ "$ORVEL_CLOCK" != [+-]* ]]; then
    run_clock_at="$(date -u -d "${ORVEL_CLOCK/T/ }" +%s)" || { echo "ORVEL_CLOCK $ORVEL_CLOCK is no instant" >&2; exit 1; }
    run_clock_shift=$((run_clock_at - $(date +%s)))
    export ORVEL_CLOCK="$( ((run_clock_shift < 0)) && echo "$run_clock_shift" || echo "+$run_clock_shift")"
    unset run_clock_at run_clock_shift
fi
# Now by the run's clock, as `date` takes it: @<Unix seconds>.
run_clock_now() {
    echo "@$(($(date +%s) + ${ORVEL_CLOCK:-0}))"
}
quiet_hm=$((10#$(date -d "$(run_clock_now)" +%H%M)))
if (((quiet_hm >= 1100 && quiet_hm < 1400) || (quiet_hm >= 1730 && quiet_hm < 2030))); then
    export TZ="QUIET+$(((10#$(date -u -d "$(run_clock_now)" +%H) - 3 + 24) % 24))"
fi
unset quiet_hm
