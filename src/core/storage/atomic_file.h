#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crumbwise {

// The largest stored file read whole (the packaging file, a backup): far above any real data set,
// and small enough that a runaway file cannot exhaust memory.
inline constexpr std::size_t kMaxStoredFileBytes = std::size_t{512} * 1024 * 1024;

// Replaces `path` with `content` so that a reader sees either the old file or the new one, never a
// half-written one: the text goes to a temporary file in the same folder, is flushed and synced to
// disk, and is then renamed over the old file. A stray "<path>.tmp" left by a crash (of any kind:
// file, link, pipe, folder) never redirects or blocks the write. Throws StorageError on failure;
// the old file is then left as it was.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// Writes `content` as the file `path` (replacing a file of that name, never following a link) and
// syncs it to disk; removes what it wrote and throws StorageError on failure. For a file that is
// only put in place later, by a rename (see DataFolder::transactWithPackagingFile).
void writeFileDurably(const std::filesystem::path& path, std::string_view content);
// rename(2), then the folder synced so the rename survives a power cut. Throws StorageError.
void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// link(2), `link` becoming a second name of the file `existing`, then the folder synced. False when
// `link` exists already; throws StorageError for any other failure (a file system without links).
bool linkDurably(const std::filesystem::path& existing, const std::filesystem::path& link);
// Removes the file if it is there (a missing file is fine). Throws StorageError.
void removeDurably(const std::filesystem::path& path);

// The whole file as bytes; absent when it does not exist. Throws StorageError when it exists but
// cannot be read, or is not a regular file (a pipe or a device, also behind a link, would block or
// never end), or is larger than kMaxStoredFileBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace crumbwise
