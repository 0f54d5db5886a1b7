#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the test configuration (ASan + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh

cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test "$@"
