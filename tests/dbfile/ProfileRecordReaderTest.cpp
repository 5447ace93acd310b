// Reading database files that are not what this program writes: unknown
// records, older and newer versions, truncated files and damaged counts.
#include "dbfile/DbTestSupport.h"
#include "dbfile/RecordIO.h"
#include "support/PlacedStations.h"

#include <limits>

namespace dbtest {
namespace {

std::string f32bytes(std::initializer_list<float> v) { return Bytes().reals(v).b; }

class DbReaderTest : public DbFileTest {
protected:
  // One profile with bodies, locks and labels, saved; its bytes.
  std::string baseFile() {
    Session s;
    s.pl.NPROF = 1;
    s.pl.PROFILES(1) = makeProfile({6, 1, true, 1, 3, 3, 0.0f}, "ONE");
    s.pl.PNAMES(1) = s.pl.PROFILES(1).PNAME;
    s.map = frame(3.0f);
    s.icur = 1;
    script->answerFile("base.KRV");
    EXPECT_EQ(s.io("SAVEAS"), 0);
    original = s.pl.PROFILES(1);
    return readFile(pathOf("base.KRV"));
  }
  // BYTES as the file NAME read into S, answering BOXES message boxes.
  INTEGER load(Session& s, const std::string& bytes, int boxes = 0, const std::string& name = "t.KRV") {
    writeFile(pathOf(name), bytes);
    okBoxes(boxes);
    return s.io("LOAD", pathOf(name));
  }
  Profile original;
};

void patchI32(std::string& b, const RecordPos& r, std::size_t at, std::int32_t v) {
  Bytes t;
  t.i32(v);
  b.replace(r.payload + at, 4, t.b);
}

void patchF32(std::string& b, const RecordPos& r, std::size_t at, float v) {
  b.replace(r.payload + at, 4, f32bytes({v}));
}

TEST_F(DbReaderTest, UnknownRecordsAreSkippedByTheirLength) {
  const std::string base = baseFile();
  const std::string file = rebuild(base, [](const RecordPos& r, const std::string& rec0) {
    if (r.tag == "MAPAXIS") return rec0 + rec("XYZZY", std::string(12, 'x'));
    if (r.tag == "PLINEAST")
      return rec0 + rec("K_CALC", std::string(8, '\0'), 3) + rec("PSEUAXIS", "abcd") +
             rec("NEW\x01THNG", std::string(16, '\x7f'), 9);
    return rec0;
  });
  Session s;
  ASSERT_EQ(load(s, file, 1), 0);
  // One warning for the kind, naming the first such record and the count.
  EXPECT_EQ(messagesSince(0), (std::vector<std::string>{
                                  "DON'T KNOW HOW TO READ XYZZY    LAST SUCCESSFUL READ WAS MAPAXIS\r\n"
                                  "2 UNKNOWN RECORDS SKIPPED",
                              }));
  EXPECT_EQ(script->boxes[0].icon, 3);
  ASSERT_EQ(s.pl.NPROF, 1);
  expectReadBack(original, s.pl.PROFILES(1), "with unknown records");
}

// Files of older versions: shorter fixed records, the model header's old
// tag, a separate background record, no pivots, no topography, longer
// records, extra pane indices. Each reads without a message.
TEST_F(DbReaderTest, OlderAndLongerRecordsReadWithTheirDefaults) {
  const std::string base = baseFile();
  struct Case {
    const char* name;
    std::function<std::string(const RecordPos&, const std::string&)> edit;
    std::function<void(const Profile&)> check;
  } cases[] = {
      {"PFLHEAD of 280 bytes",
       [](const RecordPos& r, const std::string& x) {
         return r.tag == "PFLHEAD" ? rec("PFLHEAD", x.substr(20, 280)) : x;
       },
       [](const Profile& p) {
         EXPECT_TRUE(p.XUNIT == "KM");
         EXPECT_TRUE(p.ZUNIT == "KM");
         EXPECT_EQ(p.FIELD, 50000.0f);
         EXPECT_EQ(p.FINC, 65.0f);
         EXPECT_EQ(p.FDEC, 0.0f);
         EXPECT_EQ(p.SENSMODE, 1);
         EXPECT_EQ(p.SENSHGT, 0.0f);
         EXPECT_TRUE(p.PNAME == "ONE");
         EXPECT_EQ(p.NSTAT, 6);
         EXPECT_EQ(p.RMS, 0.25f);
         EXPECT_EQ(p.PLINEAST(6), 1060.0f);
       }},
      {"model header under NBOD, 52 bytes, and DBKG",
       [](const RecordPos& r, const std::string& x) {
         return r.tag == "MODLHEAD" ? rec("NBOD", x.substr(20, 52), 4) + rec("DBKG", f32bytes({3.5f}), 2) : x;
       },
       [](const Profile& p) {
         const Model& m = p.MODEL;
         EXPECT_EQ(m.AUX1, 12.0f);
         EXPECT_EQ(m.AUX2, 0.0f);
         EXPECT_EQ(m.AUX3, 100.0f);
         EXPECT_EQ(m.AUX4, 0.0f);
         EXPECT_EQ(m.STRIKEDIR, 0.0f);
         EXPECT_EQ(m.AZIMUTH, 90.0f);
         EXPECT_EQ(m.NBOD, 3);
         EXPECT_EQ(m.DBKG, 3.5f);
         EXPECT_EQ(m.BKGXTENT2, 900.0f);
         EXPECT_EQ(m.XVRT(12), 200.0f);
       }},
      {"no pivots",
       [](const RecordPos& r, const std::string& x) {
         return r.tag == "XPIVOT" || r.tag == "ZPIVOT" ? std::string() : x;
       },
       [](const Profile& p) {
         for (int b = 1; b <= 3; ++b) EXPECT_EQ(p.MODEL.XPIVOT(b), MISSING);
         for (int b = 1; b <= 3; ++b) EXPECT_EQ(p.MODEL.ZPIVOT(b), MISSING);
       }},
      {"no topography records",
       [](const RecordPos& r, const std::string& x) {
         std::string y = x;
         if (r.tag == "MODLHEAD") y.replace(24, 4, Bytes().i32(0).b);  // NTOPO 0
         return r.tag == "XTOPO" || r.tag == "ZTOPO" ? std::string() : y;
       },
       [](const Profile& p) {
         const Model& m = p.MODEL;
         ASSERT_EQ(m.NTOPO, 6);
         ASSERT_EQ(m.XTOPO.size(), 10);
         EXPECT_EQ(m.XTOPO(3), 60.0f);
         EXPECT_EQ(m.ZTOPO(3), 103.0f);
         const float xs[4] = {1e16f, 1e16f, -1e16f, -1e16f}, zs[4] = {106.0f, -1e16f, -1e16f, 101.0f};
         for (int k = 0; k < 4; ++k) {
           EXPECT_EQ(m.XTOPO(7 + k), xs[k]);
           EXPECT_EQ(m.ZTOPO(7 + k), zs[k]);
         }
         EXPECT_TRUE(p.LUNCHANGED);
       }},
      {"NTOPO 0 with topography records",
       [](const RecordPos& r, const std::string& x) {
         std::string y = x;
         if (r.tag == "MODLHEAD") y.replace(24, 4, Bytes().i32(0).b);
         return y;
       },
       [](const Profile& p) {
         const Model& m = p.MODEL;
         ASSERT_EQ(m.NTOPO, 6);
         ASSERT_EQ(m.ZTOPO.size(), 10);
         EXPECT_EQ(m.XTOPO(6), 120.0f);
         EXPECT_EQ(m.ZTOPO(6), 106.0f);
         EXPECT_EQ(m.XTOPO(7), 1e16f);
         EXPECT_EQ(m.ZTOPO(10), 101.0f);
       }},
      {"XTOPO without ZTOPO",
       [](const RecordPos& r, const std::string& x) {
         if (r.tag == "ZTOPO") return std::string();
         return r.tag == "XTOPO" ? rec("XTOPO", std::string(40, '\x11')) : x;
       },
       [](const Profile& p) {
         EXPECT_EQ(p.MODEL.XTOPO(1), 20.0f);
         EXPECT_EQ(p.MODEL.ZTOPO(10), 101.0f);
       }},
      {"PFLEAXIS 2 of 200 bytes, a third pane, DATAHEAD of 40 bytes",
       [](const RecordPos& r, const std::string& x) {
         if (r.tag == "PFLEAXIS" && r.index == 2)
           return rec("PFLEAXIS", x.substr(20) + std::string(52, '\x55'), 1, 2) + rec("PFLSAXIS", x.substr(20), 1, 3);
         return r.tag == "DATAHEAD" ? rec("DATAHEAD", x.substr(20) + "more") : x;
       },
       [&](const Profile& p) {
         EXPECT_EQ(0, std::memcmp(&p.PFLEAXIS, &original.PFLEAXIS, sizeof p.PFLEAXIS));
         EXPECT_EQ(0, std::memcmp(&p.PFLSAXIS, &original.PFLSAXIS, sizeof p.PFLSAXIS));
       }},
      {"CMODL of 120 bytes",
       [](const RecordPos& r, const std::string& x) { return r.tag == "CMODL" ? rec("CMODL", x.substr(20, 120)) : x; },
       [](const Profile& p) {
         EXPECT_EQ(p.LABELS.NLAB, 2);
         EXPECT_TRUE(p.LABELS.CMODL(2) == "Label 2");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const std::size_t from = script->boxes.size();
    ASSERT_EQ(load(s, rebuild(base, c.edit)), 0);
    EXPECT_TRUE(messagesSince(from).empty());
    ASSERT_EQ(s.pl.NPROF, 1);
    c.check(s.pl.PROFILES(1));
    // Saved, read and saved again: the same bytes.
    ASSERT_EQ(s.io("SAVE"), 0);
    const std::string first = readFile(pathOf("t.KRV"));
    Session again;
    ASSERT_EQ(again.io("LOAD", pathOf("t.KRV")), 0);
    ASSERT_EQ(again.io("SAVE"), 0);
    EXPECT_EQ(readFile(pathOf("t.KRV")), first);
  }
}

TEST_F(DbReaderTest, FixedRecordsOfANewerVersionAreReportedAndSkipped) {
  const std::string base = baseFile();
  // A newer header first (a file that also carries the old one), a newer
  // pane record and a newer map record.
  const std::string file = rebuild(base, [](const RecordPos& r, const std::string& x) {
    if (r.tag == "PFLHEAD") return rec("PFLHEAD", std::string(400, '\x7e'), 2) + x;
    if (r.tag == "PFLMAXIS" && r.index == 1) return rec("PFLMAXIS", std::string(148, '\x33'), 2, 1);
    if (r.tag == "MAPAXIS") return rec("MAPAXIS", std::string(148, '\x33'), 3);
    return x;
  });
  Session s;
  ASSERT_EQ(load(s, file, 1), 0);
  EXPECT_EQ(messagesSince(0), (std::vector<std::string>{"SKIPPING NEW VERSION: MAPAXIS\r\n"
                                                        "3 RECORDS OF ANOTHER VERSION SKIPPED"}));
  EXPECT_EQ(script->boxes[0].icon, 4);
  EXPECT_EQ(s.pl.PROFILES(1).PFLMAXIS(1).XORG, 0.0f);  // the slot's own frame
  EXPECT_EQ(s.pl.PROFILES(1).PFLMAXIS(2).XORG, original.PFLMAXIS(2).XORG);
  EXPECT_EQ(s.pl.PROFILES(1).NSTAT, 6);
}

// A group that holds no header this version reads has no station arrays:
// the profile is not read, and neither is a file whose profiles all come
// behind a PROFILE record of another version. The title then says the
// database holds only part of its file.
TEST_F(DbReaderTest, ProfilesThatCannotBeReadLeaveAPartialDatabase) {
  const std::string base = baseFile();
  {
    Session s;
    const std::string file = rebuild(base, [](const RecordPos& r, const std::string& x) {
      return r.tag == "PFLHEAD" ? rec("PFLHEAD", x.substr(20), 2) : x;
    });
    ASSERT_EQ(load(s, file, 3), -1);
    const auto m = messagesSince(0);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], "SKIPPING NEW VERSION: PFLHEAD");
    EXPECT_NE(m[1].find("WHILE READING ENDPLINE"), std::string::npos);
    EXPECT_NE(m[2].find("WHILE READING PROFILE"), std::string::npos);
    EXPECT_EQ(s.pl.NPROF, 0);
    EXPECT_TRUE(s.pl.TITLE == "t *");
    EXPECT_TRUE(s.db.PATH.empty());
  }
  {
    Session s;
    Session small;
    small.pl.NPROF = 1;
    small.pl.PROFILES(1) = makeProfile({2, 1, false, 0, 0, 0, 0.0f}, "TINY");
    small.map = frame(1.0f);
    script->answerFile("tiny.KRV");
    ASSERT_EQ(small.io("SAVEAS"), 0);
    const std::string file = rebuild(readFile(pathOf("tiny.KRV")), [](const RecordPos& r, const std::string& x) {
      return r.tag == "PROFILE" ? rec("PROFILE", x.substr(20), 2) : x;
    });
    const std::size_t from = script->boxes.size();
    ASSERT_EQ(load(s, file, 3, "v2.KRV"), -1);
    const auto m = messagesSince(from);
    ASSERT_EQ(m.size(), 3u);  // the version, the group's 17 records as one kind, the end
    EXPECT_EQ(m[0], "SKIPPING NEW VERSION: PROFILE");
    EXPECT_EQ(m[1], "DON'T KNOW HOW TO READ PFLHEAD  LAST SUCCESSFUL READ WAS MAPAXIS\r\n17 UNKNOWN RECORDS SKIPPED");
    EXPECT_NE(m[2].find("WHILE READING ENDFILE"), std::string::npos);
    EXPECT_EQ(s.pl.NPROF, 0);
    EXPECT_TRUE(s.pl.TITLE == "v2 *");
  }
}

// A zero-filled stretch (what a crash or a bad disk leaves) is a run of
// empty records, 20 bytes each: at the top level and inside a profile it
// gives one warning with the count, then the load goes on as the file allows.
// The stretch is read a large block at a time, not a record at a time.
TEST_F(DbReaderTest, ZeroFilledStretchGivesOneWarning) {
  const std::string base = baseFile();
  const std::string zeros(20 * 50000, '\0');  // about 1 MB of empty records
  for (const char* after : {"MAPAXIS", "PLINEAST"}) {
    SCOPED_TRACE(after);
    const std::string file = rebuild(base, [&](const RecordPos& r, const std::string& x) {
      return r.tag == after ? x + zeros : x;
    });
    Session s;
    const std::size_t from = script->boxes.size();
    writeFile(pathOf("t.KRV"), file);
    okBoxes(1);
    const long long before = readCalls();
    ASSERT_EQ(s.io("LOAD", pathOf("t.KRV")), 0);
    if (before >= 0) {
      EXPECT_LT(readCalls() - before, 1000);
    }
    const auto m = messagesSince(from);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "DON'T KNOW HOW TO READ          LAST SUCCESSFUL READ WAS " + std::string(after) +
                        "\r\n50000 UNKNOWN RECORDS SKIPPED");
    ASSERT_EQ(s.pl.NPROF, 1);
    expectReadBack(original, s.pl.PROFILES(1), "after empty records");
  }
}

// A file whose rest is 100 MB of zeros (a save cut short by a crash leaves
// this; the file stays just below 10^8 bytes, so that the message can name
// the byte): the zeros are empty records, met at the top level and inside a
// profile group alike, and end in the read error at the file's end, with
// what was read before kept as always. The zeros are a hole in a sparse
// file, which takes no disk space and is passed over without reading it:
// the load costs a handful of system reads, not several per record. The
// longest file the 32-bit offsets reach is read to its end in the same way
// (its end has too many digits for the byte's field).
TEST_F(DbReaderTest, ZeroFilledTailIsRefusedWithoutReadingRecordByRecord) {
  if (readCalls() < 0) GTEST_SKIP() << "the system does not count this process's reads";
  const std::string base = baseFile();
  const struct {
    const char* last;  // the last record before the zeros
    bool inGroup;      // the profile reader meets them and fails first
    long long size;
  } cases[] = {{"MAPAXIS", false, 99999990}, {"PLINEAST", true, 99999990}, {"MAPAXIS", false, 2147483647}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " " + std::to_string(c.size));
    const long long size = c.size;
    std::string head;
    for (const RecordPos& r : recordsOf(base)) {
      head = base.substr(0, r.at + 20 + static_cast<std::size_t>(r.length));
      if (r.tag == c.last) break;
    }
    const std::string path = pathOf("tail.KRV");
    writeFile(path, head);
    const long long zeros = size - static_cast<long long>(head.size());
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    Session s;
    const std::size_t from = script->boxes.size();
    okBoxes(3);
    const long long before = readCalls();
    EXPECT_EQ(s.io("LOAD", path), -1);
    EXPECT_LT(readCalls() - before, 1000);
    // The short header at the end keeps the zero tag read last.
    const std::string readError = "READ ERROR OR END OF FILE AT BYTE " + FormatIw(size, 8) + "\r\nWHILE READING";
    std::vector<std::string> expected = {"DON'T KNOW HOW TO READ          LAST SUCCESSFUL READ WAS " +
                                             std::string(c.last) + "\r\n" + std::to_string(zeros / 20) +
                                             " UNKNOWN RECORDS SKIPPED",
                                         readError};
    if (c.inGroup) expected.push_back(readError + " PROFILE");
    EXPECT_EQ(messagesSince(from), expected);
    EXPECT_EQ(s.pl.NPROF, 0);
    EXPECT_TRUE(s.pl.TITLE == "tail *");
  }
}

