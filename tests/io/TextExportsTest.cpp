// The flat ASCII, regional and XYZ exports: files compared byte for byte
// with lines worked out from the formats, the synthetics with and without
// noise, the refusals and failures, and an XYZ file read back by the XYZ
// import.
#include "app/FileCommands.h"
#include "engine/ForwardCalc.h"
#include "io/AsciiProfileImport.h"
#include "io/FlatExport.h"
#include "io/RegionalImport.h"
#include "io/XyzExport.h"
#include "io/XyzImport.h"

#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RandomDeviates.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace korveld;

namespace {

constexpr float X = MISSING;

// Three stations: the second without data, the third without a synthetic
// value and beyond the topography's two points; distances up to 12345.6.
Profile makeProfile() {
  static constexpr float data[] = {1.25f, X, -0.5f}, syn[] = {1.5f, 2.0f, X};
  return build::ProfileBuilder("TRAVERSE-A")
      .field(50000.0f, 65.0f, -3.5f)
      .stations({{0.0f, 120.5f}, {10.0f, 121.0f}, {12345.6f, 122.25f}})
      .mapPoints([](int i, float) { return build::Pt{500000.0f + 10.0f * static_cast<float>(i - 1), 6000000.0f}; })
      .data([](int i, int) { return data[i - 1]; })
      .synthetics([](int i, int) { return syn[i - 1]; })
      .ground({{0.0f, 120.0f}, {10.0f, 121.0f}})
      .then([](Profile& P) { P.SENSMODE = 1; })
      .build();
}

using testfiles::contents;
using testfiles::linesOf;

// The words of a row, as a reader of blank-separated columns takes them.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

std::string pad80(std::string s) {
  s.resize(80, ' ');
  return s;
}

const std::string STATION_HEADING =
    "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor";

class TextExports : public ScriptTest {
protected:
  Profile P = makeProfile();
  std::int16_t noiseSeed = 0;
  std::string path(const char* name) const { return (tempDir() / name).string(); }
};

// --- flat ASCII -----------------------------------------------------------

TEST(DistanceDecimals, FirstRuleThatHolds) {
  struct Case {
    float smallest, largest;
    int decimals;
  } cases[] = {
      {0, 9999, 4},          {-999, 100, 4},       {0, 12345.6f, 3},  {-1500, 0, 3},
      {0, 100000, 2},        {-10000, 0, 2},       {0, 1000000, 1},   {-100000, 0, 1},
      {0, 10000000, 0},      {-1000000, 0, 0},     {1.0e30f, -1.0e30f, 4},  // nothing scanned
  };
  for (const Case& c : cases)
    EXPECT_EQ(DistanceDecimals(c.smallest, c.largest), c.decimals) << c.smallest << " " << c.largest;
}

TEST_F(TextExports, FlatDataFileByteForByte) {
  std::string file;
  script->answerFile(path("data.DAT"));
  ASSERT_TRUE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
  EXPECT_EQ(file, path("data.DAT"));
  EXPECT_EQ(script->selections.at(0).flags, 47);
  EXPECT_EQ(script->selections.at(0).title, "Flat ASCII Data File");
  EXPECT_EQ(script->selections.at(0).filters.at(0).patterns, std::vector<std::string>{"*.DAT"});
  const std::string expected =
      STATION_HEADING + "\n" +
      pad80("         (M)          (M)          (M)          (mgal)       (M)          (M)") + "\n" +
      "    1     0.000  500000.0000 6000000.0000       1.2500     120.0000     120.5000\n"
      "    2    10.000  500010.0000 6000000.0000 ************     121.0000     121.0000\n"
      "    3 12345.600  500020.0000 6000000.0000      -0.5000 ************     122.2500\n";
  EXPECT_EQ(contents(file), expected);
  EXPECT_TRUE(messages().empty());
}

TEST_F(TextExports, UnitCodesFillTheirTagsWithoutMovingOtherColumns) {
  P.XUNIT = "KM";
  P.ZUNIT = "METRES";  // "(METRES)" fits after $Z, not after $S at the line's end
  P.DUNITS(1) = "nT";
  P.NSTAT = 0;
  std::string file = path("units.DAT");
  ASSERT_TRUE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
  EXPECT_EQ(contents(file), STATION_HEADING + "\n" +
                                pad80("         (KM)         (KM)         (KM)         (nT)         (METRES)     $S") +
                                "\n");
}

TEST_F(TextExports, SyntheticsWithoutNoiseAreWrittenAsTheyAre) {
  std::string file = path("syn.DAT");
  ASSERT_TRUE(ExportFlatAscii(P, 0.0f, file, true, noiseSeed));
  const auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "    1     0.000  500000.0000 6000000.0000       1.5000     120.0000     120.5000");
  EXPECT_EQ(lines[3], "    2    10.000  500010.0000 6000000.0000       2.0000     121.0000     121.0000");
  EXPECT_EQ(lines[4], "    3 12345.600  500020.0000 6000000.0000 ************ ************     122.2500");
}

