# export, import, backfill and onboarding over a data folder.

# Writes a data folder into $1: own pantry item and starter, one recipe with a priced option, an old
# event without cost figures and a stamped one, two folder entries and a packaging file.
home_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local pantry='[{"id":"c1","brandName":null,"name":"Flour","purchasePrice":1.0,"purchaseUnit":"kg","quantity":1.0,"unit":"kg","costPerUnit":1.0,"isProtected":false},{"id":"sourdough_starter_unique_id","brandName":null,"name":"Sourdough Starter","purchasePrice":0.0,"purchaseUnit":"each","quantity":1.0,"unit":"g","costPerUnit":0.0,"isProtected":true}]'
  local recipes='[{"id":"r1","name":"Loaf","yieldQuantity":1.0,"yieldUnit":"loaf","ingredients":[{"id":"i1","name":"Flour","quantity":0.5,"unit":"kg","costCatalogItemId":"c1","section":"Main"}],"saleProducts":[{"id":"s1","productName":"Loaf","recipeId":"r1","pricePerUnit":6.0}]}]'
  local events='[{"id":"e-old","name":"Old market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket","discountPercentage":0.1,"productsPrepared":[{"id":"l-old","productName":"Loaf","recipeId":"r1","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":4.0,"packagingTypeId":"bag"}]},{"id":"e-new","name":"New market","eventDate":"2025-04-01T09:00:00.000","channel":"OnlineOrder","productsPrepared":[{"id":"l-new","productName":"Loaf","recipeId":"r1","quantity":1.0,"actualQuantitySold":1.0,"pricePerUnit":6.0,"cogsForPrepared":0.75,"cogsPerPackage":0.75,"actualRevenueGross":6.0}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes'),('saleEvents','string','$events'),('recipe_categories_v1','stringList','[\"Bread\"]'),('recipe_to_category_v1','string','{\"r1\":\"Bread\"}');"
  printf '%s' '[{"id":"bag","name":"Bag","costPerUnit":0.25}]' >"$dir/packaging_items.json"
}

# Every stored value a backup covers, one a line (the record lists in their list form, as `show`
# prints them, whether kept as rows or in the older layout), and the packaging file.
home_stored() {
  local dir="$1" key
  for key in costCatalogItems recipes saleEvents; do
    printf '%s=%s\n' "$key" "$("$CLI" --data-dir "$dir" show "$key" 2>&1)"
  done
  sqlite3 "$dir/preferences.sqlite3" "SELECT key || '=' || kind || ':' || value FROM preferences WHERE key IN ('recipe_categories_v1','recipe_to_category_v1') ORDER BY key"
  cat "$dir/packaging_items.json" 2>/dev/null
}

test_home_export_of_an_empty_folder_creates_nothing() {
  run_cli --data-dir "$TMPDIR_TEST/none" export
  expect_eq "$RC" 0 "exit status"
  expect_eq "$ERR" "" "stderr"
  local pattern='^\{"_meta":\{"schemaVersion":4,"exportedAt":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}[0-9]*"\},"recipes":\[\],"costCatalogItems":\[\],"saleEvents":\[\],"recipe_categories_v1":\[\],"recipe_to_category_v1":\{\},"packagingItems":\[\],"priceHistory":\{"pantry":\{\},"packaging":\{\}\}\}$'
  [[ "$OUT" =~ $pattern ]] || fail "export of nothing: $OUT"
  [ -e "$TMPDIR_TEST/none" ] && fail "export created the data folder"
  local last
  last=$("$CLI" --data-dir "$TMPDIR_TEST/none" export | tail -c 1 | od -An -tx1 | tr -d ' ')
  expect_eq "$last" "0a" "standard output ends with a newline"
}

test_home_export_and_import_carry_everything() {
  local src="$TMPDIR_TEST/src" dst="$TMPDIR_TEST/dst" file="$TMPDIR_TEST/backup.json"
  home_make_store "$src"
  "$CLI" --data-dir "$src" backfill >/dev/null 2>&1
  run_cli --data-dir "$src" export "$file"
  expect_eq "$RC" 0 "export exit status"
  expect_eq "$OUT" "" "export to a file prints nothing"
  [ "$(tail -c 1 "$file")" = "}" ] || fail "the file holds the backup text alone"

  run_cli --data-dir "$dst" import "$file"
  expect_eq "$RC" 0 "import exit status"
  expect_eq "$OUT" "✅ Import complete: 1 recipes, 2 pantry items, 1 packaging items, 2 sales events loaded" "message"
  expect_eq "$(home_stored "$dst")" "$(home_stored "$src")" "stored data"
  ls "$dst/backups"/before-import-*/preferences.sqlite3 >/dev/null 2>&1 || fail "no copy of the data before the import"
}

