// The PDF renderer checked from the outside: poppler reads the produced file back as text,
// word boxes (in points) and page pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/document.h"
#include "render/document_painter.h"
#include "render/pdf_renderer.h"

namespace crumbwise {
namespace {

using namespace doc;

// Qt writes A4 in whole points.
constexpr double kA4Width = 595;

struct Word {
  int page = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  QString text;
};

// A written PDF and the poppler tools run on it (arguments only, no shell).
class Pdf {
 public:
  explicit Pdf(const QByteArray& bytes) : bytes_(bytes) {
    path_ = dir_.filePath(QStringLiteral("doc.pdf"));
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

  QString layoutText() const { return run(QStringLiteral("pdftotext"), {"-layout", path_, "-"}); }

  std::vector<Word> words() const {
    const QString html = run(QStringLiteral("pdftotext"), {"-bbox", path_, "-"});
    std::vector<Word> out;
    int page = 0;
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(0) == QLatin1String("<page ")) {
        ++page;
        continue;
      }
      QString t = m.captured(5);
      t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
      out.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), t});
    }
    return out;
  }

  // The first word with this text; fails the test when there is none.
  Word word(const QString& text) const {
    for (const Word& w : words())
      if (w.text == text) return w;
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
  }

  QImage page(int number, int dpi) const {
    const QString prefix = dir_.filePath(QStringLiteral("page%1").arg(number));
    run(QStringLiteral("pdftoppm"),
        {"-png", "-r", QString::number(dpi), "-f", QString::number(number), "-l", QString::number(number),
         "-singlefile", path_, prefix});
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
  }

  QString info() const { return run(QStringLiteral("pdfinfo"), {path_}); }

 private:
  static QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  QByteArray bytes_;
  QTemporaryDir dir_;
  QString path_;
};

QColor pixelAtPoints(const QImage& img, double xPt, double yPt, int dpi) {
  return img.pixelColor(int(xPt * dpi / 72.0), int(yPt * dpi / 72.0));
}

void expectColor(const QColor& c, int r, int g, int b, const char* where) {
  EXPECT_NEAR(c.red(), r, 3) << where;
  EXPECT_NEAR(c.green(), g, 3) << where;
  EXPECT_NEAR(c.blue(), b, 3) << where;
}

Table ingredientsTable() {
  Table t;
  t.columns = {{0.3, Align::Left}, {2.5, Align::Left}, {0.8, Align::Right}, {0.8, Align::Left}};
  TableRow header;
  header.cell("").boldCell("Ingredient").boldCell("Qty").boldCell("Unit");
  t.header = header;
  for (auto [name, qty, unit] : {std::tuple{"Flour", "1000.00", "g"}, {"Water", "7.50", "ml"}, {"Salt", "20.00", "g"}}) {
    TableRow r;
    r.tickBoxCell().cell(name).cell(qty).cell(unit);
    t.rows.push_back(r);
  }
  t.cellPadding = Margins::all(6);
  return t;
}

