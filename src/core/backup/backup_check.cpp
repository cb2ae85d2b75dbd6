#include "backup/backup_check.h"

#include <map>
#include <set>

#include "backup/backup_format.h"
#include "backup/backup_lists.h"
#include "records/cost_catalog_item.h"
#include "records/fast_record_reader.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "storage/record_list.h"
#include "util/json.h"

namespace crumbwise {
namespace {

constexpr int kMaxBackupDepth = 64;

std::string inQuotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

// "record 2 (id "r-1")", 1-based, with the id when the element has one.
std::string describeElement(const char* noun, std::size_t index, const Json& element) {
  std::string text = std::string(noun) + " " + std::to_string(index + 1);
  if (element.is_object()) {
    auto id = element.find("id");
    if (id != element.end() && id->is_string()) text += " (id " + inQuotes(id->get<std::string>()) + ")";
  }
  return text;
}

// A folder name or assignment as text: texts as they are, anything else in its JSON form.
std::string textForm(const Json& value) { return value.is_string() ? value.get<std::string>() : dumpJson(value); }

// The value under `key`, or under an older name of it; `foundKey` receives the name it was under.
const Json* valueOf(const Json& backup, const char* key, std::string* foundKey = nullptr) {
  auto it = backup.find(key);
  if (it != backup.end()) {
    if (foundKey != nullptr) *foundKey = key;
    return &*it;
  }
  for (const OlderBackupKey& older : kOlderBackupKeys) {
    if (std::string_view(older.current) != key) continue;
    auto found = backup.find(older.older);
    if (found != backup.end()) {
      if (foundKey != nullptr) *foundKey = older.older;
      return &*found;
    }
  }
  return nullptr;
}

// A record's id as the list's reader reads it: without building a tree when the fast reader
// vouches for the record, else through fromJson, which names what does not read.
template <class Record>
std::string idOfRecord(FastRecordReader& reader, std::string_view json, bool& declined) {
  if (auto record = reader.read<Record>(json)) return record->id;
  declined = true;
  return Record::fromJson(parseJson(json)).id;
}

std::string idOfRecordText(const char* key, FastRecordReader& reader, std::string_view json) {
  bool declined = false;
  const std::string_view list(key);
  if (list == BackupKeys::recipes) return idOfRecord<Recipe>(reader, json, declined);
  if (list == BackupKeys::costCatalogItems) return idOfRecord<CostCatalogItem>(reader, json, declined);
  return idOfRecord<SaleEvent>(reader, json, declined);
}

std::string kindName(const Json& value) {
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "true or false";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  if (value.is_null()) return "null";
  return "a text";
}

// Two records with one id would be one record to every screen that finds records by id.
void refuseDuplicateIds(const char* key, const std::vector<std::string>& ids) {
  std::set<std::string_view> seen;
  for (const std::string& id : ids) {
    if (id.empty()) continue;  // a record without an id gets a fresh one when read
    if (!seen.insert(id).second) throw BackupError(inQuotes(key) + " holds the id " + inQuotes(id) + " twice");
  }
}

std::string idOf(const Json& element) {
  auto id = element.find("id");
  return id != element.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// A list given as an array, split into its records' texts without a tree of the whole list; absent
// when it is not an array of objects (the caller then reads it as a tree, which names the fault).
std::optional<CheckedBackup::List> checkListRows(const char* key, const std::string& text, std::string_view raw) {
  auto elements = splitObjectArrayIn(text, raw);
  if (!elements) return std::nullopt;
  CheckedBackup::List list{key, {}, true, std::vector<RecordRow>()};
  list.rows->reserve(elements->size());
  std::vector<std::string> ids;
  ids.reserve(elements->size());
  FastRecordReader reader;
  for (std::size_t i = 0; i < elements->size(); ++i) {
    std::string& json = (*elements)[i];
    try {
      ids.push_back(idOfRecordText(key, reader, json));
    } catch (const std::exception& e) {
      Json element;
      try {
        element = parseJson(json);
      } catch (const std::exception&) {
      }
      throw BackupError(inQuotes(key) + " " + describeElement("record", i, element) + ": " + e.what());
    }
    list.rows->push_back(RecordRow{ids.back(), std::move(json)});
  }
  refuseDuplicateIds(key, ids);
  return list;
}

CheckedBackup::List checkList(const char* key, const Json& value) {
  if (value.is_string()) {
    // The form an export gives a stored list it could not read: kept as it is.
    std::string text = value.get<std::string>();
    bool reads = storedListTextReads(key, text);
    if (reads && !text.empty()) {
      if (auto rows = recordRowsOf(key, text)) {
        std::vector<std::string> ids;
        for (const RecordRow& row : *rows) ids.push_back(row.id);
        refuseDuplicateIds(key, ids);
      }
    }
    return {key, std::move(text), reads, std::nullopt};
  }
  if (value.is_null()) {
    // Stored in its JSON form, as older versions did; it loads as nothing stored.
    std::string text = dumpJson(value);
    const bool reads = storedListTextReads(key, text);
    return {key, std::move(text), reads, std::nullopt};
  }
  if (!value.is_array()) throw BackupError(inQuotes(key) + " must be a list of records, not " + kindName(value));
  std::vector<std::string> ids;
  ids.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      readListRecord(key, value[i]);
    } catch (const std::exception& e) {
      throw BackupError(inQuotes(key) + " " + describeElement("record", i, value[i]) + ": " + e.what());
    }
    ids.push_back(idOf(value[i]));
  }
  refuseDuplicateIds(key, ids);
  return {key, dumpJson(value), true, std::nullopt};
}

std::vector<PackagingItem> checkPackaging(const Json& value) {
  const std::string key = inQuotes(BackupKeys::packagingItems);
  const Json* array = &value;
  Json decoded;
  if (value.is_string()) {
    try {
      decoded = parseJson(value.get<std::string>());
    } catch (const std::exception&) {
      throw BackupError(key + " is a text that does not read as a list of packaging items");
    }
    array = &decoded;
  }
  // Anything else would empty the packaging file.
  if (!array->is_array()) throw BackupError(key + " must be a list of packaging items, not " + kindName(*array));
  std::vector<PackagingItem> items;
  std::vector<std::string> ids;
  items.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const Json& element = (*array)[i];
    const std::string where = key + " " + describeElement("item", i, element);
    if (!element.is_object()) throw BackupError(where + ": not a JSON object");
    try {
      items.push_back(PackagingItem::fromJson(element));
    } catch (const std::exception& e) {
      throw BackupError(where + ": " + e.what());
    }
    ids.push_back(items.back().id);
  }
  refuseDuplicateIds(BackupKeys::packagingItems, ids);
  return items;
}

