#pragma once
#include <string>
#include <string_view>
#include <vector>

// How names are compared, sorted, searched and keyed. Names are always shown as typed; only these
// derived texts fold. Built on utf8proc's Unicode tables (no locale: Turkish dotless i is not
// special).
namespace crumbwise {

// The text under which two names count as the same: full Unicode case folding of the composed
// (NFC) text, so "CRÈME FRAÎCHE" and "crème fraîche", "STRASSE" and "Straße", "ﬁg" and "FIG",
// or a decomposed "é" and a composed one, give one key. Text that is not valid UTF-8 is lowered
// byte by byte (ASCII letters only).
std::string foldCase(std::string_view text);

// foldCase without accents, with compatibility characters and look-alike punctuation made plain,
// for searching: "creme" finds "Crème fraîche", "oeufs" finds "Œufs", "baker's" finds "baker’s"
// typed with a curly quote, "1/2" finds "½".
std::string foldForSearch(std::string_view text);

// Whether `text` contains `query` once both are folded for searching; an empty query matches.
bool containsFolded(std::string_view text, std::string_view query);

// The order names are listed in: accents and case ignored first, then case ignored, then the
// exact text, so the order never depends on the input order ("éclair" before "zucchini",
// "Apple" before "apple").
struct NameSortKey {
  std::string loose;   // foldForSearch
  std::string folded;  // foldCase
  std::string exact;

  explicit NameSortKey(std::string_view name);
  bool operator<(const NameSortKey& other) const;
};
bool nameLess(std::string_view a, std::string_view b);

// The first letter upper-cased (title case: "ǆ" gives "ǅ"), the rest unchanged; an empty text
// stays empty.
std::string capitalizeFirst(std::string_view text);

}  // namespace crumbwise
