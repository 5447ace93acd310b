// The database actions: round trips, the byte layout, titles and paths,
// messages, and saves that never lose the old file.
#include "dbfile/DbTestSupport.h"
#include "dbfile/RecordIO.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace dbtest {
namespace {

namespace fs = std::filesystem;

bool runningAsRoot() { return ::geteuid() == 0; }

// Files in the test's folder other than those named.
std::vector<std::string> strayFiles(const fs::path& dir, std::initializer_list<std::string> known) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (e.is_regular_file() && std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
  }
  return out;
}

// --- round trip -------------------------------------------------------------

TEST_F(DbFileTest, RoundTripGivesBackEveryRecordAndTheSameBytes) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  script->answerFile("survey.KRV");
  ASSERT_EQ(a.io("SAVE"), 0);  // "New *": asks for a name
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 47);
  EXPECT_EQ(script->selections[0].title, "Korveld Binary File");
  EXPECT_TRUE(a.pl.TITLE == "survey");
  EXPECT_TRUE(a.db.CDBTITLE == "survey");
  EXPECT_EQ(a.db.PATH, pathOf("survey.KRV"));
  EXPECT_TRUE(a.pl.LSAVED);
  const std::string first = readFile(pathOf("survey.KRV"));

  Session b;
  ASSERT_EQ(b.io("load", pathOf("survey.KRV")), 0);
  EXPECT_TRUE(script->boxes.empty());
  ASSERT_EQ(b.pl.NPROF, 3);
  EXPECT_EQ(b.pl.RESV7, 7);
  EXPECT_EQ(b.pl.RESV8, 8);
  EXPECT_TRUE(b.pl.TITLE == "survey");
  EXPECT_TRUE(b.pl.LSAVED);
  EXPECT_EQ(b.icur, 2);
  EXPECT_EQ(0, std::memcmp(&a.map, &b.map, sizeof(GraphFrame)));
  for (int i = 1; i <= 3; ++i) {
    expectReadBack(a.pl.PROFILES(i), b.pl.PROFILES(i), "profile " + std::to_string(i));
    EXPECT_TRUE(b.pl.PNAMES(i) == a.pl.PNAMES(i));
  }

  // Saved again (to the file it came from, without asking): the same bytes.
  b.pl.LSAVED = false;
  ASSERT_EQ(b.io("SAVE"), 0);
  EXPECT_EQ(script->selections.size(), 1u);
  EXPECT_TRUE(readFile(pathOf("survey.KRV")) == first);
  EXPECT_TRUE(b.pl.LSAVED);
}

