#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crumbwise {

// The key-value preference store: texts, booleans and lists of texts.
// Writes throw StorageError on failure and leave the previous value in place. Reads throw
// StorageError when the store cannot be read, and std::runtime_error (not a StorageError) when the
// key holds a value of another kind than the getter's.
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

  // One change of a batch: a value in its stored form (see rawValue), or absent to remove the key.
  struct Write {
    std::string key;
    Kind kind = Kind::String;
    std::optional<std::string> value;

    static Write text(std::string key, std::string value);
    static Write boolean(std::string key, bool value);
    static Write stringList(std::string key, const std::vector<std::string>& values);
    static Write removal(std::string key);
  };
  // Applies every change or none (one transaction), so a crash or a failure midway never leaves
  // part of a batch behind.
  virtual void writeAll(const std::vector<Write>& writes) = 0;

  // Tells whether the store may have changed between two moments: `byOthers` changes when another
  // connection (another process) commits a change, `own` when this store writes. Lets a save trust
  // what it noted about a stored value without reading tens of megabytes back.
  struct ChangeStamp {
    long long byOthers = 0;
    long long own = 0;
    bool operator==(const ChangeStamp&) const = default;
  };
  // Absent when the store cannot tell; then nothing is trusted without reading it.
  virtual std::optional<ChangeStamp> changeStamp() { return std::nullopt; }
  // The stamp of the value under one key: `own` counts only this store's writes that touched it
  // (a write that failed counts too), so writing one list does not make the others look changed.
  virtual std::optional<ChangeStamp> changeStamp(const std::string& key) {
    (void)key;
    return changeStamp();
  }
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
