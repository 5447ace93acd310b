// The kit's files and system routines: binary files by small integer handles,
// file and folder operations, the user name, the program's path and
// command-line words, and the system settings folder.
//
// Decisions kept here:
//  - Names lose their leading and trailing blanks and nothing else; a path is
//    never changed in case.
//  - Handles are indices into a file-local table, the lowest free slot first.
//  - Files created by mode 1 get the usual permissions (0666 less the umask);
//    folders made by IOsDirMake get 0700, missing parents included.
//  - Only regular files are opened: a FIFO, a device or a socket is refused
//    before anything is read (it could block or never end), and the open
//    itself never waits for a writer or a reader.
//  - Queries (KitFileInfo, KitFileExists, KitPathCheck) answer without filing
//    a kit error; every operation that fails files one.
#include "kit/KitCore.h"
#include "kit/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// An open file: its descriptor (-1 marks a free slot) and, for a file that
// replaces another, its temporary file and target.
struct Slot {
  int fd = -1;
  kit::TempFile replacing;
};

std::vector<Slot>& handles() {
  static std::vector<Slot> h;
  return h;
}

Slot* slot(int handle) {
  auto& h = handles();
  if (handle < 0 || handle >= static_cast<int>(h.size())) return nullptr;
  Slot& s = h[static_cast<std::size_t>(handle)];
  return s.fd < 0 ? nullptr : &s;
}

int descriptor(int handle) {
  const Slot* s = slot(handle);
  return s ? s->fd : -1;
}

// The lowest free handle, now holding FD.
int newHandle(int fd) {
  auto& h = handles();
  auto freeSlot = std::find_if(h.begin(), h.end(), [](const Slot& s) { return s.fd < 0; });
  if (freeSlot == h.end()) freeSlot = h.insert(h.end(), Slot{});
  freeSlot->fd = fd;
  return static_cast<int>(freeSlot - h.begin());
}

// The system's words for the last failed file operation.
std::string& lastCause() {
  static std::string cause;
  return cause;
}

void fileError(const char* routine, const std::string& name, const std::string& why) {
  lastCause() = why;
  kit::error(routine, name.empty() ? why : name + ": " + why);
}

// Reads up to N bytes, going on after partial reads until N or end of file.
int readAll(const char* routine, int handle, void* buffer, int n) {
  if (n < 0) {
    kit::error(routine, "negative byte count");
    return -1;
  }
  const int fd = descriptor(handle);
  if (fd < 0) {
    kit::error(routine, "no such file handle");
    return -1;
  }
  char* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < n) {
    const ssize_t r = ::read(fd, p + done, static_cast<std::size_t>(n - done));
    if (r < 0) {
      if (errno == EINTR) continue;
      kit::error(routine, kit::systemText(errno));
      return -1;
    }
    if (r == 0) break;
    done += static_cast<int>(r);
  }
  return done;
}

int writeAll(const char* routine, int handle, const void* buffer, int n) {
  if (n < 0) {
    kit::error(routine, "negative byte count");
    return -1;
  }
  const int fd = descriptor(handle);
  if (fd < 0) {
    kit::error(routine, "no such file handle");
    return -1;
  }
  const char* p = static_cast<const char*>(buffer);
  int done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, p + done, static_cast<std::size_t>(n - done));
    if (w < 0) {
      if (errno == EINTR) continue;
      kit::error(routine, kit::systemText(errno));
      return -1;
    }
    done += static_cast<int>(w);
  }
  return done;
}

// The executable as the system knows it, or ARGV0 made absolute.
std::string programPathFrom(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.string();
  if (!argv0 || !*argv0) return {};
  fs::path p(argv0);
  if (p.is_relative()) p = fs::current_path(ec) / p;
  return p.lexically_normal().string();
}

}  // namespace

using kit::state;

// ---------------------------------------------------------------------------
// File size

