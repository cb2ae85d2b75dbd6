#include "render/document_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace crumbwise {
namespace {

using namespace doc;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
double nonNegative(double v) { return std::max(0.0, finiteOr(v, 0.0)); }

QString fontFamily() {
  static const QString family = QFontDatabase::hasFamily(QStringLiteral("Roboto"))
                                    ? QStringLiteral("Roboto")
                                    : QGuiApplication::font().family();
  return family;
}

Qt::Alignment toQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Justify: return Qt::AlignJustify;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

// x of a box of width w inside [left, left + width] for an alignment.
double alignedX(Align a, double left, double width, double w) {
  switch (a) {
    case Align::Center: return left + (width - w) / 2;
    case Align::Right: return left + width - w;
    default: return left;
  }
}

// Wrapped text measured in points. Line breaks in the text are kept as forced breaks.
class Text {
 public:
  Text(const std::string& text, const QFont& font, double width, Align align, const QPaintDevice* device) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    layout_ = std::make_unique<QTextLayout>(t, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(toQt(align));
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    double y = 0;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(std::max(1.0, width));
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout_->endLayout();
    height_ = y;
  }

  int lineCount() const { return layout_->lineCount(); }
  QTextLine line(int i) const { return layout_->lineAt(i); }
  double height() const { return height_; }
  double firstLineHeight() const { return lineCount() > 0 ? line(0).height() : 0; }
  // Draws the whole text with its top left corner at (x, y).
  void draw(QPainter& p, double x, double y) const { layout_->draw(&p, QPointF(x, y)); }

 private:
  std::unique_ptr<QTextLayout> layout_;
  double height_ = 0;
};

class Flow {
 public:
  Flow(const Document& d, QPagedPaintDevice& device, QPainter& p) : doc_(d), device_(device), p_(p) {
    // Lay out in points whatever the device resolution; fonts are sized down by the same factor
    // so that the device's own point-to-pixel conversion and the painter scale cancel out.
    k_ = device.logicalDpiX() / 72.0;
    const QSizeF paper = device.pageLayout().fullRectPoints().size();
    const Margins m{nonNegative(d.margins.top), nonNegative(d.margins.right), nonNegative(d.margins.bottom),
                    nonNegative(d.margins.left)};
    const double width = std::max(1.0, paper.width() - m.left - m.right);
    const double height = std::max(1.0, paper.height() - m.top - m.bottom);
    content_ = QRectF(m.left, m.top, width, height);
    baseSize_ = finiteOr(d.fontSize, 11) > 0 ? d.fontSize : 11;
    startPage();
  }

  void run() {
    const std::vector<Block>& blocks = doc_.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // A heading that would sit alone at the foot of a page starts the next one instead (unless
      // what it heads could not share even an empty page with it).
      if (keepsWithNext(blocks[i])) {
        const double kept = keptHeight(i);
        if (kept <= content_.height()) makeRoom(kept);
      }
      std::visit([this](const auto& block) { add(block); }, blocks[i]);
    }
  }

 private:
  QFont font(double size, bool bold) const {
    QFont f(fontFamily());
    f.setPointSizeF(std::max(0.5, size) / k_);
    f.setBold(bold);
    // No ligatures: a PDF reader copies and searches the glyphs' letters, and a ligature glyph
    // reads back as one character ("Proﬁt"). Scripts that need shaping are still shaped.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
  }

  // Keeping headings with what follows them.
  static bool keepsWithNext(const Block& b) {
    if (const auto* h = std::get_if<Heading>(&b)) return h->keepWithNext;
    if (const auto* p = std::get_if<Paragraph>(&b)) return p->keepWithNext;
    return false;
  }

