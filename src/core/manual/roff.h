#pragma once
#include <string>
#include <string_view>
#include <vector>

// Manual pages in roff with the man macros, for the pages the programs write about themselves
// at build time. Text given to these functions is plain text: it is escaped, so a user-visible
// word can never turn into a roff request.
namespace crumbwise::roff {

// Plain text as roff: backslashes and hyphens escaped, a leading dot or quote defused, characters
// outside ASCII written as \[uXXXX] so any groff reads them whatever its input encoding.
std::string text(std::string_view plain);
std::string bold(std::string_view plain);
std::string italic(std::string_view plain);

// A command line shape ("scale RECIPE_ID (--weight GRAMS | --servings N) [--save]") with the
// words to type in bold and the placeholders (upper-case words) in italics.
std::string synopsis(std::string_view shape);

// One manual page, built section by section.
class Page {
 public:
  // .TH NAME SECTION DATE SOURCE MANUAL
  Page(std::string_view name, int section, std::string_view date, std::string_view source, std::string_view manual);

  void section(std::string_view title);     // .SH, title in capitals
  void subsection(std::string_view title);  // .SS
  // Paragraphs of plain text; a blank line starts a new paragraph.
  void paragraphs(std::string_view plain);
  // A tagged paragraph: `tag` is roff already (use bold/italic/synopsis), `plain` is text.
  void item(std::string_view tag, std::string_view plain);
  // Lines already in roff (built with the functions above).
  void roffLine(std::string_view line);

  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

}  // namespace crumbwise::roff
