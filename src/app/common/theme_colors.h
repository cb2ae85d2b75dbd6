#pragma once
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace crumbwise::app {

// The theme's colours, one set for the light theme and one for the dark. This is the only place
// they are written: Theme.qml binds every colour to the set shown, and the contrast test reads
// them from here. Colours with an alpha (shadows, outlines) are drawn over the colours below them.
struct ThemeColors {
  Q_GADGET
  QML_VALUE_TYPE(themeColors)
  Q_PROPERTY(QColor primary MEMBER primary)
  Q_PROPERTY(QColor textOnPrimary MEMBER textOnPrimary)
  Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
  Q_PROPERTY(QColor secondary MEMBER secondary)
  Q_PROPERTY(QColor textOnSecondary MEMBER textOnSecondary)
  Q_PROPERTY(QColor error MEMBER error)
  Q_PROPERTY(QColor textOnError MEMBER textOnError)
  Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor card MEMBER card)
  Q_PROPERTY(QColor dialog MEMBER dialog)
  Q_PROPERTY(QColor text MEMBER text)
  Q_PROPERTY(QColor mutedText MEMBER mutedText)
  Q_PROPERTY(QColor divider MEMBER divider)
  Q_PROPERTY(QColor cost MEMBER cost)
  Q_PROPERTY(QColor revenue MEMBER revenue)
  Q_PROPERTY(QColor profit MEMBER profit)
  Q_PROPERTY(QColor profitDark MEMBER profitDark)
  Q_PROPERTY(QColor lossDark MEMBER lossDark)
  Q_PROPERTY(QColor actualRevenue MEMBER actualRevenue)
  Q_PROPERTY(QColor fees MEMBER fees)
  Q_PROPERTY(QColor selectedDay MEMBER selectedDay)
  Q_PROPERTY(QColor dayOutline MEMBER dayOutline)
  Q_PROPERTY(QColor noticeBackground MEMBER noticeBackground)
  Q_PROPERTY(QColor textOnNotice MEMBER textOnNotice)
  Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
  Q_PROPERTY(QColor barShadow MEMBER barShadow)
  Q_PROPERTY(QColor notLinked MEMBER notLinked)
  Q_PROPERTY(QColor chipBorder MEMBER chipBorder)
  Q_PROPERTY(QColor warning MEMBER warning)
  Q_PROPERTY(QColor warningContainer MEMBER warningContainer)
  Q_PROPERTY(QColor chartRevenue MEMBER chartRevenue)
  Q_PROPERTY(QColor chartCost MEMBER chartCost)
  Q_PROPERTY(QColor chartProfit MEMBER chartProfit)
  Q_PROPERTY(QColor chartTooltip MEMBER chartTooltip)
  Q_PROPERTY(QColor textOnChartTooltip MEMBER textOnChartTooltip)

 public:
  QColor primary;  // app bars, buttons, links, the selected tab
  QColor textOnPrimary;
  QColor primaryContainer;  // chips, tip banners, pressed cards
  QColor secondary;
  QColor textOnSecondary;
  QColor error;
  QColor textOnError;
  QColor errorContainer;
  QColor background;  // pages
  QColor card;        // cards, sheets, the bottom bar, the chart
  QColor dialog;      // what Material draws dialogs on (tst_shell holds it to Material's own)
  QColor text;
  QColor mutedText;
  QColor divider;
  // Money figures by meaning: cost red, revenue blue, profit green (dark on summaries), actual
  // revenue teal, fees and unsold stock orange.
  QColor cost;
  QColor revenue;
  QColor profit;
  QColor profitDark;
  QColor lossDark;
  QColor actualRevenue;
  QColor fees;
  QColor selectedDay;
  QColor dayOutline;  // the faint outline of a day in the planner's month grid
  QColor noticeBackground;
  QColor textOnNotice;
  QColor cardShadow;  // the faint shadow under a card's lower edge
  QColor barShadow;   // and above the bottom bar
  QColor notLinked;   // a pantry note of a recipe line that is not linked
  QColor chipBorder;
  // Costs that leave something out: text and its background.
  QColor warning;
  QColor warningContainer;
  // The profit chart's series and its line tooltips.
  QColor chartRevenue;
  QColor chartCost;
  QColor chartProfit;
  QColor chartTooltip;
  QColor textOnChartTooltip;

  bool operator==(const ThemeColors&) const = default;
};

const ThemeColors& lightThemeColors();
const ThemeColors& darkThemeColors();

// A colour drawn over another where the pages put them, and the contrast it needs there (WCAG
// AA): 4.5 for text, 3 for marks that carry meaning without text (chart series, icons).
struct ContrastPair {
  const char* foreground;  // property names of ThemeColors
  const char* background;
  double minimum;
  const char* where;
};
const std::vector<ContrastPair>& themeContrastPairs();

// The colour called `name` (a ThemeColors property); invalid when there is none.
QColor themeColor(const ThemeColors& colors, const char* name);

// The WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace crumbwise::app
