// The XYZ profile import: number reading, line cleaning, survey lines read
// from fixture files, the parameters given to every profile, the limit of
// the list, and a database saved and opened again after an import.
#include "app/FileCommands.h"
#include "io/XyzImport.h"

#include "dbfile/ProfileDatabase.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"
#include "support/TestFiles.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace korveld;

namespace {

enum { OK = 1, Cancel = 2 };

using testfiles::dataFile;

// --- numbers and lines -------------------------------------------------------

TEST(ReadNextReal, NumbersAreReadStrictlyInTheFreeFieldWay) {
  struct Case {
    const char* word;
    bool bad;
    float value;
  } cases[] = {
      {"12", false, 12.0f},
      {"-12.5", false, -12.5f},
      {"+.5", false, 0.5f},
      {"5.", false, 5.0f},
      {"1.5E3", false, 1500.0f},
      {"1.5e3", false, 1500.0f},
      {"1.5D3", false, 1500.0f},
      {"1.5d-3", false, 0.0015f},
      {"-2.5000E-01", false, -0.25f},
      {"1.0000E+20", false, 1.0e20f},
      {"1.5+03", false, 1500.0f},   // a bare signed exponent
      {"1.5-03", false, 0.0015f},
      {"1E-60", false, 0.0f},       // below the REAL range: zero
      {"1E-400", false, 0.0f},
      {"1.234567890123456789012E+05", false, 123456.789f},  // long words are read whole
      {"*", false, MISSING},
      {"12*", false, MISSING},
      {"12ABC", true, 0.0f},
      {"INF", true, 0.0f},
      {"NAN", true, 0.0f},
      {"0X1A", true, 0.0f},
      {"1E", true, 0.0f},
      {"1.2.3", true, 0.0f},
      {".", true, 0.0f},
      {"-", true, 0.0f},
      {"E5", true, 0.0f},
      {"1E39", true, 0.0f},          // beyond the REAL range
      {"1,5", true, 0.0f},           // a comma is no decimal point
      {"12-3", false, 0.012f},       // read alone, a bare signed exponent
  };
  for (const Case& c : cases) {
    const std::string text = std::string("  ") + c.word + " NEXT";
    int pos = 1;
    REAL v = -7.0f;
    const bool bad = ReadNextReal(text.data(), static_cast<int>(text.size()), pos, v);
    EXPECT_EQ(bad, c.bad) << c.word;
    if (!c.bad) EXPECT_FLOAT_EQ(v, c.value) << c.word;
    else EXPECT_EQ(v, -7.0f) << c.word;
    EXPECT_EQ(pos, static_cast<int>(3 + std::string(c.word).size() + 1)) << c.word;
  }

  // No word left: 0 and no fault, the position unchanged.
  const std::string blank = "12   ";
  int pos = 1;
  REAL v = -1.0f;
  EXPECT_FALSE(ReadNextReal(blank.data(), 5, pos, v));
  EXPECT_EQ(pos, 4);
  EXPECT_FALSE(ReadNextReal(blank.data(), 5, pos, v));
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(pos, 4);
}

// Plain decimals of every length and scale read as the same value as the
// general conversion of the text (double, then REAL), bit for bit: short
// ones take a quicker path, which must not round differently.
TEST(ReadRealField, PlainDecimalsReadAsTheGeneralConversionReadsThem) {
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(seed >> 33);
  };
  std::vector<std::string> fields = {"-0.0", "0", "+7", "0.1", "123456789012345", "1234567890123456",
                                     "0.000000000000000000000001", "16777217", "-16777217.0", "9007199254740993"};
  for (int k = 0; k < 20000; ++k) {
    const int digits = 1 + static_cast<int>(next() % 18);
    std::string f = next() % 3 == 0 ? "-" : "";
    const int point = static_cast<int>(next() % static_cast<unsigned>(digits + 2)) - 1;  // -1: none
    for (int d = 0; d < digits; ++d) {
      if (d == point) f += '.';
      f += static_cast<char>('0' + next() % 10);
    }
    fields.push_back(f);
  }
  for (const std::string& f : fields) {
    double d = 0.0;
    ASSERT_EQ(std::from_chars(f.data() + (f[0] == '+'), f.data() + f.size(), d).ec, std::errc()) << f;
    REAL v = 0.0f;
    ASSERT_TRUE(ReadRealField(f, v)) << f;
    const REAL expected = static_cast<REAL>(d);
    EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << f << " read " << v << ", not " << expected;
  }
}

