// The WADI VLF reader: readings sorted into the grid of lines by stations,
// the profile made from it, and refused files with their messages.
#include "io/WadiImport.h"

#include "app/FileCommands.h"

#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"

#include <bit>
#include <fstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

class WadiImport : public ScriptTest {
protected:
  std::string write(const std::vector<std::string>& lines, const std::string& name = "SURVEY.WAD") {
    const std::string path = (tempDir() / name).string();
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
    return path;
  }
  // Reads PATH into P: 0 when read, -1 when refused; SAID holds the texts.
  INTEGER read(const std::string& path, Profile& P) {
    const FileOutcome out = ReadWadiFile(path, P);
    said = out.texts();
    return out.done() ? 0 : -1;
  }
  std::vector<std::string> said;
  std::string lastMessage() const { return script->boxes.empty() ? "" : script->boxes.back().message; }
};

const std::vector<std::string> TwoLines = {
    "Grid A north block, surveyed June",
    "100N", "19.8", "3",
    "  20.0  12.5  -3.5", "  0.0  10.0 -1.0", "10.0, 11.0, -2.0",
    "200s  (south)", "16.0", "2",
    "30.0 5.0 1.0", "10.0 6.0 2.0",
};

TEST_F(WadiImport, ReadingsAreSortedIntoLinesAndStations) {
  Profile P;
  EXPECT_EQ(read(write(TwoLines), P), 0);
  // The line's word as written.
  EXPECT_EQ(said, std::vector<std::string>{"READ ERROR OR END OF FILE\r\nWHILE READING LINE 200s"});

  EXPECT_EQ(P.PNAME, "Grid A north block, ");
  EXPECT_EQ(P.DTYPE, "VLF In-Phase/Quad");
  EXPECT_EQ(P.DSOURCE, "ABEM WADI");
  EXPECT_EQ(P.NPANE, 2);
  EXPECT_EQ(P.NCOMP, 2);
  ASSERT_EQ(P.NGRIDLIN, 2);
  ASSERT_EQ(P.NGRIDSTN, 4);
  EXPECT_EQ(P.NGRIDLIN2, 2);
  EXPECT_EQ(P.NGRIDSTN2, 4);
  EXPECT_EQ(P.GRIDLINE(1), -200);  // south: negative, and first
  EXPECT_EQ(P.GRIDLINE(2), 100);
  // Stations 0, 10, 20, 30; line -200 has 10 and 30, line 100 has 0, 10, 20.
  const REAL inph[2][4] = {{MISSING, 6.0f, MISSING, 5.0f}, {10.0f, 11.0f, 12.5f, MISSING}};
  const REAL quad[2][4] = {{MISSING, 2.0f, MISSING, 1.0f}, {-1.0f, -2.0f, -3.5f, MISSING}};
  for (int l = 1; l <= 2; ++l) {
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(P.GRIDINPH(k, l), inph[l - 1][k - 1]) << k << "," << l;
      EXPECT_EQ(P.GRIDQUAD(k, l), quad[l - 1][k - 1]) << k << "," << l;
    }
  }
  EXPECT_EQ(std::bit_cast<REAL>(P.GRIDVAL3(3, 1)), 16.0f);
  EXPECT_EQ(std::bit_cast<REAL>(P.GRIDVAL3(1, 2)), 19.8f);

  ASSERT_EQ(P.NSTAT, 4);
  EXPECT_EQ(P.PLINSTAT(1), 0.0f);
  EXPECT_EQ(P.PLINSTAT(4), 30.0f);
  EXPECT_EQ(P.PLINNORT(2), 10.0f);  // north-south lines: stations are northings
  EXPECT_EQ(P.PLINEAST(2), -200.0f);
  EXPECT_EQ(P.PLINDAT(2, 1), 6.0f);
  EXPECT_EQ(P.PLINDAT(4, 2), 1.0f);
  EXPECT_EQ(P.PLINSYN(1, 1), MISSING);
  EXPECT_EQ(P.LINE_N2, 30.0f);
  EXPECT_GE(P.PFLSAXIS(1).NX, 1);  // autoscaled
}

