/*
 * Builds the light and dark colour sets, each once on its first request, and hands out references
 * to them. Beside them stands a table of which colour is drawn on which, written as property names
 * rather than colour values, so one table serves both sets. To check a pair, resolve both names
 * with themeColor against one set, pass the two colours to contrastRatio and compare the result
 * with the pair's minimum. The ratio rests on two private steps: channel turns a stored colour
 * component into linear light, and luminance weighs the three components into one brightness.
 */
#include "common/theme_colors.h"

#include <QMetaProperty>
#include <algorithm>
#include <QString>
#include <cmath>
#include <string_view>

#include "analytics/profit_chart.h"

namespace crumbwise::app {
namespace {

// The length is passed along because a string_view need not end in a null character. Text that
// QColor cannot parse as a colour gives an invalid colour, not an exception.
QColor fromCore(std::string_view hex) { return QColor(QString::fromUtf8(hex.data(), static_cast<qsizetype>(hex.size()))); }

// Sets every field of ThemeColors. A field added to the struct has to be set here and in makeDark,
// since a default-constructed QColor is invalid and nothing here would report it.
ThemeColors makeLight() {
  ThemeColors c;
  c.primary = QColor(0x7F, 0x55, 0x39);
  c.textOnPrimary = QColor(0xFF, 0xFF, 0xFF);
  c.primaryContainer = QColor(0xEE, 0xDF, 0xD3);
  c.secondary = QColor(0xB0, 0x89, 0x68);
  c.textOnSecondary = QColor(0xFF, 0xFF, 0xFF);
  // Red 800 rather than 700: the storage banner's button needs 4.5:1 on the pale error container.
  c.error = QColor(0xC6, 0x28, 0x28);
  c.textOnError = QColor(0xFF, 0xFF, 0xFF);
  c.errorContainer = QColor(0xFD, 0xEC, 0xEA);
  c.background = QColor(0xF5, 0xF5, 0xF5);
  c.card = QColor(0xFF, 0xFF, 0xFF);
  c.dialog = QColor(0xFF, 0xFF, 0xFF);
  c.text = QColor(0x33, 0x33, 0x33);
  c.mutedText = QColor(0x6B, 0x6B, 0x6B);
  c.divider = QColor(0xE3, 0xDD, 0xD8);
  c.cost = QColor(0xC6, 0x28, 0x28);
  c.revenue = QColor(0x15, 0x65, 0xC0);
  c.profit = QColor(0x2E, 0x7D, 0x32);
  c.profitDark = QColor(0x1B, 0x5E, 0x20);
  c.lossDark = QColor(0xB7, 0x1C, 0x1C);
  c.actualRevenue = QColor(0x00, 0x79, 0x6B);
  // Deep orange 900: orange 900 reads at only 3.8:1 on a card.
  c.fees = QColor(0xBF, 0x36, 0x0C);
  c.selectedDay = QColor(0xE6, 0xD5, 0xC3);
  // The fourth number is the alpha: 0x33 is 51 of 255, so the outline is drawn at 20% over
  // whatever lies below it.
  c.dayOutline = QColor(0x80, 0x80, 0x80, 0x33);
  c.noticeBackground = QColor(0x32, 0x32, 0x32);
  c.textOnNotice = QColor(0xFF, 0xFF, 0xFF);
  c.cardShadow = QColor(0, 0, 0, 0x10);
  c.barShadow = QColor(0, 0, 0, 0x14);
  c.notLinked = QColor(0xD3, 0x2F, 0x2F);
  // The alpha 0x59 is 89 of 255, about 35%. The dark set uses the same alpha over its own primary
  // colour.
  c.chipBorder = QColor(0x80, 0x54, 0x38, 0x59);
  c.warning = QColor(0x9A, 0x4A, 0x00);
  c.warningContainer = QColor(0xFF, 0xF3, 0xE0);
  // The chart draws in the report's series colours; the tooltip box is a shade darker than the
  // report's blue-grey so its white text reads at 4.5:1.
  c.chartRevenue = fromCore(ProfitChart::kRevenueColour);
  c.chartCost = fromCore(ProfitChart::kCostColour);
  c.chartProfit = fromCore(ProfitChart::kProfitColour);
  c.chartTooltip = QColor(0x54, 0x6E, 0x7A);
  c.textOnChartTooltip = fromCore(ProfitChart::kTooltipTextColour);
  return c;
}

// Material's dark surfaces with the same browns, lightened where they are read on dark: text and
// figures in the palettes' 200-300 shades, containers in deep browns.
ThemeColors makeDark() {
  ThemeColors c;
  c.primary = QColor(0xDD, 0xB0, 0x8A);
  c.textOnPrimary = QColor(0x2B, 0x1A, 0x0E);
  c.primaryContainer = QColor(0x3D, 0x2C, 0x20);
  c.secondary = QColor(0xC9, 0xA8, 0x8A);
  c.textOnSecondary = QColor(0x2B, 0x1A, 0x0E);
  c.error = QColor(0xF2, 0xB8, 0xB5);
  c.textOnError = QColor(0x60, 0x14, 0x10);
  c.errorContainer = QColor(0x4A, 0x1C, 0x1A);
  c.background = QColor(0x12, 0x12, 0x12);
  c.card = QColor(0x1E, 0x1E, 0x1E);
  // Much lighter than the dark card (0x42 against 0x1E), so a colour that reads well on a card can
  // fall short here. That is why the pairs table lists the dialog as a background of its own.
  c.dialog = QColor(0x42, 0x42, 0x42);
  c.text = QColor(0xE6, 0xE1, 0xDC);
  c.mutedText = QColor(0xB8, 0xB0, 0xA9);
  c.divider = QColor(0x3A, 0x35, 0x31);
  c.cost = QColor(0xEF, 0x9A, 0x9A);
  c.revenue = QColor(0x90, 0xCA, 0xF9);
  c.profit = QColor(0xA5, 0xD6, 0xA7);
  c.profitDark = QColor(0x81, 0xC7, 0x84);
  c.lossDark = QColor(0xE5, 0x73, 0x73);
  c.actualRevenue = QColor(0x80, 0xCB, 0xC4);
  c.fees = QColor(0xFF, 0xB7, 0x4D);
  c.selectedDay = QColor(0x5A, 0x44, 0x33);
  c.dayOutline = QColor(0xA0, 0xA0, 0xA0, 0x40);
  // Notices stand out as a light bar on the dark window.
  c.noticeBackground = QColor(0xE6, 0xE1, 0xDC);
  c.textOnNotice = QColor(0x1E, 0x1E, 0x1E);
  // Shadows need more weight on dark surfaces: 0x40 is 25% black and 0x60 about 38%, where the
  // light set uses about 6% and 8%.
  c.cardShadow = QColor(0, 0, 0, 0x40);
  c.barShadow = QColor(0, 0, 0, 0x60);
  c.notLinked = QColor(0xEF, 0x9A, 0x9A);
  c.chipBorder = QColor(0xDD, 0xB0, 0x8A, 0x59);
  c.warning = QColor(0xFF, 0xB7, 0x4D);
  c.warningContainer = QColor(0x3E, 0x2A, 0x14);
  // These are written out here, unlike the light set's, which come from ProfitChart. A change to
  // the report's series colours therefore reaches the light theme alone.
  c.chartRevenue = QColor(0x81, 0xC7, 0x84);
  c.chartCost = QColor(0xE5, 0x73, 0x73);
  c.chartProfit = QColor(0x64, 0xB5, 0xF6);
  c.chartTooltip = QColor(0xB0, 0xBE, 0xC5);
  c.textOnChartTooltip = QColor(0x1E, 0x1E, 0x1E);
  return c;
}

// Undoes the sRGB curve for one component between 0 and 1. Near black the curve is a straight
// line, above that a power: 0x80 is 0.502, and ((0.502 + 0.055) / 1.055) to the power 2.4 gives
// about 0.216, far below half the light.
double channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Green counts most because the eye
// is most sensitive to it. Alpha is ignored, so a translucent colour is measured as if it were
// opaque.
double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

// The set is built at the first call and then lives until the program ends, so callers may keep
// the reference.
const ThemeColors& lightThemeColors() {
  static const ThemeColors colors = makeLight();
  return colors;
}

const ThemeColors& darkThemeColors() {
  static const ThemeColors colors = makeDark();
  return colors;
}

// The names must match the ThemeColors properties letter for letter, as the compiler does not
// check them. A misspelt name resolves to an invalid colour, whose components read as black.
const std::vector<ContrastPair>& themeContrastPairs() {
  static const std::vector<ContrastPair> pairs{
      {"text", "background", 4.5, "page text"},
      {"text", "card", 4.5, "card text"},
      {"mutedText", "background", 4.5, "hints and captions on a page"},
      {"mutedText", "card", 4.5, "hints, captions and chart labels on a card"},
      {"primary", "card", 4.5, "links, headings, totals and the selected tab's label"},
      {"primary", "background", 4.5, "text buttons on a page"},
      {"textOnPrimary", "primary", 4.5, "app bars, raised buttons and chosen chips"},
      {"primary", "primaryContainer", 4.5, "chip labels and tip titles"},
      {"text", "primaryContainer", 4.5, "tip text"},
      {"textOnSecondary", "secondary", 3.0, "the add button's icon"},
      {"secondary", "card", 3.0, "checklist marks and hovered card outlines"},
      {"error", "card", 4.5, "field errors and delete icons"},
      {"error", "background", 4.5, "errors on a page"},
      {"textOnError", "error", 4.5, "delete buttons"},
      {"text", "errorContainer", 4.5, "the storage error banner"},
      {"error", "errorContainer", 4.5, "the banner's Try again button"},
      {"textOnNotice", "noticeBackground", 4.5, "notices"},
      {"text", "selectedDay", 4.5, "the planner's chosen day"},
      {"text", "dialog", 4.5, "dialog text"},
      {"mutedText", "dialog", 4.5, "hints in dialogs"},
      {"primary", "dialog", 4.5, "dialog buttons"},
      {"error", "dialog", 4.5, "errors and Delete in dialogs"},
      {"cost", "card", 4.5, "cost and loss figures"},
      {"revenue", "card", 4.5, "revenue figures"},
      {"profit", "card", 4.5, "profit figures"},
      {"profitDark", "card", 4.5, "profit on summaries"},
      {"lossDark", "card", 4.5, "loss on summaries"},
      {"actualRevenue", "card", 4.5, "actual revenue"},
      {"fees", "card", 4.5, "fees and unsold stock"},
      {"notLinked", "card", 4.5, "the note of an unlinked recipe line"},
      {"warning", "warningContainer", 4.5, "the note of what a cost leaves out"},
      {"textOnChartTooltip", "chartTooltip", 4.5, "chart tooltips"},
      {"chartRevenue", "card", 3.0, "the revenue series"},
      {"chartCost", "card", 3.0, "the cost series"},
      {"chartProfit", "card", 3.0, "the profit series"},
  };
  return pairs;
}

// ThemeColors is a gadget, not a QObject, so the property is read with readOnGadget from a plain
// pointer to the set.
QColor themeColor(const ThemeColors& colors, const char* name) {
  const QMetaObject& meta = ThemeColors::staticMetaObject;
  const int index = meta.indexOfProperty(name);
  if (index < 0) return {};
  return meta.property(index).readOnGadget(&colors).value<QColor>();
}

// The larger luminance goes on top, so the order of the arguments does not matter. White on black
// gives 1.05 / 0.05 = 21, two equal colours give 1, and the grey 0x80 on white gives 1.05 / 0.266,
// about 3.9, which is enough for an icon but not for text.
double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace crumbwise::app
