// The column-text, regional and model-file commands on a running shell.
#include "app/FileCommands.h"
#include "app/ShellFixture.h"

#include "engine/ForwardCalc.h"
#include "store/ProfileStorage.h"
#include "support/ProfileBuilder.h"
#include "support/TestFiles.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace shelltest {
namespace {

enum { GravParams = 139, MagParams = 140, XyzColumns = 182, RegionalColumns = 147, ScatterColumns = 151 };

using testfiles::dataFile;

class ImportCommands : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    ASSERT_EQ(app->ICURPROF, 2);
    ASSERT_TRUE(windowOpen(1));
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (tempDir() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(ImportCommands, ColumnTextImportOffersTheChangesAndMakesTheNewProfileCurrent) {
  app->WP.DSOURCE = "edited";
  app->WP.LUNCHANGED = false;
  // Cancel at the keep-changes question: nothing else is asked.
  script->answerDialog(SaveDialog, CancelButton);
  command(CMD_IMPORT_ASCII_GRAVITY);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{SaveDialog}));
  EXPECT_EQ(app->PL.NPROF, 3);
  EXPECT_EQ(app->ICURPROF, 2);

  // Yes keeps the edit, then the import.
  script->answerDialog(SaveDialog, Yes);
  script->answerDialog(GravParams, OkButton);
  script->answerFile(dataFile("LINE5.DAT"));
  script->answerDialog(XyzColumns, OkButton);
  command(CMD_IMPORT_ASCII_GRAVITY);
  ProfileList& PL = app->PL;
  EXPECT_EQ(PL.PROFILES(2).DSOURCE, "edited");
  ASSERT_EQ(PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
  EXPECT_EQ(PL.PNAMES(4), "LINE5");
  EXPECT_EQ(app->WP.PNAME, "LINE5");
  EXPECT_EQ(title(1), "Profile: [LINE5]");
  EXPECT_EQ(selectorEntry(), 5);
  EXPECT_FALSE(PL.LSAVED);
  EXPECT_TRUE(app->WP.LUNCHANGED);

  // The new profile: no bodies, topography from the stations, geometry from
  // its first and last stations, and the element holds what the window shows.
  const Profile& P = PL.PROFILES(4);
  EXPECT_FALSE(P.LSYN);
  EXPECT_EQ(P.NSPANE, 1);
  EXPECT_EQ(P.MODEL.NBOD, 0);
  ASSERT_EQ(P.MODEL.NTOPO, 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(P.MODEL.XTOPO(i), P.PLINSTAT(i));
    EXPECT_EQ(P.MODEL.ZTOPO(i), P.PLINELEV(i));
  }
  EXPECT_EQ(P.MODEL.ZTOPO(6), P.PLINELEV(5));
  EXPECT_EQ(P.MODEL.ZTOPO(9), P.PLINELEV(1));
  EXPECT_EQ(P.MODEL.TIEEAST, 1000.0f);
  EXPECT_EQ(app->WP.PFLSAXIS(1).XMIN, P.PFLSAXIS(1).XMIN);
  EXPECT_EQ(app->WP.MODEL.NTOPO, 5);
}

TEST_F(ImportCommands, MagneticColumnTextImportStartsFromAnEmptyElement) {
  Profile& e = app->PL.PROFILES(4);
  e.DSOURCE = "left behind";
  e.LABELS.NLAB = 3;
  script->answerDialog(MagParams, OkButton);
  script->answerFile(dataFile("LINE5.DAT"));
  script->answerDialog(XyzColumns, OkButton);
  command(CMD_IMPORT_ASCII_MAGNETICS);
  ASSERT_EQ(app->PL.NPROF, 4);
  EXPECT_EQ(e.NSTAT, 5);
  EXPECT_EQ(e.DTYPE.view().substr(0, 10), "Magnetics ");
  EXPECT_TRUE(e.DSOURCE.view() == zeroText<20>().view());
  EXPECT_EQ(e.LABELS.NLAB, 0);
  EXPECT_EQ(app->PROPWORD, "susc: ");

  // A file without data adds nothing.
  script->answerDialog(GravParams, OkButton);
  script->answerFile(write("TITLE.DAT", "A B C D E\n"));
  script->answerDialog(XyzColumns, OkButton);
  script->answerBox(1);
  command(CMD_IMPORT_ASCII_GRAVITY);
  EXPECT_EQ(lastBox(), "NO DATA FOUND");
  EXPECT_EQ(app->PL.NPROF, 4);
  EXPECT_EQ(app->ICURPROF, 4);
}

TEST_F(ImportCommands, ColumnTextImportIntoAFullListIsRefusedFirst) {
  app->PL.NPROF = MAXPRF;
  for (int k = 4; k <= MAXPRF; ++k) app->PL.PNAMES(k) = "FILLER";
  script->answerBox(1);
  command(CMD_IMPORT_ASCII_GRAVITY);
  EXPECT_EQ(lastBox(), "TOO MANY PROFILES TO STORE IN DATABASE");
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_TRUE(script->selections.empty());
  EXPECT_EQ(app->ICURPROF, 2);
}

// The XYZ import (profiles appended to the list) and the column-text import
// (one scratch record) ask the same questions in the same order; Cancel at
// any of them ends the command there with the database and the current
// profile as they were. On a full list they differ: the XYZ import asks
// about the changes first and refuses in the store's words.
TEST_F(ImportCommands, CancelAtEachQuestionAndAFullListKeepTheDatabase) {
  enum Step { KeepChanges, Parameters, FileChoice, Columns };
  struct Import {
    int command;
    std::string file;
    const char* full;  // the refusal of a full list
    std::vector<int> fullDialogs;
  } imports[] = {
      {CMD_IMPORT_XYZ_GRAVITY, dataFile("survey_lines.XYZ"), "TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile",
       {SaveDialog}},
      {CMD_IMPORT_ASCII_GRAVITY, dataFile("LINE5.DAT"), "TOO MANY PROFILES TO STORE IN DATABASE", {}},
  };
  ProfileList& PL = app->PL;
  const auto editWorkingProfile = [&] {
    app->WP.DSOURCE = "edited";
    app->WP.LUNCHANGED = false;
  };
  const auto expectAsItWas = [&](const std::string& what) {
    EXPECT_EQ(PL.NPROF, 3) << what;
    EXPECT_EQ(app->ICURPROF, 2) << what;
    EXPECT_TRUE(PL.LSAVED) << what;
    EXPECT_TRUE(ProfileNamesAgree(PL)) << what;
    EXPECT_EQ(PL.PROFILES(2).DSOURCE, "survey 2012") << what;
    EXPECT_EQ(app->WP.PNAME, "SOUTH LINE") << what;
    EXPECT_EQ(title(1), "Profile: [SOUTH LINE]") << what;
    EXPECT_TRUE(app->LCANCEL) << what;
  };
  for (const Import& im : imports) {
    for (Step cancelAt : {KeepChanges, Parameters, FileChoice, Columns}) {
      const std::string what = im.file + " cancelled at " + std::to_string(cancelAt);
      editWorkingProfile();
      script->modalDialogs.clear();
      script->selections.clear();
      script->answerDialog(SaveDialog, cancelAt == KeepChanges ? CancelButton : No);
      if (cancelAt >= Parameters)
        script->answerDialog(GravParams, cancelAt == Parameters ? int{CancelButton} : int{OkButton});
      if (cancelAt == FileChoice) script->cancelFile();
      if (cancelAt > FileChoice) script->answerFile(im.file);
      if (cancelAt == Columns) script->answerDialog(XyzColumns, CancelButton);
      command(im.command);
      std::vector<int> asked = {SaveDialog, GravParams, XyzColumns};
      asked.resize(cancelAt == KeepChanges ? 1 : cancelAt == Columns ? 3 : 2);
      EXPECT_EQ(script->modalDialogs, asked) << what;
      EXPECT_EQ(script->selections.size(), cancelAt >= FileChoice ? 1u : 0u) << what;
      EXPECT_EQ(boxes(), 0u) << what;
      expectAsItWas(what);
    }
  }

  PL.NPROF = MAXPRF;
  for (int k = 4; k <= MAXPRF; ++k) PL.PNAMES(k) = PL.PROFILES(k).PNAME = "FILLER";
  script->selections.clear();
  for (const Import& im : imports) {
    editWorkingProfile();
    script->modalDialogs.clear();
    if (!im.fullDialogs.empty()) script->answerDialog(SaveDialog, No);
    script->answerBox(1);
    command(im.command);
    EXPECT_EQ(lastBox(), im.full);
    EXPECT_EQ(script->modalDialogs, im.fullDialogs) << im.full;
    EXPECT_EQ(PL.NPROF, MAXPRF);
    EXPECT_EQ(app->ICURPROF, 2);
    EXPECT_TRUE(app->LCANCEL);
  }
  EXPECT_TRUE(script->selections.empty());
}

// Cancel in the progress window of a long import: the database, the
// scattered points and the working profile's regional and model are as they
// were, whatever the import had read or stored by then.
TEST_F(ImportCommands, CancelledImportKeepsTheDatabase) {
  // Ten survey lines of 2,000 rows for the XYZ import; 20,000 rows of one
  // station each for the column-text import, of one point each for the
  // scatter import; 20,001 rows of which every 5,000th from the first is a
  // regional control point (the skip field set to 5,000).
  std::string xyz, columns = "EAST NORTH ELEV DIST GRAV\n", points = "EAST NORTH ELEV GRAV\n", regional;
  for (int line = 1; line <= 10; ++line) {
    xyz += "LINE " + std::to_string(line) + "00N\n";
    for (int i = 0; i < 2000; ++i) xyz += std::to_string(10 * i) + " " + std::to_string(100 * line) + " 5 0 1.5\n";
  }
  for (int i = 0; i < 20000; ++i) {
    columns += std::to_string(10 * i) + " 0 5 " + std::to_string(10 * i) + " 1.5\n";
    points += std::to_string(10 * i) + " " + std::to_string(i % 100) + " 5 1.5\n";
  }
  for (int i = 0; i <= 20000; ++i) regional += std::to_string(10 * i) + " " + std::to_string(7000 + i) + "\n";
  // A model file and a sibling ASCII data file whose few records stand
  // before and after 40,000 empty lines.
  const std::string blank(40000, '\n');
  const std::string body = "BODY: 1  DENSITY: 0.25\nVERT: 1 0 -10\nVERT: 2 50 -10\nVERT: 3 50 -40\n";
  const std::string model = body + blank + body;
  const std::string ovg = "NAME:FLATS     GRAV\n2\n3\n4\n5\nAUX:\nFLD:\n  NO  DIST\n"
                          "    1          0.0\n" + blank + "    2         10.0\n";
  struct Case {
    int command;
    int window;
    int parameters;  // the data parameter dialog asked first, or 0
    int columns;     // the column dialog
    std::string file;
    const char* title;
  } cases[] = {
      {CMD_IMPORT_XYZ_GRAVITY, 0, GravParams, XyzColumns, write("LONG.XYZ", xyz),
       "ASCII XYZ-Format Data File: Reading LONG.XYZ"},
      {CMD_IMPORT_ASCII_GRAVITY, 0, GravParams, XyzColumns, write("LONG.DAT", columns),
       "ASCII Data File: Reading LONG.DAT"},
      {CMD_IMPORT_SCATTER_GRAVITY, 0, GravParams, ScatterColumns, write("POINTS.XYZ", points),
       "ASCII Scatter Data File: Reading POINTS.XYZ"},
      {CMD_IMPORT_REGIONAL, 1, 0, RegionalColumns, write("REGIONAL.DAT", regional),
       "ASCII Data File: Reading REGIONAL.DAT"},
      {CMD_IMPORT_ASCII_MODEL, 1, 0, 0, write("LONG.MDL", model), "ORVAN/Korveld ASCII Model File: Reading LONG.MDL"},
      {CMD_IMPORT_ORVAN_ASCII, 0, 0, 0, write("LONG.OVG", ovg), "ORVAN/Korveld ASCII Data File: Reading LONG.OVG"},
  };
  const auto run = [&](const Case& c) {
    if (c.parameters != 0) script->answerDialog(c.parameters, OkButton);
    script->answerFile(c.file);
    if (c.columns != 0) script->answerDialog(c.columns, OkButton, [&] {
      if (c.columns == RegionalColumns) kit::script::setFieldText(RegionalColumns, 1225, "5000");
    });
    command(c.command, c.window);
  };
  const std::string database = (tempDir() / "SURVEY.KRV").string();
  const auto bytes = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string stored = bytes(database);
  ProfileList& PL = app->PL;
  std::vector<std::string> names;
  for (int k = 1; k <= MAXPRF; ++k) names.push_back(PL.PNAMES(k).trimmed());
  // Points of an earlier scatter import, and the working profile's regional.
  ScatterSet& SC = app->SC;
  for (Array1<REAL>* a : {&SC.SCEAST, &SC.SCNORTH, &SC.SCELEV, &SC.SCDATA, &SC.SCTOPO}) {
    ASSERT_TRUE(a->allocate(2));
    (*a)(1) = 1.0f;
    (*a)(2) = 2.0f;
  }
  SC.NSCAT = 2;
  Profile& WP = app->WP;
  WP.NREG = 2;
  WP.REGX(1) = 0.0f, WP.REGY(1) = 10.0f, WP.REGX(2) = 500.0f, WP.REGY(2) = 20.0f;
  const std::vector<REAL> regionalBefore = {WP.REGX(1), WP.REGY(1), WP.REGX(2), WP.REGY(2), WP.REGX(3), WP.REGY(3)};
  const Model modelBefore = WP.MODEL;
  for (const Case& c : cases) {
    script->progressShown.clear();
    script->progressPercents.clear();
    script->cancelProgressAt(50);
    WP.LUNCHANGED = true;
    run(c);
    EXPECT_EQ(script->progressShown, std::vector<std::string>{c.title}) << c.file;
    ASSERT_FALSE(script->progressPercents.empty());
    EXPECT_GE(script->progressPercents.back(), 50) << c.file;
    EXPECT_LT(script->progressPercents.back(), 100) << c.file;
    EXPECT_FALSE(script->progressUp);
    EXPECT_EQ(boxes(), 0u) << c.file;
    EXPECT_EQ(PL.NPROF, 3) << c.file;
    EXPECT_TRUE(PL.LSAVED) << c.file;
    for (int k = 1; k <= MAXPRF; ++k) EXPECT_EQ(PL.PNAMES(k).trimmed(), names[k - 1]) << c.file << " " << k;
    EXPECT_EQ(PL.PROFILES(5).NSTAT, 0) << c.file;
    EXPECT_EQ(app->ICURPROF, 2);
    EXPECT_EQ(WP.PNAME, "SOUTH LINE");
    EXPECT_EQ(title(1), "Profile: [SOUTH LINE]");
    EXPECT_EQ(bytes(database), stored);
    ASSERT_EQ(SC.NSCAT, 2) << c.file;
    EXPECT_EQ(SC.SCEAST(2), 2.0f) << c.file;
    EXPECT_EQ(SC.SCDATA(2), 2.0f) << c.file;
    EXPECT_EQ(WP.NREG, 2) << c.file;
    EXPECT_EQ((std::vector<REAL>{WP.REGX(1), WP.REGY(1), WP.REGX(2), WP.REGY(2), WP.REGX(3), WP.REGY(3)}),
              regionalBefore)
        << c.file;
    EXPECT_EQ(WP.MODEL.NBOD, modelBefore.NBOD) << c.file;
    EXPECT_EQ(WP.MODEL.XVRT.vec(), modelBefore.XVRT.vec()) << c.file;
    EXPECT_EQ(WP.MODEL.NTOPO, modelBefore.NTOPO) << c.file;
    EXPECT_TRUE(WP.LUNCHANGED) << c.file;
  }

  // Not cancelled, the same files are imported whole.
  run(cases[0]);
  EXPECT_EQ(PL.NPROF, 13);
  EXPECT_EQ(app->ICURPROF, 13);
  EXPECT_EQ(PL.PROFILES(13).NSTAT, 2000);
  run(cases[1]);
  EXPECT_EQ(PL.NPROF, 14);
  EXPECT_EQ(PL.PROFILES(14).NSTAT, 20000);
  run(cases[2]);
  ASSERT_EQ(SC.NSCAT, 20000);
  EXPECT_EQ(SC.SCEAST(20000), 199990.0f);
  run(cases[3]);
  ASSERT_EQ(app->WP.NREG, 5);
  EXPECT_EQ(app->WP.REGX(5), 200000.0f);
  EXPECT_EQ(app->WP.REGY(5), 27000.0f);
  script->answerBox(1);
  run(cases[4]);
  EXPECT_EQ(lastBox(), "READ SUCCESSFUL WITH    2 BODIES AND    6 VERTICES.");
  ASSERT_EQ(app->WP.MODEL.NBOD, 2);
  EXPECT_EQ(app->WP.MODEL.ZVRT(6), -40.0f);
  script->answerDialog(SaveDialog, No);  // the model read is an edit of the working profile
  run(cases[5]);
  EXPECT_EQ(PL.NPROF, 15);
  EXPECT_EQ(PL.PROFILES(15).NSTAT, 2);
  EXPECT_EQ(PL.PROFILES(15).PLINSTAT(2), 10.0f);
}

TEST_F(ImportCommands, ModelFileWrittenAndReadBackInTheProfileWindow) {
  // A body, a layer and a body locked to both.
  app->WP.MODEL = build::makeModel({build::block({{1, -1}, {3, -1}, {2, -3}}, 2.67f),
                                    build::layer({{-5, -10}, {15, -12}}, 2.9f),
                                    build::block({{4, -1}, {6, -1}, {5, -4}}, 2.2f)},
                                   {{0, 0}, {10, 0}});
  app->WP.MODEL.IPOINT(10) = 1;
  app->WP.MODEL.IPOINT(11) = 5;
  ComputeBodyAreas(app->WP.MODEL);
  const Model before = app->WP.MODEL;
  const std::string path = (tempDir() / "SOUTH.MDL").string();
  script->answerFile(path);
  command(CMD_EXPORT_ASCII_MODEL, 1);
  ASSERT_GT(KitFileInfo(path), 0);
  EXPECT_TRUE(app->WP.LUNCHANGED);

  // A damaged file changes nothing.
  app->WP.MODEL.XVRT(1) += 50.0f;
  const Model moved = app->WP.MODEL;
  command(CMD_FORWARD, 1);
  ASSERT_TRUE(app->WP.LSYN);
  app->WP.LUNCHANGED = true;
  script->answerFile(write("BAD.MDL", "BODY: 1\nVERT: 1 0 0\nVERT: 999 1 1\n"));
  script->answerBox(1);
  command(CMD_IMPORT_ASCII_MODEL, 1);
  EXPECT_EQ(lastBox().rfind("Read error with pattern: 999", 0), 0u);
  EXPECT_EQ(app->WP.MODEL.XVRT(1), moved.XVRT(1));
  EXPECT_EQ(app->WP.MODEL.NBOD, moved.NBOD);
  EXPECT_TRUE(app->WP.LUNCHANGED);
  EXPECT_TRUE(app->WP.LSYN);

  // The written file brings the model back, with its areas and nesting.
  script->answerFile(path);
  script->answerBox(1);
  command(CMD_IMPORT_ASCII_MODEL, 1);
  EXPECT_EQ(lastBox().rfind("READ SUCCESSFUL WITH", 0), 0u);
  EXPECT_EQ(script->boxes.back().window, app->IWINPROF);  // over the profile window, the model's
  const Model& m = app->WP.MODEL;
  ASSERT_EQ(m.NBOD, before.NBOD);
  for (int b = 1; b <= m.NBOD; ++b) {
    EXPECT_EQ(m.IV1(b), before.IV1(b));
    EXPECT_EQ(m.IV2(b), before.IV2(b));
    EXPECT_FLOAT_EQ(m.AREAS(b), before.AREAS(b)) << b;
    EXPECT_EQ(m.ILEVL(b), before.ILEVL(b)) << b;
  }
  for (int v = 1; v <= m.IV2(m.NBOD); ++v) {
    EXPECT_FLOAT_EQ(m.XVRT(v), before.XVRT(v)) << v;
    EXPECT_FLOAT_EQ(m.ZVRT(v), before.ZVRT(v)) << v;
    EXPECT_EQ(m.IPOINT(v), before.IPOINT(v)) << v;
  }
  EXPECT_FALSE(app->WP.LUNCHANGED);
  EXPECT_FALSE(app->WP.LSYN) << "the synthetic values were those of the model replaced";
}

// A model holding a value that is no finite number is refused before a
// file is asked for: the writer's message, no file selection, no file.
TEST_F(ImportCommands, AModelHoldingNoFiniteNumberIsRefusedBeforeAFileIsAskedFor) {
  app->WP.MODEL = build::makeModel({build::block({{1, -1}, {3, -1}, {2, -3}}, 2.67f)}, {{0, 0}, {10, 0}});
  app->WP.MODEL.XVRT(2) = std::numeric_limits<float>::infinity();
  const std::set<std::string> before = testfiles::namesIn(tempDir());
  script->boxes.clear();
  script->answerBox(1);
  command(CMD_EXPORT_ASCII_MODEL, 1);
  EXPECT_TRUE(script->selections.empty());
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message,
            "Model of profile SOUTH LINE, body 1: X of vertex 2 is not a finite number.\nNo model file was written.");
  EXPECT_EQ(testfiles::namesIn(tempDir()), before);
}

