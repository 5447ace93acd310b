// Sequential text files, line by line: write (create or replace), append
// (existing file, positioned at its end; created when missing) and read.
//
// Reading returns one line at a time without its line end; LF and CR LF both
// end a line, a last line without a line end is still a line. A line longer
// than KitTextFile::LineLength characters (or the length a reader asks for)
// is cut to that length and the rest of it is skipped. stepBack() makes the
// next read return the line read last again (one line: only the start of the
// line read last is kept, so reading holds the same few bytes however many
// lines a file has); after the end of the file it steps back over the last
// line that was read. rewind() starts reading from the top again.
//
// Lines are written with a LF line end. Names lose leading and trailing
// blanks, nothing else. The existence test is KitFileExists (kit/Kit.h).
// Only regular files are opened (KitRegularFile): a FIFO or a device is
// refused at once, never waited on or read without end.
//
// openReplace() writes into a temporary file beside the target; close() puts
// it in the target's place only when every line was written, and otherwise
// removes it, so a failed write never leaves half a file and never destroys
// the old one (one left to the destructor counts as failed).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class ReplacingFile;
}

enum class KitTextStatus {
  Ok,         // a line was read
  EndOfFile,  // no line left
  Error,      // the system reported an error, or the file is not open for reading
};

class KitTextFile {
public:
  static constexpr int LineLength = 1024;

  KitTextFile();
  ~KitTextFile();
  KitTextFile(const KitTextFile&) = delete;
  KitTextFile& operator=(const KitTextFile&) = delete;
  KitTextFile(KitTextFile&& other) noexcept;
  KitTextFile& operator=(KitTextFile&& other) noexcept;

  // Each open closes what was open before; false when the system refuses.
  bool openWrite(std::string_view name);   // create, or replace the contents
  bool openAppend(std::string_view name);  // write after the existing contents
  bool openRead(std::string_view name);    // an existing regular file, from its start
  bool openReplace(std::string_view name); // a new file that replaces NAME at close()
  bool isOpen() const { return file_ != nullptr || replacing_ != nullptr; }
  bool isReading() const { return file_ != nullptr && reading_; }

  // Output. False on a write error or when the file is not open for writing.
  bool writeLine(std::string_view text);  // TEXT and a line end
  bool write(std::string_view text);      // TEXT alone (the line goes on)

  // Input.
  KitTextStatus readLine(std::string& line, int maxLength = LineLength);
  // False when no line was read since the open, the rewind or the last step back.
  bool stepBack();
  // The bytes read so far (line ends included); 0 after the end of the file.
  long long position() const { return next_ < 0 ? 0 : next_; }
  // The memory reading holds besides the caller's line: the block read ahead
  // and the one offset stepBack() needs, the same however many lines were read.
  std::size_t heldBytes() const { return buf_.capacity() + sizeof lastStart_; }
  bool rewind();

  // Closes the file; false when writing the last buffered text failed (or,
  // after openReplace, when any write failed or the target could not be
  // replaced: the target is then as it was).
  bool close();
  // After openReplace: drops what was written; the target stays as it was.
  void abandon();

private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<kit::ReplacingFile> replacing_;
  bool reading_ = false;
  // The start offset of the line read last, where stepBack() goes; -1 when
  // there is none to go back to.
  long lastStart_ = -1;
  // The offset of the next byte readLine reads, counted as it reads (asking
  // the stream for it costs a system call a line); -1 when unknown.
  long next_ = -1;
  // Bytes read ahead from the stream, searched for line ends a block at a
  // time: buf_[bufPos_, bufLen_) lies at offset next_. Emptied by every
  // seek, so that next_ < 0 always finds it empty.
  std::vector<char> buf_;
  std::size_t bufPos_ = 0, bufLen_ = 0;
  void dropBuffer() { bufPos_ = bufLen_ = 0; }
  bool open(std::string_view name, int flags, const char* mode, bool reading);
};
