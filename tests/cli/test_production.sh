# bulk: the Bulk Calc summary for typed quantities or a sale event, and its printed checklist.

# Writes the fixture data folder into $1: a loaf (kg flour, starter), an iced bun (Main and
# Icing), a recipe without ingredients and one market event.
production_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local pantry='[
    {"id":"p-flour","brandName":null,"name":"Bread Flour","purchasePrice":5.0,"purchaseUnit":"kg","quantity":1.0,"unit":"kg","costPerUnit":5.0,"isProtected":false},
    {"id":"p-sugar","brandName":null,"name":"Sugar","purchasePrice":3.0,"purchaseUnit":"kg","quantity":0.0,"unit":"kg","costPerUnit":0.0,"isProtected":false},
    {"id":"sourdough_starter_unique_id","brandName":null,"name":"Sourdough Starter","purchasePrice":0.0,"purchaseUnit":"each","quantity":1.0,"unit":"g","costPerUnit":0.0,"isProtected":true}]'
  local recipes='[
    {"id":"r-loaf","name":"Country loaf","yieldQuantity":2.0,"yieldUnit":"loaf","ingredients":[
      {"id":"i1","name":"Bread flour","quantity":1.0,"unit":"kg","costCatalogItemId":"p-flour","section":"Main"},
      {"id":"i2","name":"Water","quantity":700.0,"unit":"g","costCatalogItemId":null,"section":"Main"},
      {"id":"i3","name":"Sourdough starter","quantity":200.0,"unit":"g","costCatalogItemId":"sourdough_starter_unique_id","section":"Main"}]},
    {"id":"r-bun","name":"apple bun","yieldQuantity":12.0,"yieldUnit":"bun","ingredients":[
      {"id":"i4","name":"Bread flour","quantity":500.0,"unit":"g","costCatalogItemId":"p-flour","section":"Main"},
      {"id":"i5","name":"sugar","quantity":100.0,"unit":"g","costCatalogItemId":null,"section":"Icing"},
      {"id":"i6","name":"Butter","quantity":50.0,"unit":"g","costCatalogItemId":null,"section":"Main"}]},
    {"id":"r-bare","name":"Bare dough","yieldQuantity":1.0,"yieldUnit":"tray","ingredients":[]}]'
  local events='[
    {"id":"e-market","name":"Saturday market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket","productsPrepared":[
      {"id":"l1","productName":"Half dozen buns","recipeId":"r-bun","quantity":3.0,"actualQuantitySold":0.0,"pricePerUnit":9.0,"unit":"box","fromRecipeBatch":1.0,"itemsPerPackage":6},
      {"id":"l2","productName":"Loaf","recipeId":"r-loaf","quantity":3.0,"actualQuantitySold":0.0,"pricePerUnit":8.0,"unit":"loaf","fromRecipeBatch":1.0,"itemsPerPackage":1},
      {"id":"l3","productName":"Gone","recipeId":"r-gone","quantity":5.0,"actualQuantitySold":0.0,"pricePerUnit":1.0,"unit":"x","fromRecipeBatch":1.0,"itemsPerPackage":1}]},
    {"id":"e-empty","name":"Quiet day","eventDate":"2025-03-09T09:00:00.000","channel":"Other","productsPrepared":[]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes'),('saleEvents','string','$events');"
}

# Country loaf 1.2 -> 2 batches and apple bun once.
production_two_recipes_text='Crumbwise Bulk Calculation Summary

--- Overall Totals ---
Estimated Total Cost: $12.50
--- Total Ingredients Required (Combined) ---
• Water: 1400.00 g
• Bread flour: 2.00 kg
• Bread flour: 500.00 g
• Sourdough starter: 400.00 g
• Sugar: 100.00 g
• Butter: 50.00 g

--- Breakdown Per Recipe Batch ---

apple bun (1 batch):
  --- Main ---
  • Bread flour: 500.00 g
  • Butter: 50.00 g
  --- Icing ---
  • Sugar: 100.00 g

Country loaf (2 batches):
  --- Main ---
  • Water: 1400.00 g
  • Sourdough starter: 400.00 g
  • Bread flour: 2.00 kg
'

