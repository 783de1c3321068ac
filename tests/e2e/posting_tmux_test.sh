#!/usr/bin/env bash
# Writing a message on a real terminal: Ins in the message list opens the New
# Message dialog, typed keys fill it, the configured editor (a script that
# adds a line in UTF-8, as a Linux editor would) runs on the body, the new
# row shows in the list, and Alt-X asks whether to scan; Yes runs the scan
# program. The base read back holds the message with its header and text,
# the text in the code page.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
cat > "$work/first.txt" <<'MSG'
Board: 5
From: Henk Bakkerveen
Subject: First message
Date: 03-07-95
Time: 09:05

Hello.
MSG
point_editor=$point/tools/edit.sh point_scan=./scan.sh make_point "$point" "$work/first.txt"
cat > "$point/tools/edit.sh" <<'SCRIPT'
#!/bin/sh
# The body comes in UTF-8: the tearline's version ends in U+00DF.
grep -q "ZOLT 1.10ß" "$1" || exit 1
printf 'Gr\303\274\303\237e aus dem Test.\r\n' >> "$1"
SCRIPT
cat > "$point/tools/scan.sh" <<'SCRIPT'
#!/bin/sh
echo scanned > scanned.log
SCRIPT
chmod +x "$point/tools/edit.sh" "$point/tools/scan.sh"

start_past_about "$point"
keys Enter
wait_for "First message"
keys IC
wait_for "New Message"
screen | grep -qF "From:     Test Point" || fail "the dialog's From line"
keys "Weekend plans" Enter
wait_gone "New Message"
wait_for "Weekend plans"
row 2 | grep -qF "    2│Test Point" || fail "the new row in the list"
keys M-x
wait_for "One or more messages are posted."
screen | grep -qF "Scan the messagebase now?" || fail "the scan question"
keys Enter
expect_clean_exit
[ "$(cat "$point/tools/scanned.log" 2>/dev/null)" = scanned ] || fail "the scan program did not run"

"$zoltbase" list "$point/msgbase" | grep -qF "Test Point | All | Weekend plans" ||
  fail "the stored header: $("$zoltbase" list "$point/msgbase")"
"$zoltbase" check "$point/msgbase" >/dev/null || fail "the base does not check"
LC_ALL=C grep -qa $'\001MSGID: 2:280/1.7 [0-9a-f]\\{8\\}\r\001PID: ZOLT 1.10\341\r\r' \
  "$point/msgbase/MSGTXT.BBS" || fail "the control lines"
LC_ALL=C grep -qa $'Gr\201\341e aus dem Test.\r' "$point/msgbase/MSGTXT.BBS" ||
  fail "the typed line, in the code page"
echo "PASS"
