/*
 * Tests for reading and writing the settings file, in a temporary tree where the program path and
 * XDG_CONFIG_HOME both point. The writer's exact output for the defaults is checked, and every key
 * is shown to round-trip into its setting. Unreadable, unknown and out-of-range values are passed
 * over or give defaults. The tests also cover paths longer than 255 characters, a left-over
 * temporary ".INW", and links at the settings file names. Reading restores the current folder from
 * "LastDir=", so tests that change folders reset it before reading.
 */
#include "app/SettingsFile.h"

#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace korveld;
namespace fs = std::filesystem;

namespace {

// Saves an environment variable at construction and restores it at destruction, so a test's set()
// never outlives the fixture.
class KeptEnv {
public:
  // name is stored as a pointer, so it must outlive the object; the fixture passes a string
  // literal.
  explicit KeptEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~KeptEnv() {
    // A variable that was absent before is unset again, not set to an empty string.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  void set(const std::string& v) { ::setenv(name_, v.c_str(), 1); }

private:
  const char* name_;
  std::optional<std::string> old_;
};

// Lines without their newline characters; a missing file gives an empty vector.
std::vector<std::string> linesOf(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(f, l);) out.push_back(l);
  return out;
}

// Binary mode writes the newlines as given. The temporary stream is flushed and closed at the end
// of the statement.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Pads with blanks, or cuts, to exactly n characters, as the writer's fixed-width fields are.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// Formats one number by a printf pattern, for example fmt("%5.0f", 2) gives "    2" and
// fmt("%10.4f", 0.27) gives "    0.2700".
std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

}  // namespace

// The program lives in <temp>/Apps/korveld, so its settings file is
// KORVELD.INI; the per-user folder is <temp>/cfg/Brakmoor.
class IniSettingsTest : public ScriptTest {
protected:
  // The temporary folder is made canonical so that paths built here compare equal to the ones the
  // reader and writer produce.
  void SetUp() override {
    ScriptTest::SetUp();
    oldProgram_ = kit::state().programPath;
    root = fs::canonical(tempDir());
    fs::create_directories(root / "Apps");
    kit::state().programPath = (root / "Apps" / "korveld").string();
    // The per-user folder becomes <root>/cfg/Brakmoor; nothing creates it until a test writes
    // there.
    xdg.set((root / "cfg").string());
    folder = root / "cfg" / "Brakmoor";
    ini = folder / "KORVELD.INI";
    inw = folder / "KORVELD.INW";
  }
  void TearDown() override {
    kit::state().programPath = oldProgram_;
    ScriptTest::TearDown();
  }
  // A settings file of TEXT where the program reads it first.
  void putIni(const std::string& text) {
    fs::create_directories(folder);
    writeText(ini, text);
  }
  // Reads into a default Settings.
  Settings read(std::string& last) {
    // Placement defaults for a 1920 by 1080 screen stand in for window keys the file lacks. The
    // expectation requires that some settings file was found.
    Settings S;
    S.setPlacementDefaults(1920, 1080);
    EXPECT_TRUE(ReadIniSettings(S, last));
    return S;
  }

  fs::path root, folder, ini, inw;
  // Destroyed after TearDown, which restores XDG_CONFIG_HOME or unsets it.
  KeptEnv xdg{"XDG_CONFIG_HOME"};

private:
  std::string oldProgram_;
};

// Without any file, the reader returns false, leaves the last-file name and every setting as they
// were, and creates no folder.
TEST_F(IniSettingsTest, NoFileKeepsEverythingAndWritesNothing) {
  Settings S;
  S.WindowX = 123;
  std::string last = "KEEP";
  EXPECT_FALSE(ReadIniSettings(S, last));
  EXPECT_EQ(last, "KEEP");
  EXPECT_EQ(S.WindowX, 123);
  EXPECT_FALSE(fs::exists(root / "cfg"));

  // The files are tried in this order: per-user ".INI", the ".INI" beside the program, per-user
  // ".INW", then the system-wide file.
  const std::vector<std::string> c = SettingsFileCandidates();
  const std::vector<std::string> expected = {ini.string(), (root / "Apps" / "KORVELD.INI").string(), inw.string(),
                                             "/etc/xdg/Korveld.INI"};
  EXPECT_EQ(c, expected);
}

