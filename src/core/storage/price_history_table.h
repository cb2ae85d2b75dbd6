#pragma once

namespace crumbwise {

// The price history's table in preferences.sqlite3: one row per recorded price, in the order
// recorded. A pantry item's row (kind 'pantry') holds its purchase price, quantity and unit with the
// cost per unit they give; a packaging item's row (kind 'packaging') the cost per unit only. Dates
// are local ISO date-times as in sale events; as_found is 1 on the entry made for an item that
// already existed when the history was started. Statements over it live in pricing/price_history.
inline constexpr const char* kPriceHistoryTable = "price_history";
inline constexpr const char* kCreatePriceHistoryTableSql =
    "CREATE TABLE IF NOT EXISTS price_history(position INTEGER PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('pantry','packaging')), item_id TEXT NOT NULL, date TEXT NOT NULL, "
    "purchase_price REAL, quantity REAL, unit TEXT, cost_per_unit REAL NOT NULL, "
    "as_found INTEGER NOT NULL DEFAULT 0)";
inline constexpr const char* kCreatePriceHistoryIndexSql =
    "CREATE INDEX IF NOT EXISTS price_history_by_item ON price_history(kind, item_id)";

}  // namespace crumbwise
