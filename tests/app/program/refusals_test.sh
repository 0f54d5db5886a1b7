#!/usr/bin/env bash
# The game refuses to start where it could not keep the player's progress: one line naming the path and what
# is wrong, exit 1, and nothing of the player's written.
set -uo pipefail
orvel="$1"
assets="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
unset ORVEL_SETTINGS
fail=0

# The asset folder without its item table: every other entry as it is.
noitems="$work/assets-without-items"
mkdir "$noitems"
for entry in "$assets"/*; do ln -s "$entry" "$noitems/"; done
rm "$noitems/catalog.json"
jq '.assets |= map(select(.address != "Configs/PBItems"))' "$assets/catalog.json" >"$noitems/catalog.json"

touch "$work/a-file"
readonly_folder="$work/read-only"
mkdir "$readonly_folder"
chmod 0500 "$readonly_folder"
if touch "$readonly_folder/probe" 2>/dev/null; then
    # Root writes any folder: a read-only file system stands in.
    rm -f "$readonly_folder/probe"
    readonly_folder=/sys
    touch /sys/probe 2>/dev/null && { rm -f /sys/probe; readonly_folder=""; }
fi

# name | data folder | extra options | text of the one error line
cases=(
    "folder under a file|$work/a-file/data||the data folder $work/a-file/data cannot be created: Not a directory"
    "settings missing|$work/data1|--settings $work/nowhere.json|the settings file $work/nowhere.json does not exist"
    "settings a folder|$work/data2|--settings $work|the settings file $work cannot be read"
    "script missing|$work/data3|--script $work/taps.txt|the script $work/taps.txt does not exist"
    "no item table|$work/data4|--assets $noitems|the required table Configs/PBItems is missing in $noitems"
)
if [[ -n "$readonly_folder" ]]; then
    cases+=("folder not writable|$readonly_folder||the data folder $readonly_folder cannot be written: ")
fi

for row in "${cases[@]}"; do
    IFS='|' read -r name data extra expected <<<"$row"
    # shellcheck disable=SC2086
    "$orvel" --headless --frames 30 --assets "$assets" --data-dir "$data" $extra >"$work/out" 2>"$work/err"
    code=$?
    errors=$(grep -c " E " "$work/err")
    if [[ $code -ne 1 ]] || ! grep -qF "$expected" "$work/err" || [[ $errors -ne 1 ]]; then
        echo "FAIL $name: exit $code, $errors error lines, expected one with '$expected':"
        cat "$work/err"
        fail=1
    fi
    if [[ "$data" == "$work/"* ]] && [[ -e "$data/localdata" || -e "$data/device_id" && "$name" != "no item table" ]]; then
        echo "FAIL $name: written to $data:"
        ls -la "$data"
        fail=1
    fi
done
exit $fail
