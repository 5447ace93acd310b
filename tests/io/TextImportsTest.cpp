// The column-text profile import, the regional-field import and keyword
// values of header lines.
#include "app/FileCommands.h"
#include "io/AsciiProfileImport.h"
#include "io/ModelFile.h"
#include "io/KeywordValue.h"
#include "io/RegionalImport.h"

#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"
#include "support/TestFiles.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace korveld;

namespace {

enum { OK = 1, Cancel = 2, XyzColumns = 182, RegionalColumns = 147 };

using testfiles::dataFile;

using V = std::vector<float>;

class TextImport : public ScriptTest {
protected:
  Settings S;
  int status = 99;

  void importProfile(Profile& P, const std::string& path, std::string_view code = "Grav") {
    script->answerFile(path);
    script->answerDialog(XyzColumns, OK);
    ImportAsciiProfile(P, status, code, S);
  }
  static V values(const Array1<REAL>& a) { return a.vec(); }
  static V data(const Profile& P) {
    V v;
    for (int i = 1; i <= P.NSTAT; ++i) v.push_back(P.PLINDAT(i, 1));
    return v;
  }
};

// --- column-text profiles ------------------------------------------------------

TEST_F(TextImport, ColumnFileWithHeadersMissingValuesAndHemispheres) {
  Profile P;
  P.DTYPE = "Gravity Data";
  P.SENSMODE = 1;
  P.FIELD = 123;
  importProfile(P, dataFile("LINE5.DAT"));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(status, 0);
  EXPECT_EQ(script->selections.at(0).title, "ASCII Data File");
  EXPECT_EQ(script->selections.at(0).flags, 42);
  EXPECT_EQ(script->selections.at(0).filters.at(0).patterns, std::vector<std::string>{"*.DAT"});

  EXPECT_EQ(P.PNAME, "LINE5");
  EXPECT_EQ(P.NSTAT, 5);
  EXPECT_EQ(P.NCOMP, 1);
  EXPECT_EQ(P.NPANE, 1);
  // A text word right after the highest column rejects its row (1040E);
  // one further right does not (1050E).
  EXPECT_EQ(values(P.PLINEAST), (V{1000, 1010, 1020, 1050, -300}));
  EXPECT_EQ(values(P.PLINNORT), (V{500, 500, 500, 500, -12500}));
  EXPECT_EQ(values(P.PLINELEV), (V{10.5f, 11.0f, 10.8f, 11, 11.2f}));
  EXPECT_EQ(values(P.PLINSTAT), (V{0, 10, 20, 50, 30}));
  EXPECT_EQ(data(P), (V{1.25f, MISSING, -0.25f, 2.5f, 3.0f}));
  for (int i = 1; i <= P.NSTAT; ++i) EXPECT_EQ(P.PLINMASK(i, 1), 0);
  EXPECT_EQ(P.DTYPE, "Gravity Data");  // the parameters stay
  EXPECT_EQ(P.FIELD, 123.0f);
}

// Thousands of rows whose length changes part way (the room for the rows is
// sized from the first rows and the file's size): every row arrives, in
// order, and the arrays that hold no read values are zero.
TEST_F(TextImport, LongFilesKeepEveryRowWhateverTheRowLengths) {
  const int n = 5000, change = 1500;
  V east, dist, elev, value;
  for (int i = 0; i < n; ++i) {
    east.push_back(static_cast<float>(1000 + i));
    dist.push_back(static_cast<float>(10 * i));
    elev.push_back(static_cast<float>(i % 7));
    value.push_back(0.25f * static_cast<float>(i));
  }
  for (const bool longFirst : {true, false}) {
    SCOPED_TRACE(longFirst);
    std::string text = "EASTING NORTHING ELEVATION DISTANCE GRAVITY\n\n";
    for (int i = 0; i < n; ++i) {
      const bool padded = (i < change) == longFirst;
      if (padded) text += std::string(120, ' ');
      text += std::to_string(1000 + i) + " 500 " + std::to_string(i % 7) + " " + std::to_string(10 * i) + " " +
              std::to_string(0.25 * i) + "\n";
    }
    Profile P;
    const FileOutcome out = ReadAsciiProfile(write("LONG.DAT", text), P, S);
    ASSERT_TRUE(out.done());
    ASSERT_EQ(P.NSTAT, n);
    EXPECT_EQ(values(P.PLINEAST), east);
    EXPECT_EQ(values(P.PLINNORT), V(n, 500.0f));
    EXPECT_EQ(values(P.PLINELEV), elev);
    EXPECT_EQ(values(P.PLINSTAT), dist);
    EXPECT_EQ(data(P), value);
    EXPECT_EQ(values(P.PCREG), V(n, 0.0f));
    ASSERT_EQ(P.PLINSYN.size(), n);
    ASSERT_EQ(P.PLINMASK.size(), n);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(P.PLINSYN(i, 1), 0.0f);
      EXPECT_EQ(P.PLINMASK(i, 1), 0);
    }
  }
}

