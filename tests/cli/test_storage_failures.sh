# A data folder that cannot be read is an error: exit 1 with one line on standard error and nothing
# on standard output, never an empty list.

# Runs the command as an unprivileged user when the tests run as root, so file modes apply.
run_cli_unprivileged() {
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    local o e; o=$(mktemp); e=$(mktemp); chmod 666 "$o" "$e"
    setpriv --reuid=65534 --regid=65534 --clear-groups "$CLI" "$@" >"$o" 2>"$e"; RC=$?
    OUT=$(cat "$o"); ERR=$(cat "$e"); rm -f "$o" "$e"
  else
    run_cli "$@"
  fi
}

expect_one_line_failure() {
  expect_eq "$RC" 1 "$1 exit status"
  expect_eq "$OUT" "" "$1 output"
  expect_eq "$(printf '%s\n' "$ERR" | wc -l | tr -d ' ')" 1 "$1 message lines"
  [ -n "$ERR" ] || fail "$1 gave no message"
}

test_failures_store_that_is_not_a_database() {
  local d="$TMPDIR_TEST/notdb"
  mkdir -p "$d"
  head -c 8192 /dev/urandom >"$d/preferences.sqlite3"
  cp "$d/preferences.sqlite3" "$TMPDIR_TEST/before"
  local args
  for args in "list recipes" "list pantry" "list events" "stats" "show recipes" "recipe-cost r1" \
              "generate --events 2"; do
    # shellcheck disable=SC2086
    run_cli --data-dir "$d" $args
    expect_one_line_failure "$args"
  done
  case "$ERR" in *"not a database"*) ;; *) fail "the message does not say why: $ERR" ;; esac
  cmp -s "$d/preferences.sqlite3" "$TMPDIR_TEST/before" || fail "the store file was changed"
}

test_failures_store_without_its_table() {
  local d="$TMPDIR_TEST/notable"
  mkdir -p "$d"
  sqlite3 "$d/preferences.sqlite3" "CREATE TABLE other(x); INSERT INTO other VALUES (1);"
  run_cli --data-dir "$d" list recipes
  expect_one_line_failure "list recipes"
  case "$ERR" in *"preferences table is missing"*|*"no such table"*) ;; *) fail "unclear message: $ERR" ;; esac
  run_cli --data-dir "$d" generate --events 2
  expect_one_line_failure "generate"
  expect_eq "$(sqlite3 "$d/preferences.sqlite3" "SELECT count(*) FROM sqlite_master")" "1" "schema untouched"
}

test_failures_read_only_folder() {
  local d="$TMPDIR_TEST/ro"
  run_cli --data-dir "$d" generate --events 3
  chmod -R a-w "$d"
  chmod a+rx "$d" "$TMPDIR_TEST"
  run_cli_unprivileged --data-dir "$d" list events
  if [ "$RC" -eq 0 ]; then
    # Reading may work; it must then show the stored events, never an empty list.
    [ "$OUT" != "[]" ] || fail "a read-only folder listed no events"
  else
    expect_one_line_failure "list events"
  fi
  run_cli_unprivileged --data-dir "$d" stats
  [ "$RC" -eq 0 ] || expect_one_line_failure "stats"
  case "$OUT" in "recipes: "*"sale events: 3"*|"") ;; *) fail "stats showed a partial or empty answer: $OUT" ;; esac
  chmod -R u+w "$d"
}

test_failures_packaging_file_that_is_not_a_regular_file() {
  local d="$TMPDIR_TEST/pipe"
  mkdir -p "$d"
  mkfifo "$d/packaging_items.json"
  # A pipe must not make the command wait for a writer.
  local o e; o=$(mktemp); e=$(mktemp)
  timeout 20 "$CLI" --data-dir "$d" list packaging >"$o" 2>"$e"; RC=$?
  OUT=$(cat "$o"); ERR=$(cat "$e"); rm -f "$o" "$e"
  expect_one_line_failure "list packaging from a pipe"
  case "$ERR" in *"not a regular file"*) ;; *) fail "unclear message: $ERR" ;; esac

  rm "$d/packaging_items.json"
  ln -s /dev/zero "$d/packaging_items.json"
  o=$(mktemp); e=$(mktemp)
  timeout 20 "$CLI" --data-dir "$d" list packaging >"$o" 2>"$e"; RC=$?
  OUT=$(cat "$o"); ERR=$(cat "$e"); rm -f "$o" "$e"
  expect_one_line_failure "list packaging from /dev/zero"
}

test_failures_stray_temporary_file_does_not_break_a_save() {
  local d="$TMPDIR_TEST/stray"
  mkdir -p "$d"
  mkfifo "$d/packaging_items.json.tmp"
  local o e; o=$(mktemp); e=$(mktemp)
  timeout 60 "$CLI" --data-dir "$d" generate --events 2 >"$o" 2>"$e"; RC=$?
  rm -f "$o" "$e"
  expect_eq "$RC" 0 "generate beside a stray pipe"
  run_cli --data-dir "$d" stats
  expect_eq "$(echo "$OUT" | tail -n 1)" "packaging items: 8" "packaging written"
}

test_failures_data_folder_is_taken_literally() {
  (
    cd "$TMPDIR_TEST" || exit 1
    run_cli --data-dir "file:x" generate --events 2
    expect_eq "$RC" 0 "generate into file:x"
    [ -f "file:x/preferences.sqlite3" ] || fail "the store is not inside the folder file:x"
    [ -e "x" ] && fail "the store went to ./x"
    [ "$CURRENT_FAILED" -eq 0 ]
  ) || CURRENT_FAILED=1

  run_cli --data-dir "" stats
  expect_eq "$RC" 2 "an empty --data-dir"
  case "$ERR" in "--data-dir needs a folder"*) ;; *) fail "unclear message: $ERR" ;; esac
}

# generate writes its whole data set or nothing, even when it is killed midway.
test_failures_killed_generate_leaves_all_or_nothing() {
  local round d
  for round in 1 2 3 4 5 6; do
    d="$TMPDIR_TEST/kill$round"
    "$CLI" --data-dir "$d" generate --events 3000 >/dev/null 2>&1 &
    local pid=$!
    sleep "0.$((RANDOM % 9 + 1))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    run_cli --data-dir "$d" stats
    case "$OUT" in
      "recipes: 0
pantry items: 0
sale events: 0
packaging items: 0"|"recipes: 30
pantry items: 42
sale events: 3000
packaging items: 8") ;;
      *) fail "round $round left a partial data set: $OUT $ERR" ;;
    esac
    # Whatever happened, the folder can be filled (or already is).
    run_cli --data-dir "$d" generate --events 3000
    if [ "$RC" -ne 0 ]; then
      case "$ERR" in *"already holds data"*) ;; *) fail "round $round: retry failed: $ERR" ;; esac
    fi
  done
}