test_home_a_list_that_does_not_read_travels_as_text() {
  local src="$TMPDIR_TEST/src" dst="$TMPDIR_TEST/dst" file="$TMPDIR_TEST/backup.json"
  home_make_store "$src"
  sqlite3 "$src/preferences.sqlite3" "UPDATE preferences SET value='[{\"id\":\"r1\"' WHERE key='recipes'"
  "$CLI" --data-dir "$src" export >"$file"
  run_cli --data-dir "$dst" import "$file"
  expect_eq "$RC" 0 "import exit status"
  expect_eq "$OUT" "✅ Import complete: 0 recipes, 2 pantry items, 1 packaging items, 2 sales events loaded (recipes could not be read)" "message"
  run_cli --data-dir "$dst" show recipes
  expect_eq "$OUT" '[{"id":"r1"' "the stored text, unchanged"
}

test_home_a_damaged_backup_changes_nothing() {
  local dst="$TMPDIR_TEST/dst"
  home_make_store "$dst"
  local before; before=$(home_stored "$dst")
  local cases=(
    'not json|❌ Import failed: the file is not JSON (error at byte 2)'
    '{"recipes":[],"saleEvents":[{"id":"e1"}]}|❌ Import failed: "saleEvents" record 1 (id "e1"): "name" must be a text'
    '{"packagingItems":[{"id":"a","name":"Box","costPerUnit":0.4},7]}|❌ Import failed: "packagingItems" item 2: not a JSON object'
  )
  local c
  for c in "${cases[@]}"; do
    printf '%s' "${c%%|*}" >"$TMPDIR_TEST/bad.json"
    run_cli --data-dir "$dst" import "$TMPDIR_TEST/bad.json"
    expect_eq "$RC" 1 "exit status for ${c%%|*}"
    expect_eq "$OUT" "" "stdout for ${c%%|*}"
    expect_eq "$ERR" "${c#*|}" "message for ${c%%|*}"
  done
  run_cli --data-dir "$dst" import "$TMPDIR_TEST/missing.json"
  expect_eq "$RC" 1 "exit status for a missing file"
  expect_eq "$ERR" "❌ Import failed: cannot open $TMPDIR_TEST/missing.json: no such file" "missing file"
  expect_eq "$(home_stored "$dst")" "$before" "stored data"
  [ -e "$dst/backups" ] && fail "a failed import wrote a copy"
  run_cli --data-dir "$dst" import
  expect_eq "$RC" 2 "import without a file"
}

# Every value and row the store holds, and the packaging file's bytes (the change counters aside).
home_exact() {
  local dir="$1" table
  for table in preferences recipes cost_catalog_items sale_events; do
    sqlite3 -quote "$dir/preferences.sqlite3" "SELECT * FROM $table ORDER BY 1" 2>&1
  done
  od -An -tx1 "$dir/packaging_items.json" 2>&1
}

test_home_restore_before_import_puts_back_the_exact_bytes() {
  local dst="$TMPDIR_TEST/dst"
  home_make_store "$dst"
  # Repaired first, so the reload after the restore has nothing left to repair.
  "$CLI" --data-dir "$dst" backfill >/dev/null 2>&1
  # What an export cannot carry exactly: a list and folder assignments that do not read, and a
  # text that is not UTF-8.
  sqlite3 "$dst/preferences.sqlite3" "INSERT INTO preferences VALUES ('costCatalogItems', 'string', '[{\"id\":\"c1\",')" \
    "UPDATE preferences SET value='{not json' WHERE key='recipe_to_category_v1'" \
    "INSERT INTO preferences VALUES ('profit_channel', 'string', CAST(X'4DE9' AS TEXT))"
  local before; before=$(home_exact "$dst")
  printf '%s' '{"recipes":[],"saleEvents":[],"packagingItems":[]}' >"$TMPDIR_TEST/empty.json"
  run_cli --data-dir "$dst" import "$TMPDIR_TEST/empty.json"
  expect_eq "$RC" 0 "import exit status"
  [ "$(home_exact "$dst")" = "$before" ] && fail "the import changed nothing"
  local copy; copy=$(cd "$dst/backups" && ls -d before-import-*/ | tr -d /)
  run_cli --data-dir "$dst" restore-before-import
  expect_eq "$RC" 0 "restore exit status"
  [[ "$ERR" == *"❌"* ]] && fail "restore stderr: $ERR"
  expect_eq "$OUT" "✅ Data restored from $copy: 1 recipes, 0 pantry items, 1 packaging items, 2 sales events loaded" "message"
  expect_eq "$(home_exact "$dst")" "$before" "the exact bytes back"
  ls -d "$dst/backups"/before-restore-*/ >/dev/null 2>&1 || fail "no copy of what the restore replaced"
  # A named copy: the one the restore kept puts the import back.
  local undo; undo=$(ls -d "$dst/backups"/before-restore-*/)
  run_cli --data-dir "$dst" restore-before-import "$undo"
  expect_eq "$RC" 0 "restore of a named copy"
  expect_eq "${OUT%%:*}" "✅ Data restored from $(basename "$undo")" "named copy"
  run_cli --data-dir "$dst" restore-before-import "$TMPDIR_TEST"
  expect_eq "$RC" 1 "a folder that is no copy"
  expect_eq "$ERR" "❌ Restore failed: cannot restore $TMPDIR_TEST: it holds no preferences.sqlite3" "message"
  run_cli --data-dir "$TMPDIR_TEST/fresh" restore-before-import
  expect_eq "$ERR" "❌ Restore failed: there is no copy from before an import in backups/" "no copy"
}