// Refusals quote the offending word and record as written.
TEST_F(WadiImport, RefusedFilesLeaveTheProfileAsItWas) {
  std::vector<std::string> turn = TwoLines;
  turn[7] = "300e";
  std::vector<std::string> badValue = TwoLines;
  badValue[5] = "  0.0  1o.0, -1.0";
  std::vector<std::string> badCount = TwoLines;
  badCount[3] = "three";
  std::vector<std::string> cut(TwoLines.begin(), TwoLines.begin() + 11);
  std::vector<std::string> noFrequency(TwoLines.begin(), TwoLines.begin() + 2);
  std::vector<std::string> badLine = TwoLines;
  badLine[1] = "Line";
  const std::string file = (tempDir() / "SURVEY.WAD").string();  // where write() puts them
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;
  } cases[] = {
      {"direction changes", turn, "CANNOT CHANGE DIRECTION OF LINES:\r\n300e       AT RECORD     8\r\nFROM FILE " + file},
      {"bad in-phase value", badValue,
       "READ ERROR OR BAD DATA WHILE READING IN-PHASE  \r\nFROM LINE 100N. ERROR AT RECORD     6\r\nFROM FILE "
       + file + "\r\n \"1o.0\"\r\n\"  0.0  1o.0, -1.0\""},
      {"count not a number", badCount,
       "READ ERROR OR BAD DATA WHILE READING NO. POINTS\r\nFROM LINE 100N. ERROR AT RECORD     4\r\nFROM FILE "
       + file + "\r\n \"three\"\r\n\"three\""},
      {"a point record missing", cut,
       "READ ERROR OR END OF FILE\r\nWHILE READING LINE 200s. ERROR AFTER RECORD    11\r\nFROM FILE " + file},
      {"frequency missing", noFrequency,
       "READ ERROR OR END OF FILE\r\nWHILE READING LINE 100N. ERROR AFTER RECORD     2\r\nFROM FILE " + file},
      {"line without a number", badLine,
       "READ ERROR OR BAD DATA WHILE READING LINE NUMBR\r\nFROM LINE Line. ERROR AT RECORD     2\r\nFROM FILE "
       + file + "\r\n \"Line\"\r\n\"Line\""},
      {"title only", {"title"}, "NO DATA FOUND IN FILE: " + file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Profile P;
    P.PNAME = "KEPT";
    EXPECT_EQ(read(write(c.lines), P), -1);
    EXPECT_EQ(said, std::vector<std::string>{c.message});
    EXPECT_EQ(P.PNAME, "KEPT");
    EXPECT_EQ(P.NGRIDLIN, 0);
    EXPECT_FALSE(P.GRIDINPH.allocated());
  }
}

// A record is read to its first 80 characters: words beyond are not read,
// and a message quotes the record as far as it was read.
TEST_F(WadiImport, RecordsAreReadToTheirEightiethCharacter) {
  std::vector<std::string> lines = TwoLines;
  lines[5] = std::string(76, ' ') + "0.0 10.0 -1.0";                      // only "0.0" lies within
  Profile P;
  const std::string path = write(lines);
  EXPECT_EQ(read(path, P), -1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "READ ERROR OR BAD DATA WHILE READING IN-PHASE  \r\nFROM LINE 100N. ERROR AT RECORD     6\r\n"
                     "FROM FILE " + path + "\r\n \"\"\r\n\"" + std::string(76, ' ') + "0.0 \"");
  lines[5] = "  0.0  10.0 -1.0";
  EXPECT_EQ(read(write(lines), P), 0);
  EXPECT_EQ(P.GRIDINPH(3, 2), 12.5f);
}

