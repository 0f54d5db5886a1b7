# The free-lives gift pops up over the main screen in fixed local hours (11:30 to 13:30 and 18:00 to 20:00),
# where it would cover what a test taps. Within half an hour of those hours, the game of the test runs in a time
# zone where it is about 03:00 (sourced; exports TZ then, as tests/support/ProgramRun's QuietClockZone does).
quiet_hm=$((10#$(date +%H%M)))
if (((quiet_hm >= 1100 && quiet_hm < 1400) || (quiet_hm >= 1730 && quiet_hm < 2030))); then
    export TZ="QUIET+$(((10#$(date -u +%H) - 3 + 24) % 24))"
fi
unset quiet_hm
