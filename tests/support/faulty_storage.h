#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "storage/data_folder.h"
#include "storage/file_layer.h"
#include "storage/preference_store.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"

// Storage that fails where a test says: a preference store and a file layer in front of the real
// ones, counting their calls and throwing StorageError at a chosen call, as a full disk, a lost
// connection or a damaged file would.
namespace crumbwise::testing_support {

enum class FaultPoint { StoreOpen, StoreRead, StoreWrite, StoreCommit, FileRead, FileWrite, FileCommit };

inline const char* faultPointName(FaultPoint point) {
  switch (point) {
    case FaultPoint::StoreOpen: return "store open";
    case FaultPoint::StoreRead: return "store read";
    case FaultPoint::StoreWrite: return "store write";
    case FaultPoint::StoreCommit: return "store commit";
    case FaultPoint::FileRead: return "file read";
    case FaultPoint::FileWrite: return "file write";
    case FaultPoint::FileCommit: return "file commit";
  }
  return "?";
}

inline const std::vector<FaultPoint> kAllFaultPoints = {
    FaultPoint::StoreOpen,  FaultPoint::StoreRead, FaultPoint::StoreWrite, FaultPoint::StoreCommit,
    FaultPoint::FileRead,   FaultPoint::FileWrite, FaultPoint::FileCommit};

// Counts calls per point; the chosen call (1-based) throws, and with `sticky` every later one too.
class FaultPlan {
 public:
  void failAt(FaultPoint point, int call, bool sticky = false) {
    point_ = point;
    call_ = call;
    sticky_ = sticky;
  }
  void disarm() { call_ = 0; }
  // Every store write takes this long first, as on a slow disk or with a very long list.
  void slowWritesBy(std::chrono::milliseconds delay) { writeDelay_ = delay; }
  std::chrono::milliseconds writeDelay() const { return writeDelay_; }
  // Every read of a stored text takes this long first.
  void slowTextReadsBy(std::chrono::milliseconds delay) { readDelay_ = delay; }
  std::chrono::milliseconds textReadDelay() const { return readDelay_; }
  void resetCounts() { counts_.clear(); }

  void hit(FaultPoint point, const std::string& what) {
    const int n = ++counts_[point];
    if (call_ > 0 && point == point_ && (n == call_ || (sticky_ && n > call_))) {
      ++fired_;
      throw StorageError(std::string("injected ") + faultPointName(point) + " failure: " + what);
    }
  }
  int calls(FaultPoint point) const {
    auto it = counts_.find(point);
    return it == counts_.end() ? 0 : it->second;
  }
  int fired() const { return fired_; }

 private:
  std::map<FaultPoint, int> counts_;
  FaultPoint point_ = FaultPoint::StoreRead;
  int call_ = 0;
  bool sticky_ = false;
  int fired_ = 0;
  std::chrono::milliseconds writeDelay_{0};
  std::chrono::milliseconds readDelay_{0};
};

class FaultyPreferenceStore : public PreferenceStore {
 public:
  FaultyPreferenceStore(std::unique_ptr<PreferenceStore> inner, std::shared_ptr<FaultPlan> plan)
      : inner_(std::move(inner)), plan_(std::move(plan)) {}

  std::optional<std::string> getString(const std::string& key) override {
    plan_->hit(FaultPoint::StoreRead, key);
    if (plan_->textReadDelay().count() > 0) std::this_thread::sleep_for(plan_->textReadDelay());
    return inner_->getString(key);
  }
  std::optional<bool> getBool(const std::string& key) override {
    plan_->hit(FaultPoint::StoreRead, key);
    return inner_->getBool(key);
  }
  std::optional<std::vector<std::string>> getStringList(const std::string& key) override {
    plan_->hit(FaultPoint::StoreRead, key);
    return inner_->getStringList(key);
  }
  std::optional<Kind> kindOf(const std::string& key) override {
    plan_->hit(FaultPoint::StoreRead, key);
    return inner_->kindOf(key);
  }
  std::optional<std::string> rawValue(const std::string& key) override {
    plan_->hit(FaultPoint::StoreRead, key);
    return inner_->rawValue(key);
  }

