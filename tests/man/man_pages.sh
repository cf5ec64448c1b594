#!/usr/bin/env bash
# The installed man pages stand alone: they render, name no file of the source tree, and the
# tool's page lists every exit status the tool has.
#
#   tests/man/man_pages.sh MAN_DIR
set -euo pipefail
dir=$1
fail=0
for page in "$dir"/*.[0-9]; do
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -bx)
  [ -n "$text" ] || { echo "$(basename "$page") does not render" >&2; fail=1; continue; }
  if grep -nE '(^|[^[:alnum:]/._-])(docs|src|tests|tools|cmake|debian)/' <<<"$text" >&2; then
    echo "$(basename "$page") names a file of the source tree (above)" >&2
    fail=1
  fi
done
# The tool's exit statuses, each an entry of its EXIT STATUS section.
statuses=$(MANWIDTH=200 man -l "$dir/tvxdlg.1" 2>/dev/null | col -bx |
  awk '/^EXIT STATUS/ { on = 1; next } on && /^[A-Z]/ { exit } on && /^ +[0-9]+$/ { print $1 }' | tr '\n' ' ')
[ "$statuses" = "0 1 2 3 " ] || { echo "tvxdlg(1) lists the exit statuses '$statuses', not '0 1 2 3 '" >&2; fail=1; }
exit $fail