// Parses the file, refusing deep nesting and a top-level key given twice (a parser keeps the last
// and the reader would never know the first was there).
Json parseBackup(std::string_view text) {
  std::set<std::string> topLevelKeys;
  Json::parser_callback_t guard = [&topLevelKeys](int depth, Json::parse_event_t event, Json& parsed) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxBackupDepth) {
      throw RecordError("JSON nested deeper than " + std::to_string(kMaxBackupDepth) + " levels");
    }
    if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!topLevelKeys.insert(key).second) throw BackupError("the key " + inQuotes(key) + " appears twice");
    }
    return true;
  };
  return Json::parse(text.begin(), text.end(), guard);
}

bool isBackupKey(const std::string& key) {
  for (const char* list : kBackupListKeys) {
    if (key == list) return true;
  }
  for (const OlderBackupKey& older : kOlderBackupKeys) {
    if (key == older.older) return true;
  }
  return key == BackupKeys::recipeCategories || key == BackupKeys::recipeToCategory ||
         key == BackupKeys::packagingItems || key == BackupKeys::priceHistory;
}

// A backup names its format version, or carries at least one of the keys only a backup has.
void refuseWhatIsNotABackup(const Json& backup) {
  if (!backup.is_object()) throw BackupError(kNotABackupMessage);
  std::optional<long long> version;
  if (auto meta = backup.find(BackupKeys::meta); meta != backup.end() && meta->is_object()) {
    auto found = meta->find("schemaVersion");
    if (found != meta->end() && found->is_number_integer()) version = found->get<long long>();
  }
  if (version && *version > kBackupSchemaVersion) {
    throw BackupError("this backup was made by a newer version of Crumbwise (backup format " +
                      std::to_string(*version) + "); this version reads format " +
                      std::to_string(kBackupSchemaVersion) + " and older");
  }
  if (version) return;
  for (auto it = backup.begin(); it != backup.end(); ++it) {
    if (isBackupKey(it.key())) return;
  }
  throw BackupError(kNotABackupMessage);
}

}  // namespace

