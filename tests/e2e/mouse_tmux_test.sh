#!/usr/bin/env bash
# A mouse click on the first visible row of a scrolled message list opens
# that message, and Del in the viewer marks that same message deleted: the
# base's attribute bytes read back afterwards show it on message 8 alone.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
for i in $(seq -w 1 30); do
  [ "$i" = 01 ] || echo "%%"
  printf 'Board: 5\nFrom: Writer\nSubject: Topic %s\nDate: 03-07-95\nTime: 09:05\n\nHello.\n' "$i"
done > "$work/thirty.txt"
make_point "$point" "$work/thirty.txt"

start_past_about "$point"
keys Enter
wait_for "Topic 01"
# PgDn from the top: rows 7..29 (Topic 08..30) are visible.
keys PageDown
wait_for "Topic 30"
row 1 | grep -qF "Topic 08" || fail "Topic 08 should be the first visible row"
# A press and release of the left button on screen row 1 (SGR mouse form).
t send-keys -t "$session" -l $'\e[<0;11;2M'
t send-keys -t "$session" -l $'\e[<0;11;2m'
wait_for "Subject: Topic 08"
keys DC
wait_gone "Subject: "
keys Escape
wait_for "LOCAL.CHAT"
keys M-x
expect_clean_exit

# `zoltbase list`: number, board, attribute byte in hex, then the texts.
deleted=$("$zoltbase" list "$point/msgbase" | while read -r number _ attr _; do
  if (( 0x$attr & 1 )); then echo "$number"; fi
done)
[ "$deleted" = 8 ] || fail "deleted messages: '$deleted' (expected 8 alone)"
echo "PASS"
