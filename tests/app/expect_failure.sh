#!/usr/bin/env bash
# Runs a command that must fail with status 1 and print one line with TEXT on its error output.
# usage: expect_failure.sh TEXT COMMAND [ARGS...]
set -uo pipefail
text=$1
shift
errors=$("$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
  echo "expect_failure: status $status, not 1" >&2
  exit 1
fi
if [ "$(grep -c -F -- "$text" <<<"$errors")" -ne 1 ]; then
  echo "expect_failure: no one line saying \"$text\"; the errors were:" >&2
  echo "$errors" >&2
  exit 1
fi
