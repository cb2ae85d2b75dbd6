# Recipe commands against a small hand-made data folder: the list and its folders, details, scaling.

# Writes the fixture data folder into $1: pantry items and three recipes, no folders yet.
recipes_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local pantry='[
    {"id":"p-flour","brandName":null,"name":"Bread Flour","purchasePrice":3.0,"purchaseUnit":"kg","quantity":1.0,"unit":"kg","costPerUnit":3.0,"isProtected":false},
    {"id":"p-butter","brandName":null,"name":"Butter","purchasePrice":12.0,"purchaseUnit":"g","quantity":1000.0,"unit":"g","costPerUnit":0.012,"isProtected":false}]'
  local recipes='[
    {"id":"r-loaf","name":"loaf","yieldQuantity":12.0,"yieldUnit":"Servings","instructions":["Mix","Bake"],"ingredients":[
      {"id":"i-flour","name":"Flour","quantity":500.0,"unit":"g","costCatalogItemId":"p-flour","section":"Main"},
      {"id":"i-butter","name":"Butter","quantity":50.0,"unit":"g","costCatalogItemId":"p-butter","section":"Topping"},
      {"id":"i-rye","name":"Rye","quantity":100.0,"unit":"g","costCatalogItemId":"p-gone","section":"Main"},
      {"id":"i-salt","name":"salt","quantity":2.0,"unit":"tsp","costCatalogItemId":null,"section":"Main"}],
     "saleProducts":[
      {"id":"s-six","productName":"Six-pack","recipeId":"r-loaf","quantity":3.0,"actualQuantitySold":2.0,"pricePerUnit":5.0,"unit":"box","fromRecipeBatch":1.0,"itemsPerPackage":6,"packagingTypeId":"box","cogsPerPackage":1.0},
      {"id":"s-one","productName":"Single","recipeId":"r-loaf","pricePerUnit":0.5,"fromRecipeBatch":1.0,"itemsPerPackage":1}]},
    {"id":"r-apple","name":"Apple pie","description":"Sweet","yieldQuantity":1000.0,"yieldUnit":"g","ingredients":[
      {"id":"i-apple","name":"Apples","quantity":333.0,"unit":"g","section":"Filling"},
      {"id":"i-milk","name":"Milk","quantity":100.1,"unit":"ml","section":"Filling"}]},
    {"id":"r-banana","name":"banana bread","yieldQuantity":1.0,"yieldUnit":"g","ingredients":[
      {"id":"i-banana","name":"Banana","quantity":500.0,"unit":"g","section":"Main"}]}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('costCatalogItems','string','$pantry'),('recipes','string','$recipes');"
}

# A stored value; the recipe list as its records read (a command that writes moves the hand-written
# list of the older layout into rows, without changing what it holds).
recipes_stored() {
  if [ "$2" = recipes ]; then
    "$CLI" --data-dir "$1" list recipes
  else
    sqlite3 "$1/preferences.sqlite3" "SELECT value FROM preferences WHERE key='$2'"
  fi
}

# Random ids in the output read as ID, so whole records can be compared.
recipes_without_ids() { sed -E 's/[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}/ID/g'; }

