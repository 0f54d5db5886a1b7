#!/usr/bin/env bash
# A new player dresses up in the glam room in a real window on a virtual X display: the privacy dialog, a
# guest start and the first story plot, then the glam room over the main screen (--open); a held item that is
# not worn is tapped on, the Wear button saves the look, the close button leaves. After a restart the glam
# room opens with that item worn, and its selfie saves one 2048 x 917 picture to the album. Exits 77 (skipped) without Xvfb or xdotool.
#   glam_room_window_test.sh <orvel> <asset folder> <close_x11_window>
set -u
orvel="$1"
assets="$2"
closer="$3"
source "$(dirname "$0")/window_support.sh"

start_game "$orvel" "$assets" --open ui_glamroom
enter_as_new_player
wait_for 600 grep -qE '\[UI\] glam room shown: source 0, .*wear at [0-9]+ [0-9]+' "$log" || fail "the glam room did not open"
line="$(grep -oE '\[UI\] glam room item [0-9]+ \(held 1, worn 0\) at [0-9]+ [0-9]+' "$log" | head -n1)"
[[ -n "$line" ]] || fail "the glam room shows no held item that is not worn"
item="$(grep -oE 'item [0-9]+' <<<"$line" | grep -oE '[0-9]+')"
read -r x y < <(grep -oE '[0-9]+ [0-9]+$' <<<"$line")
sleep 0.5
echo "wear item $item at $x $y"
click_at "$x" "$y"
sleep 0.5
tries=0
until grep -qE "\[UI\] glam room look saved: .*\b$item\b" "$log"; do
    ((++tries > 20)) && fail "the Wear button did not save a look with item $item"
    click_logged '\[UI\] glam room shown: source 0, .*wear'
    sleep 0.5
done
click_logged '\[UI\] glam room shown: source 0, .*close'
sleep 1
close_game "$closer"

start_game "$orvel" "$assets" --open ui_glamroom
wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen after the restart"
find_window
sleep 0.5
click_logged '\[UI\] login screen shown, start'
wait_for 600 grep -qE '\[UI\] glam room shown: source 0, ' "$log" || fail "the glam room did not open after the restart"
grep -E '\[UI\] glam room shown: source 0, ' "$log" | tail -n1 | grep -qE "wearing ([0-9]+,)*$item(,|\s)" ||
    fail "the reopened glam room does not wear item $item: $(grep -E 'glam room shown' "$log" | tail -n1)"

# The selfie: its camera button, then the save button in its place; one 2048 x 917 PNG lands in the album.
sleep 0.5
click_logged '\[UI\] glam room shown: source 0, .*selfie'
wait_for 200 grep -qE '\[UI\] selfie shown, camera at [0-9]+ [0-9]+' "$log" || fail "the selfie button did not open the selfie"
sleep 0.5
click_logged '\[UI\] selfie shown, camera'
sleep 1
click_logged '\[UI\] selfie shown, camera'
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
album() { compgen -G "$work/data/DCIM/Brindle/*.png" >/dev/null; }
wait_for 200 album || fail "the selfie's save put no picture in the album"
pictures=("$work/data"/DCIM/Brindle/*.png)
[[ "${#pictures[@]}" -eq 1 ]] || fail "${#pictures[@]} pictures in the album, not one"
[[ "$(png_size "${pictures[0]}")" == "2048 917" ]] || fail "the selfie is $(png_size "${pictures[0]}"), not 2048 917"
close_game "$closer"
echo "ok"
