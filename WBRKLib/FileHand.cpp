/*
 * Turns the kit's file calls, which report how many bytes they moved, into results that count the
 * bytes not moved, and keeps the file's 4-byte words little-endian on any host. Byte reads and
 * writes pass bytes through unchanged. Word reads and writes reverse each 4-byte group on a
 * big-endian host: after reading, or on a copy before writing. The header writer is built on the
 * byte and word writers and stops at the first short write. The regular-file gates collect their
 * texts in a FileOutcome, except the two-argument form, which shows it at once.
 */
#include "WBRKLib/FileHand.h"

#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace korveld {
namespace {

constexpr bool kBigEndianHost = std::endian::native == std::endian::big;

// The handle starts at -1, so a kit call that leaves it unset reads as a failed open; any negative
// handle becomes -1.
INTEGER openMode(std::string_view name, int mode) {
  int handle = -1;
  IFileOpen(name, mode, handle);
  return handle < 0 ? -1 : handle;
}

// Bytes not transferred, from the kit's count.
INTEGER notDone(INTEGER nbytes, int count) { return count < 0 ? nbytes + 1 : nbytes - count; }

// A negative kit count means a system error, giving nbytes + 1. For example, asking for 16 bytes
// gives 17 on error, and 6 when only 10 bytes arrive.
INTEGER readBytes(INTEGER ihandle, char* buf, INTEGER nbytes) {
  if (nbytes <= 0) return 0;
  int nread = 0;
  IFileReadChar(ihandle, buf, nbytes, nread);
  return notDone(nbytes, nread);
}

// Only whole words actually read are reversed. If 10 bytes arrive, the first 2 words are swapped
// and the 2 trailing bytes stay as read.
INTEGER readWords(INTEGER ihandle, void* a, INTEGER nbytes) {
  if (nbytes <= 0) return 0;
  int nread = 0;
  IFileRead(ihandle, a, nbytes, nread);
  if constexpr (kBigEndianHost) {
    if (nread > 0) F4SWAP(a, nread / 4);
  }
  return notDone(nbytes, nread);
}

INTEGER writeWords(INTEGER ihandle, const void* a, INTEGER nbytes) {
  if (nbytes <= 0) return 0;
  int nwritten = 0;
  if constexpr (kBigEndianHost) {
    // The caller's buffer is const, so the swap works on a copy. Trailing bytes of a count that is
    // not a multiple of 4 go out unswapped.
    std::vector<char> copy(static_cast<const char*>(a), static_cast<const char*>(a) + nbytes);
    F4SWAP(copy.data(), nbytes / 4);
    IFileWrite(ihandle, copy.data(), nbytes, nwritten);
  } else {
    IFileWrite(ihandle, a, nbytes, nwritten);
  }
  return notDone(nbytes, nwritten);
}

void reverseEach(void* a, INTEGER n, std::size_t size) {
  auto* p = static_cast<unsigned char*>(a);
  for (INTEGER i = 0; i < n; ++i, p += size) std::reverse(p, p + size);
}

}  // namespace

// Anything either kit test finds at PATH that is not a regular file gets the failure text.
// Otherwise the result is false and OUT is untouched.
bool CheckRegularFile(std::string_view path, std::string_view shown, FileOutcome& out) {
  if (KitRegularFile(path)) return true;
  if (KitFileExists(path) || KitPathCheck(path))
    out.fail("CANNOT OPEN FILE: " + std::string(shown) + "\r\nNOT A REGULAR FILE!");
  return false;
}

bool CheckRegularFile(std::string_view path, std::string_view shown) {
  FileOutcome out;
  const bool regular = CheckRegularFile(path, shown, out);
  ShowFileOutcome(out);
  return regular;
}

bool CheckReadFile(std::string_view PATH, std::string_view SHOWN, FileOutcome& OUT) {
  // An empty or all-blank PATH cancels without a message, since there is no name to show.
  if (PATH.find_first_not_of(' ') == std::string_view::npos) {
    OUT.cancel();
    return false;
  }
  if (KitRegularFile(PATH)) return true;
  // SHOWN loses blanks on both sides before it goes into the message; an all-blank SHOWN leaves
  // the name empty.
  const std::size_t first = SHOWN.find_first_not_of(' ');
  const std::string shown(first == std::string_view::npos
                              ? std::string_view()
                              : SHOWN.substr(first, SHOWN.find_last_not_of(' ') - first + 1));
  if (KitFileExists(PATH) || KitPathCheck(PATH)) OUT.fail("CANNOT OPEN FILE: " + shown + "\r\nNOT A REGULAR FILE!");
  else OUT.fail("FILE NOT FOUND: " + shown);
  return false;
}

std::string FileTooLargeText(long long SIZE) {
  return "FILE TOO LARGE: " + std::to_string(SIZE) + " BYTES (AT MOST " + std::to_string(MAX_FILE_BYTES) + ")";
}