test_recipes_list_folders_and_moves() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  run_cli --data-dir "$d" recipes
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" $'r-apple\tApple pie\nr-banana\tbanana bread\nr-loaf\tloaf' "all recipes by lower-case name"
  run_cli --data-dir "$d" folders
  expect_eq "$OUT" "" "no folders yet"

  run_cli --data-dir "$d" move r-loaf Bread
  expect_eq "$RC" 0 "move exit status"
  expect_eq "$OUT$ERR" "" "move says nothing"
  run_cli --data-dir "$d" move r-banana Bread
  run_cli --data-dir "$d" move r-apple apples
  expect_eq "$(recipes_stored "$d" recipe_categories_v1)" '["Bread","apples"]' "stored folder names"
  expect_eq "$(recipes_stored "$d" recipe_to_category_v1)" '{"r-loaf":"Bread","r-banana":"Bread","r-apple":"apples"}' \
    "stored assignments"
  run_cli --data-dir "$d" folders
  expect_eq "$OUT" $'apples\nBread' "folders in case-insensitive order"
  run_cli --data-dir "$d" recipes --folder Bread
  expect_eq "$OUT" $'r-banana\tbanana bread\nr-loaf\tloaf' "one folder"
  run_cli --data-dir "$d" recipes --folder bread
  expect_eq "$RC:$OUT" "0:" "folder names are exact"

  # Out of its folder, then the last one out takes the folder with it.
  run_cli --data-dir "$d" move r-apple
  run_cli --data-dir "$d" move r-loaf Rolls
  run_cli --data-dir "$d" move r-banana "  "
  expect_eq "$(recipes_stored "$d" recipe_categories_v1)" '["Rolls"]' "folder names after the moves"
  expect_eq "$(recipes_stored "$d" recipe_to_category_v1)" '{"r-loaf":"Rolls"}' "assignments after the moves"
}

test_recipes_details_json_and_text() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  run_cli --data-dir "$d" recipe-details r-loaf --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"yield":"12.0 Servings","sections":[{"section":"Main","lines":[{"id":"i-flour","name":"Flour","cost":1.5,"linked":true,"priced":true},{"id":"i-rye","name":"Rye","cost":0.0,"linked":false,"priced":false},{"id":"i-salt","name":"salt","cost":0.0,"linked":false,"priced":false}],"subtotal":1.5},{"section":"Topping","lines":[{"id":"i-butter","name":"Butter","cost":0.6000000000000001,"linked":true,"priced":true}],"subtotal":0.6000000000000001}],"total":2.1,"unpriced":2,"saleOptions":[{"id":"s-six","productName":"Six-pack","profitPerBatch":7.9,"profitPerUnit":3.95},{"id":"s-one","productName":"Single","profitPerBatch":3.8999999999999995,"profitPerUnit":0.32499999999999996}]}' "json"
  # Each line is costed once, so its diagnostics appear once.
  expect_eq "$ERR" 'Error: CostCatalogItem not found for ID: p-gone.
Warning: Pantry item "" has zero purchase quantity.' "stderr"

  run_cli --data-dir "$d" recipe-details r-loaf
  expect_eq "$OUT" 'loaf

Yield: 12.0 Servings
Ingredients:
Main
  500.0 g Flour (Linked to Pantry: Bread Flour - $3.0000/kg): $1.50
  100.0 g Rye (Not linked or missing cost/quantity data): N/A
  2.0 tsp salt (Not linked or missing cost/quantity data): N/A
  Total (3 ingredients) $1.50
Topping
  50.0 g Butter (Linked to Pantry: Butter - $0.0120/g): $0.60
  Total (1 ingredient) $0.60
Total Ingredient Cost: $2.10
Profit Estimates:
Six-pack ($5.00 per unit)
  This product uses 6 of Servings per unit.
  Est. Profit per Recipe Batch: $7.90
  Est. Profit per Unit Sold: $3.95
Single ($0.50 per unit)
  This product uses 1 of Servings per unit.
  Est. Profit per Recipe Batch: $3.90
  Est. Profit per Unit Sold: $0.32
Instructions:
1. Mix
2. Bake' "text"

  run_cli --data-dir "$d" recipe-details r-apple --json
  expect_eq "$OUT" '{"yield":"1000.0 g","sections":[{"section":"Filling","lines":[{"id":"i-apple","name":"Apples","cost":0.0,"linked":false,"priced":false},{"id":"i-milk","name":"Milk","cost":0.0,"linked":false,"priced":false}],"subtotal":0.0}],"total":0.0,"unpriced":2,"saleOptions":[]}' "unlinked recipe"
  expect_eq "$ERR" "" "an unlinked line costs 0 silently"
}