TEST(PdfRenderer, FlowsBlocksInOrderOnAnA4Page) {
  Document d;
  d.title = "Checklist";
  d.margins = Margins::all(24);
  d.heading("Crumbwise \u2013 Bulk Checklist", 0, 18)
      .paragraph("Generated: 2025-07-12 15:45")
      .gap(8)
      .paragraph("Estimated Total Cost: $12.50", 12, true)
      .bullet("Country Loaf: 2 \u2022 Rye: 1")
      .tickBoxLine("Preheat the oven")
      .table(ingredientsTable());

  const Pdf pdf(renderPdf(d));
  EXPECT_TRUE(pdf.info().contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")));
  EXPECT_TRUE(pdf.info().contains(QRegularExpression("Pages:\\s+1\\n")));
  EXPECT_TRUE(pdf.info().contains(QRegularExpression("Title:\\s+Checklist")));

  const QString text = pdf.layoutText();
  const QStringList inOrder = {"Crumbwise \u2013 Bulk Checklist", "Generated: 2025-07-12 15:45",
                               "Estimated Total Cost: $12.50", "Country Loaf: 2 \u2022 Rye: 1",
                               "Preheat the oven", "Ingredient", "Flour", "Water", "Salt"};
  qsizetype at = 0;
  for (const QString& s : inOrder) {
    const qsizetype found = text.indexOf(s, at);
    EXPECT_GE(found, at) << s.toStdString() << " missing or out of order in:\n" << text.toStdString();
    if (found >= 0) at = found + s.size();
  }

  // Everything starts at the 24-point margin; the bullet's text is indented past its mark.
  EXPECT_NEAR(pdf.word("Crumbwise").x0, 24, 2);
  EXPECT_NEAR(pdf.word("Crumbwise").y0, 24, 3);
  EXPECT_NEAR(pdf.word("Generated:").x0, 24, 2);
  EXPECT_GT(pdf.word("Country").x0, 30);
  // The tick box line's text sits right of a 14-point box and a 6-point gap.
  EXPECT_NEAR(pdf.word("Preheat").x0, 24 + 14 + 6, 2);
}

TEST(PdfRenderer, TableColumnsFollowRelativeWidthsAndAlignment) {
  Document d;
  d.margins = Margins::all(24);
  d.table(ingredientsTable());
  const Pdf pdf(renderPdf(d));

  // Content 547 wide split 0.3 : 2.5 : 0.8 : 0.8 of 4.4.
  const double content = kA4Width - 48;
  const double c1 = 24 + content * 0.3 / 4.4, c2 = c1 + content * 2.5 / 4.4, c3 = c2 + content * 0.8 / 4.4;
  const auto words = pdf.words();
  auto find = [&](const char* t) {
    for (const Word& w : words)
      if (w.text == t) return w;
    ADD_FAILURE() << t;
    return Word{};
  };
  for (const char* name : {"Ingredient", "Flour", "Water", "Salt"}) EXPECT_NEAR(find(name).x0, c1 + 6, 1.5) << name;
  // Right-aligned amounts end together at the column's right edge less the padding.
  for (const char* qty : {"Qty", "1000.00", "7.50", "20.00"}) EXPECT_NEAR(find(qty).x1, c3 - 6, 1.5) << qty;
  for (const char* unit : {"Unit", "g", "ml"}) EXPECT_NEAR(find(unit).x0, c3 + 6, 1.5) << unit;
  // Rows go down in order, each at least the padding plus a line apart.
  EXPECT_GT(find("Flour").y0, find("Ingredient").y1 + 12);
  EXPECT_GT(find("Water").y0, find("Flour").y1 + 12);

  // -layout keeps the right edge of the amounts in one text column too.
  const QStringList lines = pdf.layoutText().split('\n');
  auto lineWith = [&](const QString& s) {
    for (const QString& l : lines)
      if (l.contains(s)) return l;
    return QString();
  };
  const qsizetype end1 = lineWith("1000.00").indexOf("1000.00") + 7;
  const qsizetype end2 = lineWith("7.50").indexOf("7.50") + 4;
  EXPECT_NEAR(double(end1), double(end2), 1.0);
}

TEST(PdfRenderer, HeaderCellsAreGreyAndTickBoxesAreEmptySquares) {
  Document d;
  d.margins = Margins::all(24);
  d.table(ingredientsTable());
  const Pdf pdf(renderPdf(d));
  const Word ingredient = pdf.word("Ingredient");
  const Word flour = pdf.word("Flour");
  const double content = kA4Width - 48;
  const double tickColumn = content * 0.3 / 4.4;

  const int dpi = 50;
  const QImage low = pdf.page(1, dpi);
  ASSERT_FALSE(low.isNull());
  const double headerMid = (ingredient.y0 + ingredient.y1) / 2;
  // The empty first header cell and the gap right of the header text are RGB 224, 224, 224.
  expectColor(pixelAtPoints(low, 24 + tickColumn / 2, headerMid, dpi), 224, 224, 224, "empty header cell");
  expectColor(pixelAtPoints(low, ingredient.x1 + 40, headerMid, dpi), 224, 224, 224, "header right of text");
  // Data rows and the margin stay white.
  expectColor(pixelAtPoints(low, ingredient.x1 + 40, (flour.y0 + flour.y1) / 2, dpi), 255, 255, 255, "data row");
  expectColor(pixelAtPoints(low, 12, headerMid, dpi), 255, 255, 255, "margin");

  // The box is 14 points wide with a dark border and a white inside; at 144 dpi a point is 2 pixels.
  const int hi = 144;
  const QImage img = pdf.page(1, hi);
  const int row = int((flour.y0 + flour.y1) / 2 * hi / 72.0);
  std::vector<int> dark;
  for (int x = int(24 * hi / 72.0); x < int((24 + tickColumn) * hi / 72.0); ++x) {
    if (qGray(img.pixel(x, row)) < 128) dark.push_back(x);
  }
  ASSERT_GE(dark.size(), 2u) << "no tick box border on the Flour row";
  const double span = (dark.back() - dark.front() + 1) * 72.0 / hi;
  EXPECT_NEAR(span, 14, 1.5);
  const int mid = (dark.front() + dark.back()) / 2;
  EXPECT_GT(qGray(img.pixel(mid, row)), 240) << "the tick box is not empty";
}

TEST(PdfRenderer, LongDocumentsContinueOnFurtherPagesRepeatingTableHeaders) {
  Document d;
  d.heading("Long report");
  std::string para;
  for (int i = 1; i <= 70; ++i) para += "Paragraph line " + std::to_string(i) + "\n";
  d.paragraph(para);
  Table t;
  t.columns = {{1, Align::Left}, {1, Align::Right}};
  TableRow header;
  header.boldCell("Product").boldCell("Units");
  t.header = header;
  for (int i = 1; i <= 60; ++i) {
    TableRow r;
    r.cell("Row " + std::to_string(i)).cell(std::to_string(i));
    t.rows.push_back(r);
  }
  d.table(t);
  d.paragraph("The end");

  const Pdf pdf(renderPdf(d));
  const QStringList pages = pdf.layoutText().split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("Paragraph line 1\n"));
  EXPECT_FALSE(pages[0].contains("Paragraph line 70"));
  EXPECT_TRUE(pages[1].contains("Paragraph line 70"));
  // Every line comes once, in order, across the pages.
  const QString all = pages.join(QString());
  qsizetype at = 0;
  for (int i = 1; i <= 70; ++i) {
    const qsizetype found = all.indexOf(QStringLiteral("Paragraph line %1\n").arg(i), at);
    ASSERT_GT(found, at - 1) << i;
    at = found;
  }
  // The table's header stands above its rows on each page the table reaches.
  int pagesWithRows = 0;
  for (const QString& page : pages) {
    if (!page.contains(QRegularExpression("Row \\d+"))) continue;
    ++pagesWithRows;
    EXPECT_TRUE(page.contains("Product")) << page.toStdString();
    EXPECT_LT(page.indexOf("Product"), page.indexOf(QRegularExpression("Row \\d+")));
  }
  EXPECT_GE(pagesWithRows, 2);
  EXPECT_EQ(all.count(QRegularExpression("Row \\d+ ")), 60);
  EXPECT_TRUE(pages.back().contains("The end"));

  // Text on the second page starts at the top margin again.
  for (const Word& w : pdf.words()) {
    if (w.page == 2) {
      EXPECT_NEAR(w.y0, 56.69, 3);
      break;
    }
  }
}

