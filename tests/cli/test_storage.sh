# show, list, stats and generate over a data folder.

test_storage_reading_a_missing_folder_creates_nothing() {
  local d="$TMPDIR_TEST/none"
  run_cli --data-dir "$d" stats
  expect_eq "$RC" 0 "stats exit status"
  expect_eq "$OUT" "recipes: 0
pantry items: 0
sale events: 0
packaging items: 0" "stats"
  for what in recipes pantry events packaging; do
    run_cli --data-dir "$d" list "$what"
    expect_eq "$RC" 0 "list $what exit status"
    expect_eq "$OUT" "[]" "list $what"
  done
  for key in recipes packaging_items.json; do
    run_cli --data-dir "$d" show "$key"
    expect_eq "$RC" 1 "show $key exit status"
    expect_eq "$OUT" "" "show $key output"
    expect_eq "$ERR" "no value for $key" "show $key message"
  done
  [ -e "$d" ] && fail "a reading command created the data folder"
}

test_storage_generate_fills_a_folder_the_same_way_for_a_seed() {
  local a="$TMPDIR_TEST/a" b="$TMPDIR_TEST/b" c="$TMPDIR_TEST/c"
  run_cli --data-dir "$a" generate --events 25 --seed 9
  expect_eq "$RC" 0 "generate exit status"
  expect_eq "$OUT" "generated 42 pantry items, 30 recipes, 8 packaging items and 25 sale events in $a" "generate"
  run_cli --data-dir "$b" generate --seed 9 --events 25
  run_cli --data-dir "$c" generate --events 25 --seed 10

  # Without --data-dir the environment variable names the folder.
  CRUMBWISE_DATA_DIR="$a" run_cli stats
  expect_eq "$OUT" "recipes: 30
pantry items: 42
sale events: 25
packaging items: 8" "stats after generate"

  local what first
  for what in recipes pantry events packaging; do
    run_cli --data-dir "$a" list "$what"; first="$OUT"
    run_cli --data-dir "$b" list "$what"
    expect_eq "$OUT" "$first" "list $what for the same seed"
  done
  run_cli --data-dir "$a" list events; first="$OUT"
  run_cli --data-dir "$c" list events
  [ "$OUT" = "$first" ] && fail "another seed gave the same events"

  # Stored text and the records read back are the same JSON.
  run_cli --data-dir "$a" show saleEvents
  expect_eq "$RC" 0 "show exit status"
  expect_eq "$OUT" "$first" "show saleEvents against list events"
  run_cli --data-dir "$a" show packaging_items.json
  expect_eq "$OUT" "$(cat "$a/packaging_items.json")" "show packaging_items.json"
  local last
  last=$("$CLI" --data-dir "$a" show recipes | tail -c 1 | od -An -tx1 | tr -d ' ')
  expect_eq "$last" "0a" "show ends with a newline"
}

test_storage_generate_refuses_a_folder_that_holds_data() {
  local d="$TMPDIR_TEST/full"
  run_cli --data-dir "$d" generate --events 3
  run_cli --data-dir "$d" generate --events 5
  expect_eq "$RC" 1 "exit status"
  expect_eq "$OUT" "" "output"
  expect_eq "$ERR" "the data folder $d already holds data; generate only fills an empty one" "message"
  run_cli --data-dir "$d" stats
  expect_eq "$(echo "$OUT" | grep 'sale events')" "sale events: 3" "events untouched"

  local p="$TMPDIR_TEST/only-packaging"
  mkdir -p "$p" && printf '[]' >"$p/packaging_items.json"
  run_cli --data-dir "$p" generate --events 3
  expect_eq "$RC" 1 "a packaging file alone counts as data"
}

test_storage_generate_waits_for_no_one_holding_the_lock() {
  local d="$TMPDIR_TEST/locked"
  mkdir -p "$d"
  exec 9>"$d/.crumbwise.lock"
  flock -n 9 || fail "could not take the lock for the test"
  run_cli --data-dir "$d" generate --events 3
  exec 9>&-
  expect_eq "$RC" 1 "exit status"
  expect_eq "$ERR" "the data folder $d is in use by another Crumbwise program" "message"
  run_cli --data-dir "$d" generate --events 3
  expect_eq "$RC" 0 "generate after the lock is released"
}

test_storage_packaging_file_states_in_list_and_stats() {
  local d="$TMPDIR_TEST/pack"
  mkdir -p "$d"
  printf '[{"id":"a","name":"Box","costPerUnit":0.45},3,{"id":"b","name":" Bag ","costPerUnit":0.1}]' >"$d/packaging_items.json"
  run_cli --data-dir "$d" list packaging
  expect_eq "$OUT" '[{"id":"a","name":"Box","costPerUnit":0.45},{"id":"b","name":"Bag","costPerUnit":0.1}]' "objects only"
  run_cli --data-dir "$d" stats
  expect_eq "$(echo "$OUT" | tail -n 1)" "packaging items: 2" "readable file"

  printf '{"items":[]}' >"$d/packaging_items.json"
  run_cli --data-dir "$d" stats
  expect_eq "$OUT" "recipes: 0
pantry items: 0
sale events: 0
packaging items: 0 (unreadable)" "unreadable file"
  expect_eq "$ERR" "" "stats stderr"
  run_cli --data-dir "$d" list packaging
  expect_eq "$OUT" "[]" "unreadable file lists empty"
  run_cli --data-dir "$d" show packaging_items.json
  expect_eq "$OUT" '{"items":[]}' "show prints the file as stored"
}

test_storage_bad_usage_exits_2() {
  local d="$TMPDIR_TEST/usage"
  local args
  for args in "generate" "generate --events" "generate --events abc" "generate --events -1" \
              "generate --events 2 --seed x" "generate --events 2 extra" "generate --events 2 --fast" \
              "list" "list bogus" "list events recipes" "stats now" "show" "show a b"; do
    # shellcheck disable=SC2086
    run_cli --data-dir "$d" $args
    expect_eq "$RC" 2 "exit status of: $args"
    [ -n "$ERR" ] || fail "no message for: $args"
  done
  [ -e "$d" ] && fail "bad usage created the data folder"
}