TEST_F(TextExports, NoiseUsesTheFirstDeviateOfEachStationAndKeepsMissingValuesMissing) {
  // A noise large enough to turn 1e20 into -1e20 if the missing value were
  // multiplied: it must still show as the missing field.
  const float noise = 1000.0f;
  ResetRandomDeviates();
  std::int16_t seed = 0;
  std::vector<float> g;
  for (int i = 0; i < 6; ++i) g.push_back(GaussDeviate(seed));
  ResetRandomDeviates();
  seed = 0;
  std::string file = path("noise.DAT");
  ASSERT_TRUE(ExportFlatAscii(P, noise, file, true, seed));
  const auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 5u);
  auto field = [&](int row) { return std::stod(lines[static_cast<std::size_t>(row + 1)].substr(41, 13)); };
  EXPECT_NEAR(field(1), 1.5 * (1.0 + g[0] * 10.0), 1e-3);
  EXPECT_NEAR(field(2), 2.0 * (1.0 + g[2] * 10.0), 1e-3);
  EXPECT_NE(field(1), 1.5);
  EXPECT_EQ(lines[4].substr(41, 13), " ************");
}

// Five stations over one body: the second and fourth without an elevation
// (so without a surface under them and without a synthetic value), the
// fifth with a datum too wide for its field's decimals. Every row of both
// station files splits into its seven columns, the fields without a value
// hold "*", and the column-text import reads the data file back with those
// values missing and the others as they were.
TEST_F(TextExports, RowsKeepTheirColumnsAndReadBackWithTheMissingValuesMissing) {
  Profile G = build::ProfileBuilder("GAPS")
                  .stations({{0.0f, 100.0f}, {50.0f, X}, {100.0f, 102.0f}, {150.0f, X}, {200.0f, 104.0f}})
                  .mapPoints([](int, float d) { return build::Pt{360000.0f + d, 6190000.0f}; })
                  .data([](int i, int) { return i == 5 ? 2.5e9f : 0.25f * static_cast<float>(i); })
                  .body(build::block(build::square(80.0f, 50.0f, 40.0f), 0.5f))
                  .then([](Profile& p) { p.SENSMODE = 1; })
                  .build();
  ForwardProfile(G, 0);
  ASSERT_EQ(G.PLINSYN(2, 1), X);
  ASSERT_EQ(G.PLINSYN(4, 1), X);

  for (bool synthetics : {false, true}) {
    SCOPED_TRACE(synthetics ? "synthetics" : "data");
    std::string file = path(synthetics ? "gaps-syn.DAT" : "gaps.DAT");
    ASSERT_TRUE(ExportFlatAscii(G, 0.0f, file, synthetics, noiseSeed));
    const auto lines = linesOf(contents(file));
    ASSERT_EQ(lines.size(), 7u);
    for (int k = 1; k <= 5; ++k) {
      const std::vector<std::string> w = wordsOf(lines[static_cast<std::size_t>(k + 1)]);
      ASSERT_EQ(w.size(), 7u) << lines[static_cast<std::size_t>(k + 1)];
      const bool noPlace = k == 2 || k == 4;
      const bool value = noPlace && synthetics;
      const bool missing[7] = {false, false, false, false, value, noPlace, noPlace};
      for (int c = 0; c < 7; ++c)
        EXPECT_EQ(w[static_cast<std::size_t>(c)].find('*') != std::string::npos, missing[c])
            << "station " << k << ", column " << c + 1 << ": " << w[static_cast<std::size_t>(c)];
    }
  }

  Settings S;
  S.PDistColumn = 2;
  S.EastingColumn = 3;
  S.NorthingColumn = 4;
  S.DataColumn = 5;
  S.ElevationColumn = 7;  // the sensor
  Profile R;
  R.SENSMODE = 1;
  ASSERT_TRUE(ReadAsciiProfile(path("gaps.DAT"), R, S).done());
  ASSERT_EQ(R.NSTAT, 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FLOAT_EQ(R.PLINSTAT(i), G.PLINSTAT(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINEAST(i), G.PLINEAST(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINNORT(i), G.PLINNORT(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINELEV(i), G.PLINELEV(i)) << i;  // missing at 2 and 4
    EXPECT_FLOAT_EQ(R.PLINDAT(i, 1), G.PLINDAT(i, 1)) << i;  // 2.5e9 too, with one decimal
  }
}

TEST_F(TextExports, SyntheticsRefusedWhenNotValid) {
  P.LSYN = false;
  std::string file;
  script->answerBox(1);
  script->answerBox(1);
  EXPECT_FALSE(ExportFlatAscii(P, 0.0f, file, true, noiseSeed));
  EXPECT_FALSE(ExportProfileXYZ(P, file, true, true));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Synthetics not available for output",
                                                  "Synthetics not available for output"}));
  EXPECT_TRUE(script->selections.empty());  // refused before any file selection
  // The observed data need no synthetics.
  file = path("data.DAT");
  EXPECT_TRUE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
}

