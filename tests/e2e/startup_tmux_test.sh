#!/usr/bin/env bash
# zolt in a folder with a valid ZOLT.CTL and an empty base: the About box,
# then the area list under the menu bar with the clock and the heap figure,
# F10 opening the menu bar, and Alt-X ending with exit code 0. Without a
# ZOLT.CTL the error box, then exit code 1.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
make_point "$point" "" "  5 1 1 LOCAL.CHAT Local chat" " 12 1 1 DEMO.TEST Tests"

start_past_about "$point"
[ "$(cols 1 0 22)" = "  LOCAL.CHAT Local cha" ] || fail "first area row"
row 1 | grep -qF "│   0│   0│   0│   0│" || fail "counts of the first area"
row 2 | grep -qF "  DEMO.TEST Tests" || fail "second area row"
# The window's frame and title lie off the screen.
screen | grep -qF "Available Echo-areas" && fail "the area list's title is on the screen"
row 0 | grep -qF "≡  Maintenance  Options  Message  Window" || fail "menu bar"
cols 0 71 8 | grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2}$' || fail "clock"
cols 0 59 9 | grep -qE '[0-9]+' || fail "heap figure"
row 24 | grep -qF "@X Exit  @N Netmail" || fail "status line"
screen | grep -q $'\e' && fail "an ESC reached the screen"

# F10 makes the menu bar active; Enter drops the highlighted (system) menu.
keys F10
keys Enter
wait_for "System Info"
keys Escape Escape
wait_gone "System Info"
keys M-x
expect_clean_exit

# No configuration: the box, then a failure for the caller.
t kill-session -t "$session"
rm -f "$work/status"
mkdir -p "$work/empty"
start_zolt "$work/empty"
wait_for "ZOLT.CTL not found"
keys Enter
wait_exit
[ "$(cat "$work/status")" = 1 ] || fail "exit code $(cat "$work/status") without ZOLT.CTL"
echo "PASS"
