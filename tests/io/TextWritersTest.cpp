// The text writers called directly with a path and a profile: each small
// case's file compared with the text expected, and the failures each writer
// reports (refused synthetics, a file that cannot be created, a disk that
// fills), with the old file kept.
#include "io/FlatExport.h"
#include "io/TextExport.h"
#include "io/XyzExport.h"

#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "support/FailingPlaces.h"
#include "support/ProfileBuilder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace korveld;

namespace {

// Stands for the missing value; the expected texts show how each writer prints it: asterisks in
// the flat columns and the xyz elevation column, 1.0000E+20 in the xyz value columns.
constexpr float X = MISSING;

// Two stations: the second without observed data, without a synthetic value
// and beyond the topography's one point; two regional control points.
Profile smallProfile() {
  // Static storage lets the capture-less lambdas below read these arrays; the builder passes
  // 1-based station numbers, hence the i - 1.
  static constexpr float data[] = {12.5f, X}, syn[] = {-3.25f, X};
  // Eastings are 1000 + distance (1000.5 and 1002.0 in the expected rows), sensor elevations are
  // 50, and the single ground point at 0.5 leaves station 2 without an elevation.
  return build::ProfileBuilder("L2", "Magnetics Data")
      .units("KM", "M")
      .field(48000.0f, -60.0f, 1.5f)
      .stations({{0.5f, 50.0f}, {2.0f, 50.0f}})
      .mapPoints([](int, float distance) { return build::Pt{1000.0f + distance, 200.0f}; })
      .data([](int i, int) { return data[i - 1]; })
      .synthetics([](int i, int) { return syn[i - 1]; })
      .ground({{0.5f, 49.0f}})
      .regional(2, {{-1.0f, 7.0f}, {3.0f, 8.5f}})
      .then([](Profile& P) { P.MODEL.AZIMUTH = 45.0f; })
      .build();
}

using testfiles::contents;

// Resizes to exactly 80 characters, padding with blanks, because the writers emit their units line
// at that width.
std::string pad80(std::string s) {
  s.resize(80, ' ');
  return s;
}

const std::string FLAT_HEADING = "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor\n";
const std::string FLAT_UNITS =
    pad80("         (KM)         (KM)         (KM)         (nT)         (M)          (M)") + "\n";
// Built from the field(48000, -60, 1.5) values, the 45-degree azimuth set in then(), the data
// type, the distance units and the padded line name.
const std::string XYZ_HEAD =
    "/ INDUCING FIELD :    48000.000\n"
    "/ INCLINATION    :      -60.000\n"
    "/ DECLINATION    :        1.500\n"
    "/ PROFILE DIRECT.:       45.000\n"
    "/ TYPE OF DATA   : Magnetics Data      \n"
    "/ DISTANCE UNITS : KM  \n"
    "LINE L2                  \n";

using Writer = std::function<FileOutcome(const std::string&, const Profile&)>;

// Each call gets its own zeroed seed, so no value carries from one case to the next.
Writer flat(bool synthetics) {
  return [synthetics](const std::string& path, const Profile& P) {
    std::int16_t seed = 0;
    return WriteFlatAscii(path, P, synthetics, 0.0f, seed);
  };
}
Writer regional() { return [](const std::string& path, const Profile& P) { return WriteFlatRegional(path, P); }; }
Writer xyz(bool synthetics, bool elevations) {
  return [=](const std::string& path, const Profile& P) { return WriteProfileXyz(path, P, synthetics, elevations); };
}

// Each test writes into its own temporary folder; entries() counts what is in it, so a failed
// write can be shown to leave no stray file.
class TextWriters : public ::testing::Test {
protected:
  testfiles::TempFolder dir{"writers"};
  std::string path(const std::string& name) const { return (dir / name).string(); }
  int entries() const { return static_cast<int>(testfiles::namesIn(dir.path()).size()); }
};

// Each case writes the small profile, after an optional change, to the same path and compares the
// whole file with the expected text.
TEST_F(TextWriters, EachWriterGivesTheExpectedText) {
  struct Case {
    const char* name;
    Writer write;
    std::function<void(Profile&)> change;  // what the case changes in the small profile
    std::string expected;
  } cases[] = {
      {"flat observed", flat(false), nullptr,
       FLAT_HEADING + FLAT_UNITS +
           "    1    0.5000    1000.5000     200.0000      12.5000      49.0000      50.0000\n"
           "    2    2.0000    1002.0000     200.0000 ************ ************      50.0000\n"},
      {"flat synthetic", flat(true), nullptr,
       FLAT_HEADING + FLAT_UNITS +
           "    1    0.5000    1000.5000     200.0000      -3.2500      49.0000      50.0000\n"
           "    2    2.0000    1002.0000     200.0000 ************ ************      50.0000\n"},
      {"flat without stations", flat(false), [](Profile& P) { P.NSTAT = -4; }, FLAT_HEADING + FLAT_UNITS},
      {"regional", regional(), nullptr,
       "  No. Profile Dist. Field\n" + pad80("         (KM)         (nT)") + "\n" +
           "    1   -1.0000       7.0000\n"
           "    2    3.0000       8.5000\n"},
      {"regional without points", regional(), [](Profile& P) { P.NREG = 0; },
       "  No. Profile Dist. Field\n" + pad80("         (KM)         (nT)") + "\n"},
      {"xyz with elevations", xyz(false, true), nullptr,
       XYZ_HEAD +
           "   1000.5     200.0       0.5      49.0  5.0000E+01  1.2500E+01\n"
           "   1002.0     200.0       2.0 *********  5.0000E+01  1.0000E+20\n"},
      {"xyz synthetic without elevations", xyz(true, false), nullptr,
       XYZ_HEAD +
           "   1000.5     200.0       0.5 -3.2500E+00\n"
           "   1002.0     200.0       2.0  1.0000E+20\n"},
      {"xyz controls blanked", xyz(false, false), [](Profile& P) { P.PNAME = "L\t2"; },
       [] {
         // A tab in the profile name is expected to appear as a blank in the LINE header.
         std::string head = XYZ_HEAD;
         // Replacing the 8 characters "LINE L2 " with the 8 of "LINE L 2" keeps the padded header
         // line the same width.
         head.replace(head.find("LINE L2"), 8, "LINE L 2");
         return head + "   1000.5     200.0       0.5  1.2500E+01\n"
                       "   1002.0     200.0       2.0  1.0000E+20\n";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile P = smallProfile();
    // A negative NSTAT or a zero NREG must still give the heading lines but no rows.
    if (c.change) c.change(P);
    const std::string file = path("out.txt");
    const FileOutcome out = c.write(file, P);
    EXPECT_TRUE(out.done());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(contents(file), c.expected);
  }
}

TEST_F(TextWriters, FailuresSayWhyAndKeepTheOldFile) {
  const std::string old = path("old.txt");
  const std::string missing = path("no-such-folder/x.txt");
  // These build right-aligned numbers for one-digit n only: I5(4) is four blanks and "4", a field
  // five characters wide.
  const auto I5 = [](int n) { return std::string(4, ' ') + std::to_string(n); };
  const auto I6 = [](int n) { return std::string(5, ' ') + std::to_string(n); };
  struct Case {
    const char* name;
    Writer write;
    FileMessageKind kind;
    std::string cannotCreate, fullDisk;  // the messages (the disk fills: the file fails at its last line)
  } cases[] = {
      {"flat", flat(false), FileMessageKind::Information, "Error opening file:" + missing,
       "Error writing to file at line " + I5(4) + ":" + old},
      {"regional", regional(), FileMessageKind::Information, "Error opening file:" + missing,
       "Error writing to file at line " + I5(4) + ":" + old},
      {"xyz", xyz(false, true), FileMessageKind::Warning, "CANNOT OPEN OUTPUT FILE:;" + missing,
       "WRITE ERROR ON OUTPUT FILE;LINE:" + I6(9) + ";" + old},
  };
  const Profile P = smallProfile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Recreated for every case so the check that it survives applies to this writer alone.
    std::ofstream(old, std::ios::binary | std::ios::trunc) << "old\n";

    // The folder does not exist, so the file cannot be created and the writer must report that
    // rather than the full-disk message.
    FileOutcome out = c.write(missing, P);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.messages, (std::vector<FileMessage>{{c.kind, c.cannotCreate}}));
    {
      // The limit holds only while full lives, so the inner scope ends it before the checks;
      // without platform support the test is skipped.
      failing::FullDisk full(16);
      if (!full.ok()) GTEST_SKIP() << "no file-size limit";
      out = c.write(old, P);
    }
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.messages, (std::vector<FileMessage>{{c.kind, c.fullDisk}}));
    EXPECT_EQ(contents(old), "old\n");
    // Exactly one entry shows the failed write left nothing beside the old file.
    EXPECT_EQ(entries(), 1);  // nothing left beside it
  }
}

