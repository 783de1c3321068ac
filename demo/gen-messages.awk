# Called by demo/gen-messages with the cast file and all content files (CP437).
# mawk-compatible: no gawk extensions.

function fail(msg) { print "gen-messages: " msg > "/dev/stderr"; failed = 1; exit 1 }

function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }

# "2:280/1.7" -> "280/1": the net/node form that PATH lines use.
function net_node(addr,    a) {
  a = addr
  sub(/^[0-9]+:/, "", a)
  sub(/\.[0-9]+$/, "", a)
  return a
}

# "2:280/1.7" -> "2:280/1".
function zone_net_node(addr,    a) {
  a = addr
  sub(/\.[0-9]+$/, "", a)
  return a
}

# The serial of a MSGID, made from the posting time the way the demo user's
# reader makes its own (365-day years, 30-day months), so that the numbers
# look alike across the base.
function serial(date, time, n,    mm, dd, yy, hh, mi, ss, v) {
  mm = substr(date, 1, 2) + 0; dd = substr(date, 4, 2) + 0; yy = substr(date, 7, 2) + 0
  hh = substr(time, 1, 2) + 0; mi = substr(time, 4, 2) + 0; ss = (n * 13) % 60
  v = (yy + 1900 - 1970) * 31536000 + mm * 2592000 + dd * 86400 + hh * 3600 + mi * 60 + ss
  return sprintf("%08x", v)
}

function attr_value(words,    n, w, i, v) {
  v = 0
  n = split(words, w, /[ \t]+/)
  for (i = 1; i <= n; i++) {
    if (w[i] == "") continue
    else if (w[i] == "read") v = or_bits(v, 16)
    else if (w[i] == "deleted") v = or_bits(v, 17)
    else if (w[i] == "private") v = or_bits(v, 8)
    else if (w[i] == "unmoved") v = or_bits(v, 32)
    else if (w[i] == "local") v = or_bits(v, 64)
    else fail("unknown attribute '" w[i] "' in message " cur)
  }
  return v
}

# Bitwise or of two small non-negative numbers (mawk has no or()).
function or_bits(a, b,    r, bit) {
  r = 0
  for (bit = 1; bit <= 128; bit *= 2)
    if (int(a / bit) % 2 == 1 || int(b / bit) % 2 == 1) r += bit
  return r
}

function sort_key(i) {
  return substr(mdate[i], 7, 2) substr(mdate[i], 1, 2) substr(mdate[i], 4, 2) mtime[i]
}

# Puts the messages of file f (indices fstart[f]..fend[f]) into date order,
# keeping the written order for equal times.
function sort_file(f,    i, j, t) {
  for (i = fstart[f] + 1; i <= fend[f]; i++) {
    t = order[i]
    for (j = i - 1; j >= fstart[f] && sort_key(order[j]) > sort_key(t); j--)
      order[j + 1] = order[j]
    order[j + 1] = t
  }
}

FNR == 1 { fileno++ }

