# Helpers for the real-terminal scenarios: a private tmux server, a session
# at 80x25 (named by $session, "zolt" unless the scenario sets it), and waits
# on what the screen shows. Sourced by the scenarios.
# A missing peer skips the test (77), or fails it where ZOLT_REQUIRE_PEERS=1
# says every peer must be installed.
skip_without_peer() {
  if [ "${ZOLT_REQUIRE_PEERS:-}" = 1 ]; then
    echo "FAIL: $1 (ZOLT_REQUIRE_PEERS=1)"
    exit 1
  fi
  echo "SKIP: $1"
  exit 77
}
if ! command -v tmux >/dev/null 2>&1; then
  skip_without_peer "tmux is not installed"
fi
unset TMUX
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d /tmp/zolt-e2e-XXXXXX)
sock="zolt-e2e-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT
# A session of its own keeps the server up while a scenario ends one session
# and starts the next: a server exits with its last session, and a session
# asked for meanwhile fails with "server exited unexpectedly". It ends by
# itself after ten minutes, should a killed scenario leave the server behind.
t new-session -d -s keep-server "sleep 600"
session=${session:-zolt}
screen() { t capture-pane -p -t "$session"; }
fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen 2>/dev/null
  exit 1
}
# The waits give up after 30 seconds: long enough for the sanitized build on
# a loaded machine, and a failing scenario still ends in good time.
wait_for() {
  for _ in $(seq 1 600); do
    screen 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen never showed: $1"
}
# After a key that starts an external program (the editor, toss, scan), the
# screen empties as soon as the program has the terminal: a wait_gone is met
# then. Wait for what the reader shows afterwards before the next key, or that
# key is typed while the program runs and the terminal echoes it on the
# shell's screen (seen again when zolt ends).
wait_gone() {
  for _ in $(seq 1 600); do
    screen 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "screen still shows: $1"
}
# Row N (0-based) of the screen.
row() { screen | sed -n "$(($1 + 1))p"; }
# Characters START (0-based) to START+LEN-1 of row N.
cols() { local line; line=$(row "$1"); printf '%s' "${line:$2:$3}"; }
keys() { t send-keys -t "$session" "$@"; }
# Starts zolt in directory $1; its exit code goes to $work/status. What it
# prints after its screen has closed stays in the pane (the terminal's
# alternate screen is gone by then).
start_zolt() {
  t new-session -d -s "$session" -x 80 -y 25 \
    "cd '$1' && env TERM=xterm-256color '$zolt'; echo \$? > '$work/status'; sleep 30"
}
# Starts zolt in directory $1 and closes the About box it opens with.
start_past_about() {
  start_zolt "$1"
  wait_for "About"
  keys Escape
  wait_gone "About"
}
wait_exit() {
  for _ in $(seq 1 600); do
    [ -s "$work/status" ] && return 0
    sleep 0.05
  done
  fail "zolt did not end"
}
expect_clean_exit() {
  wait_exit
  [ "$(cat "$work/status")" = 0 ] || fail "exit code $(cat "$work/status")"
  # Nothing printed after the screen closed: no lost-memory report.
  [ -z "$(screen | tr -d ' \n')" ] || fail "zolt printed something after closing its screen"
  return 0
}
# Makes a point in directory $1: tools/, netmail/, an empty base in msgbase/
# (with the messages of file $2 posted when it is given) and a ZOLT.CTL with
# the area lines that follow (LOCAL.CHAT on board 5 when there are none).
# The editor and the toss, scan and pack commands are vi, toss, scan and pack
# unless point_editor, point_toss, point_scan or point_pack say otherwise.
make_point() {
  local dir=$1 messages=${2:-}
  shift; [ $# -gt 0 ] && shift
  [ $# -gt 0 ] || set -- "  5 1 1 LOCAL.CHAT Local chat"
  mkdir -p "$dir/tools" "$dir/netmail"
  "$zoltbase" create "$dir/msgbase" >/dev/null || fail "zoltbase create"
  if [ -n "$messages" ]; then
    "$zoltbase" post "$dir/msgbase" "$messages" >/dev/null || fail "zoltbase post"
  fi
  printf '%s\r\n' "Test Point" "AKAs" "2:280/1.7" "." "$dir/msgbase" "${point_editor:-vi}" \
    "$dir/tools" "${point_toss:-toss}" "${point_scan:-scan}" "${point_pack:-pack}" link \
    "Origins" "Testing" "." "Areas" "$@" "." "Ignore" "." "Ignore" "." \
    "$dir/netmail" "." "." "." N N N reserved > "$dir/ZOLT.CTL"
}
# Makes the demo point in directory $1 (inside the build folder $build) with
# demo/make-point; its report goes to $work/make-point.log, shown on failure.
make_demo_point() {
  "$(dirname "${BASH_SOURCE[0]}")/../../demo/make-point" "$build" "$1" > "$work/make-point.log" 2>&1 || {
    cat "$work/make-point.log"
    fail "make-point"
  }
}
