// Exports that cannot be written whole, on the test survey (GRAV-100
// current, its profile window open): into a folder the program may not write
// in, and onto a disk that fills (the files may grow no larger than a few
// bytes). Each leaves the old file byte for byte with nothing beside it, and
// a message names the file. A print whose PDF file fails says so too.
#include "app/SurveyShell.h"

#include "support/FailingPlaces.h"

#include <fstream>
#include <set>

namespace shelltest {
namespace {

namespace fs = std::filesystem;

using testfiles::contents;
using testfiles::namesIn;

using ExportFailure = SurveyShell;

TEST_F(ExportFailure, EveryExportKeepsTheOldFileAndNamesIt) {
  struct Case {
    int id;
    const char* file;
  } cases[] = {
      {CMD_EXPORT_ASCII_DATA, "flat.DAT"}, {CMD_EXPORT_XYZ, "profile.XYZ"}, {CMD_EXPORT_REGIONAL, "regional.DAT"},
      {CMD_EXPORT_ASCII_MODEL, "model.MOD"}, {CMD_EXPORT_DXF, "picture.DXF"}, {CMD_EXPORT_CGM, "picture.CGM"},
      {CMD_EXPORT_WMF, "picture.WMF"},
  };
  const std::string old = "the old file, which the user wants to keep\r\n" + std::string(3000, 'k');
  for (const char* place : {"full", "unwritable"}) {
    const fs::path dir = tempDir() / place;
    fs::create_directory(dir);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(place) + " " + c.file);
      const fs::path file = dir / c.file;
      { std::ofstream(file, std::ios::binary) << old; }
      const std::set<std::string> before = namesIn(dir);
      script->answerFile(file.string());
      script->answerBox(1);  // Yes: replace it
      script->answerBox(1);
      const std::size_t boxesBefore = boxes();
      if (std::string(place) == "full") {
        failing::FullDisk full;
        ASSERT_TRUE(full.ok());
        command(c.id, app->IWINPROF);
      } else {
        failing::UnwritableFolder unwritable(dir);
        if (!unwritable.ok()) GTEST_SKIP() << "the folder cannot be made unwritable for this user";
        command(c.id, app->IWINPROF);
      }
      ASSERT_EQ(boxes(), boxesBefore + 2);  // the question, then the failure
      EXPECT_NE(lastBox().find(file.string()), std::string::npos) << lastBox();
      EXPECT_TRUE(contents(file) == old);
      EXPECT_EQ(namesIn(dir), before);
    }
  }
}

// A print into a PDF file that fails (here the printer reports a full disk
// at the end of the job) says so and names the file; from either window.
TEST_F(ExportFailure, AFailedPrintNamesItsFile) {
  script->printerFailure = "No space left on device";
  script->answerFile("map.pdf");
  script->answerBox(1);
  command(CMD_PRINT, 0);
  EXPECT_EQ(lastBox(), "Cannot write map.pdf");
  EXPECT_TRUE(app->LCANCEL);

  app->S.LPGRAPH = true;
  script->answerDialog(109, 1);
  script->answerFile("profile.pdf");
  script->answerBox(1);
  const std::size_t before = boxes();
  command(CMD_PRINT, app->IWINPROF);
  EXPECT_EQ(boxes(), before + 1);  // one message for the one job
  EXPECT_EQ(lastBox(), "Cannot write profile.pdf");

  // A print that ends whole says nothing.
  script->printerFailure.clear();
  script->answerFile("map.pdf");
  command(CMD_PRINT, 0);
  EXPECT_EQ(boxes(), before + 1);
  EXPECT_FALSE(app->LCANCEL);
}

}  // namespace
}  // namespace shelltest
