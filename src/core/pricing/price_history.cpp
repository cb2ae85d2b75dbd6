/*
 * Appends pantry and packaging prices to a table in the preference store and turns its rows back
 * into per-item lists for lookups, history rows, step lines and backups. Writes go through
 * insertEntry, which normally skips a price equal to the item's latest row, latest meaning the
 * highest position and not the newest date. readPriceHistory and priceHistoryFromJson hand out
 * entries oldest first, the order priceOn, priceHistoryRows and priceStepPoints rely on.
 * startPriceHistory seeds the table once and takes its presence as the sign that this was done.
 * The record and replace functions write inside the caller's transaction.
 */
#include "pricing/price_history.h"

#include <algorithm>
#include <cmath>

#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/price_history_table.h"
#include "storage/record_list.h"
#include "storage/stored_list.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise {
namespace {

using Transaction = PreferenceStore::Transaction;
using SqlValue = PreferenceStore::SqlValue;

// Appends an entry unless the item's latest one holds the same figures. `IS` compares the REAL
// columns exactly and lets a packaging row's empty terms (NULL) equal NULL.
constexpr const char* kRecordSql =
    "INSERT INTO price_history(kind, item_id, date, purchase_price, quantity, unit, cost_per_unit, as_found) "
    "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8 WHERE NOT EXISTS (SELECT 1 FROM (SELECT purchase_price, quantity, unit, "
    "cost_per_unit FROM price_history WHERE kind = ?1 AND item_id = ?2 ORDER BY position DESC LIMIT 1) AS latest "
    "WHERE latest.purchase_price IS ?4 AND latest.quantity IS ?5 AND latest.unit IS ?6 "
    "AND latest.cost_per_unit IS ?7)";
// Takes the same eight parameters in the same order as kRecordSql, so insertEntry can bind one
// list to either statement.
constexpr const char* kInsertSql =
    "INSERT INTO price_history(kind, item_id, date, purchase_price, quantity, unit, cost_per_unit, as_found) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
// The column order is what readPriceHistory indexes as row[0] to row[7]. Ordering by position lets
// the stable sort that follows keep entries of one moment in the order recorded.
constexpr const char* kSelectAllSql =
    "SELECT kind, item_id, date, purchase_price, quantity, unit, cost_per_unit, as_found FROM price_history "
    "ORDER BY position";
// Finds the latest row by position, as kRecordSql does, so packagingPricesDue compares against the
// same entry that the insert will.
constexpr const char* kSelectLatestPackagingSql =
    "SELECT item_id, cost_per_unit FROM price_history WHERE position IN "
    "(SELECT max(position) FROM price_history WHERE kind = 'packaging' GROUP BY item_id)";

// entriesOf returns a reference, so the empty result needs an object that outlives the call.
const std::vector<PriceEntry>& noEntries() {
  static const std::vector<PriceEntry> none;
  return none;
}

// A store whose history was never started (or that lost the table) gets it in the writing
// transaction itself.
void ensureTable(Transaction& t) {
  t.execute(kCreatePriceHistoryTableSql, {});
  t.execute(kCreatePriceHistoryIndexSql, {});
}

// Packaging entries pass the first two checks because priceEntryOf leaves their purchase terms at
// 0.
bool finite(const PriceEntry& e) {
  return std::isfinite(e.purchasePrice) && std::isfinite(e.quantity) && std::isfinite(e.costPerUnit);
}

// `always`: also when the item's latest entry holds the same figures (a history copied as it is).
void insertEntry(Transaction& t, PricedItemKind kind, const std::string& id, const PriceEntry& e,
                 bool always = false) {
  // An entry with a NaN or infinite figure is dropped without an exception, so the other items in
  // the transaction are still written.
  if (!finite(e)) return;
  const bool pantry = kind == PricedItemKind::Pantry;
  // Packaging rows store NULL for the purchase terms. The date and the as-found mark are bound but
  // not compared by kRecordSql: saving the same price again at a later time adds no row.
  t.execute(always ? kInsertSql : kRecordSql, {std::string(pricedItemKindName(kind)), id, e.date.toLocal().toIso(),
                         pantry ? SqlValue(e.purchasePrice) : SqlValue(nullptr),
                         pantry ? SqlValue(e.quantity) : SqlValue(nullptr),
                         pantry ? SqlValue(e.unit) : SqlValue(nullptr), e.costPerUnit,
                         static_cast<long long>(e.asFound ? 1 : 0)});
}

// A number may come back from the store as an integer or a real. NULL, as in a packaging row's
// purchase terms, becomes 0, which matches the defaults of PriceEntry.
double numberIn(const SqlValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* n = std::get_if<long long>(&value)) return static_cast<double>(*n);
  return 0.0;
}

