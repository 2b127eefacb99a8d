#!/usr/bin/env bash
# Drives the real program with a fight file on a virtual screen under a window manager, with
# keys as fast as a quick typist's: F10 lends the menu bar the keyboard as Alt does, so the Esc
# that leaves the bar keeps a half-typed name; and Space then Ctrl+Enter, or Space twice, typed
# in a rush on a Done cell mark one combatant, while Space after a look marks the next. The
# file, saved after every change, tells what the program took.
set -euo pipefail
program="$1"
folder=$(mktemp -d)
pid=""

# shellcheck source=../support/VirtualScreen.sh
source "$(dirname "$0")/../support/VirtualScreen.sh"
start_virtual_screen
trap 'kill $pid ${window_manager:-} $virtual_screen 2>/dev/null || true; rm -rf "$folder"' EXIT
start_window_manager
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
fight="$folder/fight.trevalo"

# The combatants in the file as "name:active" in their order there, once the file has held
# them for half a second.
combatants() {
    sleep 0.5
    python3 -c 'import json, sys
fight = json.load(open(sys.argv[1]))
print(" ".join("%s:%s" % (c["name"], str(c["active"]).lower()) for c in fight["combatants"]))' \
        "$fight"
}

# The names marked done in the file, sorted.
done_names() {
    combatants | tr ' ' '\n' | sed -n 's/:false$//p' | sort | tr '\n' ' '
}

"$program" "$fight" &
pid=$!
main=$(wait_for_window '^fight.trevalo - Trevalo$')
[ -n "$main" ] || { echo "FAIL: no main window"; exit 1; }
xdotool windowactivate --sync "$main"
sleep 0.5
type_combatants Ann:30 Bob:20 Cid:10
xdotool key --delay 50 Down
[ "$(combatants | tr ' ' '\n' | sort | tr '\n' ' ')" = "Ann:true Bob:true Cid:true " ] ||
    fail "the three combatants were not typed in: $(combatants)"

# Half a name, F10 and Esc: the editor keeps the keys and the text typed so far.
xdotool key --delay 50 Insert
xdotool type --delay 30 Dar
xdotool key --delay 30 F10 Escape
xdotool type --delay 30 ius
xdotool key --delay 50 Tab 5 Return Down shift+Tab
combatants | grep -qw 'Darius:true' || fail "F10 then Esc lost the half-typed name: $(combatants)"

# A second F10 lets the bar go as Alt does: the grid's keys work again.
xdotool key --delay 50 F10 F10 Insert
xdotool type --delay 30 Eve
xdotool key --delay 50 Tab 1 Return Down shift+Tab
combatants | grep -qw 'Eve:true' || fail "F10 twice did not give the grid its keys: $(combatants)"

# The top row's Done cell: Ann, Bob, Cid, Darius, Eve by initiative.
xdotool key --delay 50 ctrl+Home Home
xdotool key --delay 30 space ctrl+Return
[ "$(done_names)" = "Ann " ] || fail "Space then Ctrl+Enter in a rush marked: $(done_names)"
sleep 0.5
xdotool key --delay 30 space space
[ "$(done_names | wc -w)" -eq 2 ] ||
    fail "Space after a look, then Space in a rush, left marked: $(done_names)"

xdotool key --clearmodifiers ctrl+q
status=0
wait $pid || status=$?
pid=""
[ "$status" -eq 0 ] || fail "closing ended with $status"

[ $failures -eq 0 ] || exit 1
echo "4 passed, 0 failed"
