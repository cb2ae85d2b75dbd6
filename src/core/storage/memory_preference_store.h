#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/preference_store.h"

namespace crumbwise {

// A preference store held in memory, with the same value forms as the SQLite one. It can be told
// to refuse writes, so callers' "save failed" paths can be exercised.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  std::optional<std::string> getString(const std::string& key) override;
  std::optional<bool> getBool(const std::string& key) override;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) override;
  std::optional<Kind> kindOf(const std::string& key) override;
  std::optional<std::string> rawValue(const std::string& key) override;

  void setString(const std::string& key, const std::string& value) override;
  void setBool(const std::string& key, bool value) override;
  void setStringList(const std::string& key, const std::vector<std::string>& value) override;
  void remove(const std::string& key) override;
  void writeAll(const std::vector<Write>& writes) override;
  using PreferenceStore::changeStamp;
  // Counts this store's writes (nothing else reaches it).
  std::optional<ChangeStamp> changeStamp() override { return ChangeStamp{0, writeCount_}; }

  // While set, every write throws StorageError with this message and changes nothing.
  void failWrites(std::optional<std::string> message) { failWrites_ = std::move(message); }
  int writeCount() const { return writeCount_; }

 private:
  struct Entry {
    Kind kind;
    std::string value;
  };
  std::optional<std::string> readAs(const std::string& key, Kind expected) const;
  void write(const std::string& key, Kind kind, std::string value);

  std::map<std::string, Entry> values_;
  std::optional<std::string> failWrites_;
  int writeCount_ = 0;
};

}  // namespace crumbwise
