/*
 * Checks the file format table: rows come in id order, each id looks up its own row, names are
 * unique, and each row has a filter ending in a bar and a title.
 */
#include "io/FileFormats.h"

#include <gtest/gtest.h>

#include <set>

using namespace korveld;

TEST(FileFormatTable, OneRowPerFormatInIdOrderWithSelectorWords) {
  std::set<std::string_view> names;
  int i = 0;
  for (const FileFormat& f : FileFormats()) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(static_cast<int>(f.id), i++);
    EXPECT_EQ(&FileFormatOf(f.id), &f);
    EXPECT_TRUE(names.insert(f.name).second);
    // "text|*.EXT|": a description, a pattern and the closing bar.
    EXPECT_NE(f.filter.find("|*."), std::string_view::npos);
    EXPECT_EQ(f.filter.back(), '|');
    EXPECT_FALSE(f.title.empty());
  }
}
