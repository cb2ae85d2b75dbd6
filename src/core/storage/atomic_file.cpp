/*
 * Wraps the POSIX file calls so that a change is either complete on disk or reported as a
 * StorageError carrying the errno text. Atomic writing runs through TempFile in a fixed order:
 * create, write, sync and close, rename, then sync the folder. The rename, link and remove helpers
 * also end by syncing the folder, because the names live there and not in the file. Reading goes
 * the other way, checking the opened file's kind and size before taking in its bytes.
 */
#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/storage_error.h"

namespace crumbwise {
namespace {

[[noreturn]] void throwErrno(const std::string& what, int error) {
  throw StorageError(what + ": " + std::strerror(error));
}

// A new regular file of our own at "<path>.tmp", or beside it when that name is taken by something
// that cannot be removed (a folder). O_EXCL|O_NOFOLLOW: never opens what a link or pipe points at.
int createTempFile(const std::filesystem::path& target, std::filesystem::path& temp) {
  temp = target;
  temp += ".tmp";
  // A folder of that name gives EISDIR or EPERM. Both pass, so that the open below fails with
  // EEXIST and the random name is tried instead.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
    throwErrno("cannot remove the stale " + temp.string(), errno);
  }
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0 || errno != EEXIST) {
    if (fd < 0) throwErrno("cannot create " + temp.string(), errno);
    return fd;
  }
  std::string pattern = target.string() + ".tmp.XXXXXX";
  // mkostemp writes the chosen name into its argument, so it needs a writable buffer that ends in
  // a null character.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throwErrno("cannot create a temporary file beside " + target.string(), errno);
  ::fchmod(fd, 0644);
  temp = name.data();
  return fd;
}

// Closes the descriptor and removes the temporary file unless the rename went through.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) { fd_ = createTempFile(target, path_); }
  // An exception between creation and rename ends up here and takes the temporary file away,
  // whether or not the descriptor is already closed.
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
      const ssize_t n = ::write(fd_, data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        throwErrno("cannot write " + path_.string(), errno);
      }
      // write may take fewer bytes than it was offered, so the loop moves on by what was taken.
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }

  void syncAndClose() {
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (::fsync(fd_) != 0) throwErrno("cannot sync " + path_.string(), errno);
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same number again when
    // close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) throwErrno("cannot close " + path_.string(), errno);
  }

  void renameOver(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) throwErrno("cannot replace " + target.string(), errno);
    // From here the temporary name is no longer ours, and the destructor must not unlink it.
    committed_ = true;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool committed_ = false;
};

// Makes the rename itself durable; failing here is not worth losing the write over.
void syncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class Descriptor {
 public:
  // Takes ownership of the descriptor. A failed open may be passed in as -1: the caller checks
  // get() and the destructor skips it.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
  TempFile file(path);
  file.write(content);
  file.syncAndClose();
  file.renameOver(path);
  syncFolder(path.parent_path());
}

void writeFileDurably(const std::filesystem::path& path, std::string_view content) {
  // Unlike the temporary file above, there is no second name to fall back on, so a folder at this
  // path is an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throwErrno("cannot remove the stale " + path.string(), errno);
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (fd.get() < 0) throwErrno("cannot create " + path.string(), errno);
  // The error is passed by value because the unlink may change errno. The call does not return, so
  // the write loop cannot go on after it.
  const auto failed = [&path](int error) {
    ::unlink(path.c_str());
    throwErrno("cannot write " + path.string(), error);
  };
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed(errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) failed(errno);
}

void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot rename " + from.string() + " to " + to.string(), errno);
  syncFolder(to.parent_path());
}

bool linkDurably(const std::filesystem::path& existing, const std::filesystem::path& link) {
  if (::link(existing.c_str(), link.c_str()) != 0) {
    // A taken name is an answer and not a failure, which lets a caller try the next name.
    if (errno == EEXIST) return false;
    throwErrno("cannot link " + existing.string() + " as " + link.string(), errno);
  }
  syncFolder(link.parent_path());
  return true;
}

void removeDurably(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) {
    // Nothing was removed, so there is no folder change to sync.
    if (errno == ENOENT) return;
    throwErrno("cannot remove " + path.string(), errno);
  }
  syncFolder(path.parent_path());
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; cleared again for a regular file.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // Only a missing file counts as absent. Other errors throw, so a file that is there but cannot
    // be opened is not mistaken for no data.
    if (errno == ENOENT) return std::nullopt;
    throwErrno("cannot open " + path.string(), errno);
  }
  struct stat info {};
  // The check is made on the open descriptor and not on the path, so the file examined is the file
  // read even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) throwErrno("cannot read " + path.string(), errno);
  if (!S_ISREG(info.st_mode)) {
    throw StorageError("cannot read " + path.string() + ": it is not a regular file");
  }
  // Checked before the reserve below, which would otherwise ask for as much memory as the file
  // claims to hold.
  if (static_cast<std::size_t>(info.st_size) > kMaxStoredFileBytes) {
    throw StorageError("cannot read " + path.string() + ": it is larger than " +
                       std::to_string(kMaxStoredFileBytes / (1024 * 1024)) + " MB");
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

  std::string text;
  // Room after the bytes for simdjson's padding, so a large backup is read in place.
  text.reserve(static_cast<std::size_t>(info.st_size) + 64);
  char buffer[64 * 1024];
  // Reads until the end is reported instead of trusting the size above, since the file may have
  // grown or shrunk since then.
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot read " + path.string(), errno);
    }
    text.append(buffer, static_cast<std::size_t>(n));
    // A file still growing while it is read is cut off rather than read without end.
    if (text.size() > kMaxStoredFileBytes) {
      throw StorageError("cannot read " + path.string() + ": it is larger than " +
                         std::to_string(kMaxStoredFileBytes / (1024 * 1024)) + " MB");
    }
  }
  return text;
}

}  // namespace crumbwise
