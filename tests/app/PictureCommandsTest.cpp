// Pictures of the map and profile windows exported as DXF, CGM and WMF files
// and the map printed, on the test survey (GRAV-100 current, its profile
// window open): each file written from the picture drawn again, an old file
// replaced, Cancel writing nothing, the screen drawn again afterwards.
#include "app/SurveyShell.h"

#include <algorithm>
#include <csignal>
#include <fstream>

#include <sys/resource.h>

namespace shelltest {
namespace {

using testfiles::contents;

class PictureCommands : public SurveyShell {
protected:
  void SetUp() override {
    SurveyShell::SetUp();
    kit::state().hardcopyRecord = kit::RecordingCanvas{};
  }
  static const kit::RecordingCanvas& screen(int window) { return kit::state().records[window]; }
  static std::size_t hardcopyPrimitives() { return kit::state().hardcopyRecord.primitives.size(); }
  std::set<std::string> filesInFolder() const { return testfiles::namesIn(tempDir()); }
};

struct ExportCase {
  int id;
  const char* ext;
  const char* filter;
  const char* title;
  bool fromProfile;
};

TEST_F(PictureCommands, EachFormatWrittenFromEitherWindowAndScreenRedrawn) {
  const ExportCase cases[] = {
      {CMD_EXPORT_DXF, ".DXF", "*.DXF", "DXF graphics file", false}, {CMD_EXPORT_DXF, ".DXF", "*.DXF", "DXF graphics file", true},
      {CMD_EXPORT_CGM, ".CGM", "*.CGM", "CGM graphics file", false}, {CMD_EXPORT_CGM, ".CGM", "*.CGM", "CGM graphics file", true},
      {CMD_EXPORT_WMF, ".WMF", "*.WMF", "WMF graphics file", false}, {CMD_EXPORT_WMF, ".WMF", "*.WMF", "WMF graphics file", true},
  };
  int n = 0;
  for (const ExportCase& c : cases) {
    const std::string base = "pic" + std::to_string(++n);
    SCOPED_TRACE(base + c.ext);
    const int win = c.fromProfile ? app->IWINPROF : 0;
    const int clearsBefore = screen(win).clears;
    kit::state().hardcopyRecord = kit::RecordingCanvas{};
    script->answerFile(base);  // the filter's extension is appended
    command(c.id, win);

    ASSERT_FALSE(script->selections.empty());
    const kit::FileSelection& sel = script->selections.back();
    EXPECT_EQ(sel.flags, 47);
    EXPECT_EQ(sel.title, c.title);
    ASSERT_EQ(sel.filters.size(), 1u);
    ASSERT_EQ(sel.filters[0].patterns.size(), 1u);
    EXPECT_EQ(sel.filters[0].patterns[0], c.filter);

    const std::filesystem::path file = tempDir() / (base + c.ext);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = contents(file);
    EXPECT_GT(bytes.size(), 100u);
    if (c.id == CMD_EXPORT_DXF) {
      EXPECT_EQ(bytes.rfind("  0\r\nSECTION", 0), 0u);
    }
    // The picture went into the file, and the window is drawn again after.
    EXPECT_GT(hardcopyPrimitives(), 20u);
    EXPECT_GT(screen(win).clears, clearsBefore);
    EXPECT_FALSE(screen(win).primitives.empty());
    EXPECT_EQ(boxes(), 0u);
  }
  // The profile picture holds the profile window, not the map: they differ.
  EXPECT_NE(contents(tempDir() / "pic1.DXF"), contents(tempDir() / "pic2.DXF"));
}

TEST_F(PictureCommands, ExistingFileReplacedNotAppendedTo) {
  const std::filesystem::path file = tempDir() / "old.DXF";
  {
    std::ofstream out(file, std::ios::binary);
    out << std::string(2000000, 'Q');  // larger than any picture of the survey
  }
  script->answerFile("old.DXF");
  script->answerBox(1);  // Yes: replace it
  command(CMD_EXPORT_DXF, app->IWINPROF);
  const std::string bytes = contents(file);
  EXPECT_EQ(bytes.rfind("  0\r\nSECTION", 0), 0u);
  EXPECT_EQ(bytes.find("QQQQ"), std::string::npos);
  EXPECT_LT(bytes.size(), 2000000u);
}

TEST_F(PictureCommands, CancelWritesNothingAndDrawsNothing) {
  const std::set<std::string> before = filesInFolder();
  for (int id : {CMD_EXPORT_DXF, CMD_EXPORT_CGM, CMD_EXPORT_WMF}) {
    for (int win : {0, app->IWINPROF}) {
      const int clearsBefore = screen(win).clears;
      script->cancelFile();
      command(id, win);
      EXPECT_EQ(hardcopyPrimitives(), 0u) << id;
      EXPECT_EQ(screen(win).clears, clearsBefore) << id;
    }
  }
  EXPECT_EQ(filesInFolder(), before);
  EXPECT_EQ(boxes(), 0u);
}

TEST_F(PictureCommands, UnwritableFileReported) {
  script->answerFile("no-such-folder/pic.DXF");
  script->answerBox(1);
  command(CMD_EXPORT_DXF, 0);
  EXPECT_EQ(boxes(), 1u);
  EXPECT_NE(lastBox().find("Cannot write"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "no-such-folder"));
  // The screen still shows the map.
  EXPECT_FALSE(screen(0).primitives.empty());
}

// A picture that cannot be written whole (here: the files may grow no
// larger than 4 KiB, as on a full disk) leaves the old picture as it was,
// with no temporary file beside it, and the user is told.
TEST_F(PictureCommands, FailedExportKeepsTheOldPicture) {
  const std::string old = "an old picture the user wants to keep";
  for (int id : {CMD_EXPORT_DXF, CMD_EXPORT_CGM, CMD_EXPORT_WMF}) {
    SCOPED_TRACE(id);
    { std::ofstream(tempDir() / "kept.pic", std::ios::binary) << old; }
    const std::set<std::string> before = filesInFolder();
    script->answerFile("kept.pic");
    script->answerBox(1);  // Yes: replace it
    script->answerBox(1);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::size_t boxesBefore = boxes();
    command(id, app->IWINPROF);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(boxes(), boxesBefore + 2);  // the question, then the failure
    EXPECT_NE(lastBox().find("Cannot write"), std::string::npos) << lastBox();
    EXPECT_EQ(contents(tempDir() / "kept.pic"), old);
    EXPECT_EQ(filesInFolder(), before);
  }
}

TEST_F(PictureCommands, MapPrintedWithThePrinterAnswer) {
  const int clearsBefore = screen(0).clears;
  const std::size_t mapPrimitives = screen(0).primitives.size();
  script->answerFile("map.pdf");
  command(CMD_PRINT, 0);
  EXPECT_EQ(kit::state().hardcopyDriver, 10);
  EXPECT_FALSE(kit::state().hardcopy);  // printing ended
  EXPECT_GT(hardcopyPrimitives(), 20u);
  EXPECT_GT(screen(0).clears, clearsBefore);
  EXPECT_EQ(screen(0).primitives.size(), mapPrimitives);
}

TEST_F(PictureCommands, MapPrintCancelledDoesNothing) {
  const int clearsBefore = screen(0).clears;
  script->cancelFile();
  command(CMD_PRINT, 0);
  EXPECT_EQ(hardcopyPrimitives(), 0u);
  EXPECT_EQ(screen(0).clears, clearsBefore);
}

// Print from the profile window: Print Selection, then the printer dialog,
// then the chosen picture (landscape) and listing (portrait) as one job.
TEST_F(PictureCommands, ProfilePrintedWithPictureAndListing) {
  app->S.LPGRAPH = true;
  app->S.LPDATA = true;
  const int clearsBefore = screen(app->IWINPROF).clears;
  script->answerDialog(109, 1);
  script->answerFile("profile.pdf");
  command(CMD_PRINT, app->IWINPROF);
  const kit::RecordingCanvas& r = kit::state().hardcopyRecord;
  ASSERT_EQ(r.pageList.size(), 3u);  // the 41 stations take two listing pages
  EXPECT_FALSE(r.pageList[0].portrait);
  EXPECT_TRUE(r.pageList[1].portrait);
  EXPECT_TRUE(r.pageList[2].portrait);
  bool heading = false;
  for (std::size_t i = r.pageList[1].first; i < r.pageList[2].first; ++i) heading |= r.primitives[i].text == "No.";
  EXPECT_TRUE(heading);
  EXPECT_FALSE(kit::state().hardcopy);
  EXPECT_GT(screen(app->IWINPROF).clears, clearsBefore);  // the window drawn again
  EXPECT_FALSE(kit::state().portrait);

  // The picture alone: one landscape page and no listing.
  script->answerDialog(109, 1, [] {
    kit::script::setFieldText(109, 1051, "0");
    kit::script::setFieldText(109, 1058, "1");
  });
  script->answerFile("picture.pdf");
  command(CMD_PRINT, app->IWINPROF);
  ASSERT_EQ(r.pageList.size(), 1u);
  EXPECT_FALSE(r.pageList[0].portrait);
  EXPECT_FALSE(app->S.LPDATA);
}

TEST_F(PictureCommands, ProfilePrintStopsAtCancelOrWhenNothingIsChosen) {
  // Nothing chosen counts as Cancel: no printer dialog (none is answered).
  script->answerDialog(109, 1, [] {
    for (int box : {1058, 1051, 1257, 1259}) kit::script::setFieldText(109, box, "0");
  });
  command(CMD_PRINT, app->IWINPROF);
  EXPECT_EQ(hardcopyPrimitives(), 0u);
  script->answerDialog(109, 2);
  command(CMD_PRINT, app->IWINPROF);
  EXPECT_EQ(hardcopyPrimitives(), 0u);
  // Cancel in the printer dialog prints nothing.
  script->answerDialog(109, 1, [] { kit::script::setFieldText(109, 1051, "1"); });
  script->cancelFile();
  command(CMD_PRINT, app->IWINPROF);
  EXPECT_EQ(hardcopyPrimitives(), 0u);
}

}  // namespace
}  // namespace shelltest