// A file cut anywhere (the message names the file's length): a record boundary,
// inside a header, inside a payload. Before DATAHEAD was taken the
// old database stays as it was; after it the database keeps the profiles
// read in full and its title asks for a name. No file changes.
TEST_F(DbReaderTest, TruncatedAnywhereFailsAndKeepsWhatItShould) {
  Session maker;
  const std::string full = saveStandard(maker, "full.KRV");
  Session oldMaker;
  oldMaker.pl.NPROF = 1;
  oldMaker.pl.PROFILES(1) = makeProfile({3, 1, true, 1, 1, 1, 5.0f}, "OLD");
  oldMaker.map = frame(9.0f);
  oldMaker.icur = 1;
  script->answerFile("old.KRV");
  ASSERT_EQ(oldMaker.io("SAVEAS"), 0);
  const std::string oldBytes = readFile(pathOf("old.KRV"));

  const std::vector<RecordPos> recs = recordsOf(full);
  std::vector<std::size_t> cuts = {0, 3};
  std::vector<bool> boundary = {false, false};
  const std::size_t firstGroupEnd = findRecord(full, "ENDPLINE").at;
  for (const RecordPos& r : recs) {
    cuts.push_back(r.at);
    boundary.push_back(true);
    if (r.at <= firstGroupEnd) {  // inside a header: the top level and one group suffice
      cuts.push_back(r.at + 11);
      boundary.push_back(false);
    }
    if (r.length > 0) {
      cuts.push_back(r.payload + static_cast<std::size_t>(r.length) / 2);
      boundary.push_back(false);
    }
  }
  cuts.push_back(full.size() - 1);
  boundary.push_back(false);
  const std::size_t headEnd = findRecord(full, "DATAHEAD").payload + 36;

  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const std::size_t cut = cuts[k];
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Session s;
    ASSERT_EQ(s.io("LOAD", pathOf("old.KRV")), 0);
    const std::string part = full.substr(0, cut);
    const std::size_t from = script->boxes.size();
    ASSERT_EQ(load(s, part, 3, "cut.KRV"), -1);
    const auto m = messagesSince(from);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u) << m.back();
    // Wherever the cut, the message names the byte the file ended at.
    EXPECT_EQ(m.back().substr(34, 8), FormatIw(static_cast<long long>(cut), 8)) << boundary[k];
    EXPECT_TRUE(readFile(pathOf("cut.KRV")) == part);
    EXPECT_TRUE(readFile(pathOf("old.KRV")) == oldBytes);
    EXPECT_TRUE(s.pl.LSAVED);
    if (cut < headEnd) {
      EXPECT_TRUE(s.pl.TITLE == "old");
      EXPECT_EQ(s.db.PATH, pathOf("old.KRV"));
      ASSERT_EQ(s.pl.NPROF, 1);
      EXPECT_EQ(s.icur, 1);
      EXPECT_EQ(0, std::memcmp(&s.map, &oldMaker.map, sizeof(GraphFrame)));
      expectReadBack(oldMaker.pl.PROFILES(1), s.pl.PROFILES(1), "old database");
    } else {
      int whole = 0;
      for (const RecordPos& r : recs)
        if (r.tag == "ENDPLINE" && r.at + 20 <= cut) ++whole;
      EXPECT_TRUE(s.pl.TITLE == "cut *");
      EXPECT_TRUE(s.db.PATH.empty());
      ASSERT_EQ(s.pl.NPROF, whole);
      EXPECT_TRUE(s.icur == 0 || s.icur == 2);
      for (int i = 1; i <= whole; ++i) expectReadBack(maker.pl.PROFILES(i), s.pl.PROFILES(i), "read in full");
    }
  }
}

