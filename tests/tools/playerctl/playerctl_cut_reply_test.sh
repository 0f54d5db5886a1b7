#!/usr/bin/env bash
# Replies cut in half by the development server end playerctl's fetches at once with the request's error: the
# live room's fetch (whose own error callback only logs) and the share record's poll (whose failure the share
# state drops), each against a server that cuts that path's replies.
set -euo pipefail
source "$(dirname "$0")/../../app/program/run_clock.sh"
trap 'echo "FAIL at line $LINENO: $BASH_COMMAND" >&2' ERR
playerctl="$1"
devserver="$2"
assets="$3"
data="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$data"
}
trap cleanup EXIT
export ORVEL_SETTINGS=

"$devserver" --port 0 --fault brindle/live/streamdata=half --fault brindle/getsharedtokendata=half \
    >"$data/devserver.out" 2>"$data/devserver.err" &
server_pid=$!
for _ in $(seq 1 600); do
    grep -q "devserver listening on" "$data/devserver.out" 2>/dev/null && break
    sleep 0.05
done
host="$(sed -n 's/^devserver listening on //p' "$data/devserver.out")"
test -n "$host"
printf '{"game_host": "%s"}\n' "$host" >"$data/settings.json"
ctl() { "$playerctl" --assets "$assets" --data-dir "$data/game" --settings "$data/settings.json" "$@"; }

# The seed's player, whom the server knows.
ctl sync QT200001 >/dev/null 2>"$data/sync.err"

for command in live-rob-state live-room share-code; do
    status=0
    ctl "$command" >/dev/null 2>"$data/$command.err" || status=$?
    test "$status" -eq 4
done
grep -q "playerctl: the room did not load: not a MessageReply envelope" "$data/live-rob-state.err"
grep -q "playerctl: the room did not load: not a MessageReply envelope" "$data/live-room.err"
grep -q "playerctl: the request failed: not a MessageReply envelope" "$data/share-code.err"
grep -q "playerctl: the share record did not come" "$data/share-code.err"
if grep -q "in time" "$data"/*.err; then
    echo "a fetch was waited out" >&2
    exit 1
fi
