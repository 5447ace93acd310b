#include "kit/ReplacingFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

std::string trimmedName(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

std::string systemText(int err) { return std::strerror(err); }

namespace {

// The folder part of PATH ("." for a bare name) and the name after it.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

// NAME cut to at most MAX bytes without splitting a UTF-8 sequence.
std::string cutName(const std::string& name, std::size_t max) {
  if (name.size() <= max) return name;
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

// The process's umask, read without changing it where the system tells.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  const mode_t m = ::umask(077);
  ::umask(m);
  return m;
}

// The longest process id a temporary name may carry (in digits): the target's
// name is cut by the same length whichever writer makes the name, so that
// every writer's temporary files of one target share one prefix.
constexpr std::size_t kPidDigits = 10;

// True when NAME is PREFIX + a process id + "." + six letters or digits +
// ".tmp": a temporary file of the target PREFIX belongs to; PID is the id.
bool temporaryOf(const std::string& name, const std::string& prefix, long& pid) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  std::size_t i = prefix.size(), digits = 0;
  long value = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i, ++digits) {
    if (digits == kPidDigits) return false;
    value = value * 10 + (name[i] - '0');
  }
  if (digits == 0 || value <= 0 || value > INT_MAX) return false;
  if (name.size() - i != 11 || name[i] != '.' || name.compare(i + 7, 4, ".tmp") != 0) return false;
  for (std::size_t k = i + 1; k < i + 7; ++k)
    if (!std::isalnum(static_cast<unsigned char>(name[k]))) return false;
  pid = value;
  return true;
}

// No running writer owns the temporary file FD was opened on: the process
// its name names has ended, and no writer holds its lock (a writer on
// another machine or in another process-id space that shares the folder).
bool abandonedTemporary(int fd, long pid) {
  if (pid == static_cast<long>(::getpid())) return false;
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Removes from FOLDER the temporary files whose names begin with PREFIX that
// writers killed before they finished left behind; a file a running writer
// owns stays. Nothing is reported: a file that cannot be removed is only
// left where it is.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const int dfd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    long pid = 0;
    if (!temporaryOf(name, prefix, pid)) continue;
    const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (abandonedTemporary(fd, pid)) ::unlinkat(dfd, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

// Makes a rename in FOLDER durable. Some file systems cannot sync a folder;
// the rename has happened either way, so nothing is reported.
void syncFolder(const std::string& folder) {
  const int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  ::fsync(d);
  ::close(d);
}

}  // namespace

bool writeFully(int fd, std::string_view bytes, long long offset, std::string& why) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, static_cast<off_t>(offset));
    if (w < 0) {
      if (errno == EINTR) continue;
      why = systemText(errno);
      return false;
    }
    if (w == 0) {
      why = systemText(ENOSPC);
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
    if (offset >= 0) offset += w;
  }
  return true;
}

bool beginReplacing(std::string_view target, TempFile& f, std::string& why) {
  abandonReplacing(f);
  std::string real = trimmedName(target);
  if (real.empty()) {
    why = "blank file name";
    return false;
  }
  // A link stays a link: the file it leads to is the one replaced.
  struct stat st {};
  if (::lstat(real.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* r = ::realpath(real.c_str(), nullptr)) {
      real = r;
      std::free(r);
    }
  }
  if (::stat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
    return false;
  }
  std::string folder, name;
  splitPath(real, folder, name);
  if (name.empty()) {
    why = "no file name";
    return false;
  }
  long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = 255;
  // "." + name + "." + process id + ".XXXXXX.tmp": hidden, recognisably the
  // target's, and telling which process writes it.
  const std::string suffix = ".XXXXXX.tmp";
  const std::size_t reserved = 1 + (1 + kPidDigits) + suffix.size();
  const std::size_t room =
      static_cast<std::size_t>(nameMax) > reserved ? static_cast<std::size_t>(nameMax) - reserved : 0;
  const std::string prefix = "." + cutName(name, room) + ".";
  // What killed writers of this target left behind goes first.
  removeLeftovers(folder, prefix);
  std::string pattern =
      (folder == "/" ? "/" : folder + "/") + prefix + std::to_string(static_cast<long>(::getpid())) + suffix;
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // Created 0600 and exclusively: a new name no other writer can take.
  const int fd = ::mkostemps(buf.data(), 4, O_CLOEXEC);
  if (fd < 0) {
    why = systemText(errno);
    return false;
  }
  // Held while the file is written: a writer elsewhere that shares the
  // folder sees that the file is owned even where the process id tells it
  // nothing. A file system without locks is no reason to refuse the write.
  ::flock(fd, LOCK_EX | LOCK_NB);
  f.fd = fd;
  f.temp = buf.data();
  f.target = real;
  return true;
}

