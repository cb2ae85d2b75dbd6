#pragma once

namespace crumbwise {

class DataFolder;

// Moves the record lists that a folder written by an older build keeps as texts under their keys
// among the preferences into their rows, one per record. Run when a data folder's store is opened
// for writing; a list value found under its key then (written by an older build or by hand, also
// after an earlier upgrade) is the list's newest value and is moved the same way.
//
// The store as it was is kept as backups/before-upgrade-<yyyyMMdd-HHmmss>.sqlite3, and the lists that
// read move all at once, so the store holds either the old layout or the new one, never a mix: as a
// whole new file that takes the store's place by a rename, the old file becoming the copy; or, where
// that cannot be done, after an exact copy of the store, in one transaction. A list that does not
// read stays under its key as it is (loads read it there, as before, and its next save keeps a copy
// of it first). Failures are logged and leave the store as it was; the next open tries again.
void upgradeListLayout(DataFolder& folder);

}  // namespace crumbwise