// The writer against the layout, built here byte by byte, and the reader on
// those bytes.
TEST_F(DbFileTest, WriterFollowsTheLayoutAndReaderTakesAnIndependentFile) {
  const auto frameBytes = [](float seed) {
    Bytes f;
    f.zeros(148);
    f.putF32(0, 1.0f + seed).putF32(4, 2.0f).putF32(8, 1.5f).putF32(12, 1.0f).putF32(16, seed).putF32(20, -5.0f);
    f.putF32(24, 10.0f).putF32(28, 2.5f).putF32(48, 0.1f).putF32(68, 7.5f);
    f.putI32(80, 5).putI32(84, 4).putI32(88, 5).putI32(92, 2).putI32(96, 3).putI32(100, 26);
    f.putI32(132, -1).putI32(136, -1);
    return f;
  };
  Bytes head;  // PFLHEAD, 332 bytes
  head.zeros(332);
  head.putText(0, "REF LINE", 20).putText(20, "Gravity Data", 20).putText(40, "survey 2012", 20);
  head.putText(60, "m", 4).putText(64, "mgal", 4).putText(68, "nT", 4);
  head.putI32(72, 3).putI32(76, 1).putI32(80, 1).putI32(84, 1).putI32(108, 271).putI32(124, -1).putI32(128, 33);
  head.putF32(132, 1000.0f).putF32(136, 2000.0f).putF32(140, 1500.0f).putF32(144, 2600.0f);
  head.putI32(160, 41).putI32(176, 1).putF32(212, 0.25f).putF32(216, 0.26f);
  head.putF32(220, 7.0f).putF32(240, 1.5f).putF32(256, 8.0f).putI32(276, 70).putI32(280, 1);
  head.putText(284, "M", 8).putText(292, "FT", 8);
  head.putF32(300, 48000.0f).putF32(304, 60.0f).putF32(308, 3.0f);
  head.putI32(312, 3).putI32(316, 2).putI32(320, 2).putF32(324, 1.5f).putI32(328, -1);
  Bytes model;  // MODLHEAD, 128 bytes
  model.ints({1, 3, 40, 10, 5}).reals({2.67f, 0.1f, 45.0f, 5.0f, 1000.0f, 900.0f}).ints({12, 0, -1});
  model.reals({11.0f, 1.0f, 99.0f, 2.0f}).ints({0, 0});
  model.reals({30.0f, 5.0f, 120.0f, 1010.0f, 2012.0f, -60.0f, 6.0f, 1.25f}).ints({0, 0, 2, 32});
  ASSERT_EQ(model.b.size(), 128u);
  Bytes labels;
  labels.text("Label 1", 50).text("Label 2", 50);

  Bytes g;  // the profile group
  g.record("PFLHEAD", head);
  g.record("PLINEAST", Bytes().reals({1010.0f, 1020.0f, 1030.0f}));
  g.record("PLINNORT", Bytes().reals({2012.0f, 2024.0f, 2036.0f}));
  g.record("PLINSTAT", Bytes().reals({20.0f, 40.0f, 60.0f}));
  g.record("PLINELEV", Bytes().reals({101.0f, 102.0f, 103.0f}));
  g.record("PLINDAT", Bytes().reals({101.0f, 1.0e20f, 103.0f}));
  g.record("PLINMASK", Bytes().ints({0, -1, 0}));
  g.record("PLINSYN", Bytes().reals({100.5f, 101.0f, 101.5f}));
  g.record("PCREG", Bytes().reals({0.1f * 1, 0.1f * 2, 0.1f * 3}));
  g.record("PFLSAXIS", frameBytes(10.0f), 1, 1).record("PFLSAXIS", frameBytes(20.0f), 1, 2);
  g.record("PFLMAXIS", frameBytes(20.0f), 1, 1).record("PFLMAXIS", frameBytes(40.0f), 1, 2);
  g.record("PFLEAXIS", frameBytes(30.0f), 1, 1).record("PFLEAXIS", frameBytes(60.0f), 1, 2);
  g.record("MODLHEAD", model);
  g.record("DENS", Bytes().reals({0.1f})).record("REMS", Bytes().reals({0.2f}));
  g.record("DIPS", Bytes().reals({46.0f})).record("DECS", Bytes().reals({11.0f}));
  g.record("XTENT1", Bytes().reals({1.0f})).record("XTENT2", Bytes().reals({2.0f}));
  g.record("AREAS", Bytes().reals({-100.0f})).record("XPIVOT", Bytes().reals({50.0f}));
  g.record("ZPIVOT", Bytes().reals({-50.0f})).record("IV1", Bytes().ints({1})).record("IV2", Bytes().ints({4}));
  g.record("ILEVL", Bytes().ints({1})).record("INCLBD", Bytes().ints({0}));
  g.record("LVFIX", Bytes().ints({-1, -1})).record("LAYER", Bytes().ints({0}));
  g.record("XVRT", Bytes().reals({0.0f, 100.0f, 100.0f, 0.0f}));
  g.record("ZVRT", Bytes().reals({0.0f, 0.0f, -100.0f, -100.0f}));
  g.record("LXFIX", Bytes().ints({-1, 0, -1, 0})).record("LZFIX", Bytes().ints({0, 0, -1, 0}));
  g.record("IPOINT", Bytes().ints({1, 2, 3, 4}));
  g.record("XTOPO", Bytes().reals({20.0f, 40.0f, 60.0f, 1e16f, 1e16f, -1e16f, -1e16f}));
  g.record("ZTOPO", Bytes().reals({101.0f, 102.0f, 103.0f, 103.0f, -1e16f, -1e16f, 101.0f}));
  g.record("CMODL", labels);
  g.record("XCLAB", Bytes().reals({10.0f, 20.0f})).record("YCLAB", Bytes().reals({11.0f, 22.0f}));
  g.record("WDLAB", Bytes().reals({2.0f, 2.0f})).record("HILAB", Bytes().reals({0.5f, 0.5f}));
  g.record("XARRO", Bytes().reals({3.0f, 6.0f})).record("YARRO", Bytes().reals({-4.0f, -8.0f}));
  g.record("IWINDOW", Bytes().ints({2, 3})).record("IPARAM", Bytes().ints({2, 1}));
  g.record("ENDPLINE", Bytes());

  Bytes file;
  file.b = "KRVLFile";
  file.record("DATAHEAD", Bytes().text("REF", 24).ints({7, 8, 1}));
  file.record("MAPAXIS", frameBytes(100.0f));
  file.record("PROFILE", Bytes().ints({1}));
  file.b += g.b;
  file.record("ENDFILE", Bytes());

  Session a;
  a.pl.NPROF = 1;
  a.pl.RESV7 = 7;
  a.pl.RESV8 = 8;
  a.pl.PROFILES(1) = makeProfile({3, 1, true, 1, 1, 2, 0.0f}, "REF LINE");
  a.pl.PNAMES(1) = a.pl.PROFILES(1).PNAME;
  a.map = frame(100.0f);
  a.icur = 1;
  script->answerFile("REF.KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);
  const std::string written = readFile(pathOf("REF.KRV"));
  ASSERT_EQ(written.size(), file.b.size());
  for (std::size_t k = 0; k < written.size(); ++k)
    ASSERT_EQ(written[k], file.b[k]) << "first difference at byte " << k;

  writeFile(pathOf("independent.krv"), file.b);
  Session b;
  ASSERT_EQ(b.io("LOAD", pathOf("independent.krv")), 0);
  EXPECT_TRUE(b.pl.TITLE == "independent");
  ASSERT_EQ(b.pl.NPROF, 1);
  EXPECT_EQ(b.icur, 1);
  expectReadBack(a.pl.PROFILES(1), b.pl.PROFILES(1), "independent file");
}

TEST_F(DbFileTest, FileSizesFollowTheLayout) {
  Session a;
  a.map = frame(1.0f);
  script->answerFile("empty.KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);
  EXPECT_EQ(fs::file_size(pathOf("empty.KRV")), 252u);

  a.pl.NPROF = 1;
  a.pl.PROFILES(1) = makeProfile({10, 1, false, 0, 0, 0, 0.0f}, "TEN");
  ASSERT_EQ(a.io("SAVE"), 0);
  EXPECT_EQ(fs::file_size(pathOf("empty.KRV")), 2316u);
  a.pl.PROFILES(1) = makeProfile({10, 2, true, 1, 0, 0, 0.0f}, "TWO");
  ASSERT_EQ(a.io("SAVE"), 0);
  const std::string b = readFile(pathOf("empty.KRV"));
  EXPECT_EQ(findRecord(b, "PLINDAT").length, 80);
  EXPECT_EQ(findRecord(b, "PLINMASK").length, 80);
  EXPECT_EQ(findRecord(b, "PLINSYN").length, 80);
  EXPECT_EQ(findRecord(b, "PCREG").length, 40);

  // Loading an empty database: no profile, the file's map axes.
  Session c;
  c.pl.NPROF = 1;
  c.pl.PROFILES(1) = makeProfile({3, 1, false, 0, 0, 0, 0.0f}, "OLD");
  c.icur = 1;
  script->answerFile("empty2.KRV");
  Session e;
  e.map = frame(7.0f);
  ASSERT_EQ(e.io("SAVEAS"), 0);
  ASSERT_EQ(c.io("LOAD", pathOf("empty2.KRV")), 0);
  EXPECT_EQ(c.pl.NPROF, 0);
  EXPECT_EQ(c.icur, 0);
  EXPECT_EQ(0, std::memcmp(&c.map, &e.map, sizeof(GraphFrame)));
}

// --- titles and paths -----------------------------------------------------------

TEST_F(DbFileTest, TitleIsTheNameCutAtItsFirstDot) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {
      {"/data/AREA.2012.KRV", "AREA"},
      {"C:\\DATA\\SITE.A.KRV", "SITE"},
      {"survey.krv", "survey"},
      {"/x/.KRV", ".KRV"},
      {"/x/NO_EXTENSION", "NO_EXTENSION"},
      {"/x/A_VERY_LONG_DATABASE_NAME_INDEED.KRV", "A_VERY_LONG_DATABASE_NAM"},
  };
  for (const Case& c : cases) EXPECT_TRUE(DatabaseTitleFromPath(c.path) == c.title) << c.path;
}

TEST_F(DbFileTest, SaveAsNamesTheDatabaseAndTheHeaderCarriesTheName) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  script->answerFile("AREA.2012.KRV");
  ASSERT_EQ(a.io("SaveAs"), 0);
  EXPECT_TRUE(a.pl.TITLE == "AREA");
  const std::string b = readFile(pathOf("AREA.2012.KRV"));
  EXPECT_EQ(b.substr(findRecord(b, "DATAHEAD").payload, 24), std::string("AREA") + std::string(20, ' '));
}

