#!/usr/bin/env bash
# Texts the reader cannot send are not lost, and what it prints at the end
# is true.
# 1. A netmail reply to an echomail message without MSGID: its address is
#    asked for after the editor. A SIGHUP while the editor runs (the editor
#    itself sends it, as a closed terminal would) ends the input, so the
#    address dialog ends at once: the text is kept in a ZOLT-*.TXT file,
#    named on stderr once the screen is closed.
# 2. A full disk while a new message is prepared: the run ends on the file
#    error, and stderr says the text could not be kept instead of sending
#    the user to an empty TEMPIE (skipped without the right to mount).
set -u
zolt=$1 zoltbase=$2
. "$(dirname "$0")/tmux_lib.sh"

point=$work/point
disk=$work/disk
trap 't kill-server >/dev/null 2>&1; umount -l "$disk" 2>/dev/null; cleanup' EXIT
printf 'Board: 5\nFrom: Henk Bakker\nSubject: Without an id\nDate: 03-07-95\nTime: 09:01\n\nHello.\n%%%%\n' \
  > "$work/messages.txt"
cat > "$work/edit" <<'SH'
#!/bin/sh
printf 'Written before the hangup.\r\n' >> "$1"
kill -HUP "$PPID"
SH
chmod +x "$work/edit"
point_editor=$work/edit make_point "$point" "$work/messages.txt"

start_past_about "$point"
keys Enter
wait_for "Without an id"
keys Enter
wait_for "Hello."
keys M-e
wait_for "NetmailReply"
keys r
wait_for "New netmail message"
keys Enter
wait_exit
[ "$(cat "$work/status")" = 129 ] || fail "exit status $(cat "$work/status"), want 129"
kept=$(ls "$point" | grep '^ZOLT-[0-9]\{8\}-[0-9]\{6\}\.TXT$')
[ "$(printf '%s\n' "$kept" | grep -c .)" = 1 ] || fail "kept files: $(ls "$point")"
grep -q "^To: Henk Bakker$" "$point/$kept" || fail "no addressee in $(cat "$point/$kept")"
grep -q "^Written before the hangup.$" "$point/$kept" || fail "the text is not kept: $(cat "$point/$kept")"
screen | tr -d "\n" | grep -qF "zolt: a text that was not sent is kept in $point/$kept" ||
  fail "stderr does not name the kept file"
echo "PASS: the text written before SIGHUP is kept in $kept"

t kill-session -t "$session"
rm -f "$work/status"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$disk" 2>/dev/null; then
  echo "SKIP (full disk): cannot mount a small tmpfs"
  exit 0
fi
cp "$point/ZOLT.CTL" "$disk/"
dd if=/dev/zero of="$disk/.filler" bs=4k 2>/dev/null
dd if=/dev/zero of="$disk/.filler" bs=1 oflag=append conv=notrunc 2>/dev/null
start_past_about "$disk"
keys Enter
wait_for "Without an id"
keys IC
wait_for "Cannot write"
keys Enter
wait_exit
[ "$(cat "$work/status")" = 28 ] || fail "exit status $(cat "$work/status"), want 28 (ENOSPC)"
screen | grep -qF "zolt: ended on a file error" || fail "no file-error line"
screen | grep -qF "stays in" && fail "stderr sends the user to a TEMPIE without the text"
screen | grep -qF "zolt: the text being written could not be kept" || fail "no could-not-be-kept line"
echo "PASS: after a full disk stderr says only what is true"