// The whole file written for the default settings: every key, its order,
// section, width and value.
TEST_F(IniSettingsTest, DefaultsAreWrittenInOrderAndForm) {
  Settings S;
  S.setPlacementDefaults(1920, 1080);
  WriteIniSettings(S, "");
  ASSERT_TRUE(fs::exists(ini));
  // A completed write leaves no temporary ".INW" behind.
  EXPECT_FALSE(fs::exists(inw));

  std::ostringstream e;
  // LastDir is the current folder padded to 255 characters. A line holding one space ends each
  // section.
  e << "[Directories]\nLastDir=" << pad(fs::current_path().string(), 255) << "\n \n";
  e << "[Windows]\n";
  const char* windows[][2] = {
      {"Dialog X=", " 1382"},     {"Dialog Y=", "   -1"},      {"Window X=", "  960"},     {"Window Y=", "    3"},
      {"Window W=", "  864"},     {"Window H=", "  540"},      {"Window State=", "    1"}, {"WellLog X=", "   -1"},
      {"WellLog Y=", "   -1"},    {"WellLog W=", " 1152"},     {"WellLog H=", "  648"},    {"WellLog State=", "    1"},
      {"Sounding X=", "  960"},   {"Sounding Y=", "    3"},    {"Sounding W=", "  864"},   {"Sounding H=", "  540"},
      {"Sounding State=", "    1"}, {"ProfLine X=", "   96"},  {"ProfLine Y=", "  378"},   {"ProfLine W=", " 1152"},
      {"ProfLine H=", "  648"},   {"ProfLine State=", "    1"},
  };
  // Window values are right-aligned in fields 5 wide.
  for (auto& w : windows) e << w[0] << w[1] << "\n";
  e << " \n[Data Input]\n";
  const std::pair<const char*, int> ints[] = {
      {"Spacing Column=", 2}, {"Resistivity Column=", 3}, {"MN Column=", 3}, {"Current Column=", 6},
      {"First Row=", 0}, {"Last Row=", 0}, {"Distance Column=", 3}, {"Model Resist Column=", 2},
      {"Frequency Column=", 1}, {"In-Phase Column=", 2}, {"Quadrature Column=", 4}, {"Well Depth Column=", 1},
      {"Well Resist Column=", 3}};
  // Integers are written with "%5.0f", for example 0 as "    0".
  for (auto& [k, v] : ints) e << k << fmt("%5.0f", v) << "\n";
  // The LX1000 flag sits between the two integer runs, so the written order is not grouped by
  // type.
  e << "LX1000=F\n";
  const std::pair<const char*, int> ints2[] = {
      {"Rho Error Column=", 4}, {"Phase Error Column=", 6}, {"IP Data Column=", 4}, {"Time Column=", 2},
      {"Voltage Column=", 3}, {"Space Column=", 1}, {"Height Column=", 4}, {"Easting Column=", 1},
      {"Northing Column=", 2}, {"Elevation Column=", 3}, {"PDist Column=", 4}, {"Data Column=", 5},
      {"Easting Scatter=", 1}, {"Northing Scatter=", 2}, {"Elevation Scatter=", 3}, {"Topo Scatter=", 5},
      {"Data Scatter=", 4}, {"Column Increment=", 0}, {"IThkDpthElev=", 1}, {"IPctPpmUnit=", 1}, {"Debug=", 0},
      {"Color Grid X=", 150}, {"Color Grid Y=", 75}, {"Batch Equivalence=", 1}, {"Batch Smooth=", 1}};
  for (auto& [k, v] : ints2) e << k << fmt("%5.0f", v) << "\n";
  // An empty last-file name is written as 24 blanks.
  e << " \n[Files]\nLast File=" << pad("", 24) << "\n \n[Flags]\n";
  const std::pair<const char*, char> flags[] = {
      {"LZOOM=", 'F'}, {"LEQUIV=", 'F'}, {"LAYERED=", 'F'}, {"LSMOOTH=", 'F'}, {"LMODONDAT=", 'F'},
      {"LCALCMOVE=", 'T'}, {"LGRIDJD=", 'F'}, {"LGRIDND=", 'F'}, {"LGRIDJM=", 'F'}, {"LGRIDNM=", 'F'},
      {"LGRIDJPD=", 'F'}, {"LGRIDNPD=", 'F'}, {"LGRIDJPM=", 'F'}, {"LGRIDNPM=", 'F'}, {"LDATALINE=", 'F'},
      {"LREDTOBLUE=", 'F'}, {"LGRIDJMP=", 'F'}, {"LGRIDNMP=", 'F'}, {"LPGRAPH=", 'T'}, {"LPDATA=", 'T'},
      {"LPREG=", 'F'}, {"LPBODS=", 'F'}, {"LBOSTICK=", 'F'}, {"LVLabels=", 'F'}, {"LREDLINE=", 'F'},
      {"LGRIDJL=", 'F'}, {"LGRIDNL=", 'F'}, {"LGRIDJC=", 'F'}, {"LGRIDNC=", 'F'}, {"LPOLYLINE=", 'F'},
      {"XYZ Surface=", 'F'}, {"CSV Output=", 'F'}, {"Batch Plot Data=", 'T'}, {"Batch Plot Model=", 'T'},
      {"Batch Plot Layered=", 'T'}, {"Batch Plot Equivalent=", 'T'}, {"Batch Plot Smooth=", 'T'},
      {"Batch Plot Group=", 'F'}};
  for (auto& [k, v] : flags) e << k << v << "\n";
  // Batch Group and Illegal are 5-wide integers among the flags.
  e << "Batch Group=    0\nLVIEWFREE=T\nLVIEWVERT=T\nLVIEWTOPO=F\nLVIEWPIVOT=F\nLCALCDET=T\nLCOLFILL=T\n"
       "Illegal=    0\n \n[Graphs]\n";
  const std::pair<const char*, const char*> titles[] = {
      {"CLRES=", "Apparent Resistivity (ohm-m)"}, {"CLSPACE=", "Spacing (m)"}, {"CLRESM=", "Resistivity (ohm-m)"},
      {"CLDEPT=", "Depth (m)"}, {"CLTIME=", "Time (ms)"}, {"CLPER=", "Period (sec)"}, {"CLFREQ=", "Frequency (Hz)"},
      {"CLVOLT=", "Received Voltage (nv/A-m**2)"}, {"CLPHAS=", "Phase (deg)"},
      {"CLINQD=", "In-Phase & Quadrature (%)"}, {"CLHITE=", "Height (m)"}, {"CLPFE=", "IP Effect"},
      {"CLPFEM=", "IP Effect"}, {"CLNSPC=", "n-Spacing"}, {"CLNORT=", "Northing (m)"}, {"CLEAST=", "Easting (m)"},
      {"CLPDIS=", "Profile Distance (m)"}, {"CLELEV=", "Elevation (m)"}};
  // Axis titles are padded to 40 characters.
  for (auto& [k, v] : titles) e << k << pad(v, 40) << "\n";
  const std::pair<const char*, double> reals[] = {
      {"HICNAME=", 0.27}, {"HIDATV=", 0.18}, {"HIDATH=", 0.18}, {"HIMODV=", 0.18}, {"HIMODH=", 0.18},
      {"OFFDATV=", 0}, {"OFFDATH=", 0}, {"OFFMODV=", 0}, {"OFFMODH=", 0}, {"HIMAPV=", 0.18}, {"HIMAPH=", 0.18},
      {"OFFMAPV=", 0}, {"OFFMAPH=", 0}};
  // Reals are written with "%10.4f".
  for (auto& [k, v] : reals) e << k << fmt("%10.4f", v) << "\n";
  e << "Line Width=    2\n";
  const std::pair<const char*, int> colours[] = {
      {"K_GRID=", 4}, {"K_DATA=", 3}, {"K_SYNT=", 1}, {"K_PLIN=", 9}, {"K_PNTS=", 4}, {"K_ELEV=", 7},
      {"K_LABL=", 7}, {"K_BADB=", 12}, {"K_LOCK=", 11}, {"K_FREE=", 11}, {"K_SELP=", 8}, {"K_REG=", 4}};
  for (auto& [k, v] : colours) e << k << fmt("%5.0f", v) << "\n";
  // The ten body colours share one line, 5 characters each.
  e << "K_BODY=    2    3    4    5    6    7    8    9   10   11\n";

  // The comparison is byte for byte, so a changed width, order or separator fails.
  std::ifstream f(ini, std::ios::binary);
  std::stringstream got;
  got << f.rdbuf();
  EXPECT_EQ(got.str(), e.str());
}