std::string textIn(const SqlValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// The sort must be stable: when two prices carry the same date, the one recorded later has to stay
// last, since priceOn picks the last match.
void sortOldestFirst(std::map<std::string, std::vector<PriceEntry>>& items) {
  for (auto& [id, entries] : items) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PriceEntry& a, const PriceEntry& b) { return a.date.isBefore(b.date); });
  }
}

// The pantry and packaging items as stored, read quietly: what does not read has no items to start.
std::vector<CostCatalogItem> storedPantry(PreferenceStore& store) {
  const auto value = readStoredListValue(store, kCostCatalogItemsKey);
  if (!value || value->kind != PreferenceStore::Kind::String || value->text.empty()) return {};
  try {
    // A list that does not decode counts as empty, so startPriceHistory still creates the table;
    // such items get their first entry when a price of theirs is next recorded.
    return decodeRecordArray<CostCatalogItem>(value->text);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<PackagingItem> storedPackaging(DataFolder& folder) {
  // The packaging list is a file of its own, not a value in the preference store. The read stands
  // outside the try, so an exception from it reaches the handler in startPriceHistory.
  const auto text = folder.files().read(folder.packagingFilePath());
  if (!text) return {};
  try {
    return decodePackagingList(*text);
  } catch (const std::exception&) {
    return {};
  }
}

// Reading a backup's entries: any number that is finite.
double entryNumber(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
    throw RecordError(std::string("\"") + key + "\" must be a number");
  }
  // Adding 0.0 turns a negative zero into plain zero and leaves every other finite number as it
  // is.
  return it->get<double>() + 0.0;
}

PriceEntry entryFromJson(PricedItemKind kind, const Json& json) {
  if (!json.is_object()) throw RecordError("not a JSON object");
  PriceEntry e;
  const auto date = json.find("date");
  std::optional<DateTime> parsed;
  if (date != json.end() && date->is_string()) parsed = DateTime::parseIso(date->get<std::string>());
  if (!parsed) throw RecordError("\"date\" must be an ISO-8601 date-time");
  e.date = parsed->toLocal();
  // Purchase terms are required for a pantry entry. For a packaging entry they are not looked at,
  // even when present, and keep their defaults.
  if (kind == PricedItemKind::Pantry) {
    e.purchasePrice = entryNumber(json, "purchasePrice");
    e.quantity = entryNumber(json, "quantity");
    const auto unit = json.find("unit");
    if (unit == json.end() || !unit->is_string()) throw RecordError("\"unit\" must be a text");
    e.unit = unit->get<std::string>();
  }
  e.costPerUnit = entryNumber(json, "costPerUnit");
  const auto asFound = json.find("asFound");
  // A missing or null mark means false, which fits priceEntryToJson writing the key only when it
  // is true.
  if (asFound != json.end() && !asFound->is_null()) {
    if (!asFound->is_boolean()) throw RecordError("\"asFound\" must be true or false");
    e.asFound = asFound->get<bool>();
  }
  return e;
}

std::map<std::string, std::vector<PriceEntry>> partFromJson(PricedItemKind kind, const Json& value) {
  const std::string part = pricedItemKindName(kind);
  std::map<std::string, std::vector<PriceEntry>> items;
  if (value.is_null()) return items;
  if (!value.is_object()) throw RecordError("the " + part + " part must be an object of item ids and their entries");
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string where = part + " item \"" + it.key() + "\"";
    if (!it.value().is_array()) throw RecordError(where + " must have a list of entries");
    // The id is added before its entries are read, so an empty list gives an item with no entries;
    // entriesOf answers the same for it as for an unknown id.
    std::vector<PriceEntry>& entries = items[it.key()];
    for (std::size_t i = 0; i < it.value().size(); ++i) {
      try {
        entries.push_back(entryFromJson(kind, it.value()[i]));
      } catch (const RecordError& e) {
        // Puts the part, item and a position counted from 1 before the reason, so a bad date in
        // the first element reads: pantry item "a1" entry 1: "date" must be an ISO-8601 date-time.
        throw RecordError(where + " entry " + std::to_string(i + 1) + ": " + e.what());
      }
    }
  }
  sortOldestFirst(items);
  return items;
}

