// Byte-oriented binary files over the kit's file routines: open, create,
// close, read and write exact byte counts, position, and the 20-byte tagged
// record header of the profile database.
//
// Results:
//  - opens: a handle >= 0, or -1 (missing file, read-only file for IOPNFIL,
//    no rights, blank name); names lose leading and trailing blanks only;
//  - reads and writes: the number of bytes NOT transferred: 0 complete,
//    1..nbytes short (end of file reached; the bytes read are in the buffer,
//    the rest of it is unchanged), nbytes + 1 when the system reported an
//    error. A negative count transfers nothing and gives 0;
//  - seeks: 0, or -1 on failure.
// Nothing here shows a message; a failing kit routine files the kit's own
// error report.
//
// The file is little-endian whatever the host: 4-byte arrays and the
// header's integers are stored least significant byte first (on a
// little-endian host the bytes are those in memory).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>
#include <string_view>

namespace korveld {

// The longest file the 32-bit signed byte offsets of this layer reach: the
// readers refuse a longer file, and the writers refuse to make one.
inline constexpr long long MAX_FILE_BYTES = 2147483647;
// The line that says why such a file is refused, after the message's first
// line naming it: "FILE TOO LARGE: " + SIZE + " BYTES (AT MOST 2147483647)".
std::string FileTooLargeText(long long SIZE);

// The readers' gate, asked before a file chosen for reading is touched: true
// when PATH names an existing regular file. Anything else that exists (a
// FIFO, a device, a socket, a folder) gives false after the information box
// "CANNOT OPEN FILE: " + SHOWN + line break + "NOT A REGULAR FILE!"; a
// missing file gives false without a message (each reader has its own).
// The opens below refuse such files as well, without the message.
bool CheckRegularFile(std::string_view path, std::string_view shown);
// The same gate for the readers, which show nothing themselves: true for a
// regular file; false with that message added to OUT as a failure for
// anything else that exists; false, OUT unchanged, for a missing file.
bool CheckRegularFile(std::string_view path, std::string_view shown, FileOutcome& out);

// The one gate every reader passes a file chosen for reading through before
// it touches it: true when PATH names an existing regular file. Otherwise
// false with OUT cancelled for a blank PATH (nothing to show), or failed
// with one of two messages naming SHOWN (blanks around it taken off):
// "FILE NOT FOUND: " + SHOWN when nothing of that name exists, and
// "CANNOT OPEN FILE: " + SHOWN + line break + "NOT A REGULAR FILE!" for
// anything else that exists (a folder, a FIFO, a device, a socket).
bool CheckReadFile(std::string_view PATH, std::string_view SHOWN, FileOutcome& OUT);

INTEGER IOPNFIL(std::string_view name);  // existing file, read and write
INTEGER IOPNRLY(std::string_view name);  // existing file, read only
INTEGER MAKEFIL(std::string_view name);  // create, or empty an existing file; write only
INTEGER ICLSFIL(INTEGER ihandle);        // always 0

INTEGER IREDFIL(INTEGER ihandle, char* cbuf, INTEGER nbytes);
// The same for a buffer whose declared length is NBYTES.
INTEGER ICREDFIL(INTEGER ihandle, char* cbuf, INTEGER nbytes);
INTEGER IRITFIL(INTEGER ihandle, const char* cbuf, INTEGER nbytes);

// Reads and writes of arrays of 4-byte elements: NBYTES bytes from the first
// element on (NBYTES need not be a multiple of 4). One operation with entries
// for real, integer and logical (stored -1 / 0) arrays, and one for any other
// 4-byte element type.
INTEGER JREDFIL(INTEGER ihandle, REAL* a, INTEGER nbytes);
INTEGER JREDFIL2(INTEGER ihandle, INTEGER* a, INTEGER nbytes);
INTEGER JREDFIL3(INTEGER ihandle, INTEGER* a, INTEGER nbytes);
INTEGER JREDFIL(INTEGER ihandle, void* a, INTEGER nbytes);
INTEGER JRITFIL(INTEGER ihandle, const REAL* a, INTEGER nbytes);
INTEGER JRITFIL2(INTEGER ihandle, const INTEGER* a, INTEGER nbytes);
INTEGER JRITFIL3(INTEGER ihandle, const INTEGER* a, INTEGER nbytes);
INTEGER JRITFIL(INTEGER ihandle, const void* a, INTEGER nbytes);

// To byte offset POS from the start.
INTEGER ISETFIL(INTEGER ihandle, INTEGER pos);
// By N bytes from the current position (negative: backwards); NEWPOS receives
// the new offset, -1 on failure. IADVFIL(h, 0, p) asks for the current offset.
INTEGER IADVFIL(INTEGER ihandle, INTEGER n, INTEGER& newpos);

// The record header: the 8 characters of TAG (a shorter tag padded with
// blanks), then I1, I2, I3 as 4-byte integers. Returns 0, or the first
// non-zero write result (nothing more is written after it).
INTEGER IRITHEAD(INTEGER ihandle, std::string_view tag, INTEGER i1, INTEGER i2, INTEGER i3);

// Byte order reversal in place of N elements of 4, 8 or 2 bytes.
void F4SWAP(void* a, INTEGER n);
void F8SWAP(void* a, INTEGER n);
void I2SWAP(void* a, INTEGER n);
// Two bytes B(1), B(2) into four signed 4-bit values (-8..7): OUT(1) low and
// OUT(2) high half of B(1), OUT(3) low and OUT(4) high half of B(2).
void SPLEXP(const char* b, INTEGER* out);

}  // namespace korveld