// Every key written is read back into its setting: each value of the default
// file is changed, the file is read and written again, and the new file holds
// the changed values, except the keys that are only written or written with
// fixed values. "OFFDATP=" is read but never written.
TEST_F(IniSettingsTest, EveryKeyRoundTrips) {
  Settings S;
  S.setPlacementDefaults(1920, 1080);
  WriteIniSettings(S, "");
  const std::vector<std::string> defaults = linesOf(ini);
  // Keys the reader does not take back: whatever the file holds, the next write gives the line
  // they had in the default file.
  const std::set<std::string> notRead = {"HIMAPV=", "HIMAPH=", "OFFMAPV=", "OFFMAPH=",
                                         "Height Column=", "LBOSTICK=", "LREDLINE=", "Batch Group="};

  // Values other than the defaults for the settings of a narrow range.
  std::map<std::string, int> inRange = {{"Window State=", 2}, {"ProfLine State=", 0}, {"Illegal=", 2},
                                        {"Line Width=", 7}};
  for (const char* k : {"K_GRID=", "K_DATA=", "K_SYNT=", "K_PLIN=", "K_PNTS=", "K_ELEV=", "K_LABL=", "K_BADB=",
                        "K_LOCK=", "K_FREE=", "K_SELP=", "K_REG="})
    inRange[k] = 14;

  std::vector<std::string> changed, expected;
  int n = 0;
  for (const std::string& line : defaults) {
    const std::size_t eq = line.find('=');
    // Section headers and blank-space lines have no '=' and pass unchanged. LastDir is kept
    // because reading it changes the current folder.
    if (eq == std::string::npos || line.rfind("LastDir=", 0) == 0) {
      changed.push_back(line);
      expected.push_back(line);
      continue;
    }
    const std::string key = line.substr(0, eq + 1), value = line.substr(eq + 1);
    // n counts the keys, so each key gets its own value; for example the 10th key, if an integer,
    // becomes 110.
    ++n;
    std::string v;
    if (key == "K_BODY=") {
      // (12 + k) % 16 gives 12, 13, 14, 15, 0, 1 and so on, which differs at every position from
      // the default 2 to 11.
      for (int k = 0; k < 10; ++k) v += fmt("%5.0f", (12 + k) % 16);  // colours 0..15, each changed
    } else if (auto r = inRange.find(key); r != inRange.end()) {
      v = fmt("%5.0f", r->second);
    } else if (key == "Last File=") {
      v = pad("SURVEY " + std::to_string(n), 24);
    } else if (key.rfind("CL", 0) == 0) {
      v = pad("Title " + std::to_string(n), 40);
    } else if (value == "T" || value == "F") {
      // Each flag is flipped, so a key that is not read shows up as an unchanged letter.
      v = value == "T" ? "F" : "T";
    } else if (value.find('.') != std::string::npos) {
      v = fmt("%10.4f", 1.25 + n);
    } else {
      v = fmt("%5.0f", 100 + n);
    }
    changed.push_back(key + v);
    expected.push_back(notRead.count(key) ? line : key + v);
  }
  // More than 150 keys were changed, so the loop went through the whole written file.
  ASSERT_GT(n, 150);
  // OFFDATP is appended only to the input; since it is never written, it stays out of the expected
  // lines.
  changed.push_back("OFFDATP=    0.5000");
  std::string text;
  for (const std::string& l : changed) text += l + "\n";
  putIni(text);

  std::string last;
  Settings R = read(last);
  EXPECT_EQ(R.OFFDATP, 0.5f);
  // The second write uses the read-back settings and last-file name, so every changed key read
  // must reappear.
  WriteIniSettings(R, last);
  EXPECT_EQ(linesOf(ini), expected);
}

