#include "storage/memory_preference_store.h"

#include <stdexcept>

#include "storage/storage_error.h"

namespace crumbwise {

std::optional<std::string> MemoryPreferenceStore::readAs(const std::string& key, Kind expected) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->second.kind != expected) {
    throw std::runtime_error(wrongKindMessage(key, it->second.kind, expected));
  }
  return it->second.value;
}

std::optional<std::string> MemoryPreferenceStore::getString(const std::string& key) {
  return readAs(key, Kind::String);
}

std::optional<bool> MemoryPreferenceStore::getBool(const std::string& key) {
  auto value = readAs(key, Kind::Bool);
  if (!value) return std::nullopt;
  return *value == "true";
}

std::optional<std::vector<std::string>> MemoryPreferenceStore::getStringList(const std::string& key) {
  auto value = readAs(key, Kind::StringList);
  if (!value) return std::nullopt;
  return decodeStringList(*value);
}

std::optional<PreferenceStore::Kind> MemoryPreferenceStore::kindOf(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.kind;
}

std::optional<std::string> MemoryPreferenceStore::rawValue(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.value;
}

void MemoryPreferenceStore::write(const std::string& key, Kind kind, std::string value) {
  if (failWrites_) throw StorageError(*failWrites_);
  values_[key] = Entry{kind, std::move(value)};
  ++writeCount_;
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
  write(key, Kind::String, value);
}

void MemoryPreferenceStore::setBool(const std::string& key, bool value) {
  write(key, Kind::Bool, value ? "true" : "false");
}

void MemoryPreferenceStore::setStringList(const std::string& key, const std::vector<std::string>& value) {
  write(key, Kind::StringList, encodeStringList(value));
}

void MemoryPreferenceStore::remove(const std::string& key) { writeAll({Write::removal(key)}); }

void MemoryPreferenceStore::writeAll(const std::vector<Write>& writes) {
  if (failWrites_) throw StorageError(*failWrites_);
  for (const Write& w : writes) {
    if (w.value) {
      values_[w.key] = Entry{w.kind, *w.value};
    } else {
      values_.erase(w.key);
    }
  }
  ++writeCount_;
}

}  // namespace crumbwise
