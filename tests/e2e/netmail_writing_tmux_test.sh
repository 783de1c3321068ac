#!/usr/bin/env bash
# Writing a netmail on the demo point: Alt-N, Ins, a name without an address,
# the Names dialog's first match, OK; the editor (a script that adds a line)
# runs, the new row is listed, and the file read back has the header and the
# control lines the reader writes.
set -u
zolt=$1 build=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$build/e2e-netmail-writing-point-$$
trap 'cleanup; rm -rf "$point"' EXIT
cat > "$work/edit" <<'SH'
#!/bin/sh
printf 'Written under tmux.\r\n' >> "$1"
SH
chmod +x "$work/edit"
VISUAL=$work/edit make_demo_point "$point"

start_past_about "$point"
keys M-n
wait_for "INS Insert msg"
keys IC
wait_for "New netmail message"
keys -l "henk bakker"
keys Tab Tab
keys -l "tmux test"
keys Enter
wait_for "Names found:"
# The first match has the focus: its name, and its address after the last blank.
chosen=$(screen | grep -m 1 "Henk Bakkerveen .*[0-9]:[0-9]*/[0-9]*\.[0-9]*" |
  sed 's/.*Henk Bakkerveen  *\([0-9:/.]*\).*/\1/')
[ -n "$chosen" ] || fail "no match shown"
keys Enter
wait_gone "Names found:"
wait_for "tmux test"
keys M-x
# The netmail waits for the scan program as a posting does.
wait_for "One or more messages are posted."
keys Escape
expect_clean_exit

msg=$point/netmail/7.msg
[ -f "$msg" ] || fail "7.msg was not written: $(ls "$point/netmail")"
text_field() { dd if="$msg" bs=1 skip="$1" count="$2" 2>/dev/null | tr -d '\000'; }
word_at() { od -An -tu2 -j "$1" -N2 "$msg" | tr -d ' '; }
[ "$(text_field 0 36)" = "Elin Vasko" ] || fail "from: $(text_field 0 36)"
[ "$(text_field 36 36)" = "Henk Bakkerveen" ] || fail "to: $(text_field 36 36)"
[ "$(text_field 72 72)" = "tmux test" ] || fail "subject: $(text_field 72 72)"
[ "$(word_at 186)" = 385 ] || fail "attribute $(word_at 186), not 0181h"
net=${chosen#*:}; net=${net%%/*}
node=${chosen#*/}; node=${node%%.*}
point_number=${chosen##*.}
[ "$(word_at 174)" = "$net" ] || fail "destination net $(word_at 174), chosen $chosen"
[ "$(word_at 166)" = "$node" ] || fail "destination node $(word_at 166), chosen $chosen"
[ "$(word_at 172)" = 280 ] && [ "$(word_at 168)" = 1 ] || fail "origin net/node"

expected=""
[ "$point_number" != 0 ] && expected=$(printf '\001TOPT %s\r' "$point_number")
expected=$expected$(printf '\001FMPT 7\r\001MSGID: 2:280/1.7 ')
lines=$(tail -c +191 "$msg" | tr '\r' '\n')
[ "$(tail -c +191 "$msg" | head -c ${#expected})" = "$expected" ] ||
  fail "control lines: $(printf '%s' "$lines" | head -n 3 | cat -v)"
printf '%s\n' "$lines" | grep -q "^$(printf '\001')PID: ZOLT 1.10" || fail "no PID line"
printf '%s\n' "$lines" | grep -q "^Written under tmux.$" || fail "the edited body is missing"
printf '%s\n' "$lines" | grep -q "INTL" && fail "an INTL line inside the zone"
echo "PASS (to Henk Bakkerveen at $chosen)"
