#!/usr/bin/env bash
# Names and texts of other players and of the server drawn as written, headless: against the development server
# with --markup (every name and free text of its world wrapped in rich-text markup), a player past the events'
# gates goes through the screens that show them (the mailbox, the contest, the lucky draw, the ranked and make-up
# battles, the guild entry and the guild's leave confirmation), and each screen's drawn texts (the screenshot's
# text file) hold the markup literally, tags and all (a name whole, or its start cut with an ellipsis at its
# box's end): no label turned it into a 90 unit red word, and no name left its box.
#   markup_names_road_test.sh <orvel> <asset folder> <devserver> <playerctl>
set -u
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "$0")/headless_driver.sh"

markup='<size=90><color=red>'
start_devserver "$devserver" --markup
grep -q "the world's names and texts come in markup" "$work/devserver.err" "$work/devserver.out" ||
    fail "the development server did not take --markup"
printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
# Past the events' gates: the contest needs task 11102, the lucky draw level 10.
for step in "complete-task 11100" "complete-task 11101" "complete-task 11102" "set-level 20"; do
    # shellcheck disable=SC2086
    "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
done

# A name is drawn on one line cut at its box's end: as written means whole, or its start as written (its first
# tag at least) ended by an ellipsis.
first_tag="${markup%%>*}>"
lines_written() {
    local file="$1" written="$2" k
    grep -F "$written" "$file"
    for ((k = ${#written} - 1; k >= ${#first_tag}; k--)); do
        grep -F "${written:0:k}…" "$file"
    done
}
# The newest screenshot's drawn texts hold the markup as written (polled for a few seconds: the screen fills
# when its reply arrives); with a second argument, that text itself, tags and all.
shot_holds() {
    local shot
    shot="$(latest_shot)"
    [[ -n "$shot" ]] && [[ -n "$(lines_written "${shot%.png}.txt" "$1")" ]]
}
expect_markup_drawn() {
    local screen="$1" written="${2:-$markup}"
    wait_for 300 shot_holds "$written" || fail "$screen: no drawn text holds $written as written"
    echo "$screen, texts as written:"
    grep -F "$first_tag" "$(latest_shot | sed 's/\.png$/.txt/')" | sed 's/^/    /'
}
# The name the last log line holding `prefix` gives after it, up to the pattern `end`.
logged_name() {
    local line
    line="$(grep -F "$1" "$log" | tail -n1)"
    sed -E "s/$2.*\$//" <<<"${line#*"$1"}"
}

# The game on the player's data folder, on the main screen.
enter_main_screen() {
    restart_to_main_screen "$orvel" "$assets" --settings "$work/settings.json" "$@"
}

# Each screen opened by name over the main screen, left until its replies have come, and closed: close_game
# fails on a label that left its box or that a mask cut.
names_fit_on() {
    local name
    for name in "$@"; do
        enter_main_screen --open "$name"
        wait_for 600 grep -q "\[UI\] main screen under $name" "$log" || fail "--open $name did not show it"
        close_entry_popups "$name"
        wait_quiet 3 false
        echo "$name, names drawn:"
        grep -F "$first_tag" "$(latest_shot | sed 's/\.png$/.txt/')" | sed 's/^/    /'
        close_game
    done
}

# The mailbox: titles, senders and texts of the server's mails.
enter_main_screen
wait_for 400 grep -qE '\[UI\] mail entry shows [0-9]+ untaken mails at [0-9]+ [0-9]+' "$log" ||
    fail "the mail entry did not count the server's mails"
close_entry_popups
sleep 0.5
click_logged 'untaken mails'
wait_for 400 grep -qE '\[UI\] mail panel shown: [1-9][0-9]* mails' "$log" || fail "no mail panel with the mails"
expect_markup_drawn "the mailbox"
close_game

# The outfit contest's running list: the names of its players.
enter_main_screen
close_entry_popups
sleep 1
click_at 490 315
wait_for 400 grep -qE '\[UI\] contest main panel shown: .*rankBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the contest entry did not show the contest's main panel"
sleep 0.5
click_logged 'contest main panel shown.*rankBtn'
wait_for 400 grep -qE '\[UI\] contest rank panel shown' "$log" || fail "the rank button did not show the running list"
expect_markup_drawn "the contest's list"
close_game

# Screens opened by name over the main screen: the lucky draw's winners, the ranked battle's list, the guild
# entry's clubs.
for name in UI_LuckyDrawPanel UI_ActivityRankPvpRank UI_guild_entry; do
    enter_main_screen --open "$name"
    wait_for 600 grep -q "\[UI\] main screen under $name" "$log" || fail "--open $name did not show it"
    close_entry_popups "$name"
    expect_markup_drawn "$name"
    close_game
done

# Screens opened by name whose rows name other players: the ladder, the weekly battle's home with the player's
# own pinned row, the new battle's home and its leaderboard, the contest's vote. Each draws its names inside
# their boxes (close_game fails on a label that leaves its box).
names_fit_on UI_PlayerRankPanel UI_ActivityPVEPanel UI_NewPVEPanel UI_SuitGamesVotePanel

# The battles' rivals: the weekly battle's match screen, the new battle's match screen and the ranked home's
# rival after its match button.
enter_main_screen --open UI_ActivityPVEMatchPanel
wait_for 600 grep -qF "[UI] pve match shown: rival $markup" "$log" || fail "the weekly match screen showed no rival"
close_entry_popups UI_ActivityPVEMatchPanel
expect_markup_drawn "the weekly battle's rival" "$(logged_name '[UI] pve match shown: rival ' ', [1-4] crowns')"
close_game

enter_main_screen --open UI_NewPVEMatchPanel
wait_for 600 grep -qF "[UI] new battle rival $markup" "$log" || fail "the new battle's match screen showed no rival"
close_entry_popups UI_NewPVEMatchPanel
expect_markup_drawn "the new battle's rival" "$(logged_name '[UI] new battle rival ' '$')"
close_game

enter_main_screen --open UI_ActivityRankPVP
wait_for 600 grep -qE '\[UI\] ranked battle shown: [0-9]+ battles, [0-9]+ stars, FirstMatchBtn at [0-9]+ [0-9]+' "$log" ||
    fail "the ranked home did not show"
close_entry_popups UI_ActivityRankPVP
sleep 1
click_logged 'FirstMatchBtn'
wait_for 600 grep -qF "[UI] ranked opponent $markup" "$log" || fail "the ranked home drew no rival"
expect_markup_drawn "the ranked home's rival" "$(logged_name '[UI] ranked opponent ' ': BattleBtn')"
close_game

# The guild's leave confirmation: a member of the Rose Garden asks to join another club from the ranking; the
# confirmation names the club she leaves and the one she joins.
enter_main_screen --open UI_guild_entry
wait_for 600 grep -qE '\[UI\] guild entry club 1001: join at [0-9]+ [0-9]+' "$log" || fail "the guild entry showed no Rose Garden"
close_entry_popups UI_guild_entry
sleep 0.5
click_logged 'guild entry club 1001: join'
wait_for 400 grep -qE '\[UI\] guild screen shown: .*ranking at [0-9]+ [0-9]+' "$log" || fail "joining did not show the guild screen"
sleep 0.5
click_logged 'guild screen shown: .*ranking'
wait_for 400 grep -qE '\[UI\] guild ranking tab: club 1003 at [0-9]+ [0-9]+' "$log" || fail "the ranking tab showed no other club"
sleep 0.5
click_logged 'guild ranking tab: club 1003'
wait_for 400 grep -qE '\[UI\] other guild card 1003: join at [0-9]+ [0-9]+' "$log" || fail "the other club's card did not open"
# The screens under the card may show the club's name too: the confirmation adds one more.
sleep 1.5
own_club="${markup}Rose Garden"
shown_before="$(lines_written "$(latest_shot | sed 's/\.png$/.txt/')" "$own_club" | wc -l)"
confirmation_drawn() {
    local shot
    shot="$(latest_shot)"
    (($(lines_written "${shot%.png}.txt" "$own_club" | wc -l) > shown_before))
}
click_logged 'other guild card 1003: join'
wait_for 300 confirmation_drawn || fail "the leave confirmation does not hold $own_club as written"
echo "the guild's leave confirmation, texts as written:"
grep -F "$first_tag" "$(latest_shot | sed 's/\.png$/.txt/')" | sed 's/^/    /'
close_game

# A member of the Rose Garden now: the guild screen with its members and chat, guild versus guild and guild
# collect name clubs and members inside their boxes too.
names_fit_on UI_GuildMainPanel UI_ActivityGVGPanel UI_GuildCollectMain
echo "ok"