long long KitFileInfo(std::string_view name, int item) {
  if (item != 1) {
    kit::error("KitFileInfo", "unknown item");
    return -1;
  }
  const std::string n = kit::trimmedName(name);
  struct stat st {};
  if (n.empty() || ::stat(n.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

// ---------------------------------------------------------------------------
// Regular files only

int kit::openRegularFile(const std::string& name, int flags, std::string& why) {
  // Non-blocking while it is opened, so that a FIFO without a writer (or, for
  // writing, without a reader) cannot hold the program in the open.
  int fd = -1;
  do {
    fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = errno == ENXIO ? "not a regular file" : kit::systemText(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
    ::close(fd);
    return -1;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

bool KitRegularFile(std::string_view name) {
  const std::string n = kit::trimmedName(name);
  struct stat st {};
  return !n.empty() && ::stat(n.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---------------------------------------------------------------------------
// Binary files

void IFileOpen(std::string_view name, int mode, int& handle) {
  handle = -1;
  const std::string n = kit::trimmedName(name);
  if (n.empty()) {
    kit::error("IFileOpen", "blank file name");
    return;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case 0: flags |= O_RDONLY; break;
    case 1: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case 2: flags |= O_RDWR; break;
    default: kit::error("IFileOpen", "unknown mode"); return;
  }
  std::string why;
  const int fd = kit::openRegularFile(n, flags, why);
  if (fd < 0) {
    fileError("IFileOpen", n, why);
    return;
  }
  handle = newHandle(fd);
}

void IFileOpenReplacing(std::string_view target, int& handle) {
  handle = -1;
  kit::TempFile f;
  std::string why;
  if (!kit::beginReplacing(target, f, why)) {
    fileError("IFileOpenReplacing", kit::trimmedName(target), why);
    return;
  }
  handle = newHandle(f.fd);
  handles()[static_cast<std::size_t>(handle)].replacing = std::move(f);
}

void KitFileCommit(int handle, bool& ok) {
  ok = false;
  Slot* s = slot(handle);
  if (!s || s->replacing.temp.empty()) {
    kit::error("KitFileCommit", "no file being written in another's place");
    if (s) KitFileClose(handle);
    return;
  }
  kit::TempFile f = std::move(s->replacing);
  *s = Slot{};
  std::string why;
  ok = kit::commitReplacing(f, why);
  if (!ok) fileError("KitFileCommit", f.target, why);
}

void KitFileErrorText(std::string& text) { text = lastCause(); }

void KitFileClose(int handle) {
  const int fd = descriptor(handle);
  if (fd < 0) {
    kit::error("KitFileClose", "no such file handle");
    return;
  }
  Slot& s = handles()[static_cast<std::size_t>(handle)];
  if (!s.replacing.temp.empty()) {
    // Closed without a commit: the file it was to replace stays as it was.
    kit::abandonReplacing(s.replacing);
    s = Slot{};
    return;
  }
  s = Slot{};
  // The descriptor is gone even when close reports a late write error.
  if (::close(fd) != 0 && errno != EINTR) kit::error("KitFileClose", kit::systemText(errno));
}

void IFileReadChar(int handle, char* buffer, int nbytes, int& nread) {
  nread = readAll("IFileReadChar", handle, buffer, nbytes);
}

void IFileRead(int handle, void* buffer, int nbytes, int& nread) {
  nread = readAll("IFileRead", handle, buffer, nbytes);
}

void IFileWriteChar(int handle, const char* buffer, int nbytes, int& nwritten) {
  nwritten = writeAll("IFileWriteChar", handle, buffer, nbytes);
}

void IFileWrite(int handle, const void* buffer, int nbytes, int& nwritten) {
  nwritten = writeAll("IFileWrite", handle, buffer, nbytes);
}

void IFileSeek(int handle, int& offset, int origin) {
  const int fd = descriptor(handle);
  if (fd < 0) {
    kit::error("IFileSeek", "no such file handle");
    offset = -1;
    return;
  }
  if (origin != 0 && origin != 1) {
    kit::error("IFileSeek", "unknown origin");
    offset = -1;
    return;
  }
  const off_t before = ::lseek(fd, 0, SEEK_CUR);
  const off_t pos = ::lseek(fd, static_cast<off_t>(offset), origin == 0 ? SEEK_SET : SEEK_CUR);
  if (pos < 0) {
    kit::error("IFileSeek", kit::systemText(errno));
    offset = -1;
    return;
  }
  if (pos > INT_MAX) {
    // Positions are 32-bit; stay where the file was.
    if (before >= 0) ::lseek(fd, before, SEEK_SET);
    kit::error("IFileSeek", "position beyond 2 GiB");
    offset = -1;
    return;
  }
  offset = static_cast<int>(pos);
}

long long KitFileDataFrom(int handle, long long offset) {
  const int fd = descriptor(handle);
  if (fd < 0 || offset < 0) return offset;
  const off_t before = ::lseek(fd, 0, SEEK_CUR);
  off_t data = ::lseek(fd, static_cast<off_t>(offset), SEEK_DATA);
  if (data < 0) {
    // No data from OFFSET on: a hole up to the end, or OFFSET at or past it.
    struct stat st {};
    data = errno == ENXIO && ::fstat(fd, &st) == 0 ? std::max<off_t>(st.st_size, offset) : offset;
  }
  if (before >= 0) ::lseek(fd, before, SEEK_SET);
  return std::max<long long>(data, offset);
}

// ---------------------------------------------------------------------------
// Files and folders

void IOsDeleteFile(std::string_view name) {
  const std::string n = kit::trimmedName(name);
  if (n.empty()) {
    kit::error("IOsDeleteFile", "blank file name");
    return;
  }
  if (::unlink(n.c_str()) != 0) kit::error("IOsDeleteFile", n + ": " + kit::systemText(errno));
}

void IOsRenameFile(std::string_view oldName, std::string_view newName) {
  const std::string from = kit::trimmedName(oldName), to = kit::trimmedName(newName);
  if (from.empty() || to.empty()) {
    kit::error("IOsRenameFile", "blank file name");
    return;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return;
  if (errno != EXDEV) {
    kit::error("IOsRenameFile", from + ": " + kit::systemText(errno));
    return;
  }
  // Another file system: copy, then remove the original.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    kit::error("IOsRenameFile", from + ": not a file");
    return;
  }
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    kit::error("IOsRenameFile", to + ": " + ec.message());
    return;
  }
  fs::remove(from, ec);
  if (ec) kit::error("IOsRenameFile", from + ": " + ec.message());
}

void IOsDirChange(std::string_view path) {
  const std::string p = kit::trimmedName(path);
  if (p.empty()) {
    kit::error("IOsDirChange", "blank folder name");
    return;
  }
  if (::chdir(p.c_str()) != 0) kit::error("IOsDirChange", p + ": " + kit::systemText(errno));
}

void IOsDirName(std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::current_path(ec);
  if (ec) {
    kit::error("IOsDirName", ec.message());
    path.clear();
    return;
  }
  path = p.string();
}

void IOsDirMake(std::string_view path) {
  namespace fs = std::filesystem;
  const std::string p = kit::trimmedName(path);
  if (p.empty()) {
    kit::error("IOsDirMake", "blank folder name");
    return;
  }
  // Each missing folder from the top down, private to the user; an existing
  // folder is left as it is.
  fs::path made;
  for (const fs::path& part : fs::path(p).lexically_normal()) {
    if (part.empty()) continue;
    made /= part;
    struct stat st {};
    if (::stat(made.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      kit::error("IOsDirMake", made.string() + ": a file of that name exists");
      return;
    }
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      kit::error("IOsDirMake", made.string() + ": " + kit::systemText(errno));
      return;
    }
  }
}

bool KitPathCheck(std::string_view path) {
  const std::string p = kit::trimmedName(path);
  struct stat st {};
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool KitFileExists(std::string_view name) {
  const std::string n = kit::trimmedName(name);
  struct stat st {};
  return !n.empty() && ::stat(n.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// ---------------------------------------------------------------------------
// User, program and system

void IOsUserName(std::string& name) {
  name.clear();
  std::vector<char> buf(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
    name = found->pw_name;
  if (name.empty())
    for (const char* var : {"USER", "LOGNAME"})
      if (const char* v = std::getenv(var); v && *v) {
        name = v;
        break;
      }
  if (name.empty()) kit::error("IOsUserName", "no user name");
  if (name.size() > 80) name.resize(80);
}

void KitSetCommandLine(int argc, char** argv) {
  kit::State& s = state();
  s.commandLine.clear();
  for (int i = 0; i < argc && argv; ++i) s.commandLine.emplace_back(argv[i] ? argv[i] : "");
  s.programPath = programPathFrom(argc > 0 && argv ? argv[0] : nullptr);
}

void KitSystemString(int word, std::string& text) {
  kit::State& s = state();
  text.clear();
  if (word < 0) {
    kit::error("KitSystemString", "unknown word");
    return;
  }
  if (word == 0) {
    if (s.programPath.empty()) s.programPath = programPathFrom(nullptr);
    text = s.programPath;
    return;
  }
  if (word < static_cast<int>(s.commandLine.size())) text = s.commandLine[static_cast<std::size_t>(word)];
}

void KitFileNameInfo(int code, std::string& text) {
  switch (code) {
    case 8: text = "/etc/xdg"; return;
    default:
      text.clear();
      kit::error("KitFileNameInfo", "unknown code");
  }
}
