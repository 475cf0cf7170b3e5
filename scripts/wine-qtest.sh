#!/usr/bin/env bash
# Runs a QtTest executable under Wine and prints its log. A console program
# under Wine whose output is not a console has QtTest send the log to the
# debugger instead, so ctest would show nothing of a failure; the log goes
# to a file and is printed from there.
#   scripts/wine-qtest.sh TEST_EXE [ARGS...]
set -u
exe=$1
shift
log=$(mktemp "${TMPDIR:-/tmp}/qtest.XXXXXX")
trap 'rm -f "$log"' EXIT
wine "$exe" -o "Z:${log//\//\\},txt" "$@" </dev/null
rc=$?
cat "$log"
exit $rc
