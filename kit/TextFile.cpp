#include "kit/TextFile.h"

#include "kit/KitCore.h"
#include "kit/ReplacingFile.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

KitTextFile::KitTextFile() = default;

KitTextFile::~KitTextFile() {
  abandon();  // a replacing write not closed was not completed
  close();
}

KitTextFile::KitTextFile(KitTextFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      replacing_(std::move(other.replacing_)),
      reading_(other.reading_),
      lineStarts_(std::move(other.lineStarts_)),
      next_(other.next_) {}

KitTextFile& KitTextFile::operator=(KitTextFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::exchange(other.file_, nullptr);
    replacing_ = std::move(other.replacing_);
    reading_ = other.reading_;
    lineStarts_ = std::move(other.lineStarts_);
    next_ = other.next_;
  }
  return *this;
}

bool KitTextFile::open(std::string_view name, int flags, const char* mode, bool reading) {
  close();
  const std::string n = kit::trimmedName(name);
  if (n.empty()) return false;
  std::string why;
  const int fd = kit::openRegularFile(n, flags, why);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, mode);
  if (!file_) {
    ::close(fd);
    return false;
  }
  reading_ = reading;
  lineStarts_.clear();
  next_ = -1;
  return true;
}

bool KitTextFile::openWrite(std::string_view name) { return open(name, O_WRONLY | O_CREAT | O_TRUNC, "w", false); }
bool KitTextFile::openAppend(std::string_view name) { return open(name, O_WRONLY | O_CREAT | O_APPEND, "a", false); }
bool KitTextFile::openRead(std::string_view name) { return open(name, O_RDONLY, "r", true); }

bool KitTextFile::openReplace(std::string_view name) {
  close();
  const std::string n = kit::trimmedName(name);
  if (n.empty()) return false;
  replacing_ = std::make_unique<kit::ReplacingFile>(n);
  reading_ = false;
  if (replacing_->ok()) return true;
  replacing_.reset();
  return false;
}

void KitTextFile::abandon() { replacing_.reset(); }

bool KitTextFile::write(std::string_view text) {
  if (replacing_) {
    replacing_->write(text);
    return replacing_->ok();
  }
  if (!file_ || reading_) return false;
  return std::fwrite(text.data(), 1, text.size(), file_) == text.size();
}

bool KitTextFile::writeLine(std::string_view text) {
  if (replacing_) return write(text) && write("\n");
  return write(text) && std::fputc('\n', file_) != EOF;
}

KitTextStatus KitTextFile::readLine(std::string& line, int maxLength) {
  line.clear();
  if (!file_ || !reading_) return KitTextStatus::Error;
  if (next_ < 0) next_ = std::ftell(file_);
  if (next_ < 0) return KitTextStatus::Error;
  const long start = next_;
  long taken = 0;  // bytes taken from the stream, the line end included
  // The file belongs to this object alone: its bytes are taken without the
  // per-call stream lock (large imports read millions of them).
  int c = getc_unlocked(file_);
  if (c == EOF) {
    next_ = -1;
    return std::ferror(file_) ? KitTextStatus::Error : KitTextStatus::EndOfFile;
  }
  bool cut = false;
  for (; c != EOF && c != '\n'; c = getc_unlocked(file_)) {
    ++taken;
    if (static_cast<int>(line.size()) < maxLength)
      line.push_back(static_cast<char>(c));
    else
      cut = true;
  }
  if (std::ferror(file_)) {
    line.clear();
    next_ = -1;
    return KitTextStatus::Error;
  }
  if (c == '\n') ++taken;
  next_ = start + taken;
  // The CR of a CR LF line end (also before the end of the file); on a line
  // cut short it lies beyond the cut.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  lineStarts_.push_back(start);
  return KitTextStatus::Ok;
}

bool KitTextFile::stepBack() {
  if (!file_ || !reading_ || lineStarts_.empty()) return false;
  next_ = -1;
  if (std::fseek(file_, lineStarts_.back(), SEEK_SET) != 0) return false;
  next_ = lineStarts_.back();
  lineStarts_.pop_back();
  return true;
}

bool KitTextFile::rewind() {
  if (!file_) return false;
  lineStarts_.clear();
  next_ = -1;
  if (!reading_ && std::fflush(file_) != 0) return false;
  return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool KitTextFile::close() {
  if (replacing_) {
    std::string why;
    const bool ok = replacing_->commit(why);
    replacing_.reset();
    return ok;
  }
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  lineStarts_.clear();
  return ok;
}
