#!/usr/bin/env bash
# Runs every tests/cli/test_*.sh against the given crumbwise-cli binary.
# Each test file defines functions named test_*; helpers below check output and exit codes.
set -u
CLI="$1"
here="$(cd "$(dirname "$0")" && pwd)"
passed=0; failed=0

fail() { echo "FAIL: $CURRENT_TEST: $*" >&2; CURRENT_FAILED=1; }
# expect_eq ACTUAL EXPECTED [WHAT]
expect_eq() { if [ "$1" != "$2" ]; then fail "${3:-value}: expected [$2] got [$1]"; fi; }
# expect_plain_letters TEXT [WHAT]: no ligature character (ﬁ, ﬂ, …) in text read back from a PDF.
# grep -F compares bytes, so this holds in any locale.
expect_plain_letters() {
  if printf '%s' "$1" | grep -qF -e 'ﬀ' -e 'ﬁ' -e 'ﬂ' -e 'ﬃ' -e 'ﬄ' -e 'ﬅ' -e 'ﬆ'; then
    fail "${2:-PDF text}: ligature characters in: $1"
  fi
}
# run_cli ARGS... : sets OUT, ERR, RC
run_cli() {
  local o e; o=$(mktemp); e=$(mktemp)
  "$CLI" "$@" >"$o" 2>"$e"; RC=$?
  OUT=$(cat "$o"); ERR=$(cat "$e"); rm -f "$o" "$e"
}

for f in "$here"/test_*.sh; do
  [ -e "$f" ] || continue
  # shellcheck source=/dev/null
  source "$f"
done

for t in $(declare -F | awk '{print $3}' | grep '^test_' | sort); do
  CURRENT_TEST="$t"; CURRENT_FAILED=0
  TMPDIR_TEST=$(mktemp -d)
  "$t"
  rm -rf "$TMPDIR_TEST"
  if [ "$CURRENT_FAILED" -eq 0 ]; then passed=$((passed+1)); else failed=$((failed+1)); fi
done
echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