// Keys reach the settings the rest of the program reads.
TEST_F(IniSettingsTest, KeysFeedTheirSettings) {
  // A partial file: only the keys present change their settings, the rest keep their defaults.
  putIni("[Windows]\nDialog X=   11\nDialog Y=   12\nWindow X=   13\nWindow Y=   14\nWindow W=  815\n"
         "Window H=  616\nWindow State=    2\nWellLog X=    1\nWellLog Y=    1\nWellLog W=    1\nWellLog H=    1\n"
         "WellLog State=    1\nSounding X=    1\nSounding Y=    1\nSounding W=    1\nSounding H=    1\n"
         "Sounding State=    1\nProfLine X=  301\nProfLine Y=  302\nProfLine W=  603\nProfLine H=  404\n"
         "ProfLine State=    0\n"
         "IP Data Column=    9\nData Scatter=    7\nTime Column=12\nColor Grid X=  200\nDebug=    1\n"
         "LVLabels=T\nLVIEWTOPO=T\nLCOLFILL=F\nLGRIDNMP=T\nLPOLYLINE=T\nIllegal=    2\n"
         "CLEAST=" + pad("Easting (km)", 40) + "\nHICNAME=    0.3100\nK_SELP=   13\n");
  std::string last = "unchanged";
  const Settings S = read(last);
  EXPECT_EQ(last, "");  // a file without "Last File=" blanks it
  EXPECT_EQ(S.DialogX, 11);
  EXPECT_EQ(S.WindowW, 815);
  EXPECT_EQ(S.WindowState, 2);
  EXPECT_EQ(S.ProfLineX, 301);
  EXPECT_EQ(S.ProfLineH, 404);
  EXPECT_EQ(S.ProfLineState, 0);
  EXPECT_EQ(S.IPDataColumn, 9);
  EXPECT_EQ(S.DataColumn, 5);  // "IP Data Column=" is not "Data Column="
  EXPECT_EQ(S.DataScatter, 7);
  EXPECT_EQ(S.TimeColumn, 12);
  EXPECT_EQ(S.ColorGridX, 200);
  EXPECT_EQ(S.Debug, 1);
  EXPECT_TRUE(S.LVLabels);
  EXPECT_TRUE(S.LVIEWTOPO);
  EXPECT_FALSE(S.LCOLFILL);
  EXPECT_TRUE(S.LGRIDNMP);
  EXPECT_TRUE(S.LPOLYLINE);
  EXPECT_EQ(S.IILLEGAL, 2);
  EXPECT_EQ(S.CLEAST(), "Easting (km)");
  EXPECT_EQ(S.CLNORT(), "Northing (m)");
  EXPECT_FLOAT_EQ(S.HICNAME, 0.31f);
  EXPECT_EQ(S.K_SELP, 13);
}