Json partToJson(PricedItemKind kind, const std::map<std::string, std::vector<PriceEntry>>& items) {
  Json part = Json::object();
  for (const auto& [id, entries] : items) {
    Json list = Json::array();
    for (const PriceEntry& e : entries) list.push_back(priceEntryToJson(kind, e));
    part[id] = std::move(list);
  }
  return part;
}

}  // namespace

const char* pricedItemKindName(PricedItemKind kind) { return kind == PricedItemKind::Pantry ? "pantry" : "packaging"; }

PriceEntry priceEntryOf(const CostCatalogItem& item, const DateTime& date) {
  PriceEntry e;
  e.date = date;
  e.purchasePrice = item.purchasePrice;
  e.quantity = item.quantity;
  // The entry takes the purchase unit, not the item's own `unit`, which can differ; withPriceOf
  // handles that difference when it applies an entry.
  e.unit = item.purchaseUnit;
  e.costPerUnit = item.costPerUnit;
  return e;
}

PriceEntry priceEntryOf(const PackagingItem& item, const DateTime& date) {
  PriceEntry e;
  e.date = date;
  e.costPerUnit = item.costPerUnit;
  return e;
}

const std::vector<PriceEntry>& PriceHistory::entriesOf(PricedItemKind kind, const std::string& id) const {
  const auto& items = kind == PricedItemKind::Pantry ? pantry : packaging;
  // The result refers into this history, so it must not be used after the history is changed or
  // destroyed.
  const auto it = items.find(id);
  return it == items.end() ? noEntries() : it->second;
}

PriceHistory readPriceHistory(DataFolder& folder) {
  PreferenceStore& store = folder.preferences();
  PriceHistory history;
  if (!store.hasTable(kPriceHistoryTable)) return history;
  store.select(kSelectAllSql, {}, [&](const std::vector<SqlValue>& row) {
    const std::string kind = textIn(row[0]);
    const auto date = DateTime::parseIso(textIn(row[2]));
    // Skips a row with an unreadable date or an unknown kind instead of failing the whole read.
    if (!date || (kind != "pantry" && kind != "packaging")) return;
    PriceEntry e;
    e.date = date->toLocal();
    e.purchasePrice = numberIn(row[3]);
    e.quantity = numberIn(row[4]);
    e.unit = textIn(row[5]);
    e.costPerUnit = numberIn(row[6]);
    e.asFound = numberIn(row[7]) != 0;
    (kind == "pantry" ? history.pantry : history.packaging)[textIn(row[1])].push_back(std::move(e));
  });
  sortOldestFirst(history.pantry);
  sortOldestFirst(history.packaging);
  return history;
}

void recordPantryPrices(Transaction& transaction, const std::vector<CostCatalogItem>& items, const DateTime& at) {
  ensureTable(transaction);
  for (const CostCatalogItem& item : items) {
    insertEntry(transaction, PricedItemKind::Pantry, item.id, priceEntryOf(item, at));
  }
}

void recordPackagingPrices(Transaction& transaction, const std::vector<PackagingItem>& items, const DateTime& at) {
  ensureTable(transaction);
  for (const PackagingItem& item : items) {
    insertEntry(transaction, PricedItemKind::Packaging, item.id, priceEntryOf(item, at));
  }
}

bool packagingPricesDue(DataFolder& folder, const std::vector<PackagingItem>& items) {
  if (items.empty()) return false;
  PreferenceStore& store = folder.preferences();
  // Without a table nothing is recorded yet, so the caller has to go on to recordPackagingPrices,
  // which creates it.
  if (!store.hasTable(kPriceHistoryTable)) return true;
  std::map<std::string, double> latest;
  store.select(kSelectLatestPackagingSql, {},
               [&](const std::vector<SqlValue>& row) { latest[textIn(row[0])] = numberIn(row[1]); });
  // Mirrors what insertEntry and kRecordSql do for packaging: a cost that is not finite is not
  // written, and an exactly equal one adds no row. Keep the two in step, or a changed price could
  // go unrecorded.
  return std::any_of(items.begin(), items.end(), [&](const PackagingItem& item) {
    const auto it = latest.find(item.id);
    return std::isfinite(item.costPerUnit) && (it == latest.end() || it->second != item.costPerUnit);
  });
}

