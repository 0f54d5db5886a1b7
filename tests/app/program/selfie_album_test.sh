#!/usr/bin/env bash
# The glam room's selfie and the suit share card through `orvel --open`, headless: the camera, then save
# (it appears where the camera button was), leaves one 2048 x 917 PNG in the album stand-in's folder; the
# share card's save button does the same.
#   selfie_album_test.sh <orvel> <asset folder>
set -euo pipefail
orvel="$1"
assets="$2"
source "$(dirname "$0")/headless_support.sh"

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
button_at() { # <log> <panel> <button>: "x y" of the button in the panel's opened line
    grep -oE "\[UI\] panel opened: $2, .*" "$1" | grep -oE "$3 at [0-9]+ [0-9]+" | head -n1 | grep -oE '[0-9]+ [0-9]+$'
}

for entry in "ui_glamroom_selfie CameraButton 2" "UI_RewardShare SaveBtn 1"; do
    read -r panel button presses <<<"$entry"
    "$orvel" --headless --demo --frames 40 --assets "$assets" --data-dir "$work/data-probe-$panel" --open "$panel" 2>/dev/null
    at="$(button_at "$work/data-probe-$panel/orvel.log" "$panel" "$button")" || fail "$panel did not open with its $button"
    : >"$work/taps-$panel.txt"
    for ((i = 0; i < presses; ++i)); do
        printf '%s %s\n' "$((60 + 40 * i))" "$at" >>"$work/taps-$panel.txt"
    done
    "$orvel" --headless --demo --frames 200 --assets "$assets" --data-dir "$work/data-$panel" \
        --script "$work/taps-$panel.txt" --open "$panel" 2>/dev/null
    shopt -s nullglob
    pictures=("$work/data-$panel"/DCIM/Brindle/*.png)
    shopt -u nullglob
    [[ "${#pictures[@]}" -eq 1 ]] || fail "$panel: ${#pictures[@]} pictures in the album, not one"
    [[ "$(png_size "${pictures[0]}")" == "2048 917" ]] || fail "$panel: the picture is $(png_size "${pictures[0]}")"
done
echo "PASS"
