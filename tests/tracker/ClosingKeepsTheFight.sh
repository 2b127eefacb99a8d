#!/usr/bin/env bash
# Drives the real program on a virtual screen under a window manager, as a user would, through
# every way of ending it and of answering the question about a fight left over:
# - the question about a fight left over, closed by Esc, by its title bar, by Alt+F4 and by the
#   window manager, keeps its file for the next start, which asks again; only No deletes it;
# - a fight whose file can no longer be written (its folder removed) is kept, whichever way the
#   program ends (Ctrl+Q, the menu's Close by keys, the title bar, Alt+F4, SIGTERM), in the
#   recovery folder with the name of its file: a box says so where one can show, the exit code
#   is 0, and the next start without a file offers it, and Yes restores it;
# - a row typed and written with Enter but not posted is saved by Ctrl+Q; a value that cannot be
#   written is told as the window closes, and the program ends;
# - SIGTERM while New Turn asks a question ends the program once and keeps the fight.
set -euo pipefail
program="$1"
folder=$(mktemp -d)
export XDG_STATE_HOME="${XDG_STATE_HOME:-$folder/state}"
state="$XDG_STATE_HOME/trevalo"

# shellcheck source=../support/VirtualScreen.sh
source "$(dirname "$0")/../support/VirtualScreen.sh"
trap 'rm -rf "$folder"; kill ${window_manager:-} ${virtual_screen:-} 2>/dev/null || true' EXIT
start_virtual_screen
start_window_manager
passed=0
fail() {
    echo "FAIL: $*"
    exit 1
}

# Ends the program $1 where it still runs, as a failed check leaves it.
stop() {
    kill "$1" 2>/dev/null || true
}

# Waits until no shown window is named $1.
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "a window named $1 stayed"
}

# Ends the window $1 of the program $2 by way $3.
end_by() {
    case "$3" in
    esc) xdotool windowactivate --sync "$1" key --clearmodifiers Escape ;;
    ctrl+q) xdotool windowactivate --sync "$1" key --clearmodifiers ctrl+q ;;
    menu) xdotool windowactivate --sync "$1" key --clearmodifiers --delay 100 alt Right Right Right Return ;;
    title-bar) click_close_button "$1" ;;
    alt+f4) xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4 ;;
    window-manager) wmctrl -i -c "$(printf '0x%x' "$1")" ;;
    sigterm) kill -TERM "$2" ;;
    esac
}

# The one file in the recovery folder matching $1, or nothing.
recovery_file() {
    find "$state" -maxdepth 1 -name "$1" 2>/dev/null
}

# A fight left over by a program that crashed: turn 7, one combatant.
mkdir -p "$state"
left="$state/fight-1-1.trevalo"
cat >"$left" <<'JSON'
{"combatants": [{"active": true, "init": 12, "name": "Ann", "passes": 1}], "effects": [],
 "format": "trevalo-fight", "keepInitPerTurn": false, "pass": 1, "showAllEntries": false,
 "showingAll": false, "turn": 7, "usePasses": true, "version": 1}
JSON
cp "$left" "$folder/left.copy"
for way in esc title-bar alt+f4 window-manager; do
    "$program" &
    pid=$!
    box=$(wait_for_window '^Trevalo$')
    [ -n "$box" ] || { stop $pid; fail "$way: no question about the fight left over"; }
    end_by "$box" $pid $way
    main=$(wait_for_window '^Main$')
    [ -n "$main" ] || { stop $pid; fail "$way: no main window after the question"; }
    cmp -s "$left" "$folder/left.copy" || fail "$way: the fight left over was not kept"
    [ ! -e "$left.lock" ] || fail "$way: the fight left over is still locked"
    end_by "$main" $pid ctrl+q
    ended $pid
    [ "$status" = 0 ] || fail "$way: the program ended with $status"
    passed=$((passed + 1))
done
"$program" &
pid=$!
box=$(wait_for_window '^Trevalo$')
[ -n "$box" ] || { stop $pid; fail "no question after four dismissals"; }
xdotool windowactivate --sync "$box" key --clearmodifiers n
main=$(wait_for_window '^Main$')
[ ! -e "$left" ] || fail "No kept the fight left over"
end_by "$main" $pid ctrl+q
ended $pid
[ "$status" = 0 ] || fail "after No, the program ended with $status"
passed=$((passed + 1))

