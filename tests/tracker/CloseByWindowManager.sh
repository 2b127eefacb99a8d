#!/usr/bin/env bash
# Drives the real program on a virtual screen under a window manager, as a user would: the help
# window opened from the keyboard alone and closed by its title bar only hides; the main window
# closed by Alt+F4, and in a second run by its title bar, ends the program with 0.
set -euo pipefail
program="$1"

# shellcheck source=../support/VirtualScreen.sh
source "$(dirname "$0")/../support/VirtualScreen.sh"
start_virtual_screen
trap 'kill ${window_manager:-} $virtual_screen 2>/dev/null || true' EXIT
start_window_manager
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$program" &
pid=$!
main=$(wait_for_window '^Main$')
[ -n "$main" ] || { echo "FAIL: no main window"; exit 1; }
xdotool windowactivate --sync "$main"
# Alt alone enters the menu bar; Right twice reaches "Help".
xdotool key --delay 100 alt Right Right Return
help=$(wait_for_window '^Help$')
if [ -z "$help" ]; then
    fail "Alt, Right, Right, Enter did not open the help window"
else
    click_close_button "$help"
    sleep 0.5
    xdotool search --onlyvisible --name '^Help$' >/dev/null 2>&1 && fail "help still shown"
    kill -0 $pid 2>/dev/null || fail "closing the help window ended the program"
fi
xdotool windowactivate --sync "$main"
xdotool key alt+F4
ended $pid
[ "$status" = 0 ] || fail "Alt+F4: exit code $status, expected 0"

"$program" &
pid=$!
main=$(wait_for_window '^Main$')
click_close_button "$main"
ended $pid
[ "$status" = 0 ] || fail "the title bar's close button: exit code $status, expected 0"

[ $failures -eq 0 ] || exit 1
echo "4 passed, 0 failed"