// Save and reload go to the database's own file, whatever folder an import
// or export made current meanwhile.
TEST_F(DbFileTest, SaveAndReloadUseTheFileTheDatabaseCameFrom) {
  fs::create_directories(tempDir() / "data");
  fs::create_directories(tempDir() / "elsewhere");
  Session a;
  saveStandard(a, "data/SURVEY1.KRV");  // the selection made data/ current
  fs::current_path(tempDir());
  Session b;
  ASSERT_EQ(b.io("LOAD", "data/SURVEY1.KRV"), 0);
  EXPECT_EQ(b.db.PATH, pathOf("data/SURVEY1.KRV"));
  fs::current_path(tempDir() / "elsewhere");
  b.pl.PROFILES(1).RMS = 9.5f;
  b.pl.LSAVED = false;
  ASSERT_EQ(b.io("SAVE"), 0);
  EXPECT_EQ(script->selections.size(), 1u);  // only the first save asked
  EXPECT_FALSE(fs::exists(tempDir() / "elsewhere" / "SURVEY1.KRV"));
  b.pl.PROFILES(1).RMS = 1.0f;
  ASSERT_EQ(b.io("RELOAD"), 0);
  EXPECT_EQ(b.pl.PROFILES(1).RMS, 9.5f);
  EXPECT_TRUE(strayFiles(tempDir(), {"SURVEY1.KRV"}).empty());
}

// At start-up the title names the last database; its file is found in the
// current folder whatever the case of its extension, and the path keeps its
// case.
TEST_F(DbFileTest, ReloadFindsTheTitlesFileWithAnyCaseOfExtension) {
  Session a;
  const std::string bytes = saveStandard(a, "Survey.krv");
  Session b;
  b.pl.TITLE = "Survey";
  ASSERT_EQ(b.io("RELOAD"), 0);
  EXPECT_EQ(b.pl.NPROF, 3);
  EXPECT_EQ(b.db.PATH, pathOf("Survey.krv"));
  // A plain Save of a titled database without a known file: the same file.
  Session c;
  makeDatabase(c.pl, c.map, c.icur);
  c.pl.TITLE = "Survey";
  ASSERT_EQ(c.io("SAVE"), 0);
  EXPECT_EQ(script->selections.size(), 1u);
  EXPECT_TRUE(readFile(pathOf("Survey.krv")) == bytes);
  EXPECT_FALSE(fs::exists(pathOf("Survey.KRV")));
}

