#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "util/text_fold.h"

using namespace crumbwise;

// Pairs that must fold to one key: Latin, Greek and Cyrillic letters with accents, ß, ligature
// letters, a decomposed accent against a composed one.
TEST(TextFold, SameKeyAcrossCaseAndForms) {
  const struct {
    const char* a;
    const char* b;
    const char* key;
  } cases[] = {
      {"CRÈME FRAÎCHE", "crème fraîche", "crème fraîche"},
      {"JALAPEÑO", "Jalapeño", "jalapeño"},
      {"GRUYÈRE", "gruyère", "gruyère"},
      {"BRÖTCHEN", "Brötchen", "brötchen"},
      {"ŒUFS", "œufs", "œufs"},
      {"ÆBLESKIVER", "æbleskiver", "æbleskiver"},
      {"ŁÓDŹ", "łódź", "łódź"},
      {"ΣΟΦΊΑ", "σοφία", "σοφία"},
      {"ΨΩΜΊ ΟΔΌΣ", "ψωμί οδός", "ψωμί οδόσ"},  // final sigma folds with the plain one
      {"МЁД", "мёд", "мёд"},
      {"ХЛЕБ", "хлеб", "хлеб"},
      {"STRASSE", "Straße", "strasse"},
      {"WEISSMEHL", "Weißmehl", "weissmehl"},
      {"FIG", "\uFB01g", "fig"},             // ﬁ
      {"WAFFLE", "wa\uFB04e", "waffle"},     // ﬄ
      {"E\u0301CLAIR", "\u00e9clair", "\u00e9clair"},  // decomposed É against composed é
      {"Flour", "FLOUR", "flour"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foldCase(c.a), c.key) << c.a;
    EXPECT_EQ(foldCase(c.b), c.key) << c.b;
  }
  // Accents still tell keys apart; only the search ignores them.
  EXPECT_NE(foldCase("crème"), foldCase("creme"));
  // Compatibility characters stay, since keys are shown.
  EXPECT_EQ(foldCase("\u00bd Cup"), "\u00bd cup");
  // Not UTF-8: still a key, ASCII letters lowered.
  EXPECT_EQ(foldCase("A\xff" "B"), "a\xff" "b");
}

TEST(TextFold, SearchIgnoresCaseAccentsAndLookAlikes) {
  const struct {
    const char* text;
    const char* query;
    bool found;
  } cases[] = {
      {"Crème fraîche", "creme", true},
      {"crème fraîche", "CRÈME", true},
      {"Jalapeño poppers", "jalapeno", true},
      {"Brötchen", "BROTCHEN", true},
      {"Œufs brouillés", "oeufs", true},
      {"Smørrebrød", "smorrebrod", true},
      {"Straße Markt", "strasse", true},
      {"\uFB01g jam", "FIG", true},
      {"Σοφία", "σοφια", true},
      {"Ёлка", "елка", true},
      {"Baker\u2019s dozen", "baker's", true},
      {"\u00bd loaf", "1/2", true},
      {"Crème\u00ad fraîche", "crème fraîche", true},  // soft hyphen
      {"Cream", "crème", false},
      {"anything", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(containsFolded(c.text, c.query), c.found) << c.text << " / " << c.query;
}

TEST(TextFold, NamesSortIgnoringAccentsThenCaseThenExactly) {
  const std::vector<std::string> expected{"Apple", "apple", "Éclair", "éclair", "eclairs", "Œufs",
                                          "pain", "Zucchini"};
  // The order does not depend on the order the names came in.
  for (int rotation = 0; rotation < static_cast<int>(expected.size()); ++rotation) {
    std::vector<std::string> names = expected;
    std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + rotation, names.end());
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return nameLess(a, b); });
    EXPECT_EQ(names, expected) << "rotation " << rotation;
  }
  EXPECT_FALSE(nameLess("Same", "Same"));
}

TEST(TextFold, CapitalizeFirstLetter) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"bread flour", "Bread flour"}, {"crème fraîche", "Crème fraîche"}, {"\u00e9clair", "\u00c9clair"},
      {"œufs", "Œufs"},               {"ψωμί", "Ψωμί"},                   {"мёд", "Мёд"},
      {"\u01c6emal", "\u01c5emal"},   {"e\u0301clair", "E\u0301clair"},   {"½ cup", "½ cup"},
      {"Already", "Already"},         {"", ""},                           {"\xff" "abc", "\xff" "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(capitalizeFirst(c.in), c.out) << c.in;
}
