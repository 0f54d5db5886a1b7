#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game (Release) with its content and starts it.
# A window opens when a display is available; otherwise the game runs headless.
# `./run.sh --dev` builds and starts the development build instead, which has the developer console.
# Any other arguments go to the game, e.g. ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

preset=release
args=()
for arg in "$@"; do
    if [[ "$arg" == "--dev" ]]; then
        preset=dev
    else
        args+=("$arg")
    fi
done
source scripts/setup.sh

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && [[ ! " ${args[*]-} " =~ " --headless " ]]; then
    args=(--headless "${args[@]}")
fi
exec "build/$preset/orvel" --assets "build/$preset/assets" "${args[@]}"