// Expects each item's entries oldest first: they get their positions in that order, and the next
// save compares against the highest one. Passing `always` keeps neighbours with equal figures, so
// $2.00 in January and again in March stay two entries.
void replacePriceHistory(Transaction& transaction, const PriceHistory& history) {
  ensureTable(transaction);
  transaction.execute("DELETE FROM price_history", {});
  for (const auto& [id, entries] : history.pantry) {
    for (const PriceEntry& e : entries) insertEntry(transaction, PricedItemKind::Pantry, id, e, true);
  }
  for (const auto& [id, entries] : history.packaging) {
    for (const PriceEntry& e : entries) insertEntry(transaction, PricedItemKind::Packaging, id, e, true);
  }
}

void startPriceHistory(DataFolder& folder) {
  if (folder.readOnly()) return;
  try {
    PreferenceStore& store = folder.preferences();
    // An existing table, even an empty one, means the history was started. Seeding again would
    // mark later items as found.
    if (store.hasTable(kPriceHistoryTable)) return;
    const std::vector<CostCatalogItem> pantry = storedPantry(store);
    const std::vector<PackagingItem> packaging = storedPackaging(folder);
    // One moment is taken for the whole run, so all the seeded entries share a date.
    const DateTime now = DateTime::now();
    store.transact([&](Transaction& t) {
      ensureTable(t);
      for (const CostCatalogItem& item : pantry) {
        PriceEntry e = priceEntryOf(item, now);
        e.asFound = true;
        insertEntry(t, PricedItemKind::Pantry, item.id, e);
      }
      for (const PackagingItem& item : packaging) {
        PriceEntry e = priceEntryOf(item, now);
        e.asFound = true;
        insertEntry(t, PricedItemKind::Packaging, item.id, e);
      }
    });
  } catch (const std::exception& e) {
    // Recording does not depend on this start, because recordPantryPrices and
    // recordPackagingPrices ensure the table themselves.
    diag::log(std::string("⚠️ The price history could not be started: ") + e.what() +
              "; prices are recorded from the next change on");
  }
}

std::optional<PriceOnDate> priceOn(const std::vector<PriceEntry>& entries, const DateTime& at) {
  if (entries.empty()) return std::nullopt;
  const PriceEntry* found = nullptr;
  for (const PriceEntry& e : entries) {
    // Stopping at the first later entry is right only for a list sorted by date. With $2 on Jan 1
    // and $3 on Mar 1, Feb 1 gives $2 and the exact moment of the Mar 1 entry gives $3; a moment
    // before Jan 1 gives $2 marked as the first known price.
    if (e.date.isAfter(at)) break;
    found = &e;
  }
  if (found == nullptr) return PriceOnDate{entries.front(), true};
  return PriceOnDate{*found, false};
}

std::string firstKnownPriceNote(const DateTime& at) {
  return "no price known on " + at.toLocal().format("yMMMd") + "; the first known price is used";
}

CostCatalogItem withPriceOf(const CostCatalogItem& item, const PriceEntry& entry) {
  CostCatalogItem out = item;
  // When the item's two units are equal now, both follow the entry: an item in kg with an entry in
  // lb comes out with lb in both. When they differ, `unit` stays as it is and only the purchase
  // unit changes.
  const bool sameUnits = item.unit == item.purchaseUnit;
  out.purchasePrice = entry.purchasePrice;
  out.quantity = entry.quantity;
  out.purchaseUnit = entry.unit;
  if (sameUnits) out.unit = entry.unit;
  out.costPerUnit = entry.costPerUnit;
  return out;
}

PackagingItem withPriceOf(const PackagingItem& item, const PriceEntry& entry) {
  PackagingItem out = item;
  out.costPerUnit = entry.costPerUnit;
  return out;
}

