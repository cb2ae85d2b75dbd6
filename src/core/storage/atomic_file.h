#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crumbwise {

// Replaces `path` with `content` so that a reader sees either the old file or the new one, never a
// half-written one: the text goes to "<path>.tmp" in the same folder, is flushed and synced to disk,
// and is then renamed over the old file. Throws std::runtime_error on failure; the old file is then
// left as it was.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// The whole file as bytes; absent when it does not exist. Throws std::runtime_error when it exists
// but cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace crumbwise
