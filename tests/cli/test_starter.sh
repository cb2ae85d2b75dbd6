# starter-plan: the shareable starter build-up plan for the calculator's field texts.

test_starter_plan_defaults_for_500_grams() {
  run_cli starter-plan --amount 500
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "Starter Build Plan
===================
Target total: 500 g
Ratio: 1 : 5 : 5
Steps: 3 | Rest per step (hrs): 4

Step 1: total 5 g
  • Seed:  1 g
  • Water: 2 g
  • Flour: 2 g
  • Rest:  4 h

Step 2: total 46 g
  • Seed:  5 g
  • Water: 21 g
  • Flour: 21 g
  • Rest:  4 h

Step 3: total 500 g
  • Seed:  46 g
  • Water: 228 g
  • Flour: 228 g
  • Rest:  4 h" "plan"
  expect_eq "$ERR" "" "stderr"
}

test_starter_plan_ends_with_blank_line_after_last_step() {
  local f="$TMPDIR_TEST/out.txt"
  "$CLI" starter-plan --amount 100 --ratio 1:1:1 --steps 1 --rest 0 >"$f"
  expect_eq "$(tail -c 2 "$f" | od -An -c | tr -d ' ')" '\n\n' "ending"
}

test_starter_plan_ratio_steps_rest_and_unit() {
  run_cli starter-plan --amount 100 --ratio 1:1:1 --steps 2 --rest 30 --unit oz
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "Starter Build Plan
===================
Target total: 100 oz
Ratio: 1 : 1 : 1
Steps: 2 | Rest per step (hrs): 30

Step 1: total 34 oz
  • Seed:  12 oz
  • Water: 12 oz
  • Flour: 12 oz
  • Rest:  1 d 6 h

Step 2: total 100 oz
  • Seed:  34 oz
  • Water: 34 oz
  • Flour: 34 oz
  • Rest:  1 d 6 h" "plan"
}

test_starter_plan_clamps_steps_and_rest_but_quotes_them_as_typed() {
  run_cli starter-plan --amount 500 --steps 20 --rest 72
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | sed -n 5p)" "Steps: 20 | Rest per step (hrs): 72" "steps line"
  expect_eq "$(printf '%s\n' "$OUT" | grep -c '^Step [0-9]*: total')" 12 "planned steps"
  expect_eq "$(printf '%s\n' "$OUT" | grep -c '• Rest:  2 days$')" 12 "rest lines"

  run_cli starter-plan --amount 500 --steps 0 --rest 0
  expect_eq "$(printf '%s\n' "$OUT" | grep -c '^Step [0-9]*: total')" 1 "zero steps planned as one"
  expect_eq "$(printf '%s\n' "$OUT" | grep -c 'Rest:  ')" 0 "no rest lines"
}

test_starter_plan_empty_amount_or_zero_ratio_has_no_steps() {
  local expected="Starter Build Plan
===================
Target total: 0 g
Ratio: 0 : 0 : 0
Steps: 3 | Rest per step (hrs): 4

No steps to show. Enter a positive target and ratio."
  run_cli starter-plan --amount 500 --ratio 0:0:0
  expect_eq "$RC" 0 "exit status"
  expect_eq "$OUT" "$expected" "zero ratio"

  run_cli starter-plan --amount "" --ratio 1::5
  expect_eq "$RC" 0 "exit status"
  expect_eq "$(printf '%s\n' "$OUT" | sed -n '3,4p;7p')" "Target total: 0 g
Ratio: 1 :  : 5
No steps to show. Enter a positive target and ratio." "empty amount"
}

test_starter_plan_refuses_what_the_fields_refuse() {
  local args
  for args in "--amount 5a" "--amount 1.2.3" "--amount 500 --ratio 1:5" "--amount 500 --ratio 1:5:5:5" \
              "--amount 500 --ratio 1:-5:5" "--amount 500 --steps 2.5" "--amount 500 --rest -1"; do
    # shellcheck disable=SC2086
    run_cli starter-plan $args
    expect_eq "$RC" 1 "exit status for $args"
    expect_eq "$OUT" "" "stdout for $args"
    [ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "one error line expected for $args: [$ERR]"
  done
}

test_starter_plan_bad_usage() {
  run_cli starter-plan
  expect_eq "$RC" 2 "missing amount"
  run_cli starter-plan --amount 500 --colour red
  expect_eq "$RC" 2 "unknown option"
  run_cli starter-plan --amount 500 --steps
  expect_eq "$RC" 2 "option without value"
}
