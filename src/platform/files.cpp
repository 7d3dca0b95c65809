// Byte files with a DOS-style I/O result per operation, and the safe replace-on-commit write.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/services.h"

namespace platform {

struct File {
  int fd = -1;
  bool atomic = false;
  bool replace = true;    // atomic: the commit may replace an existing target
  int error = 0;          // first failed write of an atomic file
  std::string target;     // atomic: the name to replace on commit
  std::string temp;       // atomic: the temporary file beside it
};

namespace {

long long gFailAfter = -1;

std::string Folder(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

bool FolderExists(const std::string& name) {
  struct stat st;
  return stat(Folder(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int OpenError(int err, const std::string& name) {
  switch (err) {
    case ENOENT:
      return FolderExists(name) ? IoFileNotFound : IoPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return IoPathNotFound;
    case EMFILE:
    case ENFILE:
      return IoTooManyFiles;
    default:
      return IoAccessDenied;   // EACCES, EPERM, EISDIR, EROFS and the like
  }
}

int WriteBytes(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    std::size_t chunk = n;
    if (gFailAfter >= 0) {
      if (gFailAfter == 0) return IoWriteError;
      if (static_cast<long long>(chunk) > gFailAfter) chunk = static_cast<std::size_t>(gFailAfter);
    }
    ssize_t w = write(fd, p, chunk);
    if (w < 0) {
      if (errno == EINTR) continue;
      return IoWriteError;
    }
    if (w == 0) return IoWriteError;
    if (gFailAfter >= 0) gFailAfter -= w;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return 0;
}

// Opens without waiting: a FIFO or a device could otherwise block the open itself. Only a
// regular file is taken; anything else is refused at once like a file without access.
int OpenRegular(const std::string& name, int flags, int& ioResult) {
  int fd = open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    ioResult = OpenError(errno, name);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    ioResult = IoAccessDenied;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  ioResult = 0;
  return fd;
}

// The temporary name of a safe write is the target's name, ".tmp" and six letters or digits.
bool IsTempOf(const std::string& entry, const std::string& base) {
  const std::string stem = base + ".tmp";
  if (entry.size() != stem.size() + 6 || entry.compare(0, stem.size(), stem) != 0) return false;
  for (std::size_t i = stem.size(); i < entry.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(entry[i]);
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Removes what an interrupted safe write of the same target left behind. A write in progress
// holds a lock on its temporary file, so only files whose writer is gone are taken.
void RemoveLeftoverTemps(const std::string& target) {
  const std::string folder = Folder(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* e = readdir(dir)) {
    const std::string entry = e->d_name;
    if (!IsTempOf(entry, base)) continue;
    const std::string path = prefix + entry;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(path.c_str());
    }
    close(fd);
  }
  closedir(dir);
}

mode_t NewFileMode(const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void FailWritesAfterForTests(long long bytes) { gFailAfter = bytes; }

File* FileCreate(const std::string& name, int& ioResult) {
  // Truncation waits until the file is known to be a regular one.
  int fd = OpenRegular(name, O_WRONLY | O_CREAT, ioResult);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, 0) != 0) {
    close(fd);
    ioResult = IoAccessDenied;
    return nullptr;
  }
  File* f = new File;
  f->fd = fd;
  return f;
}

File* FileOpenRead(const std::string& name, int& ioResult) {
  int fd = OpenRegular(name, O_RDONLY, ioResult);
  if (fd < 0) return nullptr;
  File* f = new File;
  f->fd = fd;
  return f;
}

int FileWrite(File* f, const void* data, std::size_t n) {
  if (f == nullptr || f->fd < 0) return IoFileNotOpen;
  int rc = WriteBytes(f->fd, data, n);
  if (rc != 0 && f->error == 0) f->error = rc;
  return rc;
}

int FileRead(File* f, void* data, std::size_t n) {
  if (f == nullptr || f->fd < 0) return IoFileNotOpen;
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = read(f->fd, p, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      return IoReadError;
    }
    if (r == 0) return IoReadError;   // the file ended before the record did
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return 0;
}

int FileClose(File* f) {
  if (f == nullptr) return IoFileNotOpen;
  if (f->atomic) return FileCommit(f);
  int rc = close(f->fd) == 0 ? 0 : IoWriteError;
  delete f;
  return rc;
}

namespace {

// The file a safe write replaces: the name itself, or for a link the file it names (the link
// stays a link). Fails for a dangling or looping link, for anything but a regular file, and for
// a file the user may not write: the rename would only need the folder's permission, and would
// replace a write-protected file or one of another user without a word.
bool ReplaceableTarget(const std::string& name, std::string& target, int& ioResult) {
  target = name;
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return true;   // a new file; the folder decides
  if (S_ISLNK(st.st_mode)) {
    char* resolved = realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
      ioResult = IoAccessDenied;
      return false;
    }
    target = resolved;
    std::free(resolved);
    if (stat(target.c_str(), &st) != 0) {
      ioResult = IoAccessDenied;
      return false;
    }
  }
  // A folder, FIFO or device of that name is not replaced by a file.
  if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    ioResult = IoAccessDenied;
    return false;
  }
  return true;
}

File* CreateTemp(const std::string& target, bool replace, int& ioResult) {
  RemoveLeftoverTemps(target);
  std::string pattern = target + ".tmpXXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    ioResult = OpenError(errno, target);
    return nullptr;
  }
  flock(fd, LOCK_EX);   // marks the file as in use until it is closed
  fchmod(fd, NewFileMode(target));
  ioResult = 0;
  File* f = new File;
  f->fd = fd;
  f->atomic = true;
  f->replace = replace;
  f->target = target;
  f->temp = pattern;
  return f;
}

// Gives the finished temporary file the target's name. A new file never replaces an entry that
// appeared meanwhile (a file, a folder, a link, also a dangling one).
int PutInPlace(const File& f) {
  if (f.replace) return rename(f.temp.c_str(), f.target.c_str()) == 0 ? 0 : OpenError(errno, f.target);
  if (link(f.temp.c_str(), f.target.c_str()) == 0) {
    unlink(f.temp.c_str());
    return 0;
  }
  if (errno == EEXIST) return IoFileExists;
  // A file system without hard links: the name is checked, then taken.
  struct stat st;
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return OpenError(errno, f.target);
  if (lstat(f.target.c_str(), &st) == 0) return IoFileExists;
  return rename(f.temp.c_str(), f.target.c_str()) == 0 ? 0 : OpenError(errno, f.target);
}

}  // namespace

File* FileCreateAtomic(const std::string& name, int& ioResult) {
  std::string target;
  if (!ReplaceableTarget(name, target, ioResult)) return nullptr;
  return CreateTemp(target, true, ioResult);
}

File* FileCreateAtomicNew(const std::string& name, int& ioResult) {
  struct stat st;
  if (lstat(name.c_str(), &st) == 0) {
    ioResult = IoFileExists;
    return nullptr;
  }
  return CreateTemp(name, false, ioResult);
}

int FileCommit(File* f) {
  if (f == nullptr) return IoFileNotOpen;
  if (!f->atomic) return FileClose(f);
  int rc = f->error;
  if (rc == 0 && fsync(f->fd) != 0) rc = IoWriteError;
  if (close(f->fd) != 0 && rc == 0) rc = IoWriteError;
  f->fd = -1;
  if (rc == 0) rc = PutInPlace(*f);
  if (rc != 0) {
    unlink(f->temp.c_str());
  } else {
    // Makes the rename itself durable; a folder that cannot be synced changes nothing here.
    int dir = open(Folder(f->target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  delete f;
  return rc;
}

void FileAbort(File* f) {
  if (f == nullptr) return;
  if (f->fd >= 0) close(f->fd);
  if (f->atomic) unlink(f->temp.c_str());
  delete f;
}

}  // namespace platform
