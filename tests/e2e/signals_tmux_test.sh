#!/usr/bin/env bash
# A signal ends zolt in order. Messages marked read in a list reach
# MSGHDR.BBS when zolt gets SIGHUP, SIGTERM, SIGINT or SIGQUIT; the work
# files are removed; the exit status is the signal's (128 + N); the pane's
# terminal is sane again: canonical mode and echo, normal screen, cursor
# shown, mouse reporting and keypad mode off. A signal that comes while an
# external program runs is acted on once the program has ended. SIGTSTP
# gives the terminal back and SIGCONT takes it again, redrawn.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
for n in 1 2 3; do
  printf 'Board: 5\nFrom: Henk\nSubject: Number %s\nDate: 03-07-95\nTime: 09:0%s\n\nHello.\n%%%%\n' "$n" "$n"
done > "$work/messages.txt"
point_toss=./toss.sh make_point "$point" "$work/messages.txt"
cat > "$point/tools/toss.sh" <<'SCRIPT'
#!/bin/sh
touch started
sleep 1
touch finished
SCRIPT
chmod +x "$point/tools/toss.sh"

# zolt writes its pid first; after it ends the pane records the status and
# the terminal's modes.
start_signalled_zolt() {
  rm -f "$work/status" "$work/pid" "$work/stty"
  t new-session -d -s "$session" -x 80 -y 25 \
    "cd '$point' && ulimit -c 0 && sh -c 'echo \$\$ > $work/pid; exec env TERM=xterm-256color $zolt'; echo \$? > '$work/status.tmp'; stty -a > '$work/stty'; mv '$work/status.tmp' '$work/status'; sleep 30"
  for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
  [ -s "$work/pid" ] || fail "no pid"
}
flags() { t display -p -t "$session" '#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}#{keypad_flag}#{cursor_flag}'; }
attributes() { "$zoltbase" list "$point/msgbase" | awk '{print $3}' | tr '\n' ' '; }

# The terminal is sane again and the exit status is the signal's.
expect_ended_by() {
  wait_exit
  local want
  case $1 in HUP) want=129 ;; INT) want=130 ;; QUIT) want=131 ;; TERM) want=143 ;; esac
  [ "$(cat "$work/status")" = "$want" ] || fail "SIG$1: exit status $(cat "$work/status"), want $want"
  grep -qE '(^| )icanon( |$)' "$work/stty" || fail "SIG$1: not in canonical mode: $(cat "$work/stty")"
  grep -qE '(^| )echo( |$)' "$work/stty" || fail "SIG$1: echo is off"
  [ "$(flags)" = 00001 ] || fail "SIG$1: terminal modes after the end: $(flags), want 00001"
}

for signal in HUP TERM INT QUIT; do
  # Work files of an earlier session, which the shutdown removes.
  touch "$point/TEMPIE" "$point/TEMPIE.OOK"
  start_signalled_zolt
  wait_for "About"
  keys Escape
  wait_gone "About"
  [ "$(flags)" = 11110 ] || fail "program modes: $(flags)"
  keys Enter
  wait_for "Number 1"
  # The first two messages marked read; the list is still open.
  keys M-m M-m
  sleep 0.3
  kill -"$signal" "$(cat "$work/pid")"
  expect_ended_by "$signal"
  [ "$(attributes)" = "10 10 00 " ] || fail "SIG$signal: attributes $(attributes), want 10 10 00"
  [ -e "$point/TEMPIE" ] || [ -e "$point/TEMPIE.OOK" ] && fail "SIG$signal: work files left"
  t kill-session -t "$session"
  # A fresh base for the next round.
  rm -rf "$point/msgbase"
  "$zoltbase" create "$point/msgbase" >/dev/null
  "$zoltbase" post "$point/msgbase" "$work/messages.txt" >/dev/null
done

# SIGTERM while the toss program runs: zolt waits for it, then ends.
rm -f "$point/tools/started" "$point/tools/finished"
start_signalled_zolt
wait_for "About"
keys Escape
wait_gone "About"
keys M-a t
for _ in $(seq 1 100); do [ -e "$point/tools/started" ] && break; sleep 0.05; done
[ -e "$point/tools/started" ] || fail "the toss program did not start"
kill -TERM "$(cat "$work/pid")"
sleep 0.3
kill -0 "$(cat "$work/pid")" 2>/dev/null || fail "zolt ended before its external program"
expect_ended_by TERM
[ -e "$point/tools/finished" ] || fail "the toss program was cut short"
t kill-session -t "$session"

# Stop and continue, as a job of an interactive shell: the shell takes the
# terminal back on the stop and gives it again with fg.
rm -f "$work/pid" "$work/status"
t new-session -d -s "$session" -x 80 -y 25 "env TERM=xterm-256color PS1='$ ' bash --norc --noprofile -i"
keys "cd '$point' && sh -c 'echo \$\$ > $work/pid; exec $zolt'" Enter
wait_for "About"
keys Escape
wait_gone "About"
kill -TSTP "$(cat "$work/pid")"
wait_for "Stopped"
[ "$(flags)" = 00001 ] || fail "terminal not given back on SIGTSTP: $(flags)"
keys "fg" Enter
wait_for "LOCAL.CHAT"
for _ in $(seq 1 100); do [ "$(flags)" = 11110 ] && break; sleep 0.05; done
[ "$(flags)" = 11110 ] || fail "program modes after SIGCONT: $(flags)"
row 0 | grep -qF "≡  Maintenance  Options  Message  Window" || fail "menu bar after SIGCONT"
keys M-x
for _ in $(seq 1 200); do kill -0 "$(cat "$work/pid")" 2>/dev/null || break; sleep 0.05; done
keys "echo \$? > '$work/status'" Enter
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "exit code $(cat "$work/status") after stop and continue"
echo "PASS"