TEST_F(DbFileTest, CancelAndUnknownActionsChangeNothing) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  for (const char* action : {"OPEN", "SAVEAS", "SAVE"}) {
    script->cancelFile();
    EXPECT_EQ(a.io(action), -1) << action;
  }
  EXPECT_EQ(a.io("DELETE"), -1);
  EXPECT_EQ(a.io("LOAD", "   "), -1);
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_TRUE(a.pl.TITLE == "New *");
  EXPECT_EQ(a.pl.NPROF, 3);
  EXPECT_FALSE(a.pl.LSAVED);
  EXPECT_TRUE(strayFiles(tempDir(), {}).empty());
}

// Reads that fail before the database's header leave everything as it was:
// the database, its title and its file. A file longer than the 32-bit byte
// offsets of the file layer reach (a valid start followed by zeros that
// take no disk space) is refused before any of it is read.
TEST_F(DbFileTest, FailedOpenKeepsTheDatabaseAndItsTitle) {
  Session old;
  const std::string oldBytes = saveStandard(old, "old.KRV");
  writeFile(pathOf("notes.KRV"), "This is not a database at all.");
  writeFile(pathOf("short.KRV"), "KRVL");
  ASSERT_EQ(::mkfifo(pathOf("pipe.KRV").c_str(), 0600), 0);
  // Reading the FIFO would wait for a writer, and the large files record by
  // record would take minutes: fail instead of hanging.
  ::alarm(30);
  struct Case {
    const char* file;
    std::string message;
    long long size = 0;  // the standard database up to its map frame, stretched to SIZE bytes
  } cases[] = {
      {"missing.KRV", "CANNOT FIND FILE: " + pathOf("missing.KRV")},
      {"notes.KRV", "File is not Korveld Profile Data file:\r\n" + pathOf("notes.KRV")},
      {"short.KRV", "READ ERROR OR END OF FILE AT BYTE        4\r\nWHILE READING NOTHING"},
      {"pipe.KRV", "CANNOT OPEN FILE: " + pathOf("pipe.KRV") + "\r\nNOT A REGULAR FILE!"},
      {"big.KRV", "CANNOT OPEN FILE: " + pathOf("big.KRV") + "\r\nFILE TOO LARGE: 2147483648 BYTES (AT MOST 2147483647)",
       2147483648LL},
      {"huge.KRV", "CANNOT OPEN FILE: " + pathOf("huge.KRV") + "\r\nFILE TOO LARGE: 3000000000 BYTES (AT MOST 2147483647)",
       3000000000LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.size > 0) {
      const RecordPos map = findRecord(oldBytes, "MAPAXIS");
      writeFile(pathOf(c.file), oldBytes.substr(0, map.at + 20 + static_cast<std::size_t>(map.length)));
      ASSERT_EQ(::truncate(pathOf(c.file).c_str(), c.size), 0);
    }
    const std::size_t from = script->boxes.size();
    script->answerFile(c.file);
    okBoxes(1);
    const long long reads = readCalls();
    EXPECT_EQ(old.io("OPEN"), -1);
    if (reads >= 0) {
      EXPECT_LT(readCalls() - reads, 100) << "far fewer reads than records";
    }
    EXPECT_EQ(messagesSince(from), std::vector<std::string>{c.message});
    EXPECT_EQ(script->boxes.back().icon, 4);
    EXPECT_EQ(script->selections.back().flags, 42);
    EXPECT_TRUE(old.pl.TITLE == "old");
    EXPECT_EQ(old.pl.NPROF, 3);
    EXPECT_EQ(old.icur, 2);
    EXPECT_EQ(old.db.PATH, pathOf("old.KRV"));
    Session fresh;
    makeDatabase(fresh.pl, fresh.map, fresh.icur);
    for (int i = 1; i <= 3; ++i) storetest::expectSameProfile(fresh.pl.PROFILES(i), old.pl.PROFILES(i));
  }
  ::alarm(0);
  // The old database still saves to its own file, unchanged.
  ASSERT_EQ(old.io("SAVE"), 0);
  EXPECT_TRUE(readFile(pathOf("old.KRV")) == oldBytes);
  EXPECT_EQ(readFile(pathOf("notes.KRV")), "This is not a database at all.");
}

// Root may write any file: the permissions are enforced for the test.
TEST_F(DbFileTest, ReadOnlyDatabaseIsNotOpened) {
  SetDatabasePermissionsEnforced(true);
  Session a;
  saveStandard(a, "ro.KRV");
  ASSERT_EQ(::chmod(pathOf("ro.KRV").c_str(), 0444), 0);
  Session b;
  okBoxes(1);
  EXPECT_EQ(b.io("LOAD", pathOf("ro.KRV")), -1);
  EXPECT_EQ(messagesSince(0), std::vector<std::string>{"CANNOT OPEN FILE: " + pathOf("ro.KRV") +
                                                        "\r\nFILE IS READ-ONLY!"});
  EXPECT_TRUE(b.pl.TITLE == "New *");
}

