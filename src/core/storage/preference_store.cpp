/*
 * Builds the store's convenience calls on one primitive. Each setter makes a Write that holds the
 * value in its stored text form and passes it to writeAll, which applies the batch through the
 * implementation's transact, so a failure undoes all of it. The rest converts between kinds and
 * their stored names, and between lists of texts and JSON.
 */
#include "storage/preference_store.h"

#include <stdexcept>

#include "util/json.h"

namespace crumbwise {

const char* preferenceKindName(PreferenceStore::Kind kind) {
  switch (kind) {
    case PreferenceStore::Kind::String:
      return "string";
    case PreferenceStore::Kind::Bool:
      return "bool";
    case PreferenceStore::Kind::StringList:
      return "stringList";
  }
  // Reached only with a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind is left out.
  return "string";
}

// The match is exact and case-sensitive: "Bool" gives nothing, and the caller decides what an
// unknown name means.
std::optional<PreferenceStore::Kind> preferenceKindFromName(const std::string& name) {
  if (name == "string") return PreferenceStore::Kind::String;
  if (name == "bool") return PreferenceStore::Kind::Bool;
  if (name == "stringList") return PreferenceStore::Kind::StringList;
  return std::nullopt;
}

namespace {
const char* kindLabel(PreferenceStore::Kind kind) {
  switch (kind) {
    case PreferenceStore::Kind::String:
      return "a text";
    case PreferenceStore::Kind::Bool:
      return "a boolean";
    case PreferenceStore::Kind::StringList:
      return "a list of texts";
  }
  return "a value";
}
}  // namespace

// A boolean read as a text under "theme" gives: preference "theme" holds a boolean, not a text.
std::string wrongKindMessage(const std::string& key, PreferenceStore::Kind held, PreferenceStore::Kind expected) {
  return "preference \"" + key + "\" holds " + kindLabel(held) + ", not " + kindLabel(expected);
}

PreferenceStore::Write PreferenceStore::Write::text(std::string key, std::string value) {
  return Write{std::move(key), Kind::String, std::move(value)};
}

PreferenceStore::Write PreferenceStore::Write::boolean(std::string key, bool value) {
  return Write{std::move(key), Kind::Bool, std::string(value ? "true" : "false")};
}

PreferenceStore::Write PreferenceStore::Write::stringList(std::string key, const std::vector<std::string>& values) {
  return Write{std::move(key), Kind::StringList, encodeStringList(values)};
}

PreferenceStore::Write PreferenceStore::Write::removal(std::string key) {
  // The absent value is what marks a removal; the kind only fills the field.
  return Write{std::move(key), Kind::String, std::nullopt};
}

bool isRecordList(std::string_view key) {
  for (const char* list : kRecordListKeys) {
    if (key == list) return true;
  }
  return false;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) { writeAll({Write::text(key, value)}); }

void PreferenceStore::setBool(const std::string& key, bool value) { writeAll({Write::boolean(key, value)}); }

void PreferenceStore::setStringList(const std::string& key, const std::vector<std::string>& value) {
  writeAll({Write::stringList(key, value)});
}

void PreferenceStore::remove(const std::string& key) { writeAll({Write::removal(key)}); }

void PreferenceStore::writeAll(const std::vector<Write>& writes) {
  // An empty batch starts no transaction.
  if (writes.empty()) return;
  transact([&](Transaction& t) {
    for (const Write& w : writes) t.write(w);
  });
}

std::string encodeStringList(const std::vector<std::string>& values) {
  Json array = Json::array();
  for (const auto& v : values) array.push_back(v);
  return dumpJson(array);
}

std::vector<std::string> decodeStringList(const std::string& text) {
  Json parsed;
  try {
    parsed = parseJson(text);
  } catch (const std::exception& e) {
    // Rethrown as runtime_error, so callers meet one error type for bad JSON and for a wrong
    // shape.
    throw std::runtime_error(std::string("stored list is not valid JSON: ") + e.what());
  }
  if (!parsed.is_array()) throw std::runtime_error("stored list is not a JSON array");
  std::vector<std::string> out;
  out.reserve(parsed.size());
  for (const auto& element : parsed) {
    // One element of another type fails the whole list: ["a", 1] throws and does not give ["a"].
    if (!element.is_string()) throw std::runtime_error("stored list holds a value that is not a text");
    out.push_back(element.get<std::string>());
  }
  return out;
}

}  // namespace crumbwise
