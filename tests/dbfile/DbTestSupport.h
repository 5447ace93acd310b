// Databases for the database-file tests: profiles that use every kind of
// record, an independent byte builder for hand-made files, a map of the
// records of a file, and field-by-field comparisons.
#pragma once

#include "app/FileCommands.h"
#include "dbfile/ProfileDatabase.h"
#include "dbfile/RecordIO.h"
#include "store/ProfileMaker.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dbtest {

using namespace korveld;

// --- files ---------------------------------------------------------------

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The read() calls this process has made so far, as the system counts them
// (-1 where it does not tell).
inline long long readCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

// --- records in memory -----------------------------------------------------

// A frame that can be drawn, different for every SEED.
inline GraphFrame frame(float seed) {
  GraphFrame g;
  g.XORG = 1.0f + seed;
  g.YORG = 2.0f;
  g.XLEN = 1.5f;
  g.YLEN = 1.0f;
  g.XMIN = seed;
  g.YMIN = -5.0f;
  g.XSTEP = 10.0f;
  g.YSTEP = 2.5f;
  g.TICKMAX = 0.1f;
  g.XCLIPMAX = 7.5f;
  g.NX = 5;
  g.NY = 4;
  g.NXMINOR = 5;
  g.NYMINOR = 2;
  g.ISYMB = 3;
  g.RESV26 = 26;
  g.LXLABBOT = true;
  g.LYLABLEFT = true;
  return g;
}

// Square ring of body B: corners from (X0, Z0) with side S.
inline void square(Model& m, int b, int v0, float x0, float z0, float s) {
  m.IV1(b) = v0;
  m.IV2(b) = v0 + 3;
  const float xs[4] = {x0, x0 + s, x0 + s, x0};
  const float zs[4] = {z0, z0, z0 - s, z0 - s};
  for (int k = 0; k < 4; ++k) {
    m.XVRT(v0 + k) = xs[k];
    m.ZVRT(v0 + k) = zs[k];
    m.IPOINT(v0 + k) = v0 + k;
  }
}

struct ProfileSpec {
  int nstat = 6;
  int ncomp = 1;
  bool lsyn = true;
  int nreg = 1;
  int nbod = 3;  // 0..3: an outer square, a square nested in it, a layer apart
  int nlab = 2;
  float seed = 0.0f;
};

