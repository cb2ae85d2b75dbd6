#pragma once
#include <QCommandLineOption>
#include <QList>
#include <string>

namespace crumbwise::app {

// crumbwise(1) in roff, from what the app knows: its command-line options (those not hidden from
// --help), its tabs and keyboard shortcuts, the data folder and its files. `date` goes into the
// page header.
std::string appManualPage(const QList<QCommandLineOption>& options, const std::string& version,
                          const std::string& date);

}  // namespace crumbwise::app
