#!/usr/bin/env bash
# Drives terminal_probe in a detached tmux session at 80x25: glyphs of
# code-page bytes on screen, keys and mouse reports decoded from what tmux
# sends, resize, suspend/resume around a child, exit on Alt-X.
set -u
probe=$1
# A missing peer skips the test (77), or fails it where ZOLT_REQUIRE_PEERS=1
# says every peer must be installed.
skip_without_peer() {
  if [ "${ZOLT_REQUIRE_PEERS:-}" = 1 ]; then
    echo "FAIL: $1 (ZOLT_REQUIRE_PEERS=1)"
    exit 1
  fi
  echo "SKIP: $1"
  exit 77
}
if ! command -v tmux >/dev/null 2>&1; then
  skip_without_peer "tmux is not installed"
fi
work=$(mktemp -d /tmp/zolt-probe-XXXXXX)
sock="zolt-probe-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  t capture-pane -p -t probe 2>/dev/null
  exit 1
}
screen() { t capture-pane -p -t probe; }
# Waits until the screen shows the text (a fixed string).
wait_for() {
  for _ in $(seq 1 100); do
    screen 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen never showed: $1"
}

unset TMUX
export LANG=C.UTF-8 LC_ALL=C.UTF-8
t new-session -d -s probe -x 80 -y 25 \
  "env TERM=xterm-256color '$probe' 'echo ran > $work/child; while [ ! -f $work/go ]; do sleep 0.05; done'; echo \$? > $work/status; sleep 5"
wait_for "ZOLT terminal probe"
wait_for "Size 80x25"
flags() { t display -p -t probe '#{mouse_sgr_flag}#{mouse_button_flag}#{keypad_flag}#{alternate_on}'; }
[ "$(flags)" = 1111 ] || fail "mouse reporting, keypad mode, alternate screen: $(flags), want 1111"

# Box drawing from CP437 bytes, and control bytes as their pictures.
wait_for "╔══════╗"
wait_for "║←☺•♪◙→║"
screen | grep -q $'\e' && fail "an ESC reached the screen"
# Wide characters over two columns each: "END" stays at column 20.
[ "$(screen | sed -n 2p)" = "  日本語|��|        END" ] || fail "wide characters out of their columns"
screen | tail -n 1 | grep -q '■$' || fail "the last cell of the screen is not drawn"
# Attribute 4Eh: bright yellow on red.
t capture-pane -e -p -t probe | grep -qF $'\e[93m\e[41m║←' || fail "colours of attribute 4Eh"
[ "$(t display -p -t probe '#{cursor_x},#{cursor_y},#{cursor_flag}')" = 13,24,1 ] ||
  fail "cursor not at column 13 of the last row"

# Keys as tmux sends them.
t send-keys -t probe M-a;      wait_for "Key 1E00/8"
t send-keys -t probe F3;       wait_for "Key 3D00/0"
t send-keys -t probe C-NPage;  wait_for "Key 7600/4"
t send-keys -t probe S-Up;     wait_for "Key 4800/3"
t send-keys -t probe M-F3;     wait_for "Key 6A00/8"
t send-keys -t probe KP+;      wait_for "Key 4E2B/0"
t send-keys -t probe KP-;      wait_for "Key 4A2D/0"
t send-keys -t probe +;        wait_for "Key 0D2B/0"
t send-keys -t probe Escape;   wait_for "Key 011B/0"
t send-keys -t probe -l 'é';   wait_for "Key 0082/0"
# Ctrl-I with its modifier reported apart (xterm's modifyOtherKeys), not Tab.
t send-keys -t probe -H 1b 5b 32 37 3b 35 3b 31 30 35 7e
wait_for "Key 1709/4"
# An SGR mouse press at column 10, row 5 (1-based), as a terminal reports it.
t send-keys -t probe -H 1b 5b 3c 30 3b 31 30 3b 35 4d
wait_for "Down 9,4/1"
# Two quick clicks on one cell: the second is a double click.
t send-keys -t probe -H 1b 5b 3c 30 3b 33 3b 33 4d 1b 5b 3c 30 3b 33 3b 33 6d \
  1b 5b 3c 30 3b 33 3b 33 4d 1b 5b 3c 30 3b 33 3b 33 6d
wait_for "Down 2,2/1 double"

t resize-window -t probe -x 100 -y 30
wait_for "Size 100x30"
t resize-window -t probe -x 80 -y 25
wait_for "Size 80x25"

# A child program between Suspend and Resume: the shell's terminal state
# while it runs, then the whole screen comes back.
t send-keys -t probe M-s
for _ in $(seq 1 100); do [ -f "$work/child" ] && break; sleep 0.05; done
[ -f "$work/child" ] || fail "the child did not run"
[ "$(flags)" = 0000 ] || fail "while the child runs: $(flags), want 0000"
touch "$work/go"
wait_for "Child 0/0"
wait_for "╔══════╗"
wait_for "Key 1F00/8"
[ "$(flags)" = 1111 ] || fail "after the child: $(flags), want 1111"

t send-keys -t probe M-x
for _ in $(seq 1 100); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"

# Without a UTF-8 locale the boxes become the terminal's line drawing
# (tmux shows it as single lines, or as the VT100 letters).
t new-session -d -s ascii -x 80 -y 25 \
  "env LC_ALL=C LANG=C TERM=xterm-256color '$probe'; sleep 5"
for _ in $(seq 1 100); do
  t capture-pane -p -t ascii | grep -qE -- '┌──────┐|lqqqqqqk' && break
  sleep 0.05
done
t capture-pane -p -t ascii | grep -qE -- '┌──────┐|lqqqqqqk' ||
  { t capture-pane -p -t ascii; fail "no line drawing without UTF-8"; }
t send-keys -t ascii M-x

# A terminal of 8 colours: attribute 4Eh is yellow made bright by bold, on red.
t new-session -d -s eight -x 80 -y 25 "env TERM=screen '$probe'; sleep 5"
for _ in $(seq 1 100); do
  t capture-pane -e -p -t eight | grep -qF $'\e[1m\e[33m\e[41m║←' && break
  sleep 0.05
done
t capture-pane -e -p -t eight | grep -qF $'\e[1m\e[33m\e[41m║←' ||
  { t capture-pane -p -t eight; fail "8-colour attributes of 4Eh"; }
t send-keys -t eight M-x
echo "PASS"
