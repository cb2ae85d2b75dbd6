# Profit analytics commands against a small hand-made data folder.

# Writes the fixture data folder into $1: two recipes, three events over two months and two
# channels (one line of a deleted recipe, one costed from the recipe and packaging), a box.
# Further arguments are extra "key|value" text preferences (the Profit tab's settings).
analytics_make_store() {
  local dir="$1"; shift
  mkdir -p "$dir"
  local recipes='[
    {"id":"r-loaf","name":"Country loaf","yieldQuantity":2.0,"yieldUnit":"loaf","ingredients":[]},
    {"id":"r-buns","name":"Buns","yieldQuantity":24.0,"yieldUnit":"bun","totalIngredientCost":2.0,"ingredients":[]}]'
  local events='[
    {"id":"e-dec","name":"December market","eventDate":"2024-12-20T09:00:00.000","channel":"FarmersMarket","productsPrepared":[
      {"id":"l-dec","productName":"Loaf","recipeId":"r-loaf","quantity":2.0,"actualQuantitySold":2.0,"pricePerUnit":600.0,"cogsForPrepared":100.0}]},
    {"id":"e-mar","name":"Saturday market","eventDate":"2025-03-08T09:00:00.000","channel":"FarmersMarket",
     "discountPercentage":0.2,"miscFees":15.0,"productsPrepared":[
      {"id":"l-loaf","productName":"Loaf","recipeId":"r-loaf","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"cogsForPrepared":20.0},
      {"id":"l-buns","productName":"Half dozen","recipeId":"r-buns","quantity":10.0,"actualQuantitySold":8.0,"pricePerUnit":5.0,"fromRecipeBatch":1.0,"packagingTypeId":"box"}]},
    {"id":"e-pop","name":"Pop-up","eventDate":"2025-03-15T12:00:00.000","channel":"PopUp","productsPrepared":[
      {"id":"l-scones","productName":"Scones, plain","recipeId":"r-gone","quantity":4.0,"actualQuantitySold":4.0,"pricePerUnit":2.5,"cogsForPrepared":14.0}]}]'
  local rows="('recipes','string','$recipes'),('saleEvents','string','$events')" kv
  for kv in "$@"; do rows+=",('${kv%%|*}','string','${kv#*|}')"; done
  sqlite3 "$dir/preferences.sqlite3" \
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')), value TEXT NOT NULL);" \
    "INSERT INTO preferences VALUES $rows;"
  printf '%s' '[{"id":"box","name":"Box","costPerUnit":0.5}]' >"$dir/packaging_items.json"
}

test_analytics_profit_json_in_gross_and_net() {
  local d="$TMPDIR_TEST/data"
  analytics_make_store "$d"
  run_cli --data-dir "$d" profit --timeframe Monthly --mode Gross --anchor 2025-03-10 --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$ERR" "" "stderr"
  expect_eq "$OUT" '{"periods":[{"key":"2024-12","revenue":1200.0,"cost":100.0,"profit":1100.0},{"key":"2025-03","revenue":90.0,"cost":59.0,"profit":31.0}],"productsByProfit":[{"label":"Loaf (Country loaf)","value":1124.0},{"label":"Half dozen (Buns)","value":20.0},{"label":"Scones, plain (Unknown)","value":-4.0}],"productsByUnits":[{"label":"Loaf (Country loaf)","value":10.0},{"label":"Half dozen (Buns)","value":8.0},{"label":"Scones, plain (Unknown)","value":4.0}],"summary":{"revenue":1290.0,"cost":159.0,"outcome":1131.0},"range":{"start":"2025-03-01T00:00:00.000","end":"2025-04-01T00:00:00.000"}}' "monthly gross"

  # Net: the discount comes off revenue, the fees join the cost; one Pop Up event; weekly range.
  run_cli --data-dir "$d" profit --timeframe Weekly --mode Net --channel "Pop Up" --anchor 2025-03-15T23:00:00 --json
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" '{"periods":[{"key":"2025-03-10","revenue":10.0,"cost":14.0,"profit":-4.0}],"productsByProfit":[{"label":"Scones, plain (Unknown)","value":-4.0}],"productsByUnits":[{"label":"Scones, plain (Unknown)","value":4.0}],"summary":{"revenue":10.0,"cost":14.0,"outcome":-4.0},"range":{"start":"2025-03-10T00:00:00.000","end":"2025-03-17T00:00:00.000"}}' "weekly net pop up"

  run_cli --data-dir "$d" profit --timeframe Yearly --mode Net --anchor 2025-03-10 --json
  expect_eq "$(printf '%s' "$OUT" | grep -o '"periods":\[[^]]*\]')" '"periods":[{"key":"2024","revenue":1200.0,"cost":100.0,"profit":1100.0},{"key":"2025","revenue":74.0,"cost":74.0,"profit":0.0}]' "yearly net periods"
}