TEST(ReadRealField, BlanksInsideTheFieldAreIgnored) {
  REAL v = -1.0f;
  EXPECT_TRUE(ReadRealField(" 1 25 00 ", v));
  EXPECT_FLOAT_EQ(v, 12500.0f);
  EXPECT_TRUE(ReadRealField("1 3", v));  // "1E3" with its hemisphere letter taken out
  EXPECT_FLOAT_EQ(v, 13.0f);
  EXPECT_TRUE(ReadRealField("          ", v));
  EXPECT_EQ(v, 0.0f);
  v = 4.0f;
  EXPECT_FALSE(ReadRealField("12 A", v));
  EXPECT_EQ(v, 4.0f);
}

TEST(SplitMinusSigns, MinusStartsAWordButNeverSplitsAnExponent) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"12-3", "12 -3"},
      {"-12 -3", " -12 -3"},
      {"1000-200 5", "1000 -200 5"},
      {"-2.5000E-01", " -2.5000E-01"},
      {"1.5D-3-2", "1.5D-3 -2"},
      {"1.E-3", "1.E-3"},
      {"5E-1 X-1", "5E-1 X -1"},
      {"--1", " - -1"},
      {"1.5-03", "1.5 -03"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    SplitMinusSigns(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(CleanImportLine, ControlBytesAndCommasToBlanksAndUpperCase) {
  std::string s = "line\t12,5e3\r\x01x\xc3\xa9\xe9";
  CleanImportLine(s);
  EXPECT_EQ(s, "LINE 12 5E3  X\xc3\xa9 ");  // a UTF-8 letter stays whole, a byte of no character goes
  std::string plain = "line 12,5e3 az{|}~ AZ`@ !\"#";  // printable ASCII alone
  CleanImportLine(plain);
  EXPECT_EQ(plain, "LINE 12 5E3 AZ{|}~ AZ`@ !\"#");
}

// --- the import -------------------------------------------------------------

class XyzImport : public ScriptTest {
protected:
  ProfileList PL;
  Settings S;
  int status = 99;
  INTEGER last = -1;


  void run(const std::string& path, std::string_view code = "Grav") {
    script->answerFile(path);
    script->answerDialog(182, OK);
    ImportXYZProfiles(PL, status, code, S, last);
  }


  const Profile& prof(int k) const { return PL.PROFILES(k); }

  static std::vector<float> values(const Array1<REAL>& a) { return a.vec(); }
  static std::vector<float> data(const Profile& P) {
    std::vector<float> v;
    for (int i = 1; i <= P.NSTAT; ++i) v.push_back(P.PLINDAT(i, 1));
    return v;
  }
};

using V = std::vector<float>;

TEST_F(XyzImport, SurveyLinesWithCommasMissingValuesAndExponents) {
  run(dataFile("survey_lines.XYZ"));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(status, 0);
  ASSERT_EQ(PL.NPROF, 3);  // "LINE 300" has one row: no profile
  EXPECT_EQ(last, 3);
  EXPECT_FALSE(PL.LSAVED);
  EXPECT_EQ(script->selections.at(0).flags, 42);
  EXPECT_EQ(script->selections.at(0).title, "ASCII XYZ-Format Data File");
  ASSERT_EQ(script->selections.at(0).filters.size(), 1u);
  EXPECT_EQ(script->selections.at(0).filters[0].patterns, std::vector<std::string>{"*.XYZ"});

  const Profile& a = prof(1);
  EXPECT_EQ(a.PNAME, "100N");
  EXPECT_EQ(PL.PNAMES(1), "100N");
  EXPECT_EQ(a.DTYPE, "Gravity Data");
  EXPECT_EQ(values(a.PLINEAST), (V{1000, 1010, 1020}));
  EXPECT_EQ(values(a.PLINNORT), (V{100, 100, 100}));
  EXPECT_EQ(values(a.PLINELEV), (V{10.5f, 11.0f, MISSING}));
  EXPECT_EQ(values(a.PLINSTAT), (V{0, 10, 20}));
  EXPECT_EQ(data(a), (V{1.5f, -0.25f, 15.0f}));

  const Profile& b = prof(2);
  EXPECT_EQ(b.PNAME, "200S");
  EXPECT_EQ(values(b.PLINEAST), (V{1000, 1010, 1020}));  // "1000-200" is two words
  EXPECT_EQ(values(b.PLINNORT), (V{-200, -200, -200}));
  EXPECT_EQ(data(b), (V{3.0f, 15.0f, MISSING}));

  const Profile& c = prof(3);
  EXPECT_EQ(c.PNAME, "400E");
  EXPECT_EQ(data(c), (V{-7, -8}));

  // Each profile gets a model without bodies whose topography follows the stations.
  for (int k = 1; k <= 3; ++k) {
    const Profile& P = prof(k);
    const Model& M = P.MODEL;
    EXPECT_FALSE(P.LSYN);
    EXPECT_EQ(P.NSPANE, 1);
    EXPECT_EQ(M.NBOD, 0);
    EXPECT_EQ(M.NVMAX, 10);
    EXPECT_EQ(M.NBMAX, 1);
    ASSERT_EQ(M.NTOPO, P.NSTAT);
    ASSERT_EQ(M.XTOPO.size(), P.NSTAT + 4);
    EXPECT_EQ(M.XVRT.size(), 10);
    for (int i = 1; i <= P.NSTAT; ++i) {
      EXPECT_EQ(M.XTOPO(i), P.PLINSTAT(i));
      EXPECT_EQ(M.ZTOPO(i), P.PLINELEV(i));
    }
    EXPECT_EQ(M.ZTOPO(P.NSTAT + 1), P.PLINELEV(P.NSTAT));
    EXPECT_EQ(M.ZTOPO(P.NSTAT + 4), P.PLINELEV(1));
    EXPECT_FLOAT_EQ(M.TIEEAST, P.PLINEAST(1));
    EXPECT_FALSE(P.LUNCHANGED);
  }
  EXPECT_NEAR(prof(3).MODEL.AZIMUTH, 0.0f, 1e-4);  // a line running north
}

// Long survey lines one after another (each line's rows become its
// profile's arrays, and the next line's rows are gathered afresh; the room
// for them is sized from the rest of the file): every row reaches its own
// profile, with the topography under it and the unread arrays filled.
TEST_F(XyzImport, LongSurveyLinesKeepEveryRowInTheirOwnProfiles) {
  const int rows[] = {3000, 2, 1500};
  std::string text;
  for (int k = 0; k < 3; ++k) {
    text += "LINE " + std::to_string(100 * (k + 1)) + "N\n";
    for (int i = 0; i < rows[k]; ++i)
      text += std::to_string(1000 + i) + " " + std::to_string(k) + " " + std::to_string(i % 9) + " " +
              std::to_string(5 * i) + " -" + std::to_string(i % 11) + ".5\n";
    text += "/ end of line\n";
  }
  run(write("long.XYZ", text));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(PL.NPROF, 3);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const Profile& P = prof(k);
    const int n = rows[k - 1];
    ASSERT_EQ(P.NSTAT, n);
    V east, elev, dist, value;
    for (int i = 0; i < n; ++i) {
      east.push_back(static_cast<float>(1000 + i));
      elev.push_back(static_cast<float>(i % 9));
      dist.push_back(static_cast<float>(5 * i));
      value.push_back(-0.5f - static_cast<float>(i % 11));
    }
    EXPECT_EQ(values(P.PLINEAST), east);
    EXPECT_EQ(values(P.PLINNORT), V(static_cast<std::size_t>(n), static_cast<float>(k - 1)));
    EXPECT_EQ(values(P.PLINELEV), elev);
    EXPECT_EQ(values(P.PLINSTAT), dist);
    EXPECT_EQ(data(P), value);
    EXPECT_EQ(values(P.PCREG), V(static_cast<std::size_t>(n), MISSING));
    ASSERT_EQ(P.PLINSYN.size(), n);
    for (int i = 1; i <= n; ++i) EXPECT_EQ(P.PLINSYN(i, 1), MISSING);
    ASSERT_EQ(P.MODEL.NTOPO, n);
    EXPECT_EQ(V(P.MODEL.ZTOPO.vec().begin(), P.MODEL.ZTOPO.vec().begin() + n), elev);
    EXPECT_EQ(V(P.MODEL.XTOPO.vec().begin(), P.MODEL.XTOPO.vec().begin() + n), dist);
  }
}

TEST_F(XyzImport, LineValueStandsInForTheMissingCoordinate) {
  S.EastingColumn = 0;
  S.NorthingColumn = 1;
  S.ElevationColumn = 0;
  S.PDistColumn = 0;
  S.DataColumn = 2;
  run(write("ns.XYZ", "LINE 12500E\n100 1.0\n200 2.0\n350 3.0\n"));
  ASSERT_EQ(PL.NPROF, 1);
  EXPECT_EQ(values(prof(1).PLINEAST), (V{12500, 12500, 12500}));
  EXPECT_EQ(values(prof(1).PLINNORT), (V{100, 200, 350}));
  EXPECT_EQ(values(prof(1).PLINSTAT), (V{0, 100, 250}));  // an exact north-south line
  EXPECT_EQ(values(prof(1).PLINELEV), (V{0, 0, 0}));

  S.EastingColumn = 1;
  S.NorthingColumn = 0;
  run(write("ew.XYZ", "LINE 300S\n5000 1\n5100 2\nLINE NAME\n1 1\n2 2\n"));
  ASSERT_EQ(PL.NPROF, 3);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(values(prof(2).PLINNORT), (V{-300, -300}));
  EXPECT_EQ(values(prof(3).PLINNORT), (V{0, 0}));  // no line value: no northing
}

TEST_F(XyzImport, ShortLinesAddNoProfileAndTheImportGoesOn) {
  run(write("short.XYZ",
            "LINE A\n1 2 3 4 5\nLINE B\nLINE C\n1 1 1 1 1\n2 2 2 2 2\nLINE D\n9 9 9 9 9\n"));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(status, 0);
  ASSERT_EQ(PL.NPROF, 1);
  EXPECT_EQ(prof(1).PNAME, "C");

  // Nothing but short lines: nothing is imported.
  script->answerBox(1);
  run(write("none.XYZ", "LINE A\n1 2 3 4 5\nLINE B\n"));
  EXPECT_EQ(messages(), std::vector<std::string>{"NO LINE KEYWORD EXISTS FOR INPUT DATA"});
  EXPECT_EQ(status, -1);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(PL.NPROF, 1);
}

TEST_F(XyzImport, WordsMissingForAChosenColumnReadAsMissing) {
  // Line A has no data word at all; line B's last row stops after the
  // elevation.
  script->answerBox(1);
  script->answerBox(1);
  run(write("few.XYZ", "LINE A\n1 2\n3 4\nLINE B\n1 2 3 4 5\n2 3 4 5 6\n7 8 9\n"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"NO WORD IN DATA COLUMN    5 ON LINE A; LINE NOT STORED",
                                                  "NO WORD IN COLUMN    4 ON LINE B; READ AS MISSING"}));
  EXPECT_EQ(status, 0);
  ASSERT_EQ(PL.NPROF, 1);
  EXPECT_EQ(prof(1).PNAME, "B");
  EXPECT_EQ(values(prof(1).PLINELEV), (V{3, 4, 9}));
  EXPECT_EQ(values(prof(1).PLINSTAT), (V{4, 5, MISSING}));
  EXPECT_EQ(data(prof(1)), (V{5, 6, MISSING}));

  // A file of such lines only imports nothing and says why, once.
  script->boxes.clear();
  script->answerBox(1);
  run(write("none.XYZ", "LINE C\n1 2 3\n4 5 6\n"));
  EXPECT_EQ(messages(), std::vector<std::string>{"NO WORD IN DATA COLUMN    5 ON LINE C; LINE NOT STORED"});
  EXPECT_EQ(status, -1);
  EXPECT_EQ(PL.NPROF, 1);
}

