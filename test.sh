#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the test configuration (ASan + UBSan), runs every test (at the suite's
# fixed clock, then the quick date sweep at a few other instants and zones), then checks
# what gcc takes and clang 14 refuses: every unit's precompiled header under the unit's own flags, and the
# routines' units through clang's front end (scripts/check-clang.py without --quick builds every object).
# The clang check has a build folder of its own and runs beside the tests at the lowest priority: the many
# tests that wait on a server or a frame clock leave cores idle, and the tests keep the cores they ask for.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh fuzz

cmake --preset test >/dev/null
cmake --build --preset test

clang_log="$(mktemp)"
# In a session of its own, so that an early exit stops its compilers too.
setsid nice -n 19 python3 scripts/check-clang.py --quick -j "$(nproc)" >"$clang_log" 2>&1 &
clang_pid=$!
trap '[[ -z "$clang_pid" ]] || kill -- -"$clang_pid" 2>/dev/null || true; rm -f "$clang_log"' EXIT

tests_rc=0
ctest --preset test "$@" || tests_rc=$?
# The full run also runs the fast time-sensitive tests at a few more instants and zones (docs/clock.md).
if ((!$#)); then
    scripts/date-sweep.sh --quick || tests_rc=$((tests_rc != 0 ? tests_rc : 1))
fi
clang_rc=0
wait "$clang_pid" || clang_rc=$?
clang_pid=""
cat "$clang_log"
exit $((tests_rc != 0 ? tests_rc : clang_rc))