// The regional curve drawn, and the synthetic values that hold it, are
// those of the imported control points at once.
TEST_F(ImportCommands, RegionalImportChangesTheWorkingProfile) {
  command(CMD_FORWARD, 1);
  ASSERT_TRUE(app->WP.LSYN);
  script->answerFile(dataFile("regional.DAT"));
  script->answerDialog(RegionalColumns, OkButton,
                       [] { kit::script::setFieldText(RegionalColumns, 1225, "0"); });
  command(CMD_IMPORT_REGIONAL, 1);
  EXPECT_EQ(app->WP.NREG, 3);
  EXPECT_EQ(app->WP.REGY(1), 6000.0f);
  EXPECT_FALSE(app->WP.LUNCHANGED);
  ASSERT_TRUE(app->WP.LSYN);
  Profile fresh;
  CopyProfile(fresh, app->WP);
  ForwardProfile(fresh, 0);
  for (int j = 1; j <= fresh.NSTAT; ++j) {
    EXPECT_FLOAT_EQ(app->WP.PCREG(j), fresh.PCREG(j)) << j;
    EXPECT_FLOAT_EQ(app->WP.PLINSYN(j, 1), fresh.PLINSYN(j, 1)) << j;
  }
  EXPECT_GT(app->WP.PCREG(1), 1000.0f) << "the new regional, not the old one";

  // Cancel in the dialog: nothing changes; the lines to skip stay for the run.
  app->WP.LUNCHANGED = true;
  script->answerFile(dataFile("regional.DAT"));
  script->answerDialog(RegionalColumns, CancelButton);
  command(CMD_IMPORT_REGIONAL, 1);
  EXPECT_TRUE(app->WP.LUNCHANGED);
  EXPECT_EQ(app->NREGSKIP, 0);
}

