#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crumbwise {

// Whole-file reads and atomic replacements for the files of the data folder. The real one is
// readWholeFile and writeFileAtomically; tests put one in front that fails at a chosen call.
class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // Absent when the file does not exist; throws StorageError when it cannot be read.
  virtual std::optional<std::string> read(const std::filesystem::path& path) = 0;
  // Throws StorageError when the file cannot be replaced; it is then left as it was.
  virtual void writeAtomically(const std::filesystem::path& path, std::string_view content) = 0;
  // The steps of a file replaced together with the store (see DataFolder::transactWithPackagingFile):
  // writeFileDurably, renameDurably and removeDurably.
  virtual void writeDurably(const std::filesystem::path& path, std::string_view content);
  virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual void remove(const std::filesystem::path& path);
};

// The file system itself.
FileLayer& realFiles();

}  // namespace crumbwise
