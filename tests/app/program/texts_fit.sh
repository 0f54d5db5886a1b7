# The text-fit check of the headless roads (sourced): the lines the UI logs for a label that leaves its box, that
# a mask above it cuts, or that runs off its button.
#   overflow="$(text_fit_faults "$log")"; [[ -z "$overflow" ]] || fail "...$overflow"

# The first few such lines in the logs given (none: nothing, and success, under pipefail too).
text_fit_faults() {
    { grep -h -F -e "[UI] text does not fit its box" -e "[UI] text is cut by its mask" \
        -e "[UI] text leaves its button" "$@" 2>/dev/null || true; } | head -n5
}

# Ends the road: failed, naming them, when `overflow` holds text-fit faults; else with `status`.
exit_on_text_faults() {
    local overflow="$1" status="$2"
    if [[ -n "$overflow" ]]; then
        echo "FAIL: texts leave their boxes on the screens the road opened:"
        echo "$overflow"
        exit 1
    fi
    exit "$status"
}

# The EXIT trap of a road in $work: a road that passed fails when a run's log under $work holds such a line; the
# folder goes either way. A road with its own EXIT trap ends it with `end_headless "$status"`, the status taken
# first: trap 'status=$?; kill "$server_pid"; end_headless "$status"' EXIT
end_headless() {
    local status="${1:-$?}" overflow="" logs=()
    if ((status == 0)) && [[ -d "$work" ]]; then
        mapfile -t logs < <(find "$work" -name 'orvel.log*' -type f 2>/dev/null)
        ((${#logs[@]} == 0)) || overflow="$(text_fit_faults "${logs[@]}")"
    fi
    rm -rf "$work"
    exit_on_text_faults "$overflow" "$status"
}
