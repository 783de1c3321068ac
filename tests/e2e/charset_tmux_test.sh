#!/usr/bin/env bash
# Messages in other character sets than CP437 on a real terminal: a CP866
# message (its subject and its text, 8Dh and 8Ah letters there) and a UTF-8
# one (wide characters, a combining mark) are read back from the screen in
# their own letters; a Cyrillic word typed in the search line is found, and
# Message to file writes the CP866 message in UTF-8.
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
cp866() { printf '%s' "$1" | iconv -f UTF-8 -t CP866; }
{
  printf 'Board: 5\nFrom: Ivan Petrov\nSubject: A %s\nDate: 03-07-95\nTime: 09:05\n\n' \
    "$(cp866 "Привет")"
  printf '^ACHRS: CP866 2\n%s\n%s\n%%%%\n' "$(cp866 "Здравствуй, мир! НК")" \
    "$(cp866 " ИП> цитата")"
  printf 'Board: 5\nFrom: Zoë Müller\nSubject: B Grüße\nDate: 03-08-95\nTime: 10:15\n\n'
  printf '^ACHRS: UTF-8 4\n日本語 и кириллица, e\xcc\x81 |\n'
} > "$work/messages.txt"
make_point "$point" "$work/messages.txt"

start_past_about "$point"
# The list is made from the headers alone, without the text that names the
# set: its rows stay CP437.
keys Enter
wait_for "Ivan Petrov"

keys Enter
wait_for "Здравствуй, мир! НК"
row 3 | grep -qxF "Subject: A Привет" || fail "the CP866 subject in the header block"
[ "$(row 5)" = "Здравствуй, мир! НК" ] || fail "the CP866 text line"
row 6 | grep -qF " ИП> цитата" || fail "the CP866 quote line"

# A Cyrillic word typed in the search line, in capitals.
keys M-s
wait_for "Enter text to search for"
keys -l "МИР"
keys Enter
wait_gone "Search for a text"
[ "$(row 5)" = "Здравствуй, мир! НК" ] || fail "the found line"
style() { t capture-pane -e -p -t "$session" | sed -n "$(($1 + 1))p"; }
style 5 | grep -q $'\e\\[[0-9;]*m'"мир" || fail "the found word is not marked"

keys M-f
wait_for "Select file"
keys -l "$work/out.txt"
keys Enter
for _ in $(seq 1 100); do [ -s "$work/out.txt" ] && break; sleep 0.05; done
grep -qx "Здравствуй, мир! НК" "$work/out.txt" || fail "Message to file is not UTF-8"
grep -qx "Subject: A Привет" "$work/out.txt" || fail "the subject in the file"

keys Escape
wait_for "Ivan Petrov"
keys Down Enter
wait_for "日本語 и кириллица"
row 1 | grep -qF "From   : Zoë Müller" || fail "the UTF-8 sender"
# The e with its combining acute accent, and the bar in the column after it.
[ "$(row 5)" = "$(printf '日本語 и кириллица, e\xcc\x81 |')" ] || fail "the UTF-8 text line"

keys M-x
expect_clean_exit
echo "PASS"