TEST(PdfRenderer, UserTextIsDrawnLiterally) {
  Document d;
  const std::string tricky = "<b>Bread & Butter</b> > 3 < 4 &amp; \"quoted\"";
  d.heading(tricky).paragraph(tricky);
  Table t;
  t.columns = {{1, Align::Left}};
  t.rows.push_back(TableRow{}.cell(tricky));
  d.table(t);

  const QString text = Pdf(renderPdf(d)).layoutText();
  EXPECT_EQ(text.count(QString::fromStdString(tricky)), 3) << text.toStdString();
}

TEST(PdfRenderer, ParagraphsWrapInsideTheMarginsAndHonourAlignment) {
  Document d;
  const double right = kA4Width - 56.69;
  std::string words;
  for (int i = 0; i < 60; ++i) words += "dough ";
  words += "lastword";
  Paragraph wrapped;
  wrapped.text = words;
  wrapped.align = Align::Justify;
  d.add(wrapped);
  Paragraph r;
  r.text = "RightSide";
  r.align = Align::Right;
  d.add(r);
  Paragraph c;
  c.text = "Middle";
  c.align = Align::Center;
  d.add(c);
  d.paragraph("First\nSecond");

  const Pdf pdf(renderPdf(d));
  const auto all = pdf.words();
  double firstLineEnd = 0, firstLineTop = -1;
  for (const Word& w : all) {
    EXPECT_GE(w.x0, 56.69 - 1) << w.text.toStdString();
    EXPECT_LE(w.x1, right + 1) << w.text.toStdString();
    if (w.text == "dough" && (firstLineTop < 0 || std::abs(w.y0 - firstLineTop) < 1)) {
      firstLineTop = w.y0;
      firstLineEnd = std::max(firstLineEnd, w.x1);
    }
  }
  EXPECT_NEAR(firstLineEnd, right, 1.5) << "a justified line reaches the right margin";
  EXPECT_LT(pdf.word("lastword").x1, right - 20) << "the last line is not stretched";
  EXPECT_NEAR(pdf.word("RightSide").x1, right, 1.5);
  const Word middle = pdf.word("Middle");
  EXPECT_NEAR((middle.x0 + middle.x1) / 2, kA4Width / 2, 1.5);
  const Word first = pdf.word("First"), second = pdf.word("Second");
  EXPECT_NEAR(first.x0, second.x0, 0.5);
  EXPECT_GT(second.y0, first.y1 - 1) << "a line break in the text starts a new line";
}