TEST_F(TextImport, NorthSouthLineWithoutDistancesGetsDistancesAlongIt) {
  S.PDistColumn = 0;
  S.DataColumn = 4;
  Profile P;
  importProfile(P, dataFile("ns_line.DAT"), "Mag ");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(P.PNAME, "ns_line");
  EXPECT_EQ(values(P.PLINSTAT), (V{0, 100, 250}));
  EXPECT_EQ(data(P), (V{10, 11, 12}));
}

TEST_F(TextImport, CoordinateWordsAndColumnChoices) {
  struct Case {
    const char* row;
    float east;  // NaN: the row is rejected
  } cases[] = {
      {"300W 1 2 3 4", -300},      {"W300 1 2 3 4", -300},   {"1E3 1 2 3 4", 13},
      {"1234567.891 1 2 3 4", 1234567.89f},                   {"* 1 2 3 4", NAN},
      {"12,5 1 2 3 4", 12},        {"ABC 1 2 3 4", NAN},     {"5 1 2 3 X", NAN},
  };
  for (const Case& c : cases) {
    Profile P;
    status = 99;
    script->boxes.clear();
    if (std::isnan(c.east)) script->answerBox(1);  // one row only: no data
    importProfile(P, write("CASE.DAT", std::string(c.row) + "\n1 1 1 1 1\n"));
    if (std::isnan(c.east)) {
      EXPECT_EQ(status, -1) << c.row;
      EXPECT_EQ(messages(), std::vector<std::string>{"NO DATA FOUND"}) << c.row;
      EXPECT_EQ(P.NSTAT, 0) << c.row;  // unchanged
    } else {
      ASSERT_EQ(status, 0) << c.row;
      EXPECT_FLOAT_EQ(P.PLINEAST(1), c.east) << c.row;
    }
  }

  // Without an elevation column the elevations are 0; the sixth column
  // widens the rows read only for sensor modes 3 and 4.
  S.ElevationColumn = 0;
  S.TimeColumn = 7;
  Profile P;
  importProfile(P, write("SIX.DAT", "1 2 9 3 4 5\n2 2 9 3 4 5\n"));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(values(P.PLINELEV), (V{0, 0}));
  P.SENSMODE = 3;
  script->answerBox(1);
  importProfile(P, write("SIX.DAT", "1 2 9 3 4 5 6 X\n2 2 9 3 4 5 6 7\n"));
  EXPECT_EQ(status, -1);
  EXPECT_EQ(P.NSTAT, 2);  // the earlier stations stay
}

