# price-history, set-price and cost-changes over a hand-made data folder with a price history.

# Writes the fixture into $1: a store whose history has flour rising on Mar 1, 2025 and the box on
# Apr 1, 2025 (butter unchanged), each item found on Jan 1, 2025; a loaf of flour and butter sold
# in a box.
prices_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local pantry='[
    {"id":"p-flour","brandName":null,"name":"Bread Flour","purchasePrice":3.0,"purchaseUnit":"kg","quantity":1.0,"unit":"kg","costPerUnit":3.0,"isProtected":false},
    {"id":"p-butter","brandName":null,"name":"Butter","purchasePrice":12.0,"purchaseUnit":"g","quantity":1000.0,"unit":"g","costPerUnit":0.012,"isProtected":false},
    {"id":"sourdough_starter_unique_id","brandName":null,"name":"Sourdough Starter","purchasePrice":0.0,"purchaseUnit":"each","quantity":1.0,"unit":"g","costPerUnit":0.0,"isProtected":true}]'
  local recipes='[
    {"id":"r-loaf","name":"Loaf","yieldQuantity":2.0,"yieldUnit":"loaf","ingredients":[
      {"id":"i-flour","name":"Flour","quantity":1.0,"unit":"kg","costCatalogItemId":"p-flour","section":"Main"},
      {"id":"i-butter","name":"Butter","quantity":250.0,"unit":"g","costCatalogItemId":"p-butter","section":"Main"}],
     "saleProducts":[{"id":"s-loaf","productName":"Loaf","recipeId":"r-loaf","pricePerUnit":5.0,"itemsPerPackage":1,"packagingTypeId":"box"}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "CREATE TABLE price_history(position INTEGER PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('pantry','packaging')), item_id TEXT NOT NULL, date TEXT NOT NULL, purchase_price REAL, quantity REAL, unit TEXT, cost_per_unit REAL NOT NULL, as_found INTEGER NOT NULL DEFAULT 0);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes');" \
    "INSERT INTO price_history(kind, item_id, date, purchase_price, quantity, unit, cost_per_unit, as_found) VALUES
      ('pantry','p-flour','2025-01-01T09:00:00.000',2.5,1.0,'kg',2.5,1),
      ('pantry','p-butter','2025-01-01T09:00:00.000',12.0,1000.0,'g',0.012,1),
      ('packaging','box','2025-01-01T09:00:00.000',NULL,NULL,NULL,0.25,1),
      ('pantry','p-flour','2025-03-01T09:00:00.000',3.0,1.0,'kg',3.0,0),
      ('packaging','box','2025-04-01T09:00:00.000',NULL,NULL,NULL,0.35,0);"
  printf '%s' '[{"id":"box","name":"Box","costPerUnit":0.35}]' >"$dir/packaging_items.json"
}

test_prices_history_of_an_item() {
  local d="$TMPDIR_TEST/data"
  prices_make_store "$d"
  run_cli --data-dir "$d" price-history p-flour --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '[{"date":"2025-01-01T09:00:00.000","purchasePrice":2.5,"quantity":1.0,"unit":"kg","costPerUnit":2.5,"asFound":true},{"date":"2025-03-01T09:00:00.000","purchasePrice":3.0,"quantity":1.0,"unit":"kg","costPerUnit":3.0}]' "pantry item"
  expect_eq "$ERR" "" "stderr"
  run_cli --data-dir "$d" price-history box --json
  expect_eq "$OUT" '[{"date":"2025-01-01T09:00:00.000","costPerUnit":0.25,"asFound":true},{"date":"2025-04-01T09:00:00.000","costPerUnit":0.35}]' "packaging item"
  run_cli --data-dir "$d" price-history p-flour
  expect_eq "$OUT" "2025-01-01 09:00  \$2.50 for 1 kg  \$2.5000 per kg  (as found)
2025-03-01 09:00  \$3.00 for 1 kg  \$3.0000 per kg" "as text"
  run_cli --data-dir "$d" price-history sourdough_starter_unique_id --json
  expect_eq "$OUT" "[]" "an item without entries"
  run_cli --data-dir "$d" price-history nope --json
  expect_eq "$RC" 1 "unknown id"
  expect_eq "$OUT" "" "nothing printed"
  expect_eq "$ERR" "unknown pantry or packaging item id: nope" "one line"
  run_cli --data-dir "$TMPDIR_TEST/none" price-history p-flour
  expect_eq "$RC" 1 "a missing folder holds no item"
  [ -e "$TMPDIR_TEST/none" ] && fail "a reading command created the data folder"
  return 0
}

# The entries of an item, one "date|costPerUnit|asFound" a line.
prices_entries() {
  sqlite3 "$1/preferences.sqlite3" "SELECT date || '|' || cost_per_unit || '|' || as_found FROM price_history WHERE item_id = '$2' ORDER BY position"
}

test_prices_set_price_as_the_forms_do() {
  local d="$TMPDIR_TEST/data" today
  prices_make_store "$d"
  today=$(date +%Y-%m-%d)
  run_cli --data-dir "$d" set-price p-butter --price 15
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "0.015" "the new cost per unit"
  expect_eq "$ERR" "" "stderr"
  run_cli --data-dir "$d" price-history p-butter --json
  [[ "$OUT" == *',{"date":"'"$today"'T'*'","purchasePrice":15.0,"quantity":1000.0,"unit":"g","costPerUnit":0.015}]' ]] ||
    fail "the new entry, dated today: $OUT"
  run_cli --data-dir "$d" list pantry
  [[ "$OUT" == *'"id":"p-butter","brandName":null,"name":"Butter","purchasePrice":15.0,"purchaseUnit":"g","quantity":1000.0,"unit":"g","costPerUnit":0.015,'* ]] ||
    fail "the stored item: $OUT"

  # The same price again records nothing.
  run_cli --data-dir "$d" set-price p-butter --price 15.00
  expect_eq "$(prices_entries "$d" p-butter | wc -l)" 2 "entries after the same price"

  run_cli --data-dir "$d" set-price p-flour --price 4.5 --quantity 2 --unit kg
  expect_eq "$OUT" "2.25" "price per 2 kg"
  run_cli --data-dir "$d" set-price sourdough_starter_unique_id --price 2
  expect_eq "$RC" 0 "the starter's price"
  expect_eq "$OUT" "0.0" "the starter keeps its cost per unit"
  run_cli --data-dir "$d" set-price box --price 0.4
  expect_eq "$OUT" "0.4" "a packaging item's cost"
  expect_eq "$(cat "$d/packaging_items.json")" '[{"id":"box","name":"Box","costPerUnit":0.4}]' "packaging file"
  expect_eq "$(prices_entries "$d" box | tail -1 | cut -d'|' -f2-)" "0.4|0" "packaging entry"
  [ -e "$d/packaging_items.json.pending" ] && fail "the change was left half done"

  local before; before=$(sqlite3 "$d/preferences.sqlite3" "SELECT count(*) FROM price_history"; cat "$d/packaging_items.json")
  local cases=(
    "1|--price: Please enter a valid non-negative price.|p-flour --price -1"
    "1|--price: Please enter a valid non-negative price.|p-flour --price cheap"
    "1|--price: Too large: at most 1,000,000,000|p-flour --price 2e9"
    "1|--quantity: Please enter a valid positive quantity/weight.|p-flour --price 5 --quantity 0"
    "1|only the price of Sourdough Starter can change|sourdough_starter_unique_id --price 1 --quantity 2"
    "1|a packaging item has a cost per piece only: give --price alone|box --price 0.5 --unit g"
    "1|--price: Enter a valid non-negative cost.|box --price -0.5"
    "1|unknown pantry or packaging item id: nope|nope --price 1"
    "2||p-flour --price 5 --unit bag"
    "2||p-flour --quantity 5"
  )
  local c rc message args
  for c in "${cases[@]}"; do
    rc="${c%%|*}"; c="${c#*|}"; message="${c%%|*}"; args="${c#*|}"
    read -r -a argv <<<"$args"
    run_cli --data-dir "$d" set-price "${argv[@]}"
    expect_eq "$RC" "$rc" "exit status of set-price $args"
    expect_eq "$OUT" "" "output of set-price $args"
    [ -n "$message" ] && expect_eq "$ERR" "$message" "message of set-price $args"
  done
  expect_eq "$(sqlite3 "$d/preferences.sqlite3" "SELECT count(*) FROM price_history"; cat "$d/packaging_items.json")" "$before" "nothing changed"

  run_cli --data-dir "$TMPDIR_TEST/none" set-price p-flour --price 1
  expect_eq "$RC" 1 "a missing folder"
  [ -e "$TMPDIR_TEST/none" ] && fail "set-price created a data folder"
  return 0
}

test_prices_cost_changes() {
  local d="$TMPDIR_TEST/data"
  prices_make_store "$d"
  run_cli --data-dir "$d" cost-changes --since 2025-02-01 --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$ERR" "" "stderr"
  expect_eq "$OUT" '{"since":"2025-02-01T00:00:00.000","items":[{"id":"box","name":"Box","kind":"packaging","costPerUnitThen":0.25,"costPerUnitNow":0.35,"changePercent":0.3999999999999999},{"id":"p-flour","name":"Bread Flour","kind":"pantry","costPerUnitThen":2.5,"costPerUnitNow":3.0,"changePercent":0.2}],"recipes":[{"id":"r-loaf","name":"Loaf","batchCostThen":5.5,"batchCostNow":6.0,"change":0.5,"changePercent":0.09090909090909091,"drivers":[{"name":"Bread Flour","change":0.5}]}],"products":[{"recipeId":"r-loaf","saleOptionId":"s-loaf","label":"Loaf","costPerPackageThen":3.0,"costPerPackageNow":3.35,"price":5.0,"marginThen":0.4,"marginNow":0.32999999999999996,"priceToKeepMargin":5.59}]}' "since Feb 1"

  run_cli --data-dir "$d" cost-changes --since 2025-06-01T12:00:00 --json
  expect_eq "$OUT" '{"since":"2025-06-01T12:00:00.000","items":[],"recipes":[{"id":"r-loaf","name":"Loaf","batchCostThen":6.0,"batchCostNow":6.0,"change":0.0,"changePercent":0.0,"drivers":[]}],"products":[{"recipeId":"r-loaf","saleOptionId":"s-loaf","label":"Loaf","costPerPackageThen":3.35,"costPerPackageNow":3.35,"price":5.0,"marginThen":0.32999999999999996,"marginNow":0.32999999999999996,"priceToKeepMargin":null}]}' "after every change"

  run_cli --data-dir "$d" cost-changes --since 2024-06-01
  expect_eq "$OUT" "Cost changes since Jun 1, 2024

Pantry and packaging
  Box (packaging): \$0.2500 → \$0.3500 per unit (+40.0%)
    no price known on Jun 1, 2024; the first known price is used
  Bread Flour (pantry): \$2.5000 → \$3.0000 per unit (+20.0%)
    no price known on Jun 1, 2024; the first known price is used

Recipes
  Loaf: \$5.50 → \$6.00 (+\$0.50, +9.1%)
    Bread Flour: +\$0.50 (100.0% of the change)

Products
  Loaf — Loaf: cost \$3.00 → \$3.35, price \$5.00, margin 40.0% → 33.0%, price to keep margin \$5.59" "as text, before the first prices"

  run_cli --data-dir "$d" cost-changes --since yesterday
  expect_eq "$RC" 2 "a date that does not read"
  run_cli --data-dir "$d" cost-changes
  expect_eq "$RC" 2 "--since is required"
  [ -e "$d/backups" ] && fail "reading wrote something"
  return 0
}

# generate writes a year of history ending at each item's price, and the first read-write open of a
# folder without a history gives its items one entry each, marked as found.
test_prices_generated_and_found_histories() {
  local d="$TMPDIR_TEST/gen"
  run_cli --data-dir "$d" generate --events 0 --seed 3
  expect_eq "$RC" 0 "generate"
  local item; item=$(sqlite3 "$d/preferences.sqlite3" "SELECT id FROM cost_catalog_items ORDER BY position LIMIT 1")
  run_cli --data-dir "$d" price-history "$item" --json
  [[ "$OUT" == '[{"date":"2023-01-04T09:00:00.000",'* ]] || fail "a year before the generated period's last day: $OUT"
  # Every item's history ends at its price: nothing changed since after the last entry.
  run_cli --data-dir "$d" cost-changes --since 2030-01-01 --json
  [[ "$OUT" == *'"items":[],"recipes":'* ]] || fail "a price other than the last entry's: $OUT"
  run_cli --data-dir "$d" cost-changes --since 2023-01-05 --json
  [[ "$OUT" == *'"items":[{"id":'* ]] || fail "no price rose over the year"

  local old="$TMPDIR_TEST/old"
  prices_make_store "$old"
  sqlite3 "$old/preferences.sqlite3" "DROP TABLE price_history"
  run_cli --data-dir "$old" price-history p-flour --json
  expect_eq "$OUT" "[]" "read-only: nothing started"
  expect_eq "$(sqlite3 "$old/preferences.sqlite3" "SELECT count(*) FROM sqlite_master WHERE name = 'price_history'")" 0 "no table made by a read"
  run_cli --data-dir "$old" set-price p-flour --price 3.5
  expect_eq "$OUT" "3.5" "set-price on an older folder"
  expect_eq "$(prices_entries "$old" p-flour | cut -d'|' -f2-)" "3.0|1
3.5|0" "found at the open, then the new price"
  expect_eq "$(prices_entries "$old" box | cut -d'|' -f2-)" "0.35|1" "the packaging item found too"
}
