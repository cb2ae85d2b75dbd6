# What the command line says about itself: --version, per-command help, the manual page and the
# bash completion, all written from the command definitions.

# Every command name, from the program's own list.
docs_commands() {
  "$CLI" help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p'
}

test_docs_version_names_the_release() {
  run_cli --version
  expect_eq "$RC" 0 "exit status"
  [[ "$OUT" =~ ^Crumbwise\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version line: [$OUT]"
  expect_eq "$ERR" "" "stderr"
}

# --help wins over what the command would refuse: a required option or argument left out (sales,
# generate, import), a hand-written usage (bulk, scale), choices (profit-csv).
test_docs_help_is_the_same_both_ways_and_shows_the_usage_line() {
  local c usage
  for c in sales generate import bulk scale profit-csv; do
    run_cli help "$c"
    expect_eq "$RC" 0 "help $c exit status"
    local by_help="$OUT"
    run_cli --data-dir "$TMPDIR_TEST/none" "$c" --help
    expect_eq "$RC" 0 "$c --help exit status"
    expect_eq "$OUT" "$by_help" "$c --help and help $c"
    # The help's usage line is the one bad usage prints.
    run_cli --data-dir "$TMPDIR_TEST/none" "$c" --no-such-option
    usage=$(printf '%s\n' "$ERR" | tail -n 1)
    expect_eq "$(printf '%s\n' "$by_help" | head -n 1)" "$usage" "usage line of $c"
  done
  [ -e "$TMPDIR_TEST/none" ] && fail "asking for help created the data folder"
}

test_docs_help_bulk_explains_its_arguments_and_options() {
  run_cli help bulk
  expect_eq "$(printf '%s\n' "$OUT" | head -n 1)" \
    "usage: crumbwise-cli [--data-dir DIR] bulk (RECIPE_ID=BATCHES [RECIPE_ID=BATCHES …] | --event EVENT_ID) [--pdf FILE]" \
    "usage line"
  local want
  for want in "combined shopping and mixing list" "  RECIPE_ID=BATCHES" "  --event EVENT_ID" "  --pdf FILE" \
              "printable tick-box checklist"; do
    [[ "$OUT" == *"$want"* ]] || fail "help bulk lacks [$want]"
  done
  run_cli help profit
  [[ "$OUT" == *"  --timeframe Weekly|Monthly|Yearly"* ]] || fail "help profit lacks the timeframe choices: $OUT"
}

test_docs_help_without_a_command_and_for_an_unknown_one() {
  run_cli help
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | head -n 1)" "usage: crumbwise-cli [--data-dir DIR] COMMAND [ARGS]" "first line"
  run_cli --help
  local top="$OUT"
  run_cli help
  expect_eq "$OUT" "$top" "help and --help"
  run_cli help nope
  expect_eq "$RC" 2 "unknown command exit status"
  expect_eq "$(printf '%s\n' "$ERR" | head -n 1)" "unknown command: nope" "message"
}

test_docs_help_as_an_option_value_is_just_a_value() {
  # --search takes "--help" as the text to look for; the command runs.
  run_cli --data-dir "$TMPDIR_TEST/none" sales --search --help --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"events":[],"totals":{"estimatedRevenue":0.0,"estimatedCogs":0.0,"estimatedProfit":0.0,"actualRevenue":0.0,"actualCogs":0.0,"actualProfit":0.0}}' "output"
}

test_docs_manual_page_shows_every_command_without_warnings() {
  command -v man >/dev/null || { fail "man is not installed (make deps installs man-db)"; return; }
  local page="$TMPDIR_TEST/crumbwise-cli.1" text c
  "$CLI" --manual-page >"$page" || fail "--manual-page failed"
  # As lintian reads manual pages: any groff or man warning is a fault.
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  expect_eq "$warnings" "" "man warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -bx)
  for c in $(docs_commands); do
    grep -qx "   $c" <<<"$text" || fail "no section for $c"
    grep -Eq "^       crumbwise-cli +$c( |$)" <<<"$text" || fail "no synopsis for $c"
  done
  local heading
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
    grep -qx "$heading" <<<"$text" || fail "no $heading section"
  done
  grep -q -- "--timeframe Weekly|Monthly|Yearly" <<<"$text" || fail "profit's choices are missing"
  grep -q "preferences.sqlite3" <<<"$text" || fail "the data folder's files are missing"
}

# Completes the words given (the last is the one under the cursor) with the generated script.
docs_complete() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _crumbwise_cli
  printf '%s\n' "${COMPREPLY[@]}"
}

test_docs_bash_completion() {
  local script="$TMPDIR_TEST/crumbwise-cli.bash"
  "$CLI" --bash-completion >"$script" || fail "--bash-completion failed"
  (
    # shellcheck source=/dev/null
    source "$script"
    expect_eq "$(complete -p crumbwise-cli)" "complete -F _crumbwise_cli crumbwise-cli" "registration"

    expect_eq "$(docs_complete crumbwise-cli pro)" $'product-cogs\nprofit\nprofit-csv\nprofit-report' "pro"
    expect_eq "$(docs_complete crumbwise-cli prof)" $'profit\nprofit-csv\nprofit-report' "prof"
    expect_eq "$(docs_complete crumbwise-cli "")" "$(docs_commands)" "every command"
    expect_eq "$(docs_complete crumbwise-cli --data-dir /x profit --timeframe "")" $'Weekly\nMonthly\nYearly' \
      "--timeframe after --data-dir"
    expect_eq "$(docs_complete crumbwise-cli profit-csv --channel Farm)" 'Farmers\ Market' "a choice with a space"
    expect_eq "$(docs_complete crumbwise-cli profit-csv --sort r)" "revenue" "--sort"
    expect_eq "$(docs_complete crumbwise-cli list "")" $'recipes\npantry\nevents\npackaging' "list's words"
    expect_eq "$(docs_complete crumbwise-cli help profit-r)" "profit-report" "help takes a command"
    expect_eq "$(docs_complete crumbwise-cli -)" $'--data-dir\n--help\n--version' "global options"
    expect_eq "$(docs_complete crumbwise-cli scale r1 --s)" $'--servings\n--save' "a command's options"
    # An option's value is not an argument: after --timeframe Weekly the cursor is on no argument.
    expect_eq "$(docs_complete crumbwise-cli profit --timeframe Weekly --j)" "--json" "after a value"

    mkdir -p "$TMPDIR_TEST/files/backups"
    touch "$TMPDIR_TEST/files/backup.json"
    expect_eq "$(docs_complete crumbwise-cli import "$TMPDIR_TEST/files/back" | sort)" \
      "$TMPDIR_TEST/files/backup.json"$'\n'"$TMPDIR_TEST/files/backups" "a file argument"
    expect_eq "$(docs_complete crumbwise-cli event-report e1 --pdf "$TMPDIR_TEST/files/backup.")" \
      "$TMPDIR_TEST/files/backup.json" "a file option"
    expect_eq "$(docs_complete crumbwise-cli --data-dir "$TMPDIR_TEST/files/back")" "$TMPDIR_TEST/files/backups" \
      "the data folder takes folders only"
    exit "$CURRENT_FAILED"
  ) || CURRENT_FAILED=1
}
