#!/usr/bin/env bash
# Builds one fuzz target with the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs it for a while on a
# copy of its corpus, so that the checked-in corpus only grows by hand.
#   scripts/fuzz.sh TARGET MINUTES [JOBS]   e.g. scripts/fuzz.sh level 10
# Targets are the folders of fuzz/corpus. Crashes land in build/fuzz/findings/TARGET/ (crash-*, leak-*,
# timeout-*); each one belongs in fuzz/corpus/TARGET and in a unit test once fixed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if (($# < 2)); then
    echo "usage: scripts/fuzz.sh TARGET MINUTES [JOBS]" >&2
    ls fuzz/corpus >&2
    exit 2
fi
target=$1
minutes=$2
jobs=${3:-1}
[[ -d fuzz/corpus/$target ]] || { echo "no fuzz target '$target' (see fuzz/corpus)" >&2; exit 2; }
source scripts/setup.sh fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"

work=$PWD/build/fuzz/work/$target
findings=$PWD/build/fuzz/findings/$target
mkdir -p "$work" "$findings"
cp -n fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
args=(-max_total_time=$((minutes * 60)) -timeout=30 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
      -artifact_prefix="$findings/")
if ((jobs > 1)); then
    args+=(-jobs="$jobs" -workers="$jobs")
fi
cd "$findings" # where -jobs writes its fuzz-N.log files
exec "$OLDPWD/build/fuzz/fuzz/fuzz_$target" "${args[@]}" "$work"