TEST_F(TextExports, CancelWritesNothingAndAFailureLeavesTheOldFile) {
  std::string file;
  script->cancelFile();
  EXPECT_FALSE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(std::filesystem::is_empty(tempDir()));

  for (int i = 0; i < 3; ++i) script->answerBox(1);
  file = (tempDir() / "no-such-folder" / "x.DAT").string();
  EXPECT_FALSE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
  EXPECT_EQ(messages().at(0), "Error opening file:" + file);
  file = (tempDir() / "no-such-folder" / "x.XYZ").string();
  EXPECT_FALSE(ExportProfileXYZ(P, file, false, true));
  EXPECT_EQ(messages().at(1), "CANNOT OPEN OUTPUT FILE:;" + file);

  // A target that cannot be replaced (a folder of that name) is refused
  // before anything is written, and nothing is left beside it.
  std::filesystem::create_directory(tempDir() / "taken.DAT");
  std::filesystem::create_directory(tempDir() / "taken.DAT" / "inside");
  file = path("taken.DAT");
  EXPECT_FALSE(ExportFlatAscii(P, 0.0f, file, false, noiseSeed));
  EXPECT_EQ(messages().at(2), "Error opening file:" + file);
  EXPECT_TRUE(std::filesystem::is_directory(tempDir() / "taken.DAT" / "inside"));
  EXPECT_EQ(testfiles::namesIn(tempDir()).size(), 1u);
}

// --- regional ---------------------------------------------------------------

TEST_F(TextExports, RegionalRowsTakeTheirDecimalsFromTheControlPoints) {
  // Stations span 0 .. 12345.6 (F10.3); a control point beyond 99999 needs
  // F10.2 and would not fit with the stations' decimals.
  P.NREG = 3;
  P.REGX(1) = -1500.0f;
  P.REGX(2) = 0.0f;
  P.REGX(3) = 123456.7f;
  P.REGY(1) = 1.0f;
  P.REGY(2) = 2.5f;
  P.REGY(3) = -3.25f;
  P.REGY(4) = 99.0f;  // beyond NREG: not written
  std::string file;
  script->answerFile(path("reg.DAT"));
  ASSERT_TRUE(ExportFlatRegional(P, file));
  EXPECT_EQ(contents(file), "  No. Profile Dist. Field\n" + pad80("         (M)          (mgal)") + "\n" +
                                "    1  -1500.00       1.0000\n"
                                "    2      0.00       2.5000\n"
                                "    3 123456.70      -3.2500\n");
}

