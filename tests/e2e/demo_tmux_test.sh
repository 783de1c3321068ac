#!/usr/bin/env bash
# A newcomer's first minute on the demo point: start, close About, see the
# area counts, open the big area, page down, open a message, follow its reply
# chain with gray + and -, switch hidden lines on, Esc twice; then
# Maintenance / Toss runs zoltmail on the boss's packet in the demo inbound
# and Maintenance / Link links the message it brought, which LOCAL.CHAT then
# lists as the answer to Elin's message; a reply; Alt-X and its scan put the
# reply into the boss's packet in the outbound: exit code 0 and no
# lost-memory report.
set -u
zolt=$1 build=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$build/e2e-demo-point-$$
trap 'cleanup; rm -rf "$point"' EXIT
cat > "$work/edit" <<'SH'
#!/bin/sh
sed -i '0,/^--- /s//Written on the demo point.\r\n--- /' "$1"
SH
chmod +x "$work/edit"
VISUAL=$work/edit make_demo_point "$point"

start_past_about "$point"
row 1 | grep -qF "LOCAL.CHAT" || fail "first area"
row 1 | grep -qF "│   5│   7│   1│  13│" || fail "LOCAL.CHAT counts"
row 4 | grep -qF "VINTAGE.COMPUTING" || fail "the big area"
row 4 | grep -qF "│  18│  28│   0│  46│" || fail "VINTAGE.COMPUTING counts"

keys Down Down Down Enter
wait_for "ESC Close Window"
first_page=$(screen)
keys PageDown
for _ in $(seq 1 100); do [ "$(screen)" != "$first_page" ] && break; sleep 0.05; done
[ "$(screen)" != "$first_page" ] || fail "PgDn changed nothing"

keys Enter
wait_for "From   : "
wait_for "Subject: "
from=$(row 1)
keys KP+
for _ in $(seq 1 100); do [ "$(row 1)" != "$from" ] && break; sleep 0.05; done
[ "$(row 1)" != "$from" ] || fail "gray + did not follow the chain"
keys KP-
for _ in $(seq 1 100); do [ "$(row 1)" = "$from" ] && break; sleep 0.05; done
[ "$(row 1)" = "$from" ] || fail "gray - did not come back"
screen | grep -qF "MSGID:" && fail "hidden lines shown before switching them on"

# Message / Show hidden info takes effect with the next message shown.
keys M-e h
keys KP+
wait_for "MSGID:"

keys Escape
wait_gone "From   : "
keys Escape
wait_for "LOCAL.CHAT"
row 4 | grep -qF "VINTAGE.COMPUTING" || fail "back on the area list"
row 4 | grep -qF "│  18│  28│   0│  46│" && fail "counts unchanged after reading"

[ -f "$point/inbound/2b0c1218.pkt" ] || fail "the boss's packet is not in the demo inbound"
keys M-a t
for _ in $(seq 1 200); do [ -z "$(ls "$point/inbound")" ] && break; sleep 0.05; done
[ -z "$(ls "$point/inbound")" ] || fail "the packet is still in the inbound: $(ls "$point/inbound")"
wait_for "≡  Maintenance  Options  Message  Window"
wait_for "VINTAGE.COMPUTING"
# Link (zoltmail link) joins the answer to the message it answers: sorted
# by subject, it follows message 13 with the reply mark.
keys M-a l
for _ in $(seq 1 100); do grep -q "link:" "$point/zoltmail.log" 2>/dev/null && break; sleep 0.05; done
wait_for "≡  Maintenance  Options  Message  Window"
wait_for "VINTAGE.COMPUTING"
keys Up Up Up Enter
wait_for "   81│Henk Bakkerveen"
screen | grep -A1 -F "   13│Elin Vasko" | grep -qF "   81│Henk Bakkerveen    │94-12-12│ ◄│Re: Maintenance on Sunday night" ||
  fail "the tossed answer does not follow message 13 as its reply"

# A reply, and Alt-X's scan (zoltmail scan) packs it for the boss into the
# demo outbound.
keys Enter
wait_for "@R Reply"
keys M-r
wait_for "New Message"
keys Enter
for _ in $(seq 1 200); do
  grep -aq "Written on the demo point." "$point/msgbase/MSGTXT.BBS" && break
  sleep 0.05
done
grep -aq "Written on the demo point." "$point/msgbase/MSGTXT.BBS" || fail "the reply was not stored"
wait_for "@R Reply"
keys Escape
wait_for "INS Insert msg"
keys Escape
wait_for "VINTAGE.COMPUTING"
[ -z "$(ls "$point/outbound")" ] || fail "the outbound holds $(ls "$point/outbound") before the scan"

keys M-x
wait_for "Scan the messagebase now?"
keys Enter
# What zoltmail printed while the reader's screen was away stays on the
# terminal; nothing else may follow it.
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "exit code $(cat "$work/status")"
left=$(screen | grep -v -e '^ *$' -e 'tossed 1, dupes 0, bad 0, netmail 1$' -e ' headers* with new links$' \
  -e '^2 echomail and 1 netmail sent to 2:280/1$')
[ -z "$left" ] || fail "zolt printed something after closing its screen: $left"
grep -aqF $'Written on the demo point.\r' "$point/outbound/01180001.out" ||
  fail "the reply is not in the boss's packet: $(ls "$point/outbound")"
echo "PASS"