TEST_F(ImportCommands, ScatterImportShowsThePointsOnTheRefittedMap) {
  // Points far east of the database's lines: the map is laid out anew to
  // hold them. Cancel in the parameter dialog does not stop the import.
  std::string text = "EAST NORTH ELEV GRAV\n";
  for (int i = 0; i < 300; ++i)
    text += std::to_string(90000 + 10 * i) + " " + std::to_string(5000 + (i % 17) * 20) + " 100 " + std::to_string(i) + "\n";
  script->answerDialog(MagParams, CancelButton);
  script->answerFile(write("PTS.XYZ", text));
  script->answerDialog(ScatterColumns, OkButton);
  command(CMD_IMPORT_SCATTER_MAGNETICS);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{MagParams, ScatterColumns}));
  ASSERT_EQ(app->SC.NSCAT, 300);
  EXPECT_EQ(app->TEMPPROF.DTYPE, "Magnetics Data");
  const GraphFrame& G = app->MapView;
  const REAL eastEdge = G.XMIN + G.XSTEP * static_cast<REAL>(G.NX);
  EXPECT_GE(eastEdge, 92990.0f);
  EXPECT_EQ(app->PL.NPROF, 3);
  EXPECT_EQ(app->ICURPROF, 2);
}

}  // namespace
}  // namespace shelltest
