#!/usr/bin/env bash
# Maintenance / Toss runs the configured toss program in the tools directory:
# a script that posts a message with the base tool. Afterwards the screen is
# whole again, the area list still shows the counts it had, and opening the
# area lists the new message. A configured program that does not exist
# shows "File not found".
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
point_toss=./toss.sh point_pack="no-such-packer -a" make_point "$point" "$work/first.txt"
cat > "$point/tools/tossed.txt" <<'MSG'
Board: 5
From: Olaf Brink
Subject: Tossed in
Date: 03-08-95
Time: 10:15

Fresh from the hub.
MSG
cat > "$point/tools/toss.sh" <<SCRIPT
#!/bin/sh
# Runs in the tools directory.
[ -f tossed.txt ] || exit 1
"$zoltbase" post "$point/msgbase" tossed.txt > tossed.log
SCRIPT
chmod +x "$point/tools/toss.sh"

start_past_about "$point"
row 1 | grep -qF "│   1│   0│   0│   1│" || fail "counts before tossing"

keys M-a t
for _ in $(seq 1 100); do [ -s "$point/tools/tossed.log" ] && break; sleep 0.05; done
grep -qF "Posted message 2 on board 5" "$point/tools/tossed.log" || fail "the toss program did not run"
wait_for "≡  Maintenance  Options  Message  Window"
cols 0 71 8 | grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2}$' || fail "clock after the program"
row 24 | grep -qF "@X Exit  @N Netmail" || fail "status line after the program"
row 1 | grep -qF "│   1│   0│   0│   1│" || fail "the area list should keep its old counts"

keys Enter
wait_for "Tossed in"
wait_for "First message"
keys Escape
wait_gone "Tossed in"

keys M-a p
wait_for "File not found"
keys Enter
wait_gone "File not found"
keys M-x
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "exit code $(cat "$work/status")"
# After the screen closed, one line names the program that was not found.
[ "$(screen | grep -v '^ *$' | sed 's/ *$//')" = "zolt: no-such-packer not found (run in $point/tools)" ] ||
  fail "the line about the missing program"
echo "PASS"