// A profile using the records SPEC asks for, every value distinct. Its
// nesting and locks are what the rings say, so a read gives it back as it is.
inline Profile makeProfile(const ProfileSpec& s, const char* name) {
  Profile p;
  p.PNAME = name;
  p.DTYPE = "Gravity Data";
  p.DSOURCE = "survey 2012";
  p.RESV16 = "m";
  p.DUNITS(1) = "mgal";
  p.DUNITS(2) = "nT";
  p.NSTAT = s.nstat;
  p.NCOMP = s.ncomp;
  p.NPANE = s.ncomp;
  p.NSPANE = 1;
  p.RESV27_31[1] = 271;
  p.LSYN = s.lsyn;
  p.RESV33 = 33;
  p.LINE_E1 = 1000.0f + s.seed;
  p.LINE_N1 = 2000.0f;
  p.LINE_E2 = 1500.0f;
  p.LINE_N2 = 2600.0f;
  p.RESV38_44[3] = 41;
  p.RESV45 = 1;
  p.RMS = 0.25f + s.seed;
  p.RMS2 = 0.26f;
  p.REGX(1) = 7.0f;
  p.REGY(1) = 1.5f;
  p.REGY(5) = 8.0f;
  p.RESV66_70[4] = 70;
  p.NREG = s.nreg;
  p.XUNIT = "M";
  p.ZUNIT = "FT";
  p.FIELD = 48000.0f;
  p.FINC = 60.0f;
  p.FDEC = 3.0f;
  p.SUSUNIT = 3;
  p.DENUNIT = 2;
  p.SENSMODE = 2;
  p.SENSHGT = 1.5f;
  p.LUSEMASK = true;
  for (int k = 1; k <= 2; ++k) {
    p.PFLSAXIS(k) = frame(10.0f * k + s.seed);
    p.PFLMAXIS(k) = frame(20.0f * k);
    p.PFLEAXIS(k) = frame(30.0f * k);
  }
  int istat = -1;
  AllocProfileArrays(p, istat);
  EXPECT_EQ(istat, 0);
  for (int i = 1; i <= s.nstat; ++i) {
    p.PLINEAST(i) = 1000.0f + 10.0f * i + s.seed;
    p.PLINNORT(i) = 2000.0f + 12.0f * i;
    p.PLINSTAT(i) = 20.0f * i;
    p.PLINELEV(i) = 100.0f + i;
    p.PCREG(i) = 0.1f * i;
    for (int j = 1; j <= s.ncomp; ++j) {
      p.PLINDAT(i, j) = i == 2 ? MISSING : i + 100.0f * j + s.seed;
      p.PLINSYN(i, j) = 0.5f * i + 100.0f * j;
      p.PLINMASK(i, j) = (i + j) % 3 == 0 ? -1 : 0;
    }
  }
  Model& m = p.MODEL;
  m.NBOD = s.nbod;
  m.NTOPO = s.nstat;
  m.NVMAX = 40;
  m.NBMAX = 10;
  m.RESV5 = 5;
  m.DBKG = 2.67f;
  m.BKGREMS = 0.1f;
  m.BKGDIPS = 45.0f;
  m.BKGDECS = 5.0f;
  m.BKGXTENT1 = 1000.0f;
  m.BKGXTENT2 = 900.0f;
  m.RESV12 = 12;
  m.LAYEREXT = true;
  m.AUX1 = 11.0f;
  m.AUX2 = 1.0f;
  m.AUX3 = 99.0f;
  m.AUX4 = 2.0f;
  m.AZIMUTH = 30.0f + s.seed;
  m.TIEDIST = 5.0f;
  m.STRIKE = 120.0f;
  m.TIEEAST = 1010.0f;
  m.TIENORTH = 2012.0f;
  m.STRIKEDIR = -60.0f;
  m.BASETIE = 6.0f;
  m.GRIDROT = 1.25f;
  m.COORDMODE = 2;
  m.RESV32 = 32;
  const int nv = 4 * s.nbod;
  EXPECT_TRUE(AllocModelArrays(m, nv, s.nbod, true));
  if (s.nbod >= 1) square(m, 1, 1, 0.0f, 0.0f, 100.0f);
  if (s.nbod >= 2) square(m, 2, 5, 25.0f, -25.0f, 50.0f);
  if (s.nbod >= 3) square(m, 3, 9, 200.0f, 0.0f, 100.0f);
  for (int b = 1; b <= s.nbod; ++b) {
    m.DENS(b) = 0.1f * b + s.seed;
    m.REMS(b) = 0.2f * b;
    m.DIPS(b) = 45.0f + b;
    m.DECS(b) = 10.0f + b;
    m.XTENT1(b) = 1.0f * b;
    m.XTENT2(b) = 2.0f * b;
    m.AREAS(b) = -100.0f * b;
    m.ILEVL(b) = b == 2 ? 2 : 1;
    m.INCLBD(b) = b == 2 ? 1 : 0;
    m.LAYER(b) = b == 3;
    m.LVFIX(b) = b != 2;
  }
  if (s.nbod >= 1) {
    m.XPIVOT(1) = 50.0f;
    m.ZPIVOT(1) = -50.0f;
    m.LVFIX(0) = true;
  }
  if (s.nbod >= 2) m.IPOINT(6) = 5;  // a lock inside the nested body
  if (s.nbod >= 3) m.IPOINT(11) = 1;  // and one across bodies
  for (int v = 1; v <= nv; ++v) {
    m.LXFIX(v) = v % 2 == 1;
    m.LZFIX(v) = v % 3 == 0;
  }
  for (int i = 1; i <= s.nstat; ++i) {
    m.XTOPO(i) = p.PLINSTAT(i);
    m.ZTOPO(i) = p.PLINELEV(i);
  }
  if (s.nstat >= 1) {
    m.ZTOPO(s.nstat + 1) = p.PLINELEV(s.nstat);
    m.ZTOPO(s.nstat + 4) = p.PLINELEV(1);
  }
  PlotLabels& L = p.LABELS;
  L.NLAB = s.nlab;
  for (int k = 1; k <= s.nlab; ++k) {
    L.CMODL(k) = "Label " + std::to_string(k);
    L.XCLAB(k) = 10.0f * k;
    L.YCLAB(k) = 11.0f * k;
    L.WDLAB(k) = 2.0f;
    L.HILAB(k) = 0.5f;
    L.XARRO(k) = 3.0f * k;
    L.YARRO(k) = -4.0f * k;
    L.IWINDOW(k) = k % 3 + 1;
    L.IPARAM(k) = k % 2 + 1;
  }
  return p;
}