test_production_bulk_typed_quantities() {
  production_make_store "$TMPDIR_TEST/data"
  local f="$TMPDIR_TEST/out.txt"
  "$CLI" --data-dir "$TMPDIR_TEST/data" bulk r-loaf=1.2 r-bun=1 r-bare=0 >"$f" 2>"$TMPDIR_TEST/err.txt"
  expect_eq "$?" 0 "exit status"
  # Compared byte for byte: the text ends with an empty line.
  expect_eq "$(cat "$f"; echo .)" "$production_two_recipes_text
." "share text"
  # The starter is bought "each" and the sugar in a zero quantity: neither is priced. The starter
  # line is linked, so it is priced as its recipe's cost prices it, with that calculation's lines.
  expect_eq "$(cat "$TMPDIR_TEST/err.txt")" 'Error: Unknown conversion path for "Sourdough Starter" from "g" to "each".
Warning: Cannot convert between "each" and mass/volume units directly.
Warning: Could not convert 200.0 g of Sourdough starter to each.
Warning: Pantry item "Sugar" has zero purchase quantity.' "stderr"

  # Typed like the Qty field: the last entry for a recipe counts, negative means none.
  run_cli --data-dir "$TMPDIR_TEST/data" bulk r-loaf=5 r-bun=-2 r-loaf=1.2 r-bun=1
  expect_eq "$OUT" "$(printf '%s' "$production_two_recipes_text")" "last entry wins"
}

test_production_bulk_from_event_uses_expected_batches() {
  production_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" bulk --event e-market
  expect_eq "$RC" 0 "exit status"
  # 3 boxes of 6 buns over a yield of 12 and 3 loaves over a yield of 2: 1.5 batches each, 2 made.
  expect_eq "$OUT" 'Crumbwise Bulk Calculation Summary

--- Overall Totals ---
Estimated Total Cost: $15.00
--- Total Ingredients Required (Combined) ---
• Water: 1400.00 g
• Bread flour: 2.00 kg
• Bread flour: 1000.00 g
• Sourdough starter: 400.00 g
• Sugar: 200.00 g
• Butter: 100.00 g

--- Breakdown Per Recipe Batch ---

apple bun (2 batches):
  --- Main ---
  • Bread flour: 1000.00 g
  • Butter: 100.00 g
  --- Icing ---
  • Sugar: 200.00 g

Country loaf (2 batches):
  --- Main ---
  • Water: 1400.00 g
  • Sourdough starter: 400.00 g
  • Bread flour: 2.00 kg' "share text"
  expect_eq "$(printf '%s\n' "$ERR" | head -2)" '🧮 Expected batches for recipe "apple bun": 1.500
🧮 Expected batches for recipe "Country loaf": 1.500' "expected batches"

  run_cli --data-dir "$TMPDIR_TEST/data" bulk --event e-empty
  expect_eq "$RC" 0 "exit status of an event without lines"
  expect_eq "$(printf '%s\n' "$OUT" | tail -4)" "No ingredients required.

--- Breakdown Per Recipe Batch ---
No recipes selected for breakdown." "empty event"
}

test_production_bulk_pdf_checklist_has_every_row_and_tick_box() {
  production_make_store "$TMPDIR_TEST/data"
  local pdf="$TMPDIR_TEST/checklist.pdf"
  run_cli --data-dir "$TMPDIR_TEST/data" bulk r-loaf=1.2 r-bun=1 r-bare=1 --pdf "$pdf"
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "$(printf '%s' "$production_two_recipes_text")" "share text still printed"
  # Squeeze the layout's runs of blanks; the letters read back plain (no ligature characters).
  local text; text=$(pdftotext -layout -nopgbrk "$pdf" - | sed -e 's/  */ /g' -e 's/^ //' | grep -v '^$')
  expect_plain_letters "$text" "bulk checklist"
  expect_eq "$(printf '%s\n' "$text" | grep -v '^Generated: ')" "Crumbwise – Bulk Checklist
Estimated Total Cost: \$12.50
Selected Batches:
• Country loaf: 2 • apple bun: 1 • Bare dough: 1
Combined Ingredients (Checklist)
Ingredient Qty Unit
Water 1400.00 g
Bread flour 500.00 g
Bread flour 2.00 kg
Sourdough starter 400.00 g
Sugar 100.00 g
Butter 50.00 g
Per-Recipe Checklists
apple bun (1 batch)
Main
Ingredient Qty Unit
Bread flour 500.00 g
Butter 50.00 g
Icing
Ingredient Qty Unit
Sugar 100.00 g
Country loaf (2 batches)
Main
Ingredient Qty Unit
Water 1400.00 g
Sourdough starter 400.00 g
Bread flour 2.00 kg" "checklist text"
  printf '%s\n' "$text" | grep -Eq '^Generated: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}$' || fail "no Generated line"
  # Text is filled, only the tick boxes are stroked: one per ingredient row.
  pdftocairo -svg "$pdf" "$TMPDIR_TEST/checklist.svg"
  expect_eq "$(grep -o '<path[^>]*stroke-width' "$TMPDIR_TEST/checklist.svg" | wc -l)" 12 "tick boxes"
}

