#!/usr/bin/env bash
# Runs the game headless for 600 frames in a temporary data folder and checks that it leaves its log there,
# and that a second start keeps it as orvel.log.1.
set -euo pipefail
source "$(dirname "$0")/run_clock.sh"
orvel="$1"
assets="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$orvel" --headless --frames 600 --assets "$assets" --data-dir "$data"
grep -q "orvel stopped after 600 frames" "$data/orvel.log"
test -s "$data/device_id"
# Store prices, start-up steps and timings are debug lines: not in the log at its default level.
! grep -qE "Google price|InitFlow step|耗时" "$data/orvel.log"
# The next start keeps the previous log beside its own.
"$orvel" --headless --frames 60 --assets "$assets" --data-dir "$data"
grep -q "orvel stopped after 600 frames" "$data/orvel.log.1"
grep -q "orvel stopped after 60 frames" "$data/orvel.log"
! grep -q "orvel stopped after 600 frames" "$data/orvel.log"