// The database the round trips use: three profiles between them holding every
// kind of record (synthetics valid with and without a regional, synthetics
// not valid, two components, bodies, a nested body, a layer, locks, labels).
inline void makeDatabase(ProfileList& pl, GraphFrame& map, INTEGER& icur) {
  pl.NPROF = 3;
  pl.RESV7 = 7;
  pl.RESV8 = 8;
  pl.PROFILES(1) = makeProfile({6, 1, true, 1, 3, 3, 0.0f}, "NORTH LINE");
  pl.PROFILES(2) = makeProfile({4, 2, false, 0, 0, 0, 1.0f}, "SOUTH LINE");
  pl.PROFILES(3) = makeProfile({5, 1, true, 0, 1, 1, 2.0f}, "EAST LINE");
  for (int i = 1; i <= 3; ++i) pl.PNAMES(i) = pl.PROFILES(i).PNAME;
  pl.LSAVED = false;
  map = frame(100.0f);
  icur = 2;
}

// --- comparisons -------------------------------------------------------------

// What a read gives back of a profile written from A: every stored field
// (synthetics and the regional only where they are stored), LUNCHANGED true.
inline void expectReadBack(const Profile& a, const Profile& b, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(0, std::memcmp(static_cast<const PflHead*>(&a), static_cast<const PflHead*>(&b), sizeof(PflHead)));
  EXPECT_EQ(0, std::memcmp(&a.PFLSAXIS, &b.PFLSAXIS, sizeof a.PFLSAXIS));
  EXPECT_EQ(0, std::memcmp(&a.PFLMAXIS, &b.PFLMAXIS, sizeof a.PFLMAXIS));
  EXPECT_EQ(0, std::memcmp(&a.PFLEAXIS, &b.PFLEAXIS, sizeof a.PFLEAXIS));
  storetest::expectSameArray(a.PLINEAST, b.PLINEAST, "PLINEAST");
  storetest::expectSameArray(a.PLINNORT, b.PLINNORT, "PLINNORT");
  storetest::expectSameArray(a.PLINSTAT, b.PLINSTAT, "PLINSTAT");
  storetest::expectSameArray(a.PLINELEV, b.PLINELEV, "PLINELEV");
  storetest::expectSameArray(a.PLINDAT, b.PLINDAT, "PLINDAT");
  storetest::expectSameArray(a.PLINMASK, b.PLINMASK, "PLINMASK");
  ASSERT_EQ(b.PLINSYN.size(), a.NSTAT * a.NCOMP);
  ASSERT_EQ(b.PCREG.size(), a.NSTAT);
  for (int i = 1; i <= a.NSTAT; ++i) {
    for (int j = 1; j <= a.NCOMP; ++j)
      EXPECT_EQ(b.PLINSYN(i, j), a.LSYN ? a.PLINSYN(i, j) : 0.0f) << "PLINSYN " << i << "," << j;
    EXPECT_EQ(b.PCREG(i), a.LSYN && a.NREG >= 1 ? a.PCREG(i) : 0.0f) << "PCREG " << i;
  }
  storetest::expectSameModel(a.MODEL, b.MODEL);
  ASSERT_EQ(a.LABELS.NLAB, b.LABELS.NLAB);
  for (int k = 1; k <= a.LABELS.NLAB; ++k) {
    const PlotLabels &x = a.LABELS, &y = b.LABELS;
    EXPECT_TRUE(x.CMODL(k).view() == y.CMODL(k).view()) << "CMODL " << k;
    EXPECT_EQ(x.XCLAB(k), y.XCLAB(k));
    EXPECT_EQ(x.YCLAB(k), y.YCLAB(k));
    EXPECT_EQ(x.WDLAB(k), y.WDLAB(k));
    EXPECT_EQ(x.HILAB(k), y.HILAB(k));
    EXPECT_EQ(x.XARRO(k), y.XARRO(k));
    EXPECT_EQ(x.YARRO(k), y.YARRO(k));
    EXPECT_EQ(x.IWINDOW(k), y.IWINDOW(k));
    EXPECT_EQ(x.IPARAM(k), y.IPARAM(k));
  }
  EXPECT_TRUE(b.LUNCHANGED);
}

// --- files made by hand ---------------------------------------------------------

