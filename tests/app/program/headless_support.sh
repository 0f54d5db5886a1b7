# Shared start of the tests that run the game headless in fresh data folders (sourced): a fresh work folder
# removed on exit, the default settings whatever the caller's environment points at, and `fail`, which
# shows the runs' logs.
unset ORVEL_SETTINGS
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    cat "$work"/data*/orvel.log 2>/dev/null || true
    exit 1
}
