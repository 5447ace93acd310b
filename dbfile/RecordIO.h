// The tagged records of the profile database file (.KRV) and the reading and
// writing of single records, shared by the top level and the profile groups.
//
// A file is the 8-byte magic "KRVLFile" followed by records without gaps.
// Each record is a 20-byte header (an 8-character tag padded with blanks,
// then three little-endian 4-byte integers: version, index, payload length)
// followed by the payload. Payloads are stored as held in memory: 4-byte
// little-endian integers and IEEE single reals, logicals -1 / 0, texts
// blank-padded without terminator, station x component arrays component
// after component.
//
// Reading never trusts the file: every length is checked against the file's
// size before it is read or skipped, so a negative length or one that runs
// past the end is a read failure (never a move backwards or an endless skip).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileHand.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/GraphFrame.h"

#include <string>
#include <string_view>

namespace korveld {

inline constexpr char DB_MAGIC[] = "KRVLFile";  // 8 characters, no terminator in the file
inline constexpr int DB_MAGIC_BYTES = 8;
inline constexpr int DB_HEADER_BYTES = 20;
inline constexpr INTEGER DB_VERSION = 1;  // the version of every record written
inline constexpr int DB_TAG_BYTES = 8;
// The longest file the reader takes and the writer makes: byte offsets in
// the file layer are 32-bit signed, and the reader must be able to move to
// every byte up to the file's end and name it in its messages.
inline constexpr long long DB_MAX_FILE_BYTES = MAX_FILE_BYTES;

// A record tag as stored: 8 characters, blank-padded.
struct RecordTag {
  char c[DB_TAG_BYTES];
  RecordTag() { set("NOTHING"); }
  explicit RecordTag(std::string_view s) { set(s); }
  void set(std::string_view s);
  bool is(std::string_view name) const;  // equal to NAME padded with blanks
  // The tag as shown in a message: unprintable bytes blanked.
  std::string shown() const;
};

struct RecordHeader {
  RecordTag TAG;
  INTEGER IVERS = 0;
  INTEGER INDEX = 0;
  INTEGER LENGTH = 0;
  // All 20 bytes zero: what a zero-filled stretch of a file reads as.
  bool zero() const;
};

// Iw: V right-justified in W columns, asterisks when it does not fit.
std::string FormatIw(long long v, int w);

// "READ ERROR OR END OF FILE AT BYTE " + I8 + line break + "WHILE READING " + tag.
std::string ReadErrorText(INTEGER offset, const RecordTag& tag);
// "UNABLE TO ALLOCATE ARRAYS AT BYTE " + I8 + line break + "WHILE READING " + tag.
std::string AllocErrorText(INTEGER offset, const RecordTag& tag);

// The warnings of one read about records it skips, shown at most once per
// kind however many such records a file holds (a zero-filled stretch is
// thousands of empty records): the message of the first record of the kind,
// and when there were more, a second line with their number. The kinds:
//  - a record of another version: "SKIPPING NEW VERSION: " + tag
//    (information), then "<n> RECORDS OF ANOTHER VERSION SKIPPED";
//  - a record the reader does not know: "DON'T KNOW HOW TO READ " + tag +
//    " LAST SUCCESSFUL READ WAS " + last (warning), then "<n> UNKNOWN
//    RECORDS SKIPPED".
// report() adds them to an outcome, in the order the kinds were first met
// (another version as information, unknown records as a warning), and
// starts afresh; the reader calls it before its own failure (a read error)
// and at its end.
class SkippedRecords {
public:
  void newVersion(const RecordTag& tag);
  // COUNT unknown records, the first of them TAG.
  void unknown(const RecordTag& tag, const RecordTag& last, long long count = 1);
  void report(FileOutcome& OUT);

private:
  struct Kind {
    long long count = 0;
    std::string first;  // the first record's message
    int order = 0;      // when the kind was first met
  };
  Kind version_, unknown_;
  int met_ = 0;
};

// Bounded reading of an open database file.
// Logical words as read: a word the program reads as true becomes -1, every
// other 0, so that a database read and saved again holds only -1 and 0.
inline void NormaliseLogical(LogicalWord& w) { w = static_cast<bool>(w); }
inline void NormaliseLogicals(LogicalWord* w, long long n) {
  for (long long i = 0; i < n; ++i) NormaliseLogical(w[i]);
}
void NormaliseLogicals(GraphFrame& G);

class RecordReader {
public:
  // FILESIZE: the file's length in bytes, the limit of every read and skip.
  RecordReader(INTEGER handle, long long fileSize) : h_(handle), size_(fileSize) {}

