// A file written in full before it takes its target's place: the bytes go to
// a temporary file beside the target (created exclusively, so it never
// follows or reuses an existing name), which commit() renames over the
// target once everything was written. A failed or abandoned write removes
// the temporary file, so an existing target stays as it was and no half
// file is ever left under the target's name.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kit {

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
  bool ok() const { return f_ != nullptr && error_.empty(); }
  // Closes the file and puts it in the target's place; false and WHY when
  // anything failed (the target is then left as it was).
  bool commit(std::string& why);

private:
  void fail(const std::string& what, int err);
  std::string target_;
  std::string temp_;
  std::FILE* f_ = nullptr;
  std::string error_;
};

}  // namespace kit
