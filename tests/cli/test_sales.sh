# Sales commands: the list's query and totals, an event's report and PDF, and the stored plans.

# Writes the fixture data folder into $1: three sale events with frozen costs, two recipes, one
# packaging item and two planned events stored out of date order.
sales_make_store() {
  local dir="$1"
  mkdir -p "$dir"
  local recipes='[{"id":"r-buns","name":"Buns","yieldQuantity":24.0,"yieldUnit":"bun","totalIngredientCost":12.0},
    {"id":"r-loaf","name":"Loaf","yieldQuantity":2.0,"yieldUnit":"loaf"}]'
  local events='[
    {"id":"e-market","name":"Saturday market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket",
     "discountPercentage":0.2,"miscFees":15.0,"productsPrepared":[
      {"id":"l-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"loaf","cogsForPrepared":20.0},
      {"id":"l-buns","productName":"Half dozen","recipeId":"r-buns","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"unit":"box","itemsPerPackage":6,"packagingTypeId":"box","cogsForPrepared":33.5}]},
    {"id":"e-online","name":"Web orders","eventDate":"2025-03-15T12:00:00.000","channel":"OnlineOrder",
     "productsPrepared":[
      {"id":"l-box","productName":"Croissant Box","recipeId":"r-buns","quantity":4.0,"actualQuantitySold":4.0,"pricePerUnit":9.0,"cogsForPrepared":10.0}]},
    {"id":"e-popup","name":"Spring pop-up","eventDate":"2025-04-01T00:00:00.000","channel":"PopUp","sellerName":"Avelin",
     "productsPrepared":[
      {"id":"l-popup-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":1.0,"actualQuantitySold":1.0,"pricePerUnit":99.0,"cogsForPrepared":1.0}]}]'
  local plans='[{"id":"p-late","title":"Harvest fair","date":"2025-09-14T00:00:00.000","time":"7:5","allDay":false,"location":"Park","notes":null},
    {"id":"p-early","title":"Spring market","date":"2025-04-05T00:00:00.000"}]'
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES ('recipes','string','$recipes'),('saleEvents','string','$events'),('planned_events_v1','string','$plans');"
  printf '%s' '[{"id":"box","name":"Box","costPerUnit":0.35}]' >"$dir/packaging_items.json"
}

test_sales_query_lists_ids_newest_first_with_the_six_totals() {
  sales_make_store "$TMPDIR_TEST/data"
  local totals_none='{"estimatedRevenue":0.0,"estimatedCogs":0.0,"estimatedProfit":0.0,"actualRevenue":0.0,"actualCogs":0.0,"actualProfit":0.0}'
  local cases=(
    '|{"events":["e-popup","e-online","e-market"],"totals":{"estimatedRevenue":235.0,"estimatedCogs":64.5,"estimatedProfit":170.5,"actualRevenue":199.0,"actualCogs":64.5,"actualProfit":119.5}}'
    # The stored channel name FarmersMarket is searched too.
    '--search market|{"events":["e-market"],"totals":{"estimatedRevenue":100.0,"estimatedCogs":53.5,"estimatedProfit":46.5,"actualRevenue":64.0,"actualCogs":53.5,"actualProfit":-4.5}}'
    '--search CROISSANT|{"events":["e-online"],"totals":{"estimatedRevenue":36.0,"estimatedCogs":10.0,"estimatedProfit":26.0,"actualRevenue":36.0,"actualCogs":10.0,"actualProfit":26.0}}'
    '--channel PopUp|{"events":["e-popup"],"totals":{"estimatedRevenue":99.0,"estimatedCogs":1.0,"estimatedProfit":98.0,"actualRevenue":99.0,"actualCogs":1.0,"actualProfit":98.0}}'
    # Whole days: the noon event on the last day is in.
    '--from 2025-03-08 --to 2025-03-15|{"events":["e-online","e-market"],"totals":{"estimatedRevenue":136.0,"estimatedCogs":63.5,"estimatedProfit":72.5,"actualRevenue":100.0,"actualCogs":63.5,"actualProfit":21.5}}'
    # The wrong way round is swapped, as the app's picker does.
    '--from 2025-03-15 --to 2025-03-08|{"events":["e-online","e-market"],"totals":{"estimatedRevenue":136.0,"estimatedCogs":63.5,"estimatedProfit":72.5,"actualRevenue":100.0,"actualCogs":63.5,"actualProfit":21.5}}'
    '--from 2025-03-09 --to 2025-03-14|{"events":[],"totals":'"$totals_none"'}'
    '--search brioche --channel OnlineOrder|{"events":[],"totals":'"$totals_none"'}'
  )
  local c args expected
  for c in "${cases[@]}"; do
    args="${c%%|*}"; expected="${c#*|}"
    read -r -a a <<<"$args"
    run_cli --data-dir "$TMPDIR_TEST/data" sales "${a[@]}" --json
    expect_eq "$RC" 0 "exit status of sales $args"
    expect_eq "$OUT" "$expected" "sales $args"
    expect_eq "$ERR" "" "stderr of sales $args"
  done
}

test_sales_query_bad_usage() {
  sales_make_store "$TMPDIR_TEST/data"
  local args
  for args in "" "--json --channel Market" "--json --channel Farmers_Market" "--json --from 2025-03-01" \
              "--json --to 2025-03-01" "--json --from soon --to 2025-03-01" "--json extra"; do
    read -r -a a <<<"$args"
    run_cli --data-dir "$TMPDIR_TEST/data" sales "${a[@]}"
    expect_eq "$RC" 2 "exit status of sales $args"
    expect_eq "$OUT" "" "stdout of sales $args"
  done
}

test_sales_event_report_prints_the_summary() {
  sales_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" event-report e-market
  expect_eq "$RC" 0 "exit status"
  expect_eq "$ERR" "" "stderr"
  expect_eq "$(printf '%s\n' "$OUT" | head -n -1)" "Crumbwise – Sale Event Summary
Event: Saturday market
Date: Mar 8, 2025
Channel: Farmers Market

--- Products ---
Half dozen
  Qty: 10.0 (sold: 8.0)
  Unit Price: \$5.00
  Est. Revenue: \$50.00
  Est. Profit: \$16.50
  Actual Revenue: \$40.00
  Actual Profit: \$6.50

Loaf
  Qty: 10.0 (sold: 8.0)
  Unit Price: \$5.00
  Est. Revenue: \$50.00
  Est. Profit: \$30.00
  Actual Revenue: \$40.00
  Actual Profit: \$20.00

--- Summary ---
Total Est. COGS: \$53.50
Discount: 20.0%
Total Est. Revenue (after discount): \$80.00
Actual Revenue: \$64.00
Misc Fees: \$15.00
Actual Profit (after fees): \$-4.50" "report"
  local last; last=$(printf '%s\n' "$OUT" | tail -n 1)
  if ! [[ "$last" =~ ^Report\ generated\ on:\ [A-Z][a-z]{2}\ [0-9]{1,2},\ [0-9]{4}\ [0-9]{1,2}:[0-9]{2}\ (AM|PM)$ ]]; then
    fail "last line: $last"
  fi
  # Every line ends with a line break.
  local f="$TMPDIR_TEST/report.txt"
  "$CLI" --data-dir "$TMPDIR_TEST/data" event-report e-online >"$f"
  expect_eq "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" '\n' "ending"
  [[ "$(tail -n 1 "$f")" == "Report generated on: "* ]] || fail "last line of the file: $(tail -n 1 "$f")"
}

test_sales_event_report_pdf_reads_back() {
  sales_make_store "$TMPDIR_TEST/data"
  local pdf="$TMPDIR_TEST/out/sale_event_summary.pdf"
  mkdir -p "$TMPDIR_TEST/out"
  run_cli --data-dir "$TMPDIR_TEST/data" event-report e-market --pdf "$pdf"
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | head -n 1)" "Crumbwise – Sale Event Summary" "text still printed"
  # Plain letters: no ligature glyph reads back as one character ("Proﬁt"); the title shows once.
  local text; text=$(pdftotext "$pdf" - | tr -s ' \n' ' ')
  expect_plain_letters "$text" "event report"
  local want
  for want in "Crumbwise – Sale Event Summary Event: Saturday market" "Est. Profit" "Actual Profit" \
              "Half dozen Qty: 10.0 (sold: 8.0) Unit Price: \$5.00 Est. Revenue: \$50.00 Est. Profit: \$16.50" \
              "Misc Fees: \$15.00 Actual Profit (after fees): \$-4.50 Report generated on:"; do
    [[ "$text" == *"$want"* ]] || fail "PDF lacks [$want]: $text"
  done
}