// Little-endian bytes, written the way the file layout describes them.
struct Bytes {
  std::string b;
  Bytes& i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) b += static_cast<char>((u >> (8 * k)) & 0xFF);
    return *this;
  }
  Bytes& f32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<std::int32_t>(u));
  }
  Bytes& text(std::string_view s, std::size_t n) {
    std::string t(s.substr(0, std::min(n, s.size())));
    t.resize(n, ' ');
    b += t;
    return *this;
  }
  Bytes& zeros(std::size_t n) {
    b.append(n, '\0');
    return *this;
  }
  Bytes& header(std::string_view tag, std::int32_t vers, std::int32_t index, std::int32_t len) {
    return text(tag, 8).i32(vers).i32(index).i32(len);
  }
  Bytes& record(std::string_view tag, const Bytes& payload, std::int32_t vers = 1, std::int32_t index = 0) {
    header(tag, vers, index, static_cast<std::int32_t>(payload.b.size()));
    b += payload.b;
    return *this;
  }
  Bytes& reals(std::initializer_list<float> v) {
    for (float f : v) f32(f);
    return *this;
  }
  Bytes& ints(std::initializer_list<std::int32_t> v) {
    for (std::int32_t i : v) i32(i);
    return *this;
  }
  // Pokes V at byte OFFSET of the bytes so far.
  Bytes& putI32(std::size_t offset, std::int32_t v) {
    Bytes t;
    t.i32(v);
    b.replace(offset, 4, t.b);
    return *this;
  }
  Bytes& putF32(std::size_t offset, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return putI32(offset, static_cast<std::int32_t>(u));
  }
  Bytes& putText(std::size_t offset, std::string_view s, std::size_t n) {
    Bytes t;
    t.text(s, n);
    b.replace(offset, n, t.b);
    return *this;
  }
};

// The records of a file in order: where each header starts, its tag, index
// and payload length.
struct RecordPos {
  std::string tag;  // trailing blanks removed
  std::int32_t index = 0;
  std::size_t at = 0;       // header
  std::size_t payload = 0;  // first payload byte
  std::int32_t length = 0;
};

inline std::int32_t getI32(const std::string& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
  return static_cast<std::int32_t>(u);
}

inline std::vector<RecordPos> recordsOf(const std::string& b) {
  std::vector<RecordPos> out;
  for (std::size_t at = 8; at + 20 <= b.size();) {
    RecordPos r;
    r.tag = b.substr(at, 8);
    while (!r.tag.empty() && r.tag.back() == ' ') r.tag.pop_back();
    r.index = getI32(b, at + 12);
    r.length = getI32(b, at + 16);
    r.at = at;
    r.payload = at + 20;
    out.push_back(r);
    at = r.payload + static_cast<std::size_t>(r.length);
  }
  return out;
}

// The Nth record (from 1) with TAG.
inline RecordPos findRecord(const std::string& b, const std::string& tag, int n = 1) {
  for (const RecordPos& r : recordsOf(b))
    if (r.tag == tag && --n == 0) return r;
  ADD_FAILURE() << "no record " << tag;
  return {};
}

// A file rebuilt record by record: EDIT returns the bytes that replace a
// record (header and payload; empty to drop it), or the record unchanged.
inline std::string rebuild(const std::string& file,
                           const std::function<std::string(const RecordPos&, const std::string& record)>& edit) {
  std::string out = file.substr(0, 8);
  for (const RecordPos& r : recordsOf(file)) out += edit(r, file.substr(r.at, 20 + static_cast<std::size_t>(r.length)));
  return out;
}

// One record: header and payload.
inline std::string rec(std::string_view tag, const std::string& payload, std::int32_t vers = 1, std::int32_t index = 0) {
  Bytes b;
  b.header(tag, vers, index, static_cast<std::int32_t>(payload.size()));
  return b.b + payload;
}

// --- a database session -------------------------------------------------------

// What the main program owns for the database, and its calls.
struct Session {
  ProfileList pl;
  GraphFrame map;
  INTEGER icur = 0;
  DatabaseFile db;
  INTEGER io(std::string_view action, std::string_view path = "") {
    INTEGER status = 99;
    ProfileDBFileIO(pl, map, icur, action, path, status, db);
    return status;
  }
};

class DbFileTest : public ScriptTest {
protected:
  std::string pathOf(const std::string& name) const { return (tempDir() / name).string(); }
  void okBoxes(int n) {
    for (int k = 0; k < n; ++k) script->answerBox(1);
  }
  // Messages shown since box number FROM.
  std::vector<std::string> messagesSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t k = from; k < script->boxes.size(); ++k) out.push_back(script->boxes[k].message);
    return out;
  }
  // The standard database, saved as NAME in the test's folder; its bytes.
  std::string saveStandard(Session& s, const std::string& name) {
    makeDatabase(s.pl, s.map, s.icur);
    script->answerFile(name);
    EXPECT_EQ(s.io("SAVEAS"), 0);
    return readFile(pathOf(name));
  }
};

}  // namespace dbtest
