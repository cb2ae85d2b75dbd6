/*
 * Forwards whole-file reads, writes, renames and removals to the atomic-file functions, adding no
 * error handling, so whatever those throw reaches the caller.
 */
#include "storage/file_layer.h"

#include "storage/atomic_file.h"

namespace crumbwise {
namespace {

class RealFiles : public FileLayer {
 public:
  std::optional<std::string> read(const std::filesystem::path& path) override { return readWholeFile(path); }
  void writeAtomically(const std::filesystem::path& path, std::string_view content) override {
    writeFileAtomically(path, content);
  }
};

}  // namespace

void FileLayer::writeDurably(const std::filesystem::path& path, std::string_view content) {
  writeFileDurably(path, content);
}
void FileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to) { renameDurably(from, to); }
void FileLayer::remove(const std::filesystem::path& path) { removeDurably(path); }

FileLayer& realFiles() {
  // Built once, at the first call, and shared by every caller, who must not delete it.
  static RealFiles files;
  return files;
}

}  // namespace crumbwise
