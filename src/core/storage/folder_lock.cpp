/*
 * Takes an exclusive, non-blocking flock on a file in the data folder, creating both if missing.
 * Failures return null with the reason in whyNot; success hands the descriptor to the returned
 * object.
 */
#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace crumbwise {

std::unique_ptr<FolderLock> FolderLock::tryAcquire(const std::filesystem::path& folder, std::string& whyNot) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    whyNot = "cannot create the data folder " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  const std::filesystem::path lockPath = folder / kFileName;
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding the
  // lock after this process ends.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    whyNot = "cannot open the lock file " + lockPath.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock belongs to the open file, so the kernel drops it when the process ends, crash or not.
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because close may overwrite errno before the reason is chosen.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      whyNot = "the data folder " + folder.string() + " is in use by another Crumbwise program";
    } else {
      whyNot = "cannot lock " + lockPath.string() + ": " + std::strerror(error);
    }
    return nullptr;
  }
  whyNot.clear();
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// The lock file itself stays on disk.
FolderLock::~FolderLock() {
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace crumbwise
