#!/usr/bin/env bash
# zoltinst on a real terminal: a new point set up by keys, then the reader
# started in it shows the area that was set up; zoltinst run again and left
# with Esc changes nothing.
set -u
zoltinst=$(realpath "$1") zolt=$(realpath "$2")
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
start_zoltinst() {
  t new-session -d -s "$session" -x 80 -y 25 \
    "env TERM=xterm-256color EDITOR=nano '$zoltinst' '$point'; echo \$? > '$work/status'; sleep 30"
}
session=zoltinst
start_zoltinst
wait_for " Who "
keys "Elin Vasko" Tab "2:280/1.7" Enter
wait_for " The boss "
keys "2:280/1" Tab "127.0.0.1" Tab "24555" Tab "SECRET" Enter
wait_for "$point/msgbase"
keys Enter
wait_for " Origin lines "
keys "Lamplight" Enter
wait_for " Areas "
keys M-a
wait_for " Add area "
keys "LOCAL.CHAT" Tab "Local chat" Tab "5" Enter
wait_for "LOCAL.CHAT Local chat"
for title in " Options " " Message lines " " Ignore messages from " " Ignore messages about " \
  " Write the point "; do
  keys Enter
  wait_for "$title"
done
wait_for "ZOLT.CTL: new"
keys Enter
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "zoltinst's exit code $(cat "$work/status")"
wait_for "$point/ZOLT.CTL: new"
for file in ZOLT.CTL ZOLTMAIL.CFG binkd.conf msgbase/MSGINFO.BBS; do
  [ -s "$point/$file" ] || fail "no $file"
done
t kill-session -t "$session"
rm -f "$work/status"

# The reader takes the point as it is.
session=zolt
start_past_about "$point"
row 1 | grep -qF "LOCAL.CHAT Local chat" || fail "the reader's area list"
keys M-x
expect_clean_exit
t kill-session -t "$session"
rm -f "$work/status"

# Again, and Esc: the files stay as they are.
before=$(cd "$point" && find . -type f | sort | xargs md5sum)
session=zoltinst
start_zoltinst
wait_for "Elin Vasko"
keys Escape
wait_for "Leave zoltinst?"
keys Enter
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "zoltinst left with $(cat "$work/status")"
[ "$(cd "$point" && find . -type f | sort | xargs md5sum)" = "$before" ] || fail "Esc changed a file"
echo "PASS: a point set up by keys on a real terminal, read by zolt; Esc leaves it as it is"
