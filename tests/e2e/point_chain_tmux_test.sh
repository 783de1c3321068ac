#!/usr/bin/env bash
# The whole chain of a point, with real peers each run as a process of its
# own: the boss 2:280/1 runs Debian's crashmail (the echo area LOCAL.CHAT
# with the point as its downlink) and binkd, listening on 127.0.0.1 only;
# the point 2:280/1.7 polls it with binkd, tosses and scans with zoltmail
# and reads and writes with zolt under tmux.
# 1. An echomail and a netmail written at the boss (crashwrite, tossed and
#    exported by crashmail) come over a binkd session; the point's binkd
#    runs `zoltmail toss` after it, as the README's binkd.conf does; the
#    reader shows both.
# 2. A reply to the echomail and one to the netmail, written in the reader,
#    go out by `zoltmail scan` (run by the reader on Alt-X) and a binkd
#    session; crashmail tosses them at the boss with their MSGID, REPLY,
#    origin, SEEN-BY and PATH, and counts no dupe.
# 3. An echomail packed into a ZIP bundle by the boss comes in the same way,
#    and the reader lists it.
# 4. Echomail of an area the point has not set up is kept in the inbound's
#    bad/ folder.
# With a fourth argument, zoltinst, the point's ZOLT.CTL, ZOLTMAIL.CFG and
# binkd.conf, its base and its folders are made by `zoltinst
# --non-interactive`, and zoltmail is found through PATH as zoltinst's files
# call it; the chain is the same.
# Every wait is bounded; the binkd processes are ended on exit.
set -u
zolt=$(realpath "$1") zoltbase=$(realpath "$2") zoltmail=$(realpath "$3")
zoltinst=""
[ $# -ge 4 ] && zoltinst=$(realpath "$4")
. "$(dirname "$0")/tmux_lib.sh"

export PATH=$PATH:/usr/sbin:/sbin
# The peers come from Debian (scripts/bootstrap installs them); zip packs the
# boss's bundle.
for peer in binkd crashmail crashwrite zip; do
  if ! command -v "$peer" >/dev/null 2>&1; then
    skip_without_peer "$peer is not installed and the chain cannot run without it (scripts/bootstrap installs binkd, crashmail and zip)"
  fi
done

boss=$work/boss
point=$work/point
boss_binkd=""
stop_boss() {
  [ -n "$boss_binkd" ] || return 0
  kill "$boss_binkd" 2>/dev/null
  wait "$boss_binkd" 2>/dev/null
  boss_binkd=""
}
trap 'stop_boss; cleanup' EXIT
# A test ended from outside (CTest's timeout) stops the boss's binkd too.
trap 'exit 1' TERM INT HUP
show_log() { echo "--- $1 ---"; cat "$1" 2>/dev/null; }

# --- The boss -------------------------------------------------------------
mkdir -p "$boss"/{inbound,unsecure,outbound,temp,new,bad,chat,sales,netmail}
# crashmail.prefs; the node line's packer is $1 ("" for bare packets).
boss_prefs() {
  cat > "$boss/crashmail.prefs" <<EOF
SYSOP "Henk Bakkerveen"
LOGFILE "$boss/crashmail.log"
LOGLEVEL 5
DUPEFILE "$boss/dupes" 200
DUPEMODE BAD
DEFAULTZONE 2
INBOUND "$boss/inbound"
OUTBOUND "$boss/outbound"
TEMPDIR "$boss/temp"
CREATEPKTDIR "$boss/temp"
PACKETDIR "$boss/outbound"
STATSFILE "$boss/stats"
IMPORTSEENBY
MSG_HIGHWATER
PACKER "ZIP" "zip -jq %a %f" "unzip -joqq %a" "PK"
AKA 2:280/1.0
DOMAIN "FidoNet"
NODE 2:280/1.7 "$1" "SECRET"
ROUTE "2:280/1.7" "2:280/1.7" 2:280/1.0
NETMAIL "NETMAIL" 2:280/1.0 MSG "$boss/netmail"
AREA "BAD" 2:280/1.0 MSG "$boss/bad"
AREA "LOCAL.CHAT" 2:280/1.0 MSG "$boss/chat"
EXPORT 2:280/1.7
AREA "HARBOUR.SALES" 2:280/1.0 MSG "$boss/sales"
EXPORT 2:280/1.7
EOF
}
boss_prefs ""
crashmail_run() { # arguments of crashmail
  (cd "$boss" && timeout 60 crashmail SETTINGS "$boss/crashmail.prefs" "$@") \
    >> "$boss/crashmail.out" 2>&1 || { show_log "$boss/crashmail.out"; fail "crashmail $*"; }
}
# Writes a message as the boss's sysop (crashwrite) and lets crashmail toss
# it, which exports it to the point. Arguments: subject, text, then
# crashwrite's own (AREA ... for echomail, TONAME/TOADDR for netmail).
boss_writes() {
  local subject=$1 text=$2
  shift 2
  printf '%s\n' "$text" > "$work/boss-text"
  (cd "$boss" && timeout 30 crashwrite DIR "$boss/new" FROMNAME "Henk Bakkerveen" \
    FROMADDR 2:280/1 SUBJECT "$subject" TEXT "$work/boss-text" "$@") >> "$boss/crashmail.out" 2>&1 ||
    fail "crashwrite $subject"
  crashmail_run TOSSDIR "$boss/new" NOSECURITY
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# The boss's binkd on a free port of 127.0.0.1; a port taken meanwhile by
# another program makes binkd end, and the next port is tried.
start_boss() {
  local attempt port
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    cat > "$boss/binkd.conf" <<EOF
domain fidonet $boss/outbound 2
address 2:280/1@fidonet
sysname "Lantern Point BBS"
sysop "Henk Bakkerveen"
location "Harbourtown"
nodeinfo 115200,TCP,BINKP
listen 127.0.0.1:$port
inbound $boss/inbound
inbound-nonsecure $boss/unsecure
temp-inbound $boss/temp
log $boss/binkd.log
loglevel 4
conlog 0
node 2:280/1.7@fidonet - SECRET
EOF
    : > "$boss/binkd.log"
    binkd -s "$boss/binkd.conf" > "$boss/binkd.out" 2>&1 &
    boss_binkd=$!
    for _ in $(seq 1 100); do
      grep -q "listen on 127.0.0.1:$port" "$boss/binkd.log" && { boss_port=$port; return 0; }
      kill -0 "$boss_binkd" 2>/dev/null || break
      sleep 0.05
    done
    stop_boss
  done
  show_log "$boss/binkd.log"
  fail "the boss's binkd did not start listening"
}

# --- The point ------------------------------------------------------------
cat > "$work/edit" <<'SH'
#!/bin/sh
# The reply: a line below the quote, above the tearline and the origin.
sed -i '0,/^--- /s//Answered from the point.\r\n--- /' "$1"
SH
chmod +x "$work/edit"
if [ -n "$zoltinst" ]; then
  mkdir -p "$work/bin"
  ln -s "$zoltmail" "$work/bin/zoltmail"
  export PATH=$work/bin:$PATH
  # binkd.conf names the boss's port: the point is set up once the boss
  # listens, as a new point would be.
  point_binkd_conf() {
    "$zoltinst" --non-interactive "$point" --name "Elin Vasko" --address 2:280/1.7 \
      --boss 2:280/1 --boss-host "127.0.0.1:$boss_port" --password SECRET \
      --area "LOCAL.CHAT:5" --origin "Elin's point at the harbour" --editor "$work/edit" \
      --quote-initials no > "$work/zoltinst.out" 2>&1 ||
      { show_log "$work/zoltinst.out"; fail "zoltinst --non-interactive"; }
  }
else
mkdir -p "$point"/{inbound,unsecure,outbound,netmail}
ln -s "$zoltmail" "$point/zoltmail"
"$zoltbase" create "$point/msgbase" >/dev/null || fail "zoltbase create"
printf '%s\r\n' "Elin Vasko" "Addresses" "2:280/1.7" "." "$point/msgbase" "$work/edit" \
  "$point" "./zoltmail toss" "./zoltmail scan" "./zoltmail pack" "./zoltmail link" \
  "Origins" "Elin's point at the harbour" "." "Areas" "  5 1 1 LOCAL.CHAT Local chat" "." \
  "Ignore from" "." "Ignore subject" "." "$point/netmail" "." "." "." N N N 0 > "$point/ZOLT.CTL"
cat > "$point/ZOLTMAIL.CFG" <<EOF
Inbound $point/inbound
Outbound $point/outbound
Boss 2:280/1
Password SECRET
DupeRing 100
Log $point/zoltmail.log
EOF
# The binkd.conf of the README's "Setting up a real point", with this
# test's folders, the boss's port, a log that says whether the session went
# well, and one try per call.
point_binkd_conf() {
  cat > "$point/binkd.conf" <<EOF
domain fidonet $point/outbound 2
address 2:280/1.7@fidonet
sysname "Elin's point"
sysop "Elin Vasko"
location "Harbourtown"
nodeinfo 115200,TCP,BINKP
inbound $point/inbound
inbound-nonsecure $point/unsecure
log $point/binkd.log
loglevel 4
conlog 0
try 1
node 2:280/1@fidonet 127.0.0.1:$boss_port SECRET
exec "sh -c 'cd $point && ./zoltmail toss'" *.pkt *.su? *.mo? *.tu? *.we? *.th? *.fr? *.sa?
EOF
}
fi
# One binkd session, started by the point.
poll() {
  : > "$point/binkd.log"
  timeout 60 binkd -p -P 2:280/1 "$point/binkd.conf" > "$point/binkd.out" 2>&1 ||
    { show_log "$point/binkd.log"; show_log "$boss/binkd.log"; fail "the point's binkd session failed"; }
  grep -q "done (to 2:280/1@fidonet, OK" "$point/binkd.log" ||
    { show_log "$point/binkd.log"; fail "no successful session with the boss"; }
}
# The text lines of a *.msg file (after its 190-byte header), CR as LF.
msg_text() { tail -c +191 "$1" | tr '\r\000' '\n\n'; }
# A text field of a *.msg header: up to its NUL (a tosser may leave bytes
# after it).
msg_field() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr '\000' '\n' | head -n 1; }
netmail_senders() { local f; for f in "$point"/netmail/*.msg; do msg_field "$f" 0 36; echo; done; }
only_msg() { # folder: the one message there other than 1.msg
  local files
  files=$(ls "$1" | grep -vx '1.msg')
  [ "$(printf '%s\n' "$files" | grep -c .)" = 1 ] || fail "$1 holds: $(ls "$1" | tr '\n' ' ')"
  echo "$1/$files"
}

# Waits until the output of the command that follows holds the text: what
# the reader stores while its editor has the terminal.
until_stored() {
  local text=$1
  shift
  for _ in $(seq 1 600); do
    "$@" 2>/dev/null | grep -aqF -- "$text" && return 0
    sleep 0.05
  done
  fail "never stored: $text"
}

start_boss
point_binkd_conf

# --- 1. Mail from the boss ------------------------------------------------
boss_writes "Ferry on Saturday" $'Hello Elin,\n\nthe ferry leaves at nine.\n\nHenk' \
  AREA LOCAL.CHAT TONAME "Elin Vasko" ORIGIN "Lantern Point BBS"
# crashwrite makes its MSGID from the clock's second: the netmail gets a
# second of its own.
second=$(date +%s)
while [ "$(date +%s)" = "$second" ]; do sleep 0.1; done
boss_writes "Your address" $'Elin,\n\nis your point number still 7?\n\nHenk' \
  TONAME "Elin Vasko" TOADDR 2:280/1.7
[ -n "$(find "$boss/outbound" -type f -name '*.flo')" ] ||
  { show_log "$boss/crashmail.out"; fail "crashmail queued nothing for the point"; }
boss_msgid=$(msg_text "$(only_msg "$boss/chat")" | sed -n 's/^\x01MSGID: //p')
[ -n "$boss_msgid" ] || fail "the boss's message has no MSGID"

poll
[ -z "$(ls "$point/inbound")" ] ||
  { show_log "$point/binkd.log"; show_log "$point/zoltmail.log"; fail "the inbound still holds: $(ls "$point/inbound")"; }
"$zoltbase" list "$point/msgbase" | grep -qF "Henk Bakkerveen | Elin Vasko | Ferry on Saturday" ||
  fail "the echomail is not in the base: $("$zoltbase" list "$point/msgbase")"
"$zoltbase" check "$point/msgbase" >/dev/null || fail "the base does not check after the toss"
tossed_netmail=$(only_msg "$point/netmail")
[ "$(msg_field "$tossed_netmail" 72 72)" = "Your address" ] || fail "the netmail is not in the folder"
boss_netmail_msgid=$(msg_text "$tossed_netmail" | sed -n 's/^\x01MSGID: //p')
[ -n "$boss_netmail_msgid" ] && [ "$boss_netmail_msgid" != "$boss_msgid" ] ||
  fail "the tossed netmail's MSGID: '$boss_netmail_msgid' (the echomail's: $boss_msgid)"

start_past_about "$point"
row 1 | grep -qF "LOCAL.CHAT" || fail "the area list"
row 1 | grep -qF "│   1│   0│   0│   1│" || fail "LOCAL.CHAT counts one unread message"
keys Enter
wait_for "Ferry on Saturday"
keys Enter
wait_for "the ferry leaves at nine."
screen | grep -qF "From   : Henk Bakkerveen" || fail "the author"
keys M-r
wait_for "New Message"
keys Enter
# The editor runs and the reply is stored; then the message is shown again.
until_stored "Elin Vasko | Henk Bakkerveen | Ferry on Saturday" "$zoltbase" list "$point/msgbase"
wait_for "@R Reply"
keys Escape
wait_for "    2│Elin Vasko"
keys Escape
wait_for "LOCAL.CHAT"
keys M-n
wait_for "Your address"
keys Enter
wait_for "is your point number still 7?"
keys M-r
wait_for "New netmail message"
keys Enter
until_stored "Elin Vasko" netmail_senders
wait_for "@R Reply"
keys Escape
wait_for "│Elin Vasko"
keys M-x
wait_for "Scan the messagebase now?"
keys Enter
# The reader runs the scan after its screen has closed: zoltmail's report
# stays on the terminal.
wait_exit
[ "$(cat "$work/status")" = 0 ] || fail "zolt's exit code $(cat "$work/status")"
wait_for "1 echomail and 1 netmail sent to 2:280/1"
[ -n "$(ls "$point/outbound")" ] ||
  { show_log "$point/zoltmail.log"; fail "zoltmail scan queued nothing for the boss"; }

# --- 2. The replies at the boss -------------------------------------------
poll
crashmail_run TOSS
grep -qE "Duplicate messages: +[1-9]" "$boss/crashmail.log" && fail "crashmail counted a dupe"
[ -z "$(ls "$boss/bad")" ] || { show_log "$boss/crashmail.log"; fail "mail went to the boss's BAD area"; }
reply=""
for f in "$boss"/chat/*.msg; do
  [ "$(msg_field "$f" 0 36)" = "Elin Vasko" ] && reply=$f
done
[ -n "$reply" ] || fail "the reply is not in the boss's area: $(ls "$boss/chat")"
text=$(msg_text "$reply")
grep -aqE $'^\x01MSGID: 2:280/1\\.7 [0-9a-f]{8}$' <<<"$text" || fail "the reply's MSGID: $(cat -v <<<"$text")"
grep -aqxF $'\x01'"REPLY: $boss_msgid" <<<"$text" || fail "the reply's REPLY: $(cat -v <<<"$text")"
grep -aqxF "Answered from the point." <<<"$text" || fail "the reply's text"
# The origin line closes the text; SEEN-BY and then PATH follow it, each
# with the boss.
last=$(grep -av '^ *$' <<<"$text" | tail -n 3)
[ "$(sed -n 1p <<<"$last")" = " * Origin: Elin's point at the harbour (2:280/1.7)" ] &&
  sed -n 2p <<<"$last" | grep -aqE '^SEEN-BY: (.* )?280/1( |$)' &&
  sed -n 3p <<<"$last" | grep -aqE $'^\x01PATH: (.* )?280/1( |$)' ||
  fail "the reply's origin, SEEN-BY and PATH: $(cat -v <<<"$text")"
[ "$(msg_field "$reply" 0 36)" = "Elin Vasko" ] && [ "$(msg_field "$reply" 36 36)" = "Henk Bakkerveen" ] ||
  fail "the reply's From and To"

answer=""
for f in "$boss"/netmail/*.msg; do
  [ "$(msg_field "$f" 0 36)" = "Elin Vasko" ] && answer=$f
done
[ -n "$answer" ] || fail "the netmail answer is not in the boss's netmail folder: $(ls "$boss/netmail")"
text=$(msg_text "$answer")
grep -aqxF "Answered from the point." <<<"$text" || fail "the netmail answer's text"
grep -aqxF $'\x01FMPT 7' <<<"$text" || fail "the netmail answer's FMPT: $(cat -v <<<"$text")"
grep -aqE $'^\x01MSGID: 2:280/1\\.7 [0-9a-f]{8}$' <<<"$text" || fail "the netmail answer's MSGID"
grep -aqxF $'\x01'"REPLY: $boss_netmail_msgid" <<<"$text" || fail "the netmail answer's REPLY: $(cat -v <<<"$text")"
[ "$(msg_field "$answer" 36 36)" = "Henk Bakkerveen" ] || fail "the netmail answer's To"

# --- 3. A ZIP bundle ------------------------------------------------------
boss_prefs ZIP
boss_writes "Cake" $'Who brings the cake?\n\nHenk' AREA LOCAL.CHAT TONAME All ORIGIN "Lantern Point BBS"
find "$boss/outbound" -type f -name '*.[mtwfs][ouehra][0-9]' | grep -q . ||
  fail "crashmail made no bundle: $(find "$boss/outbound" -type f)"
poll
[ -z "$(ls "$point/inbound")" ] || fail "the inbound still holds: $(ls "$point/inbound")"
"$zoltbase" list "$point/msgbase" | grep -qF "Henk Bakkerveen | All | Cake" ||
  fail "the bundled echomail is not in the base: $("$zoltbase" list "$point/msgbase")"
"$zoltbase" check "$point/msgbase" >/dev/null || fail "the base does not check after the bundle"

# --- 4. An area the point has not set up ---------------------------------
# Its echomail stays in a packet under the inbound's bad/ (ZOLTMAIL.CFG has
# no BadBoard), to be tossed once the area is there.
boss_writes "Boat for sale" $'A small rowing boat, blue.\n\nHenk' AREA HARBOUR.SALES TONAME All \
  ORIGIN "Lantern Point BBS"
poll
kept=$(find "$point/inbound/bad" -type f 2>/dev/null)
[ -n "$kept" ] && grep -aqF "AREA:HARBOUR.SALES" $kept ||
  fail "the echomail of an unknown area is not kept under inbound/bad/: $(find "$point/inbound")"
"$zoltbase" list "$point/msgbase" | grep -qF "Boat for sale" && fail "the unknown area's echomail went into the base"
stop_boss
t kill-session -t "$session"
rm -f "$work/status"
start_past_about "$point"
keys Enter
wait_for "Cake"
screen | grep -qF "    3│Henk Bakkerveen" || fail "the bundled message's row"
keys M-x
expect_clean_exit
echo "PASS: echomail and netmail both ways, a ZIP bundle and an unknown area between crashmail and zoltmail over binkd"
