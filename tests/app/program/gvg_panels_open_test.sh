#!/usr/bin/env bash
# The guild-versus-guild screens open by name, headless, without an error line: the introduction, description
# and rules pages at once, and the event page over the main screen once the development server has answered
# its activity state (its club ranking from the server's guild battle).
#   gvg_panels_open_test.sh <orvel> <asset folder> <devserver>
set -euo pipefail
orvel="$1"
assets="$2"
devserver="$3"
source "$(dirname "$0")/headless_support.sh"

for entry in "UI_GVG_Info, CloseBtn at" "UI_GVGInfoPanel, closeBtn at" "UI_GVG_Rule, closeBtn at"; do
    name="${entry%%,*}"
    data="$work/data-$name"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$data" --open "$name" 2>/dev/null
    grep -q "\[UI\] panel opened: $entry [0-9]* [0-9]*" "$data/orvel.log" || fail "--open $name did not open it"
    if grep -E '^[0-9:.]+ E ' "$data/orvel.log" | grep -q -i -e "$name" -e "GVG"; then
        fail "--open $name logged an error"
    fi
done

"$devserver" --port 0 >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
trap 'status=$?; kill "$server_pid" 2>/dev/null || true; end_headless "$status"' EXIT
for _ in $(seq 200); do
    grep -q "devserver listening on" "$work/devserver.out" && break
    sleep 0.05
done
host="$(sed -n 's/^devserver listening on //p' "$work/devserver.out")"
[[ -n "$host" ]] || fail "the development server did not start"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
{ printf '100 270 610\n'; story_plot_taps 200; } >"$work/taps.txt"
data="$work/data-UI_ActivityGVGPanel"
"$orvel" --headless --frames 1300 --assets "$assets" --data-dir "$data" --settings "$work/settings.json" \
    --script "$work/taps.txt" --open UI_ActivityGVGPanel 2>/dev/null
grep -q "\[GVG\] the page's activity state: 0" "$data/orvel.log" || fail "the event page did not get its state"
grep -q "\[UI\] guild versus guild page shown: close at [0-9]* [0-9]*" "$data/orvel.log" ||
    fail "--open UI_ActivityGVGPanel did not open it"
if grep -E '^[0-9:.]+ E ' "$data/orvel.log" | grep -q -e "GVG" -e "UI_ActivityGVGPanel"; then
    fail "the event page logged an error"
fi
echo "PASS"