# Each file of the shared table is refused with its message, and the store's dump and the packaging
# file stay byte for byte as they were.
test_home_hostile_and_careless_files_change_nothing() {
  local dst="$TMPDIR_TEST/dst"
  home_make_store "$dst"
  "$CLI" --data-dir "$dst" backfill >/dev/null 2>&1
  local dump; dump=$(sqlite3 "$dst/preferences.sqlite3" .dump; od -An -tx1 "$dst/packaging_items.json")
  local message content n=0
  while IFS=$'\t' read -r message content; do
    [ -z "$message" ] || [ "${message:0:1}" = "#" ] && continue
    printf '%s' "$content" >"$TMPDIR_TEST/hostile.json"
    run_cli --data-dir "$dst" import "$TMPDIR_TEST/hostile.json"
    expect_eq "$RC" 1 "exit status for $content"
    expect_eq "$ERR" "❌ Import failed: $message" "message for $content"
    n=$((n+1))
  done <"$here/../support/hostile_backups.txt"
  [ "$n" -ge 20 ] || fail "only $n cases read"
  mkfifo "$TMPDIR_TEST/pipe.json"
  run_cli --data-dir "$dst" import "$TMPDIR_TEST/pipe.json"
  expect_eq "$ERR" "❌ Import failed: cannot read $TMPDIR_TEST/pipe.json: it is not a regular file" "a named pipe"
  expect_eq "$(sqlite3 "$dst/preferences.sqlite3" .dump; od -An -tx1 "$dst/packaging_items.json")" "$dump" "stored bytes"
  ls -d "$dst/backups"/before-import-* >/dev/null 2>&1 && fail "a refused import wrote a copy"
  return 0
}

test_home_backfill_repairs_old_events_once() {
  local dir="$TMPDIR_TEST/data"
  home_make_store "$dir"
  run_cli --data-dir "$dir" backfill
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "✅ Backfilled historical COGS/revenue on old events." "first run"
  run_cli --data-dir "$dir" show saleEvents
  local repaired='"quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":4.0,"unit":"","fromRecipeBatch":0.0,"itemsPerPackage":1,"packagingTypeId":"bag","ingredientCostPerPackage":0.5,"packagingCostPerPackage":0.25,"cogsPerPackage":0.75,"cogsForPrepared":7.5,"potentialRevenueGross":null,"actualRevenueGross":32.0,"potentialRevenueNet":null,"actualRevenueNet":28.8}],"actualQuantitiesSold":{},"totalCostOfGoodsPrepared":7.5'
  [[ "$OUT" == *"$repaired"* ]] || fail "repaired line: $OUT"
  [[ "$OUT" == '[{"id":"e-old"'* ]] || fail "the stored order is kept: $OUT"
  run_cli --data-dir "$dir" backfill
  expect_eq "$RC" 0 "second exit status"
  expect_eq "$OUT" "" "second run"
}

test_home_onboarding_prints_the_six_steps() {
  run_cli --data-dir "$TMPDIR_TEST/none" onboarding
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "ready	Add pantry items (cost catalog)
locked	Create recipes (linked to pantry)
locked	Packaging & sale pricing
locked	Create sale event before market
locked	Enter actual sold after market
locked	View profit analytics" "empty folder"
  [ -e "$TMPDIR_TEST/none" ] && fail "onboarding created the data folder"

  local dir="$TMPDIR_TEST/data"
  home_make_store "$dir"
  run_cli --data-dir "$dir" onboarding
  expect_eq "$OUT" "complete	Add pantry items (cost catalog)
complete	Create recipes (linked to pantry)
complete	Packaging & sale pricing
complete	Create sale event before market
complete	Enter actual sold after market
ready	View profit analytics" "before the Profit tab"
  sqlite3 "$dir/preferences.sqlite3" "INSERT INTO preferences VALUES ('crumbwise_onboardingVisitedProfitAnalytics','bool','true')"
  run_cli --data-dir "$dir" onboarding
  expect_eq "$(printf '%s\n' "$OUT" | tail -n 1)" "complete	View profit analytics" "after the Profit tab"
}