// Rows with fewer words than the chosen columns: a row without its easting,
// northing or distance word is no station, a missing elevation or data word
// is the missing value; the first column lacked is named once (a column that
// dropped rows first), and a file whose rows all lack a coordinate makes no
// profile.
TEST_F(TextImport, RowsTooShortForTheChosenColumns) {
  const std::string dropped = "; ROWS WITHOUT IT NOT READ", missing = "; READ AS MISSING";
  struct Case {
    const char* what;
    int distColumn, elevColumn;
    const char* text;
    std::vector<std::string> messages;
    V east, elev, data;  // no EAST: the profile stays as it was
  } cases[] = {
      {"three words, default columns", 4, 3, "1000 500 10\n1010 500 11\n1020 500 12\n",
       {"NO WORD IN COLUMN    4 ON LINE    1 OF F.DAT" + dropped, "NO DATA FOUND"}, {}, {}, {}},
      {"four words", 4, 3, "1000 500 10 0\n1010 500 11 10\n",
       {"NO WORD IN COLUMN    5 ON LINE    1 OF F.DAT" + missing}, V{1000, 1010}, V{10, 11}, V{MISSING, MISSING}},
      {"one short row among full ones", 4, 3, "1000 500 10 0 1.5\n1010 500 11 10\n1020 500 12 20 1.7\n",
       {"NO WORD IN COLUMN    5 ON LINE    2 OF F.DAT" + missing}, V{1000, 1010, 1020}, V{10, 11, 12},
       V{1.5f, MISSING, 1.7f}},
      {"a dropped row is named before a missing value", 4, 3,
       "1000 500 10 0\n1010 500 11\n1020 500 12 20 1.7\n1030 500 13 30 1.8\n",
       {"NO WORD IN COLUMN    4 ON LINE    2 OF F.DAT" + dropped}, V{1000, 1020, 1030}, V{10, 12, 13},
       V{MISSING, 1.7f, 1.8f}},
      {"elevation in the last column", 0, 4, "1000 500 1.5 10\n1010 500 1.6\n",
       {"NO WORD IN COLUMN    4 ON LINE    2 OF F.DAT" + missing}, V{1000, 1010}, V{10, MISSING}, V{1.5f, 1.6f}},
      {"one word a row", 4, 3, "1000\n1010\n",
       {"NO WORD IN COLUMN    2 ON LINE    1 OF F.DAT" + dropped, "NO DATA FOUND"}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S.PDistColumn = c.distColumn;
    S.ElevationColumn = c.elevColumn;
    S.DataColumn = c.distColumn == 0 ? 3 : 5;
    Profile P;
    P.PNAME = "KEEP";
    const FileOutcome out = ReadAsciiProfile(write("F.DAT", c.text), P, S);
    EXPECT_EQ(out.texts(), c.messages);
    if (c.east.empty()) {
      EXPECT_TRUE(out.failed());
      EXPECT_EQ(P.PNAME, "KEEP");
      EXPECT_EQ(P.NSTAT, 0);
      continue;
    }
    ASSERT_TRUE(out.done());
    EXPECT_EQ(values(P.PLINEAST), c.east);
    EXPECT_EQ(values(P.PLINELEV), c.elev);
    EXPECT_EQ(data(P), c.data);
  }
}

// Sensor mode 3: the elevation column is the sensor's height above the
// ground of the sixth column, which becomes the topography; the other modes
// take the elevation column as the sensor's elevation and leave the model.
TEST_F(TextImport, SensorModeThreeGivesGroundAndSensorElevations) {
  S.ElevationColumn = 3;
  S.TimeColumn = 6;
  const std::string file = write("MODE3.DAT",
                                 "1000 500 2.0 0 1.5 412.5\n"
                                 "1010 500 2.5 10 1.6 413.0\n"
                                 "1020 500 * 20 1.7 414.0\n");
  const struct {
    INTEGER mode;
    V elev;
    int ntopo;
  } cases[] = {
      {3, V{414.5f, 415.5f, MISSING}, 3},
      {4, V{2.0f, 2.5f, MISSING}, 0},
      {1, V{2.0f, 2.5f, MISSING}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Profile P;
    P.SENSMODE = c.mode;
    const FileOutcome out = ReadAsciiProfile(file, P, S);
    ASSERT_TRUE(out.done());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(values(P.PLINELEV), c.elev);
    EXPECT_EQ(P.MODEL.NTOPO, c.ntopo);
    if (c.ntopo == 3) {
      EXPECT_EQ(V(P.MODEL.ZTOPO.vec().begin(), P.MODEL.ZTOPO.vec().begin() + 3), (V{412.5f, 413.0f, 414.0f}));
      EXPECT_EQ(V(P.MODEL.XTOPO.vec().begin(), P.MODEL.XTOPO.vec().begin() + 3), (V{0, 10, 20}));
    }
  }
}

TEST_F(TextImport, ColumnImportThatReadsNothingChangesNothing) {
  Profile P;
  P.PNAME = "KEEP";
  // Cancel of the selection, of the dialog; a missing file.
  script->cancelFile();
  ImportAsciiProfile(P, status, "Grav", S);
  EXPECT_EQ(status, -1);
  script->answerFile(dataFile("LINE5.DAT"));
  script->answerDialog(XyzColumns, Cancel);
  ImportAsciiProfile(P, status, "Grav", S);
  EXPECT_EQ(status, -1);
  script->answerFile((tempDir() / "NONE.DAT").string());
  script->answerBox(1);
  ImportAsciiProfile(P, status, "Grav", S);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"FILE NOT FOUND: NONE.DAT"});
  EXPECT_EQ(P.PNAME, "KEEP");
  EXPECT_FALSE(P.PLINEAST.allocated());
}

// --- regional field ------------------------------------------------------------

