/*
 * Renders the document to PDF bytes in memory, then hands them to the file writer in one call. An
 * empty render throws before the path is written to.
 */
#include "pdf_output.h"

#include <QGuiApplication>
#include <memory>

#include "command.h"
#include "render/pdf_renderer.h"
#include "storage/atomic_file.h"

namespace crumbwise::cli {
namespace {

// Fonts and text layout need a GUI application object; no display is used.
void ensureGuiApplication() {
  // An application object that already exists is reused, because Qt allows one per process.
  if (QGuiApplication::instance()) return;
  // Qt reads this when the object is constructed, so it must be set first; a platform chosen in
  // the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps referring to argc and argv, so both must live as long as it does.
  static int argc = 1;
  static char name[] = "crumbwise-cli";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

void writePdfFile(const doc::Document& document, const std::string& path) {
  ensureGuiApplication();
  const QByteArray bytes = renderPdf(document);
  if (bytes.isEmpty()) throw InputError("cannot render the PDF for " + path);
  try {
    writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    throw InputError(std::string("cannot write the PDF: ") + e.what());
  }
}

}  // namespace crumbwise::cli