TEST_F(TextWriters, SyntheticsThatAreNotValidAreRefusedBeforeAnythingIsWritten) {
  Profile P = smallProfile();
  // With synthetics marked not valid, both writers that were asked for synthetics must refuse with
  // one message and create no file.
  P.LSYN = false;
  for (const Writer& w : {flat(true), xyz(true, true)}) {
    const FileOutcome out = w(path("syn.txt"), P);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.messages, (std::vector<FileMessage>{{FileMessageKind::Information, std::string(NO_SYNTHETICS)}}));
    EXPECT_EQ(entries(), 0);
  }
}

TEST_F(TextWriters, ExportFileWriteTellsWhereItStopped) {
  EXPECT_TRUE(WriteExportFile(path("a.txt"), {"one", "two"}).written());
  EXPECT_EQ(contents(path("a.txt")), "one\ntwo\n");
  const ExportFileWrite notCreated = WriteExportFile(path("none/a.txt"), {"one"});
  EXPECT_FALSE(notCreated.created);
  EXPECT_FALSE(notCreated.written());
  // The limit stays on for the rest of the test, so the empty write below also runs under it; an
  // empty list must still count as written.
  failing::FullDisk full(16);
  if (!full.ok()) GTEST_SKIP() << "no file-size limit";
  const ExportFileWrite broken = WriteExportFile(path("b.txt"), {"the first line", "the second line", "the third line"});
  EXPECT_TRUE(broken.created);
  // The first two lines fit and the third is where writing stopped, so failedLine is 1-based.
  EXPECT_EQ(broken.failedLine, 3);
  const ExportFileWrite empty = WriteExportFile(path("c.txt"), {});
  EXPECT_TRUE(empty.written());
}

}  // namespace