// Counts and lengths no valid file holds: a read failure with the read-error
// message, never a huge allocation or an endless skip.
TEST_F(DbReaderTest, DamagedCountsAndLengthsAreReadFailures) {
  Session maker;
  const std::string full = saveStandard(maker, "full.KRV");
  const auto at = [&](const char* tag, int n) { return findRecord(full, tag, n); };
  struct Case {
    const char* name;
    std::function<std::string()> make;
    int profilesKept;  // -1: the old database is kept
    bool inGroup = true;  // the failure is met inside a profile group
  } cases[] = {
      {"NPROF 101", [&] { std::string b = full; patchI32(b, at("DATAHEAD", 1), 32, 101); return b; }, -1, false},
      {"NPROF -1", [&] { std::string b = full; patchI32(b, at("DATAHEAD", 1), 32, -1); return b; }, -1, false},
      {"NPROF 4 of 3", [&] { std::string b = full; patchI32(b, at("DATAHEAD", 1), 32, 4); return b; }, 3},
      {"NSTAT -1", [&] { std::string b = full; patchI32(b, at("PFLHEAD", 2), 72, -1); return b; }, 1},
      {"NSTAT huge", [&] { std::string b = full; patchI32(b, at("PFLHEAD", 2), 72, 1000000000); return b; }, 1},
      // Counts whose values would fit in the file, but not the station
      // records that must follow: a header claiming a quarter of the file,
      // and one claiming two million stations in front of 16 MB of zeros
      // (a sparse file), refused before anything is allocated for them.
      {"NSTAT beyond the rest of the file",
       [&] { std::string b = full; patchI32(b, at("PFLHEAD", 2), 72, static_cast<int>(full.size() / 8)); return b; }, 1},
      {"NSTAT in front of zeros",
       [&] { std::string b = full; patchI32(b, at("PFLHEAD", 2), 72, 2000000); return b + std::string(16 << 20, '\0'); }, 1},
      {"NCOMP 0", [&] { std::string b = full; patchI32(b, at("PFLHEAD", 2), 76, 0); return b; }, 1},
      {"NCOMP 3", [&] { std::string b = full; patchI32(b, at("PFLHEAD", 3), 76, 3); return b; }, 2},
      {"NBOD -1", [&] { std::string b = full; patchI32(b, at("MODLHEAD", 1), 0, -1); return b; }, 0},
      {"NBOD huge", [&] { std::string b = full; patchI32(b, at("MODLHEAD", 1), 0, 1 << 30); return b; }, 0},
      {"NTOPO -5", [&] { std::string b = full; patchI32(b, at("MODLHEAD", 3), 4, -5); return b; }, 2},
      {"last vertex huge", [&] { std::string b = full; patchI32(b, at("IV2", 1), 8, 100000000); return b; }, 0},
      {"NTOPO beyond the rest of the file",
       [&] { std::string b = full; patchI32(b, at("MODLHEAD", 3), 4, static_cast<int>(full.size() / 8)); return b; }, 2},
      {"ring not from 1", [&] { std::string b = full; patchI32(b, at("IV1", 1), 0, 2); return b; }, 0},
      {"ring of 2", [&] { std::string b = full; patchI32(b, at("IV2", 2), 0, 2); return b; }, 2},
      {"bodies without IV2", [&] {
         return rebuild(full, [](const RecordPos& r, const std::string& x) { return r.tag == "IV2" ? std::string() : x; });
       }, 0},
      {"negative length", [&] { std::string b = full; b.replace(at("PLINEAST", 2).at + 16, 4, Bytes().i32(-8).b); return b; }, 1},
      {"length past the end", [&] { std::string b = full; b.replace(at("CMODL", 1).at + 16, 4, Bytes().i32(1 << 30).b); return b; }, 0},
      {"unknown record of negative length", [&] {
         return rebuild(full, [](const RecordPos& r, const std::string& x) {
           return r.tag == "MAPAXIS" ? x + Bytes().header("JUNK", 1, 0, -20).b : x;
         });
       }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.pl.NPROF = 1;
    s.pl.PROFILES(1) = makeProfile({3, 1, true, 1, 1, 1, 5.0f}, "OLD");
    s.pl.TITLE = "old";
    const std::size_t from = script->boxes.size();
    ASSERT_EQ(load(s, c.make(), 3, "bad.KRV"), -1);
    const auto m = messagesSince(from);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u) << m.back();
    if (c.profilesKept < 0) {
      EXPECT_TRUE(s.pl.TITLE == "old");
      EXPECT_EQ(s.pl.NPROF, 1);
      EXPECT_TRUE(s.pl.PROFILES(1).PNAME == "OLD");
      continue;
    }
    EXPECT_TRUE(s.pl.TITLE == "bad *");
    ASSERT_EQ(s.pl.NPROF, c.profilesKept);
    for (int i = 1; i <= c.profilesKept; ++i) expectReadBack(maker.pl.PROFILES(i), s.pl.PROFILES(i), "kept");
    if (!c.inGroup) continue;
    // The slot that failed holds nothing half-read.
    const Profile& failed = s.pl.PROFILES(c.profilesKept + 1);
    EXPECT_EQ(failed.NSTAT, 0);
    EXPECT_EQ(failed.MODEL.NBOD, 0);
    EXPECT_FALSE(failed.PLINEAST.allocated());
  }
}

