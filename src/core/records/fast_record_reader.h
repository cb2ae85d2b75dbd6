#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// Reads a stored list straight from its text with simdjson, applying the same reading rules as the
// records' fromJson without building a Json tree first (several times faster on long lists).
//
// It only ever vouches for a list that fromJson reads the same way: it returns absent for a text or
// a record that does not read, and for the rare forms it leaves to fromJson (a repeated key, a key
// written with escapes, integers of 20 digits or more, numbers beyond the double range, a
// byte-order mark, a NUL byte after the list, nesting close to parseJson's bound, instruction steps
// that are not texts). The caller then reads the text with fromJson, which gives the records or the
// exact error.
//
// simdjson reads up to kFastReadPadding bytes past the text: a string whose capacity leaves that
// room is read in place, any other is copied first.
inline constexpr std::size_t kFastReadPadding = 64;

// Whether fastReadRecordArray reads this record type.
template <class Record>
inline constexpr bool kFastReadable = false;
template <>
inline constexpr bool kFastReadable<Recipe> = true;
template <>
inline constexpr bool kFastReadable<CostCatalogItem> = true;
template <>
inline constexpr bool kFastReadable<SaleEvent> = true;

// A JSON array of record objects (the "recipes", "costCatalogItems" and "saleEvents" lists).
template <class Record>
std::optional<std::vector<Record>> fastReadRecordArray(const std::string& text);

// The packaging file: `null` reads as an empty list and elements that are not objects are skipped.
std::optional<std::vector<PackagingItem>> fastReadPackagingList(const std::string& text);

// `text` in a string with room for the padding after it.
std::string withFastReadPadding(std::string_view text);

// Reads records one at a time (a stored list's rows), each as an element of its list is read by
// fastReadRecordArray, with one parser and one buffer kept from record to record: each text is
// copied once into the buffer, which grows to the longest record and is never cleared.
class FastRecordReader {
 public:
  FastRecordReader();
  ~FastRecordReader();
  FastRecordReader(const FastRecordReader&) = delete;
  FastRecordReader& operator=(const FastRecordReader&) = delete;

  // The record in `json`, or absent when the reader declines it (see above).
  template <class Record>
  std::optional<Record> read(std::string_view json);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
};

// The texts of the elements of a JSON array whose elements are all objects, each without white
// space outside its strings; absent when `text` is not such an array. Meant for a list that is known
// to read, to keep each record's text as it was stored.
std::optional<std::vector<std::string>> splitObjectArray(std::string_view text);

// Splits a list in the form the list writer writes ("[{…},{…}]", no white space outside strings)
// as it is fed in pieces, handing each element's text to `each` as soon as it is whole, so a long
// list is never held at once. Anything else (white space between tokens, an element that is not an
// object, brackets that do not match, anything after the list) stops it; `each` returning false
// stops it too. The elements are not read: that is the caller's part.
class CompactArraySplitter {
 public:
  using Each = std::function<bool(std::string_view element)>;
  explicit CompactArraySplitter(Each each) : each_(std::move(each)) {}
  // False once the text is found not to be such a list (or `each` said stop); then stays false.
  bool feed(std::string_view piece);
  // Whether everything fed was one whole list of that form.
  bool finish() const { return state_ == State::Done; }

 private:
  enum class State { Start, First, Element, Between, Next, Done, Failed };
  bool fail() {
    state_ = State::Failed;
    return false;
  }
  Each each_;
  State state_ = State::Start;
  std::string element_;  // the element read so far, kept from piece to piece
  std::string open_;     // the brackets open in the element
  bool inString_ = false;
  bool escaped_ = false;  // the piece ended inside a string on a backslash
};

// One member of a JSON object: its key and the text of its value, a view into the text read.
struct JsonMember {
  std::string key;
  std::string_view raw;
};
// The members of the JSON object `text`, in order, their values passed over unread; absent when
// `text` is not one JSON object, or leaves no kFastReadPadding bytes of spare capacity to read it in
// place (the caller then parses it whole, which names what is wrong).
std::optional<std::vector<JsonMember>> objectMembers(const std::string& text);

// As splitObjectArray for `raw`, a value's text inside `text` as objectMembers gives it, read in
// place with the padding after `text`.
std::optional<std::vector<std::string>> splitObjectArrayIn(const std::string& text, std::string_view raw);

}  // namespace crumbwise
