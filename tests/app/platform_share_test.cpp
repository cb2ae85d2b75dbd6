/*
 * Checks how text and files leave the desktop app: as mail links, saved files, clipboard text or
 * opened copies. The helpers that build links, file names and dialog filters are compared with
 * literal results. The share service is then run with a lambda in place of its dialog, which
 * records each offer and returns a scripted choice. Outbox services write what would have happened
 * into a temporary folder, and the tests read those files back. The dialog, clipboard and link
 * opener are tested directly at the end, and the dialog and clipboard tests need a running
 * QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include "platform/desktop_services.h"
#include "platform/desktop_share_service.h"
#include "platform/file_types.h"
#include "platform/mail_link.h"
#include "platform/outbox_services.h"
#include "platform/safe_file_name.h"
#include "platform/share_dialog.h"

namespace crumbwise {
namespace {

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of crashing.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MailLink, SubjectAndBodyArePercentEncodedWithCrLfBreaks) {
  const QUrl url = mailtoUrl("Sale Event Summary", "Total: $5 & more?=#%+\nCr\u00e8me br\u00fbl\u00e9e");
  // The encoded form is compared because an unescaped & would start a new query item and an
  // unescaped # would end the query. The single \n of the input comes out as %0D%0A.
  EXPECT_EQ(url.toEncoded(),
            "mailto:?subject=Sale%20Event%20Summary"
            "&body=Total%3A%20%245%20%26%20more%3F%3D%23%25%2B%0D%0ACr%C3%A8me%20br%C3%BBl%C3%A9e");
  // A mail program reading the query gets the texts back unchanged (breaks as CR LF).
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Sale Event Summary");
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Total: $5 & more?=#%+\r\nCr\u00e8me br\u00fbl\u00e9e");
}

TEST(MailLink, RecipientIsKeptAndSubjectStaysOnOneLine) {
  // The line break in the subject becomes one space (%20), and the empty body still leaves a
  // "body=" item in the link.
  const QUrl url = mailtoUrl("Crumbwise\nSupport", "", "support@crumbwise.app");
  EXPECT_EQ(url.toEncoded(), "mailto:support@crumbwise.app?subject=Crumbwise%20Support&body=");
}

struct NameCase {
  QString suggested;
  QString expected;
};

TEST(SafeFileName, KeepsNamesInsideTheChosenFolder) {
  // 205 characters go in and 120 come out: the stem is cut to 115 so that the five characters of
  // ".json" survive.
  const QString longName = QString(200, 'a') + ".json";
  // The expected values fit separators turning into underscores and leading dots being dropped:
  // "../../etc/passwd" gives ".._.._etc_passwd" and then "_.._etc_passwd". Dots further in may
  // stay, since without a separator they cannot climb out of a folder. A name with nothing usable
  // in it, such as "..", "/" or blanks, gives the fallback.
  const std::vector<NameCase> cases = {
      {"profit_report.pdf", "profit_report.pdf"},
      {"Sale Event Summary.txt", "Sale Event Summary.txt"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"..\\windows\\x.txt", "_windows_x.txt"},
      {".hidden", "hidden"},
      {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
      {"line\nbreak\ttab", "line_break_tab"},
      {"Cr\u00e8me br\u00fbl\u00e9e", "Cr\u00e8me br\u00fbl\u00e9e"},
      {"..", "fallback"},
      {"/", "fallback"},
      {"   ", "fallback"},
      {"", "fallback"},
      {longName, QString(115, 'a') + ".json"},
  };
  for (const auto& c : cases) {
    const QString name = safeFileName(c.suggested, "fallback");
    EXPECT_EQ(name, c.expected) << c.suggested.toStdString();
    // Resolving the name against a folder and asking for its parent shows that the result adds no
    // path step of its own.
    EXPECT_EQ(QFileInfo(QDir("/chosen"), name).absolutePath(), "/chosen") << c.suggested.toStdString();
  }
}

TEST(FileTypeFilter, DialogFilterListsThePatterns) {
  EXPECT_EQ((FileTypeFilter{"JSON", {"json"}}).dialogFilter(), "JSON (*.json)");
  // An extension may be given with or without its dot; "txt" and ".md" both end up as one "*."
  // pattern.
  EXPECT_EQ((FileTypeFilter{"Text", {"txt", ".md"}}).dialogFilter(), "Text (*.txt *.md)");
  EXPECT_EQ((FileTypeFilter{}).dialogFilter(), "");
}

// The desktop share sheet, with the user's pick scripted and outbox services as its hands.
class DesktopShareTest : public ::testing::Test {
 protected:
  // Members are built from top to bottom and destroyed in reverse, so this order matters: the
  // outbox needs the folder's path, the services need the outbox, and the share service needs all
  // three services.
  QTemporaryDir tmp;
  Outbox outbox{tmp.path()};
  OutboxClipboardService clipboard{outbox};
  OutboxSaveFileService saver{outbox};
  OutboxLinkOpener links{outbox};
  std::vector<ShareOffer> offers;
  ShareAction pick = ShareAction::Cancel;
  // The lambda reads pick when it is called, not when the service is built, so a test can change
  // pick between two shares.
  DesktopShareService share{clipboard, saver, links, [this](const ShareOffer& o) {
                              offers.push_back(o);
                              return pick;
                            }};
  QString at(const QString& name) const { return QDir(tmp.path()).filePath(name); }
};

TEST_F(DesktopShareTest, TextCanBeCopiedSavedOrMailed) {
  const QString report = "Sale Event Summary\nRevenue: $12.50 & fees";
  pick = ShareAction::CopyToClipboard;
  ASSERT_TRUE(share.shareText(report, "Sale Event Summary"));
  EXPECT_EQ(readFile(at("clipboard-001.txt")), report.toUtf8());

  pick = ShareAction::SaveToFile;
  ASSERT_TRUE(share.shareText(report, "Sale Event Summary"));
  // The save is number 001 although a clipboard write came before it, so each kind of output has
  // its own count.
  EXPECT_EQ(readFile(at("save-001-Sale Event Summary.txt")), report.toUtf8());

  pick = ShareAction::SendByEmail;
  ASSERT_TRUE(share.shareText(report, "Sale Event Summary"));
  // Links are collected in one file, each in encoded form and ended by a line break.
  EXPECT_EQ(readFile(at("links.txt")),
            "mailto:?subject=Sale%20Event%20Summary&body=Sale%20Event%20Summary%0D%0ARevenue%3A%20%2412.50%20%26%20fees\n");

  // One offer per share: the user is asked again each time, and no earlier answer is reused.
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_FALSE(offers[0].isFile);
  EXPECT_EQ(offers[0].subject, "Sale Event Summary");
  EXPECT_EQ(offers[0].text, report);
}

TEST_F(DesktopShareTest, CancellingDoesNothingAndIsNotAFailure) {
  pick = ShareAction::Cancel;
  EXPECT_TRUE(share.shareText("t", "s"));
  EXPECT_TRUE(share.shareFile("x", "a.pdf", "application/pdf"));
  // Both shares return true, so the empty folder is what proves that nothing was copied, saved or
  // opened.
  EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DesktopShareTest, SubjectsMakeSafeSaveNames) {
  pick = ShareAction::SaveToFile;
  ASSERT_TRUE(share.shareText("body", "../../Report"));
  // The subject serves as the file name once it has passed the same rules as safeFileName, and
  // ".txt" is added to it.
  EXPECT_EQ(readFile(at("save-001-_.._Report.txt")), "body");
}

TEST_F(DesktopShareTest, FilesCanBeSavedOrOpenedFromAPrivateCopy) {
  const QByteArray pdf("%PDF-1.4 report");
  pick = ShareAction::SaveToFile;
  ASSERT_TRUE(share.shareFile(pdf, "profit_report.pdf", "application/pdf"));
  EXPECT_EQ(readFile(at("save-001-profit_report.pdf")), pdf);

  pick = ShareAction::Open;
  ASSERT_TRUE(share.shareFile(pdf, "../sale_event_summary.pdf", "application/pdf"));
  // This is the first link opened in this test, so the whole trimmed file is a single URL.
  const QUrl opened = QUrl::fromEncoded(readFile(at("links.txt")).trimmed());
  ASSERT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();
  const QFileInfo file(opened.toLocalFile());
  EXPECT_EQ(file.fileName(), "_sale_event_summary.pdf");
  // The copy lies under the system's temporary folder and not in tmp, in a folder with its own
  // prefix.
  EXPECT_TRUE(file.absolutePath().startsWith(QDir::temp().filePath("crumbwise-share-")));
  EXPECT_EQ(readFile(file.absoluteFilePath()), pdf);
  // The fixture's QTemporaryDir does not cover this folder, so the test has to remove it itself.
  QDir(file.absolutePath()).removeRecursively();

  ASSERT_EQ(offers.size(), 2u);
  EXPECT_TRUE(offers[0].isFile);
  EXPECT_EQ(offers[0].fileName, "profit_report.pdf");
}

TEST(DesktopShare, AFailedSaveIsReportedWithItsReason) {
  // Stands in for a disk that refuses each save, so the message can be followed from the saver
  // through the share service to the caller.
  struct BrokenSaver : SaveFileService {
    SaveResult saveFile(const QByteArray&, const QString&, const FileTypeFilter&) override {
      return {SaveResult::Status::Failed, {}, "Disk full"};
    }
  } saver;
  QTemporaryDir tmp;
  Outbox outbox(tmp.path());
  OutboxClipboardService clipboard(outbox);
  OutboxLinkOpener links(outbox);
  DesktopShareService share(clipboard, saver, links, [](const ShareOffer&) { return ShareAction::SaveToFile; });
  QString error;
  EXPECT_FALSE(share.shareText("t", "s", &error));
  EXPECT_EQ(error, "Disk full");
  // Without clearing, the second check could pass on the text left by the first call.
  error.clear();
  EXPECT_FALSE(share.shareFile("x", "a.pdf", "application/pdf", &error));
  EXPECT_EQ(error, "Disk full");
}

// The dialog runs its own event loop; a zero timer clicks inside it once it is up.
TEST(ShareDialog, OffersTheRightChoicesAndReturnsTheClickedOne) {
  QStringList seen;
  auto clickLater = [&seen](const QString& label) {
    // Must be called before askWithShareDialog, which blocks until the dialog closes. The label is
    // captured by value because the callback runs after clickLater has returned; seen outlives the
    // callback and can be a reference.
    QTimer::singleShot(0, [label, &seen] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen.clear();
      // All labels are gathered before any click, because the click ends the dialog and the checks
      // on seen come after that.
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) seen << b->text();
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == label) return b->click();
      }
      // With no matching button the dialog is rejected; otherwise its event loop would keep the
      // test waiting forever.
      dialog->reject();
    });
  };

  const ShareOffer text{false, "Starter Build Plan", "Target total: 500 g", {}};
  clickLater("Send by e-mail");
  EXPECT_EQ(askWithShareDialog(text), ShareAction::SendByEmail);
  EXPECT_TRUE(seen.contains("Copy to clipboard"));
  EXPECT_TRUE(seen.contains("Save to file\u2026"));
  EXPECT_TRUE(seen.contains("Send by e-mail"));
  EXPECT_FALSE(seen.contains("Open"));

  clickLater("Copy to clipboard");
  EXPECT_EQ(askWithShareDialog(text), ShareAction::CopyToClipboard);

  // A file offer has a file name but no subject or text, and its choices differ: it can be opened,
  // but not copied or mailed.
  const ShareOffer file{true, {}, {}, "profit_report.pdf"};
  clickLater("Open");
  EXPECT_EQ(askWithShareDialog(file), ShareAction::Open);
  EXPECT_TRUE(seen.contains("Save to file\u2026"));
  EXPECT_FALSE(seen.contains("Copy to clipboard"));
  EXPECT_FALSE(seen.contains("Send by e-mail"));

  clickLater("Save to file\u2026");
  EXPECT_EQ(askWithShareDialog(file), ShareAction::SaveToFile);

  clickLater("no such button");  // closing the dialog is a cancel
  EXPECT_EQ(askWithShareDialog(file), ShareAction::Cancel);
}

TEST(DesktopClipboard, PutsPlainTextOnTheClipboard) {
  DesktopClipboardService clipboard;
  // The <b> tags, quotes and line breaks must come back as typed, which would fail if the text
  // were taken as rich text.
  const QString csv = "Product,Units\n\"<b>Loaf</b>\",3\n";
  ASSERT_TRUE(clipboard.setText(csv));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), csv);
}

TEST(DesktopLinks, OnlyWebMailAndFileLinksAreOffered) {
  DesktopLinkOpener links;
  // An empty URL has no scheme and is refused just like the javascript and ftp links.
  EXPECT_FALSE(links.canOpen(QUrl()));
  EXPECT_FALSE(links.canOpen(QUrl("javascript:alert(1)")));
  EXPECT_FALSE(links.canOpen(QUrl("ftp://example.com/x")));
}

}  // namespace
}  // namespace crumbwise
