// The XYZ scatter import.
#include "app/FileCommands.h"
#include "io/ScatterImport.h"

#include "display/ScatterSet.h"
#include "kit/Kit.h"
#include "kit/script/ScriptBackend.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <fstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

enum { OK = 1, Cancel = 2, ScatterColumns = 151 };

using V = std::vector<float>;

class ScatterImport : public ScriptTest {
protected:
  Settings S;
  ScatterSet SC;
  int status = 99;

  void import(const std::string& path, std::string_view code = "Grav") {
    script->answerFile(path);
    script->answerDialog(ScatterColumns, OK);
    ImportScatterData(SC, code, S, status);
  }
};

TEST_F(ScatterImport, FourAndFiveColumnRowsWithATitleAndMissingWords) {
  // A title row, four-column rows (no topography), a five-column row, a row
  // of three words (its data missing, said once), a row without its easting,
  // commas and tabs as separators, and a last row without a line end.
  const std::string path = write("PTS.XYZ",
                                 "X Y Z GRAV\n"
                                 "100 200 10 1.5\n"
                                 "110,210,11,1.6\r\n"
                                 "120\t220 12 1.7 99\n"
                                 "\n"
                                 "130 230 13\n"
                                 "* 240 14 1.9\n"
                                 "140 250 15 2.0 7 extra words");
  script->answerBox(1);
  import(path);
  EXPECT_EQ(messages(), std::vector<std::string>{"NO WORD IN COLUMN    4 ON LINE    6 OF PTS.XYZ; READ AS MISSING"});
  ASSERT_EQ(status, 0);
  EXPECT_EQ(script->selections.at(0).title, "ASCII Scatter Data File");
  EXPECT_EQ(script->selections.at(0).flags, 42);
  EXPECT_EQ(script->selections.at(0).filters.at(0).patterns, (std::vector<std::string>{"*.XYZ", "*.DAT", "*.TXT"}));
  ASSERT_EQ(SC.NSCAT, 5);
  EXPECT_EQ(SC.SCEAST.vec(), (V{100, 110, 120, 130, 140}));
  EXPECT_EQ(SC.SCNORTH.vec(), (V{200, 210, 220, 230, 250}));
  EXPECT_EQ(SC.SCELEV.vec(), (V{10, 11, 12, 13, 15}));
  EXPECT_EQ(SC.SCDATA.vec(), (V{1.5f, 1.6f, 1.7f, MISSING, 2.0f}));
  EXPECT_EQ(SC.SCTOPO.vec(), (V{0, 0, 99, 0, 7}));

  // A second file replaces the set as a whole; chosen columns are kept.
  script->answerFile(write("B.DAT", "1 2 3 4 5\n"));
  script->answerDialog(ScatterColumns, OK, [] {
    WDialogPutInteger(1275, 2);  // easting from column 2
    WDialogPutInteger(1277, 1);  // northing from column 1
    WDialogPutInteger(1281, 0);  // no elevation
  });
  ImportScatterData(SC, "Mag ", S, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(S.EastingScatter, 2);
  EXPECT_EQ(S.NorthingScatter, 1);
  ASSERT_EQ(SC.NSCAT, 1);
  EXPECT_EQ(SC.SCEAST.vec(), V{2});
  EXPECT_EQ(SC.SCNORTH.vec(), V{1});
  EXPECT_EQ(SC.SCELEV.vec(), V{0});
  EXPECT_EQ(SC.SCDATA.vec(), V{4});
}

// Rows with fewer words than the chosen columns: a row without its easting
// or northing is no point, a missing elevation or data word is the missing
// value; the first column lacked is named once, and a file whose rows all
// lack a coordinate leaves the set as it was.
TEST_F(ScatterImport, RowsTooShortForTheChosenColumns) {
  const std::string dropped = "; ROWS WITHOUT IT NOT READ", missing = "; READ AS MISSING";
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> messages;
    V east, elev, data;  // no EAST: the set stays as it was
  } cases[] = {
      {"three words", "1 2 3\n4 5 6\n", {"NO WORD IN COLUMN    4 ON LINE    1 OF F.XYZ" + missing}, V{1, 4},
       V{3, 6}, V{MISSING, MISSING}},
      {"two words", "1 2\n", {"NO WORD IN COLUMN    3 ON LINE    1 OF F.XYZ" + missing}, V{1}, V{MISSING},
       V{MISSING}},
      {"one word", "1\n2\n", {"NO WORD IN COLUMN    2 ON LINE    1 OF F.XYZ" + dropped, "NO DATA FOUND"}, {}, {}, {}},
      {"a title, then short rows", "EAST NORTH\n1 2 3 4\n7\n8 9 10\n",
       {"NO WORD IN COLUMN    2 ON LINE    3 OF F.XYZ" + dropped}, V{1, 8}, V{3, 10}, V{4, MISSING}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScatterSet set;
    set.NSCAT = 1;
    ASSERT_TRUE(set.SCEAST.allocate(1));
    set.SCEAST(1) = 77;
    const FileOutcome out = ReadScatterFile(write("F.XYZ", c.text), set, S);
    EXPECT_EQ(out.texts(), c.messages);
    if (c.east.empty()) {
      EXPECT_TRUE(out.failed());
      EXPECT_EQ(set.NSCAT, 1);
      EXPECT_EQ(set.SCEAST(1), 77.0f);
      continue;
    }
    ASSERT_TRUE(out.done());
    EXPECT_EQ(set.SCEAST.vec(), c.east);
    EXPECT_EQ(set.SCELEV.vec(), c.elev);
    EXPECT_EQ(set.SCDATA.vec(), c.data);
  }
}

TEST_F(ScatterImport, ManyPointsAreAllKept) {
  // More points than the column dialog's line count suggests (no line end
  // at all but CR) are never stored past the arrays: the set grows.
  std::string text;
  for (int i = 0; i < 700; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + " 0 " + std::to_string(i % 7) + "\r";
  import(write("CR.TXT", text));
  // CR alone ends no line: the whole file is one line of up to 1024
  // characters, whose first four words make one point.
  ASSERT_EQ(status, 0);
  EXPECT_EQ(SC.NSCAT, 1);

  text.clear();
  for (int i = 0; i < 700; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + " 0 " + std::to_string(i % 7) + "\n";
  import(write("MANY.XYZ", text));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(SC.NSCAT, 700);
  EXPECT_EQ(SC.SCEAST(700), 699.0f);
  EXPECT_EQ(SC.SCNORTH(700), 1398.0f);
}

TEST_F(ScatterImport, BadFilesKeepThePointsAndSaySo) {
  import(write("GOOD.XYZ", "1 2 3 4\n5 6 7 8\n"));
  ASSERT_EQ(SC.NSCAT, 2);
  const std::string dir = tempDir().string();
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> messages;
  } cases[] = {
      {"no numbers", write("TEXT.XYZ", "EAST NORTH ELEV GRAV\nA B C D\n"), {"NO DATA FOUND"}},
      {"one column", write("ONE.XYZ", "1\n2\n3\n"),
       {"NO WORD IN COLUMN    2 ON LINE    1 OF ONE.XYZ; ROWS WITHOUT IT NOT READ", "NO DATA FOUND"}},
      {"binary bytes", write("BIN.XYZ", std::string("\x00\x01\xff\xfe\x7f\x80\x10\x00\x00\xc3", 10)), {"NO DATA FOUND"}},
      {"empty file", write("EMPTY.XYZ", ""), {"FILE HAS NO LENGTH:EMPTY.XYZ", "NO DATA FOUND"}},
      {"missing file", dir + "/NONE.XYZ", {"FILE NOT FOUND: NONE.XYZ"}},
      {"folder", dir, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script->boxes.clear();
    script->answerFile(c.path);
    const bool dialog = c.messages.empty() || c.messages.back() == "NO DATA FOUND";
    for (std::size_t k = 0; k < (c.messages.empty() ? 1 : c.messages.size()); ++k) {
      if (dialog && k + 1 == c.messages.size()) script->answerDialog(ScatterColumns, OK);
      script->answerBox(1);
    }
    ImportScatterData(SC, "Grav", S, status);
    EXPECT_EQ(status, -1);
    if (!c.messages.empty()) {
      EXPECT_EQ(messages(), c.messages);
    } else {
      EXPECT_FALSE(messages().empty());
    }
    EXPECT_EQ(SC.NSCAT, 2);
    EXPECT_EQ(SC.SCDATA.vec(), (V{4, 8}));
  }

  // Cancel in the column dialog or the file selection: nothing read.
  script->boxes.clear();
  script->answerFile(write("C.XYZ", "9 9 9 9\n"));
  script->answerDialog(ScatterColumns, Cancel);
  ImportScatterData(SC, "Grav", S, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(SC.NSCAT, 2);
}

}  // namespace
