#pragma once
#include <string>
#include <vector>

// What the manual pages of the app and of the command line say about the data folder, written
// from the names the storage code uses, so both pages stay true to it.
namespace crumbwise::manual {

struct Entry {
  std::string term;
  std::string text;
};

// How the data folder is chosen.
std::string dataFolderChoice();
// The environment variables that choose it.
std::vector<Entry> dataFolderEnvironment();
// The files in it (terms relative to the folder).
std::vector<Entry> dataFolderFiles();

}  // namespace crumbwise::manual
