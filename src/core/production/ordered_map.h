#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace crumbwise {

// A map from text keys that iterates in first-insertion order. The bulk lists are shown in the
// order ingredients and recipes were first met, so a sorted or hashed map alone will not do.
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  // The value under `key`, appended as a default value when missing.
  V& operator[](const std::string& key) {
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted) entries_.emplace_back(key, V{});
    return entries_[it->second].second;
  }

  // Replaces the value in place, or appends it when the key is new.
  void set(const std::string& key, V value) { (*this)[key] = std::move(value); }

  const V* find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const std::string& key) const { return index_.count(key) != 0; }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  const std::vector<Entry>& entries() const { return entries_; }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace crumbwise
