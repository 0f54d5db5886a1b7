#!/usr/bin/env bash
# Runs the game headless for 600 frames in a temporary data folder and checks that it leaves its log there.
set -euo pipefail
source "$(dirname "$0")/run_clock.sh"
orvel="$1"
assets="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$orvel" --headless --frames 600 --assets "$assets" --data-dir "$data"
grep -q "orvel stopped after 600 frames" "$data/orvel.log"
test -s "$data/device_id"