TEST_F(XyzImport, LinesEndAtCommentsAndTextRowsAndBlankRowsAreSkipped) {
  run(write("ends.XYZ",
            "LINE 1\n"
            "/ a comment before any row has no effect\n"
            "1 0 0 0 1\n\n   \n2 0 0 0 2\n"
            "/ end of line 1\n"
            "3 0 0 0 3\n"                  // ignored: the line has ended
            "LINE 2\n"
            "X Y Z D G\n"                  // a title row before the rows
            "4 0 0 0 4\n5 0 0 0 5\n6 0 0 0 6\n"
            "END OF LINE 2\n"              // a text row after the rows (holding LINE)
            "7 0 0 0 7\n8 0 0 0 8\n"
            "LINE 3\n"
            "9 0 0 0 9\n10 0 0 0 10\n"
            "ZZ\n"));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(status, 0);
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(data(prof(1)), (V{1, 2}));
  EXPECT_EQ(data(prof(2)), (V{4, 5, 6}));
  EXPECT_EQ(prof(3).PNAME, "OF");  // "END OF LINE 2" is a LINE line
  EXPECT_EQ(data(prof(3)), (V{7, 8}));
  EXPECT_EQ(data(prof(4)), (V{9, 10}));
}

TEST_F(XyzImport, BadWordEndsTheImportButKeepsTheStoredLines) {
  script->answerBox(1);
  run(write("bad.XYZ",
            "LINE 1\n"
            "1 0 0 0 1\n"
            "2 0 0 0 2 6 TEXT\n"       // text beyond the word after the last column
            "3 0 0\n"                  // missing columns read as missing
            "LINE 2\n"
            "1 0 0 0 1\n"
            "2 0 0 0 2 TEXT\n"         // text right after the last column
            "3 0 0 0 3\n"));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "READ ERROR OR BAD DATA IN FILE;bad.XYZ" + std::string(256 - 7, ' ') + " LINE:    7");
  EXPECT_EQ(status, 0);  // one profile was stored
  ASSERT_EQ(PL.NPROF, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(data(prof(1)), (V{1, 2, MISSING}));
}

