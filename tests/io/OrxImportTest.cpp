// The sibling program's binary model file: every version read back to the
// values a writer of the documented layout put in, the conversions and
// defaults of older versions, and damaged files refused with their messages
// and nothing changed.
#include "app/FileCommands.h"
#include "io/OrxImport.h"

#include "io/OvgDataFile.h"
#include "io/WadiImport.h"

#include "kit/FortranFormat.h"
#include "store/ProfileRecords.h"
#include "support/OrxWriter.h"
#include "support/PlacedStations.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace korveld;
using orxtest::OrxBytes;
using orxtest::OrxFile;
using orxtest::SampleOrx;

namespace {

// Each version tag character from '2' through 'G', in character order. The tests compare tags as
// characters, so v >= '6' takes in every later tag, including the punctuation tags between '9' and
// 'A'.
constexpr const char* AllVersions = "23456789:;<=>?@ABCDEFG";

// A map frame holding marker values, NX 99 and XMIN -123. A read keeps them only when it writes no
// map record, so the tests check them to see whether the map was touched.
GraphFrame sentinelMap() {
  GraphFrame g;
  g.NX = 99;
  g.XMIN = -123.0f;
  return g;
}

// Fixture that writes sample files into the test's temporary folder and reads them as new
// profiles, keeping each outcome's texts in said for the checks.
class OrxImport : public ScriptTest {
protected:
  // Lays out F's bytes with the sample writer, stores them under NAME in the temporary folder and
  // returns the path.
  std::string write(const OrxFile& f, const std::string& name = "LINE7.ORX") {
    const std::string path = (tempDir() / name).string();
    orxtest::WriteBytes(path, OrxBytes(f));
    return path;
  }
  // Stores raw BYTES as they are, such as a file cut short or one with a replaced tag, so damaged
  // layouts can be read.
  std::string writeBytes(const std::string& bytes, const std::string& name = "CUT.ORX") {
    const std::string path = (tempDir() / name).string();
    orxtest::WriteBytes(path, bytes);
    return path;
  }
  // Reads PATH as a new profile; true when the whole file was read.
  // Reads PATH as a new profile; true when the whole file was read. SAID
  // holds the outcome's texts as a message box shows them (trailing blanks
  // dropped).
  bool read(const std::string& path, Profile& P, GraphFrame& map) {
    const FileOutcome out = ReadOrxFile(path, P, map);
    said = out.texts();
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is
    // erased to empty.
    for (std::string& t : said) t.erase(t.find_last_not_of(' ') + 1);
    return out.done();
  }
  std::vector<std::string> said;
  // Takes the last outcome text, or else the last message box the script fixture recorded, so
  // messages from import routines that show boxes are found too; empty when neither holds any.
  std::string lastMessage() const {
    if (!said.empty()) return said.back();
    return script->boxes.empty() ? "" : script->boxes.back().message;
  }
};

// The message as shown (trailing blanks dropped).
std::string readError(long long byte, std::string section) {
  while (section.back() == ' ') section.pop_back();
  // The byte offset goes in an I8 field and the section name loses its trailing blanks; the two
  // lines are joined by CR LF, as the box shows them.
  return "READ ERROR IN BINARY FILE AT BYTE " + KitFormatInt("(I8)", byte) + "\r\nwhile reading " + section;
}

// --- every version -------------------------------------------------------

TEST_F(OrxImport, EveryVersionReadsBackTheValuesWritten) {
  // Every version is written from the same sample and read into a fresh profile; the checks below
  // branch on v to follow what each version stores.
  for (const char* p = AllVersions; *p; ++p) {
    const char v = *p;
    SCOPED_TRACE(std::string("VER") + v);
    const OrxFile f = SampleOrx(v);
    Profile P;
    GraphFrame map = sentinelMap();
    // A clean read of any version must give no message at all.
    ASSERT_TRUE(read(write(f), P, map)) << lastMessage();
    EXPECT_TRUE(said.empty());
    const Model& M = P.MODEL;

    EXPECT_EQ(P.PNAME, "LINE7");
    EXPECT_EQ(P.XUNIT, "KM");
    EXPECT_EQ(P.ZUNIT, "M");
    EXPECT_EQ(P.SENSMODE, 3);  // not at the surface, not from sea level
    EXPECT_EQ(P.FIELD, 52000.0f);
    EXPECT_EQ(P.FINC, 63.5f);
    EXPECT_EQ(P.FDEC, -4.0f);
    EXPECT_EQ(M.STRIKEDIR, 125.0f);
    EXPECT_EQ(P.RMS, 0.75f);
    EXPECT_EQ(P.RMS2, 0.5f);
    EXPECT_EQ(M.DBKG, 2.5f);
    EXPECT_EQ(M.BKGXTENT1, 900.0f);
    EXPECT_EQ(M.BKGXTENT2, 800.0f);
    EXPECT_FLOAT_EQ(M.BKGREMS, 0.2f);
    EXPECT_EQ(M.BKGDECS, 12.0f);
    EXPECT_EQ(M.BKGDIPS, 34.0f);

    // The geometry: stored from VERA, supplied before.
    const bool coords = v >= '6';
    // From version '6' on, the stored coordinates are read; earlier versions give easting and
    // northing 0.
    const float east1 = coords ? 500.0f : 0.0f;
    const float north1 = coords ? 100.0f : 0.0f;
    // AUX1 is 2 before version '7' and the stored 11.5 from '7' on.
    EXPECT_EQ(M.AUX1, v < '7' ? 2.0f : 11.5f);
    // Three eras: before '6', azimuth 35 with grid rotation 55; '6' to '9', azimuth 90 with no
    // rotation; from ':' on, the stored tie point, tie distances and rotation.
    if (v < '6') {
      EXPECT_EQ(M.AZIMUTH, 35.0f);
      EXPECT_EQ(M.TIEEAST, east1);
      EXPECT_EQ(M.TIENORTH, north1);
      EXPECT_EQ(M.TIEDIST, 0.0f);
      EXPECT_EQ(M.BASETIE, 0.0f);
      EXPECT_EQ(M.GRIDROT, 55.0f);
    } else if (v <= '9') {
      EXPECT_EQ(M.AZIMUTH, 90.0f);
      EXPECT_EQ(M.TIEEAST, east1);
      EXPECT_EQ(M.TIENORTH, north1);
      EXPECT_EQ(M.TIEDIST, 0.0f);
      EXPECT_EQ(M.BASETIE, 0.0f);
      EXPECT_EQ(M.GRIDROT, 0.0f);
    } else {
      EXPECT_EQ(M.AZIMUTH, 35.0f);
      EXPECT_EQ(M.TIEEAST, 5000.0f);
      EXPECT_EQ(M.TIENORTH, 7000.0f);
      EXPECT_EQ(M.TIEDIST, 2.5f);
      EXPECT_EQ(M.BASETIE, 3.5f);
      EXPECT_EQ(M.GRIDROT, 1.5f);
    }
    // The synthetic flag is set only for tags after '9'.
    EXPECT_EQ(static_cast<bool>(P.LSYN), v > '9');

    // Bodies and vertices.
    ASSERT_EQ(M.NBOD, 2);
    EXPECT_EQ(M.DENS(1), 0.25f);
    EXPECT_EQ(M.DENS(2), 0.0f);
    EXPECT_EQ(M.XTENT1(1), 100.0f);
    EXPECT_EQ(M.XTENT2(1), 50.0f);
    EXPECT_EQ(M.XTENT1(2), 3.0f);
    EXPECT_EQ(M.XTENT2(2), 4.0f);
    EXPECT_FLOAT_EQ(M.REMS(1), 0.4f);
    EXPECT_EQ(M.REMS(2), 7.0f);  // property 0: as stored
    EXPECT_EQ(M.DECS(2), -5.0f);
    EXPECT_EQ(M.DIPS(2), -45.0f);
    EXPECT_EQ(M.IV1(1), 1);
    EXPECT_EQ(M.IV2(1), 4);
    EXPECT_EQ(M.IV1(2), 5);
    EXPECT_EQ(M.IV2(2), 12);
    EXPECT_FALSE(M.LAYER(1));
    EXPECT_TRUE(M.LAYER(2));
    EXPECT_TRUE(M.LVFIX(1));
    EXPECT_FALSE(M.LVFIX(2));
    EXPECT_FALSE(M.HIDDEN(1));
    EXPECT_EQ(M.XPIVOT(1), MISSING);
    EXPECT_TRUE(ModelRingsValid(M));
    // IV2(2) of 12 makes twelve vertices in all, one for each vertex the sample wrote.
    ASSERT_EQ(ModelVertexCount(M), 12);
    // Each vertex keeps its x, its depth becomes a negative z, and its free flags carry over; the
    // sample locks vertex 3 to vertex 1 and every other vertex to itself.
    for (int k = 1; k <= 12; ++k) {
      const orxtest::Vertex& x = f.vertices[static_cast<std::size_t>(k) - 1];
      EXPECT_EQ(M.XVRT(k), x.x) << k;
      EXPECT_EQ(M.ZVRT(k), -x.depth) << k;
      EXPECT_EQ(M.IPOINT(k), k == 3 ? 1 : k) << k;
      EXPECT_EQ(static_cast<bool>(M.LXFIX(k)), x.xfree) << k;
      EXPECT_EQ(static_cast<bool>(M.LZFIX(k)), x.zfree) << k;
    }
    EXPECT_FLOAT_EQ(std::fabs(M.AREAS(1)), 1.0f);  // areas computed

    // Labels: in the section pane; widths stored from VERE, else computed.
    const PlotLabels& L = P.LABELS;
    ASSERT_EQ(L.NLAB, 2);
    EXPECT_EQ(L.CMODL(2), "LAYER TOP ZONE");
    // The label text is kept padded to its 50-character field.
    EXPECT_EQ(L.CMODL(2).view().size(), 50u);
    EXPECT_EQ(L.XARRO(1), 1.5f);
    EXPECT_EQ(L.YARRO(1), -1.5f);
    EXPECT_EQ(L.XCLAB(2), 3.5f);
    EXPECT_EQ(L.YCLAB(2), -2.5f);
    EXPECT_EQ(L.HILAB(1), 0.2f);
    // Before 'E' the width is worked out as characters x 0.65 x height: 4 characters at height 0.2
    // give 0.52, and 14 at 0.1 give 0.91. From 'E' on, the stored 1.25 and 2.0 are read.
    EXPECT_FLOAT_EQ(L.WDLAB(1), v >= 'E' ? 1.25f : 4 * 0.65f * 0.2f);
    EXPECT_FLOAT_EQ(L.WDLAB(2), v >= 'E' ? 2.0f : 14 * 0.65f * 0.1f);
    EXPECT_EQ(L.IWINDOW(1), 3);
    EXPECT_EQ(L.IPARAM(2), 0);

    // Stations.
    ASSERT_EQ(P.NSTAT, 5);
    EXPECT_EQ(P.NCOMP, 1);
    EXPECT_EQ(P.NPANE, 1);
    EXPECT_EQ(P.NSPANE, 1);
    EXPECT_EQ(P.DTYPE, "Magnetics Data");
    EXPECT_EQ(P.DUNITS(1), "nT");
    for (int i = 1; i <= 5; ++i) {
      const std::size_t j = static_cast<std::size_t>(i) - 1;
      EXPECT_EQ(P.PLINSTAT(i), f.stat[j]);
      EXPECT_EQ(P.PLINDAT(i, 1), f.data[j]);
      EXPECT_EQ(P.PLINSYN(i, 1), f.syn[j]);
      // Elevations are the negated stored depths, as with vertex and topography depths.
      EXPECT_EQ(P.PLINELEV(i), -f.statDepth[j]);
      // Without stored coordinates (before '6'), easting falls back to the distance along the line
      // and northing to 0.
      EXPECT_EQ(P.PLINEAST(i), coords ? f.east[j] : f.stat[j]);
      EXPECT_EQ(P.PLINNORT(i), coords ? f.north[j] : 0.0f);
      EXPECT_EQ(P.PCREG(i), 0.0f);
      // Masks are read only from 'F' on; earlier versions leave every station unmasked.
      EXPECT_EQ(P.PLINMASK(i, 1), v >= 'F' && f.mask[j] ? LTRUE : LFALSE) << i;
    }
    EXPECT_EQ(P.LINE_E1, P.PLINEAST(1));
    EXPECT_EQ(P.LINE_N2, P.PLINNORT(5));
    // The five topography points are followed by closing points out at +1e15 and -1e15, nine in
    // all.
    EXPECT_EQ(M.NTOPO, 5);
    ASSERT_EQ(M.XTOPO.size(), 9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(M.ZTOPO(i), -f.topoDepth[static_cast<std::size_t>(i) - 1]) << i;
    EXPECT_EQ(M.XTOPO(5), 4.0f);
    EXPECT_EQ(M.XTOPO(6), 1.0e15f);
    EXPECT_EQ(M.XTOPO(9), -1.0e15f);
    EXPECT_EQ(P.REGX(5), 4.0f);
    EXPECT_EQ(P.REGY(1), 10.0f);
    EXPECT_EQ(P.NREG, 2);

    // The map record (VER4 to VER9) and the pane record (after VER9).
    if (v >= '4' && v <= '9') {
      EXPECT_EQ(map.NX, 6);
      EXPECT_EQ(map.NY, 4);
      EXPECT_EQ(map.XMIN, 400.0f);
      EXPECT_EQ(map.YMIN, 50.0f);
      EXPECT_EQ(map.XSTEP, 100.0f);
      EXPECT_EQ(map.YSTEP, 75.0f);
      EXPECT_EQ(map.NXMINOR, 2);
      EXPECT_EQ(map.NYMINOR, 5);
    } else {
      EXPECT_EQ(map.NX, 99);
      EXPECT_EQ(map.XMIN, -123.0f);
    }
    const GraphFrame& D = P.PFLSAXIS(1);
    const GraphFrame& S = P.PFLEAXIS(1);
    EXPECT_EQ(D.XORG, 1.25f);
    EXPECT_EQ(D.YORG, 1.25f);
    EXPECT_EQ(S.YORG, 4.25f);
    EXPECT_TRUE(D.LXLABBOT);
    EXPECT_FALSE(S.LXLABBOT);
    EXPECT_TRUE(S.LYLABLEFT);
    if (v >= 'A') {  // before VERA the panes are fitted to the data
      EXPECT_EQ(D.XMIN, -1.0f);
      EXPECT_EQ(S.XMIN, -1.0f);
      EXPECT_EQ(S.YMIN, -40.0f);
      EXPECT_EQ(D.YMIN, -5.0f);
      EXPECT_EQ(S.XSTEP, 1.0f);
      EXPECT_EQ(S.YSTEP, 10.0f);
      EXPECT_EQ(D.YSTEP, 2.5f);
      EXPECT_EQ(D.NX, 5);
      EXPECT_EQ(S.NY, 4);
      EXPECT_EQ(D.NY, 3);
      EXPECT_EQ(S.NXMINOR, 2);
      EXPECT_EQ(S.NYMINOR, 1);
      EXPECT_EQ(D.NYMINOR, 4);
      EXPECT_FLOAT_EQ(D.XLEN, 8.5f / 5);
      EXPECT_FLOAT_EQ(D.YLEN, 1.0f);
      EXPECT_FLOAT_EQ(S.YLEN, 0.75f);
    }

    // Units from VERD.
    EXPECT_EQ(P.SUSUNIT, v >= 'D' ? 2 : 0);
    EXPECT_EQ(P.DENUNIT, v >= 'D' ? 2 : 0);
  }
}

// --- what older versions and odd values give -----------------------------

// A station value stored as a NaN or an infinity reads as the missing
// value, as a text import reads "*": the station without a distance or an
// elevation gets no synthetic value, and the misfit stays a number.
TEST_F(OrxImport, NonFiniteStationValuesReadAsMissing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  OrxFile f = SampleOrx('G');
  f.stat[1] = nan;        // station 2's distance
  f.statDepth[3] = -inf;  // station 4's elevation
  f.topoDepth[4] = nan;   // the ground under station 5
  f.data[2] = inf;
  f.syn[0] = nan;
  f.east[2] = nan;
  f.north[2] = -inf;
  Profile P;
  GraphFrame map = sentinelMap();
  ASSERT_TRUE(read(write(f), P, map)) << lastMessage();
  // Each non-finite stored value becomes MISSING in its own slot only.
  EXPECT_EQ(P.PLINSTAT(2), MISSING);
  EXPECT_EQ(P.PLINELEV(4), MISSING);
  EXPECT_EQ(P.MODEL.ZTOPO(5), MISSING);
  EXPECT_EQ(P.PLINDAT(3, 1), MISSING);
  EXPECT_EQ(P.PLINSYN(1, 1), MISSING);
  EXPECT_EQ(P.PLINEAST(3), MISSING);
  EXPECT_EQ(P.PLINNORT(3), MISSING);
  EXPECT_EQ(P.PLINSTAT(3), f.stat[2]);  // the others as they were
  EXPECT_EQ(P.PLINELEV(3), -f.statDepth[2]);

  // The rectangle alone: the sample's layer reaches 6e15 km out (a stored
  // value to read back), so far that whether its anomaly comes out a number
  // depends on the build's rounding.
  P.MODEL.NBOD = 1;
  placedtest::expectSyntheticsWherePlaced(P, {2, 4}, {3});
}

// Flag bytes count by their lowest bit only: 0x02 reads false and 0x01 true, as LAYER(2) and the
// masks show. Code words choose the data type and units.
TEST_F(OrxImport, FlagsTestTheLowestBitAndCodesSetTypesAndUnits) {
  struct Case {
    const char* what;
    std::function<void(OrxFile&)> change;
    std::function<void(const Profile&)> check;
    const char* warning;
  } cases[] = {
      {"0x02 is false, 0x01 true",
       [](OrxFile& f) {
         f.falseByte = 0x02;
         f.trueByte = 0x01;
         f.seaLevel = true;
       },
       [](const Profile& P) {
         // Sea level set with the sensor off the surface gives mode 4; the next case, at the
         // surface, gives 1.
         EXPECT_EQ(P.SENSMODE, 4);
         EXPECT_TRUE(P.LSYN);
         EXPECT_FALSE(P.MODEL.LAYER(1));
         EXPECT_TRUE(P.MODEL.LAYER(2));
         EXPECT_EQ(P.PLINMASK(1, 1), LFALSE);
         EXPECT_EQ(P.PLINMASK(2, 1), LTRUE);
       },
       nullptr},
      {"sensor at the surface",
       [](OrxFile& f) {
         f.notSurface = false;
         f.seaLevel = true;
       },
       [](const Profile& P) { EXPECT_EQ(P.SENSMODE, 1); }, nullptr},
      {"SI unit code: densities in kg/m3",
       [](OrxFile& f) { f.unitCode = 3; },
       [](const Profile& P) {
         // Unit code 3 sets the susceptibility unit to 3, while density stays at unit 2.
         EXPECT_EQ(P.SUSUNIT, 3);
         EXPECT_EQ(P.DENUNIT, 2);
       },
       nullptr},
      {"microgravity",
       [](OrxFile& f) { f.code = "GRAVX"; },
       [](const Profile& P) {
         EXPECT_EQ(P.DTYPE, "Microgravity Data");
         EXPECT_EQ(P.DUNITS(1), "ugal");
       },
       nullptr},
      {"gravity",
       [](OrxFile& f) { f.code = "GRAV"; },
       [](const Profile& P) {
         EXPECT_EQ(P.DTYPE, "Gravity Data");
         EXPECT_EQ(P.DUNITS(1), "mgal");
       },
       nullptr},
      {"vertical gradient",
       [](OrxFile& f) { f.code = "MAGV"; },
       [](const Profile& P) { EXPECT_EQ(P.DUNITS(1), "nT/m"); }, nullptr},
      {"unknown code",
       [](OrxFile& f) { f.code = "SPON"; },
       [](const Profile& P) {
         // An unknown code leaves the data type blank or starting with a NUL and warns once, and
         // all stations are still read.
         EXPECT_TRUE(P.DTYPE.blank() || P.DTYPE.view()[0] == '\0');
         EXPECT_EQ(P.NSTAT, 5);
       },
       "Unknown case selection in SUBROUTINE ORXImport: SPON"},
      {"tie easting of 1e10",
       [](OrxFile& f) { f.tieeast = 1.0e10f; },
       [](const Profile& P) {
         // A tie easting of 1e10 is replaced by 0 and clears the synthetic flag, while the
         // northing stays as stored.
         EXPECT_EQ(P.MODEL.TIEEAST, 0.0f);
         EXPECT_EQ(P.MODEL.TIENORTH, 7000.0f);
         EXPECT_FALSE(P.LSYN);
       },
       nullptr},
      {"extension counts at their limits",
       [](OrxFile& f) {
         // 20, 20, 20 and 256 are the largest extension counts accepted; 21 and 257 are refused in
         // a later test.
         f.ext[0] = 20;
         f.ext[1] = 20;
         f.ext[2] = 20;
         f.ext[3] = 256;
       },
       [](const Profile& P) { EXPECT_EQ(P.SUSUNIT, 2); }, nullptr},
      {"no bodies, no labels",
       [](OrxFile& f) {
         // With no bodies and no labels the ring structure is still valid and all stations are
         // read.
         f.bodies.clear();
         f.vertices.clear();
         f.labels.clear();
       },
       [](const Profile& P) {
         EXPECT_EQ(P.MODEL.NBOD, 0);
         EXPECT_EQ(P.LABELS.NLAB, 0);
         EXPECT_EQ(P.NSTAT, 5);
         EXPECT_TRUE(ModelRingsValid(P.MODEL));
       },
       nullptr},
  };
  // Each case edits a fresh version-'G' sample, reads it, runs its checks, and expects exactly its
  // warning, or no message when it has none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrxFile f = SampleOrx('G');
    c.change(f);
    Profile P;
    GraphFrame map;
    ASSERT_TRUE(read(write(f), P, map)) << lastMessage();
    c.check(P);
    if (c.warning) {
      EXPECT_EQ(said, std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(said.empty()) << lastMessage();
    }
  }
}

// All 53 labels are read, so the stations after them stay in step, but only the first fifty are
// kept, with one warning naming the count.
TEST_F(OrxImport, LabelsBeyondFiftyAreReadAndDroppedWithAWarning) {
  OrxFile f = SampleOrx('E');
  f.labels.clear();
  // Labels L1 to L53, all with the same placement, height and width values.
  for (int k = 1; k <= 53; ++k) f.labels.push_back({"L" + std::to_string(k), 1, 2, 3, 4, 0.1f, 0.5f});
  Profile P;
  GraphFrame map;
  ASSERT_TRUE(read(write(f), P, map));
  EXPECT_EQ(P.LABELS.NLAB, 50);
  EXPECT_EQ(P.LABELS.CMODL(50), "L50");
  EXPECT_EQ(P.NSTAT, 5);  // still in step
  EXPECT_EQ(P.PLINDAT(3, 1), 3.5f);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(lastMessage().find("53 labels"), std::string::npos) << lastMessage();
}

// --- damaged files -------------------------------------------------------------

TEST_F(OrxImport, FilesCutAnywhereAreReadErrorsNamingTheSection) {
  // Several versions are cut at each record mark and one byte past it; every cut must fail, naming
  // the byte and the section being read.
  for (char v : {'2', '5', '9', 'A', 'G'}) {
    std::vector<orxtest::Mark> marks;
    // Marks receive the offset and section name of each record as the sample writer lays them out.
    const std::string whole = OrxBytes(SampleOrx(v), &marks);
    for (const orxtest::Mark& m : marks) {
      for (std::size_t cut : {m.offset, m.offset + 1}) {
        SCOPED_TRACE(std::string("VER") + v + " cut at " + std::to_string(cut) + " in " + m.record);
            Profile P;
        GraphFrame map;
        EXPECT_FALSE(read(writeBytes(whole.substr(0, cut)), P, map));
        EXPECT_EQ(said, std::vector<std::string>{readError(static_cast<long long>(cut), m.section)});
      }
    }
    // The whole file reads, and bytes behind it are ignored.
    Profile P;
    GraphFrame map;
    EXPECT_TRUE(read(writeBytes(whole + "trailing bytes"), P, map));
  }
}

TEST_F(OrxImport, CountsAndIndicesAreCheckedBeforeUse) {
  // The fixed second text of every capacity refusal.
  const std::string capacityTail = "Large files written by ORVAN-XL cannot;be read by ORVAN or ORVAN Plus.";
  struct Case {
    const char* what;
    char version;
    std::function<void(OrxFile&)> change;
    std::string message;  // the first message; "" for a capacity refusal of COUNT / LIMIT
    // In the expected capacity text, COUNT and LIMIT are each written in an I5 field and followed
    // by the case's tail.
    int count = 0, limit = 0;
    const char* tail = "";
  } cases[] = {
      {"negative body count", 'G', [](OrxFile& f) { f.nbodWritten = -1; }, "READ ERROR"},
      {"negative label count", 'G', [](OrxFile& f) { f.nlabWritten = -2; }, "READ ERROR"},
      {"negative station count", 'G', [](OrxFile& f) { f.nstatWritten = -5; }, "READ ERROR"},
      {"201 bodies", 'G', [](OrxFile& f) { f.nbodWritten = 201; }, "", 201, 200, " bodies.;;"},
      {"2001 vertices", 'G', [](OrxFile& f) { f.bodies[1].iv2 = 2001; }, "", 2001, 2000, " vertices.;;"},
      {"1001 stations", 'G', [](OrxFile& f) { f.nstatWritten = 1001; }, "", 1001, 1000, " data points.;;"},
      {"ring not from vertex 1", 'G', [](OrxFile& f) { f.bodies[0].iv1 = 2; }, "BAD VERTEX NUMBERS"},
      {"gap between rings", 'G', [](OrxFile& f) { f.bodies[1].iv1 = 6; }, "BAD VERTEX NUMBERS"},
      {"ring of 2 vertices", 'G',
       [](OrxFile& f) {
         f.bodies[0].iv2 = 2;
         f.bodies[1].iv1 = 3;
       },
       "BAD VERTEX NUMBERS"},
      {"last vertex negative", 'G', [](OrxFile& f) { f.bodies[1].iv2 = -4; }, "BAD VERTEX NUMBERS"},
      {"map without y divisions", '8', [](OrxFile& f) { f.mapNY = 0; }, "BAD AXIS DIVISIONS"},
      {"extension count 21", 'A', [](OrxFile& f) { f.ext[2] = 21; }, "READ ERROR"},
      {"extension count 257", 'G', [](OrxFile& f) { f.ext[3] = 257; }, "READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrxFile f = SampleOrx(c.version);
    c.change(f);
    Profile P;
    GraphFrame map = sentinelMap();
    // A long file name shows how the message shortens it; the map must keep NX 99 after every
    // refusal.
    EXPECT_FALSE(read(write(f, "LONGER_NAME_OF_A_SURVEY.ORX"), P, map));
    EXPECT_EQ(map.NX, 99);
    if (c.message.empty()) {
      // The first text names the file, then the count, then the limit, each number in I5 with the
      // case's tail.
      const std::string first = "Cannot read file:  LONGER_NAME_OF_A;;File contains         " +
                                KitFormatInt("(I5)", c.count) + c.tail + "Program can only read " +
                                KitFormatInt("(I5)", c.limit) + c.tail;
      EXPECT_EQ(said, (std::vector<std::string>{first, capacityTail}));
    } else {
      ASSERT_EQ(said.size(), 1u);
      // Every other refusal starts with its kind and the byte offset, and names the section LWENT.
      EXPECT_EQ(lastMessage().rfind(c.message + " IN BINARY FILE AT BYTE ", 0), 0u) << lastMessage();
      EXPECT_NE(lastMessage().find("while reading LWENT"), std::string::npos) << lastMessage();
    }
  }

  // Fewer than two stations is no profile.
  for (int ns : {0, 1}) {
    OrxFile f = SampleOrx('G');
    f.nstatWritten = ns;
    Profile P;
    GraphFrame map;
    EXPECT_FALSE(read(write(f), P, map));
    EXPECT_EQ(said, std::vector<std::string>{"NO DATA FOUND IN BINARY FILE: LINE7.ORX"});
  }
}

// Locks naming no vertex and unusable pane axes are repaired, each with one
// warning; the rest of the file is read as it stands.
TEST_F(OrxImport, LocksToNoVertexAndUnusablePanesAreRepairedWithAWarning) {
  // Each case breaks one thing; the read must still succeed with a single warning whose last line
  // names the repair.
  struct Case {
    const char* what;
    char version;
    std::function<void(OrxFile&)> change;
    const char* repaired;  // the warning's last line
  } cases[] = {
      {"lock to vertex 0", 'G', [](OrxFile& f) { f.vertices[4].ipoint = 0; }, "    1 LOCKS TO NO VERTEX WERE REMOVED."},
      {"locks beyond the vertices", 'G',
       [](OrxFile& f) {
         f.vertices[4].ipoint = 13;
         f.vertices[0].ipoint = -7;
       },
       "    2 LOCKS TO NO VERTEX WERE REMOVED."},
      {"pane without x divisions", 'G', [](OrxFile& f) { f.paneNX = 0; }, "THE PANES WERE LAID OUT AGAIN."},
      {"section pane of -1 divisions", 'C', [](OrxFile& f) { f.sectNY = -1; }, "THE PANES WERE LAID OUT AGAIN."},
      {"data pane of zero step", 'G', [](OrxFile& f) { f.dataYstep = 0.0f; }, "THE PANES WERE LAID OUT AGAIN."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrxFile f = SampleOrx(c.version);
    c.change(f);
    Profile P;
    GraphFrame map;
    ASSERT_TRUE(read(write(f), P, map)) << lastMessage();
    ASSERT_EQ(said.size(), 1u);
    // LOCKS in the repair line means a vertex-number warning; any other repair line means an
    // axis-division warning.
    const std::string kind = std::string(c.repaired).find("LOCKS") != std::string::npos ? "BAD VERTEX NUMBERS"
                                                                                          : "BAD AXIS DIVISIONS";
    EXPECT_EQ(said[0].rfind(kind + " IN BINARY FILE AT BYTE ", 0), 0u) << said[0];
    EXPECT_EQ(said[0].substr(said[0].size() - std::strlen(c.repaired)), c.repaired) << said[0];
    const Model& M = P.MODEL;
    const int nv = ModelVertexCount(M);
    // After repair, every lock names a vertex from 1 to the vertex count.
    for (int v = 1; v <= nv; ++v) EXPECT_TRUE(M.IPOINT(v) >= 1 && M.IPOINT(v) <= nv) << v;
    if (kind == "BAD VERTEX NUMBERS") {
      EXPECT_EQ(M.IPOINT(5), 5);  // unlocked
    } else {
      // The section pane takes the data pane's x axis when it is drawn.
      const GraphFrame& D = P.PFLSAXIS(1);
      const GraphFrame& E = P.PFLEAXIS(1);
      EXPECT_GE(D.NX, 1);
      EXPECT_NE(D.XSTEP, 0.0f);
      EXPECT_GE(D.NY, 1);
      EXPECT_NE(D.YSTEP, 0.0f);
      EXPECT_GE(E.NY, 1);
      EXPECT_NE(E.YSTEP, 0.0f);
    }
    // Repairs leave the stations that follow read as stored.
    EXPECT_EQ(P.NSTAT, 5);  // the rest of the file as it stands
  }
}

TEST_F(OrxImport, TagsOutsideTwoToGAreRefusedBeforeAnythingElse) {
  // Tags one below '2', one past 'G', in lower case, with a wrong prefix, or with a lower-case
  // letter are all refused.
  for (const char* tag : {"VER1", "VERH", "ver5", "XYZ2", "VERa"}) {
    SCOPED_TRACE(tag);
    std::string bytes = OrxBytes(SampleOrx('G'));
    // Only the four tag bytes change; the rest stays a valid 'G' file, so the tag alone causes the
    // refusal.
    bytes.replace(0, 4, tag);
    Profile P;
    GraphFrame map;
    EXPECT_FALSE(read(writeBytes(bytes, "OLD.ORX"), P, map));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(lastMessage().rfind("THIS FILE IS NOT IN THE CURRENT ORVAN XL FORMAT:\r\nOLD.ORX", 0), 0u);
    EXPECT_NE(lastMessage().find("\r\n\r\nUse the \"REFORMAT\" program to update\r\nan old version ORVAN data file."),
              std::string::npos);
  }
}

// --- the import routine ----------------------------------------------------------

TEST_F(OrxImport, ImportNamesTheProfileAfterTheFileAndChangesNothingOnRefusal) {
  // The file name up to its first dot becomes the profile name: Site.1.ORX gives Site.
  const std::string path = write(SampleOrx('8'), "Site.1.ORX");
  Profile element;
  element.PNAME = "OLD";
  element.LABELS.NLAB = 3;
  GraphFrame map = sentinelMap();
  bool status = false;
  script->answerFile(path);
  ORXImport(element, map, status);
  // False status means the import went through; cancel and refusals below give true.
  EXPECT_FALSE(status);
  EXPECT_EQ(element.PNAME, "Site");
  EXPECT_EQ(element.LABELS.NLAB, 2);
  // The '8' sample carries a map record, so NX changes from the marker 99 to the stored 6.
  EXPECT_EQ(map.NX, 6);
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 42);
  EXPECT_EQ(script->selections[0].title, "Orvan File");
  EXPECT_EQ(script->selections[0].filters.at(0).patterns, std::vector<std::string>{"*.ORX"});

  // Cancel, a missing file and a damaged file change nothing.
  Profile before = element;
  script->cancelFile();
  ORXImport(element, map, status);
  EXPECT_TRUE(status);
  script->answerFile((tempDir() / "GONE.ORX").string());
  script->answerBox(1);
  ORXImport(element, map, status);
  EXPECT_TRUE(status);
  EXPECT_EQ(lastMessage(), "FILE NOT FOUND: GONE.ORX");
  OrxFile f = SampleOrx('8');
  f.bodies[0].iv1 = 2;
  script->answerFile(write(f, "BAD.ORX"));
  script->answerBox(1);
  // NX 77 is set so the damaged file can be seen to leave the map alone.
  map.NX = 77;
  ORXImport(element, map, status);
  EXPECT_TRUE(status);
  EXPECT_EQ(map.NX, 77);
  EXPECT_EQ(element.PNAME, "Site");
  EXPECT_EQ(element.MODEL.NBOD, before.MODEL.NBOD);
  EXPECT_EQ(element.PLINDAT.size(), before.PLINDAT.size());
}

// The sibling and instrument readers read only regular files: a FIFO would
// wait for a writer.
TEST_F(OrxImport, SiblingAndInstrumentReadersReadOnlyRegularFiles) {
  ::alarm(30);  // a regression would hang: fail instead
  for (const char* name : {"pipe.ORX", "pipe.OVG", "pipe.WAD"}) {
    SCOPED_TRACE(name);
    const std::string pipe = (tempDir() / name).string();
    // mkfifo makes a named pipe that only the owner may read and write; it fails if the name
    // exists, so each reader gets its own name.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    script->boxes.clear();
    script->answerFile(pipe);
    script->answerBox(1);
    Profile P;
    P.PNAME = "KEPT";
    // The extension chooses which reader runs: the name from index 5 on, after "pipe.".
    const std::string ext = std::string(name).substr(5);
    if (ext == "ORX") {
      GraphFrame map;
      bool status = false;
      ORXImport(P, map, status);
      EXPECT_TRUE(status);
      EXPECT_EQ(messages(), std::vector<std::string>{"CANNOT OPEN FILE: pipe.ORX\r\nNOT A REGULAR FILE!"});
    } else if (ext == "OVG") {
      std::string path;
      bool status = false;
      OvgDataFileIO(P, 'R', path, status);
      EXPECT_TRUE(status);
      EXPECT_EQ(messages(), std::vector<std::string>{"CANNOT OPEN FILE: pipe.OVG\r\nNOT A REGULAR FILE!"});
    } else {
      INTEGER status = 0;
      WADIIN(P, status);
      EXPECT_EQ(status, -1);
      // The instrument reader quotes the full path, while the other two readers show only the file
      // name.
      EXPECT_EQ(messages(), std::vector<std::string>{"CANNOT OPEN FILE: \"" + pipe + "\"\r\nNOT A REGULAR FILE!"});
    }
    // Each reader refuses before touching the profile, so its name stays.
    EXPECT_EQ(P.PNAME, "KEPT");
  }
  ::alarm(0);
}

TEST_F(OrxImport, LongNamesAreCutToTwentyCharacters) {
  Profile P;
  GraphFrame map;
  EXPECT_TRUE(read(write(SampleOrx('G'), "ABCDEFGHIJKLMNOPQRSTUVWXYZ.ORX"), P, map));
  // A 26-letter file name gives a profile name of its first twenty letters.
  EXPECT_EQ(P.PNAME, "ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
