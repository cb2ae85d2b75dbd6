/*
 * Supplies the manual's wording about the data folder as plain data: one sentence on how the
 * folder is chosen, then term and text pairs for the environment and for the files. Nothing here
 * opens or inspects a folder. The text carries no markup, so whoever lays out a page has to format
 * and escape it.
 */
#include "manual/data_folder_manual.h"

#include "desktop/window_state.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage/packaging_service.h"

namespace crumbwise::manual {

std::string dataFolderChoice() {
  return "Everything is kept in one data folder: the folder given with --data-dir, else the one named by "
         "CRUMBWISE_DATA_DIR, else Crumbwise under $XDG_DATA_HOME (~/.local/share/Crumbwise when that is not "
         "set). An empty --data-dir is refused rather than taken for the default folder.";
}

std::vector<Entry> dataFolderEnvironment() {
  // The first two rows stand in their order of precedence, matching dataFolderChoice; TZ plays no
  // part in choosing the folder and is listed for its effect on dates.
  return {
      {"CRUMBWISE_DATA_DIR", "The data folder, when --data-dir is not given."},
      {"XDG_DATA_HOME",
       "Where the default data folder lives (as Crumbwise under it); only an absolute path is taken."},
      {"TZ", "The time zone of the dates shown and stored; the system's when not set."},
  };
}

std::vector<Entry> dataFolderFiles() {
  return {
      {DataFolder::kPreferencesFileName,
       "The recipes, pantry items and their price history, sale events, plans, folders and settings (SQLite)."},
      {kPackagingFileName, "The packaging items (JSON)."},
      {std::string(DataFolder::kBackupsFolderName) + "/",
       "Safety copies: a stored list that could not be read, kept before it is replaced, and an exact copy of "
       "the store and the packaging file before an import (before-import-*/, which restore-before-import puts "
       "back) or a restore (before-restore-*/)."},
      {FolderLock::kFileName,
       "Keeps a second window, or a command that writes, from using the same folder at the same time."},
      {kWindowStateFileName,
       "The window's size and place on this computer; backups leave it out."},
  };
}

}  // namespace crumbwise::manual
