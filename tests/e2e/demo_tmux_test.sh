#!/usr/bin/env bash
# A newcomer's first minute on the demo point: start, close About, see the
# area counts, open the big area, page down, open a message, follow its reply
# chain with gray + and -, switch hidden lines on, Esc twice, Alt-X: exit
# code 0 and no lost-memory report.
set -u
zolt=$1 build=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$build/e2e-demo-point-$$
trap 'cleanup; rm -rf "$point"' EXIT
make_demo_point "$point"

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

keys M-x
expect_clean_exit
echo "PASS"
