#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game (Release) with its content and starts it.
# A window opens when a display is available; otherwise the game runs headless.
# Any arguments go to the game, e.g. ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release

args=("$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && [[ ! " ${args[*]} " =~ " --headless " ]]; then
    args=(--headless "${args[@]}")
fi
exec build/release/orvel --assets build/release/assets "${args[@]}"
