/*
 * Reads the app's metadata XML from the path compiled in as CRUMBWISE_METAINFO and checks its
 * screenshot entries against the file names that the screenshot runner's themes, sizes and shots
 * produce.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "screenshots/screenshot_runner.h"

namespace crumbwise::app {
namespace {

// The software-centre metadata shows pictures that `make screenshots` takes: each named
// <shot>-<width>x<height><theme suffix>.png, at the size its attributes say.
TEST(Metainfo, ScreenshotsAreOnesTheScreenshotRunnerTakes) {
  QFile file(QStringLiteral(CRUMBWISE_METAINFO));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << CRUMBWISE_METAINFO;
  const QString xml = QString::fromUtf8(file.readAll());

  QSet<QString> taken;
  for (const ShotTheme& theme : screenshotThemes()) {
    for (const QSize& size : screenshotSizes()) {
      // The splash picture is added by hand to the names from screenshotShots(). A shot "home" at
      // 800 by 600 with an empty suffix would give home-800x600.png.
      QStringList names{QStringLiteral("splash")};
      for (const Shot& shot : screenshotShots()) names << shot.name;
      for (const QString& name : names) {
        taken << QStringLiteral("%1-%2x%3%4.png").arg(name).arg(size.width()).arg(size.height()).arg(theme.suffix);
      }
    }
  }

  // Captures the width, the height and the part after the last slash. An image written with other
  // attributes or another order is not matched, and shows up only in the count comparison below.
  const QRegularExpression image(QStringLiteral(R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([^/<]+)</image>)re"));
  int count = 0;
  for (auto match = image.globalMatch(xml); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    ++count;
    const QString picture = m.captured(3);
    EXPECT_TRUE(taken.contains(picture)) << picture.toStdString() << " is not a picture of make screenshots";
    EXPECT_TRUE(picture.contains(QStringLiteral("-%1x%2").arg(m.captured(1), m.captured(2))))
        << picture.toStdString() << " is not " << m.captured(1).toStdString() << "x" << m.captured(2).toStdString();
  }
  EXPECT_GE(count, 3);
  // The space or bracket after the tag name keeps the enclosing <screenshots> element out of the
  // count.
  EXPECT_EQ(xml.count(QRegularExpression(QStringLiteral("<screenshot[ >]"))), count)
      << "every screenshot has one picture in this form";
  EXPECT_EQ(xml.count(QStringLiteral("<screenshot type=\"default\">")), 1);
}

}  // namespace
}  // namespace crumbwise::app
