/*
 * Tests the byte-level file layer: the open modes, reads and writes that report the bytes they did
 * not move, 4-byte array transfers of exactly N bytes, seeks that return 0 or -1, the 20-byte
 * record header, and the byte-swap and nibble-splitting helpers. In the expectations a call that
 * fails with a system error, for the wrong mode or a closed handle, returns the requested count
 * plus one (5 bytes asked gives 6, 8 gives 9). Success returns 0, or the shortfall when the file
 * ends first.
 */
#include "WBRKLib/FileHand.h"
#include "support/ScriptFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace korveld;
using FileHand = ScriptTest;

namespace {

using testfiles::writeFile;
using testfiles::contents;

}  // namespace

// Opening a missing file fails without creating it, and a blank name fails. MAKEFIL trims the
// surrounding blanks from " full.dat ". The read-write open of a read-only file is checked only
// when not running as root, because root bypasses the permission bits.
TEST_F(FileHand, OpensByMode) {
  EXPECT_EQ(IOPNFIL("missing.dat"), -1);
  EXPECT_EQ(IOPNRLY("missing.dat"), -1);
  EXPECT_EQ(MAKEFIL("   "), -1);
  EXPECT_FALSE(std::filesystem::exists("missing.dat"));

  writeFile("full.dat", "contents");
  INTEGER h = MAKEFIL(" full.dat ");  // empties an existing file
  ASSERT_GE(h, 0);
  EXPECT_EQ(ICLSFIL(h), 0);
  EXPECT_EQ(contents("full.dat"), "");
  EXPECT_EQ(ICLSFIL(h), 0);  // closing twice: still 0

  writeFile("ro.dat", "x");
  std::filesystem::permissions("ro.dat", std::filesystem::perms::owner_read);
  h = IOPNRLY("ro.dat");
  EXPECT_GE(h, 0);
  ICLSFIL(h);
  if (::geteuid() != 0) {
    EXPECT_EQ(IOPNFIL("ro.dat"), -1);  // how the database tells a read-only file
  }
}

// IADVFIL with an offset of 0 reports the current position in p. A count of 0 or below moves
// nothing and returns 0. Asking for 100 bytes of a 40-byte file returns 60 and leaves buf from
// index 40 on untouched.
TEST_F(FileHand, ReadsReturnTheBytesNotRead) {
  std::string bytes(40, '\0');
  for (int i = 0; i < 40; ++i) bytes[i] = static_cast<char>('A' + i % 26);
  writeFile("in.dat", bytes);
  INTEGER h = IOPNRLY("in.dat");
  ASSERT_GE(h, 0);
  INTEGER p = 99;
  EXPECT_EQ(IADVFIL(h, 0, p), 0);
  EXPECT_EQ(p, 0);

  char buf[100];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(IREDFIL(h, buf, 0), 0);
  EXPECT_EQ(IREDFIL(h, buf, -3), 0);
  EXPECT_EQ(ICREDFIL(h, buf, -3), 0);
  EXPECT_EQ(IREDFIL(h, buf, 100), 60);
  EXPECT_EQ(std::string(buf, 40), bytes);
  EXPECT_EQ(buf[40], '#');
  EXPECT_EQ(buf[99], '#');
  EXPECT_EQ(IREDFIL(h, buf, 8), 8);  // at the end

  // At position 38 only 2 of the 40 bytes are left, so a request for 4 bytes returns a shortfall
  // of 2.
  ASSERT_EQ(ISETFIL(h, 38), 0);
  EXPECT_EQ(ICREDFIL(h, buf, 4), 2);
  EXPECT_EQ(IRITFIL(h, "zz", 2), 3);  // read-only: a system error
  ICLSFIL(h);

  h = MAKEFIL("out.dat");
  EXPECT_EQ(IREDFIL(h, buf, 5), 6);  // write-only: a system error
  EXPECT_EQ(JREDFIL(h, reinterpret_cast<REAL*>(buf), 8), 9);
  ICLSFIL(h);
  EXPECT_EQ(IREDFIL(h, buf, 4), 5);  // closed handle
}

