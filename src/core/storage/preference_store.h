#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crumbwise {

// The key-value preference store: texts, booleans and lists of texts.
// Writes throw std::runtime_error on failure and leave the previous value in place.
// A typed getter throws std::runtime_error when the key holds a value of another kind.
class PreferenceStore {
 public:
  enum class Kind { String, Bool, StringList };

  virtual ~PreferenceStore() = default;

  virtual std::optional<std::string> getString(const std::string& key) = 0;
  virtual std::optional<bool> getBool(const std::string& key) = 0;
  virtual std::optional<std::vector<std::string>> getStringList(const std::string& key) = 0;
  // The value's kind, or absent when the key holds nothing.
  virtual std::optional<Kind> kindOf(const std::string& key) = 0;
  // The value as stored: a text as is, a boolean as true/false, a list as a compact JSON array.
  virtual std::optional<std::string> rawValue(const std::string& key) = 0;

  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void setStringList(const std::string& key, const std::vector<std::string>& value) = 0;
  virtual void remove(const std::string& key) = 0;
};

// Stored kind names, as in the preferences table: "string", "bool", "stringList".
const char* preferenceKindName(PreferenceStore::Kind kind);
std::optional<PreferenceStore::Kind> preferenceKindFromName(const std::string& name);
// The message of a typed read that meets a value of another kind.
std::string wrongKindMessage(const std::string& key, PreferenceStore::Kind held, PreferenceStore::Kind expected);

// The stored text of a list of texts (a compact JSON array) and back. Reading throws
// std::runtime_error when the text is not an array of strings.
std::string encodeStringList(const std::vector<std::string>& values);
std::vector<std::string> decodeStringList(const std::string& text);

}  // namespace crumbwise