  // Block i, then every gap and kept block after it, then the start of the first other block.
  double keptHeight(std::size_t i) {
    const std::vector<Block>& blocks = doc_.blocks;
    double h = height(blocks[i]);
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      if (const auto* g = std::get_if<Gap>(&blocks[j])) {
        h += nonNegative(g->points);
      } else if (keepsWithNext(blocks[j])) {
        h += height(blocks[j]);
      } else {
        return h + leadHeight(blocks[j]);
      }
    }
    return h;
  }

  double textHeight(const std::string& text, double size, bool bold, double width, Align align, int maxLines) {
    const Text t(text, font(size, bold), width, align, &device_);
    double h = 0;
    for (int l = 0; l < std::min(maxLines, t.lineCount()); ++l) h += t.line(l).height();
    return h;
  }

  double headingSize(const Heading& h) const {
    return h.fontSize && *h.fontSize > 0 ? *h.fontSize : defaultHeadingSize(h.level);
  }

  // A heading or paragraph that keeps with the next block, whole.
  double height(const Block& b) {
    if (const auto* h = std::get_if<Heading>(&b)) {
      return textHeight(h->text, headingSize(*h), true, content_.width(), Align::Left, INT_MAX) +
             nonNegative(h->spaceAfter);
    }
    if (const auto* p = std::get_if<Paragraph>(&b)) {
      return textHeight(p->text, size(p->fontSize), p->bold, content_.width(), p->align, INT_MAX) +
             nonNegative(p->spaceAfter);
    }
    return 0;
  }

  // The first two lines of text or rows of a table (with its header), or a whole picture or box.
  double leadHeight(const Block& b) {
    constexpr int kLines = 2;
    if (const auto* p = std::get_if<Paragraph>(&b)) {
      return textHeight(p->text, size(p->fontSize), p->bold, content_.width(), p->align, kLines);
    }
    if (const auto* bullet = std::get_if<Bullet>(&b)) {
      const double s = size(bullet->fontSize);
      return textHeight(bullet->text, s, bullet->bold, content_.width() - s * 1.4, Align::Left, kLines);
    }
    if (const auto* t = std::get_if<TickBoxLine>(&b)) return nonNegative(t->box.size);
    if (const auto* im = std::get_if<Image>(&b)) return imageSize(*im).height();
    if (const auto* t = std::get_if<Table>(&b)) {
      if (t->columns.empty()) return 0;
      const auto widths = resolveColumnWidths(t->columns, content_.width());
      double h = t->header ? layRow(*t, *t->header, widths, true).height : 0;
      for (std::size_t r = 0; r < std::min<std::size_t>(kLines, t->rows.size()); ++r) {
        h += layRow(*t, t->rows[r], widths, false).height;
      }
      return h;
    }
    return 0;
  }
  double size(const std::optional<double>& s) const {
    return s && std::isfinite(*s) && *s > 0 ? *s : baseSize_;
  }

  void startPage() {
    p_.resetTransform();
    p_.scale(k_, k_);
    p_.setPen(QPen(Qt::black));
    p_.setBrush(Qt::NoBrush);
    y_ = content_.top();
    used_ = false;
  }
  void newPage() {
    device_.newPage();
    startPage();
  }
  // Moves to a new page when h does not fit below; a page that is still empty takes anything.
  void makeRoom(double h) {
    if (used_ && y_ + h > content_.bottom() + 0.01) newPage();
  }
  void advance(double h) {
    y_ += h;
    used_ = true;
  }
  void space(double h) {
    if (h > 0 && std::isfinite(h)) y_ += h;
  }

  // Lines flow one by one so a long paragraph continues on the next page.
  void flowText(const Text& text, double x) {
    for (int i = 0; i < text.lineCount(); ++i) {
      const QTextLine line = text.line(i);
      makeRoom(line.height());
      line.draw(&p_, QPointF(x, y_ - line.y()));
      advance(line.height());
    }
  }

  void add(const Heading& h) {
    const double s = headingSize(h);
    flowText(Text(h.text, font(s, true), content_.width(), Align::Left, &device_), content_.left());
    space(h.spaceAfter);
  }

  void add(const Paragraph& para) {
    flowText(Text(para.text, font(size(para.fontSize), para.bold), content_.width(), para.align, &device_),
             content_.left());
    space(para.spaceAfter);
  }

  void add(const Bullet& b) {
    const double s = size(b.fontSize);
    const QFont f = font(s, b.bold);
    const double indent = s * 1.4;
    const Text text(b.text, f, content_.width() - indent, Align::Left, &device_);
    const Text mark("\u2022", f, indent, Align::Left, &device_);
    makeRoom(text.firstLineHeight());
    mark.draw(p_, content_.left() + s * 0.3, y_);
    flowText(text, content_.left() + indent);
    space(b.spaceAfter);
  }

  void drawTickBox(const TickBoxStyle& box, double x, double y) {
    const double pen = nonNegative(box.borderWidth);
    const double side = std::max(0.0, nonNegative(box.size) - pen);
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setPen(QPen(Qt::black, pen));
    p_.setBrush(Qt::NoBrush);
    // The border is centred on the path, so inset by half a pen to keep the outer size.
    const double r = nonNegative(box.cornerRadius);
    p_.drawRoundedRect(QRectF(x + pen / 2, y + pen / 2, side, side), r, r);
    p_.restore();
  }

  void add(const TickBoxLine& t) {
    const double boxSize = nonNegative(t.box.size);
    const double gap = nonNegative(t.gap);
    const Text text(t.text, font(size(t.fontSize), t.bold), content_.width() - boxSize - gap, Align::Left,
                    &device_);
    const double first = text.firstLineHeight();
    const double height = std::max(boxSize, text.height() + std::max(0.0, (boxSize - first) / 2));
    makeRoom(height);
    const double band = std::max(boxSize, first);  // box and first line are centred on each other
    drawTickBox(t.box, content_.left(), y_ + (band - boxSize) / 2);
    text.draw(p_, content_.left() + boxSize + gap, y_ + (band - first) / 2);
    advance(height);
    space(t.spaceAfter);
  }

  void add(const Gap& g) { space(g.points); }

  void add(const PageBreak&) {
    if (used_) newPage();
  }

  static QImage decoded(const Image& im) {
    QImage img;
    img.loadFromData(QByteArray::fromRawData(im.png.data(), static_cast<qsizetype>(im.png.size())));
    return img;
  }

  // The drawn size: the given width (at most the content's), the picture's proportions, and no
  // taller than a page. Empty for bytes that are no picture.
  QSizeF imageSize(const Image& im, const QImage& img) const {
    if (img.width() <= 0 || img.height() <= 0) return {};
    double w = im.width > 0 && std::isfinite(im.width) ? im.width : img.width();
    w = std::min(w, content_.width());
    double h = w * img.height() / img.width();
    if (h > content_.height()) {
      w *= content_.height() / h;
      h = content_.height();
    }
    return {w, h};
  }
  QSizeF imageSize(const Image& im) const { return imageSize(im, decoded(im)); }

  void add(const Image& im) {
    const QImage img = decoded(im);
    const QSizeF drawn = imageSize(im, img);
    if (drawn.isEmpty()) return;  // nothing sensible to draw
    const double w = drawn.width();
    const double h = drawn.height();
    makeRoom(h);
    p_.drawImage(QRectF(alignedX(im.align, content_.left(), content_.width(), w), y_, w, h), img);
    advance(h);
  }

  struct LaidCell {
    std::unique_ptr<Text> text;  // null for a tick box
    Margins pad;
    std::optional<Rgb> background;
    double contentHeight = 0;
  };
  struct LaidRow {
    std::vector<LaidCell> cells;
    std::optional<Rgb> background;
    double height = 0;
  };

  LaidRow layRow(const Table& t, const TableRow& row, const std::vector<double>& widths, bool header) {
    LaidRow laid;
    laid.background = row.background ? row.background : (header ? std::optional<Rgb>(kHeaderGrey) : std::nullopt);
    const auto cells = cellsForColumns(row, t.columns.size());
    const double tableSize = size(t.fontSize);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const TableCell& cell = cells[c];
      LaidCell lc;
      const Margins pad = cell.padding ? *cell.padding : row.padding ? *row.padding : t.cellPadding;
      lc.pad = {nonNegative(pad.top), nonNegative(pad.right), nonNegative(pad.bottom), nonNegative(pad.left)};
      lc.background = cell.background;
      if (cell.tickBox) {
        lc.contentHeight = nonNegative(t.tickBox.size);
      } else {
        const double s = cell.fontSize && *cell.fontSize > 0 ? *cell.fontSize : tableSize;
        lc.text = std::make_unique<Text>(cell.text, font(s, cell.bold), widths[c] - lc.pad.left - lc.pad.right,
                                         t.columns[c].align, &device_);
        lc.contentHeight = lc.text->height();
      }
      laid.height = std::max(laid.height, lc.contentHeight + lc.pad.top + lc.pad.bottom);
      laid.cells.push_back(std::move(lc));
    }
    return laid;
  }

  static QColor qcolor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

  void paintRow(const Table& t, const LaidRow& row, const std::vector<double>& widths) {
    const double left = content_.left();
    const double total = content_.width();
    if (row.background) p_.fillRect(QRectF(left, y_, total, row.height), qcolor(*row.background));
    double x = left;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const LaidCell& cell = row.cells[c];
      const QRectF box(x, y_, widths[c], row.height);
      if (cell.background) p_.fillRect(box, qcolor(*cell.background));
      const double inner = row.height - cell.pad.top - cell.pad.bottom;
      const double free = std::max(0.0, inner - cell.contentHeight);
      const double dy = t.verticalAlign == VAlign::Middle   ? free / 2
                        : t.verticalAlign == VAlign::Bottom ? free
                                                            : 0;
      const double cx = x + cell.pad.left;
      const double cw = widths[c] - cell.pad.left - cell.pad.right;
      if (cell.text) {
        cell.text->draw(p_, cx, y_ + cell.pad.top + dy);
      } else {
        const double s = nonNegative(t.tickBox.size);
        drawTickBox(t.tickBox, alignedX(t.columns[c].align, cx, cw, s), y_ + cell.pad.top + dy);
      }
      if (t.borderWidth > 0 && std::isfinite(t.borderWidth)) {
        p_.save();
        p_.setPen(QPen(Qt::black, t.borderWidth));
        p_.drawRect(box);
        p_.restore();
      }
      x += widths[c];
    }
    advance(row.height);
  }

  void add(const Table& t) {
    if (t.columns.empty()) return;
    const auto widths = resolveColumnWidths(t.columns, content_.width());
    std::optional<LaidRow> header;
    if (t.header) header = layRow(t, *t.header, widths, true);
    const double headerHeight = header ? header->height : 0;
    bool headerOnPage = false;
    std::size_t i = 0;
    if (header) {
      // Keep the header together with the first row.
      const double firstRow = t.rows.empty() ? 0 : layRow(t, t.rows.front(), widths, false).height;
      makeRoom(headerHeight + firstRow);
      paintRow(t, *header, widths);
      headerOnPage = true;
    }
    for (; i < t.rows.size(); ++i) {
      const LaidRow row = layRow(t, t.rows[i], widths, false);
      if (y_ + row.height > content_.bottom() + 0.01 && used_ && !(headerOnPage && i == 0)) {
        newPage();
        if (header) paintRow(t, *header, widths);
      }
      paintRow(t, row, widths);
    }
    space(t.spaceAfter);
  }

  const Document& doc_;
  QPagedPaintDevice& device_;
  QPainter& p_;
  double k_ = 1;
  double baseSize_ = 11;
  QRectF content_;
  double y_ = 0;
  bool used_ = false;  // anything drawn on the current page
};

}  // namespace

bool paintDocument(const Document& document, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  Flow flow(document, device, painter);
  flow.run();
  return painter.end();
}

}  // namespace crumbwise
