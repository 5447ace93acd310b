/*
 * Implements the bounded reading and writing of single tagged records. Reading goes through
 * RecordReader, which checks each length against the file's size before the binary file layer is
 * asked to read or move, and keeps in reached_ the byte where a failed transfer stopped.
 * Zero-filled stretches are passed a block at a time, and skipped records are gathered in
 * SkippedRecords, which reports each kind once, in the order met. WriteBytes, WriteHeader and
 * WriteRecord all write through put, so the test write limit cuts short whichever transfer crosses
 * it. The two test switches live in file-level globals.
 */
#include "dbfile/RecordIO.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/Strings.h"
#include "kit/Kit.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

namespace korveld {
namespace {

// Separates the two lines of a read error text and the first message from the count line of
// skipped records.
constexpr std::string_view kLineBreak = "\r\n";

// The test write limit in bytes; negative switches it off.
long long gWriteLimit = -1;
bool gPermissionsEnforced = false;

// False when the test switch is on and PATH has no write permission bit.
bool writable(const std::filesystem::path& path) {
  if (!gPermissionsEnforced) return true;
  std::error_code ec;
  const auto perms = std::filesystem::status(path, ec).permissions();
  using std::filesystem::perms;
  // An error from status counts as writable; only a permission set without any write bit refuses.
  return ec || (perms & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
}

// Little-endian bytes of a 4-byte integer, whatever the host.
void putInt(char* p, INTEGER v) {
  // Going through unsigned keeps the shifts defined for negative values: -1 gives four bytes 0xFF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

INTEGER getInt(const char* p) {
  std::uint32_t u = 0;
  // Each byte passes through unsigned char so a high byte does not sign-extend into the upper
  // bits.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return static_cast<INTEGER>(u);
}

// One transfer through the binary file layer, cut short at the test limit:
// the count of bytes not written as the layer reports it, 0 when all were.
INTEGER put(INTEGER ihandle, const void* p, INTEGER n, bool text) {
  if (n <= 0) return 0;
  INTEGER allowed = n;
  if (gWriteLimit >= 0) {
    INTEGER pos = 0;
    // When the position cannot be asked, n + 1 is reported, a nonzero shortfall that makes the
    // write fail.
    if (IADVFIL(ihandle, 0, pos) != 0) return n + 1;
    // Example: limit 1000, position 990, n 20 gives allowed 10, and the 10 cut off are added to
    // the shortfall below.
    allowed = static_cast<INTEGER>(std::clamp<long long>(gWriteLimit - pos, 0, n));
  }
  INTEGER r = 0;
  if (allowed > 0)
    r = text ? IRITFIL(ihandle, static_cast<const char*>(p), allowed) : JRITFIL(ihandle, p, allowed);
  return r != 0 ? r + (n - allowed) : n - allowed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tags and messages

void RecordTag::set(std::string_view s) {
  // Blanks first, so a shorter name ends padded; a longer one is cut to 8 characters.
  std::fill(c, c + DB_TAG_BYTES, ' ');
  std::memcpy(c, s.data(), std::min<std::size_t>(s.size(), DB_TAG_BYTES));
}

bool RecordTag::is(std::string_view name) const {
  // NAME is padded the same way, so "PFLHEAD" matches the stored "PFLHEAD ".
  const RecordTag t(name);
  return std::memcmp(c, t.c, DB_TAG_BYTES) == 0;
}

std::string RecordTag::shown() const {
  char t[DB_TAG_BYTES];
  std::memcpy(t, c, DB_TAG_BYTES);
  // The copy goes to NCHRCK, so the stored tag itself is left as read.
  NCHRCK(t, DB_TAG_BYTES);
  return std::string(t, DB_TAG_BYTES);
}

std::string FormatIw(long long v, int w) {
  std::string s = std::to_string(v);
  // Example: FormatIw(42, 8) is six blanks then "42"; FormatIw(123456789, 8) is eight asterisks.
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

void NormaliseLogicals(GraphFrame& G) {
  for (LogicalWord GraphFrame::*m : {&GraphFrame::XLOG, &GraphFrame::YLOG, &GraphFrame::LTICKMAX, &GraphFrame::LSYMOPT,
                                     &GraphFrame::LNOBREAK, &GraphFrame::LTHIN, &GraphFrame::LXLABBOT,
                                     &GraphFrame::LYLABLEFT, &GraphFrame::LYLABRIGHT, &GraphFrame::LXLABTOP})
    NormaliseLogical(G.*m);
}

std::string ReadErrorText(INTEGER offset, const RecordTag& tag) {
  return "READ ERROR OR END OF FILE AT BYTE " + FormatIw(offset, 8) + std::string(kLineBreak) + "WHILE READING " +
         tag.shown();
}

std::string AllocErrorText(INTEGER offset, const RecordTag& tag) {
  return "UNABLE TO ALLOCATE ARRAYS AT BYTE " + FormatIw(offset, 8) + std::string(kLineBreak) + "WHILE READING " +
         tag.shown();
}

void SkippedRecords::newVersion(const RecordTag& tag) {
  // Only the first such record sets the message and its order; later ones only count.
  if (version_.count++ == 0) {
    version_.first = "SKIPPING NEW VERSION: " + tag.shown();
    version_.order = ++met_;
  }
}

void SkippedRecords::unknown(const RecordTag& tag, const RecordTag& last, long long count) {
  if (unknown_.count == 0) {
    unknown_.first = "DON'T KNOW HOW TO READ " + tag.shown() + " LAST SUCCESSFUL READ WAS " + last.shown();
    unknown_.order = ++met_;
  }
  // COUNT can be large when a zero header brings the following zero headers along.
  unknown_.count += count;
}

bool RecordHeader::zero() const {
  return IVERS == 0 && INDEX == 0 && LENGTH == 0 && std::all_of(TAG.c, TAG.c + DB_TAG_BYTES, [](char ch) { return ch == 0; });
}

void SkippedRecords::report(FileOutcome& OUT) {
  // The kinds are copied and the object reset before the messages are built, so it starts afresh
  // for the next read.
  const Kind version = version_, unknown = unknown_;
  *this = SkippedRecords();
  auto text = [](const Kind& k, std::string_view what) {
    if (k.count == 1) return k.first;
    std::string first = k.first;
    while (!first.empty() && first.back() == ' ') first.pop_back();
    return first + std::string(kLineBreak) + std::to_string(k.count) + std::string(what);
  };
  auto showVersion = [&] {
    if (version.count > 0) OUT.inform(text(version, " RECORDS OF ANOTHER VERSION SKIPPED"));
  };
  auto showUnknown = [&] {
    if (unknown.count > 0) OUT.warn(text(unknown, " UNKNOWN RECORDS SKIPPED"));
  };
  // Unknown records come first only when met before any record of another version; orders are
  // distinct, being taken from met_.
  if (unknown.count > 0 && (version.count == 0 || unknown.order < version.order)) {
    showUnknown();
    showVersion();
  } else {
    showVersion();
    showUnknown();
  }
}

// ---------------------------------------------------------------------------
// Reading

INTEGER RecordReader::offset() {
  INTEGER pos = -1;
  // An advance by 0 asks for the position without moving.
  IADVFIL(h_, 0, pos);
  return pos;
}

long long RecordReader::remaining() {
  const INTEGER pos = offset();
  // A position that cannot be told leaves 0 remaining, so any later positive read, skip or take
  // fails.
  return pos < 0 ? 0 : std::max<long long>(0, size_ - pos);
}

INTEGER RecordReader::reached() { return reached_ >= 0 ? reached_ : offset(); }

bool RecordReader::failed(INTEGER start, long long n) {
  // A short read stops at the end of the file at the latest.
  if (start >= 0) reached_ = static_cast<INTEGER>(std::min<long long>(size_, start + std::max(0LL, n)));
  return false;
}

bool RecordReader::read(void* dst, INTEGER n, bool text) {
  if (n < 0) return false;
  if (n == 0) return true;
  const INTEGER start = offset();
  const INTEGER r = text ? IREDFIL(h_, static_cast<char*>(dst), n) : JREDFIL(h_, dst, n);
  // R is the count not read: n 20 and r 5 mean 15 bytes arrived, and reached becomes start + 15.
  return r == 0 || failed(start, static_cast<long long>(n) - std::max<INTEGER>(r, 0));
}

bool RecordReader::readHeader(RecordHeader& H) {
  char b[DB_HEADER_BYTES];
  // The previous tag is placed in the buffer first, so tag bytes a short read does not reach keep
  // their old value.
  std::memcpy(b, H.TAG.c, DB_TAG_BYTES);
  const INTEGER start = offset();
  const INTEGER r = IREDFIL(h_, b, DB_HEADER_BYTES);
  // The tag takes whatever part of it was read.
  std::memcpy(H.TAG.c, b, DB_TAG_BYTES);
  if (r != 0) return failed(start, DB_HEADER_BYTES - std::max<INTEGER>(r, 0));
  H.IVERS = getInt(b + 8);
  H.INDEX = getInt(b + 12);
  H.LENGTH = getInt(b + 16);
  return true;
}

bool RecordReader::holds(long long n) {
  if (n >= 0 && n <= remaining()) return true;
  return failed(offset(), n);
}

bool RecordReader::skip(INTEGER n) {
  if (n < 0) return false;
  // Checked before moving, so a skip never goes past the end.
  if (n > remaining()) return failed(offset(), n);
  if (n == 0) return true;
  INTEGER pos = 0;
  return IADVFIL(h_, n, pos) == 0;
}

bool RecordReader::take(void* dst, INTEGER capacity, INTEGER length, bool text) {
  if (length < 0) return false;
  if (length > remaining()) return failed(offset(), length);
  // A negative capacity counts as 0, and the whole payload is then skipped.
  const INTEGER n = std::min(std::max(capacity, 0), length);
  return read(dst, n, text) && skip(length - n);
}

long long RecordReader::skipZeroHeaders() {
  const INTEGER start = offset();
  if (start < 0) return 0;
  // The zero bytes from START on, counted a block at a time up to the first
  // byte that is not zero, the end of the file (or of the offsets the file
  // layer can name) or a read that breaks off. A hole of a sparse file is
  // zeros the system does not store: it is passed over without reading it.
  const long long end = std::min<long long>(size_, INT_MAX);
  std::vector<char> block(std::size_t{1} << 20);
  long long zeros = 0;
  for (;;) {
    const long long at = start + zeros;
    if (at >= end) break;
    // Bytes before the offset the kit names as the next data are counted as zeros without reading
    // them.
    const long long data = std::min(KitFileDataFrom(h_, at), end);
    if (data > at) {
      zeros += data - at;
      continue;
    }
    const auto want = static_cast<INTEGER>(std::min<long long>(end - at, static_cast<long long>(block.size())));
    if (ISETFIL(h_, static_cast<INTEGER>(at)) != 0) break;
    const INTEGER r = IREDFIL(h_, block.data(), want);
    // R is the count not read: 0 or less means the whole block arrived, more than WANT counts as
    // nothing read.
    const INTEGER got = r <= 0 ? want : r <= want ? want - r : 0;
    const char* first = block.data();
    const char* last = first + got;
    const char* nonZero = std::find_if(first, last, [](char ch) { return ch != 0; });
    zeros += nonZero - first;
    // Stops at the first nonzero byte or at a block that came back short.
    if (nonZero != last || got < want) break;
  }
  // Example: 45 zero bytes make 2 headers; the file is set to start + 40, and the last 5 zero
  // bytes are left to read as a short header.
  const long long headers = zeros / DB_HEADER_BYTES;
  ISETFIL(h_, static_cast<INTEGER>(start + headers * DB_HEADER_BYTES));
  return headers;
}

bool SkipUnknownRecord(RecordReader& in, const RecordHeader& H, const RecordTag& last, SkippedRecords& skipped) {
  if (!in.skip(H.LENGTH)) {
    skipped.unknown(H.TAG, last);
    return false;
  }
  // The zero header just read counts as one, plus each zero header after it.
  skipped.unknown(H.TAG, last, 1 + (H.zero() ? in.skipZeroHeaders() : 0));
  return true;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// Done when PUT wrote everything (a shortfall of 0), else the write error.
FileOutcome written(INTEGER ihandle, INTEGER shortfall) {
  FileOutcome out;
  if (shortfall != 0) out.fail(WriteErrorText(ihandle, shortfall));
  return out;
}

}  // namespace

FileOutcome WriteBytes(INTEGER ihandle, const void* p, INTEGER n, bool text) {
  return written(ihandle, put(ihandle, p, n, text));
}

FileOutcome WriteHeader(INTEGER ihandle, std::string_view tag, INTEGER index, INTEGER length) {
  char b[DB_HEADER_BYTES];
  const RecordTag t(tag);
  std::memcpy(b, t.c, DB_TAG_BYTES);
  putInt(b + 8, DB_VERSION);
  putInt(b + 12, index);
  putInt(b + 16, length);
  return written(ihandle, put(ihandle, b, DB_HEADER_BYTES, true));
}

FileOutcome WriteRecord(INTEGER ihandle, std::string_view tag, INTEGER index, const void* p, INTEGER have,
                        INTEGER length, bool text) {
  if (FileOutcome out = WriteHeader(ihandle, tag, index, length); !out.done()) return out;
  // Example: 10 values held (40 bytes) for a count of 12 (48 bytes) writes 40 bytes from P and 8
  // zero bytes.
  const INTEGER n = std::clamp<INTEGER>(have, 0, length);
  // A short payload returns at once, so no padding follows a failed write.
  if (INTEGER r = put(ihandle, p, n, text); r != 0) return written(ihandle, r);
  // Zeros for what the array does not hold.
  static const char zeros[256] = {};
  // The padding goes out in pieces of at most 256 bytes from a static zero block.
  for (INTEGER left = length - n; left > 0;) {
    const INTEGER k = std::min<INTEGER>(left, sizeof zeros);
    if (INTEGER r = put(ihandle, zeros, k, true); r != 0) return written(ihandle, r);
    left -= k;
  }
  return {};
}

std::string WriteErrorText(INTEGER ihandle, INTEGER result) {
  INTEGER pos = -1;
  IADVFIL(ihandle, 0, pos);
  return "WRITE ERROR AT BYTE " + FormatIw(pos, 8) + ": " + FormatIw(result, 8);
}

void SetDatabaseWriteLimit(long long limit) { gWriteLimit = limit; }

INTEGER OpenDatabaseFile(std::string_view path) {
  // Refused only under the test switch; otherwise the handle is whatever IOPNFIL gives.
  return writable(std::filesystem::path(path)) ? IOPNFIL(path) : -1;
}

INTEGER MakeDatabaseFile(std::string_view target, std::string& cause) {
  const std::filesystem::path p(target);
  // A bare file name is checked against the current folder.
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  if (!writable(folder)) {
    // Given the system's wording for a denied access, as a refusal by the system would be
    // reported.
    cause = std::strerror(EACCES);
    return -1;
  }
  int h = -1;
  IFileOpenReplacing(target, h);
  // H stays -1 when the open fails, and the kit supplies the cause's words.
  if (h < 0) KitFileErrorText(cause);
  return h;
}

void SetDatabasePermissionsEnforced(bool on) { gPermissionsEnforced = on; }

}  // namespace korveld
