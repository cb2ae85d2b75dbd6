#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace crumbwise {

// One writer per data folder: an advisory lock on "<folder>/.crumbwise.lock", released when the
// object is destroyed or the process ends (so a crash never leaves a stale lock behind).
class FolderLock {
 public:
  static constexpr const char* kFileName = ".crumbwise.lock";

  // Absent when another process holds the lock; `whyNot` then says so in one line.
  static std::unique_ptr<FolderLock> tryAcquire(const std::filesystem::path& folder, std::string& whyNot);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace crumbwise