  // A failing statement or commit rolls the whole transaction back: nothing of it is stored. The
  // commit's failure comes after everything else was written in it.
  void transact(const std::function<void(Transaction&)>& change) override {
    plan_->hit(FaultPoint::StoreWrite, "a transaction");
    if (plan_->writeDelay().count() > 0) std::this_thread::sleep_for(plan_->writeDelay());
    inner_->transact([&](Transaction& t) {
      change(t);
      plan_->hit(FaultPoint::StoreCommit, "a transaction");
    });
  }
  std::optional<ChangeStamp> changeStamp(const std::string& key) override { return inner_->changeStamp(key); }
  bool readRecords(const std::string& list, const std::function<void(std::string_view)>& each,
                   std::optional<ChangeStamp>* stamp = nullptr) override {
    plan_->hit(FaultPoint::StoreRead, list);
    if (plan_->textReadDelay().count() > 0) std::this_thread::sleep_for(plan_->textReadDelay());
    return inner_->readRecords(list, each, stamp);
  }
  void select(const std::string& sql, const std::vector<SqlValue>& values,
              const std::function<void(const std::vector<SqlValue>&)>& each) override {
    plan_->hit(FaultPoint::StoreRead, sql);
    inner_->select(sql, values, each);
  }
  // Part of opening the store, which has its own fault point.
  bool hasTable(const std::string& name) override { return inner_->hasTable(name); }
  std::vector<std::string> listsInOlderLayout() override { return inner_->listsInOlderLayout(); }
  void copyTo(const std::filesystem::path& file) override {
    plan_->hit(FaultPoint::StoreRead, "a copy of the store");
    inner_->copyTo(file);
  }

 private:
  std::unique_ptr<PreferenceStore> inner_;
  std::shared_ptr<FaultPlan> plan_;
};

class FaultyFileLayer : public FileLayer {
 public:
  explicit FaultyFileLayer(std::shared_ptr<FaultPlan> plan) : plan_(std::move(plan)) {}
  std::optional<std::string> read(const std::filesystem::path& path) override {
    plan_->hit(FaultPoint::FileRead, path.filename().string());
    return realFiles().read(path);
  }
  // A failed write or rename leaves the old file as it was.
  void writeAtomically(const std::filesystem::path& path, std::string_view content) override {
    plan_->hit(FaultPoint::FileWrite, path.filename().string());
    plan_->hit(FaultPoint::FileCommit, path.filename().string());
    realFiles().writeAtomically(path, content);
  }
  void writeDurably(const std::filesystem::path& path, std::string_view content) override {
    plan_->hit(FaultPoint::FileWrite, path.filename().string());
    realFiles().writeDurably(path, content);
  }
  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    plan_->hit(FaultPoint::FileCommit, to.filename().string());
    realFiles().rename(from, to);
  }
  void remove(const std::filesystem::path& path) override {
    plan_->hit(FaultPoint::FileCommit, path.filename().string());
    realFiles().remove(path);
  }

 private:
  std::shared_ptr<FaultPlan> plan_;
};

// A data folder on `root` with the real SQLite store and files behind the plan's faults.
inline std::unique_ptr<DataFolder> faultyDataFolder(const std::filesystem::path& root, std::shared_ptr<FaultPlan> plan) {
  auto opener = [plan](const std::filesystem::path& file, DataFolder::Access) -> std::unique_ptr<PreferenceStore> {
    plan->hit(FaultPoint::StoreOpen, file.filename().string());
    return std::make_unique<FaultyPreferenceStore>(std::make_unique<SqlitePreferenceStore>(file), plan);
  };
  return std::make_unique<DataFolder>(root, opener, std::make_shared<FaultyFileLayer>(plan));
}

}  // namespace crumbwise::testing_support
