#!/usr/bin/env bash
# The message commands on a real terminal: Alt-S in a message list finds a
# subject and draws its row in the searching colours; Message to file writes
# the shown message through the file dialog (UTF-8 under a UTF-8 locale);
# the Notes dialog shows the message's control lines; Forward posts the
# framed original with the editor's text into another area.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
cat > "$work/messages.txt" <<'MSG'
Board: 5
From: Peter Smith
Subject: Apples
Date: 03-07-95
Time: 09:05

^AMSGID: 2:280/5 0badcafe
^APID: Other 1
Apples are ripe.
%%
Board: 5
From: Ans Visser
Subject: Bananas
Date: 03-08-95
Time: 10:15

Bananas too.
%%
Board: 12
From: Olaf Brink
Subject: Elsewhere
Date: 03-09-95
Time: 11:00

Another area.
MSG
point_editor=$point/tools/edit.sh make_point "$point" "$work/messages.txt" \
  "  5 1 1 LOCAL.CHAT Local chat" " 12 1 1 DEMO.TEST Test area"
# The editor adds a line in front of the prepared body.
cat > "$point/tools/edit.sh" <<'SCRIPT'
#!/bin/sh
{ printf 'Forwarded for you.\r\n'; cat "$1"; } > "$1.new" && mv "$1.new" "$1"
SCRIPT
chmod +x "$point/tools/edit.sh"

# The SGR sequence a row starts with, as tmux reports it.
row_style() { t capture-pane -e -p -t "$session" | sed -n "$(($1 + 1))p" | grep -o $'\e\\[[0-9;]*m' | head -1; }

start_past_about "$point"
keys Enter
wait_for "Bananas"
row 1 | grep -qF "Apples" || fail "Apples should be the first row"
normal=$(row_style 2)

keys M-s
wait_for "Search for a text"
wait_for "Enter text to search for"
keys -l "bananas"
keys Enter
wait_gone "Search for a text"
row 2 | grep -qF "Bananas" || fail "the list moved"
[ "$(row_style 2)" != "$normal" ] || fail "the hit row is not in the searching colours"
keys M-n
wait_for "Text not found!"
keys Enter
wait_gone "Text not found!"

# Message to file through the file dialog.
keys Enter
wait_for "Apples are ripe."
keys M-f
wait_for "Select file"
keys -l "$work/out.txt"
keys Enter
for _ in $(seq 1 100); do [ -s "$work/out.txt" ] && break; sleep 0.05; done
[ "$(head -c 1 "$work/out.txt" | od -An -tx1 | tr -d ' ')" = 0c ] || fail "no form feed line"
grep -qx "Subject: Apples" "$work/out.txt" || fail "the header block is not in the file"
grep -qx "Apples are ripe." "$work/out.txt" || fail "the text is not in the file"
grep -q $'\r' "$work/out.txt" && fail "the file has CR line ends"
grep -qF "─" "$work/out.txt" || fail "the rule line is not UTF-8"

# The Notes dialog shows the control lines.
keys M-e n
wait_for "Notes"
wait_for "MSGID: 2:280/5 0badcafe"
wait_for "PID: Other 1"
keys Escape
wait_gone "MSGID: 2:280/5"

# Forward into the other area: the crosspost list (after the subject) names
# DEMO.TEST in place of the open area; the editor runs; the copy is stored
# on board 12 and listed there.
keys M-e f
wait_for "New Message"
wait_for "Peter Smith"
wait_for "LOCAL.CHAT"
keys Tab C-y
keys -l "DEMO.TEST"
keys Tab Enter
wait_gone "New Message"
wait_for "Apples are ripe."
keys Escape
wait_for "Bananas"
keys Escape
wait_for "DEMO.TEST"
keys Down Enter
wait_for "Elsewhere"
wait_for "│Test Point"
keys M-x
wait_for "Scan the messagebase now?"
keys n
expect_clean_exit
"$zoltbase" list "$point/msgbase" | grep -qE '^ +4 +12 .* \| Peter Smith \| Apples$' \
  || fail "the forward is not stored: $("$zoltbase" list "$point/msgbase")"
echo "PASS"