test_analytics_profit_report_follows_stored_settings_and_flags() {
  local d="$TMPDIR_TEST/data"
  # Stored: monthly, net, an unknown channel (falls back to All) and an anchor.
  analytics_make_store "$d" "profit_timeframe|Monthly" "profit_mode|Net" "profit_channel|Market" \
    "profit_anchor_date|2025-03-10T12:00:00.000"
  run_cli --data-dir "$d" profit-report
  expect_eq "$RC" 0 "exit status"
  expect_eq "$ERR" "" "stderr"
  expect_eq "$OUT" "Crumbwise – Profit Analytics
Timeframe: Monthly

--- Revenue, Cost, and Profit ---
2024-12:
  Revenue:  \$1200.00
  Cost:     \$100.00
  Profit:   \$1100.00

2025-03:
  Revenue:  \$74.00
  Cost:     \$74.00
  Profit:   \$0.00


--- Products by Profit (3 shown) ---
Loaf (Country loaf): \$1116.00
Half dozen (Buns): \$12.00
Scones, plain (Unknown): \$-4.00

--- Units Sold Summary (3 shown) ---
Loaf (Country loaf): 10 sold
Half dozen (Buns): 8 sold
Scones, plain (Unknown): 4 sold" "report from stored settings"

  run_cli --data-dir "$d" profit-report --channel "Pop Up" --mode Gross
  expect_eq "$OUT" "Crumbwise – Profit Analytics
Timeframe: Monthly
Sales Channel: Pop Up

--- Revenue, Cost, and Profit ---
2025-03:
  Revenue:  \$10.00
  Cost:     \$14.00
  Profit:   \$-4.00


--- Products by Profit (3 shown) ---
Scones, plain (Unknown): \$-4.00

--- Units Sold Summary (3 shown) ---
Scones, plain (Unknown): 4 sold" "report with flags"

  # The settings are read, never written, by the command line.
  expect_eq "$(sqlite3 "$d/preferences.sqlite3" "SELECT value FROM preferences WHERE key='profit_channel'")" "Market" "stored channel"
  expect_eq "$(ls "$d")" "packaging_items.json
preferences.sqlite3" "nothing added to the folder"
}

test_analytics_profit_report_ends_every_line() {
  local d="$TMPDIR_TEST/empty" f="$TMPDIR_TEST/out.txt"
  "$CLI" --data-dir "$d" profit-report --timeframe Weekly >"$f"
  expect_eq "$(cat "$f")" "Crumbwise – Profit Analytics
Timeframe: Weekly

--- Revenue, Cost, and Profit ---

--- Products by Profit (3 shown) ---
None

--- Units Sold Summary (3 shown) ---
None" "report without events"
  expect_eq "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" '\n' "last line ends"
  expect_eq "$([ -e "$d" ] && echo created || echo absent)" absent "reading creates no data folder"
}

