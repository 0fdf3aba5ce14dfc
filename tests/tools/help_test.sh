#!/usr/bin/env bash
# help_test.sh NAME PROGRAM
#
# `PROGRAM --help` (and -h) prints the tool's usage, starting "usage: NAME", on standard
# output, says nothing on standard error and ends with status 0. A wrong command line
# prints the same usage at the end of standard error instead, with status 2.
set -euo pipefail
name=$1 program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL ($name): $1" >&2
  for stream in out err; do
    echo "--- std$stream:" >&2
    cat "$work/$stream" >&2 || true
  done
  exit 1
}

for option in --help -h; do
  status=0
  "$program" "$option" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
  [ ! -s "$work/err" ] || fail "$option: wrote to standard error"
  head -n 1 "$work/out" | grep -q "^usage: $name " || fail "$option: no 'usage: $name' line first"
done
cp "$work/out" "$work/usage"

status=0
"$program" --no-such-option >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a wrong command line: exit status $status, expected 2"
[ ! -s "$work/out" ] || fail "a wrong command line: wrote to standard output"
tail -n "$(wc -l <"$work/usage")" "$work/err" | cmp -s - "$work/usage" ||
  fail "a wrong command line: standard error does not end with the usage"
echo "ok: $(head -n 1 "$work/usage")"
