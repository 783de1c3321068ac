#!/usr/bin/env bash
# The demo point's netmail on a real terminal: Alt-N lists the folder, a
# message shows its addresses, gray + and - follow its reply chain, an
# interzone message shows the zones and points, Esc twice returns to the
# area list; afterwards the messages read differ from before in the
# Received bit alone, and nothing was deleted.
set -u
zolt=$1 build=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$build/e2e-netmail-point-$$
trap 'cleanup; rm -rf "$point"' EXIT
make_demo_point "$point"
cp -r "$point/netmail" "$work/before"

start_past_about "$point"

keys M-n
wait_for "INS Insert msg"
row 1 | grep -qF "    5│Lachlan Orr        │94-12-11│  │    Greetings from zone 3" || fail "row of 5.msg"
row 2 | grep -qF "    6│Dale Whitcombe     │94-12-14│  │    Nodelist question" || fail "row of 6.msg"
row 3 | grep -qF "    2│Henk Bakkerveen    │94-12-02│► │    Your new point number" || fail "row of 2.msg"
row 4 | grep -qF "    3│Elin Vasko         │94-12-03│►◄│Re: Your new point number" || fail "row of 3.msg"
row 5 | grep -qF "    4│Henk Bakkerveen    │94-12-03│ ◄│Re: Your new point number" || fail "row of 4.msg"

keys Down Down Enter
wait_for "From   : Henk Bakkerveen (2:280/1)"
row 2 | grep -qF "To     : Elin Vasko (280/1.7)" || fail "addressee of 2.msg"
row 2 | grep -qF "Status: Private Sent" || fail "status of 2.msg"
row 5 | grep -qxF "Hello Elin," || fail "text of 2.msg"
screen | grep -qF "MSGID:" && fail "hidden lines shown"
screen | grep -qF "@R Reply" || fail "status line of the viewer"

keys KP+
wait_for "From   : Elin Vasko (2:280/1.7)"
keys KP+
wait_for "Good to hear."
# CR LF: each CR and each LF ends a line, so after every line (the three
# hidden control lines included) a blank one.
row 8 | grep -qxF "Hello Elin," || fail "text of 4.msg"
[ -z "$(row 9 | tr -d ' ')" ] || fail "CR LF lines of 4.msg read without blank lines between"
keys KP-
wait_for "From   : Elin Vasko (2:280/1.7)"
keys Escape
wait_for "INS Insert msg"

keys C-PageUp Enter
wait_for "From   : Lachlan Orr (3:360/8.2)"
row 2 | grep -qF "To     : Elin Vasko (2:280/1.7)" || fail "addressee of 5.msg"
row 1 | grep -qF "Date  : Sun 11 Dec 94 06:30" || fail "date of 5.msg"

keys Escape
wait_for "INS Insert msg"
keys Escape
wait_for "LOCAL.CHAT"
wait_for "@N Netmail"

keys M-x
expect_clean_exit

# Read were 2, 3, 4 and 5: each differs from before in the Received bit
# (04h of the attribute word's low byte, file byte 187) alone; 6 was not
# opened and is as it was. Nothing is deleted.
for f in 2 3 4 5; do
  [ -f "$point/netmail/$f.msg" ] || fail "$f.msg was deleted"
  diff=$(cmp -l "$work/before/$f.msg" "$point/netmail/$f.msg")
  read -r offset old new <<<"$diff"
  [ "$(wc -l <<<"$diff")" = 1 ] && [ "$offset" = 187 ] &&
    [ $((8#$new)) = $((8#$old | 4)) ] || fail "$f.msg changed otherwise: $diff"
done
cmp -s "$work/before/6.msg" "$point/netmail/6.msg" || fail "6.msg changed"
[ "$(ls "$point/netmail" | wc -l)" = 5 ] || fail "the folder lost or gained files"
echo "PASS"
