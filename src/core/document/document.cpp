/*
 * Builds a printable document as a list of blocks and does the arithmetic that laying out a table
 * needs. The helpers fill one block each and pass it to the same append step, so block order is
 * call order, and each returns its own object for chaining. Nothing here measures text or draws;
 * the two table functions leave their input unchanged and return new vectors.
 */
#include "document/document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace crumbwise::doc {

std::optional<Rgb> Rgb::fromHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Reads two digits per channel. The end pointer is checked as well because from_chars succeeds
    // on a partial read: in "#1G0000" it stops after the 1, and the text is refused.
    const auto [ptr, ec] = std::from_chars(text.data() + 1 + 2 * i, text.data() + 3 + 2 * i, parts[i], 16);
    if (ec != std::errc() || ptr != text.data() + 3 + 2 * i) return std::nullopt;
  }
  return Rgb{parts[0], parts[1], parts[2]};
}

double defaultHeadingSize(int level) {
  switch (level) {
    case 0: return 20;
    case 1: return 16;
    case 2: return 14;
    default: return 12;
  }
}

TableRow& TableRow::cell(std::string text) {
  TableCell c;
  c.text = std::move(text);
  cells.push_back(std::move(c));
  return *this;
}

TableRow& TableRow::boldCell(std::string text) {
  TableCell c;
  c.text = std::move(text);
  c.bold = true;
  cells.push_back(std::move(c));
  return *this;
}

TableRow& TableRow::tickBoxCell() {
  TableCell c;
  c.tickBox = true;
  cells.push_back(std::move(c));
  return *this;
}

Document& Document::heading(std::string text, int level, std::optional<double> size) {
  Heading h;
  h.text = std::move(text);
  h.level = level;
  h.fontSize = size;
  return add(std::move(h));
}

Document& Document::paragraph(std::string text, std::optional<double> size, bool bold) {
  Paragraph p;
  p.text = std::move(text);
  p.fontSize = size;
  p.bold = bold;
  return add(std::move(p));
}

Document& Document::subheading(std::string text, double size) {
  Paragraph p;
  p.text = std::move(text);
  p.fontSize = size;
  p.bold = true;
  // This flag is the difference from a bold paragraph(), which may be left alone at the foot of a
  // page.
  p.keepWithNext = true;
  return add(std::move(p));
}

Document& Document::bullet(std::string text, std::optional<double> size) {
  Bullet b;
  b.text = std::move(text);
  b.fontSize = size;
  return add(std::move(b));
}

Document& Document::tickBoxLine(std::string text, std::optional<double> size) {
  TickBoxLine t;
  t.text = std::move(text);
  t.fontSize = size;
  return add(std::move(t));
}

Document& Document::gap(double points) { return add(Gap{points}); }

Document& Document::image(std::string png, double width) {
  Image i;
  i.png = std::move(png);
  i.width = width;
  return add(std::move(i));
}

Document& Document::pageBreak() { return add(PageBreak{}); }

Document& Document::table(Table t) { return add(std::move(t)); }

Document& Document::add(Block block) {
  blocks.push_back(std::move(block));
  return *this;
}

Document plainTextDocument(std::string text, double margin, double fontSize, std::string title) {
  Document d;
  d.title = std::move(title);
  d.margins = Margins::all(margin);
  d.fontSize = fontSize;
  d.paragraph(std::move(text));
  return d;
}

std::vector<double> resolveColumnWidths(const std::vector<TableColumn>& columns, double total) {
  std::vector<double> widths(columns.size(), 0.0);
  if (columns.empty()) return widths;
  double sum = 0;
  for (const auto& c : columns) {
    // Skips the same weights that the loop below leaves at width 0, so the remaining shares still
    // add up to the total.
    if (std::isfinite(c.weight) && c.weight > 0) sum += c.weight;
  }
  // An infinite sum (huge weights) would turn every share into 0 or NaN; fall back to equal shares.
  const bool usable = sum > 0 && std::isfinite(sum);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const double w = columns[i].weight;
    if (!usable) {
      widths[i] = total / static_cast<double>(columns.size());
    } else if (std::isfinite(w) && w > 0) {
      // Weights 1, 2 and -1 over 300 points give 100, 200 and 0.
      widths[i] = total * (w / sum);
    }
  }
  return widths;
}

std::vector<TableCell> cellsForColumns(const TableRow& row, std::size_t columnCount) {
  // Copying at most columnCount cells keeps the end iterator inside the row; the resize then adds
  // default cells to a shorter row.
  std::vector<TableCell> cells(row.cells.begin(),
                               row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(row.cells.size(), columnCount)));
  cells.resize(columnCount);
  return cells;
}

}  // namespace crumbwise::doc
