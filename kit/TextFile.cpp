/*
 * Implements KitTextFile over a stdio stream or, after openReplace, over a kit::ReplacingFile that
 * takes every write instead. Opening goes through kit::openRegularFile and wraps the descriptor
 * with fdopen. readLine pulls 64 KiB blocks into buf_ and counts the offset next_ itself, so the
 * stream's own position runs ahead of the caller's. stepBack and rewind seek the stream, so each
 * drops the block read ahead and sets next_ to -1, and the next readLine asks ftell afresh.
 */
#include "kit/TextFile.h"

#include "kit/KitCore.h"
#include "kit/ReplacingFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

KitTextFile::KitTextFile() = default;

KitTextFile::~KitTextFile() {
  // abandon must come first: it empties replacing_, so close finds no replacement to commit and
  // the target stays as it was.
  abandon();  // a replacing write not closed was not completed
  close();
}

// The moved-from object keeps no stream, block or step back, so its destructor closes nothing.
KitTextFile::KitTextFile(KitTextFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      replacing_(std::move(other.replacing_)),
      reading_(other.reading_),
      lastStart_(std::exchange(other.lastStart_, -1)),
      next_(other.next_),
      buf_(std::move(other.buf_)),
      bufPos_(std::exchange(other.bufPos_, 0)),
      bufLen_(std::exchange(other.bufLen_, 0)) {}

KitTextFile& KitTextFile::operator=(KitTextFile&& other) noexcept {
  if (this != &other) {
    // The object's own file goes first; a replacement it holds is committed here.
    close();
    file_ = std::exchange(other.file_, nullptr);
    replacing_ = std::move(other.replacing_);
    reading_ = other.reading_;
    lastStart_ = std::exchange(other.lastStart_, -1);
    next_ = other.next_;
    buf_ = std::move(other.buf_);
    bufPos_ = std::exchange(other.bufPos_, 0);
    bufLen_ = std::exchange(other.bufLen_, 0);
  }
  return *this;
}

bool KitTextFile::open(std::string_view name, int flags, const char* mode, bool reading) {
  // Closing first means a failed open leaves the object closed, not still holding the file before.
  close();
  const std::string n = kit::trimmedName(name);
  if (n.empty()) return false;
  std::string why;
  const int fd = kit::openRegularFile(n, flags, why);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, mode);
  // fdopen owns the descriptor only on success; on failure it is still open and must be closed
  // here.
  if (!file_) {
    ::close(fd);
    return false;
  }
  reading_ = reading;
  lastStart_ = -1;
  // -1 makes the first readLine take its start offset from ftell.
  next_ = -1;
  dropBuffer();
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
  // A ReplacingFile that could not start is dropped, so isOpen reports false.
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
  // The && stops before fputc when write failed, and write succeeds only with file_ set.
  return write(text) && std::fputc('\n', file_) != EOF;
}

KitTextStatus KitTextFile::readLine(std::string& line, int maxLength) {
  line.clear();
  if (!file_ || !reading_) return KitTextStatus::Error;
  // After an open, a rewind or a step back the block is empty and the offset comes from the
  // stream.
  if (next_ < 0) {
    dropBuffer();
    next_ = std::ftell(file_);
  }
  if (next_ < 0) return KitTextStatus::Error;
  const long start = next_;
  const std::size_t room = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
  long taken = 0;  // bytes taken from the stream, the line end included
  bool any = false, newline = false;
  for (;;) {
    if (bufPos_ == bufLen_) {
      // The file belongs to this object alone: it is read a block at a time
      // without the stream's lock (large imports read millions of lines).
      if (buf_.empty()) buf_.resize(65536);
      bufPos_ = 0;
      bufLen_ = fread_unlocked(buf_.data(), 1, buf_.size(), file_);
      if (bufLen_ == 0) {
        // The bytes before a read error were whole lines or this line's
        // start; the error is the answer for this line.
        if (std::ferror(file_)) {
          line.clear();
          next_ = -1;
          return KitTextStatus::Error;
        }
        break;
      }
    }
    // At least one byte arrived, so a last line without LF still counts as a line; a read finding
    // none is the end.
    any = true;
    const char* b = buf_.data() + bufPos_;
    const std::size_t avail = bufLen_ - bufPos_;
    const void* nl = std::memchr(b, '\n', avail);
    const std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : avail;
    // Bytes beyond ROOM still count in taken but are not kept, which skips the rest of a long
    // line.
    if (line.size() < room) line.append(b, std::min(n, room - line.size()));
    taken += static_cast<long>(n);
    bufPos_ += n;
    if (nl) {
      ++bufPos_;
      ++taken;
      newline = true;
      break;
    }
  }
  // lastStart_ is kept here, which lets stepBack return to the last line after the end.
  if (!any) {
    next_ = -1;
    dropBuffer();
    return KitTextStatus::EndOfFile;
  }
  next_ = start + taken;
  // Example with maxLength 4: "abc\r\n" keeps "abc\r", taken is 5, 4 > 4 is false, so the CR is
  // dropped and "abc" comes back; "abcdef\r\n" keeps "abcd" with taken 8 and is cut (7 > 4).
  const bool cut = static_cast<std::size_t>(taken - (newline ? 1 : 0)) > room;
  // The CR of a CR LF line end (also before the end of the file); on a line
  // cut short it lies beyond the cut.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  lastStart_ = start;
  return KitTextStatus::Ok;
}

bool KitTextFile::stepBack() {
  if (!file_ || !reading_ || lastStart_ < 0) return false;
  next_ = -1;
  // The block and next_ are dropped before the seek, so even a failed seek leaves readLine to ask
  // ftell; next_ takes lastStart_ only on success.
  dropBuffer();
  if (std::fseek(file_, lastStart_, SEEK_SET) != 0) return false;
  next_ = std::exchange(lastStart_, -1);
  return true;
}

bool KitTextFile::rewind() {
  if (!file_) return false;
  lastStart_ = -1;
  next_ = -1;
  dropBuffer();
  // Flushing a writing stream first lets a failed write of its buffered text be reported.
  if (!reading_ && std::fflush(file_) != 0) return false;
  return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool KitTextFile::close() {
  if (replacing_) {
    std::string why;
    // The reason is dropped; close only tells whether the target was replaced, and the replacement
    // is gone either way.
    const bool ok = replacing_->commit(why);
    replacing_.reset();
    return ok;
  }
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;
  // file_ is cleared even when fclose fails, since the stream may not be used after fclose.
  file_ = nullptr;
  lastStart_ = -1;
  dropBuffer();
  return ok;
}
