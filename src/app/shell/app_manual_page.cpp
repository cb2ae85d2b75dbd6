/*
 * Assembles a manual page by filling one roff::Page from top to bottom and returning its text, so
 * the order of the calls is the order of the sections. The caller's option list is walked twice,
 * once for the short synopsis and once for the full descriptions. Tab labels, shortcuts and data
 * folder entries come from functions called here, so a change to those lists reaches the page
 * without an edit in this function.
 */
#include "shell/app_manual_page.h"

#include "manual/data_folder_manual.h"
#include "manual/roff.h"
#include "shell/app_tabs.h"
#include "shell/keyboard_shortcuts.h"

namespace crumbwise::app {

std::string appManualPage(const QList<QCommandLineOption>& options, const std::string& version,
                          const std::string& date) {
  roff::Page page("CRUMBWISE", 1, date, "Crumbwise " + version, "User Commands");
  page.section("NAME");
  // The name, an escaped dash and a one-line summary is the form that whatis and apropos index, so
  // keep it on one line.
  page.roffLine(roff::text("crumbwise") + " \\- " +
                roff::text("recipe costs, market-day profit and production planning for a home bakery"));

  page.section("SYNOPSIS");
  std::string synopsis;
  for (const QCommandLineOption& option : options) {
    if (option.flags() & QCommandLineOption::HiddenFromHelp) continue;
    // Only the last name is shown: an option with the names "h" and "help" gives " [--help]", and
    // one with a value name "dir" would end in " dir]".
    const QString name = option.names().constLast();
    synopsis += " [" + std::string(name.size() == 1 ? "-" : "--") + name.toStdString();
    if (!option.valueName().isEmpty()) synopsis += " " + option.valueName().toStdString();
    synopsis += "]";
  }
  page.roffLine(roff::bold("crumbwise") + roff::synopsis(synopsis));

  // Reading the labels builds no view-models, so this works without a controller.
  const QStringList tabs = appTabLabels();
  page.section("DESCRIPTION");
  page.paragraphs(
      "Crumbwise tells a home baker what each recipe costs at today's pantry prices, what each market day "
      "earned after the cost of goods, discounts and fees, and how much must be prepared for the next one. "
      "Everything stays on this computer, in the data folder (see FILES).\n"
      "\n"
      "The window has a tab for each part of the work: " +
      tabs.join(QStringLiteral(", ")).toStdString() +
      ". The Home tab's menu (the three dots) replays the getting-started tour, lists the keyboard shortcuts "
      "and chooses the theme: System follows the desktop's light or dark colour scheme, Light and Dark keep "
      "one.\n"
      "\n"
      "Only one window works on a data folder at a time; a second one on the same folder says so and "
      "closes. The command line, crumbwise-cli(1), reads and writes the same folder.");

  page.section("OPTIONS");
  for (const QCommandLineOption& option : options) {
    // The same test as in the synopsis, so both sections cover the same options.
    if (option.flags() & QCommandLineOption::HiddenFromHelp) continue;
    std::string tag;
    for (const QString& name : option.names()) {
      // Here every name is listed, as in "-h, --help", with the dashes chosen by length.
      if (!tag.empty()) tag += ", ";
      tag += roff::bold((name.size() == 1 ? "-" : "--") + name.toStdString());
    }
    if (!option.valueName().isEmpty()) tag += " " + roff::italic(option.valueName().toStdString());
    page.item(tag, option.description().toStdString());
  }

  page.section("KEYBOARD SHORTCUTS");
  for (const KeyboardShortcutRow& row : keyboardShortcutRows(tabs)) {
    // The full stop is added here, so a row's action text should not end in one.
    page.item(roff::bold(row.keys.toStdString()), row.action.toStdString() + ".");
  }

  page.section("ENVIRONMENT");
  for (const manual::Entry& entry : manual::dataFolderEnvironment()) page.item(roff::bold(entry.term), entry.text);
  page.item(roff::bold("CRUMBWISE_OUTBOX"),
            "For scripts and tests: sharing, printing, saving and copying write their text and PDF files into "
            "this folder instead of opening dialogs.");

  page.section("FILES");
  // This sentence leads into the entries below, so the loop must follow it directly.
  page.paragraphs(manual::dataFolderChoice() + " It holds:");
  for (const manual::Entry& entry : manual::dataFolderFiles()) page.item(roff::italic(entry.term), entry.text);

  page.section("SEE ALSO");
  page.roffLine(roff::bold("crumbwise-cli") + "(1)");
  return page.str();
}

}  // namespace crumbwise::app
