// File > Import > ORVAN File and ORVAN ASCII Data File on a running shell:
// the new profile counted and made current, the keep-changes question, the
// full list, the element starting from the template, and refusals that
// leave the database as it was.
#include "app/ShellFixture.h"

#include "support/OrxWriter.h"

#include <fstream>

namespace shelltest {
namespace {

class SiblingImport : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    ASSERT_EQ(app->PL.NPROF, 3);
    ASSERT_EQ(app->ICURPROF, 2);
  }
  std::string orx(const orxtest::OrxFile& f, const std::string& name = "RIDGE.ORX") {
    const std::string path = (tempDir() / name).string();
    orxtest::WriteBytes(path, orxtest::OrxBytes(f));
    return path;
  }
  std::string ovg(int rows, const std::string& name = "FLAT.OVG") {
    const std::string path = (tempDir() / name).string();
    std::ofstream out(path);
    out << "NAME:FLATS     MAGN\n2\n3\n4\n5\n";
    out << "AUX:       1.0       2.0       3.0       4.0  M        M\n";
    out << "FLD:   50000.0      60.0       2.0      90.0\n";
    out << "  NO  DIST\n";
    for (int i = 1; i <= rows; ++i) {
      char line[100];
      std::snprintf(line, sizeof line, "%5d%13.1f%13.1f%13.1f%13.1f%13.1f%13.1f", i, 10.0 * i, 1000.0 + i, 2000.0,
                    50000.0 + i, -5.0, -6.0);
      out << line << "\n";
    }
    return path;
  }
  // The database's profiles as stored bytes would differ: compare what matters.
  void expectDatabaseUnchanged(int nprof) {
    EXPECT_EQ(app->PL.NPROF, nprof);
    EXPECT_EQ(app->ICURPROF, 2);
    EXPECT_EQ(app->PL.PNAMES(2), "SOUTH LINE");
    EXPECT_TRUE(ProfileNamesAgree(app->PL));
  }
};

TEST_F(SiblingImport, OrxFileBecomesTheCurrentProfile) {
  app->S.LVIEWMODEL = false;
  script->answerFile(orx(orxtest::SampleOrx('G')));
  command(CMD_IMPORT_ORVAN_FILE);
  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  EXPECT_EQ(PL.PNAMES(4), "RIDGE");
  EXPECT_EQ(app->WP.PNAME, "RIDGE");
  EXPECT_EQ(app->WP.MODEL.NBOD, 2);
  EXPECT_EQ(app->WP.LABELS.NLAB, 2);
  EXPECT_EQ(PL.PROFILES(4).NSTAT, 5);
  EXPECT_TRUE(app->S.LVIEWMODEL);
  EXPECT_FALSE(PL.LSAVED);
  EXPECT_EQ(title(1), "Profile: [RIDGE]");
  EXPECT_EQ(selectorEntry(), 5);
  EXPECT_TRUE(ProfileNamesAgree(PL));
}

TEST_F(SiblingImport, KeepChangesFullListAndDamagedFilesChangeNothing) {
  // Cancel at the keep-changes question: no file is asked for.
  app->WP.DSOURCE = "edited";
  app->WP.LUNCHANGED = false;
  script->answerDialog(SaveDialog, CancelButton);
  command(CMD_IMPORT_ORVAN_FILE);
  EXPECT_TRUE(script->selections.empty());
  expectDatabaseUnchanged(3);
  app->WP.LUNCHANGED = true;

  // A damaged file: the element after the last and the map stay as they were.
  Profile& next = app->PL.PROFILES(4);
  next.PNAME = "LEFTOVER";
  const GraphFrame map = app->MapView;
  orxtest::OrxFile f = orxtest::SampleOrx('8');
  f.bodies[1].iv2 = 3;
  script->answerFile(orx(f));
  script->answerBox(1);
  command(CMD_IMPORT_ORVAN_FILE);
  EXPECT_EQ(lastBox().rfind("BAD VERTEX NUMBERS IN BINARY FILE", 0), 0u) << lastBox();
  expectDatabaseUnchanged(3);
  EXPECT_EQ(next.PNAME, "LEFTOVER");
  EXPECT_EQ(app->MapView.NX, map.NX);
  EXPECT_EQ(app->MapView.XMIN, map.XMIN);

  // A full list is refused before anything is asked.
  app->PL.NPROF = MAXPRF;
  for (int id : {CMD_IMPORT_ORVAN_FILE, CMD_IMPORT_ORVAN_ASCII}) {
    script->answerBox(1);
    command(id);
    EXPECT_EQ(lastBox(), "TOO MANY PROFILES TO STORE IN DATABASE");
  }
  EXPECT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(app->PL.NPROF, MAXPRF);
}

TEST_F(SiblingImport, OvgFileStartsFromTheEmptyProfile) {
  // What a profile once held in the element after the last must not show.
  Profile& next = app->PL.PROFILES(4);
  ASSERT_TRUE(CopyProfile(next, app->PL.PROFILES(1)));
  next.LSYN = true;
  next.LABELS.NLAB = 1;
  ASSERT_GE(next.MODEL.NBOD, 1);

  script->answerFile(ovg(0, "EMPTY.OVG"));
  script->answerBox(1);
  command(CMD_IMPORT_ORVAN_ASCII);
  EXPECT_EQ(lastBox(), "NO DATA ROWS IN ORVAN ASCII FILE: EMPTY.OVG");
  expectDatabaseUnchanged(3);

  script->answerFile(ovg(4));
  command(CMD_IMPORT_ORVAN_ASCII);
  ProfileList& PL = app->PL;
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  const Profile& P = PL.PROFILES(4);
  EXPECT_EQ(P.PNAME, "FLATS");
  EXPECT_EQ(PL.PNAMES(4), "FLATS");
  EXPECT_EQ(P.DTYPE, "Magnetics Data");
  EXPECT_EQ(P.NSTAT, 4);
  EXPECT_FALSE(P.LSYN);
  EXPECT_EQ(P.LABELS.NLAB, 0);
  EXPECT_EQ(P.MODEL.NBOD, 0);
  EXPECT_EQ(P.LINE_E2, 1004.0f);
  EXPECT_EQ(app->WP.NSTAT, 4);
  EXPECT_EQ(title(1), "Profile: [FLATS]");
  EXPECT_FALSE(PL.LSAVED);
}

}  // namespace
}  // namespace shelltest
