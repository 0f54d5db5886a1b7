#!/usr/bin/env bash
# playerctl's server commands and the game's road in, against the development server and its sample seed:
# a fresh save gets a user id, posts once changed, binds an account, takes the newer cloud copy of the seed's
# player written on another device, and the game then enters with it.
set -euo pipefail
source "$(dirname "$0")/../../app/program/run_clock.sh"
trap 'echo "FAIL at line $LINENO: $BASH_COMMAND" >&2' ERR
playerctl="$1"
devserver="$2"
orvel="$3"
assets="$4"
data="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$data"
}
trap cleanup EXIT
export ORVEL_SETTINGS=

"$devserver" --port 0 >"$data/devserver.out" 2>"$data/devserver.err" &
server_pid=$!
for _ in $(seq 1 600); do
    grep -q "devserver listening on" "$data/devserver.out" 2>/dev/null && break
    sleep 0.05
done
host="$(sed -n 's/^devserver listening on //p' "$data/devserver.out")"
test -n "$host"
mkdir -p "$data/game" "$data/other"
printf '{"game_host": "%s"}\n' "$host" >"$data/settings.json"
ctl() { "$playerctl" --assets "$assets" --data-dir "$data/game" --settings "$data/settings.json" "$@" 2>>"$data/playerctl.err"; }
field() { grep -E "^  \"$1\": " | sed -E 's/.*: ([^,]*),?$/\1/'; }
cloud() { grep -E "^    \"$1\": " | sed -E 's/.*: ([^,]*),?$/\1/'; }

# A fresh save: the upload creates the user, with the stamp of version 1 and nothing left to post.
shown="$(ctl upload)"
user="$(field user_id <<<"$shown")"
[[ "$user" =~ ^\"QT[0-9]+\"$ ]]
test "$(cloud version <<<"$shown")" -eq 1
test "$(cloud dirty <<<"$shown")" = false

# A change is posted with the next version.
ctl add-item 11 5 >/dev/null
shown="$(ctl upload)"
test "$(field user_id <<<"$shown")" = "$user"
version="$(cloud version <<<"$shown")"
test "$version" -ge 2
test "$(cloud dirty <<<"$shown")" = false

# Binding: added once; an account of another user is refused (exit 4) and changes nothing.
shown="$(ctl bind google google-test-1)"
grep -q '"account": "google-test-1"' <<<"$shown"
shown="$(ctl bind google google-test-1)"
test "$(grep -c '"account": "google-test-1"' <<<"$shown")" -eq 1
status=0
ctl bind google google-dev-mira >/dev/null || status=$?
test "$status" -eq 4
grep -q "refused the binding: 3" "$data/playerctl.err"

# The seed's player, newer and written on another device: the sync brings the cloud copy and its stamp.
shown="$(ctl sync QT200001)"
test "$(field user_id <<<"$shown")" = '"QT200001"'
test "$(field user_name <<<"$shown")" = '"Mira"'
test "$(field level <<<"$shown")" -eq 12
test "$(field diamonds <<<"$shown")" -eq 820
test "$(cloud version <<<"$shown")" -eq 4
test "$(cloud device <<<"$shown")" = '"devserver-tablet"'
grep -q '"account": "google-dev-mira"' <<<"$shown"
status=0
ctl sync QT999999 >/dev/null || status=$?
test "$status" -eq 4
test "$(ctl show | field user_id)" = '"QT200001"'

# The session.
test "$(ctl enter | field session)" = true

# The game's own road in: it enters with the synced copy and opens a session.
# In real time, until the cloud save is done (a fixed number of frames can pass before a loaded machine answers).
"$orvel" --headless --demo --assets "$assets" --data-dir "$data/game" --settings "$data/settings.json" >/dev/null 2>&1 &
game_pid=$!
for _ in $(seq 1 600); do
    grep -q "\[Network\] cloud save done for QT200001" "$data/game/orvel.log" 2>/dev/null && break
    sleep 0.05
done
kill -INT "$game_pid" 2>/dev/null || true
wait "$game_pid" || true
grep -q "\[PlayerData\] loaded: level 12 diamonds 820" "$data/game/orvel.log"
grep -q "\[Network\] cloud save done for QT200001" "$data/game/orvel.log"
grep -q "QT200001 entered the game" "$data/devserver.err"

# Without a game host the server commands refuse, and the game plays the local save.
printf '{}\n' >"$data/offline.json"
status=0
"$playerctl" --assets "$assets" --data-dir "$data/other" --settings "$data/offline.json" upload >/dev/null \
    2>"$data/offline.err" || status=$?
test "$status" -eq 4
grep -q "no game server" "$data/offline.err"
"$orvel" --headless --demo --frames 30 --assets "$assets" --data-dir "$data/other" --settings "$data/offline.json" \
    >/dev/null 2>&1
grep -q "no game server: the game plays on the local save" "$data/other/orvel.log"
grep -q "\[PlayerData\] loaded: level 1" "$data/other/orvel.log"

# A store purchase through the game's own flow, on the store stand-in: verified by the server, granted once,
# consumed; a product the store refuses grants nothing and stays unsold.
printf '{"game_host": "%s", "services": {"store_products": "orvel.pay.1002=4.99,orvel.pay.1003=9.99", "store_outcome.orvel.pay.1003": "cancel"}}\n' \
    "$host" >"$data/store.json"
buy() { "$playerctl" --assets "$assets" --data-dir "$data/game" --settings "$data/store.json" buy "$@" \
    2>>"$data/playerctl.err"; }
before="$(ctl show | field diamonds)"
shown="$(buy 1002)"
test "$(field diamonds <<<"$shown")" -eq $((before + 550))
grep -q '"success": true' <<<"$shown"
test "$(grep -cE '"action": ?"success"' "$data/game/services/thinkingdata.jsonl")" -eq 1
grep -qE '"op": ?"consume"' "$data/game/services/store.jsonl"
status=0
shown="$(buy 1003)" || status=$?
test "$status" -eq 4
grep -q '"fail_key": "UI_Purchase_Fail"' <<<"$shown"
test "$(field diamonds <<<"$shown")" -eq $((before + 550))
grep -q "the purchase failed: UI_Purchase_Fail" "$data/playerctl.err"