bool commitReplacing(TempFile& f, std::string& why) {
  if (f.fd < 0 || f.temp.empty()) {
    why = "no file being written";
    abandonReplacing(f);
    return false;
  }
  // The replaced file's mode and, where allowed, its owner; the owner first,
  // since a change of owner clears the set-id bits.
  struct stat st {};
  mode_t mode = 0666 & ~currentUmask();
  if (::stat(f.target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    mode = st.st_mode & 07777;
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      if (::fchown(f.fd, st.st_uid, st.st_gid) != 0) {
        // Another user's file: it becomes the writer's own, and without its
        // set-id bits; the group's rights only where its group could be kept,
        // so that no other group gains access.
        mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        if (::fchown(f.fd, static_cast<uid_t>(-1), st.st_gid) != 0) mode &= ~static_cast<mode_t>(S_IRWXG);
      }
    }
  }
  bool ok = ::fchmod(f.fd, mode) == 0;
  if (!ok) why = systemText(errno);
  if (ok && ::fsync(f.fd) != 0) {
    ok = false;
    why = systemText(errno);
  }
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0 && ok && errno != EINTR) {
    ok = false;
    why = systemText(errno);
  }
  if (ok && ::rename(f.temp.c_str(), f.target.c_str()) != 0) {
    ok = false;
    why = systemText(errno);
  }
  if (!ok) {
    abandonReplacing(f);
    return false;
  }
  std::string folder, name;
  splitPath(f.target, folder, name);
  syncFolder(folder);
  f.temp.clear();
  return true;
}

void abandonReplacing(TempFile& f) {
  if (f.fd >= 0) ::close(f.fd);
  f.fd = -1;
  if (!f.temp.empty()) ::unlink(f.temp.c_str());
  f.temp.clear();
}

// ---------------------------------------------------------------------------
// The object

namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  std::string why;
  if (!beginReplacing(target_, file_, why)) fail("cannot write " + target_, why);
}

ReplacingFile::~ReplacingFile() { abandonReplacing(file_); }

void ReplacingFile::write(std::string_view bytes) {
  if (!ok()) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) flush();
}

void ReplacingFile::patch(long offset, std::string_view bytes) {
  flush();
  if (!ok()) return;
  std::string why;
  if (!writeFully(file_.fd, bytes, offset, why)) fail("cannot write " + target_, why);
}

bool ReplacingFile::commit(std::string& why) {
  flush();
  if (error_.empty()) {
    std::string cause;
    if (!commitReplacing(file_, cause)) fail("cannot replace " + target_, cause);
  }
  abandonReplacing(file_);
  if (error_.empty()) return true;
  why = error_;
  return false;
}

void ReplacingFile::flush() {
  if (!ok() || buffer_.empty()) return;
  std::string why;
  if (!writeFully(file_.fd, buffer_, -1, why)) fail("cannot write " + target_, why);
  buffer_.clear();
}

void ReplacingFile::fail(const std::string& what, const std::string& cause) {
  if (!error_.empty()) return;
  error_ = cause.empty() ? what : what + ": " + cause;
}

}  // namespace kit
