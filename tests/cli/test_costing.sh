# Costing commands against a small hand-made data folder, plus unit conversion.

# Writes the fixture data folder into $1: a preference store with the three lists and a packaging file.
costing_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local pantry='[
    {"id":"p-flour","brandName":null,"name":"Bread Flour","purchasePrice":3.0,"purchaseUnit":"kg","quantity":1.0,"unit":"kg","costPerUnit":3.0,"isProtected":false},
    {"id":"p-butter","brandName":null,"name":"Butter","purchasePrice":12.0,"purchaseUnit":"g","quantity":1000.0,"unit":"g","costPerUnit":0.012,"isProtected":false},
    {"id":"sourdough_starter_unique_id","brandName":null,"name":"Sourdough Starter","purchasePrice":0.0,"purchaseUnit":"each","quantity":1.0,"unit":"g","costPerUnit":0.0,"isProtected":true}]'
  local recipes='[
    {"id":"r-loaf","name":"Loaf","yieldQuantity":2.0,"yieldUnit":"loaf","ingredients":[
      {"id":"i-flour","name":"Strong flour","quantity":2.0,"unit":"cup","costCatalogItemId":"p-flour","section":"Main"},
      {"id":"i-butter","name":"Butter","quantity":450.0,"unit":"g","costCatalogItemId":"p-butter","section":"Main"},
      {"id":"i-starter","name":"Starter","quantity":100.0,"unit":"g","costCatalogItemId":"sourdough_starter_unique_id","section":"Main"}]},
    {"id":"r-buns","name":"Buns","yieldQuantity":24.0,"yieldUnit":"bun","totalIngredientCost":12.0,"ingredients":[
      {"id":"i-bun-butter","name":"Butter","quantity":1000.0,"unit":"g","costCatalogItemId":"p-butter","section":"Main"}]}]'
  local events='[
    {"id":"e-market","name":"Saturday market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket",
     "discountPercentage":0.2,"miscFees":15.0,"productsPrepared":[
      {"id":"l-buns","productName":"Half dozen","recipeId":"r-buns","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"box","fromRecipeBatch":1.0,"itemsPerPackage":6,"packagingTypeId":"box"},
      {"id":"l-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"loaf","fromRecipeBatch":1.0,"itemsPerPackage":1,"cogsForPrepared":20.0}]},
    {"id":"e-online","name":"Web orders","eventDate":"2025-03-15T12:00:00.000","channel":"OnlineOrder",
     "discountPercentage":0.2,"miscFees":15.0,"productsPrepared":[
      {"id":"l-online-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"loaf","fromRecipeBatch":1.0,"itemsPerPackage":1,"cogsForPrepared":20.0}]},
    {"id":"e-april","name":"April market","eventDate":"2025-04-01T00:00:00.000","channel":"FarmersMarket",
     "productsPrepared":[
      {"id":"l-april-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":1.0,"actualQuantitySold":1.0,"pricePerUnit":99.0,"cogsForPrepared":1.0}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes'),('saleEvents','string','$events');"
  printf '%s' '[{"id":"box","name":"Box","costPerUnit":0.35}]' >"$dir/packaging_items.json"
}

test_costing_convert_plain_and_by_ingredient() {
  local cases=(
    "2 lb kg|0.907184"
    "1 KG g|1000.0"
    "5 each each|5.0"
    "1 cup g --ingredient Bread Flour|127.75752"
    "100 g each --ingredient eggs|2.0"
    "2 each g --ingredient eggs|100.0"
  )
  local c args expected
  for c in "${cases[@]}"; do
    args="${c%%|*}"; expected="${c#*|}"
    if [[ "$args" == *--ingredient* ]]; then
      # The ingredient name may hold blanks: pass everything after the flag as one argument.
      read -r -a head <<<"${args%% --ingredient *}"
      run_cli convert "${head[@]}" --ingredient "${args#* --ingredient }"
    else
      read -r -a head <<<"$args"
      run_cli convert "${head[@]}"
    fi
    expect_eq "$RC" 0 "exit status of convert $args"
    expect_eq "$OUT" "$expected" "convert $args"
    expect_eq "$ERR" "" "stderr of convert $args"
  done
}

test_costing_convert_without_result_says_why() {
  run_cli convert 5 each g
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "no result" "output"
  expect_eq "$ERR" 'Warning: Cannot convert between "each" and mass/volume units directly.' "stderr"

  run_cli convert 100 g ml --ingredient oats
  expect_eq "$OUT" "no result" "oats output"
  expect_eq "$ERR" 'Error: Density (g/ml) not found or zero for ingredient "oats". Cannot convert between mass and volume.' "oats stderr"
}

test_costing_convert_bad_usage() {
  local args
  for args in "abc g kg" "1 g" "1 g kg extra" "1 g kg --ingredient"; do
    read -r -a a <<<"$args"
    run_cli convert "${a[@]}"
    expect_eq "$RC" 2 "exit status of convert $args"
    expect_eq "$OUT" "" "stdout of convert $args"
  done
}

test_costing_recipe_cost_lines_and_total() {
  costing_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" recipe-cost r-loaf --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"lines":[{"id":"i-flour","name":"Strong flour","cost":0.7665451200000001,"priced":true},{"id":"i-butter","name":"Butter","cost":5.4,"priced":true},{"id":"i-starter","name":"Starter","cost":0.0,"priced":true}],"total":6.16654512,"unpriced":0}' "json"
  # The starter is bought "each", so grams of it cannot be priced; its lines appear once.
  expect_eq "$ERR" 'Error: Unknown conversion path for "Sourdough Starter" from "g" to "each".
Warning: Cannot convert between "each" and mass/volume units directly.
Warning: Could not convert 100.0 g of Starter to each.' "stderr"
}

# A pantry item's own weights of a cup and a piece price lines measured by volume or count.
test_costing_item_weights_convert_and_price() {
  local dir="$TMPDIR_TEST/weights"
  mkdir -p "$dir"
  local pantry='[
    {"id":"p-butter","brandName":null,"name":"Butter","purchasePrice":4.99,"purchaseUnit":"g","quantity":454.0,"unit":"g","costPerUnit":0.011,"isProtected":false,"gramsPerCup":227.0},
    {"id":"p-creme","brandName":null,"name":"Crème fraîche","purchasePrice":2.8,"purchaseUnit":"g","quantity":200.0,"unit":"g","costPerUnit":0.014,"isProtected":false}]'
  local recipes='[{"id":"r-tart","name":"Tart","yieldQuantity":1.0,"yieldUnit":"tart","ingredients":[
      {"id":"i-butter","name":"Butter","quantity":4.0,"unit":"tbsp","costCatalogItemId":"p-butter","section":"Main"},
      {"id":"i-creme","name":"Crème fraîche","quantity":1.0,"unit":"cup","costCatalogItemId":"p-creme","section":"Main"}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes');"

  run_cli --data-dir "$dir" convert 1 cup g --item p-butter
  expect_eq "$RC" 0 "convert --item exit status"
  expect_eq "$OUT" "227.0" "a cup of butter by its own weight"
  run_cli --data-dir "$dir" convert 113.5 g cup --item p-butter
  expect_eq "$OUT" "0.5" "grams back to cups"
  run_cli --data-dir "$dir" convert 1 cup g --item p-creme
  expect_eq "$OUT" "no result" "no weight, no table entry"
  run_cli --data-dir "$dir" convert 1 cup g --item nope
  expect_eq "$RC" 1 "unknown item exit status"
  expect_eq "$OUT" "" "unknown item stdout"
  expect_eq "$ERR" "unknown pantry item id: nope" "unknown item message"
  run_cli --data-dir "$dir" convert 1 cup g --item p-butter --ingredient butter
  expect_eq "$RC" 2 "--item with --ingredient"

  run_cli --data-dir "$dir" recipe-cost r-tart --json
  expect_eq "$RC" 0 "recipe-cost exit status"
  expect_eq "$OUT" '{"lines":[{"id":"i-butter","name":"Butter","cost":0.6237521091517745,"priced":true},{"id":"i-creme","name":"Crème fraîche","cost":0.0,"priced":false}],"total":0.6237521091517745,"unpriced":1}' "one line not priced"
}

test_costing_product_cogs_worked_example() {
  costing_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" product-cogs e-market l-buns --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"cogs":33.5}' "json"
  expect_eq "$ERR" '--- Starting Recipe Batch Cost Calculation for Recipe: Buns ---
  Recipe Yield Quantity: 24.0 bun
--- FINANCIAL CALCULATOR DEBUG FOR Buns ---
  Total Recipe Batch Cost: $12.0000
  Recipe Yield Quantity: 24.0 bun
  Cost Per Recipe Serving (based on recipe yield): $0.5000
  Cost of ONE Half dozen sale package: $3.0000
  Packaging "Box" @ $0.3500 x 10.0 = $3.5000' "console lines"
}

test_costing_finalize_costs_new_lines_and_keeps_frozen_ones() {
  costing_make_store "$TMPDIR_TEST/data"
  local before; before=$(sqlite3 "$TMPDIR_TEST/data/preferences.sqlite3" "SELECT value FROM preferences WHERE key='saleEvents'")
  run_cli --data-dir "$TMPDIR_TEST/data" finalize e-market
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"id":"e-market","name":"Saturday market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket","notes":null,"locationName":null,"sellerName":null,"productsPrepared":[{"id":"l-buns","productName":"Half dozen","recipeId":"r-buns","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"box","fromRecipeBatch":1.0,"itemsPerPackage":6,"packagingTypeId":"box","ingredientCostPerPackage":3.0,"packagingCostPerPackage":0.35,"cogsPerPackage":3.35,"cogsForPrepared":33.5,"potentialRevenueGross":50.0,"actualRevenueGross":40.0,"potentialRevenueNet":40.0,"actualRevenueNet":32.0},{"id":"l-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"loaf","fromRecipeBatch":1.0,"itemsPerPackage":1,"packagingTypeId":null,"ingredientCostPerPackage":null,"packagingCostPerPackage":null,"cogsPerPackage":null,"cogsForPrepared":20.0,"potentialRevenueGross":50.0,"actualRevenueGross":40.0,"potentialRevenueNet":40.0,"actualRevenueNet":32.0}],"actualQuantitiesSold":{},"totalCostOfGoodsPrepared":null,"discountPercentage":0.2,"miscFees":15.0}' "finalized event"
  local after; after=$(sqlite3 "$TMPDIR_TEST/data/preferences.sqlite3" "SELECT value FROM preferences WHERE key='saleEvents'")
  expect_eq "$after" "$before" "stored events untouched"
}

test_costing_event_financials_worked_example() {
  costing_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" event-financials e-online --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"cogs":20.0,"revenueNet":32.0,"potentialRevenueGross":50.0,"potentialRevenueNet":40.0,"profit":-3.0,"potentialProfit":30.0,"discount":0.2,"miscFees":15.0}' "json"
  expect_eq "$ERR" "" "stderr"
}

test_costing_rollup_range_channel_and_order() {
  costing_make_store "$TMPDIR_TEST/data"
  # The April event sits exactly at the end of the range and is left out. The unstamped buns line
  # falls back to the recipe's stored batch cost per package: (12 + 0.35) x 10.
  run_cli --data-dir "$TMPDIR_TEST/data" rollup --from 2025-03-01 --to 2025-04-01 --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '[{"productName":"Loaf","recipeId":"r-loaf","unitsSold":16.0,"revenueGross":80.0,"revenueNet":64.0,"cogs":40.0},{"productName":"Half dozen","recipeId":"r-buns","unitsSold":8.0,"revenueGross":40.0,"revenueNet":32.0,"cogs":123.5}]' "all channels"

  run_cli --data-dir "$TMPDIR_TEST/data" rollup --from 2025-03-01 --to 2025-04-01 --channel OnlineOrder --json
  expect_eq "$OUT" '[{"productName":"Loaf","recipeId":"r-loaf","unitsSold":8.0,"revenueGross":40.0,"revenueNet":32.0,"cogs":20.0}]' "online only"

  # The wrong way round is the same range.
  run_cli --data-dir "$TMPDIR_TEST/data" rollup --from 2025-04-01 --to 2025-03-01 --channel OnlineOrder --json
  expect_eq "$OUT" '[{"productName":"Loaf","recipeId":"r-loaf","unitsSold":8.0,"revenueGross":40.0,"revenueNet":32.0,"cogs":20.0}]' "reversed range"

  run_cli --data-dir "$TMPDIR_TEST/data" rollup --from 2025-04-01T00:00:00.000 --to 2025-04-02 --json
  expect_eq "$OUT" '[{"productName":"Loaf","recipeId":"r-loaf","unitsSold":1.0,"revenueGross":99.0,"revenueNet":99.0,"cogs":1.0}]' "start included"
}

test_costing_unknown_ids_exit_1_with_one_line() {
  costing_make_store "$TMPDIR_TEST/data"
  local cases=(
    "recipe-cost nope --json|unknown recipe id: nope"
    "product-cogs nope l-buns --json|unknown sale event id: nope"
    "product-cogs e-market nope --json|unknown product line id: nope in sale event e-market"
    "finalize nope|unknown sale event id: nope"
    "event-financials nope --json|unknown sale event id: nope"
  )
  local c
  for c in "${cases[@]}"; do
    read -r -a a <<<"${c%%|*}"
    run_cli --data-dir "$TMPDIR_TEST/data" "${a[@]}"
    expect_eq "$RC" 1 "exit status of ${c%%|*}"
    expect_eq "$OUT" "" "stdout of ${c%%|*}"
    expect_eq "$ERR" "${c#*|}" "stderr of ${c%%|*}"
  done
}

test_costing_unreadable_lists_report_in_load_order() {
  costing_make_store "$TMPDIR_TEST/data"
  sqlite3 "$TMPDIR_TEST/data/preferences.sqlite3" \
    "UPDATE preferences SET value='x' WHERE key='recipes'; UPDATE preferences SET value='y' WHERE key='costCatalogItems';"
  local args first second
  for args in "product-cogs e-market l-loaf --json" "finalize e-market"; do
    read -r -a a <<<"$args"
    run_cli --data-dir "$TMPDIR_TEST/data" "${a[@]}"
    expect_eq "$RC" 0 "exit status of $args"
    first=$(echo "$ERR" | sed -n 1p)
    second=$(echo "$ERR" | sed -n 2p)
    [[ "$first" == "Error decoding recipes from the preference store: "* ]] || fail "first line of $args: $first"
    [[ "$second" == "Error decoding cost catalog items from the preference store: "* ]] ||
      fail "second line of $args: $second"
  done
}

test_costing_reading_commands_do_not_create_a_missing_folder() {
  local dir="$TMPDIR_TEST/absent"
  run_cli --data-dir "$dir" rollup --from 2025-01-01 --to 2026-01-01 --json
  expect_eq "$RC" 0 "rollup exit status"
  expect_eq "$OUT" "[]" "rollup of nothing"
  run_cli --data-dir "$dir" recipe-cost r-loaf --json
  expect_eq "$RC" 1 "recipe-cost exit status"
  [ -e "$dir" ] && fail "the data folder was created"
}

test_costing_bad_usage_exits_2() {
  costing_make_store "$TMPDIR_TEST/data"
  local cases=(
    "rollup --from 2025-03-01 --json"
    "rollup --from 2025-03-01 --to someday --json"
    "rollup --from 2025-03-01 --to 2025-04-01 --channel Farmers --json"
    "recipe-cost --json"
    "product-cogs e-market --json"
    "finalize e-market extra"
    "finalize e-market --json"
    "event-financials e-online --jsn"
  )
  local c
  for c in "${cases[@]}"; do
    read -r -a a <<<"$c"
    run_cli --data-dir "$TMPDIR_TEST/data" "${a[@]}"
    expect_eq "$RC" 2 "exit status of $c"
    expect_eq "$OUT" "" "stdout of $c"
  done
}