test_sales_event_report_unknown_event_or_unwritable_pdf() {
  sales_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" event-report e-missing
  expect_eq "$RC" 1 "exit status"
  expect_eq "$OUT" "" "stdout"
  expect_eq "$ERR" "unknown sale event id: e-missing" "stderr"

  run_cli --data-dir "$TMPDIR_TEST/data" event-report e-market --pdf "$TMPDIR_TEST/no/such/dir/x.pdf"
  expect_eq "$RC" 1 "exit status of an unwritable PDF"
  expect_eq "$OUT" "" "stdout of an unwritable PDF"
  # (Qt may add its own start-up notes on a machine without a session.)
  expect_eq "$(printf '%s\n' "$ERR" | grep -c '^cannot write the PDF: ')" 1 "the failure on stderr"
}

test_sales_plans_in_date_order() {
  sales_make_store "$TMPDIR_TEST/data"
  run_cli --data-dir "$TMPDIR_TEST/data" plans
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '[{"id":"p-early","title":"Spring market","date":"2025-04-05T00:00:00.000","time":null,"allDay":true,"location":null,"notes":null},{"id":"p-late","title":"Harvest fair","date":"2025-09-14T00:00:00.000","time":"07:05","allDay":false,"location":"Park","notes":null}]' "plans"
  expect_eq "$ERR" "" "stderr"

  run_cli --data-dir "$TMPDIR_TEST/empty" plans
  expect_eq "$OUT" "[]" "no data folder"
  [ -e "$TMPDIR_TEST/empty" ] && fail "reading created the data folder"
}

test_sales_unreadable_plans_show_as_none_and_stay_stored() {
  sales_make_store "$TMPDIR_TEST/data"
  local db="$TMPDIR_TEST/data/preferences.sqlite3"
  sqlite3 "$db" "UPDATE preferences SET value='[{\"id\":\"p\",\"title\":\"No date\"}]' WHERE key='planned_events_v1'"
  run_cli --data-dir "$TMPDIR_TEST/data" plans
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "[]" "plans"
  [[ "$ERR" == "⚠️ The stored planned events could not be read: "* ]] || fail "stderr: $ERR"
  expect_eq "$(sqlite3 "$db" "SELECT value FROM preferences WHERE key='planned_events_v1'")" '[{"id":"p","title":"No date"}]' "stored value"
  [ -e "$TMPDIR_TEST/data/backups" ] && fail "a read-only command made a copy"
}
