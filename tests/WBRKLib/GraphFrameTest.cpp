/*
 * Checks GraphFrame as a stored record of four-byte words: each named field sits at byte 4 * (word
 * - 1), logical words store -1 for true and 0 for false but read only bit 0, and reserved and
 * other words pass through a byte copy unchanged.
 */
#include "WBRKLib/GraphFrame.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using namespace korveld;

TEST(GraphFrameRecord, StoredLayout) {
  // 148 bytes is 37 words of 4 bytes.
  EXPECT_EQ(sizeof(GraphFrame), 148u);
  struct Word {
    const char* name;
    std::size_t offset;
    int word;  // 1-based stored word
  };
  const Word words[] = {
      {"XORG", offsetof(GraphFrame, XORG), 1},         {"YORG", offsetof(GraphFrame, YORG), 2},
      {"XSTEP", offsetof(GraphFrame, XSTEP), 7},       {"XINT", offsetof(GraphFrame, XINT), 9},
      {"TICKMAX", offsetof(GraphFrame, TICKMAX), 13},  {"LABELEXT", offsetof(GraphFrame, LABELEXT), 16},
      {"YCLIPMAX", offsetof(GraphFrame, YCLIPMAX), 20}, {"NX", offsetof(GraphFrame, NX), 21},
      {"ISYMB", offsetof(GraphFrame, ISYMB), 25},      {"RESV27", offsetof(GraphFrame, RESV27), 27},
      {"XLOG", offsetof(GraphFrame, XLOG), 28},        {"LNOBREAK", offsetof(GraphFrame, LNOBREAK), 32},
      {"LXLABTOP", offsetof(GraphFrame, LXLABTOP), 37},
  };
  for (const Word& w : words) {
    SCOPED_TRACE(w.name);
    // For example, LXLABTOP is word 37 at byte 144, the record's last word.
    EXPECT_EQ(w.offset, static_cast<std::size_t>(4 * (w.word - 1)));
  }
}

TEST(GraphFrameRecord, LogicalWordsStoreMinusOneAndReadTheLowestBit) {
  GraphFrame g;
  EXPECT_FALSE(g.XLOG);
  g.XLOG = true;
  g.LTHIN = false;
  EXPECT_TRUE(g.XLOG);
  EXPECT_EQ(g.XLOG.word, -1);
  EXPECT_EQ(g.LTHIN.word, 0);

  // A block read from a file: only bit 0 decides.
  unsigned char block[148] = {};
  // Read as XLOG, YLOG, LTICKMAX and LSYMOPT: 1 and 3 have bit 0 set, while 2 and -2 do not.
  const std::int32_t stored[] = {1, 2, -2, 3};  // words 28..31
  std::memcpy(block + 4 * 27, stored, sizeof stored);
  std::memcpy(&g, block, sizeof g);
  EXPECT_TRUE(g.XLOG);
  EXPECT_FALSE(g.YLOG);
  EXPECT_FALSE(g.LTICKMAX);
  EXPECT_TRUE(g.LSYMOPT);
  // Reserved and other words travel unchanged.
  g.RESV26 = 0x12345678;
  g.XORG = 2.5f;
  unsigned char out[148];
  std::memcpy(out, &g, sizeof out);
  std::int32_t w26 = 0;
  float w1 = 0;
  // Byte 4 * 25 = 100 begins word 26, RESV26.
  std::memcpy(&w26, out + 4 * 25, 4);
  std::memcpy(&w1, out, 4);
  EXPECT_EQ(w26, 0x12345678);
  EXPECT_EQ(w1, 2.5f);
}