// Values that would index past arrays are repaired, and the file still reads.
TEST_F(DbReaderTest, IndicesOutsideTheirRangeAreRepaired) {
  Session maker;
  std::string b = saveStandard(maker, "full.KRV");
  patchI32(b, findRecord(b, "PROFILE"), 0, 7);        // ICURPROF beyond NPROF
  patchI32(b, findRecord(b, "IPOINT", 1), 0, 99);     // a lock beyond the model
  patchI32(b, findRecord(b, "IPOINT", 1), 4, -3);     // and one below it
  patchI32(b, findRecord(b, "INCLBD", 1), 4, 77);     // body 2 in a body that does not exist
  patchI32(b, findRecord(b, "ILEVL", 1), 4, 9);
  patchI32(b, findRecord(b, "PFLHEAD", 1), 80, 5);    // NPANE
  patchI32(b, findRecord(b, "PFLHEAD", 1), 84, 0);    // NSPANE
  Session s;
  ASSERT_EQ(load(s, b), 0);
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_EQ(s.icur, 0);
  const Profile& p = s.pl.PROFILES(1);
  EXPECT_EQ(p.MODEL.IPOINT(1), 1);
  EXPECT_EQ(p.MODEL.IPOINT(2), 2);
  EXPECT_EQ(p.MODEL.IPOINT(6), 5);   // kept
  EXPECT_EQ(p.MODEL.IPOINT(11), 1);  // kept
  EXPECT_EQ(p.MODEL.INCLBD(2), 1);   // computed from the rings
  EXPECT_EQ(p.MODEL.ILEVL(2), 2);
  EXPECT_EQ(p.NPANE, 2);
  EXPECT_EQ(p.NSPANE, 1);
}