TEST_F(XyzImport, RestOfALongLineIsDropped) {
  run(dataFile("long_line.XYZ"));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(PL.NPROF, 1);
  EXPECT_EQ(values(prof(1).PLINEAST), (V{1000, 1010, 1020, 1030}));
  EXPECT_EQ(data(prof(1)), (V{5, 6, 7, 8}));
}

TEST_F(XyzImport, NothingIsReadWithoutAFileOrColumns) {
  script->cancelFile();
  ImportXYZProfiles(PL, status, "Grav", S, last);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(script->modalDialogs.empty());

  script->answerFile((tempDir() / "missing.XYZ").string());
  script->answerBox(1);
  ImportXYZProfiles(PL, status, "Grav", S, last);
  EXPECT_EQ(messages(), std::vector<std::string>{"FILE NOT FOUND: missing.XYZ"});
  EXPECT_EQ(status, -1);

  const std::string path = write("a.XYZ", "LINE 1\n1 1 1 1 1\n2 2 2 2 2\n");
  S.DataColumn = 3;
  script->answerFile(path);
  script->answerDialog(182, Cancel, [] { kit::script::setFieldText(182, 1283, "4"); });
  ImportXYZProfiles(PL, status, "Grav", S, last);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(S.DataColumn, 3);
  EXPECT_EQ(PL.NPROF, 0);

  // An empty file: the dialog's OK answers the dialog, not the import.
  script->answerBox(1);
  script->answerBox(1);
  run(write("empty.XYZ", ""));
  EXPECT_EQ(messages().at(1), "FILE HAS NO LENGTH:empty.XYZ");
  EXPECT_EQ(messages().at(2), "NO LINE KEYWORD EXISTS FOR INPUT DATA");
  EXPECT_EQ(status, -1);
}