test_production_bulk_refuses_bad_input() {
  production_make_store "$TMPDIR_TEST/data"
  local args expected
  for c in "r-nope=1|unknown recipe id: r-nope" \
           "r-loaf=2 r-bun=two|quantity for recipe r-bun is not a number: \"two\"" \
           "r-loaf=|quantity for recipe r-loaf is not a number: \"\"" \
           "r-loaf=1e999|quantity for recipe r-loaf is too large: \"1e999\" (at most 1,000,000,000)" \
           "r-loaf=1e308|quantity for recipe r-loaf is too large: \"1e308\" (at most 1,000,000,000)" \
           "r-loaf=1000000001|quantity for recipe r-loaf is too large: \"1000000001\" (at most 1,000,000,000)" \
           "--event e-nope|unknown sale event id: e-nope"; do
    args="${c%%|*}"; expected="${c#*|}"
    # shellcheck disable=SC2086
    run_cli --data-dir "$TMPDIR_TEST/data" bulk $args
    expect_eq "$RC" 1 "exit status for $args"
    expect_eq "$OUT" "" "stdout for $args"
    expect_eq "$ERR" "$expected" "stderr for $args"
  done
}

# Accented names in other cases are the same ingredient: keyed and priced by the folded name, shown
# lower-cased with a capital first letter. The checklist PDF reads back in plain letters.
test_production_bulk_accented_names() {
  local dir="$TMPDIR_TEST/data" pdf="$TMPDIR_TEST/tarte.pdf"
  mkdir -p "$dir"
  local pantry='[{"id":"p-cream","brandName":null,"name":"crème fraîche","purchasePrice":4.0,"purchaseUnit":"g","quantity":200.0,"unit":"g","costPerUnit":0.02,"isProtected":false}]'
  local recipes='[{"id":"r-tarte","name":"Tarte flambée","yieldQuantity":1.0,"yieldUnit":"tarte","ingredients":[
      {"id":"i1","name":"CRÈME FRAÎCHE","quantity":100.0,"unit":"g","costCatalogItemId":null,"section":"Main"},
      {"id":"i2","name":"Œufs","quantity":2.0,"unit":"each","costCatalogItemId":null,"section":"Topping"}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes');"
  run_cli --data-dir "$dir" bulk r-tarte=1 --pdf "$pdf"
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | sed -n '4,7p')" "Estimated Total Cost: \$2.00
--- Total Ingredients Required (Combined) ---
• Crème fraîche: 100.00 g
• Œufs: 2.00 each" "combined lines and cost"
  local text; text=$(pdftotext -layout "$pdf" - | sed -e 's/  */ /g' -e 's/^ //')
  expect_plain_letters "$text" "bulk checklist"
  local want
  for want in "Estimated Total Cost: \$2.00" "Crème fraîche 100.00 g" "Tarte flambée (1 batch)" "Topping"; do
    [[ "$text" == *"$want"* ]] || fail "PDF lacks [$want]: $text"
  done
}

test_production_bulk_pdf_without_results_writes_nothing() {
  production_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" bulk r-loaf=0 --pdf "$TMPDIR_TEST/none.pdf"
  expect_eq "$RC" 1 "exit status"
  expect_eq "$OUT" "" "stdout"
  expect_eq "$ERR" "No results to print yet." "stderr"
  [ ! -e "$TMPDIR_TEST/none.pdf" ] || fail "a PDF was written without results"
}

test_production_bulk_bad_usage() {
  production_make_store "$TMPDIR_TEST/data"
  local args
  for args in "" "r-loaf" "r-loaf=1 --event e-market" "--event" "r-loaf=1 --pdf" "r-loaf=1 --json"; do
    # shellcheck disable=SC2086
    run_cli --data-dir "$TMPDIR_TEST/data" bulk $args
    expect_eq "$RC" 2 "exit status for [$args]"
    expect_eq "$OUT" "" "stdout for [$args]"
    [[ "$ERR" == *"usage: crumbwise-cli [--data-dir DIR] bulk (RECIPE_ID=BATCHES [RECIPE_ID=BATCHES …] | --event EVENT_ID) [--pdf FILE]"* ]] ||
      fail "usage line for [$args]: $ERR"
  done
}
