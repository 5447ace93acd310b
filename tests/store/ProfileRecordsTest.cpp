// The records' stored blocks, the empty profile, the list at start-up and the
// model's ring invariants.
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

using namespace korveld;

// The database reader and writer copy these blocks as bytes: sizes and the
// offsets of the stored layout.
static_assert(sizeof(DataHead) == 36 && offsetof(DataHead, NPROF) == 32);
// Adding, reordering or resizing a field moves one of these sizes or offsets and stops the build.
static_assert(sizeof(PflHead) == 332);
static_assert(offsetof(PflHead, RESV16) == 60 && offsetof(PflHead, DUNITS) == 64);
static_assert(offsetof(PflHead, NSTAT) == 72 && offsetof(PflHead, NSPANE) == 84);
static_assert(offsetof(PflHead, LSYN) == 124 && offsetof(PflHead, LINE_E1) == 132);
static_assert(offsetof(PflHead, RESV45) == 176 && offsetof(PflHead, RMS) == 212);
static_assert(offsetof(PflHead, REGX) == 220 && offsetof(PflHead, REGY) == 240);
static_assert(offsetof(PflHead, NREG) == 280 && offsetof(PflHead, XUNIT) == 284 && offsetof(PflHead, ZUNIT) == 292);
static_assert(offsetof(PflHead, SUSUNIT) == 312 && offsetof(PflHead, LUSEMASK) == 328);
static_assert(sizeof(ModlHead) == 128);
static_assert(offsetof(ModlHead, DBKG) == 20 && offsetof(ModlHead, LAYEREXT) == 52);
static_assert(offsetof(ModlHead, AUX1) == 56 && offsetof(ModlHead, AZIMUTH) == 80);
static_assert(offsetof(ModlHead, GRIDROT) == 108 && offsetof(ModlHead, COORDMODE) == 120);
// The blocks must be trivially copyable, because they are copied and compared as bytes both here
// and in the copy tests.
static_assert(std::is_trivially_copyable_v<PflHead> && std::is_trivially_copyable_v<ModlHead> &&
              std::is_trivially_copyable_v<DataHead>);

namespace {

template <class T>
bool allZeroBytes(const T& block) {
  // The reference buffer covers padding bytes too, so the check passes only if every byte of the
  // block is zero.
  std::vector<unsigned char> zero(sizeof(T), 0);
  return std::memcmp(&block, zero.data(), sizeof(T)) == 0;
}

}  // namespace

TEST(ProfileRecords, EmptyProfileIsZeroBytesWithoutArrays) {
  const Profile& e = EmptyProfile();
  EXPECT_TRUE(allZeroBytes(static_cast<const PflHead&>(e)));  // texts are zero bytes, not blanks
  EXPECT_TRUE(allZeroBytes(static_cast<const ModlHead&>(e.MODEL)));
  // These fields lie outside the stored header and are checked on their own.
  EXPECT_FALSE(e.LUNCHANGED);
  EXPECT_EQ(e.STATMIN, 0.0f);
  EXPECT_TRUE(allZeroBytes(e.PFLSAXIS) && allZeroBytes(e.PFLMAXIS) && allZeroBytes(e.PFLEAXIS));
  EXPECT_EQ(e.LABELS.NLAB, 0);
  // The label texts exist even in the empty profile, all MAXLAB of them, and start with a zero
  // byte.
  ASSERT_EQ(e.LABELS.CMODL.size(), MAXLAB);
  EXPECT_EQ(e.LABELS.CMODL(MAXLAB).c[0], '\0');
  for (bool present : {e.PLINEAST.allocated(), e.PLINNORT.allocated(), e.PLINSTAT.allocated(),
                       e.PLINELEV.allocated(), e.PLINDAT.allocated(), e.PLINSYN.allocated(),
                       e.PCREG.allocated(), e.PLINMASK.allocated(), e.GRIDLINE.allocated(),
                       e.GRIDINPH.allocated(), e.MODEL.XTOPO.allocated(), e.MODEL.IV2.allocated(),
                       e.MODEL.LVFIX.allocated(), e.MODEL.XVRT.allocated()})
    EXPECT_FALSE(present);
  // A new record is the empty profile.
  Profile p;
  // A default-constructed Profile matches the empty profile's header byte for byte.
  EXPECT_EQ(0, std::memcmp(static_cast<const PflHead*>(&p), static_cast<const PflHead*>(&e), sizeof(PflHead)));
}

TEST(ProfileRecords, ListAtStartUp) {
  ProfileList pl;
  // The title is a fixed-width text padded with blanks, and view() returns the padding as well.
  EXPECT_EQ(pl.TITLE.view(), "New *                   ");
  EXPECT_EQ(pl.NPROF, 0);
  EXPECT_TRUE(pl.LSAVED);
  ASSERT_EQ(pl.PROFILES.size(), MAXPRF);
  ASSERT_EQ(pl.PNAMES.size(), MAXPRF);
  // Every slot up to MAXPRF exists at start-up and its header is zero bytes.
  EXPECT_TRUE(allZeroBytes(static_cast<const PflHead&>(pl.PROFILES(MAXPRF))));
  EXPECT_TRUE(ProfileNamesAgree(pl));
  pl.NPROF = 1;
  pl.PROFILES(1).PNAME = "LINE A";
  // With NPROF raised to 1, a name set only in the profile makes the list disagree until PNAMES(1)
  // matches it.
  EXPECT_FALSE(ProfileNamesAgree(pl));
  pl.PNAMES(1) = "LINE A";
  EXPECT_TRUE(ProfileNamesAgree(pl));
}