// The J routines move exactly N bytes even when N is not a multiple of 4. Writing 6 bytes of ints
// stores word 0 and the low two bytes of word 1, so the file holds 8 + 8 + 6 bytes. On the read
// back only 6 bytes are left for the 8 requested, so 2 is returned and the upper half of ii[1]
// keeps its -1 bytes.
TEST_F(FileHand, FourByteArraysMoveExactlyNBytes) {
  INTEGER h = MAKEFIL("words.dat");
  const REAL r[2] = {1.0f, -2.5f};
  const INTEGER logicals[2] = {LTRUE, LFALSE};
  const INTEGER ints[2] = {0x04030201, 0x08070605};
  EXPECT_EQ(JRITFIL(h, r, 8), 0);
  EXPECT_EQ(JRITFIL3(h, logicals, 8), 0);
  EXPECT_EQ(JRITFIL2(h, ints, 6), 0);  // not a multiple of 4
  EXPECT_EQ(JRITFIL2(h, ints, 0), 0);
  ICLSFIL(h);
  const std::string expected = std::string("\x00\x00\x80\x3f\x00\x00\x20\xc0", 8) +
                               std::string("\xff\xff\xff\xff\x00\x00\x00\x00", 8) +
                               std::string("\x01\x02\x03\x04\x05\x06", 6);
  EXPECT_EQ(contents("words.dat"), expected);

  h = IOPNFIL("words.dat");
  REAL rr[2] = {};
  INTEGER ll[2] = {};
  INTEGER ii[2] = {-1, -1};
  EXPECT_EQ(JREDFIL(h, rr, 8), 0);
  EXPECT_EQ(JREDFIL3(h, ll, 8), 0);
  EXPECT_EQ(JREDFIL2(h, ii, 8), 2);  // 6 bytes left
  EXPECT_EQ(rr[1], -2.5f);
  EXPECT_TRUE(fromStored(ll[0]));
  EXPECT_FALSE(fromStored(ll[1]));
  EXPECT_EQ(ii[0], 0x04030201);
  EXPECT_EQ(ii[1], static_cast<INTEGER>(0xFFFF0605u));  // the rest of the array unchanged
  ICLSFIL(h);
}

// A relative move from 6 by -2 lands at 4, so the next byte read is '4'. Moving before the start
// fails and sets p to -1. Seeking past the end succeeds, and the position then reads back as 50.
TEST_F(FileHand, SeeksReturnZeroOrMinusOne) {
  writeFile("s.dat", "0123456789");
  INTEGER h = IOPNFIL("s.dat");
  INTEGER p = 0;
  EXPECT_EQ(ISETFIL(h, 6), 0);
  EXPECT_EQ(IADVFIL(h, -2, p), 0);
  EXPECT_EQ(p, 4);
  char c = 0;
  IREDFIL(h, &c, 1);
  EXPECT_EQ(c, '4');
  EXPECT_EQ(IADVFIL(h, -100, p), -1);
  EXPECT_EQ(p, -1);
  EXPECT_EQ(ISETFIL(h, -1), -1);
  EXPECT_EQ(ISETFIL(h, 50), 0);  // past the end
  EXPECT_EQ(IADVFIL(h, 0, p), 0);
  EXPECT_EQ(p, 50);
  ICLSFIL(h);
  EXPECT_EQ(ISETFIL(h, 0), -1);
  EXPECT_EQ(IADVFIL(h, 0, p), -1);
}

// After the 8-byte file tag, each header is an 8-character tag padded with blanks followed by
// three 32-bit little-endian integers: 8 + 20 + 20 = 48 bytes. On a read-only handle the tag write
// fails first and returns 9, and the file keeps its 48 bytes.
TEST_F(FileHand, RecordHeaderIsTwentyLittleEndianBytes) {
  INTEGER h = MAKEFIL("db.dat");
  EXPECT_EQ(IRITFIL(h, "KRVLFile", 8), 0);
  EXPECT_EQ(IRITHEAD(h, "ENDFILE ", 1, 0, 0), 0);
  EXPECT_EQ(IRITHEAD(h, "PFLHEAD", 3, -2, 0x01020304), 0);  // a short tag is padded
  ICLSFIL(h);
  EXPECT_EQ(contents("db.dat"), std::string("KRVLFile"
                                             "ENDFILE \x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                             "PFLHEAD \x03\x00\x00\x00\xfe\xff\xff\xff\x04\x03\x02\x01",
                                             48));

  // The first failing write ends the header.
  h = IOPNRLY("db.dat");
  EXPECT_EQ(IRITHEAD(h, "ENDFILE ", 1, 0, 0), 9);
  ICLSFIL(h);
  EXPECT_EQ(contents("db.dat").size(), 48u);
}

TEST(FileHandBytes, SwapsAndNibbles) {
  unsigned char b4[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  F4SWAP(b4, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b4), 8), std::string("\4\3\2\1\10\7\6\5", 8));
  F8SWAP(b4, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b4), 8), std::string("\5\6\7\10\1\2\3\4", 8));
  I2SWAP(b4, 3);  // the last two bytes stay
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b4), 8), std::string("\6\5\10\7\2\1\3\4", 8));
  F4SWAP(b4, 0);

  struct Case {
    unsigned char b1, b2;
    INTEGER out[4];
  } cases[] = {
      {0x00, 0x00, {0, 0, 0, 0}},
      {0x7F, 0x80, {-1, 7, 0, -8}},
      {0x18, 0xFF, {-8, 1, -1, -1}},
      {0x21, 0x43, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    const char b[2] = {static_cast<char>(c.b1), static_cast<char>(c.b2)};
    INTEGER out[4] = {99, 99, 99, 99};
    SPLEXP(b, out);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.out[i]) << std::hex << int(c.b1) << " " << int(c.b2) << " #" << i;
  }
}