TEST_F(TextImport, RegionalPointsFromAFileWithATitleRow) {
  Profile P;
  INTEGER skip = 0;
  script->answerFile(dataFile("regional.DAT"));
  script->answerDialog(RegionalColumns, OK);
  ImportRegional(P, status, S, skip);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(script->selections.at(0).filters.at(0).patterns, (std::vector<std::string>{"*.DAT", "*.CSV", "*.TXT", "*.ASC"}));
  EXPECT_EQ(P.NREG, 3);
  EXPECT_EQ(P.REGX(1), 0.0f);
  EXPECT_EQ(P.REGY(1), 6000.0f);  // the whole word is read
  EXPECT_EQ(P.REGX(2), 500.0f);
  EXPECT_EQ(P.REGY(2), 6100.0f);
  EXPECT_EQ(P.REGX(3), 1000.0f);
  EXPECT_EQ(P.REGY(3), -25.0f);

  // Lines to skip 2: every other line after a point, blank or not.
  script->answerFile(dataFile("regional.DAT"));
  script->answerDialog(RegionalColumns, OK, [] { kit::script::setFieldText(RegionalColumns, 1225, "2"); });
  ImportRegional(P, status, S, skip);
  EXPECT_EQ(skip, 2);
  EXPECT_EQ(P.NREG, 2);
  EXPECT_EQ(P.REGY(2), 6100.0f);
}

TEST_F(TextImport, RegionalKeepsFivePointsAndChangesNothingWithoutData) {
  Profile P;
  INTEGER skip = 0;
  std::string rows;
  for (int i = 1; i <= 8; ++i) rows += std::to_string(i * 100) + " " + std::to_string(i) + "\n";
  script->answerFile(write("EIGHT.TXT", rows));
  script->answerDialog(RegionalColumns, OK);
  ImportRegional(P, status, S, skip);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(P.NREG, 5);
  EXPECT_EQ(P.REGX(5), 500.0f);

  // Title rows and blank lines only: no point, nothing changed.
  script->answerFile(write("TITLES.TXT", "STATION REGIONAL\n\n  \nA B\n"));
  script->answerDialog(RegionalColumns, OK);
  script->answerBox(1);
  ImportRegional(P, status, S, skip);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"NO DATA FOUND"});
  EXPECT_EQ(P.NREG, 5);
  EXPECT_EQ(P.REGY(1), 1.0f);

  // A column of 0 keeps that value of each point.
  S.SpaceColumn = 0;
  script->answerFile(write("ONE.TXT", "7 70\n"));
  script->answerDialog(RegionalColumns, OK);
  ImportRegional(P, status, S, skip);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(P.NREG, 1);
  EXPECT_EQ(P.REGX(1), 100.0f);
  EXPECT_EQ(P.REGY(1), 70.0f);
}

// A FIFO is refused with one message before anything reads it (it would
// wait for a writer).
TEST_F(TextImport, OnlyRegularFilesAreRead) {
  const std::string pipe = (tempDir() / "pipe.DAT").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ::alarm(30);  // a regression would hang: fail instead
  const std::string refused = "CANNOT OPEN FILE: pipe.DAT\r\nNOT A REGULAR FILE!";
  Profile P;
  script->answerFile(pipe);
  script->answerBox(1);
  ImportAsciiProfile(P, status, "Grav", S);
  EXPECT_EQ(status, -1);
  INTEGER skip = 0;
  script->answerFile(pipe);
  script->answerBox(1);
  ImportRegional(P, status, S, skip);
  EXPECT_EQ(status, -1);
  std::string path = pipe;
  script->answerBox(1);
  MODAIO(P, P.MODEL, "R", path, status);
  EXPECT_EQ(status, -1);
  ::alarm(0);
  EXPECT_EQ(messages(), (std::vector<std::string>{refused, refused, "CANNOT OPEN FILE: " + pipe + "\r\nNOT A REGULAR FILE!"}));
  EXPECT_TRUE(script->modalDialogs.empty());
}

// --- keyword values --------------------------------------------------------------

TEST(GetKeywordValue, TheTextAfterTheFirstColonOrEquals) {
  struct Case {
    const char* key;
    const char* line;
    bool found;
    int start;
    const char* value;  // 8 characters
  } cases[] = {
      {"DATE", "DATE:   12/05/96 extra", true, 9, "12/05/96"},
      {"DATE", " DATE = 1996", true, 9, "1996    "},
      {"DATE", "DATE= a: b", true, 10, "b       "},   // the first ":" wins over "="
      {"DATE", "      DATE: 1", false, 0, "        "},  // not within the first 9 characters
      {"DATE    ", "DATE: 1", false, 0, "        "},  // trailing blanks are part of the key
      {"DATE", "DATE 1996", true, 0, "        "},    // no separator
      {"DATE", "DATE:    ", true, 0, "        "},    // nothing after it
      {"LINE", "LINE: 12345678901", true, 7, "12345678"},
  };
  for (const Case& c : cases) {
    char value[8];
    int start = -1;
    EXPECT_EQ(GetKeywordValue(c.key, c.line, value, 8, start), c.found) << c.line;
    EXPECT_EQ(start, c.start) << c.line;
    EXPECT_EQ(std::string(value, 8), c.value) << c.line;
  }
}

}  // namespace
