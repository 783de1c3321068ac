#!/usr/bin/env bash
# Runs tvdemo in a detached tmux session at 80x25: the frame of its window
# in box-drawing glyphs from code-page bytes, the menu bar and status line,
# a menu opened with an Alt key, Esc, and Alt-X ending the program.
set -u
demo=$1
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
work=$(mktemp -d /tmp/zolt-tvdemo-XXXXXX)
sock="zolt-tvdemo-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT
screen() { t capture-pane -p -t demo; }
fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen 2>/dev/null
  exit 1
}
wait_for() {
  for _ in $(seq 1 100); do
    screen 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen never showed: $1"
}
wait_gone() {
  for _ in $(seq 1 100); do
    screen 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "screen still shows: $1"
}

unset TMUX
export LANG=C.UTF-8 LC_ALL=C.UTF-8
t new-session -d -s demo -x 80 -y 25 "env TERM=xterm-256color '$demo'; echo \$? > $work/status; sleep 5"
wait_for "Code page 437"
[ "$(t display -p -t demo '#{window_width}x#{window_height}')" = 80x25 ] || fail "not 80x25"
# The active window's frame: double lines, close and zoom icons.
wait_for "╔═[■]"
wait_for "═[↑]═╗"
wait_for "╚════"
# Menu bar with the system menu, status line.
screen | head -n 1 | grep -qF "≡  Window  Demo" || fail "menu bar"
screen | tail -n 1 | grep -qF "Alt-X Exit  F2 Dialog" || fail "status line"
screen | grep -q $'\e' && fail "an ESC reached the screen"

# Alt-W drops the Window menu; Esc closes it.
t send-keys -t demo M-w
wait_for "│ Zoom        F5 │"

t send-keys -t demo Escape
wait_gone "│ Zoom        F5 │"
# Alt-Space opens the system menu.
t send-keys -t demo M-Space
wait_for "About"
t send-keys -t demo Escape
wait_gone "About"

t send-keys -t demo M-x
for _ in $(seq 1 100); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"
echo "PASS"
