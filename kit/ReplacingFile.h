// A file written in full before it takes its target's place (a database, an
// exported picture or text): written beside its target and put in the
// target's place only when complete, so that a failure, a kill or a power
// cut at any moment leaves the old file or the new one, never a part of
// either.
//
// The steps, also used alone by the handle routines of kit/Kit.h:
//  - beginReplacing: a new, private (0600) temporary file beside TARGET
//    (beside the file a link TARGET leads to, so that the link stays),
//    created exclusively under a name no other writer can take
//    ("." + name + "." + process id + ".XXXXXX.tmp", the name cut so that it
//    stays within the file system's name length), and locked while it is
//    written. A TARGET that exists and is no regular file is refused.
//    Temporary files of the same target that no running writer owns (the
//    process named has ended and nobody holds the file's lock: left by a
//    writer that was killed) are removed first; another running writer's
//    file is never touched.
//  - commitReplacing: the file gets the mode and, where the program may, the
//    owner and group of the file it replaces (a new file: 0666 less the
//    umask); it is flushed to the disk (fsync), renamed over the target, and
//    the rename is flushed with the folder. The descriptor is closed in any
//    case; on failure the temporary file is removed.
//  - abandonReplacing: the temporary file is removed.
// Failures give the system's words for the cause in WHY.
#pragma once

#include <string>
#include <string_view>

namespace kit {

struct TempFile {
  int fd = -1;
  std::string temp;    // the temporary file; empty once it is gone or in place
  std::string target;  // the file replaced (a link's destination)
};

bool beginReplacing(std::string_view target, TempFile& f, std::string& why);
bool commitReplacing(TempFile& f, std::string& why);
void abandonReplacing(TempFile& f);

// A file name as the kit's file routines take it: blanks before and after
// dropped.
std::string trimmedName(std::string_view name);
// The system's words for the error number ERR.
std::string systemText(int err);

// Writes BYTES to FD at OFFSET (-1: at the current position), going on after
// partial writes; false with WHY on an error.
bool writeFully(int fd, std::string_view bytes, long long offset, std::string& why);

// The steps above as one object for writers that produce their bytes in
// pieces (buffered; patch() overwrites bytes already written).
class ReplacingFile {
public:
  // Creates the temporary file for TARGET; ok() is false when it cannot be.
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();  // removes the temporary file unless committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Appends BYTES; a failure is kept and makes commit() fail.
  void write(std::string_view bytes);
  // Overwrites bytes at OFFSET (a header whose counts are known at the end).
  void patch(long offset, std::string_view bytes);
  // Nothing has failed so far.
  bool ok() const { return file_.fd >= 0 && error_.empty(); }
  // Puts the file in the target's place; false and WHY when anything failed
  // (the target is then left as it was).
  bool commit(std::string& why);

private:
  void flush();
  void fail(const std::string& what, const std::string& cause);
  std::string target_;
  TempFile file_;
  std::string buffer_;
  std::string error_;
};

}  // namespace kit
