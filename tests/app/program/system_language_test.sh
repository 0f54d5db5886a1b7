#!/usr/bin/env bash
# The language of a first start follows the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) where the game offers
# it, and English where it does not; a later start keeps the language chosen, whatever the system says then.
#   system_language_test.sh <orvel> <asset folder>
set -euo pipefail
source "$(dirname "$0")/run_clock.sh"
orvel="$1"
assets="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
unset LANGUAGE LC_ALL LC_MESSAGES LANG

# start <data folder> <system locale>: one short headless run with the system in that locale.
start() {
    LANG="$2" "$orvel" --headless --frames 30 --assets "$assets" --data-dir "$1" >/dev/null 2>&1 ||
        { echo "the game failed to start in $2" >&2; exit 1; }
}
expect_texts() {
    grep -qF "[Setting] the texts are in $2" "$1/orvel.log" ||
        { echo "$3: $(grep -F '[Setting] the texts are in' "$1/orvel.log" || echo 'no language chosen')" >&2; exit 1; }
}

while read -r locale texts; do
    rm -rf "${data:?}"/*
    start "$data" "$locale"
    expect_texts "$data" "$texts" "a first start in $locale"
done <<'CASES'
fr_FR.UTF-8 French (fr)
ar_EG.UTF-8 Arabic (ar)
en_GB.UTF-8 English (en)
de_DE.UTF-8 English (en)
CASES

rm -rf "${data:?}"/*
start "$data" fr_FR.UTF-8
start "$data" en_US.UTF-8
expect_texts "$data" "French (fr)" "a second start in en_US after one in fr_FR"
echo ok