// The print service paints on a printer; at any printer resolution the pages must match the PDF.
TEST(PdfRenderer, PrinterPagesMatchThePdfLayout) {
  Document d;
  d.margins = Margins::all(24);
  d.heading("Crumbwise \u2013 Bulk Checklist", 0, 18).paragraph("Generated: 2025-07-12 15:45");
  d.table(ingredientsTable());
  const auto pdfWords = Pdf(renderPdf(d)).words();

  for (int dpi : {300, 1200}) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printer.setResolution(dpi);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    ASSERT_TRUE(paintDocument(d, printer));
    QFile f(dir.filePath("printed.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto printed = Pdf(f.readAll()).words();
    ASSERT_EQ(printed.size(), pdfWords.size()) << dpi;
    for (std::size_t i = 0; i < printed.size(); ++i) {
      EXPECT_EQ(printed[i].text, pdfWords[i].text);
      EXPECT_NEAR(printed[i].x0, pdfWords[i].x0, 0.5) << printed[i].text.toStdString() << " at " << dpi;
      EXPECT_NEAR(printed[i].y0, pdfWords[i].y0, 0.5) << printed[i].text.toStdString() << " at " << dpi;
    }
  }
}

TEST(PdfRenderer, PageBreakStartsANewPage) {
  Document d;
  d.paragraph("Before").pageBreak().paragraph("After");
  const QStringList pages = Pdf(renderPdf(d)).layoutText().split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains("Before"));
  EXPECT_TRUE(pages[1].contains("After"));
}

QByteArray redPng(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes;
}

TEST(PdfRenderer, ImagesKeepTheirProportionsCentredAndWithinTheMargins) {
  const int dpi = 72;
  {
    Document d;
    d.image(redPng(40, 20).toStdString(), 200);  // 200 x 100 points, centred
    d.paragraph("Below");
    const Pdf pdf(renderPdf(d));
    const QImage page = pdf.page(1, dpi);
    ASSERT_FALSE(page.isNull());
    const double left = (kA4Width - 200) / 2, top = 56.69;
    expectColor(pixelAtPoints(page, left + 4, top + 4, dpi), 255, 0, 0, "top left inside");
    expectColor(pixelAtPoints(page, left + 196, top + 96, dpi), 255, 0, 0, "bottom right inside");
    expectColor(pixelAtPoints(page, left - 4, top + 50, dpi), 255, 255, 255, "left of the picture");
    expectColor(pixelAtPoints(page, left + 204, top + 50, dpi), 255, 255, 255, "right of the picture");
    expectColor(pixelAtPoints(page, left + 100, top + 104, dpi), 255, 255, 255, "below the picture");
    EXPECT_GT(pdf.word("Below").y0, top + 99) << "text continues below the picture";
  }
  {
    Document d;
    d.image(redPng(100, 10).toStdString(), 2000);  // wider than the page: fits the content width
    const QImage page = Pdf(renderPdf(d)).page(1, dpi);
    expectColor(pixelAtPoints(page, 56.69 + 3, 56.69 + 20, dpi), 255, 0, 0, "left end at the margin");
    expectColor(pixelAtPoints(page, kA4Width - 56.69 - 3, 56.69 + 20, dpi), 255, 0, 0, "right end at the margin");
    expectColor(pixelAtPoints(page, kA4Width - 56.69 + 3, 56.69 + 20, dpi), 255, 255, 255, "right margin");
  }
}

TEST(PdfRenderer, UnreadablePicturesAreLeftOutWithoutLosingTheRest) {
  Document d;
  d.paragraph("Chart").image("not a png", 200).paragraph("Summary");
  const QString text = Pdf(renderPdf(d)).layoutText();
  EXPECT_TRUE(text.contains("Chart"));
  EXPECT_TRUE(text.contains("Summary"));
}

