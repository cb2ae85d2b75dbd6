#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "storage/data_folder.h"
#include "storage/sqlite_preference_store.h"
#include "storage_test_support.h"
#include "util/format.h"

namespace crumbwise::testing_support {

// Every preference and every row of a data folder's store exactly as stored (read through a
// connection of its own), and the packaging file's bytes: equal maps are the same data, byte for byte.
inline std::map<std::string, std::string> everything(const std::filesystem::path& root) {
  std::map<std::string, std::string> values;
  if (!std::filesystem::exists(root / DataFolder::kPreferencesFileName)) return values;
  SqlitePreferenceStore store(root / DataFolder::kPreferencesFileName, SqlitePreferenceStore::Mode::ReadOnly);
  for (const std::string& key : store.keys()) {
    values["pref:" + key] = std::string(preferenceKindName(*store.kindOf(key))) + ":" + *store.rawValue(key);
  }
  for (const char* list : kRecordListKeys) {
    std::string rows;
    const bool stored = store.readRecordRows(list, [&](std::string_view id, std::string_view json) {
      rows.append(id).append("\t").append(json).append("\n");
    });
    if (stored) values[std::string("rows:") + list] = rows;
  }
  if (store.hasTable("price_history")) {
    std::string rows;
    store.select("SELECT * FROM price_history ORDER BY position", {}, [&](const std::vector<PreferenceStore::SqlValue>& row) {
      for (const auto& value : row) {
        if (const auto* n = std::get_if<long long>(&value)) rows += std::to_string(*n);
        if (const auto* d = std::get_if<double>(&value)) rows += formatShortest(*d);
        if (const auto* text = std::get_if<std::string>(&value)) rows += "'" + *text + "'";
        if (std::holds_alternative<std::nullptr_t>(value)) rows += "null";
        rows += "\t";
      }
      rows += "\n";
    });
    values["rows:price_history"] = rows;
  }
  const auto packaging = root / "packaging_items.json";
  if (std::filesystem::exists(packaging)) values["packaging"] = readText(packaging);
  return values;
}

// Files a change left half done: a packaging file not yet put in place, a replacement cut short, a
// copy in backups/ that never became whole.
inline std::vector<std::string> leftovers(const std::filesystem::path& root) {
  std::vector<std::string> found;
  for (const char* name : {"packaging_items.json.pending", "packaging_items.json.tmp"}) {
    if (std::filesystem::exists(root / name)) found.push_back(name);
  }
  if (std::filesystem::exists(root / "backups")) {
    for (const auto& entry : std::filesystem::directory_iterator(root / "backups")) {
      if (entry.path().extension() == ".partial") found.push_back(entry.path().filename().string());
    }
  }
  return found;
}

}  // namespace crumbwise::testing_support
