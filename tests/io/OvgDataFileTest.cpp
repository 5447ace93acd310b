// The sibling program's ASCII data file: fixed columns with implied
// decimals, the header lines, the data rows and their limit, and files
// refused with their messages and the profile left as it was.
#include "app/FileCommands.h"
#include "io/OvgDataFile.h"

#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"

#include <fstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

// TEXT placed from column COL (counted from 1) of LINE.
void put(std::string& line, int col, const std::string& text) {
  // COL counts from 1, so column 6 lands at index 5; a column below 1 would wrap the unsigned
  // index.
  const std::size_t at = static_cast<std::size_t>(col) - 1;
  // A short line is padded with blanks first so replace never runs past its end. For example,
  // "NAME:" with "NORTH 1" at column 6 grows to 12 characters, and anything already beyond TEXT is
  // kept.
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

// Right-justified in W columns.
std::string rj(const std::string& t, std::size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; }

std::string headerLine1(const std::string& name, const std::string& code) {
  std::string l = "NAME:";
  put(l, 6, name);
  put(l, 16, code);
  return l;
}

// A data row: station number, then the six real fields as written.
std::string row(int n, const std::vector<std::string>& fields) {
  // The station number is right-justified in columns 1 to 5, and field k fills the 13 columns from
  // 6 + 13k, so the sixth field ends at column 83. An empty field becomes 13 blanks.
  std::string l = rj(std::to_string(n), 5);
  for (std::size_t k = 0; k < fields.size(); ++k) put(l, 6 + 13 * static_cast<int>(k), rj(fields[k], 13));
  return l;
}

std::vector<std::string> header(const std::string& code = "GRAV") {
  std::string l6 = "AUX: ";
  // The AUX values sit in 10-column slots that start at columns 6, 16, 26 and 36.
  put(l6, 6, rj("12.5", 10));
  put(l6, 16, rj("2500", 10));  // implied 3 decimals: 2.5
  // Having no point and three implied decimals, "-3" is expected back as -0.003.
  put(l6, 26, rj("-3", 10));
  // Empty text adds nothing, so columns 36 to 47 stay blank once the unit at 48 pads the line, and
  // AUX4 reads as zero.
  put(l6, 36, "");
  put(l6, 48, "km");
  put(l6, 58, "FT");
  std::string l7 = "FLD: ";
  put(l7, 6, rj("52000.", 10));
  put(l7, 16, rj("65.5", 10));
  // A blank between the sign and the digits is still expected to give -2.5.
  put(l7, 26, rj("- 2.5", 10));
  put(l7, 36, rj("30.", 10));
  return {headerLine1("NORTH 1", code), "client text", "area", "line 4", "line 5", l6, l7, "  NO  DIST  EAST ..."};
}

class OvgDataFile : public ScriptTest {
protected:
  // Every case uses the same default name, so each write replaces the previous file in the temp
  // folder.
  std::string write(const std::vector<std::string>& lines, const std::string& name = "LINE.OVG") {
    const std::string path = (tempDir() / name).string();
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
    return path;
  }
  // Reads PATH into P; the status.
  bool read(const std::string& path, Profile& P) {
    // Queues the answer 1 for any message box the reader shows.
    script->answerBox(1);
    std::string name = path;
    bool status = false;
    // The name is passed by reference and the outcome comes back in status. As the tests below
    // expect, true means the file was refused and false means it was read.
    OvgDataFileIO(P, 'R', name, status);
    return status;
  }
  // Gives an empty string when no box was shown, so it can follow a failed expectation after a
  // clean read.
  std::string lastMessage() const { return script->boxes.empty() ? "" : script->boxes.back().message; }
};

TEST_F(OvgDataFile, HeaderAndRowsWithImpliedDecimals) {
  std::vector<std::string> lines = header();
  lines.push_back(row(1, {"1200.0", "500000.0", "7000000.0", "12.5", "10.0", "9.5"}));
  // "12000" has no point, so it is read with four implied decimals as 1.2. "-1.25E1" shows that an
  // exponent is accepted.
  lines.push_back(row(2, {"12000", "500100.0", "7000010.0", "-1.25E1", "", "-2.0"}));
  lines.push_back("");  // a blank line among the rows is no station
  // The blanks inside "1 2 3 4 5" are dropped, which leaves 12345, and with no point that becomes
  // 1.2345.
  lines.push_back(row(3, {"1400.0", "500200.0", "7000020.0", "1 2 3 4 5", "11.0", "10.5"}));
  Profile P;
  P.MODEL.AUX3 = 77.0f;  // a field the file does not set
  EXPECT_FALSE(read(write(lines), P)) << lastMessage();
  // A clean read raises no message box at all.
  EXPECT_TRUE(script->boxes.empty());

  EXPECT_EQ(P.PNAME, "NORTH 1");
  EXPECT_EQ(P.DTYPE, "Gravity Data");
  EXPECT_EQ(P.DUNITS(1), "mgal");
  EXPECT_EQ(P.NCOMP, 1);
  EXPECT_EQ(P.NPANE, 1);
  EXPECT_EQ(P.NSPANE, 1);
  EXPECT_EQ(P.SENSMODE, 4);
  EXPECT_EQ(P.SUSUNIT, 1);
  EXPECT_EQ(P.DENUNIT, 1);
  EXPECT_FALSE(P.LSYN);
  EXPECT_EQ(P.MODEL.AUX1, 12.5f);
  EXPECT_FLOAT_EQ(P.MODEL.AUX2, 2.5f);
  EXPECT_FLOAT_EQ(P.MODEL.AUX3, -0.003f);
  EXPECT_EQ(P.MODEL.AUX4, 0.0f);  // a blank field
  EXPECT_EQ(P.ZUNIT.view(), "km      ");  // taken as written
  EXPECT_EQ(P.XUNIT, "FT");
  EXPECT_EQ(P.FIELD, 52000.0f);
  EXPECT_EQ(P.FINC, 65.5f);
  EXPECT_EQ(P.FDEC, -2.5f);
  EXPECT_EQ(P.MODEL.AZIMUTH, 30.0f);

  // There are three stations although four lines follow the header, because the blank line is
  // skipped.
  ASSERT_EQ(P.NSTAT, 3);
  EXPECT_EQ(P.PLINSTAT(1), 1200.0f);
  EXPECT_FLOAT_EQ(P.PLINSTAT(2), 1.2f);  // digits without a point: 4 implied decimals
  EXPECT_EQ(P.PLINEAST(3), 500200.0f);
  EXPECT_EQ(P.PLINNORT(2), 7000010.0f);
  EXPECT_EQ(P.PLINDAT(1, 1), 12.5f);
  EXPECT_EQ(P.PLINDAT(2, 1), -12.5f);
  EXPECT_FLOAT_EQ(P.PLINDAT(3, 1), 1.2345f);
  // The sixth field is stored negated, so 9.5 becomes -9.5 and -2.0 becomes 2.0.
  EXPECT_EQ(P.PLINELEV(1), -9.5f);
  EXPECT_EQ(P.PLINELEV(2), 2.0f);
  EXPECT_EQ(P.PLINSYN(1, 1), 0.0f);
  EXPECT_EQ(P.PLINMASK(3, 1), 0);
  EXPECT_EQ(P.LINE_E1, 500000.0f);
  EXPECT_EQ(P.LINE_N2, 7000020.0f);

  const Model& M = P.MODEL;
  EXPECT_EQ(M.NTOPO, 3);
  // The three stations are followed by four closing points, seven in all. Point 4 is at x 1.0e16
  // with the last station's elevation, point 5 is at depth -1.0e16, and point 7 is at x -1.0e16
  // with the first station's elevation.
  ASSERT_EQ(M.XTOPO.size(), 7);
  EXPECT_EQ(M.XTOPO(3), 1400.0f);
  // Topography depth is the fifth field negated: 10.0 gives -10.0, and a blank gives 0.
  EXPECT_EQ(M.ZTOPO(1), -10.0f);
  EXPECT_EQ(M.ZTOPO(2), 0.0f);  // a blank depth
  EXPECT_EQ(M.XTOPO(4), 1.0e16f);
  EXPECT_EQ(M.XTOPO(7), -1.0e16f);
  EXPECT_EQ(M.ZTOPO(4), P.PLINELEV(3));
  EXPECT_EQ(M.ZTOPO(5), -1.0e16f);
  EXPECT_EQ(M.ZTOPO(7), P.PLINELEV(1));
  EXPECT_EQ(M.NBOD, 0);
}

TEST_F(OvgDataFile, MagneticsAndTheRowLimit) {
  std::vector<std::string> lines = header("MAGN");
  // Each of the 250 rows has the station distance i.0, so row 200 can be recognised after the cut.
  for (int i = 1; i <= 250; ++i) lines.push_back(row(i, {std::to_string(i) + ".0", "1.0", "2.0", "50000.", "", ""}));
  lines.push_back("not a row at all, beyond the limit");
  Profile P;
  EXPECT_FALSE(read(write(lines), P)) << lastMessage();
  EXPECT_EQ(P.DTYPE, "Magnetics Data");
  EXPECT_EQ(P.DUNITS(1), "nT");
  // Only the first 200 rows are kept. The unreadable line after row 250 is never reached and
  // raises no error.
  EXPECT_EQ(P.NSTAT, 200);
  EXPECT_EQ(P.PLINSTAT(200), 200.0f);
}

TEST_F(OvgDataFile, RefusedFilesLeaveTheProfileAsItWas) {
  const std::vector<std::string> good = header();
  std::vector<std::string> badRow = good;
  badRow.push_back(row(1, {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}));
  badRow.push_back(row(2, {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}));
  badRow.push_back(row(3, {"1.0", "2.0", "3.0", "4.0X", "5.0", "6.0"}));
  std::vector<std::string> badNumber = badRow;
  // Index 10 is that same row 3. "  3X" spoils only its station number, so the expected line is
  // again 11.
  badNumber[10] = "  3X" + badNumber[10].substr(4);
  std::vector<std::string> lowerCode = good;
  lowerCode[0] = headerLine1("NORTH 1", "grav");
  std::vector<std::string> badLine6 = good;
  badLine6[5] = "AUX:      1.2.3";
  std::vector<std::string> badLine7 = good;
  badLine7[6] = "FLD:        abc";

  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;
  } cases[] = {
      {"a bad number in the third data row", badRow, "READ ERROR AT LINE    11"},
      {"a bad station number", badNumber, "READ ERROR AT LINE    11"},
      {"lower-case code", lowerCode,
       "Invalid data type for ORVAN ASCII file \"grav\". Be sure file type is correct or read as flat ASCII file"},
      {"line 6", badLine6, "READ ERROR AT LINE     6"},
      {"line 7", badLine7, "READ ERROR AT LINE     7"},
      {"ends after line 5", {good.begin(), good.begin() + 5}, "PREMATURE END OF FILE AT LINE     6"},
      {"no data rows", good, "NO DATA ROWS IN ORVAN ASCII FILE: LINE.OVG"},
      {"only blank rows", [&] {
         auto l = good;
         l.push_back("");
         l.push_back("   ");
         return l;
       }(),
       "NO DATA ROWS IN ORVAN ASCII FILE: LINE.OVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes are cleared for each case so that exactly one message is counted per file.
    script->boxes.clear();
    Profile P;
    P.PNAME = "KEPT";
    // Together with the unallocated PLINSTAT check below, this shows that rows read before a bad
    // one are not left in the profile.
    P.NSTAT = 0;
    P.MODEL.AUX1 = 3.0f;
    EXPECT_TRUE(read(write(c.lines), P));
    ASSERT_EQ(script->boxes.size(), 1u);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(P.PNAME, "KEPT");
    EXPECT_EQ(P.MODEL.AUX1, 3.0f);
    EXPECT_FALSE(P.PLINSTAT.allocated());
  }
}

TEST_F(OvgDataFile, FileSelectionMissingFilesAndTheWritingMode) {
  Profile P;
  std::string name;
  bool status = false;
  script->cancelFile();
  OvgDataFileIO(P, 'R', name, status);
  EXPECT_TRUE(status);
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 42);
  EXPECT_EQ(script->selections[0].title, "ORVAN/Korveld ASCII Data File");
  EXPECT_TRUE(script->boxes.empty());

  name = (tempDir() / "NONE.OVG").string();
  script->answerBox(1);
  OvgDataFileIO(P, 'R', name, status);
  EXPECT_TRUE(status);
  EXPECT_EQ(lastMessage(), "FILE NOT FOUND: NONE.OVG");

  script->answerBox(1);
  OvgDataFileIO(P, 'W', name, status);
  EXPECT_TRUE(status);
  EXPECT_EQ(lastMessage(), "Unknown case selection in SUBROUTINE OvgDataFileIO: W");
  EXPECT_EQ(script->selections.size(), 1u);
}

}  // namespace
