#include "backup/backup_check.h"

#include "backup/backup_format.h"
#include "backup/backup_lists.h"
#include "util/json.h"

namespace crumbwise {
namespace {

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

const Json* valueOf(const Json& backup, const char* key) {
  auto it = backup.find(key);
  if (it != backup.end()) return &*it;
  for (const OlderBackupKey& older : kOlderBackupKeys) {
    if (std::string_view(older.current) != key) continue;
    auto found = backup.find(older.older);
    if (found != backup.end()) return &*found;
  }
  return nullptr;
}

CheckedBackup::List checkList(const char* key, const Json& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    const bool reads = storedListTextReads(key, text);
    return {key, std::move(text), reads};
  }
  if (!value.is_array()) {
    // null and other values are stored in their JSON form, as older versions did; they load as empty.
    std::string text = dumpJson(value);
    const bool reads = storedListTextReads(key, text);
    return {key, std::move(text), reads};
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      readListRecord(key, value[i]);
    } catch (const std::exception& e) {
      throw BackupError(inQuotes(key) + " " + describeElement("record", i, value[i]) + ": " + e.what());
    }
  }
  return {key, dumpJson(value), true};
}

std::vector<PackagingItem> checkPackaging(const Json& value) {
  const Json* array = &value;
  Json decoded;
  if (value.is_string()) {
    try {
      decoded = parseJson(value.get<std::string>());
    } catch (const std::exception&) {
      return {};
    }
    array = &decoded;
  }
  if (!array->is_array()) return {};
  std::vector<PackagingItem> items;
  items.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const Json& element = (*array)[i];
    const std::string where = inQuotes(BackupKeys::packagingItems) + " " + describeElement("item", i, element);
    if (!element.is_object()) throw BackupError(where + ": not a JSON object");
    try {
      items.push_back(PackagingItem::fromJson(element));
    } catch (const std::exception& e) {
      throw BackupError(where + ": " + e.what());
    }
  }
  return items;
}

}  // namespace

CheckedBackup checkBackup(std::string_view text) {
  Json backup;
  try {
    backup = parseJson(text);
  } catch (const Json::parse_error& e) {
    throw BackupError("the file is not JSON (error at byte " + std::to_string(e.byte) + ")");
  } catch (const std::exception& e) {
    throw BackupError(std::string("the file is not JSON: ") + e.what());
  }
  if (!backup.is_object()) throw BackupError(std::string("the file holds a JSON ") + backup.type_name() + ", not a backup object");

  CheckedBackup checked;
  for (const char* key : kBackupListKeys) {
    if (const Json* value = valueOf(backup, key)) checked.lists.push_back(checkList(key, *value));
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
  return checked;
}

}  // namespace crumbwise
