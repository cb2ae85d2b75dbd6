/*
 * Exercises the platform services that write to a folder instead of reaching the desktop, then
 * reads the folder back to see what was produced. The fixture gives each of its tests a fresh
 * temporary directory, and the tests call share, save, print, clipboard, links and picker through
 * one services object. State passes between calls through the numbered files and logs in that
 * folder. Environment variables choose cancellation, the picked path and the factory's result;
 * they belong to the whole process, so ScopedEnv limits each change to a scope.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/outbox_services.h"
#include "platform/platform_services.h"

namespace crumbwise {
namespace {

// Opens without text mode, so line endings and zero bytes compare exactly. An unreadable file
// marks the test as failed but returns empty bytes, so the caller carries on.
QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return {};
  }
  return f.readAll();
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable, while an empty but non-null one sets it to empty. had_ is
  // read before the change, because old_ alone cannot tell an unset variable from an empty one.
  // The name pointer is kept, not copied, so it must outlive the object; string literals do.
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  }
  // Runs on an early return from a failed ASSERT too, so later tests see the earlier environment.
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

class OutboxTest : public ::testing::Test {
 protected:
  // Declaration order matters: dir is built from tmp and services from dir. Destruction runs in
  // reverse, so the services are gone before the temporary directory is removed.
  QTemporaryDir tmp;
  QString dir = tmp.filePath("outbox");  // not created yet: the outbox makes it
  std::unique_ptr<PlatformServices> services = PlatformServices::createOutbox(dir);
  QString at(const QString& name) const { return QDir(dir).filePath(name); }
  QStringList files() const { return QDir(dir).entryList(QDir::Files, QDir::Name); }
};

TEST_F(OutboxTest, SharedTextAndFilesArriveExactlyAndAreNumbered) {
  const QString text = "Crumbwise Bulk Calculation\nFlour: 2.00 kg\n\u2022 Cr\u00e8me <b> & \"x\"\n";
  ASSERT_TRUE(services->share().shareText(text, "Crumbwise Bulk Calculation"));
  ASSERT_TRUE(services->share().shareText("second", "Subject\nwith a break"));
  static const char raw[] = "%PDF-1.4\n\x00\x01\xff binary";
  // The explicit length keeps the zero byte inside the data and drops only the literal's
  // terminator. Built from the pointer alone, the array would stop after the 9 bytes of the first
  // line.
  const QByteArray pdf(raw, sizeof raw - 1);
  ASSERT_TRUE(services->share().shareFile(pdf, "profit_report.pdf", "application/pdf"));

  EXPECT_EQ(readFile(at("share-001.txt")), ("Subject: Crumbwise Bulk Calculation\n\n" + text).toUtf8());
  // A subject is one line, so a break in it cannot forge the body.
  EXPECT_EQ(readFile(at("share-002.txt")), QByteArray("Subject: Subject with a break\n\nsecond"));
  // Texts and files share one share- sequence, so the file after two texts gets 003.
  EXPECT_EQ(readFile(at("share-003-profit_report.pdf")), pdf);
  EXPECT_EQ(readFile(at("log.txt")),
            "share-text\tshare-001.txt\tCrumbwise Bulk Calculation\n"
            "share-text\tshare-002.txt\tSubject with a break\n"
            "share-file\tshare-003-profit_report.pdf\tapplication/pdf\n");
}

TEST_F(OutboxTest, NumberingContinuesAfterFilesAlreadyThere) {
  ASSERT_TRUE(QDir().mkpath(dir));
  // The services object already exists when this file appears, so the next number has to come from
  // the folder's contents at the time of the call. An empty file is enough, since only its name
  // counts: 007 leads to 008, while clipboard files start their own count at 001.
  QFile old(at("share-007-old.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  ASSERT_TRUE(services->share().shareText("t", "s"));
  ASSERT_TRUE(services->clipboard().setText("c"));
  EXPECT_TRUE(QFile::exists(at("share-008.txt")));
  EXPECT_TRUE(QFile::exists(at("clipboard-001.txt")));
}

TEST_F(OutboxTest, SuggestedNamesCannotLeaveTheOutbox) {
  const SaveResult saved = services->saveFile().saveFile("{}", "../../escape.json", {"JSON", {"json"}});
  ASSERT_TRUE(saved.saved());
  EXPECT_EQ(QFileInfo(saved.path).absolutePath(), QDir(dir).absolutePath());
  EXPECT_EQ(readFile(saved.path), "{}");
  ASSERT_TRUE(services->share().shareFile("x", "/etc/passwd", "text/plain"));
  for (const QString& f : files()) EXPECT_FALSE(f.contains('/'));
  EXPECT_FALSE(QFile::exists(tmp.filePath("escape.json")));
  // Looks beside the outbox, not in it; the outbox itself is a directory and is not listed.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(OutboxTest, SaveWritesTheBytesUnlessCancelled) {
  const QByteArray backup = R"({"_meta":{"schemaVersion":4}})";
  const SaveResult saved = services->saveFile().saveFile(backup, "crumb_wise_backup_20240605_093000.json",
                                                         {"JSON", {"json"}});
  EXPECT_EQ(saved.status, SaveResult::Status::Saved);
  EXPECT_EQ(saved.path, at("save-001-crumb_wise_backup_20240605_093000.json"));
  EXPECT_EQ(readFile(saved.path), backup);

  // Stays in force to the end of the test, so the save above must come first. The services object
  // is older than this setting, which therefore has to take effect at the call.
  const ScopedEnv cancel("CRUMBWISE_OUTBOX_SAVE", "cancel");
  const SaveResult cancelled = services->saveFile().saveFile(backup, "again.json", {"JSON", {"json"}});
  EXPECT_EQ(cancelled.status, SaveResult::Status::Cancelled);
  EXPECT_FALSE(cancelled.saved());
  EXPECT_FALSE(files().join(' ').contains("again"));
}

TEST_F(OutboxTest, PrintWritesTheRenderedPdfUnlessCancelled) {
  doc::Document d;
  d.title = "Starter Build Plan";
  d.heading("Crumbwise \u2013 Bulk Checklist").paragraph("Flour & <water>");
  ASSERT_TRUE(services->print().print(d));
  const QByteArray pdf = readFile(at("print-001.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));

  QProcess p;
  // The final "-" sends the extracted text to standard output. The program must be on the search
  // path; if it cannot start or takes over 30 seconds, the next check ends the test.
  p.start("pdftotext", {"-layout", at("print-001.pdf"), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Crumbwise \u2013 Bulk Checklist"));
  EXPECT_TRUE(text.contains("Flour & <water>"));
  EXPECT_TRUE(readFile(at("log.txt")).contains("print\tprint-001.pdf\tStarter Build Plan\n"));

  const ScopedEnv cancel("CRUMBWISE_OUTBOX_PRINT", "cancel");
  EXPECT_FALSE(services->print().print(d));
  // 002 is the number a second print would have taken.
  EXPECT_FALSE(QFile::exists(at("print-002.pdf")));
}

TEST_F(OutboxTest, ClipboardAndLinksAreRecorded) {
  const QString csv = "Product,Units\r\n\"Loaf, rye\",3\r\n";
  ASSERT_TRUE(services->clipboard().setText(csv));
  EXPECT_EQ(readFile(at("clipboard-001.txt")), csv.toUtf8());

  const QUrl web("https://crumbwise.app/privacy");
  const QUrl mail = QUrl::fromEncoded("mailto:support@crumbwise.app?subject=Crumbwise%20Support");
  EXPECT_TRUE(services->links().canOpen(web));
  EXPECT_FALSE(services->links().canOpen(QUrl()));
  EXPECT_FALSE(services->links().canOpen(QUrl("no scheme")));
  ASSERT_TRUE(services->links().open(web));
  ASSERT_TRUE(services->links().open(mail));
  EXPECT_FALSE(services->links().open(QUrl()));
  // The exact match also shows that the canOpen calls and the refused empty address add no line,
  // and that %20 stays encoded.
  EXPECT_EQ(readFile(at("links.txt")),
            "https://crumbwise.app/privacy\nmailto:support@crumbwise.app?subject=Crumbwise%20Support\n");
}

TEST_F(OutboxTest, PickerReturnsTheConfiguredPathOrNothing) {
  {
    // The null value clears any setting inherited from the shell, and the inner block ends before
    // the next one is made.
    const ScopedEnv unset("CRUMBWISE_OUTBOX_PICK", QByteArray());
    EXPECT_FALSE(services->filePicker().pickFile({"JSON", {"json"}}).has_value());
  }
  const ScopedEnv pick("CRUMBWISE_OUTBOX_PICK", "/data/crumb_wise_backup.json");
  // The test never creates this file, so the configured path comes back without having to exist.
  // An empty optional would compare unequal.
  EXPECT_EQ(services->filePicker().pickFile({"JSON", {"json"}}), QString("/data/crumb_wise_backup.json"));
}

TEST_F(OutboxTest, AFolderThatCannotBeWrittenIsReportedAsFailure) {
  // The outbox path is an ordinary file, so nothing can be written below it.
  QFile blocker(tmp.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Creating the services on an unusable path still succeeds; the failure shows up in each later
  // call.
  auto broken = PlatformServices::createOutbox(tmp.filePath("blocked"));
  QString error;
  EXPECT_FALSE(broken->share().shareText("t", "s", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(broken->share().shareFile("x", "a.pdf", "application/pdf"));
  // Failed is kept apart from Cancelled, so a caller can tell an error from a user's choice.
  EXPECT_EQ(broken->saveFile().saveFile("x", "a.json", {}).status, SaveResult::Status::Failed);
  EXPECT_FALSE(broken->clipboard().setText("c"));
  EXPECT_FALSE(broken->links().open(QUrl("https://example.com")));
  doc::Document d;
  d.paragraph("p");
  EXPECT_FALSE(broken->print().print(d));
}

TEST(PlatformServicesFactory, ChoosesTheOutboxFromTheEnvironment) {
  QTemporaryDir tmp;
  {
    // Must be set before create(), which picks the implementation. The block restores the variable
    // before the second half clears it.
    const ScopedEnv outbox("CRUMBWISE_OUTBOX", tmp.path().toUtf8());
    auto services = PlatformServices::create();
    ASSERT_TRUE(services->isOutbox());
    EXPECT_EQ(services->outboxDir(), tmp.path());
    ASSERT_TRUE(services->share().shareText("hello", "Greeting"));
    EXPECT_EQ(readFile(QDir(tmp.path()).filePath("share-001.txt")), "Subject: Greeting\n\nhello");
  }
  const ScopedEnv none("CRUMBWISE_OUTBOX", QByteArray());
  EXPECT_FALSE(PlatformServices::create()->isOutbox());
}

}  // namespace
}  // namespace crumbwise
