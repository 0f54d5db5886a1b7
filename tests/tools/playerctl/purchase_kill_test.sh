#!/usr/bin/env bash
# The purchase road stopped dead at each of its steps in turn: playerctl buys a product on the desktop store
# stand-in, verified by the development server, and is killed (SIGKILL) at the step; the next run's
# missed-order check finishes the purchase. After every restart the purchase is granted exactly once (the
# diamonds, the order id, the level gift packs' payment record) and the store holds nothing more.
#   purchase_kill_test.sh <playerctl> <devserver> <asset folder>
set -euo pipefail
source "$(dirname "$0")/../../app/program/run_clock.sh"
playerctl="$1"
devserver="$2"
assets="$3"
work="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
export ORVEL_SETTINGS=
fail() {
    echo "FAIL: $*"
    tail -n 40 "$work"/*.err 2>/dev/null || true
    exit 1
}

"$devserver" --port 0 >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
for _ in $(seq 1 600); do
    grep -q "devserver listening on" "$work/devserver.out" 2>/dev/null && break
    sleep 0.05
done
host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
test -n "$host" || fail "the development server did not start"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"

product=1002
ctl() { # folder command...
    local folder="$1"
    shift
    "$playerctl" --assets "$assets" --data-dir "$work/$folder" --settings "$work/settings.json" "$@" \
        2>>"$work/$folder.err"
}
field() { grep -E "^  \"$1\": " | sed -E 's/.*: ([^,]*),?$/\1/'; }
orders() { tr -d '\n ' | sed -nE 's/.*"google_orders":\[([^]]*)\].*/\1/p' | tr ',' '\n' | grep -c . || true; }
owned() { grep -c '"order_id"' "$work/$1/services/store.json" 2>/dev/null || true; }

# What one purchase grants, from a run that nobody stops.
ctl clean upload >/dev/null || fail "upload"
before="$(ctl clean show | field diamonds)"
shown="$(ctl clean buy "$product")" || fail "the clean purchase failed"
gain=$(($(field diamonds <<<"$shown") - before))
[ "$gain" -gt 0 ] || fail "the clean purchase granted no diamonds"
test "$(field level_pack_payments <<<"$shown")" -eq 1 || fail "the clean purchase kept no payment record"

points=(
    "store.purchased"                          # the store holds the paid purchase, nothing verified
    "purchase.verified"                        # the server said valid, nothing granted
    "purchase.granting"                        # inside the grant, after the first product's records
    "purchase.granted>file.written localdata"  # the grant's save written, not yet in place
    "purchase.saved"                           # granted and saved, not consumed
    "purchase.saved>file.written store.json"   # the consume half written by the store
    "store.consumed"                           # consumed, the purchase not ended
)
n=0
for point in "${points[@]}"; do
    n=$((n + 1))
    folder="kill$n"
    ctl "$folder" upload >/dev/null || fail "$point: upload"
    before="$(ctl "$folder" show | field diamonds)"
    status=0
    ORVEL_KILL_AT="$point" ctl "$folder" buy "$product" >/dev/null || status=$?
    [ "$status" -eq 137 ] || fail "$point: the run was not killed there (exit $status)"
    shown="$(ctl "$folder" check-orders)" || fail "$point: the missed-order check failed"
    got=$(($(field diamonds <<<"$shown") - before))
    [ "$got" -eq "$gain" ] || fail "$point: granted $got diamonds after the restart, not $gain"
    [ "$(orders <<<"$shown")" -eq 1 ] || fail "$point: $(orders <<<"$shown") orders recorded, not one"
    [ "$(field level_pack_payments <<<"$shown")" -eq 1 ] || fail "$point: the payment record is not there once"
    [ "$(owned "$folder")" -eq 0 ] || fail "$point: the store still holds the purchase"
    # Another check changes nothing.
    again="$(ctl "$folder" check-orders)" || fail "$point: the second check failed"
    [ "$(field diamonds <<<"$again")" -eq "$(field diamonds <<<"$shown")" ] || fail "$point: granted again"
done