// Names in any language: a UTF-8 profile name and database name survive a
// save and a reopen whole, and the title cut to 24 bytes keeps whole letters.
TEST_F(DbFileTest, Utf8NamesSurviveSaveAndReopen) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  a.pl.PROFILES(1).PNAME = "S\xC3\xBC" "d Linie";
  a.pl.PNAMES(1) = a.pl.PROFILES(1).PNAME;
  const std::string dbName = "S\xC3\xBC" "d";
  const std::string longName = std::string(22, 'x') + "\xC3\xA9t\xC3\xA9";  // the first letter ends at byte 24
  script->answerFile(dbName + ".KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);
  Session b;
  b.pl.TITLE = a.pl.TITLE;
  ASSERT_EQ(b.io("RELOAD"), 0);  // the next start finds the file by its title
  EXPECT_TRUE(b.pl.PNAMES(1) == "S\xC3\xBC" "d Linie");
  EXPECT_TRUE(b.pl.PROFILES(1).PNAME == "S\xC3\xBC" "d Linie");
  EXPECT_EQ(b.db.PATH, pathOf(dbName + ".KRV"));

  script->answerFile(longName + ".KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);
  EXPECT_TRUE(a.pl.TITLE == std::string(22, 'x') + "\xC3\xA9");
}

TEST_F(DbFileTest, BlankProfileNamesAreNumbered) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  a.pl.PROFILES(2).PNAME = "";
  a.pl.PROFILES(3).PNAME = zeroText<20>();
  a.pl.PROFILES(1).PNAME = std::string("A\tB\x01") + "C";
  script->answerFile("names.KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);
  Session b;
  ASSERT_EQ(b.io("LOAD", pathOf("names.KRV")), 0);
  EXPECT_TRUE(b.pl.PNAMES(1) == "A B C");
  EXPECT_TRUE(b.pl.PNAMES(2) == "PROFILE     2");
  EXPECT_TRUE(b.pl.PNAMES(3) == "PROFILE     3");
  EXPECT_TRUE(b.pl.PROFILES(3).PNAME == "PROFILE     3");
}

// --- saves that fail ----------------------------------------------------------

class DbSaveFailureTest : public DbFileTest {
protected:
  // A changed database whose file holds the standard database.
  void prepare(Session& s) {
    oldBytes = saveStandard(s, "keep.KRV");
    s.pl.PROFILES(1).RMS = 42.0f;
    s.pl.LSAVED = false;
  }
  void expectNothingLost(const Session& s) {
    EXPECT_TRUE(readFile(pathOf("keep.KRV")) == oldBytes);
    EXPECT_TRUE(strayFiles(tempDir(), {"keep.KRV"}).empty());
    EXPECT_FALSE(s.pl.LSAVED);
    EXPECT_TRUE(s.pl.TITLE == "keep");
    EXPECT_EQ(s.db.PATH, pathOf("keep.KRV"));
    EXPECT_TRUE(s.db.CDBTITLE == "keep");
  }
  std::string oldBytes;
};

// A write that comes up short anywhere (a full disk): the message, status -1,
// the old file untouched and no temporary file left behind.
TEST_F(DbSaveFailureTest, WriteErrorAnywhereKeepsTheOldFile) {
  Session s;
  prepare(s);
  // In the magic, in the top-level records, in each profile, at the end.
  std::vector<long long> limits = {0, 5, 40, 100, static_cast<long long>(oldBytes.size()) - 3};
  for (int n = 1; n <= 3; ++n) limits.push_back(static_cast<long long>(findRecord(oldBytes, "MODLHEAD", n).payload) + 7);
  limits.push_back(static_cast<long long>(findRecord(oldBytes, "PFLHEAD", 2).at));
  for (long long limit : limits) {
    SCOPED_TRACE(limit);
    SetDatabaseWriteLimit(limit);
    const std::size_t from = script->boxes.size();
    okBoxes(1);
    EXPECT_EQ(s.io("SAVE"), -1);
    const std::vector<std::string> m = messagesSince(from);
    ASSERT_EQ(m.size(), 1u);  // a failed profile ends the save: one message
    EXPECT_EQ(m[0].rfind("WRITE ERROR AT BYTE ", 0), 0u) << m[0];
    EXPECT_NE(m[0].find(FormatIw(limit, 8) + ": "), std::string::npos) << m[0];
    expectNothingLost(s);
  }
  // The same save without the fault replaces the file.
  SetDatabaseWriteLimit(-1);
  ASSERT_EQ(s.io("SAVE"), 0);
  Session t;
  ASSERT_EQ(t.io("LOAD", pathOf("keep.KRV")), 0);
  EXPECT_EQ(t.pl.PROFILES(1).RMS, 42.0f);
}

// The size summed before a save is the length of the file written, for
// every kind of record, for counts beyond what the arrays hold (completed
// with zeros), counts below zero and more labels than a profile keeps.
TEST_F(DbFileTest, SizeSummedFromTheCountsIsTheLengthWritten) {
  const auto standard = [](Session& s) { makeDatabase(s.pl, s.map, s.icur); };
  const struct {
    const char* what;
    std::function<void(Session&)> make;
  } cases[] = {
      {"standard", standard},
      {"empty", [](Session&) {}},
      {"bare profile",
       [](Session& s) {
         s.pl.NPROF = 1;
         s.pl.PROFILES(1) = makeProfile({0, 1, false, 0, 0, 0, 0.0f}, "BARE");
       }},
      {"three components", [](Session& s) {
         s.pl.NPROF = 1;
         s.pl.PROFILES(1) = makeProfile({7, 3, true, 2, 2, 1, 0.0f}, "THREE");
       }},
      {"counts past the arrays", [&](Session& s) {
         standard(s);
         s.pl.PROFILES(1).NSTAT = 40;
         s.pl.PROFILES(2).MODEL.NTOPO = 30;
         s.pl.PROFILES(3).LABELS.NLAB = MAXLAB + 10;
       }},
      {"counts below zero", [&](Session& s) {
         standard(s);
         s.pl.PROFILES(1).NSTAT = -5;
         s.pl.PROFILES(2).NCOMP = -1;
         s.pl.PROFILES(3).MODEL.NTOPO = -2;
         s.pl.PROFILES(3).LABELS.NLAB = -1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    c.make(s);
    const long long summed = DatabaseFileBytes(s.pl);
    const std::string file = pathOf("sized.KRV");
    ASSERT_TRUE(WriteDatabaseFile(file, true, s.pl, s.map, s.icur, s.db).done());
    EXPECT_EQ(summed, static_cast<long long>(fs::file_size(file)));
  }
}

// A database whose file would pass the reader's limit (one line of
// 67,108,802 stations among the standard three) is refused by Save and Save
// As before anything is written: the message names the file, the size it
// would have and the limit; the old file stays byte for byte, no other file
// appears, and the database stays as it was and unsaved. The largest that
// fits is written (the write is cut short at its first byte here, as on a
// full disk, so that no test writes 2 GiB).
TEST_F(DbSaveFailureTest, DatabaseTooLargeForTheReaderIsRefusedBeforeAnythingIsWritten) {
  Session s;
  prepare(s);
  Profile& line = s.pl.PROFILES(1);
  const INTEGER n0 = line.NSTAT;
  const long long base = DatabaseFileBytes(s.pl);
  ++line.NSTAT;
  const long long perStation = DatabaseFileBytes(s.pl) - base;
  ASSERT_EQ(perStation, 32);  // eight arrays of 4 bytes: one component, synthetics, regional
  const INTEGER fits = n0 + static_cast<INTEGER>((DB_MAX_FILE_BYTES - base) / perStation);
  SetDatabaseWriteLimit(0);

  struct Case {
    INTEGER nstat;
    const char* action;
    bool refused;
  } cases[] = {
      {fits + 1, "SAVE", true},
      {fits + 1, "SAVEAS", true},
      {67108802, "SAVE", true},
      {2147483647, "SAVEAS", true},  // a record longer than its 32-bit length holds
      {fits, "SAVE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nstat) + " " + c.action);
    line.NSTAT = c.nstat;
    const long long size = DatabaseFileBytes(s.pl);
    EXPECT_EQ(size > DB_MAX_FILE_BYTES, c.refused) << size;
    const std::string target = pathOf(std::string(c.action) == "SAVE" ? "keep.KRV" : "new.KRV");
    if (std::string(c.action) == "SAVEAS") script->answerFile(target);
    const std::size_t from = script->boxes.size();
    okBoxes(1);
    EXPECT_EQ(s.io(c.action), -1);
    const std::string message =
        c.refused ? "CANNOT SAVE FILE: " + target + "\r\nFILE TOO LARGE: " + std::to_string(size) +
                        " BYTES (AT MOST 2147483647)"
                  : "WRITE ERROR AT BYTE        0: " + FormatIw(DB_MAGIC_BYTES, 8);
    EXPECT_EQ(messagesSince(from), std::vector<std::string>{message});
    EXPECT_EQ(s.pl.NPROF, 3);
    EXPECT_EQ(line.NSTAT, c.nstat);
    expectNothingLost(s);
  }

  // A new database saved under a name chosen for it keeps its "New *" title.
  Session fresh;
  makeDatabase(fresh.pl, fresh.map, fresh.icur);
  fresh.pl.PROFILES(1).NSTAT = 67108802;
  script->answerFile("fresh.KRV");
  okBoxes(1);
  EXPECT_EQ(fresh.io("SAVE"), -1);
  EXPECT_TRUE(fresh.pl.TITLE == "New *");
  EXPECT_TRUE(fresh.db.PATH.empty());
  EXPECT_FALSE(fresh.pl.LSAVED);
  EXPECT_FALSE(fs::exists(pathOf("fresh.KRV")));

  // Once the line is shorter again, the save goes through.
  SetDatabaseWriteLimit(-1);
  line.NSTAT = n0;
  ASSERT_EQ(s.io("SAVE"), 0);
  EXPECT_TRUE(s.pl.LSAVED);
}

// The writer and reader called with a path alone: the outcome of a whole
// write and read, and of writes cut short at a byte (the message names the
// byte reached and the bytes of the write that did not complete) or refused
// for a count the list cannot hold.
TEST_F(DbFileTest, WriterAndReaderOutcomesWithAPathAlone) {
  Session s;
  makeDatabase(s.pl, s.map, s.icur);
  const std::string file = pathOf("direct.KRV");
  FileOutcome out = WriteDatabaseFile(file, true, s.pl, s.map, s.icur, s.db);
  EXPECT_TRUE(out.done());
  EXPECT_TRUE(out.messages.empty());
  EXPECT_TRUE(s.db.CDBTITLE == "direct");
  EXPECT_EQ(s.db.PATH, file);

  Session r;
  out = ReadDatabaseFile(file, r.pl, r.map, r.icur, r.db);
  EXPECT_TRUE(out.done());
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(r.pl.NPROF, 3);
  EXPECT_EQ(r.icur, 2);
  EXPECT_TRUE(r.pl.LSAVED);

  const long long afterMap = DB_MAGIC_BYTES + 2LL * DB_HEADER_BYTES + DATAHEAD_BYTES + GRAPHFRAME_BYTES;
  struct Case {
    long long limit;  // the byte at which writes come up short (-1: none)
    int nprof;
    std::string message;
  } cases[] = {
      {5, 3, "WRITE ERROR AT BYTE        5:        3"},                     // in the magic
      {DB_MAGIC_BYTES + 10, 3, "WRITE ERROR AT BYTE       18:       10"},  // in a record header
      {afterMap + 1, 3, "WRITE ERROR AT BYTE " + FormatIw(afterMap + 1, 8) + ":       19"},
      {-1, MAXPRF + 1, "WRITE ERROR AT BYTE " + FormatIw(afterMap, 8) + ":       -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetDatabaseWriteLimit(c.limit);
    s.pl.NPROF = c.nprof;
    out = WriteDatabaseFile(file, true, s.pl, s.map, s.icur, s.db);
    SetDatabaseWriteLimit(-1);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.texts(), std::vector<std::string>{c.message});
  }
}

// Save As into a folder that does not exist: the database stays bound to
// its old file, which is untouched.
TEST_F(DbSaveFailureTest, FileThatCannotBeCreatedKeepsTheOldFileAndTitle) {
  Session s;
  prepare(s);
  const std::string target = pathOf("no/such/folder/new.KRV");
  script->answerFile(target);
  okBoxes(1);
  EXPECT_EQ(s.io("SAVEAS"), -1);
  EXPECT_EQ(messagesSince(0),
            std::vector<std::string>{"CANNOT OPEN FILE: " + target + "\r\nNo such file or directory"});
  expectNothingLost(s);
}

TEST_F(DbSaveFailureTest, ReadOnlyFolderKeepsTheOldFile) {
  SetDatabasePermissionsEnforced(true);  // root may write anywhere
  Session s;
  prepare(s);
  ASSERT_EQ(::chmod(tempDir().c_str(), 0555), 0);
  okBoxes(1);
  const INTEGER status = s.io("SAVE");
  ::chmod(tempDir().c_str(), 0755);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(messagesSince(0),
            std::vector<std::string>{"CANNOT OPEN FILE: " + pathOf("keep.KRV") + "\r\nPermission denied"});
  expectNothingLost(s);
}

// Temporary files of killed saves, under the names of any earlier version,
// never stand in the way; a database whose name fills the file system's
// 255 bytes still saves (its temporary name is cut, not the save refused).
TEST_F(DbSaveFailureTest, LeftoversAndLongNamesDoNotBlockASave) {
  Session s;
  prepare(s);
  writeFile(pathOf("keep.KRV.tmp"), "left by a kill");
  for (int k = 1; k < 100; ++k) writeFile(pathOf("keep.KRV.tmp" + std::to_string(k)), "x");
  for (int k = 0; k < 100; ++k) writeFile(pathOf(".keep.KRV." + std::to_string(100000 + k) + ".tmp"), "x");
  ASSERT_EQ(s.io("SAVE"), 0);
  EXPECT_TRUE(messagesSince(0).empty());
  EXPECT_EQ(strayFiles(tempDir(), {"keep.KRV"}).size(), 200u);  // the save added none

  for (std::size_t length : {252u, 255u}) {
    SCOPED_TRACE(length);
    // "Süd" and a run of letters: a cut must not split the two-byte letter.
    std::string name = "S\xC3\xBC" "d";
    name += std::string(length - name.size() - 4, 'a') + ".KRV";
    ASSERT_EQ(name.size(), length);
    script->answerFile(pathOf(name));
    ASSERT_EQ(s.io("SAVEAS"), 0);
    EXPECT_TRUE(messagesSince(0).empty());
    Session t;
    ASSERT_EQ(t.io("LOAD", pathOf(name)), 0);
    EXPECT_EQ(t.pl.PROFILES(1).RMS, 42.0f);
  }
}

// The saved file keeps the mode (and, where the program may, the owner) of
// the one it replaces; a new file gets 0666 less the umask. Save As onto a
// link replaces the file it leads to and keeps the link.
TEST_F(DbFileTest, SaveKeepsTheModeAndOwnerOfTheFileItReplaces) {
  Session s;
  saveStandard(s, "private.KRV");
  const std::string path = pathOf("private.KRV");
  auto modeOf = [](const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
  };
  for (mode_t mode : {0600u, 0640u, 0604u, 0400u}) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    s.pl.LSAVED = false;
    ASSERT_EQ(s.io("SAVE"), 0) << std::oct << mode;
    EXPECT_EQ(modeOf(path), mode);
  }
  const mode_t old = ::umask(027);
  script->answerFile("fresh.KRV");
  EXPECT_EQ(s.io("SAVEAS"), 0);
  ::umask(old);
  EXPECT_EQ(modeOf(pathOf("fresh.KRV")), 0640u);

  ASSERT_EQ(::symlink("fresh.KRV", pathOf("link.KRV").c_str()), 0);
  ASSERT_EQ(::chmod(pathOf("fresh.KRV").c_str(), 0600), 0);
  script->answerFile("link.KRV");
  script->answerBox(1);  // Yes: replace the database the link names
  EXPECT_EQ(s.io("SAVEAS"), 0);
  EXPECT_TRUE(fs::is_symlink(pathOf("link.KRV")));
  EXPECT_EQ(modeOf(pathOf("fresh.KRV")), 0600u);

  if (!runningAsRoot()) return;  // only root may give a file to another user
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  script->answerFile("private.KRV");
  script->answerBox(1);  // Yes: replace it
  ASSERT_EQ(s.io("SAVEAS"), 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

// Two programs saving one database at the same time: each writes its own
// temporary file, and whoever reads the database sees one of the two whole
// files, never a mixture or a cut one.
TEST_F(DbFileTest, ConcurrentSavesNeverExposeAPartialDatabase) {
  Session a;
  const std::string first = saveStandard(a, "shared.KRV");
  Session b;
  makeDatabase(b.pl, b.map, b.icur);
  b.pl.NPROF = 1;  // a shorter database
  b.pl.TITLE = "shared";
  b.db.PATH = pathOf("other.KRV");
  ASSERT_EQ(b.io("SAVE"), 0);
  const std::string second = readFile(pathOf("other.KRV"));
  ASSERT_NE(first.size(), second.size());
  b.db.PATH = pathOf("shared.KRV");
  b.pl.TITLE = "shared";  // the save named it after its file

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only saves; it never returns into the test runner.
    int failed = 1;
    try {
      failed = 0;
      for (int k = 0; k < 100; ++k) failed += b.io("SAVE") == 0 ? 0 : 1;
    } catch (...) {
      failed = 1;
    }
    std::_Exit(failed == 0 ? 0 : 1);
  }
  bool whole = true;
  for (int k = 0; k < 100 && whole; ++k) {
    EXPECT_EQ(a.io("SAVE"), 0);
    const std::string now = readFile(pathOf("shared.KRV"));
    whole = now == first || now == second;
    EXPECT_TRUE(whole) << "a database of " << now.size() << " bytes";
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string last = readFile(pathOf("shared.KRV"));
  EXPECT_TRUE(last == first || last == second);
  EXPECT_TRUE(strayFiles(tempDir(), {"shared.KRV", "other.KRV"}).empty());
}

// --- hooks ------------------------------------------------------------------------

TEST_F(DbFileTest, ReadClearsThroughTheMainProgramAndLaysOutUnusableFrames) {
  Session a;
  makeDatabase(a.pl, a.map, a.icur);
  a.map.NX = 0;                              // the map
  a.pl.PROFILES(1).PFLSAXIS(1).XSTEP = 0.0f;  // a drawn data pane
  a.pl.PROFILES(3).PFLEAXIS(1).NY = 100000;   // a drawn section pane
  a.pl.PROFILES(2).PFLSAXIS(2).NX = -3;       // drawn: the profile has two panes
  a.pl.PROFILES(1).PFLMAXIS(1).NX = 0;        // never drawn: carried as it is
  script->answerFile("frames.KRV");
  ASSERT_EQ(a.io("SAVEAS"), 0);

  // Without hooks the frames are only made safe.
  Session b;
  ASSERT_EQ(b.io("LOAD", pathOf("frames.KRV")), 0);
  EXPECT_EQ(b.map.NX, 1);
  EXPECT_EQ(b.pl.PROFILES(1).PFLSAXIS(1).XSTEP, 1.0f);
  EXPECT_EQ(b.pl.PROFILES(3).PFLEAXIS(1).NY, 500);
  EXPECT_EQ(b.pl.PROFILES(2).PFLSAXIS(2).NX, 1);
  EXPECT_EQ(b.pl.PROFILES(1).PFLMAXIS(1).NX, 0);

  // With hooks the main program lays them out.
  Session c;
  makeDatabase(c.pl, c.map, c.icur);
  std::vector<std::string> calls;
  c.db.hooks.clearProfiles = [&](ProfileList& pl, INTEGER& icur) {
    calls.push_back("clear " + std::to_string(pl.NPROF) + " " + std::to_string(icur));
  };
  c.db.hooks.autoScaleProfileAxes = [&](Profile& p) {
    calls.push_back("axes " + p.PNAME.trimmed());
    p.PFLSAXIS = a.pl.PROFILES(3).PFLSAXIS;  // usable frames
  };
  c.db.hooks.autoScaleSectionZ = [&](GraphFrame& g, Model&, Profile& p) {
    calls.push_back("section " + p.PNAME.trimmed());
    g.NY = 6;
  };
  c.db.hooks.fitMapToPage = [&](ProfileList& pl, GraphFrame& g) {
    calls.push_back("map " + std::to_string(pl.NPROF));
    g.NX = 8;
  };
  ASSERT_EQ(c.io("LOAD", pathOf("frames.KRV")), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"clear 3 2", "axes NORTH LINE", "axes SOUTH LINE", "section EAST LINE",
                                             "map 3"}));
  EXPECT_EQ(c.map.NX, 8);
  EXPECT_EQ(c.pl.PROFILES(3).PFLEAXIS(1).NY, 6);
  EXPECT_EQ(c.pl.PROFILES(1).PFLSAXIS(1).XSTEP, 10.0f);
}

}  // namespace
}  // namespace dbtest