test_recipes_scale_prints_and_saves_the_new_recipe() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  local before; before=$(recipes_stored "$d" recipes)

  run_cli --data-dir "$d" scale r-loaf --servings 24
  expect_eq "$RC" 0 "servings exit status"
  expect_eq "$(printf '%s' "$OUT" | recipes_without_ids)" '{"id":"ID","name":"loaf – Scaled x2.00 (24 servings)","description":"","yieldQuantity":24.0,"yieldUnit":"Servings","prepTimeMinutes":0,"bakeTimeMinutes":0,"ingredients":[{"id":"ID","name":"Flour","quantity":1000.0,"unit":"g","costCatalogItemId":"p-flour","section":"Main"},{"id":"ID","name":"Butter","quantity":100.0,"unit":"g","costCatalogItemId":"p-butter","section":"Topping"},{"id":"ID","name":"Rye","quantity":200.0,"unit":"g","costCatalogItemId":"p-gone","section":"Main"},{"id":"ID","name":"salt","quantity":4.0,"unit":"tsp","costCatalogItemId":null,"section":"Main"}],"instructions":[],"imageUrl":"","desiredTotalWeight":null,"servings":null,"saleProducts":[{"id":"ID","productName":"Six-pack","recipeId":"ID","quantity":0.0,"actualQuantitySold":0.0,"pricePerUnit":5.0,"unit":"box","fromRecipeBatch":2.0,"itemsPerPackage":6,"packagingTypeId":"box","ingredientCostPerPackage":null,"packagingCostPerPackage":null,"cogsPerPackage":null,"cogsForPrepared":null,"potentialRevenueGross":null,"actualRevenueGross":null,"potentialRevenueNet":null,"actualRevenueNet":null},{"id":"ID","productName":"Single","recipeId":"ID","quantity":0.0,"actualQuantitySold":0.0,"pricePerUnit":0.5,"unit":"","fromRecipeBatch":2.0,"itemsPerPackage":1,"packagingTypeId":null,"ingredientCostPerPackage":null,"packagingCostPerPackage":null,"cogsPerPackage":null,"cogsForPrepared":null,"potentialRevenueGross":null,"actualRevenueGross":null,"potentialRevenueNet":null,"actualRevenueNet":null}],"totalIngredientCost":0.0,"costPerServing":0.0}' "scaled by servings"
  local id; id=$(printf '%s' "$OUT" | sed -E 's/^\{"id":"([^"]*)".*/\1/')
  [[ "$OUT" == *"\"recipeId\":\"$id\""* ]] || fail "sale options do not point at the new recipe"
  expect_eq "$(recipes_stored "$d" recipes)" "$before" "nothing stored without --save"

  run_cli --data-dir "$d" list recipes
  local listed="$OUT"
  # 333 g x 1.5 = 499.5 rounds away from zero; millilitres are not rounded.
  run_cli --data-dir "$d" scale r-apple --weight 1500 --save
  expect_eq "$RC" 0 "weight exit status"
  local saved="$OUT"
  expect_eq "$(printf '%s' "$saved" | recipes_without_ids)" '{"id":"ID","name":"Apple pie – Scaled x1.50 (1500g)","description":"Sweet","yieldQuantity":1500.0,"yieldUnit":"g","prepTimeMinutes":0,"bakeTimeMinutes":0,"ingredients":[{"id":"ID","name":"Apples","quantity":500.0,"unit":"g","costCatalogItemId":null,"section":"Filling"},{"id":"ID","name":"Milk","quantity":150.14999999999998,"unit":"ml","costCatalogItemId":null,"section":"Filling"}],"instructions":[],"imageUrl":"","desiredTotalWeight":null,"servings":null,"saleProducts":[],"totalIngredientCost":0.0,"costPerServing":0.0}' "scaled by weight"
  run_cli --data-dir "$d" list recipes
  expect_eq "$OUT" "${listed%]},$saved]" "the scaled recipe appended to the stored ones"
  run_cli --data-dir "$d" recipes
  expect_eq "$(printf '%s\n' "$OUT" | cut -f2)" $'Apple pie\nApple pie – Scaled x1.50 (1500g)\nbanana bread\nloaf' "listed after saving"
}

