#!/usr/bin/env bash
# man_pages_test.sh PAGE...
#
# Each manual page formats without a warning from groff (unknown macros, bad escapes,
# lines that cannot be broken), as `man` shows it and lintian checks it.
set -euo pipefail
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page:" >&2
    echo "$warnings" >&2
    exit 1
  fi
  text=$(LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | col -b)
  name=$(sed -n '/^NAME/{n;p;q}' <<<"$text")
  [ -n "$name" ] || { echo "FAIL: $page has no NAME line" >&2; exit 1; }
  echo "ok:$name"
done