std::vector<PriceHistoryRow> priceHistoryRows(const std::vector<PriceEntry>& entries) {
  std::vector<PriceHistoryRow> rows;
  rows.reserve(entries.size());
  // The test runs before the decrement, so the unsigned index ends at 0 without wrapping.
  for (std::size_t i = entries.size(); i-- > 0;) {
    PriceHistoryRow row{entries[i], std::nullopt};
    // The oldest entry has nothing to compare with, and a previous cost of 0 would divide by zero;
    // both rows go without a change. From 2.00 to 2.50 the change is 0.5 / 2.00 = 0.25.
    if (i > 0 && entries[i - 1].costPerUnit != 0) {
      const double before = entries[i - 1].costPerUnit;
      const double change = (entries[i].costPerUnit - before) / before;
      if (std::isfinite(change)) row.change = change;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

Json priceEntryToJson(PricedItemKind kind, const PriceEntry& entry) {
  Json j = Json::object();
  j["date"] = entry.date.toLocal().toIso();
  if (kind == PricedItemKind::Pantry) {
    j["purchasePrice"] = entry.purchasePrice;
    j["quantity"] = entry.quantity;
    j["unit"] = entry.unit;
  }
  j["costPerUnit"] = entry.costPerUnit;
  if (entry.asFound) j["asFound"] = true;
  return j;
}

Json priceHistoryToJson(const PriceHistory& history) {
  Json j = Json::object();
  j["pantry"] = partToJson(PricedItemKind::Pantry, history.pantry);
  j["packaging"] = partToJson(PricedItemKind::Packaging, history.packaging);
  return j;
}

PriceHistory priceHistoryFromJson(const Json& value) {
  if (!value.is_object()) throw RecordError("must be an object with \"pantry\" and \"packaging\"");
  PriceHistory history;
  if (const auto it = value.find("pantry"); it != value.end()) {
    history.pantry = partFromJson(PricedItemKind::Pantry, *it);
  }
  if (const auto it = value.find("packaging"); it != value.end()) {
    history.packaging = partFromJson(PricedItemKind::Packaging, *it);
  }
  return history;
}

std::string purchaseTermsText(PricedItemKind kind, const PriceEntry& entry) {
  if (kind != PricedItemKind::Pantry) return {};
  return formatMoney(entry.purchasePrice) + " for " + formatPlainNumber(entry.quantity) + " " + entry.unit;
}

std::vector<PricePoint> priceStepPoints(const std::vector<PriceEntry>& entries, const DateTime& until) {
  std::vector<PricePoint> points;
  points.reserve(entries.size() * 2 + 1);
  for (const PriceEntry& entry : entries) {
    // A change adds two points at the same date, old price then new, which draws a vertical step.
    // $2 on Jan 1 and $3 on Mar 1, until Apr 1, give (Jan 1, 2), (Mar 1, 2), (Mar 1, 3), (Apr 1,
    // 3). An entry with an unchanged cost adds one point.
    if (!points.empty() && points.back().costPerUnit != entry.costPerUnit) {
      points.push_back({entry.date, points.back().costPerUnit});
    }
    points.push_back({entry.date, entry.costPerUnit});
  }
  if (!points.empty() && until.isAfter(points.back().date)) points.push_back({until, points.back().costPerUnit});
  return points;
}

PriceAxis priceAxis(const std::vector<PricePoint>& points) {
  PriceAxis axis;
  if (points.empty()) return axis;
  double low = points.front().costPerUnit, high = low;
  for (const PricePoint& p : points) {
    low = std::min(low, p.costPerUnit);
    high = std::max(high, p.costPerUnit);
  }
  // Costs from 2 to 3 get 0.15 on each side, so the axis runs from 1.85 to 3.15. A flat 4.00 gets
  // a tenth of itself, 3.60 to 4.40, and a flat 0 gets 1.0, giving 0 to 1, so the span does not
  // collapse.
  const double pad = high > low ? (high - low) * 0.15 : (high > 0 ? high * 0.1 : 1.0);
  axis.bottom = std::max(0.0, low - pad);
  axis.top = high + pad;
  // Five or so grid lines: their step, a fifth of the span, shown down to its first digit.
  const double step = (axis.top - axis.bottom) / 5;
  // Costs from 0.002 to 0.003 span 0.0013 with padding, a step of 0.00026; -log10 of that is about
  // 3.6, rounded up to 4 decimals. The clamp stops at 6 however small the step.
  axis.decimals = step >= 0.01 ? 2 : std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 2, 6);
  return axis;
}

}  // namespace crumbwise