test_analytics_profit_csv_sorts_and_quotes() {
  local d="$TMPDIR_TEST/data" f="$TMPDIR_TEST/out.csv"
  analytics_make_store "$d"
  "$CLI" --data-dir "$d" profit-csv --timeframe Monthly --mode Gross --anchor 2025-03-10 >"$f"
  expect_eq "$?" 0 "exit status"
  expect_eq "$(cat "$f")" 'Product,Units Sold,COGS,Revenue (Gross),Profit (Gross)
Loaf,8,$20.00,$40.00,$20.00
Half dozen,8,$25.00,$40.00,$15.00
"Scones, plain",4,$14.00,$10.00,-$4.00

Totals,20,$59.00,$90.00,$31.00' "default sort: profit, largest first"
  expect_eq "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" '\n' "final newline"

  local cases=(
    "--sort units --asc|Scones, plain,Loaf,Half dozen"
    "--sort cogs|Half dozen,Loaf,Scones, plain"
    "--sort revenue --asc|Scones, plain,Loaf,Half dozen"
    "--asc|Scones, plain,Half dozen,Loaf"
  )
  local c flags order
  for c in "${cases[@]}"; do
    flags="${c%%|*}"; order="${c#*|}"
    read -r -a a <<<"$flags"
    run_cli --data-dir "$d" profit-csv --timeframe Monthly --anchor 2025-03-10 "${a[@]}"
    expect_eq "$(printf '%s\n' "$OUT" | sed -n '2,4p' | sed 's/^"\([^"]*\)".*/\1/; t; s/^\([^",]*\),.*/\1/' | paste -sd, -)" "$order" "order for $flags"
  done

  run_cli --data-dir "$d" profit-csv --timeframe Yearly --mode Net --anchor 2024-06-01
  expect_eq "$OUT" 'Product,Units Sold,COGS,Revenue (Net),Profit (Net)
Loaf,2,$100.00,"$1,200.00","$1,100.00"

Totals,2,$100.00,"$1,200.00","$1,100.00"' "thousands are quoted"
}

test_analytics_bad_flag_values_are_usage_errors() {
  local d="$TMPDIR_TEST/data"
  analytics_make_store "$d"
  local cases=(
    "profit|--timeframe Daily --json"
    "profit|--mode net --json"
    "profit|--channel Market --json"
    "profit|--anchor tomorrow --json"
    "profit|--timeframe Monthly"
    "profit-report|--pdf"
    "profit-csv|--sort name"
    "profit-csv|--asc yes"
  )
  local c cmd args usage last
  for c in "${cases[@]}"; do
    cmd="${c%%|*}"; args="${c#*|}"
    read -r -a a <<<"$args"
    run_cli --data-dir "$d" "$cmd" "${a[@]}"
    expect_eq "$RC" 2 "exit status of $cmd $args"
    expect_eq "$OUT" "" "stdout of $cmd $args"
    usage="usage: crumbwise-cli [--data-dir DIR] $cmd "
    last=$(printf '%s\n' "$ERR" | tail -n 1)
    expect_eq "${last:0:${#usage}}" "$usage" "usage line of $cmd $args"
  done
  run_cli --data-dir "$d" profit-csv --channel Market
  expect_eq "$(printf '%s\n' "$ERR" | head -n 1)" '--channel takes All, Farmers Market, Online Order, Personal Request, Local Shop, Pop Up, Wholesale Account, Other, not "Market"' "message"
}

test_analytics_profit_report_pdf_without_chart_picture() {
  command -v pdftotext >/dev/null || { fail "pdftotext is not installed"; return; }
  local d="$TMPDIR_TEST/data" pdf="$TMPDIR_TEST/profit_report.pdf"
  analytics_make_store "$d"
  run_cli --data-dir "$d" profit-report --timeframe Monthly --channel "Pop Up" --anchor 2025-03-10 --pdf "$pdf"
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | head -n 1)" "Crumbwise – Profit Analytics" "report still printed"
  local text
  # Blanks of the layout squeezed; the letters read back plain ("Profit", not a ligature "Proﬁt").
  text=$(pdftotext -layout "$pdf" - | sed 's/  */ /g; s/^ //; s/ $//' | grep -v '^$')
  expect_plain_letters "$text" "profit report"
  expect_eq "$(printf '%s\n' "$text" | head -n 5)" "Crumbwise Profit Analytics Summary
Sales Channel: Pop Up
Timeframe: Monthly
(Chart image unavailable in this export)
Timeframe: Monthly" "top of the PDF"
  expect_eq "$(printf '%s\n' "$text" | grep -c '^Product Breakdown (Gross) • Pop Up$')" 1 "table heading"
  expect_eq "$(printf '%s\n' "$text" | grep '^Scones, plain [0-9]')" 'Scones, plain 4 $14.00 $10.00 -$4.00' "product row"
  expect_eq "$(printf '%s\n' "$text" | grep '^Totals')" 'Totals 4 $14.00 $10.00 -$4.00' "totals row"
  expect_eq "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" 0 "no picture"

  run_cli --data-dir "$d" profit-report --pdf "$TMPDIR_TEST/missing/dir/out.pdf"
  expect_eq "$RC" 1 "exit status when the PDF cannot be written"
  expect_eq "$OUT" "" "no output when the PDF cannot be written"
}

test_analytics_unreadable_store_is_an_error() {
  local d="$TMPDIR_TEST/data"
  mkdir -p "$d"
  printf 'not a database' >"$d/preferences.sqlite3"
  run_cli --data-dir "$d" profit --json
  expect_eq "$RC" 1 "exit status"
  expect_eq "$OUT" "" "stdout"
  expect_eq "$(printf '%s\n' "$ERR" | cut -c1-45)" "error: cannot read or write the data folder: " "message"
}