test_recipes_scale_refuses_bad_targets() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  local before; before=$(recipes_stored "$d" recipes)
  local cases=(
    "scale r-loaf --weight 0 --save|1|--weight must be greater than 0, not 0"
    "scale r-loaf --servings -2|1|--servings must be greater than 0, not -2"
    "scale nope --weight 900 --save|1|unknown recipe id: nope"
    "scale r-banana --weight 1e308 --save|1|--weight is too large: 1e308 (at most 1,000,000,000)"
    "scale r-banana --servings 1e999|1|--servings is too large: 1e999 (at most 1,000,000,000)"
    "scale r-loaf --weight lots|2|"
    "scale r-loaf|2|"
    "scale r-loaf --weight 900 --servings 24|2|"
  )
  local c args rest
  for c in "${cases[@]}"; do
    args="${c%%|*}"; rest="${c#*|}"
    read -r -a a <<<"$args"
    run_cli --data-dir "$d" "${a[@]}"
    expect_eq "$RC" "${rest%%|*}" "exit status of $args"
    expect_eq "$OUT" "" "stdout of $args"
    if [ "${rest%%|*}" = 1 ]; then expect_eq "$ERR" "${rest#*|}" "stderr of $args"; fi
  done
  expect_eq "$(recipes_stored "$d" recipes)" "$before" "stored recipes untouched"
}

test_recipes_unknown_ids_and_missing_folders() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  local args
  for args in "recipe-details nope --json" "move nope Bread" "move nope"; do
    read -r -a a <<<"$args"
    run_cli --data-dir "$d" "${a[@]}"
    expect_eq "$RC" 1 "exit status of $args"
    expect_eq "$OUT" "" "stdout of $args"
    expect_eq "$ERR" "unknown recipe id: nope" "stderr of $args"
  done
  expect_eq "$(recipes_stored "$d" recipe_to_category_v1)" "" "no folders written"

  local absent="$TMPDIR_TEST/absent"
  for args in "recipes" "folders" "move r-loaf Bread" "scale r-loaf --weight 900 --save"; do
    read -r -a a <<<"$args"
    run_cli --data-dir "$absent" "${a[@]}"
  done
  [ -e "$absent" ] && fail "a missing data folder was created"
}

test_recipes_unreadable_folder_text_is_kept_aside_before_a_move() {
  local d="$TMPDIR_TEST/data"
  recipes_make_store "$d"
  sqlite3 "$d/preferences.sqlite3" \
    "INSERT INTO preferences VALUES ('recipe_categories_v1','stringList','[\"Bread\"]'),('recipe_to_category_v1','string','[\"r-loaf\",\"Bread\"]');"
  run_cli --data-dir "$d" recipes --folder Bread
  expect_eq "$RC:$OUT" "0:" "no recipe is in a folder"
  run_cli --data-dir "$d" folders
  expect_eq "$OUT" "Bread" "folder names as stored"
  expect_eq "$(recipes_stored "$d" recipe_to_category_v1)" '["r-loaf","Bread"]' "reading writes nothing"

  run_cli --data-dir "$d" move r-apple Pies
  expect_eq "$RC" 0 "move exit status"
  expect_eq "$(recipes_stored "$d" recipe_to_category_v1)" '{"r-apple":"Pies"}' "new assignments"
  local copies=("$d"/backups/recipe_to_category_v1-unreadable-*.json)
  [ -e "${copies[0]}" ] || fail "no copy of the unreadable assignments"
  expect_eq "${#copies[@]}" 1 "copies"
  expect_eq "$(cat "${copies[0]}")" '["r-loaf","Bread"]' "copy content"
}