namespace {

Json parseWholeBackup(std::string_view text) {
  try {
    return parseBackup(text);
  } catch (const BackupError&) {
    throw;
  } catch (const Json::parse_error& e) {
    throw BackupError("the file is not JSON (error at byte " + std::to_string(e.byte) + ")");
  } catch (const std::exception& e) {
    throw BackupError(std::string("the file is not JSON: ") + e.what());
  }
}

bool isListKey(std::string_view key) {
  for (const char* list : kBackupListKeys) {
    if (key == list) return true;
  }
  for (const OlderBackupKey& older : kOlderBackupKeys) {
    if (key == older.older) return true;
  }
  return false;
}

}  // namespace

CheckedBackup checkBackup(const std::string& text) {
  // Read in place, member by member: a tree of a large backup would take several times its size.
  std::string padded;
  const std::string* source = &text;
  if (text.capacity() - text.size() < kFastReadPadding) {
    padded = withFastReadPadding(text);
    source = &padded;
  }
  Json backup;
  std::map<std::string, std::string_view> listArrays;  // a list given as an array: its text
  if (auto members = objectMembers(*source)) {
    backup = Json::object();
    std::set<std::string> seen;
    for (const JsonMember& member : *members) {
      if (!seen.insert(member.key).second) throw BackupError("the key " + inQuotes(member.key) + " appears twice");
      if (isListKey(member.key) && member.raw.starts_with('[')) {
        listArrays[member.key] = member.raw;
        backup[member.key] = Json::array();  // stands in for the list, read below
      } else {
        backup[member.key] = parseWholeBackup(member.raw);
      }
    }
  } else {
    backup = parseWholeBackup(*source);
  }
  refuseWhatIsNotABackup(backup);

  CheckedBackup checked;
  for (const char* key : kBackupListKeys) {
    std::string foundKey;
    const Json* value = valueOf(backup, key, &foundKey);
    if (value == nullptr) continue;
    if (auto raw = listArrays.find(foundKey); raw != listArrays.end()) {
      if (auto list = checkListRows(key, *source, raw->second)) {
        checked.lists.push_back(std::move(*list));
        continue;
      }
      checked.lists.push_back(checkList(key, parseWholeBackup(raw->second)));
      continue;
    }
    checked.lists.push_back(checkList(key, *value));
  }

  const Json* categories = valueOf(backup, BackupKeys::recipeCategories);
  const Json* assignments = valueOf(backup, BackupKeys::recipeToCategory);
  if (categories && assignments) {
    if (!categories->is_array()) {
      throw BackupError(inQuotes(BackupKeys::recipeCategories) + " must be a list of folder names, not " +
                        categories->type_name());
    }
    if (!assignments->is_object()) {
      throw BackupError(inQuotes(BackupKeys::recipeToCategory) + " must be an object of recipe ids and folder names, not " +
                        assignments->type_name());
    }
    checked.hasFolders = true;
    for (const Json& name : *categories) checked.categories.push_back(textForm(name));
    Json object = Json::object();
    for (auto it = assignments->begin(); it != assignments->end(); ++it) object[it.key()] = textForm(it.value());
    checked.assignmentsText = dumpJson(object);
  }

  if (const Json* packaging = valueOf(backup, BackupKeys::packagingItems)) {
    checked.packagingItems = checkPackaging(*packaging);
  }
  if (const Json* history = valueOf(backup, BackupKeys::priceHistory)) {
    try {
      checked.priceHistory = priceHistoryFromJson(*history);
    } catch (const std::exception& e) {
      throw BackupError(inQuotes(BackupKeys::priceHistory) + " " + e.what());
    }
  }
  return checked;
}

}  // namespace crumbwise
