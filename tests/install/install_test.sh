#!/usr/bin/env bash
# install_test.sh BUILD_DIR VERSION: installs BUILD_DIR into a temporary
# prefix and checks what landed there.
set -u
build=$1 version=$2
prefix=$(mktemp -d /tmp/zolt-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install"; }
rm -f "$prefix.log"

for program in zolt zoltnc zoltbase zoltmail zoltinst; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  [ -s "$prefix/share/man/man1/$program.1.gz" ] || fail "the manual page of $program is missing"
  gzip -t "$prefix/share/man/man1/$program.1.gz" || fail "$program.1.gz is not gzip"
  out=$("$prefix/bin/$program" --version) || fail "$program --version failed"
  [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
  "$prefix/bin/$program" --help | grep -q "^Usage: $program" || fail "$program --help"
done
# The reader takes no other argument.
"$prefix/bin/zolt" --bogus > /dev/null 2> "$prefix/err.txt"
[ $? -eq 2 ] || fail "zolt --bogus should exit with 2"
grep -qF "zolt: unexpected argument '--bogus'" "$prefix/err.txt" || fail "zolt --bogus: $(cat "$prefix/err.txt")"
rm -f "$prefix/err.txt"
doc=$prefix/share/doc/zolt
for file in copyright changelog.gz README.md; do
  [ -s "$doc/$file" ] || fail "share/doc/zolt/$file is missing"
done
# The samples and the demo point's sources are data, in share/zolt.
data=$prefix/share/zolt
for file in ZOLT.CTL.sample ZOLTMAIL.CFG.sample demo/make-point demo/ZOLT.CTL.in \
            demo/nodelist/DEMONET.336 demo/messages/1-local-chat.txt; do
  [ -s "$data/$file" ] || fail "share/zolt/$file is missing"
done
[ -e "$doc/demo" ] && fail "the demo point's sources should not be under share/doc/zolt"
# The licence, in Debian's machine-readable copyright format.
head -n 1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not in the machine-readable format"
grep -qx "License: Expat" "$doc/copyright" || fail "copyright does not give the MIT (Expat) licence"
grep -qF "Permission is hereby granted, free of charge" "$doc/copyright" || fail "copyright lacks the licence text"
[ -e "$data/demo/CMakeLists.txt" ] && fail "the demo's build file should not be installed"
# Nothing but the five programs in bin/, no test or benchmark.
[ "$(ls "$prefix/bin" | tr "\n" " ")" = "zolt zoltbase zoltinst zoltmail zoltnc " ] || fail "bin/ holds: $(ls "$prefix/bin")"
# The installed zoltinst sets up a point the installed reader's files agree with.
point=$prefix/point
"$prefix/bin/zoltinst" --non-interactive "$point" --name "Jane Point" --address 2:280/1.7 \
  --boss 2:280/1 --boss-host 127.0.0.1 --password SECRET --area LOCAL.CHAT:1 > "$prefix/zoltinst.log" 2>&1 ||
  { cat "$prefix/zoltinst.log"; fail "zoltinst --non-interactive"; }
for file in ZOLT.CTL ZOLTMAIL.CFG binkd.conf msgbase/MSGINFO.BBS; do
  [ -s "$point/$file" ] || fail "zoltinst made no $file"
done
"$prefix/bin/zoltbase" check "$point/msgbase" > /dev/null || fail "zoltinst's base is not consistent"
# The demo point can be made from the installed sources with the installed
# tools. Without VISUAL and EDITOR it names the editor it finds first,
# sensible-editor here (a stand-in on the PATH).
demo=$prefix/demo-point
mkdir -p "$demo" "$prefix/fakebin"
printf '#!/bin/sh\nexit 0\n' > "$prefix/fakebin/sensible-editor"
chmod +x "$prefix/fakebin/sensible-editor"
env -u VISUAL -u EDITOR PATH="$prefix/fakebin:$PATH" \
  ZOLTBASE=$prefix/bin/zoltbase ZOLTNC=$prefix/bin/zoltnc ZOLTMAIL=$prefix/bin/zoltmail "$data/demo/make-point" "$demo" "$demo/point" \
  > "$demo/make-point.log" 2>&1 || { cat "$demo/make-point.log"; fail "make-point from share/zolt/demo"; }
tr -d "\r" < "$demo/point/ZOLT.CTL" | grep -qx "sensible-editor" || fail "the demo point's editor line is not sensible-editor"
for file in ZOLT.CTL ZOLTMAIL.CFG ZOLTNAME.NL msgbase/MSGHDR.BBS inbound/2b0c1218.pkt tools/zoltmail; do
  [ -s "$demo/point/$file" ] || fail "the installed demo point has no $file"
done
# Its toss line runs the installed zoltmail on the boss's packet.
(cd "$demo/point" && tools/zoltmail toss > "$demo/toss.log" 2>&1) || { cat "$demo/toss.log"; fail "the demo point's toss"; }
[ -z "$(ls "$demo/point/inbound")" ] || fail "the installed zoltmail left $(ls "$demo/point/inbound") in the inbound"
# The man pages are found through the prefix.
if command -v man >/dev/null 2>&1; then
  MANPATH=$prefix/share/man man -w zoltnc >/dev/null 2>&1 || fail "man does not find zoltnc(1)"
fi
echo "PASS"