// A FIFO or a device is refused with one message before the column dialog
// reads anything (it would wait for a writer, or never reach an end).
TEST_F(XyzImport, OnlyRegularFilesAreRead) {
  const std::string pipe = (tempDir() / "pipe.XYZ").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string zero = (tempDir() / "zero.XYZ").string();  // a link to an endless device
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  ::alarm(30);  // a regression would hang: fail instead
  for (const std::string& path : {pipe, zero}) {
    SCOPED_TRACE(path);
    script->boxes.clear();
    script->answerFile(path);
    script->answerBox(1);
    ImportXYZProfiles(PL, status, "Grav", S, last);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"CANNOT OPEN FILE: " + name + "\r\nNOT A REGULAR FILE!"});
    EXPECT_TRUE(script->modalDialogs.empty());
    EXPECT_EQ(status, -1);
    EXPECT_EQ(PL.NPROF, 0);
  }
  ::alarm(0);
}

// The program's own XYZ export (E-notation, CR LF, no line end after the
// last row), read in sensor mode 4 with the surface in the sixth column.
TEST_F(XyzImport, OwnExportReadsBackWithSurfaceAndSensorElevation) {
  S.EastingColumn = 1;
  S.NorthingColumn = 2;
  S.PDistColumn = 3;
  S.ColumnIncrement = 4;
  S.ElevationColumn = 5;
  S.DataColumn = 6;
  script->answerDialog(140, OK, [] {
    kit::script::setFieldText(140, 1146, "1");  // Z-component
    kit::script::setFieldText(140, 1128, "1");  // Measured From Sea Level
    kit::script::setFieldText(140, 1153, "50000");
    kit::script::setFieldText(140, 1154, "65");
  });
  script->answerFile(dataFile("exported.XYZ"));
  int sixthState = 0;
  std::string elevLabel;
  script->answerDialog(182, OK, [&] {
    sixthState = kit::findDialog(182)->field(1245)->state;
    elevLabel = kit::findDialog(182)->field(1278)->text;
  });
  EXPECT_EQ(ImportXyzProfileCommand(PL, S, "Mag "), 1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(sixthState, 1);
  EXPECT_EQ(elevLabel, "Col for Sensor Elev:");
  ASSERT_EQ(PL.NPROF, 1);
  const Profile& P = prof(1);
  EXPECT_EQ(P.PNAME, "TRAVERSE-A");
  EXPECT_EQ(P.DTYPE, "Magnetics Z-Comp");  // the component chosen, so that it is what is computed
  EXPECT_EQ(P.DUNITS(1), "nT");
  EXPECT_EQ(P.SENSMODE, 4);
  EXPECT_FLOAT_EQ(P.FIELD, 50000.0f);
  EXPECT_FLOAT_EQ(P.FINC, 65.0f);
  EXPECT_EQ(values(P.PLINNORT), (V{6000000, 6000050, 6000100}));
  EXPECT_EQ(values(P.PLINSTAT), (V{0, 50, 100}));
  EXPECT_EQ(values(P.PLINELEV), (V{121.5f, 122.0f, 123.5f}));
  EXPECT_EQ(data(P), (V{-0.25f, 17.5f, MISSING}));
  EXPECT_EQ(P.MODEL.ZTOPO(1), 120.0f);
  EXPECT_EQ(P.MODEL.ZTOPO(3), 122.5f);
  EXPECT_EQ(P.MODEL.ZTOPO(4), 122.5f);
  EXPECT_EQ(P.MODEL.ZTOPO(7), 120.0f);
}

TEST_F(XyzImport, SensorHeightModesBuildTheSurfaceAndTheSensorElevation) {
  // Columns: easting, northing, elevation, -, data, surface.
  S.PDistColumn = 0;
  S.ColumnIncrement = 6;
  const std::string path = write("h.XYZ", "LINE 1\n0 0 2.5 0 1 100\n10 0 * 0 2 101\n20 0 3 0 3 *\n");
  struct Case {
    int button;  // sensor mode 2, 3 or 4
    float height;
    V elev, surface;
  } cases[] = {
      {1228, 1.5f, {4.0f, MISSING, 4.5f}, {2.5f, MISSING, 3.0f}},          // height above the surface column
      {1131, 0.0f, {102.5f, MISSING, MISSING}, {100.0f, 101.0f, MISSING}},  // measured height above the surface
      {1128, 0.0f, {2.5f, MISSING, 3.0f}, {100.0f, 101.0f, MISSING}},       // measured elevation
  };
  int k = 0;
  for (const Case& c : cases) {
    script->answerDialog(139, OK, [&] {
      kit::script::setFieldText(139, c.button, "1");
      kit::script::setFieldText(139, 1151, std::to_string(c.height));
    });
    script->answerFile(path);
    script->answerDialog(182, OK);
    ASSERT_EQ(ImportXyzProfileCommand(PL, S, "Grav"), ++k);
    const Profile& P = prof(k);
    EXPECT_EQ(values(P.PLINELEV), c.elev) << c.button;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(P.MODEL.ZTOPO(i), c.surface[static_cast<std::size_t>(i - 1)]) << c.button;
  }
}

TEST_F(XyzImport, ParametersReachEveryProfileAndLeftoversAreCleared) {
  // Elements left behind by deleted profiles.
  for (int k = 1; k <= 3; ++k) {
    Profile& P = PL.PROFILES(k);
    P.LABELS.NLAB = 4;
    P.NREG = 3;
    P.LSYN = true;
    P.LUSEMASK = true;
    P.MODEL.NBOD = 2;
    P.FIELD = 999.0f;
  }
  script->answerDialog(139, OK, [] {
    kit::script::setFieldText(139, 1134, "1");   // microgals
    kit::script::setFieldText(139, 1139, "1");   // kg/cu m
    kit::script::setFieldText(139, 1105, "2");   // KiloMeters
    kit::script::setFieldText(139, 1119, "3");   // Feet
    kit::script::setFieldText(139, 1228, "1");   // Constant Above Surface
    kit::script::setFieldText(139, 1151, "1.5");
  });
  script->answerFile(dataFile("survey_lines.XYZ"));
  script->answerDialog(182, OK);
  EXPECT_EQ(ImportXyzProfileCommand(PL, S, "Grav"), 3);
  ASSERT_EQ(PL.NPROF, 3);
  for (int k = 1; k <= 3; ++k) {
    const Profile& P = prof(k);
    EXPECT_EQ(P.DTYPE, "Microgravity Data") << k;
    EXPECT_EQ(P.DUNITS(1), "ugal") << k;
    EXPECT_EQ(P.XUNIT, "KM") << k;
    EXPECT_EQ(P.ZUNIT, "FT") << k;
    EXPECT_EQ(P.DENUNIT, 2) << k;
    EXPECT_EQ(P.SENSMODE, 2) << k;
    EXPECT_FLOAT_EQ(P.SENSHGT, 1.5f) << k;
    EXPECT_EQ(P.FIELD, 0.0f) << k;
    EXPECT_EQ(P.LABELS.NLAB, 0) << k;
    EXPECT_EQ(P.NREG, 0) << k;
    EXPECT_FALSE(P.LUSEMASK) << k;
    EXPECT_EQ(P.MODEL.NBOD, 0) << k;
  }
  EXPECT_EQ(values(prof(1).PLINELEV), (V{12.0f, 12.5f, MISSING}));
  EXPECT_EQ(prof(1).MODEL.ZTOPO(1), 10.5f);

  // Cancel in the parameter dialog: no file is asked for.
  script->answerDialog(139, Cancel);
  EXPECT_EQ(ImportXyzProfileCommand(PL, S, "Grav"), 0);
  EXPECT_TRUE(script->selections.size() == 1u);
  EXPECT_EQ(PL.NPROF, 3);
}

// A survey line's name keeps at most 20 bytes, and only whole characters:
// a character that would not fit whole is left out.
TEST_F(XyzImport, LineNamesAreCutBetweenCharacters) {
  const std::string u = "\xC3\x9C";  // a two-byte letter, after cleaning
  const std::string a18(18, 'A'), a19(19, 'A');
  const struct {
    std::string word, name;
  } cases[] = {
      {a19 + u, a19},        // the letter would take bytes 20 and 21
      {a18 + u, a18 + u},    // the letter ends at byte 20
      {a19 + "BC", a19 + "B"},
      {a18 + "\xE2\x82\xAC", a18},  // a three-byte character from byte 19
  };
  std::string text;
  for (const auto& c : cases) text += "LINE " + c.word + "\n0 0 0 0 1\n10 0 0 0 2\n";
  run(write("names.XYZ", text));
  ASSERT_EQ(PL.NPROF, 4);
  for (int k = 1; k <= 4; ++k) {
    const std::string& name = cases[k - 1].name;
    EXPECT_EQ(prof(k).PNAME.trimmed(), name) << k;
    EXPECT_EQ(PL.PNAMES(k).trimmed(), name) << k;
  }
}

TEST_F(XyzImport, NoProfileBeyondTheHundredth) {
  std::string text;
  for (int line = 1; line <= 101; ++line)
    text += "LINE " + std::to_string(line) + "N\n0 0 0 0 1\n10 0 0 0 2\n";
  script->answerBox(1);
  run(write("many.XYZ", text));
  EXPECT_EQ(messages(), std::vector<std::string>{"TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PL.NPROF, MAXPRF);
  EXPECT_EQ(last, MAXPRF);
  EXPECT_EQ(prof(MAXPRF).PNAME, "100N");
  EXPECT_EQ(PL.PNAMES(MAXPRF), "100N");

  // A full list is refused before any dialog.
  script->answerBox(1);
  EXPECT_EQ(ImportXyzProfileCommand(PL, S, "Mag "), 0);
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1], "TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile");
  EXPECT_EQ(script->modalDialogs.size(), 1u);  // the column dialog of the first import
}

// Import, save, open again: the profiles come back as imported.
TEST_F(XyzImport, ImportedProfilesSurviveSaveAndReopen) {
  run(dataFile("survey_lines.XYZ"));
  ASSERT_EQ(PL.NPROF, 3);
  GraphFrame map{};
  INTEGER icur = last;
  INTEGER st = 99;
  DatabaseFile db;
  const std::string file = (tempDir() / "SURVEY.KRV").string();
  script->answerFile(file);
  ProfileDBFileIO(PL, map, icur, "SAVEAS", "", st, db);
  ASSERT_EQ(st, 0);

  ProfileList back;
  GraphFrame map2{};
  INTEGER icur2 = 0;
  DatabaseFile db2;
  ProfileDBFileIO(back, map2, icur2, "LOAD", file, st, db2);
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(back.NPROF, 3);
  EXPECT_EQ(icur2, 3);
  for (int k = 1; k <= 3; ++k) {
    const Profile& a = prof(k);
    const Profile& b = back.PROFILES(k);
    EXPECT_EQ(b.PNAME, a.PNAME);
    EXPECT_EQ(back.PNAMES(k), a.PNAME);
    EXPECT_EQ(b.DTYPE, a.DTYPE);
    EXPECT_EQ(b.NSTAT, a.NSTAT);
    EXPECT_EQ(values(b.PLINEAST), values(a.PLINEAST));
    EXPECT_EQ(values(b.PLINSTAT), values(a.PLINSTAT));
    EXPECT_EQ(values(b.PLINELEV), values(a.PLINELEV));
    EXPECT_EQ(data(b), data(a));
    EXPECT_EQ(b.MODEL.NTOPO, a.MODEL.NTOPO);
    EXPECT_EQ(values(b.MODEL.ZTOPO), values(a.MODEL.ZTOPO));
    EXPECT_FLOAT_EQ(b.MODEL.AZIMUTH, a.MODEL.AZIMUTH);
  }
}

}  // namespace