// Lines that hold no known key and values that cannot be read are passed
// over; the reading goes on after them.
TEST_F(IniSettingsTest, UnknownAndMalformedLinesArePassedOver) {
  // Kept to show that an unusable LastDir leaves the current folder as it was.
  const fs::path start = fs::current_path();
  // Each malformed line is followed by readable ones, which must still take effect.
  putIni("Stray text before any section\n"
         "[Directories]\nLastDir=/no/such/folder/anywhere\n \n"
         "[Windows]\nDialog X=  100\nDialog Y=abc\nWindow X=   77\nSounding X=    5\nProfLine X=    9\n"
         "[Data Input]\n"
         " K_GRID=    6\n"           // not in column 1
         "Data Column=xyz\n"         // letters
         "Mystery Key=    3\n"
         "First Row=  1.5\n"         // not a whole number
         "Last Row=\n"               // empty: 0
         "Easting Column=*****\n"    // an overflowed field
         "[Flags]\nLZOOM=maybe\nLCOLFILL=\nLVIEWFREE=f\nLCALCDET=.FALSE.\n"
         "[Graphs]\nHIMAPV=    0.9000\nOFFDATP=1.5E-1\nHIDATV=   fast\nK_BODY=    5    6  xx   9\n"
         "Last File=SITE A   \n"
         "Line Width=    3\n");
  std::string last;
  const Settings S = read(last);
  const Settings D;
  EXPECT_EQ(fs::current_path(), start);
  EXPECT_EQ(S.DialogX, 100);
  EXPECT_EQ(S.DialogY, -1);    // unreadable value: default, and the sequence goes on
  EXPECT_EQ(S.WindowX, 77);
  // Window Y and the WellLog keys are missing before Sounding X, so the window sequence stops
  // there and ProfLine X keeps its default too.
  EXPECT_EQ(S.SoundingX, 960);  // out of sequence: ignored
  EXPECT_EQ(S.ProfLineX, 96);  // the default for a screen 1920 wide
  EXPECT_EQ(S.K_GRID, D.K_GRID);
  EXPECT_EQ(S.DataColumn, D.DataColumn);
  EXPECT_EQ(S.FirstRow, D.FirstRow);
  EXPECT_EQ(S.LastRow, 0);
  EXPECT_EQ(S.EastingColumn, D.EastingColumn);
  // "maybe" reads as false, an empty value keeps the default true, and the lower-case "f" and
  // ".FALSE." both read as false.
  EXPECT_FALSE(S.LZOOM);
  EXPECT_TRUE(S.LCOLFILL);
  EXPECT_FALSE(S.LVIEWFREE);
  EXPECT_FALSE(S.LCALCDET);
  EXPECT_EQ(S.HIMAPV, D.HIMAPV);
  // A real in exponent form is accepted: 1.5E-1 gives 0.15.
  EXPECT_FLOAT_EQ(S.OFFDATP, 0.15f);
  EXPECT_EQ(S.HIDATV, D.HIDATV);
  EXPECT_EQ(S.K_BODY(1), 5);
  EXPECT_EQ(S.K_BODY(2), 6);
  EXPECT_EQ(S.K_BODY(3), D.K_BODY(3));  // the bad word ends the list
  EXPECT_EQ(S.K_BODY(4), D.K_BODY(4));
  // Trailing blanks are trimmed from the last-file name.
  EXPECT_EQ(last, "SITE A");
  EXPECT_EQ(S.LASTFILE, "SITE A");
  EXPECT_EQ(S.LineWidth, 3);
}