for way in ctrl+q menu title-bar alt+f4 sigterm; do
    fights="$folder/fights $way"
    mkdir -p "$fights"
    "$program" "$fights/fight.trevalo" &
    pid=$!
    main=$(wait_for_window '^fight.trevalo - Trevalo$')
    [ -n "$main" ] || { stop $pid; fail "$way: no window for the file"; }
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+t
    for _ in $(seq 50); do
        grep -q '"turn": 2' "$fights/fight.trevalo" && break
        sleep 0.1
    done
    grep -q '"turn": 2' "$fights/fight.trevalo" || fail "$way: New Turn was not saved"
    rm -rf "$fights"
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+t
    box=$(wait_for_window '^Trevalo$')
    [ -n "$box" ] || { stop $pid; fail "$way: a failed save was not told"; }
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    gone '^Trevalo$'
    end_by "$main" $pid $way
    if [ $way != sigterm ]; then
        box=$(wait_for_window '^Trevalo$')
        [ -n "$box" ] || { stop $pid; fail "$way: no box said where the fight went"; }
        xdotool windowactivate --sync "$box" key --clearmodifiers Return
    fi
    ended $pid
    [ "$status" = 0 ] || fail "$way: the program ended with $status"
    kept=$(recovery_file 'fight-*.trevalo')
    [ -n "$kept" ] || fail "$way: the fight was not kept"
    grep -q '"turn": 3' "$kept" || fail "$way: the kept fight is not the last one"
    [ "$(cat "$kept.origin")" = "$fights/fight.trevalo" ] || fail "$way: the file's name not kept"
    [ ! -e "$kept.lock" ] || fail "$way: the kept fight is still locked"
    [ "$(ls "$state" | wc -l)" -eq 2 ] || fail "$way: more was left: $(ls "$state")"

    "$program" &
    pid=$!
    box=$(wait_for_window '^Trevalo$')
    [ -n "$box" ] || { stop $pid; fail "$way: the next start did not offer the fight"; }
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    main=$(wait_for_window '^Main$')
    [ -n "$main" ] || { stop $pid; fail "$way: no main window after Yes"; }
    adopted=$(recovery_file "fight-$pid-*.trevalo")
    [ -n "$adopted" ] && grep -q '"turn": 3' "$adopted" || fail "$way: Yes did not restore it"
    [ -z "$(recovery_file '*.origin')" ] || fail "$way: the name of the file stayed"
    end_by "$main" $pid ctrl+q
    ended $pid
    [ "$status" = 0 ] || fail "$way: after Yes, the program ended with $status"
    [ -z "$(ls "$state")" ] || fail "$way: left in the recovery folder: $(ls "$state")"
    passed=$((passed + 1))
done

# SIGTERM while New Turn asks about an effect: the question goes, the action ends, the program
# ends once, without a box, and keeps what the file could not take.
fights="$folder/asked"
mkdir -p "$fights"
"$program" "$fights/fight.trevalo" &
pid=$!
main=$(wait_for_window '^fight.trevalo - Trevalo$')
[ -n "$main" ] || { stop $pid; fail "no window for the file with an effect"; }
xdotool windowactivate --sync "$main" key --clearmodifiers --delay 50 F6 F6 ctrl+n
xdotool type --delay 50 Smoke
xdotool key --clearmodifiers --delay 50 Tab type --delay 50 1
xdotool key --clearmodifiers Return
rm -rf "$fights"
xdotool key --clearmodifiers ctrl+t
question=$(wait_for_window '^Warning$')
[ -n "$question" ] || { stop $pid; fail "New Turn did not ask about the effect"; }
kill -TERM $pid
ended $pid
[ "$status" = 0 ] || fail "SIGTERM during a question ended with $status"
kept=$(recovery_file 'fight-*.trevalo')
[ -n "$kept" ] && grep -q '"name": "Smoke"' "$kept" && grep -q '"turn": 2' "$kept" ||
    fail "SIGTERM during a question did not keep the fight"
rm -f "$state"/*
passed=$((passed + 1))

fights="$folder/typed"
mkdir -p "$fights"
"$program" "$fights/fight.trevalo" &
pid=$!
main=$(wait_for_window '^fight.trevalo - Trevalo$')
[ -n "$main" ] || { stop $pid; fail "no window for the file"; }
xdotool windowactivate --sync "$main" key --clearmodifiers --delay 50 ctrl+n type --delay 50 Goblin
xdotool key --clearmodifiers --delay 50 Tab type --delay 50 16
xdotool key --clearmodifiers --delay 50 Return ctrl+q
ended $pid
[ "$status" = 0 ] || fail "Ctrl+Q after a typed row ended with $status"
grep -q '"init": 16' "$fights/fight.trevalo" || fail "Ctrl+Q dropped the row written with Enter"
grep -q '"name": "Goblin"' "$fights/fight.trevalo" || fail "Ctrl+Q dropped the name"
passed=$((passed + 1))

cp "$fights/fight.trevalo" "$folder/typed.copy"
"$program" "$fights/fight.trevalo" &
pid=$!
main=$(wait_for_window '^fight.trevalo - Trevalo$')
[ -n "$main" ] || { stop $pid; fail "no window for the file again"; }
xdotool windowactivate --sync "$main" key --clearmodifiers --delay 50 ctrl+n type --delay 50 Orc
xdotool key --clearmodifiers --delay 50 Tab type --delay 50 1x
click_close_button "$main"
box=$(wait_for_window '^Trevalo$')
[ -n "$box" ] || { stop $pid; fail "a value that cannot be written was not told"; }
xdotool windowactivate --sync "$box" key --clearmodifiers Return
ended $pid
[ "$status" = 0 ] || fail "closing after a value that cannot be written ended with $status"
cmp -s "$fights/fight.trevalo" "$folder/typed.copy" || fail "the row of that value was saved"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
