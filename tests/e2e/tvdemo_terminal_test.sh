#!/usr/bin/env bash
# tvdemo on a real terminal (tmux, 80x25, TERM=xterm-256color): the code
# page drawn as glyphs, a menu opened with an Alt key and one with a mouse
# click, a dialog reached through the menu, UTF-8 typed into it coming back
# as the same glyph, a window zoomed and unzoomed by a double click, the
# screen resized, and Alt-X ending the program with status 0 and the
# terminal given back to the shell.
set -u
demo=$1
session=demo
. "$(dirname "$0")/tmux_lib.sh"
# Terminal modes the pane is in: SGR mouse, button tracking, application
# keypad, alternate screen.
modes() { t display -p -t demo '#{mouse_sgr_flag}#{mouse_button_flag}#{keypad_flag}#{alternate_on}'; }

t new-session -d -s demo -x 80 -y 25 \
  "env TERM=xterm-256color '$demo'; echo \$? > $work/status; sleep 10"
wait_for "Code page 437"
[ "$(t display -p -t demo '#{window_width}x#{window_height}')" = 80x25 ] || fail "not 80x25"
[ "$(modes)" = 1111 ] || fail "terminal modes $(modes), want 1111"

# Every byte of the code page is a glyph: the control bytes (1Bh is the
# left arrow), the accented letters, the box-drawing block.
wait_for "║ 1x  ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼"
wait_for "║ 8x  Ç ü é â ä à å ç ê ë è ï î ì Ä Å"
wait_for "║ Cx  └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧"
screen | grep -q $'\e' && fail "an ESC reached the screen"

# Alt-D opens the Demo menu; Enter on its first entry opens the dialog.
t send-keys -t demo M-d
wait_for "│ Dialog...   F2 │"
t send-keys -t demo Enter
wait_for "Sample dialog"
# UTF-8 typed in becomes code-page bytes and is drawn as the same glyphs.
t send-keys -t demo -l 'Zoë'
wait_for "Name:     Zoë "
t send-keys -t demo Enter
wait_for "Name: Zoë"
t send-keys -t demo Enter
wait_gone "Name: Zoë"

# A mouse click on "Window" in the menu bar (SGR report, column 6 of row 1),
# then Down and Enter: Zoom, and the window fills the desktop.
t send-keys -t demo -H 1b 5b 3c 30 3b 36 3b 31 4d 1b 5b 3c 30 3b 36 3b 31 6d
wait_for "│ Zoom        F5 │"
t send-keys -t demo Down Enter
wait_gone "│ Zoom        F5 │"
for _ in $(seq 1 100); do screen | sed -n 2p | grep -q '^╔═\[■\]' && break; sleep 0.05; done
screen | sed -n 2p | grep -q '^╔═\[■\]' || fail "the window is not zoomed"
# A double click on the title bar (column 30 of row 2) zooms it back.
t send-keys -t demo -H 1b 5b 3c 30 3b 33 30 3b 32 4d 1b 5b 3c 30 3b 33 30 3b 32 6d \
  1b 5b 3c 30 3b 33 30 3b 32 4d 1b 5b 3c 30 3b 33 30 3b 32 6d
for _ in $(seq 1 100); do screen | sed -n 3p | grep -q '^░░╔═\[■\]' && break; sleep 0.05; done
screen | sed -n 3p | grep -q '^░░╔═\[■\]' || fail "a double click on the title did not unzoom"

# A bigger terminal: the status line moves to the new last row.
t resize-window -t demo -x 100 -y 30
for _ in $(seq 1 100); do screen | sed -n 30p | grep -qF "Alt-X Exit" && break; sleep 0.05; done
screen | sed -n 30p | grep -qF "Alt-X Exit" || fail "no status line on row 30 after the resize"

t send-keys -t demo M-x
for _ in $(seq 1 100); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"
[ "$(modes)" = 0000 ] || fail "terminal modes after the exit $(modes), want 0000"
echo "PASS"