// An integer outside the range its setting allows gives the setting's
// default (values the program computes with: colours index a palette of 16,
// widths and raster sizes are multiplied); kept settings and window
// positions and sizes are taken as they are (start-up fits the placements).
TEST_F(IniSettingsTest, IntegersOutsideTheirRangeGiveTheirDefaults) {
  putIni("[Windows]\nDialog X=-999999999\nDialog Y=  2147483647\nWindow X=  -99999\nWindow Y=       5\n"
         "Window W=   99999\nWindow H=       0\nWindow State=      -1\nWellLog X=    1\nWellLog Y=    1\n"
         "WellLog W=    1\nWellLog H=    1\nWellLog State=   99\nSounding X=    1\nSounding Y=    1\n"
         "Sounding W=    1\nSounding H=    1\nSounding State=    1\nProfLine X=  32767\nProfLine Y=  -32767\n"
         "ProfLine W=99999\nProfLine H=99999\nProfLine State=    4\n"
         "[Data Input]\nFirst Row=-999999999\nLast Row= 2147483647\nEasting Column=   -3\n"
         "Data Column= 2147483647\nTopo Scatter=   -1\nColor Grid X=   24\nColor Grid Y= 1501\nDebug=   -1\n"
         "IThkDpthElev= 2147483647\nColumn Increment=   -2\n"
         "[Flags]\nIllegal=    3\n"
         "[Graphs]\nLine Width= 2147483647\nK_GRID= 2147483647\nK_DATA=   16\nK_SYNT=   -1\nK_REG=   15\n"
         "K_BODY=    0 2147483647   15   -1   16    7\n");
  std::string last;
  const Settings S = read(last);
  Settings D;
  D.setPlacementDefaults(1920, 1080);
  const struct {
    const char* what;
    INTEGER value, expected;
  } cases[] = {
      {"kept Dialog X", S.DialogX, -999999999},  // 10 characters are read
      {"kept Dialog Y", S.DialogY, 2147483647},
      {"Window X", S.WindowX, -99999},
      {"Window W", S.WindowW, 99999},
      {"Window H", S.WindowH, 0},
      {"Window State", S.WindowState, D.WindowState},
      {"kept WellLog State", S.WellLogState, 99},
      {"ProfLine Y", S.ProfLineY, -32767},
      {"ProfLine W", S.ProfLineW, 99999},
      {"ProfLine State", S.ProfLineState, D.ProfLineState},
      {"First Row", S.FirstRow, -999999999},
      {"Last Row", S.LastRow, 2147483647},
      {"Easting Column", S.EastingColumn, D.EastingColumn},
      {"Data Column", S.DataColumn, 2147483647},
      {"Topo Scatter", S.TopoScatter, D.TopoScatter},
      {"Color Grid X", S.ColorGridX, D.ColorGridX},
      {"Color Grid Y", S.ColorGridY, D.ColorGridY},
      {"Debug", S.Debug, D.Debug},
      {"kept IThkDpthElev", S.IThkDpthElev, 2147483647},
      {"Column Increment", S.ColumnIncrement, D.ColumnIncrement},
      {"Illegal", S.IILLEGAL, D.IILLEGAL},
      {"Line Width", S.LineWidth, D.LineWidth},
      {"K_GRID", S.K_GRID, D.K_GRID},
      {"K_DATA", S.K_DATA, D.K_DATA},
      {"K_SYNT", S.K_SYNT, D.K_SYNT},
      {"K_REG", S.K_REG, 15},
      {"K_BODY 1", S.K_BODY(1), 0},
      {"K_BODY 2", S.K_BODY(2), D.K_BODY(2)},
      {"K_BODY 3", S.K_BODY(3), 15},
      {"K_BODY 4", S.K_BODY(4), D.K_BODY(4)},
      {"K_BODY 5", S.K_BODY(5), D.K_BODY(5)},
      {"K_BODY 6: the list goes on", S.K_BODY(6), 7},
  };
  // Each mismatch is reported with its setting's name.
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// Paths longer than the 255 characters of the old fields: a settings folder
// of such a path is read and written, and the current folder is kept whole.
TEST_F(IniSettingsTest, LongPathsAreUsedWhole) {
  const std::string part(120, 'p');
  const fs::path config = root / part / part / part / "cfg";
  const fs::path deep = root / part / part / part / part / "data";
  fs::create_directories(deep);
  // Both paths exceed the 255 characters of the old LastDir field, one past 300 and one past 500.
  ASSERT_GT(config.string().size(), 300u);
  ASSERT_GT(deep.string().size(), 500u);
  xdg.set(config.string());
  fs::current_path(deep);
  Settings S;
  S.K_GRID = 13;
  WriteIniSettings(S, "LONG");
  const fs::path longIni = config / "Brakmoor" / "KORVELD.INI";
  ASSERT_TRUE(fs::exists(longIni));
  const std::vector<std::string> lines = linesOf(longIni);
  ASSERT_GT(lines.size(), 2u);
  // LastDir is written whole, with no padding to 255 and no cut.
  EXPECT_EQ(lines[1], "LastDir=" + deep.string());

  // Moving away first shows that the reader restores the long current folder itself.
  fs::current_path(root);
  std::string last;
  const Settings R = read(last);
  EXPECT_EQ(last, "LONG");
  EXPECT_EQ(R.K_GRID, 13);
  EXPECT_EQ(fs::current_path(), deep);
}

// What the exit writes is what the next start uses: placements, the last
// database and folder, the view switches.
TEST_F(IniSettingsTest, ExitSettingsReachTheNextStart) {
  fs::create_directories(root / "data");
  fs::current_path(root / "data");
  Settings S;
  S.setPlacementDefaults(1920, 1080);
  S.WindowX = 40;
  S.WindowState = 2;
  S.ProfLineX = 500;
  S.ProfLineY = 60;
  S.ProfLineW = 700;
  S.ProfLineH = 420;
  S.LVLabels = true;
  S.LVIEWVERT = false;
  // LVIEWLOCK is set but must come back false.
  S.LVIEWLOCK = true;  // no key: each run starts without locks
  S.LGRIDJPD = true;
  S.K_BODY(10) = 15;
  WriteIniSettings(S, "NORTH SURVEY");
  // The settings folder is created with owner-only permissions (read, write and search for the
  // owner, none for others).
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  fs::current_path(root);
  std::string last;
  const Settings R = read(last);
  EXPECT_EQ(fs::current_path(), root / "data");
  EXPECT_EQ(last, "NORTH SURVEY");
  EXPECT_EQ(R.WindowX, 40);
  EXPECT_EQ(R.WindowState, 2);
  EXPECT_EQ(R.ProfLineX, 500);
  EXPECT_EQ(R.ProfLineY, 60);
  EXPECT_EQ(R.ProfLineW, 700);
  EXPECT_EQ(R.ProfLineH, 420);
  EXPECT_TRUE(R.LVLabels);
  EXPECT_FALSE(R.LVIEWVERT);
  EXPECT_FALSE(R.LVIEWLOCK);
  EXPECT_TRUE(R.LGRIDJPD);
  EXPECT_EQ(R.K_BODY(10), 15);
}

// A ".INW" left by an exit whose rename did not happen is read when there is
// no ".INI", appended to by the next exit (on a line of its own, even when it
// was cut inside a line), and then takes the ".INI" file's place.
TEST_F(IniSettingsTest, LeftOverTemporaryFileIsReadThenAppendedToAndReplacesTheIni) {
  fs::create_directories(folder);
  fs::create_directories(root / "later");
  // The left-over file ends mid-line at "K_GRI", as if a write was cut short.
  const std::string leftOver = "[Files]\nLast File=OLD RUN\n[Flags]\nLZOOM=T\nLVIEWTOPO=T\nK_GRI";
  writeText(inw, leftOver);
  writeText(ini, "Last File=CURRENT\n");
  std::string last;
  Settings S = read(last);
  // While an ".INI" exists, the ".INW" is not read.
  EXPECT_EQ(last, "CURRENT");  // the ".INI" comes first

  fs::remove(ini);
  S = read(last);
  EXPECT_EQ(last, "OLD RUN");
  EXPECT_TRUE(S.LZOOM);
  EXPECT_TRUE(S.LVIEWTOPO);

  S.LZOOM = false;
  S.LVIEWTOPO = false;
  fs::current_path(root / "later");
  // The write appends to the left-over ".INW", starting on a new line, and then renames it over
  // the ".INI".
  WriteIniSettings(S, "NEW RUN");
  EXPECT_FALSE(fs::exists(inw));
  const std::vector<std::string> lines = linesOf(ini);
  ASSERT_GT(lines.size(), 7u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 7);
  // The old text comes first, with "K_GRI" alone on its line, and the new file starts at
  // "[Directories]".
  const std::vector<std::string> expectedHead = {"[Files]", "Last File=OLD RUN", "[Flags]", "LZOOM=T",
                                                 "LVIEWTOPO=T", "K_GRI", "[Directories]"};
  EXPECT_EQ(head, expectedHead);

  fs::current_path(root);
  S = read(last);
  // Both copies are in one file; the keys read later override the earlier ones.
  EXPECT_EQ(last, "NEW RUN");  // the later copy wins
  EXPECT_FALSE(S.LZOOM);
  EXPECT_FALSE(S.LVIEWTOPO);
  EXPECT_EQ(fs::current_path(), root / "later");
}

// The writer touches no file but its own: a ".INW" that is a link (to a file
// elsewhere) stops it; a ".INI" that is a link is replaced as a name. The
// files they point to are left alone.
TEST_F(IniSettingsTest, WriterDoesNotFollowLinks) {
  fs::create_directories(folder);
  const std::vector<std::string> precious = {"precious"};
  writeText(root / "victim.txt", "precious\n");
  fs::create_symlink(root / "victim.txt", inw);
  // With the ".INW" a link, the write stops before writing anything: the target is untouched and
  // no ".INI" appears.
  WriteIniSettings(Settings{}, "X");
  EXPECT_EQ(linesOf(root / "victim.txt"), precious);
  EXPECT_FALSE(fs::exists(ini));
  EXPECT_TRUE(fs::is_symlink(inw));

  fs::remove(inw);
  fs::create_symlink(root / "victim.txt", ini);
  // With the ".INI" a link, the rename replaces the link itself with a regular file whose first
  // line is the first section.
  WriteIniSettings(Settings{}, "X");
  EXPECT_EQ(linesOf(root / "victim.txt"), precious);
  EXPECT_FALSE(fs::is_symlink(ini));
  EXPECT_EQ(linesOf(ini).front(), "[Directories]");
}