TEST_F(TextExports, RegionalCountsBeyondFiveAreBoundedAndNoneGivesTheHeadingsOnly) {
  for (int m = 1; m <= 5; ++m) {
    P.REGX(m) = 10.0f * m;
    P.REGY(m) = static_cast<float>(m);
  }
  P.NREG = 7;
  std::string file = path("seven.DAT");
  ASSERT_TRUE(ExportFlatRegional(P, file));
  auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], "    5   50.0000       5.0000");
  P.NREG = 0;
  file = path("none.DAT");
  ASSERT_TRUE(ExportFlatRegional(P, file));
  EXPECT_EQ(linesOf(contents(file)).size(), 2u);
}

// --- XYZ ------------------------------------------------------------------------

TEST_F(TextExports, XyzFileByteForByte) {
  P.XUNIT = "MILES";  // cut to four characters
  std::string file = "*.XYZ";  // a wildcard opens the selector
  script->answerFile(path("p.XYZ"));
  ASSERT_TRUE(ExportProfileXYZ(P, file, false, true));
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 47);
  EXPECT_EQ(script->selections[0].title, "XYZ Data File");
  EXPECT_EQ(contents(file),
            "/ INDUCING FIELD :    50000.000\n"
            "/ INCLINATION    :       65.000\n"
            "/ DECLINATION    :       -3.500\n"
            "/ PROFILE DIRECT.:       90.000\n"
            "/ TYPE OF DATA   : Gravity Data        \n"
            "/ DISTANCE UNITS : MILE\n"
            "LINE TRAVERSE-A          \n"
            " 500000.0 6000000.0       0.0     120.0  1.2050E+02  1.2500E+00\n"
            " 500010.0 6000000.0      10.0     121.0  1.2100E+02  1.0000E+20\n"
            " 500020.0 6000000.0   12345.6 *********  1.2225E+02 -5.0000E-01\n");
}

TEST_F(TextExports, XyzVariantsWithSyntheticsAndWithoutElevations) {
  std::string file = path("syn.XYZ");
  ASSERT_TRUE(ExportProfileXYZ(P, file, true, false));
  auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], " 500000.0 6000000.0       0.0  1.5000E+00");
  EXPECT_EQ(lines[8], " 500010.0 6000000.0      10.0  2.0000E+00");
  EXPECT_EQ(lines[9], " 500020.0 6000000.0   12345.6  1.0000E+20");
  ASSERT_TRUE(ExportProfileXYZ(P, file, true, true));
  lines = linesOf(contents(file));
  EXPECT_EQ(lines[7], " 500000.0 6000000.0       0.0     120.0  1.2050E+02  1.5000E+00");
  // No stations: the seven header lines only.
  P.NSTAT = 0;
  ASSERT_TRUE(ExportProfileXYZ(P, file, false, false));
  EXPECT_EQ(linesOf(contents(file)).size(), 7u);
}

