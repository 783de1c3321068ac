#!/usr/bin/env bash
# A scenario whose peer is missing (here tmux, with an empty PATH) skips
# itself with 77, and fails with 1 once ZOLT_REQUIRE_PEERS=1 says every peer
# must be installed.
set -u
lib=$(dirname "$0")/tmux_lib.sh
fail() { echo "FAIL: $*"; exit 1; }
# ZOLT_REQUIRE_PEERS | exit status | what is printed
cases=(
  "|77|SKIP: tmux is not installed"
  "0|77|SKIP: tmux is not installed"
  "1|1|FAIL: tmux is not installed (ZOLT_REQUIRE_PEERS=1)"
)
for case in "${cases[@]}"; do
  IFS='|' read -r required code expected <<< "$case"
  # shellcheck disable=SC2016  # $1 is the inner shell's
  out=$(env -i PATH=/nonexistent ZOLT_REQUIRE_PEERS="$required" /bin/bash -c '. "$1"' lib "$lib" 2>&1)
  status=$?
  [ "$status" -eq "$code" ] || fail "ZOLT_REQUIRE_PEERS='$required' gave $status, not $code: $out"
  [ "$out" = "$expected" ] || fail "ZOLT_REQUIRE_PEERS='$required' printed: $out"
done
echo "PASS"
