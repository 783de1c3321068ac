#!/usr/bin/env bash
# The memo control on a real terminal (tmux, 80x25): in tvdemo's memo
# dialog, typed text wraps at the margin, ^B joins short lines into one
# paragraph, a mouse click places the cursor, Tab leaves the memo for the
# next field, and the dialog's data comes back; after the dialog nothing of
# it is left on the screen.
set -u
demo=$1
session=memo
. "$(dirname "$0")/tmux_lib.sh"

t new-session -d -s memo -x 80 -y 25 \
  "env TERM=xterm-256color '$demo'; echo \$? > $work/status; sleep 10"
wait_for "Code page 437"
keys F3
wait_for "Text (5000 characters):"

# 98 characters of words: the word that crosses column 76 goes to the next
# line, and the first line keeps no trailing blank.
keys -l "This is some text that I type into the memo to see whether it wraps at the margin of 76 columns."
wait_for "║margin of 76 columns."
[ "$(row 6)" = "║This is some text that I type into the memo to see whether it wraps at the   ▲║" ] ||
  fail "first line: $(row 6)"

# Short lines, then ^B on the first of them: one paragraph, two blanks after
# the sentence end, the cursor at its end (the end of the text).
keys Enter Enter
keys -l "Short one."
keys Enter
keys -l "two"
keys Enter
keys -l "three"
keys Up Up C-b
wait_for "║Short one.  two three "
wait_gone "║two"
[ "$(t display -p -t memo '#{cursor_x},#{cursor_y}')" = "22,9" ] ||
  fail "cursor after ^B at $(t display -p -t memo '#{cursor_x},#{cursor_y}')"

# A click (SGR report) on column 10, row 7 of the screen: "This is |some".
keys -H 1b 5b 3c 30 3b 31 30 3b 37 4d 1b 5b 3c 30 3b 31 30 3b 37 6d
keys -l "X"
wait_for "║This is Xsome text"

# Tab moves on to the subject; typing goes there, not into the memo.
keys Tab
keys -l "Notes"
wait_for "Subject:   Notes"
wait_for "║This is Xsome text that I type into the memo to see whether it wraps at the  ▲║"

keys Enter
wait_for "Memo: 123 characters in 4 lines"
wait_for "Subject: Notes"
keys Enter
wait_gone "Subject: Notes"
wait_for "Code page 437"
screen | grep -qF "Text (5000" && fail "the dialog is left on the screen"
screen | grep -qF "Short one" && fail "the memo text is left on the screen"

keys M-x
for _ in $(seq 1 100); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"
echo "PASS"