// A logical word stored as anything but -1 or 0 reads as the program reads
// it (the low bit) and is saved back as -1 or 0.
TEST_F(DbReaderTest, LogicalWordsAreSavedBackAsMinusOneOrZero) {
  Session maker;
  std::string b = saveStandard(maker, "full.KRV");
  patchI32(b, findRecord(b, "LXFIX", 1), 0, 1);    // odd: true
  patchI32(b, findRecord(b, "LXFIX", 1), 4, 2);    // even: false
  patchI32(b, findRecord(b, "MAPAXIS"), 27 * 4, 7);  // XLOG of the map
  Session s;
  ASSERT_EQ(load(s, b), 0);
  const Model& m = s.pl.PROFILES(1).MODEL;
  EXPECT_EQ(m.LXFIX(1).word, -1);
  EXPECT_EQ(m.LXFIX(2).word, 0);
  EXPECT_EQ(s.map.XLOG.word, -1);
  script->answerFile("again.KRV");
  ASSERT_EQ(s.io("SAVEAS"), 0);
  const std::string again = readFile(pathOf("again.KRV"));
  EXPECT_EQ(getI32(again, findRecord(again, "LXFIX", 1).payload), -1);
  EXPECT_EQ(getI32(again, findRecord(again, "LXFIX", 1).payload + 4), 0);
  EXPECT_EQ(getI32(again, findRecord(again, "MAPAXIS").payload + 27 * 4), -1);
}