INTEGER IOPNFIL(std::string_view name) { return openMode(name, 2); }
INTEGER IOPNRLY(std::string_view name) { return openMode(name, 0); }
INTEGER MAKEFIL(std::string_view name) { return openMode(name, 1); }

INTEGER ICLSFIL(INTEGER ihandle) {
  KitFileClose(ihandle);
  return 0;
}

INTEGER IREDFIL(INTEGER ihandle, char* cbuf, INTEGER nbytes) { return readBytes(ihandle, cbuf, nbytes); }
INTEGER ICREDFIL(INTEGER ihandle, char* cbuf, INTEGER nbytes) {
  // Clamping a negative count to 0 gives the same answer as IREDFIL: 0, with nothing read.
  return readBytes(ihandle, cbuf, std::max<INTEGER>(nbytes, 0));
}

INTEGER IRITFIL(INTEGER ihandle, const char* cbuf, INTEGER nbytes) {
  if (nbytes <= 0) return 0;
  int nwritten = 0;
  IFileWriteChar(ihandle, cbuf, nbytes, nwritten);
  return notDone(nbytes, nwritten);
}

INTEGER JREDFIL(INTEGER ihandle, REAL* a, INTEGER nbytes) { return readWords(ihandle, a, nbytes); }
INTEGER JREDFIL2(INTEGER ihandle, INTEGER* a, INTEGER nbytes) { return readWords(ihandle, a, nbytes); }
INTEGER JREDFIL3(INTEGER ihandle, INTEGER* a, INTEGER nbytes) { return readWords(ihandle, a, nbytes); }
INTEGER JREDFIL(INTEGER ihandle, void* a, INTEGER nbytes) { return readWords(ihandle, a, nbytes); }

INTEGER JRITFIL(INTEGER ihandle, const REAL* a, INTEGER nbytes) { return writeWords(ihandle, a, nbytes); }
INTEGER JRITFIL2(INTEGER ihandle, const INTEGER* a, INTEGER nbytes) { return writeWords(ihandle, a, nbytes); }
INTEGER JRITFIL3(INTEGER ihandle, const INTEGER* a, INTEGER nbytes) { return writeWords(ihandle, a, nbytes); }
INTEGER JRITFIL(INTEGER ihandle, const void* a, INTEGER nbytes) { return writeWords(ihandle, a, nbytes); }

// Origin 0 counts from the start. The kit hands back the resulting offset in the same variable,
// and a negative value there means failure.
INTEGER ISETFIL(INTEGER ihandle, INTEGER pos) {
  int offset = pos;
  IFileSeek(ihandle, offset, 0);
  return offset < 0 ? -1 : 0;
}

// Origin 1 moves relative to the current position. The offset comes back as the new absolute
// position, so n = 0 yields where the file stands.
INTEGER IADVFIL(INTEGER ihandle, INTEGER n, INTEGER& newpos) {
  int offset = n;
  IFileSeek(ihandle, offset, 1);
  newpos = offset < 0 ? -1 : offset;
  return newpos < 0 ? -1 : 0;
}

// The header is 20 bytes. A tag such as "PROF" is written with four trailing blanks, a longer tag
// keeps only its first 8 characters, and the integers go through the word writer so they are
// stored little-endian.
INTEGER IRITHEAD(INTEGER ihandle, std::string_view tag, INTEGER i1, INTEGER i2, INTEGER i3) {
  char t[8];
  std::fill(t, t + 8, ' ');
  std::memcpy(t, tag.data(), std::min<std::size_t>(tag.size(), 8));
  if (INTEGER r = IRITFIL(ihandle, t, 8); r != 0) return r;
  for (INTEGER v : {i1, i2, i3})
    if (INTEGER r = JRITFIL2(ihandle, &v, 4); r != 0) return r;
  return 0;
}

void F4SWAP(void* a, INTEGER n) { reverseEach(a, n, 4); }
void F8SWAP(void* a, INTEGER n) { reverseEach(a, n, 8); }
void I2SWAP(void* a, INTEGER n) { reverseEach(a, n, 2); }

// For example, byte 0x9A gives low nibble 10, which becomes -6, and high nibble 9, which becomes
// -7.
void SPLEXP(const char* b, INTEGER* out) {
  // A nibble n of 0..15 as two's complement 4 bits: n - 16 from 8 on.
  auto nibble = [](unsigned v) { return static_cast<INTEGER>(v >= 8 ? static_cast<int>(v) - 16 : static_cast<int>(v)); };
  for (int i = 0; i < 2; ++i) {
    const auto byte = static_cast<unsigned char>(b[i]);
    out[2 * i] = nibble(byte & 0x0Fu);
    out[2 * i + 1] = nibble(byte >> 4);
  }
}

}  // namespace korveld