# The cast: name|address|program|origin.
fileno == 1 {
  if ($0 ~ /^#/ || $0 ~ /^[ \t]*$/) next
  n = split($0, c, "|")
  if (n != 4) fail("bad cast line: " $0)
  addr[c[1]] = c[2]; prog[c[1]] = c[3]; orig[c[1]] = c[4]
  next
}

/^@@file / {
  nfiles++
  fname[nfiles] = substr($0, 8)
  fstart[nfiles] = nmsgs + 1
  fend[nfiles] = nmsgs
  inbody = 0; cur = ""
  next
}

cur == "" && /^#/ { next }
cur == "" && /^board / { fboard[nfiles] = $2 + 0; next }
cur == "" && /^[ \t]*$/ { next }

/^@ / {
  cur = trim(substr($0, 3))
  if (cur in index_of) fail("message id used twice: " cur)
  nmsgs++
  index_of[cur] = nmsgs
  id[nmsgs] = cur
  order[nmsgs] = nmsgs
  mfile[nmsgs] = nfiles
  fend[nfiles] = nmsgs
  nlines[nmsgs] = 0
  inbody = 0
  next
}

cur == "" { fail("text outside a message in " fname[nfiles] ": " $0) }

!inbody {
  if ($0 ~ /^[ \t]*$/) { inbody = 1; next }
  key = $0; sub(/:.*/, "", key)
  val = $0; sub(/^[^:]*:/, "", val); val = trim(val)
  if (key == "from") mfrom[nmsgs] = val
  else if (key == "to") mto[nmsgs] = val
  else if (key == "subj") msubj[nmsgs] = val
  else if (key == "date") { split(val, dt, " "); mdate[nmsgs] = dt[1]; mtime[nmsgs] = dt[2] }
  else if (key == "attr") mattr[nmsgs] = attr_value(val)
  else if (key == "re") mre[nmsgs] = val
  else if (key == "chrs") mchrs[nmsgs] = 1
  else fail("unknown header '" key "' in message " cur)
  next
}

{ body[nmsgs, ++nlines[nmsgs]] = $0 }

END {
  if (failed) exit 1
  for (f = 1; f <= nfiles; f++) {
    if (!(f in fboard)) fail("no board line in " fname[f])
    sort_file(f)
  }

  # Numbers in posting order; check every message before anything is written.
  num = 0
  for (k = 1; k <= nmsgs; k++) {
    i = order[k]
    number[i] = ++num
    if (!(mfrom[i] in addr)) fail("author of " id[i] " is not in the cast: " mfrom[i])
    if (mto[i] == "" || msubj[i] == "" || mdate[i] !~ /^[0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ ||
        mtime[i] !~ /^[0-9][0-9]:[0-9][0-9]$/)
      fail("message " id[i] " lacks to, subj or a date mm-dd-yy hh:mm")
    while (nlines[i] > 0 && body[i, nlines[i]] ~ /^[ \t]*$/) nlines[i]--
  }
  for (i = 1; i <= nmsgs; i++) {
    msgid[i] = addr[mfrom[i]] " " serial(mdate[i], mtime[i], number[i])
    prev[i] = 0; next_[i] = 0
  }
  for (k = 1; k <= nmsgs; k++) {
    i = order[k]
    if (mre[i] == "") continue
    if (!(mre[i] in index_of)) fail(id[i] " answers an unknown message " mre[i])
    p = index_of[mre[i]]
    if (mfile[p] != mfile[i]) fail(id[i] " answers a message of another area")
    if (number[p] >= number[i]) fail(id[i] " is dated before the message it answers")
    prev[i] = number[p]
    if (next_[p] == 0) next_[p] = number[i]
  }

  for (f = 1; f <= nfiles; f++) {
    path = out "/" fname[f] ".txt"
    printf "" > path
    printf "# %s: messages %d to %d, written by demo/gen-messages from demo/content/%s.in\r\n", \
      fname[f], number[order[fstart[f]]], number[order[fend[f]]], fname[f] > path
    for (k = fstart[f]; k <= fend[f]; k++) emit(order[k], path, fboard[f], k == fstart[f])
    close(path)
  }
}

# One message in the base tool's format: "Key: value" lines, a blank line,
# the body, and a "%%" line between messages. "^A" at the start of a body
# line stands for the byte 01h of a control line.
function emit(i, path, board, first,    own, a, l) {
  own = (prog[mfrom[i]] ~ /^ZOLT /)
  a = addr[mfrom[i]]
  if (!first) printf "%%%%\r\n" > path
  printf "# %d: %s\r\n", number[i], id[i] > path
  printf "Board: %d\r\n", board > path
  printf "From: %s\r\n", mfrom[i] > path
  printf "To: %s\r\n", mto[i] > path
  printf "Subject: %s\r\n", msubj[i] > path
  printf "Date: %s\r\n", mdate[i] > path
  printf "Time: %s\r\n", mtime[i] > path
  printf "Attr: 0x%02x\r\n", mattr[i] + 0 > path
  printf "Prev: %d\r\n", prev[i] > path
  printf "Next: %d\r\n", next_[i] > path
  printf "Orig: %s\r\n", zone_net_node(a) > path
  printf "\r\n" > path
  printf "^AMSGID: %s\r\n", msgid[i] > path
  if (mre[i] != "") printf "^AREPLY: %s\r\n", msgid[index_of[mre[i]]] > path
  printf "^APID: %s\r\n", prog[mfrom[i]] > path
  if (mchrs[i]) printf "^ACHRS: IBMPC 2\r\n" > path
  # The demo user's reader leaves an empty line after its control lines.
  if (own) printf "\r\n" > path
  for (l = 1; l <= nlines[i]; l++) printf "%s\r\n", body[i, l] > path
  printf "\r\n--- %s\r\n", prog[mfrom[i]] > path
  printf " * Origin: %s (%s)\r\n", orig[mfrom[i]], a > path
  if (net_node(a) != "280/1") printf "^APATH: %s 280/1\r\n", net_node(a) > path
}