  long long fileSize() const { return size_; }
  // The current byte offset (-1 when the file cannot tell).
  INTEGER offset();
  // Where the last failed read, skip or take stopped: the byte the file
  // ended at (or the read broke off at); the current offset when none failed.
  INTEGER reached();
  // Bytes between the current offset and the end of the file.
  long long remaining();

  // N bytes into DST, exactly; false on a short read. TEXT reads a character
  // buffer, otherwise 4-byte words.
  bool read(void* dst, INTEGER n, bool text = false);
  // The 20-byte header into H; false on a short read (the tag then keeps the
  // bytes that were read over the previous one).
  bool readHeader(RecordHeader& H);
  // True when the rest of the file holds N more bytes; otherwise false, and
  // the failure reaches the end of the file, where reading them would stop
  // (a count checked before anything is allocated for it).
  bool holds(long long n);
  // Moves forward by N bytes; false when N is negative or runs past the end.
  bool skip(INTEGER n);
  // A payload of LENGTH bytes of which the first min(LENGTH, CAPACITY) go to
  // DST and the rest is skipped; false on a negative length, a short read or
  // a payload running past the end.
  bool take(void* dst, INTEGER capacity, INTEGER length, bool text = false);
  // Moves over the 20-byte headers of zeros that follow, read a large block
  // at a time rather than a record at a time, and returns how many there
  // were; the file then stands where a record by record reading would have
  // read its next header: at the first 20 bytes that are not all zero, or at
  // the zeros too short for a header before the end.
  long long skipZeroHeaders();

private:
  // Records the byte a failed transfer of N bytes from START reached.
  bool failed(INTEGER start, long long n);

  INTEGER h_;
  long long size_;
  INTEGER reached_ = -1;
};

// A record of tag H.TAG that the level reading it does not know (LAST its
// last accepted tag): noted in SKIPPED and its payload skipped. A header of
// zeros takes the zero headers that follow it along, counted as unknown
// records each, as reading them one by one would. False when the skip
// failed.
bool SkipUnknownRecord(RecordReader& in, const RecordHeader& H, const RecordTag& last, SkippedRecords& skipped);

// Writing. Each returns done, or failed with "WRITE ERROR AT BYTE " + I8
// offset + ": " + I8 count of the bytes of the first write that did not
// complete (as the binary file layer reports it); nothing more is written
// after the failed write.
FileOutcome WriteBytes(INTEGER ihandle, const void* p, INTEGER n, bool text = false);
FileOutcome WriteHeader(INTEGER ihandle, std::string_view tag, INTEGER index, INTEGER length);
// A whole record: its header (version 1) and LENGTH payload bytes, of which
// the first min(HAVE, LENGTH) come from P and the rest are zeros (an array
// shorter than its count never makes the writer read past it).
FileOutcome WriteRecord(INTEGER ihandle, std::string_view tag, INTEGER index, const void* p, INTEGER have,
                        INTEGER length, bool text = false);
// "WRITE ERROR AT BYTE " + I8 offset + ": " + I8 RESULT.
std::string WriteErrorText(INTEGER ihandle, INTEGER result);

// For tests: the database writes come up short once a file reaches LIMIT
// bytes, as on a full disk. A negative LIMIT (the default) switches it off.
void SetDatabaseWriteLimit(long long limit);

// The database file PATH opened for reading and writing (IOPNFIL): a
// handle, or -1. A new file being written in TARGET's place
// (IFileOpenReplacing, committed with KitFileCommit): a handle, or -1 with
// the system's words for the cause in CAUSE.
INTEGER OpenDatabaseFile(std::string_view path);
INTEGER MakeDatabaseFile(std::string_view target, std::string& cause);
// For tests: with ON, those two refuse a file without write permission and
// a new file in a folder without write permission even to root, as the
// system refuses them to any other user. Off by default.
void SetDatabasePermissionsEnforced(bool on);

}  // namespace korveld
