#!/usr/bin/env bash
# Guild collect's panels open by name, headless, without an error line: the info panel on its own, the main
# panel against the development server (its ranking comes from the server; without one it closes with the
# network toast).
#   guild_collect_panels_open_test.sh <orvel> <asset folder> <devserver>
set -euo pipefail
orvel="$1"
assets="$2"
devserver="$3"
source "$(dirname "$0")/headless_support.sh"

"$devserver" --port 0 >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
trap 'status=$?; kill "$server_pid" 2>/dev/null || true; end_headless "$status"' EXIT
for _ in $(seq 300); do
    grep -q "devserver listening on" "$work/devserver.out" && break
    sleep 0.1
done
host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
[[ -n "$host" ]] || fail "the development server did not start"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"

for entry in "UI_GuildCollectInfo, CloseButton at" "UI_GuildCollectMain, CloseButton at"; do
    name="${entry%%,*}"
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 60 --assets "$assets" --data-dir "$data" --settings "$work/settings.json" \
        --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$data/orvel.log" || fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E ' "$data/orvel.log" | grep -q -i -e "$name" -e "GuildCollect"; then
        fail "--open $name logged an error"
    fi
done
grep -q "Get GuildCollect Rank Error" "$work/data-UI_GuildCollectMain/orvel.log" && fail "the main panel's ranking failed"
echo "PASS"