// Text read back from the PDF is plain letters: no ligature glyph comes back as one character
// ("Proﬁt"), in regular and bold type, in paragraphs and tables.
TEST(PdfRenderer, TextReadsBackWithoutLigatures) {
  const std::string words = "Profit fluffy office affluent Estimated Crème fraîche";
  Document d;
  d.heading(words).paragraph(words).paragraph(words, 12, true);
  Table t;
  t.columns = {{1, Align::Left}};
  t.rows.push_back(TableRow{}.cell(words));
  t.rows.push_back(TableRow{}.boldCell(words));
  d.table(t);

  const QString text = Pdf(renderPdf(d)).layoutText();
  EXPECT_EQ(text.count(QString::fromStdString(words)), 5) << text.toStdString();
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]")))) << text.toStdString();
}

// A heading near the foot of a page moves to the next page with what it heads, through any gaps
// and further headings, rather than standing alone.
TEST(PdfRenderer, HeadingsKeepWithTheFirstLinesOfWhatFollows) {
  const auto filler = [](Document& d, int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "Filler line " + std::to_string(i) + "\n";
    d.paragraph(text);
  };
  const auto pageOf = [](const Pdf& pdf, const char* word) { return pdf.word(word).page; };

  // Table under a bold heading paragraph, with a gap between.
  for (int lines = 40; lines <= 60; lines += 2) {
    Document d;
    filler(d, lines);
    d.subheading("Topping", 14).gap(6).table(ingredientsTable());
    const Pdf pdf(renderPdf(d));
    EXPECT_EQ(pageOf(pdf, "Topping"), pageOf(pdf, "Flour")) << lines << " filler lines";
  }
  // Two headings in a row, then a paragraph: both travel with its first lines.
  for (int lines = 40; lines <= 60; lines += 2) {
    Document d;
    filler(d, lines);
    d.heading("Breakdown", 1).gap(12).subheading("Section", 11).paragraph("First words\nSecond words\nThird");
    const Pdf pdf(renderPdf(d));
    EXPECT_EQ(pageOf(pdf, "Breakdown"), pageOf(pdf, "First")) << lines << " filler lines";
    EXPECT_EQ(pageOf(pdf, "Section"), pageOf(pdf, "Second")) << lines << " filler lines";
  }
  // A plain bold paragraph does not keep with the next block: over the same range of fillers it
  // ends up apart from its table at least once, so the range does reach the foot of a page.
  int separated = 0;
  for (int lines = 40; lines <= 60; ++lines) {
    Document d;
    filler(d, lines);
    d.paragraph("Loose", 14, true).gap(6).table(ingredientsTable());
    const Pdf pdf(renderPdf(d));
    if (pageOf(pdf, "Loose") != pageOf(pdf, "Flour")) ++separated;
  }
  EXPECT_GT(separated, 0) << "the filler never pushed the table over: the heading checks above prove nothing";

  // What could not share even an empty page with its heading leaves the heading where it is,
  // rather than on a page of its own.
  Document tall;
  filler(tall, 10);
  tall.subheading("Picture", 14).image(redPng(10, 40).toStdString(), 400);
  const Pdf tallPdf(renderPdf(tall));
  EXPECT_EQ(pageOf(tallPdf, "Picture"), 1);
}

TEST(PdfRenderer, PlainTextPageIsA4WithFortyPointMarginsInElevenPointType) {
  const QByteArray bytes = renderPlainTextPdf("Target total: 500 g\nStep 1 <seed> & feed", "Starter Build Plan");
  const Pdf pdf(bytes);
  EXPECT_TRUE(pdf.info().contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")));
  EXPECT_TRUE(pdf.info().contains(QRegularExpression("Pages:\\s+1\\n")));
  const Word target = pdf.word("Target");
  EXPECT_NEAR(target.x0, 40, 1.5);
  EXPECT_NEAR(target.y0, 40, 3);
  // Word boxes are about 1.2 em tall: 11-point type, not 9 or 14.
  EXPECT_NEAR(target.y1 - target.y0, 11 * 1.17, 1.2);
  EXPECT_NEAR(pdf.word("Step").x0, 40, 1.5);
  EXPECT_TRUE(pdf.layoutText().contains("Step 1 <seed> & feed"));
}

}  // namespace
}  // namespace crumbwise
