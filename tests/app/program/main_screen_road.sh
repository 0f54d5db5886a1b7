# The road to the main screen of a level-25 player against the development server, shared by the headless
# road tests that start there (sourced with the test's arguments, it sources headless_driver.sh):
#   source main_screen_road.sh <orvel> <asset folder> <devserver> <playerctl>
#   prepare_level_25_player; enter_main_screen; click_entry Mail; expect_opened_over_main_screen Mail UI_Mail "$before"
orvel="$1"
assets="$2"
devserver="$3"
playerctl="$4"
source "$(dirname "${BASH_SOURCE[0]}")/headless_driver.sh"

# The development server (started once) and a fresh save past the first tasks at level 25, its game host in
# $work/settings.json.
prepare_level_25_player() {
    if [[ -z "$server_pid" ]]; then
        start_devserver "$devserver"
        printf '{"game_host": "%s"}\n' "$host" >"$work/settings.json"
    fi
    rm -rf "$work/data"
    local step
    for step in "complete-task 11100" "complete-task 11101" "set-level 25"; do
        # shellcheck disable=SC2086
        "$playerctl" --assets "$assets" --data-dir "$work/data" $step >/dev/null 2>&1 || fail "playerctl $step"
    done
}

# The offers and opening pages that pop up over the main screen at entry, each closed as it shows, until none
# has come for three seconds and 180 frames (wait_quiet; the opening pages come once a season, so the later
# starts meet fewer).
entry_popups=('trigger gift pack shown, close' 'lightning rush shown, close' 'endless gift shown, close'
    'seven-day gifts shown, close' 'make-up battle opening shown, close' 'ranked battle opening shown, close'
    'new battle opening shown, close' 'flip card preview shown: type [0-9], open, closeBtn'
    'big exchange information shown, CloseBtn')
entry_popups_pattern="\[UI\] ($(IFS='|' && echo "${entry_popups[*]}")) at"
# Whether one of them has shown more often than `closed` counts (one grep over the log): sets popup_shown to
# it and counts it as closed.
entry_popup_shown() {
    local lines what line re shown
    lines="$(grep -oE "$entry_popups_pattern" "$log")"
    for what in "${entry_popups[@]}"; do
        re="\[UI\] $what at"
        shown=0
        while IFS= read -r line; do
            [[ "$line" =~ $re ]] && ((++shown))
        done <<<"$lines"
        if ((shown > ${closed[$what]:-0})); then
            closed[$what]="$shown"
            popup_shown="$what"
            return 0
        fi
    done
    return 1
}
close_popups_as_they_come() {
    declare -A closed=()
    local popup_shown
    while wait_quiet 3 entry_popup_shown; do
        sleep 0.3
        click_logged "$popup_shown"
    done
}

# A start of the game on the prepared save, through the login screen to the main screen, its pop-ups closed;
# the main screen is on top again.
enter_main_screen() {
    start_game "$orvel" "$assets" --settings "$work/settings.json"
    wait_for 600 grep -qE '\[UI\] login screen shown, start at [0-9]+ [0-9]+' "$log" || fail "no login screen"
    sleep 0.5
    click_logged '\[UI\] login screen shown, start'
    wait_for 600 grep -qE '\[UI\] main screen shown: level 25' "$log" || fail "the click did not reach the main screen"
    close_popups_as_they_come
    local last
    last="$(grep -oE '\[UI\] main screen (on top|under .*)' "$log" | tail -n1)"
    [[ -z "$last" || "$last" == *"on top" ]] || fail "the main screen is still covered after its pop-ups: $last"
}

# The number of times the log says the main screen went under one of the panels (a pattern of alternatives,
# each the start of a name).
times_under() {
    grep -cE "\[UI\] main screen under ($1)" "$log"
}

# The number of times the log says one of the panels (a pattern of alternatives) has opened.
times_shown() {
    grep -cE "\[UI\] screen shown: ($1), " "$log"
}

# After a tap ($1 names it) that should open one of the panels $2 over the main screen, which the counter $4
# (times_under, the default, or times_shown) counted $3 times before the tap: the panel opens, and nothing of
# the main screen draws over it (its task button, hidden under any panel, is not in the last frame drawn with
# the panel open).
expect_opened_over_main_screen() {
    local what="$1" panel="$2" before="$3" counter="${4:-times_under}" shot
    wait_for 300 eval '(($("$counter" "$panel") > before))' || fail "$what did not open $panel"
    sleep 2 # the panel's pictures loaded before the stop
    # A shot written from now on (a loaded machine may draw fewer than 60 frames in those seconds).
    local earlier
    earlier="$(latest_shot)"
    wait_for 400 eval '[[ "$(latest_shot)" != "$earlier" && -f "$(latest_shot | sed "s/png\$/txt/")" ]]' || true
    shot="$(latest_shot)"
    [[ -n "$shot" ]] || fail "no screenshot with $panel open"
    ! grep -qx "Tasks" "${shot%.png}.txt" || fail "the main screen's Tasks button is drawn over $panel ($shot)"
}

# A return to the main screen: the mailbox opened by its entry and closed, then what the queue brings closed.
return_through_mail() {
    local opened
    opened="$(grep -c 'mail panel shown' "$log")"
    click_logged "mail entry shows [0-9]+ untaken mails"
    wait_for 300 eval '[[ "$(grep -c "mail panel shown" "$log")" -gt "$opened" ]]' || fail "the mailbox did not open"
    sleep 0.5
    tap_line "+1 tap CloseButton"
    wait_for 300 eval '[[ "$(grep -oE "\[UI\] main screen (on top|under .*)" "$log" | tail -n1)" == *"on top" ]]' ||
        fail "the mailbox did not close"
    close_entry_popups
}

# The queue gives a few pop-ups in a row, then one per return: returns through the mailbox until two in a row
# bring none, each pop-up closed as it shows.
drain_popup_queue() {
    local quiet=0 before
    for _ in $(seq 16); do
        before="$(grep -c '\[Popup\]' "$log")"
        return_through_mail
        (($(grep -c '\[Popup\]' "$log") > before)) && quiet=0 || ((++quiet))
        ((quiet < 2)) || return 0
    done
    fail "the queue still brought pop-ups after 16 returns"
}