TEST_F(TextExports, XyzExportReadsBackThroughTheXyzImport) {
  std::string file = path("round.XYZ");
  ASSERT_TRUE(ExportProfileXYZ(P, file, false, true));

  ProfileList PL;
  Settings S;
  S.EastingColumn = 1;
  S.NorthingColumn = 2;
  S.PDistColumn = 3;
  S.ColumnIncrement = 4;  // the surface
  S.ElevationColumn = 5;  // the sensor
  S.DataColumn = 6;
  script->answerDialog(139, 1, [] { kit::script::setFieldText(139, 1128, "1"); });  // measured from sea level
  script->answerFile(file);
  script->answerDialog(182, 1);
  ASSERT_EQ(ImportXyzProfileCommand(PL, S, "Grav"), 1);
  EXPECT_TRUE(messages().empty());
  const Profile& R = PL.PROFILES(1);
  EXPECT_EQ(R.PNAME, "TRAVERSE-A");
  ASSERT_EQ(R.NSTAT, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(R.PLINEAST(i), P.PLINEAST(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINNORT(i), P.PLINNORT(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINSTAT(i), P.PLINSTAT(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINELEV(i), P.PLINELEV(i)) << i;
    EXPECT_FLOAT_EQ(R.PLINDAT(i, 1), P.PLINDAT(i, 1)) << i;  // the missing value too
  }
  EXPECT_FLOAT_EQ(R.MODEL.ZTOPO(1), 120.0f);
  EXPECT_FLOAT_EQ(R.MODEL.ZTOPO(2), 121.0f);
  EXPECT_FLOAT_EQ(R.MODEL.ZTOPO(3), X);  // beyond the exported topography: missing
}

// --- fields filled to their width ---------------------------------------------

// Values at, just under and just over the width of the fields, both signs,
// and values that are not finite, through every export. Each row splits
// into its columns, each field stands in its own columns (a value that fits
// with a blank before it as it was always written, a wider one with fewer
// decimals), and the program's own imports read every value back, the ones
// that are not finite (or not writable at all) as missing.

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

const struct Edge {
  float v;
  const char* f13;  // F13.4 after a digit (the flat files)
  const char* f9;   // F9.1 after a blank (the XYZ file)
} EDGES[] = {
    {1234567.5f, " 1234567.5000", "1234567.5"},
    {12345678.0f, " 12345678.000", "12345678."},
    {32360000.0f, " 32360000.000", "32360000."},
    {123456784.0f, " 123456784.00", "*********"},
    {-123456.5f, " -123456.5000", "-123456.5"},
    {-1234567.0f, " -1234567.000", "-1234567."},
    {-12345678.0f, " -12345678.00", "*********"},
    {NaN, " ************", "*********"},
    {Inf, " ************", "*********"},
    {-Inf, " ************", "*********"},
};
constexpr int NEDGES = static_cast<int>(std::size(EDGES));

bool written(const char* field) { return std::string(field).find('*') == std::string::npos; }
float readBack(const Edge& e, const char* field) { return written(field) ? e.v : MISSING; }

// Station k takes EDGES[k - 1] in every column (easting and northing only
// in the XYZ file: the column-text import passes over a row without them).
Profile edgeProfile(bool coordinates) {
  return build::ProfileBuilder("EDGES")
      .stations(NEDGES, 10.0f)
      .then([coordinates](Profile& p) {
        p.SENSMODE = 1;
        p.MODEL.NTOPO = NEDGES;
        for (int k = 1; k <= NEDGES; ++k) {
          const float v = EDGES[k - 1].v;
          p.PLINSTAT(k) = p.MODEL.XTOPO(k) = 10.0f * static_cast<float>(k);
          p.PLINEAST(k) = coordinates ? v : 500000.0f;
          p.PLINNORT(k) = coordinates ? v : 6190000.0f;
          p.PLINELEV(k) = p.MODEL.ZTOPO(k) = v;
          p.PLINDAT(k, 1) = p.PLINSYN(k, 1) = v;
        }
        p.LSYN = true;
      })
      .build();
}


TEST_F(TextExports, FlatFilesKeepFullFieldsApartAndReadThemBack) {
  const Profile E = edgeProfile(false);
  for (bool synthetics : {false, true}) {
    SCOPED_TRACE(synthetics ? "synthetics" : "data");
    std::string file = path(synthetics ? "edges-syn.DAT" : "edges.DAT");
    ASSERT_TRUE(ExportFlatAscii(E, 0.0f, file, synthetics, noiseSeed));
    const auto lines = linesOf(contents(file));
    ASSERT_EQ(lines.size(), 2u + NEDGES);
    for (int k = 1; k <= NEDGES; ++k) {
      const std::string& row = lines[static_cast<std::size_t>(k) + 1];
      SCOPED_TRACE(row);
      EXPECT_EQ(wordsOf(row).size(), 7u);
      for (int c : {2, 3, 4})  // datum, surface and sensor in columns 42-54, 55-67, 68-80
        EXPECT_EQ(row.substr(15 + 13 * c, 13), EDGES[k - 1].f13) << "field " << c + 3;
    }
    for (int column : {6, 7}) {  // the surface, then the sensor, as the elevation
      Settings S;
      S.PDistColumn = 2;
      S.EastingColumn = 3;
      S.NorthingColumn = 4;
      S.DataColumn = 5;
      S.ElevationColumn = column;
      Profile R;
      R.SENSMODE = 1;
      ASSERT_TRUE(ReadAsciiProfile(file, R, S).done());
      ASSERT_EQ(R.NSTAT, NEDGES);
      for (int k = 1; k <= NEDGES; ++k) {
        const Edge& e = EDGES[k - 1];
        EXPECT_EQ(R.PLINSTAT(k), E.PLINSTAT(k)) << k;
        EXPECT_EQ(R.PLINDAT(k, 1), readBack(e, e.f13)) << k;
        EXPECT_EQ(R.PLINELEV(k), readBack(e, e.f13)) << k;
      }
    }
  }
  // An 8-digit easting and a datum of 12,345,678, as in a UTM zone-prefixed survey.
  Profile U = edgeProfile(false);
  U.NSTAT = 2;
  U.PLINEAST(1) = 32360000.0f;
  U.PLINDAT(1, 1) = 12345678.0f;
  U.PLINELEV(1) = U.MODEL.ZTOPO(1) = 104.0f;
  std::string file = path("utm.DAT");
  ASSERT_TRUE(ExportFlatAscii(U, 0.0f, file, false, noiseSeed));
  EXPECT_EQ(linesOf(contents(file)).at(2),
            "    1   10.0000 32360000.000 6190000.0000 12345678.000     104.0000     104.0000");
}

// Eastings and northings at, just under and just over what the column-text
// import reads back from the first 10 characters of a coordinate word. One
// that fits is written with its digits (fewer decimals as needed) and reads
// back as it was; one beyond them fills its field with a blank and
// asterisks, as a missing value does, and the import passes over its row
// instead of taking a tenth of the coordinate.
TEST_F(TextExports, CoordinatesTooWideForTheImportAreWrittenAsMissing) {
  const struct {
    float v;
    const char* f13;  // the easting's or northing's field, F13.4 after a digit
  } cases[] = {
      {512345.25f, "  512345.2500"},     {999999936.0f, " 999999936.00"},   {9999998976.0f, " 9999998976.0"},
      {1.0e10f, " ************"},        {2.0e10f, " ************"},        {-99999992.0f, " -99999992.00"},
      {-999999936.0f, " -999999936.0"},  {-1.0e9f, " ************"},       {-1234567936.0f, " ************"},
  };
  constexpr int n = static_cast<int>(std::size(cases));
  // Station k < n + 1 has the case's easting, station n + k its northing.
  const Profile W = build::ProfileBuilder("WIDE")
                        .stations(2 * n, 10.0f)
                        .then([&cases](Profile& p) {
                          p.SENSMODE = 1;
                          for (int k = 1; k <= 2 * n; ++k) {
                            p.PLINEAST(k) = k <= n ? cases[k - 1].v : 500000.0f;
                            p.PLINNORT(k) = k > n ? cases[k - n - 1].v : 6190000.0f;
                            p.PLINDAT(k, 1) = 0.5f;
                          }
                        })
                        .build();
  std::string file = path("wide.DAT");
  ASSERT_TRUE(ExportFlatAscii(W, 0.0f, file, false, noiseSeed));
  const auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 2u + 2 * n);

  Settings S;
  S.PDistColumn = 2;
  S.EastingColumn = 3;
  S.NorthingColumn = 4;
  S.DataColumn = 5;
  S.ElevationColumn = 7;
  Profile R;
  R.SENSMODE = 1;
  ASSERT_TRUE(ReadAsciiProfile(file, R, S).done());
  // (distance, easting, northing) of the rows expected back and of those read.
  std::vector<std::tuple<float, float, float>> expected, read;
  for (int k = 1; k <= 2 * n; ++k) {
    const bool easting = k <= n;
    const auto& c = cases[easting ? k - 1 : k - n - 1];
    const std::string& row = lines[static_cast<std::size_t>(k) + 1];
    SCOPED_TRACE(row);
    EXPECT_EQ(row.substr(easting ? 15 : 28, 13), c.f13);
    EXPECT_EQ(wordsOf(row).size(), 7u);
    if (written(c.f13)) expected.emplace_back(W.PLINSTAT(k), W.PLINEAST(k), W.PLINNORT(k));
  }
  for (int r = 1; r <= R.NSTAT; ++r) read.emplace_back(R.PLINSTAT(r), R.PLINEAST(r), R.PLINNORT(r));
  EXPECT_EQ(read, expected);
}

TEST_F(TextExports, RegionalFileKeepsFullFieldsApartAndReadsThemBack) {
  for (int first = 0; first < NEDGES; first += 5) {
    const int n = std::min(5, NEDGES - first);
    P.NREG = n;
    for (int m = 1; m <= n; ++m) {
      P.REGX(m) = 10.0f * static_cast<float>(m);
      P.REGY(m) = EDGES[first + m - 1].v;
    }
    std::string file = path("edges-reg.DAT");
    ASSERT_TRUE(ExportFlatRegional(P, file));
    const auto lines = linesOf(contents(file));
    ASSERT_EQ(lines.size(), 2u + static_cast<std::size_t>(n));
    std::vector<float> kept;
    for (int m = 1; m <= n; ++m) {
      const Edge& e = EDGES[first + m - 1];
      const std::string& row = lines[static_cast<std::size_t>(m) + 1];
      EXPECT_EQ(wordsOf(row).size(), 3u) << row;
      EXPECT_EQ(row.substr(15, 13), e.f13) << row;
      if (written(e.f13)) kept.push_back(e.v);
    }
    // The regional import passes over a row whose value is "*": a control
    // point without a value is none.
    Settings S;
    S.SpaceColumn = 2;
    S.ModelResistColumn = 3;
    Profile R;
    ASSERT_TRUE(ReadRegionalFile(file, R, S, 1).done());
    ASSERT_EQ(R.NREG, static_cast<int>(kept.size()));
    for (int m = 1; m <= R.NREG; ++m) EXPECT_EQ(R.REGY(m), kept[static_cast<std::size_t>(m) - 1]) << m;
  }
}

TEST_F(TextExports, XyzFileKeepsFullFieldsApartAndReadsThemBack) {
  const Profile E = edgeProfile(true);
  std::string file = path("edges.XYZ");
  ASSERT_TRUE(ExportProfileXYZ(E, file, false, true));
  const auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 7u + NEDGES);
  for (int k = 1; k <= NEDGES; ++k) {
    const Edge& e = EDGES[k - 1];
    const std::string& row = lines[static_cast<std::size_t>(k) + 6];
    SCOPED_TRACE(row);
    EXPECT_EQ(wordsOf(row).size(), 6u);
    // The easting starts the line: no blank of the format before it.
    EXPECT_EQ(row.substr(0, 9), written(e.f9) ? e.f9 : " ********");
    EXPECT_EQ(row.substr(10, 9), e.f9);  // the northing
    EXPECT_EQ(row.substr(30, 9), e.f9);  // the surface
    if (!std::isfinite(e.v)) {
      EXPECT_EQ(row.substr(40), "*********** ***********");  // sensor and datum
    }
  }
  EXPECT_EQ(lines[9], "32360000. 32360000.      30.0 32360000.  3.2360E+07  3.2360E+07");

  ProfileList PL;
  PL.PROFILES(1).SENSMODE = 4;  // the sensor's elevation, the surface in the sixth column
  Settings S;
  S.EastingColumn = 1;
  S.NorthingColumn = 2;
  S.PDistColumn = 3;
  S.ColumnIncrement = 4;
  S.ElevationColumn = 5;
  S.DataColumn = 6;
  INTEGER last = 0;
  ASSERT_TRUE(ReadXyzProfiles(file, PL, "Grav", S, last).done());
  ASSERT_EQ(last, 1);
  const Profile& R = PL.PROFILES(1);
  ASSERT_EQ(R.NSTAT, NEDGES);
  for (int k = 1; k <= NEDGES; ++k) {
    const Edge& e = EDGES[k - 1];
    const float exponentForm = std::isfinite(e.v) ? e.v : MISSING;
    EXPECT_EQ(R.PLINEAST(k), readBack(e, e.f9)) << k;
    EXPECT_EQ(R.PLINNORT(k), readBack(e, e.f9)) << k;
    EXPECT_EQ(R.MODEL.ZTOPO(k), readBack(e, e.f9)) << k;
    EXPECT_NEAR(R.PLINELEV(k), exponentForm, std::fabs(exponentForm) * 5e-5f) << k;  // 1PE11.4
    EXPECT_NEAR(R.PLINDAT(k, 1), exponentForm, std::fabs(exponentForm) * 5e-5f) << k;
  }
}

}  // namespace