TEST(ProfileRecords, StationArraysAreHeldComponentAfterComponent) {
  StationArray2<float> a;
  ASSERT_TRUE(a.allocate(3, 2));
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) a(i, j) = 10.0f * j + i;
  const std::vector<float> stored(a.data(), a.data() + a.size());
  EXPECT_EQ(stored, (std::vector<float>{11, 12, 13, 21, 22, 23}));
  // Removing station 2 takes it out of every component, which leaves 11, 13, 21 and 23.
  a.removeRow(2);
  EXPECT_EQ(a.rows(), 2);
  EXPECT_EQ(std::vector<float>(a.data(), a.data() + a.size()), (std::vector<float>{11, 13, 21, 23}));
  // More elements than one array can hold is a refusal, not a wrap-around.
  EXPECT_FALSE(a.allocate(2, 1 << 30));
  // The refused request also drops the 2 x 2 array held before.
  EXPECT_FALSE(a.allocated());
}

TEST(ProfileRecords, ModelRings) {
  // Two bodies of 3 and 4 vertices.
  auto model = [] {
    Model m;
    m.NBOD = 2;
    for (auto* a : {&m.XPIVOT, &m.ZPIVOT, &m.DENS, &m.REMS, &m.DIPS, &m.DECS, &m.XTENT1, &m.XTENT2, &m.AREAS})
      a->allocate(2);
    for (auto* a : {&m.IV1, &m.IV2, &m.ILEVL, &m.INCLBD}) a->allocate(2);
    for (auto* a : {&m.LAYER, &m.HIDDEN}) a->allocate(2);
    // LVFIX needs one entry more than the bodies, and the vertex arrays need 3 + 4 = 7 entries.
    m.LVFIX.allocate(3);
    m.XVRT.allocate(7);
    m.ZVRT.allocate(7);
    m.IPOINT.allocate(7);
    m.LXFIX.allocate(7);
    m.LZFIX.allocate(7);
    m.IV1(1) = 1, m.IV2(1) = 3, m.IV1(2) = 4, m.IV2(2) = 7;
    return m;
  };
  struct Case {
    const char* what;
    void (*spoil)(Model&);
    bool valid;
  };
  // The cases show what ModelRingsValid requires: rings start at vertex 1 and follow each other
  // without gaps; each ring has at least three vertices; the arrays are long enough; counts are
  // not negative; and both topography arrays hold NTOPO + 4 points.
  const Case cases[] = {
      {"as built", [](Model&) {}, true},
      {"no bodies, no arrays", [](Model& m) { m = Model(); }, true},
      {"first ring not at 1", [](Model& m) { m.IV1(1) = 2; }, false},
      {"gap between rings", [](Model& m) { m.IV1(2) = 5; }, false},
      {"ring of two vertices", [](Model& m) { m.IV2(1) = 2, m.IV1(2) = 3; }, false},
      {"vertex arrays short", [](Model& m) { m.ZVRT.allocate(6); }, false},
      {"LVFIX without the background", [](Model& m) { m.LVFIX.allocate(2); }, false},
      {"negative body count", [](Model& m) { m.NBOD = -1; }, false},
      {"topography without closing points", [](Model& m) { m.NTOPO = 3, m.XTOPO.allocate(7), m.ZTOPO.allocate(6); }, false},
      {"negative topography count", [](Model& m) { m.NTOPO = -2; }, false},
  };
  for (const Case& c : cases) {
    Model m = model();
    c.spoil(m);
    EXPECT_EQ(ModelRingsValid(m), c.valid) << c.what;
  }
  Model m = model();
  // The count is 7, the end of the last ring, and it drops to 0 once there are no bodies.
  EXPECT_EQ(ModelVertexCount(m), 7);
  m.NBOD = 0;
  EXPECT_EQ(ModelVertexCount(m), 0);
}

TEST(Settings, PlacementDefaultsFollowTheScreen) {
  Settings s;
  // The halves of the 1001 x 801 screen, 500.5 and 400.5, give 501 and 401; the profile window's
  // 0.6 x 1001 = 600.6 gives a width of 601, and 0.6 x 801 = 480.6 gives a height of 481.
  s.setPlacementDefaults(1001, 801);  // halves round away from zero
  EXPECT_EQ(s.WindowX, 501);
  EXPECT_EQ(s.WindowW, 450);
  EXPECT_EQ(s.WindowH, 401);
  EXPECT_EQ(s.DialogX, 721);
  EXPECT_EQ(s.DialogY, -1);
  EXPECT_EQ(s.WellLogW, 601);
  EXPECT_EQ(s.SoundingX, s.WindowX);
  EXPECT_EQ(s.SoundingH, s.WindowH);
  EXPECT_EQ(s.ProfLineX, 50);  // the profile window: 60% of the screen
  EXPECT_EQ(s.ProfLineY, 280);
  EXPECT_EQ(s.ProfLineW, 601);
  EXPECT_EQ(s.ProfLineH, 481);
  // The default axis texts are fixed-width, so they are compared after trimming.
  EXPECT_EQ(s.CLPDIS().trimmed(), "Profile Distance (m)");
  EXPECT_EQ(s.AXTITLE(AX_MGAL).trimmed(), "Gravity Data (mgal)");
}