TEST_F(WadiImport, GridInsertKeepsOrderAndLimits) {
  WadiGrid g;
  EXPECT_TRUE(WadiGridInsert(g, 2.0e10f, 1, 1, 1, 1));  // no line: ignored
  EXPECT_TRUE(g.LINES.empty());
  WadiGridInsert(g, 5, 16, 10, 1, 2);
  WadiGridInsert(g, 1, 17, 30, 3, 4);  // before the first line, after the last station
  WadiGridInsert(g, 3, 18, 20, 5, 6);  // between both
  WadiGridInsert(g, 3, 99, 20, 7, 8);  // the same cell again: the reading replaces, the frequency stays
  EXPECT_EQ(g.LINES, (std::vector<REAL>{1, 3, 5}));
  EXPECT_EQ(g.FREQS, (std::vector<REAL>{17, 18, 16}));
  EXPECT_EQ(g.STATIONS, (std::vector<REAL>{10, 20, 30}));
  EXPECT_EQ(g.INPH[1], (std::vector<REAL>{MISSING, 7, MISSING}));
  EXPECT_EQ(g.QUAD[0], (std::vector<REAL>{MISSING, MISSING, 4}));
  EXPECT_EQ(g.INPH[2], (std::vector<REAL>{1, MISSING, MISSING}));

  // A 1001st line or station is dropped with its message, shown once.
  WadiGrid full;
  for (int i = 0; i < WADI_MAXLINES; ++i) WadiGridInsert(full, static_cast<REAL>(i), 1, 0, 0, 0);
  for (int i = 1; i < WADI_MAXSTATIONS; ++i) WadiGridInsert(full, 0, 1, static_cast<REAL>(i), 0, 0);
  std::vector<std::string> warned;
  FileOutcome out;
  EXPECT_FALSE(WadiGridInsert(full, -1, 1, 0, 0, 0, &warned, &out));
  WadiGridInsert(full, -2, 1, 0, 0, 0, &warned, &out);
  EXPECT_FALSE(WadiGridInsert(full, 0, 1, -5, 0, 0, &warned, &out));
  EXPECT_TRUE(WadiGridInsert(full, 5, 1, 5, 42, 0, &warned, &out));  // an existing cell still takes its reading
  EXPECT_EQ(full.INPH[5][5], 42.0f);
  EXPECT_EQ(full.LINES.size(), static_cast<std::size_t>(WADI_MAXLINES));
  EXPECT_EQ(full.STATIONS.size(), static_cast<std::size_t>(WADI_MAXSTATIONS));
  EXPECT_EQ(out.texts(), (std::vector<std::string>{"TOO MANY LINES IN DATA SET", "TOO MANY STATIONS IN DATA SET"}));
  EXPECT_TRUE(out.done());  // dropped readings do not stop a read

  // Opening a column: every row moves up from it, the opened cells missing.
  REAL a[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  WadiGridOpenColumn(&a[0][0], 4, 2, 2, 1);
  EXPECT_EQ(std::vector<REAL>(a[0], a[0] + 4), (std::vector<REAL>{1, MISSING, 2, 3}));
  EXPECT_EQ(std::vector<REAL>(a[1], a[1] + 4), (std::vector<REAL>{5, MISSING, 6, 7}));
  WadiGridOpenColumn(&a[0][0], 4, 2, 4, 3);  // a shift past the end opens only what is there
  EXPECT_EQ(a[1][3], MISSING);
  EXPECT_EQ(a[1][2], 6.0f);
}

TEST_F(WadiImport, FileSelectionAndMissingFiles) {
  Profile P;
  INTEGER status = 0;
  script->cancelFile();
  WADIIN(P, status);
  EXPECT_EQ(status, -1);
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 42);
  EXPECT_EQ(script->selections[0].title, "ABEM WADI format data file");
  EXPECT_EQ(script->selections[0].filters.at(0).patterns, std::vector<std::string>{"*.WAD"});

  const std::string gone = (tempDir() / "GONE.WAD").string();
  script->answerFile(gone);
  script->answerBox(1);
  WADIIN(P, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(lastMessage(), "FILE NOT FOUND: \"" + gone + "\"");

  script->answerFile(write(TwoLines));
  script->answerBox(1);
  WADIIN(P, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(P.NGRIDLIN, 2);
}

}  // namespace
