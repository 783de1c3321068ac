#!/usr/bin/env bash
# A signal ends zolt in order. Messages marked read in a list reach
# MSGHDR.BBS when zolt gets SIGHUP or SIGTERM; the exit status is the
# signal's (128 + N); the pane's terminal is sane again: canonical mode and
# echo, normal screen, cursor shown, mouse reporting and keypad mode off.
# SIGTSTP gives the terminal back and SIGCONT takes it again, redrawn.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
mkdir -p "$point/tools" "$point/netmail"
"$zoltbase" create "$point/msgbase" >/dev/null || fail "zoltbase create"
for n in 1 2 3; do
  printf 'Board: 5\nFrom: Henk\nSubject: Number %s\nDate: 03-07-95\nTime: 09:0%s\n\nHello.\n%%%%\n' "$n" "$n"
done > "$work/messages.txt"
"$zoltbase" post "$point/msgbase" "$work/messages.txt" >/dev/null || fail "zoltbase post"
printf '%s\r\n' "Test Point" "AKAs" "2:280/1.7" "." "$point/msgbase" "vi" "$point/tools" \
  toss scan pack link "Origins" "Testing" "." "Areas" "  5 1 1 LOCAL.CHAT Local chat" \
  "." "Ignore" "." "Ignore" "." "$point/netmail" "." "." "." N N N reserved > "$point/ZOLT.CTL"

# zolt writes its pid first; after it ends the pane records the status and
# the terminal's modes.
start_signalled_zolt() {
  rm -f "$work/status" "$work/pid" "$work/stty"
  t new-session -d -s "$session" -x 80 -y 25 \
    "cd '$point' && sh -c 'echo \$\$ > $work/pid; exec env TERM=xterm-256color $zolt'; echo \$? > '$work/status.tmp'; stty -a > '$work/stty'; mv '$work/status.tmp' '$work/status'; sleep 30"
  for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
  [ -s "$work/pid" ] || fail "no pid"
}
flags() { t display -p -t "$session" '#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}#{keypad_flag}#{cursor_flag}'; }
attributes() { "$zoltbase" list "$point/msgbase" | awk '{print $3}' | tr '\n' ' '; }

for signal in HUP TERM; do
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
  wait_exit
  case $signal in HUP) want=129 ;; TERM) want=143 ;; esac
  [ "$(cat "$work/status")" = "$want" ] || fail "SIG$signal: exit status $(cat "$work/status"), want $want"
  [ "$(attributes)" = "10 10 00 " ] || fail "SIG$signal: attributes $(attributes), want 10 10 00"
  grep -qE '(^| )icanon( |$)' "$work/stty" || fail "SIG$signal: not in canonical mode: $(cat "$work/stty")"
  grep -qE '(^| )echo( |$)' "$work/stty" || fail "SIG$signal: echo is off"
  [ "$(flags)" = 00001 ] || fail "SIG$signal: terminal modes after the end: $(flags), want 00001"
  [ -e "$point/TEMPIE" ] && fail "work file left"
  t kill-session -t "$session"
  # A fresh base for the next round.
  rm -rf "$point/msgbase"
  "$zoltbase" create "$point/msgbase" >/dev/null
  "$zoltbase" post "$point/msgbase" "$work/messages.txt" >/dev/null
done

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
