#!/usr/bin/env bash
# A purge is in the base's files as soon as the list is shown again: zolt
# killed with SIGKILL right then (no shutdown, no close of the files) leaves
# a base that zoltbase check finds consistent, with the purged messages
# removed from the index.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
for subject in Apples Bananas Cherries; do
  printf 'Board: 5\nFrom: Henk\nSubject: %s\nDate: 03-07-95\nTime: 09:05\n\nHello.\n%%%%\n' "$subject"
done > "$work/messages.txt"
make_point "$point" "$work/messages.txt"

rm -f "$work/pid"
t new-session -d -s "$session" -x 80 -y 25 \
  "cd '$point' && ulimit -c 0 && sh -c 'echo \$\$ > $work/pid; exec env TERM=xterm-256color $zolt'; echo \$? > '$work/status'; sleep 30"
for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
[ -s "$work/pid" ] || fail "no pid"
wait_for "About"
keys Escape
wait_gone "About"

keys Enter
wait_for "Cherries"
# Apples marked read, Bananas deleted; both go with "Purge read & deleted".
keys M-m DC
keys M-a
wait_for "Purge messages read & deleted"
keys r
for _ in $(seq 1 200); do row 1 | grep -qF "Cherries" && break; sleep 0.05; done
row 1 | grep -qF "Cherries" || fail "the purged list does not start with Cherries"
screen | grep -qF "Apples" && fail "Apples is still listed"
screen | grep -qF "Bananas" && fail "Bananas is still listed"

kill -KILL "$(cat "$work/pid")"
wait_exit
[ "$(cat "$work/status")" = 137 ] || fail "exit status $(cat "$work/status"), want 137"

"$zoltbase" check "$point/msgbase" > "$work/check.txt" 2>&1 \
  || fail "the base after the kill: $(cat "$work/check.txt")"
# The two purged messages are marked deleted, the third is untouched.
attributes=$("$zoltbase" list "$point/msgbase" | awk '{print $3}' | tr '\n' ' ')
[ "$attributes" = "11 11 00 " ] || fail "attributes after the purge: $attributes"
echo "PASS"
