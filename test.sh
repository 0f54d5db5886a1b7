#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the test configuration (ASan + UBSan), runs every test, then checks
# what gcc takes and clang 14 refuses: every unit's precompiled header under the unit's own flags, and the
# routines' units through clang's front end (scripts/check-clang.py without --quick builds every object).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh

cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test "$@"
source scripts/setup.sh fuzz
python3 scripts/check-clang.py --quick -j "$(nproc)"
