#include "util/text_fold.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <tuple>

namespace crumbwise {
namespace {

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Plain ASCII comes out of every mapping below as its lower case, so it skips the library: the
// sales search folds every event on each keystroke.
std::string mapped(std::string_view text, int options) {
  if (isAscii(text)) return asciiLower(text);
  utf8proc_uint8_t* out = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, static_cast<utf8proc_option_t>(options));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
  if (length < 0) return asciiLower(text);  // not UTF-8: still a stable key
  return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

// Keys are shown (the bulk list writes them capitalised), so they keep compatibility characters
// such as "½"; searching also folds those to their plain forms.
constexpr int kFoldOptions = UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD;
constexpr int kSearchOptions =
    kFoldOptions | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK | UTF8PROC_LUMP | UTF8PROC_IGNORE;

// Letters that Unicode does not decompose into a base letter and a mark, written the way people
// type them without the special letter.
const char* plainSpelling(utf8proc_int32_t c) {
  switch (c) {
    case 0x00C6: case 0x00E6: return "ae";  // Æ æ
    case 0x0152: case 0x0153: return "oe";  // Œ œ
    case 0x00D8: case 0x00F8: return "o";   // Ø ø
    case 0x0141: case 0x0142: return "l";   // Ł ł
    case 0x0110: case 0x0111: return "d";   // Đ đ
    default: return nullptr;
  }
}

std::string withPlainSpellings(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
    if (n <= 0) return std::string(text);  // not UTF-8: the mapping falls back as a whole
    if (const char* plain = plainSpelling(c)) {
      out += plain;
    } else {
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    }
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace

std::string foldCase(std::string_view text) { return mapped(text, kFoldOptions); }

std::string foldForSearch(std::string_view text) {
  if (isAscii(text)) return asciiLower(text);
  return mapped(withPlainSpellings(text), kSearchOptions);
}

bool containsFolded(std::string_view text, std::string_view query) {
  return foldForSearch(text).find(foldForSearch(query)) != std::string::npos;
}

NameSortKey::NameSortKey(std::string_view name) : loose(foldForSearch(name)), folded(foldCase(name)), exact(name) {}

bool NameSortKey::operator<(const NameSortKey& other) const {
  return std::tie(loose, folded, exact) < std::tie(other.loose, other.folded, other.exact);
}

bool nameLess(std::string_view a, std::string_view b) { return NameSortKey(a) < NameSortKey(b); }

std::string capitalizeFirst(std::string_view text) {
  if (text.empty()) return {};
  utf8proc_int32_t first = 0;
  const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                              static_cast<utf8proc_ssize_t>(text.size()), &first);
  if (n <= 0) return std::string(text);
  const utf8proc_int32_t title = utf8proc_totitle(first);
  if (title == first) return std::string(text);
  utf8proc_uint8_t buffer[4];
  const utf8proc_ssize_t written = utf8proc_encode_char(title, buffer);
  std::string out(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
  out.append(text.substr(static_cast<std::size_t>(n)));
  return out;
}

}  // namespace crumbwise
