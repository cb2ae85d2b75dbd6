/*
 * Checks the roff source produced for a manual page, from escaping single strings to a whole page.
 * The text, bold and synopsis helpers return marked-up strings, while Page gathers its header,
 * sections, paragraphs and items in call order until str returns them. Expected strings are exact,
 * since one unescaped character can change how roff reads a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "manual/roff.h"

namespace crumbwise {
namespace {

// Text from a help string can never become a roff request or lose a character.
TEST(Roff, PlainTextIsEscaped) {
  struct Case {
    const char* plain;
    const char* roff;
  };
  // A dot or an apostrophe starts a request only at the beginning of a line, so \& goes there,
  // also after a newline, and ".middle" stays as it is. Bytes that are not valid UTF-8, such as a
  // two-byte character cut after its first byte, become U+FFFD.
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--data-dir", "\\-\\-data\\-dir"},
      {".SH not a heading", "\\&.SH not a heading"},
      {"'quoted request", "\\&'quoted request"},
      {"one\n.two", "one\n\\&.two"},
      {"in .middle is fine", "in .middle is fine"},
      {"back\\slash", "back\\eslash"},
      {"Crème …", "Cr\\[u00E8]me \\[u2026]"},
      {"bad \xff byte", "bad \\[uFFFD] byte"},
      {"cut \xc3", "cut \\[uFFFD]"},
  };
  for (const Case& c : cases) EXPECT_EQ(roff::text(c.plain), c.roff) << c.plain;
}

TEST(Roff, SynopsisBoldsWordsToTypeAndItalicisesPlaceholders) {
  EXPECT_EQ(roff::synopsis("scale RECIPE_ID (--weight GRAMS | --servings N) [--save]"),
            "\\fBscale\\fR \\fIRECIPE_ID\\fR (\\fB\\-\\-weight\\fR \\fIGRAMS\\fR | \\fB\\-\\-servings\\fR \\fIN\\fR) "
            "[\\fB\\-\\-save\\fR]");
  EXPECT_EQ(roff::synopsis("bulk RECIPE_ID=BATCHES [RECIPE_ID=BATCHES …]"),
            "\\fBbulk\\fR \\fIRECIPE_ID=BATCHES\\fR [\\fIRECIPE_ID=BATCHES\\fR \\[u2026]]");
  // Capitalised words such as Weekly are typed as they stand and so are bold; only words wholly in
  // capitals count as placeholders.
  EXPECT_EQ(roff::synopsis("--timeframe Weekly|Monthly"), "\\fB\\-\\-timeframe\\fR \\fBWeekly\\fR|\\fBMonthly\\fR");
}

TEST(Roff, PageHeaderAndSectionsQuoteTheirArguments) {
  roff::Page page("TOOL", 1, "2026-12-15", "Say \"hi\" 1.0", "User Commands");
  page.section("SEE ALSO");
  // The blank line splits the text into two paragraphs, and the second begins with a dot that
  // needs escaping.
  page.paragraphs("first\n\n.second");
  page.item(roff::bold("--x"), "what x does");
  EXPECT_EQ(page.str(),
            ".TH \"TOOL\" 1 \"2026\\-12\\-15\" \"Say \\(dqhi\\(dq 1.0\" \"User Commands\"\n"
            ".ad l\n.nh\n"
            ".SH \"SEE ALSO\"\n"
            ".PP\nfirst\n.PP\n\\&.second\n"
            ".TP\n\\fB\\-\\-x\\fR\nwhat x does\n");
}

}  // namespace
}  // namespace crumbwise
