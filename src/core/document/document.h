#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A printable document described without any toolkit: page, margins and a flow of blocks.
// The desktop layer turns it into PDF bytes or printed pages; reports only build it.
// All lengths are in points (1/72 inch).
namespace crumbwise::doc {

inline constexpr double kPointsPerMm = 72.0 / 25.4;

enum class Align { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;

  // "#RRGGBB" (the theme's and the chart's colour texts); none for any other text.
  static std::optional<Rgb> fromHex(std::string_view text);
};

inline constexpr Rgb kHeaderGrey{224, 224, 224};

struct PageSize {
  double width = 595.28;  // A4, 210 x 297 mm
  double height = 841.89;
  static PageSize a4() { return {}; }
};

struct Margins {
  double top = 0, right = 0, bottom = 0, left = 0;
  static Margins all(double m) { return {m, m, m, m}; }
  bool operator==(const Margins&) const = default;
};

// Point size of a heading when none is given: level 0 is 20, 1 is 16, 2 is 14, deeper 12.
double defaultHeadingSize(int level);

// Blocks that keep with the next one start a new page rather than sit alone at its foot: the
// painter keeps them together with any gaps after them and the first lines or rows of what follows.

struct Heading {
  std::string text;
  int level = 0;
  std::optional<double> fontSize;  // defaultHeadingSize(level) when absent
  double spaceAfter = 6;
  bool keepWithNext = true;
};

// Text with "\n" line breaks kept; long lines wrap at the content width.
struct Paragraph {
  std::string text;
  std::optional<double> fontSize;  // the document's default when absent
  bool bold = false;
  Align align = Align::Left;
  double spaceAfter = 0;
  bool keepWithNext = false;  // set for a paragraph that heads what follows it
};

// A paragraph with a bullet in front and its wrapped lines indented.
struct Bullet {
  std::string text;
  std::optional<double> fontSize;
  bool bold = false;
  double spaceAfter = 2;
};

// Square box drawn in front of text (or alone in a table cell) for checklists.
struct TickBoxStyle {
  double size = 14;
  double borderWidth = 0.8;
  double cornerRadius = 2;
};

// An empty tick box followed by text, on one line (the text wraps beside the box).
struct TickBoxLine {
  std::string text;
  std::optional<double> fontSize;
  bool bold = false;
  TickBoxStyle box;
  double gap = 6;  // between box and text
  double spaceAfter = 4;
};

struct Gap {
  double points = 0;
};

// PNG bytes shown at the given width; the height follows the picture's proportions.
// A picture wider than the content area (or taller than a page) is scaled down to fit.
struct Image {
  std::string png;
  double width = 0;
  Align align = Align::Center;
};

struct PageBreak {};

struct TableColumn {
  double weight = 1;  // relative width
  Align align = Align::Left;
};

struct TableCell {
  std::string text;
  bool bold = false;
  std::optional<double> fontSize;  // the table's font size when absent
  std::optional<Rgb> background;   // over the row's background
  std::optional<Margins> padding;  // over the row's and the table's padding
  bool tickBox = false;            // an empty tick box in place of text
};

struct TableRow {
  std::vector<TableCell> cells;
  std::optional<Rgb> background;
  std::optional<Margins> padding;

  TableRow& cell(std::string text);
  TableRow& boldCell(std::string text);
  TableRow& tickBoxCell();
};

// Rows are kept whole; a table running onto the next page repeats its header there.
struct Table {
  std::vector<TableColumn> columns;
  std::optional<TableRow> header;  // drawn on kHeaderGrey unless the row says otherwise
  std::vector<TableRow> rows;
  std::optional<double> fontSize;  // the document's default when absent
  Margins cellPadding = Margins::all(4);
  VAlign verticalAlign = VAlign::Middle;
  double borderWidth = 0;  // 0 draws no grid lines
  TickBoxStyle tickBox;
  double spaceAfter = 0;
};

using Block = std::variant<Heading, Paragraph, Bullet, TickBoxLine, Gap, Image, PageBreak, Table>;

struct Document {
  std::string title;  // PDF title and print job name
  PageSize page = PageSize::a4();
  Margins margins = Margins::all(56.69);  // 2 cm
  double fontSize = 11;
  std::vector<Block> blocks;

  // Builder helpers for the common cases; push a block directly for anything else.
  Document& heading(std::string text, int level = 0, std::optional<double> size = std::nullopt);
  Document& paragraph(std::string text, std::optional<double> size = std::nullopt, bool bold = false);
  // A bold paragraph that heads what follows it (kept with it on one page).
  Document& subheading(std::string text, double size);
  Document& bullet(std::string text, std::optional<double> size = std::nullopt);
  Document& tickBoxLine(std::string text, std::optional<double> size = std::nullopt);
  Document& gap(double points);
  Document& image(std::string png, double width);
  Document& pageBreak();
  Document& table(Table t);
  Document& add(Block block);
};

// One flow of plain text on A4: what a single printed text page needs
// (a text that does not fit continues on further pages rather than being cut).
Document plainTextDocument(std::string text, double margin = 40, double fontSize = 11,
                           std::string title = {});

// Absolute column widths for a total width: each column gets its share of the weights.
// Weights that are not positive finite numbers count as 0; when none is positive the
// columns share the width equally.
std::vector<double> resolveColumnWidths(const std::vector<TableColumn>& columns, double total);

// Row cells padded with empty cells (or cut) to the number of columns.
std::vector<TableCell> cellsForColumns(const TableRow& row, std::size_t columnCount);

}  // namespace crumbwise::doc