// A station value stored as a NaN or an infinity (a file written by other
// software, or damaged) reads as the missing value, as a text import reads
// "*": a station without a place gets no synthetic value, and the misfit
// is taken over the others instead of turning into the missing value.
TEST_F(DbReaderTest, NonFiniteStationValuesReadAsMissing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Session maker;
  std::string b = saveStandard(maker, "full.KRV");
  patchF32(b, findRecord(b, "PLINSTAT"), 4 * 1, nan);  // station 2's distance
  patchF32(b, findRecord(b, "PLINEAST"), 4 * 2, inf);  // station 3's easting
  patchF32(b, findRecord(b, "PLINNORT"), 4 * 2, -inf);
  patchF32(b, findRecord(b, "PLINELEV"), 4 * 3, nan);  // station 4's elevation
  patchF32(b, findRecord(b, "PLINDAT"), 4 * 4, -nan);  // station 5's datum
  patchF32(b, findRecord(b, "PLINSYN"), 0, inf);
  patchF32(b, findRecord(b, "PCREG"), 0, nan);
  patchF32(b, findRecord(b, "ZTOPO"), 4 * 5, nan);     // the ground under station 6
  Session s;
  ASSERT_EQ(load(s, b), 0);
  EXPECT_TRUE(script->boxes.empty());
  Profile& p = s.pl.PROFILES(1);
  const Profile& was = maker.pl.PROFILES(1);
  EXPECT_EQ(p.PLINSTAT(2), MISSING);
  EXPECT_EQ(p.PLINEAST(3), MISSING);
  EXPECT_EQ(p.PLINNORT(3), MISSING);
  EXPECT_EQ(p.PLINELEV(4), MISSING);
  EXPECT_EQ(p.PLINDAT(5, 1), MISSING);
  EXPECT_EQ(p.PLINSYN(1, 1), MISSING);
  EXPECT_EQ(p.PCREG(1), MISSING);
  EXPECT_EQ(p.MODEL.ZTOPO(6), MISSING);
  EXPECT_EQ(p.PLINSTAT(3), was.PLINSTAT(3));  // the values around them as they were
  EXPECT_EQ(p.PLINDAT(4, 1), was.PLINDAT(4, 1));
  EXPECT_EQ(p.MODEL.ZTOPO(5), was.MODEL.ZTOPO(5));

  placedtest::expectSyntheticsWherePlaced(p, {2, 4}, {3});
}

}  // namespace
}  // namespace dbtest
