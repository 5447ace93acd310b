// The Export menu's text exports on the test survey (GRAV-100 current):
// each writes the working profile to the file chosen, the synthetics export
// asks for the noise and keeps the answer, Cancel writes nothing, and
// synthetics that are not valid are refused before any question.
#include "app/SurveyShell.h"

#include <cmath>


namespace shelltest {
namespace {

enum { RealPrompt = 118, RealField = 1062, GravParams = 139, XyzColumns = 182 };

using testfiles::contents;
using testfiles::linesOf;

class ExportCommands : public SurveyShell {
protected:
  void SetUp() override {
    SurveyShell::SetUp();
    nstat = app->WP.NSTAT;
  }
  int nstat = 0;
};

TEST_F(ExportCommands, EachExportWritesTheWorkingProfile) {
  struct Case {
    int id;
    const char* file;
    const char* title;
    std::size_t lines;
    const char* first;
  } cases[] = {
      {CMD_EXPORT_ASCII_DATA, "d.DAT", "Flat ASCII Data File", 2, "  No. Profile Dist."},
      {CMD_EXPORT_XYZ, "p.XYZ", "XYZ Data File", 7, "/ INDUCING FIELD :"},
      {CMD_EXPORT_REGIONAL, "r.DAT", "Flat ASCII Data File", 2, "  No. Profile Dist. Field"},
  };
  for (const Case& c : cases) {
    app->FILEPATH = "left over";  // blanked by the command: the selector opens
    script->answerFile((tempDir() / c.file).string());
    command(c.id, app->IWINPROF);
    EXPECT_FALSE(app->LCANCEL) << c.file;
    EXPECT_EQ(script->selections.back().title, c.title);
    const auto lines = linesOf(contents(tempDir() / c.file));
    const std::size_t rows = c.id == CMD_EXPORT_REGIONAL ? static_cast<std::size_t>(std::min(app->WP.NREG, 5)) : nstat;
    ASSERT_EQ(lines.size(), c.lines + rows) << c.file;
    EXPECT_EQ(lines[0].rfind(c.first, 0), 0u) << c.file;
  }
  // From the map window too, and Cancel writes nothing.
  script->cancelFile();
  command(CMD_EXPORT_ASCII_DATA, 0);
  EXPECT_TRUE(app->LCANCEL);
  EXPECT_EQ(script->selections.size(), 4u);
}

TEST_F(ExportCommands, SyntheticsAskForTheNoiseAndKeepIt) {
  app->WP.LSYN = true;
  app->NOISEPCT = 0.0f;
  script->answerDialog(RealPrompt, 1, [] { kit::script::setFieldText(RealPrompt, RealField, "2.5"); });
  script->answerFile((tempDir() / "s.DAT").string());
  command(CMD_EXPORT_ASCII_SYNTHETICS, app->IWINPROF);
  EXPECT_FLOAT_EQ(app->NOISEPCT, 2.5f);
  EXPECT_EQ(linesOf(contents(tempDir() / "s.DAT")).size(), 2u + static_cast<std::size_t>(nstat));

  // The prompt shows the last answer; Cancel there stops before the file.
  std::string shown;
  script->answerDialog(RealPrompt, 2, [&] {
    WDialogSelect(RealPrompt);
    float v = 0;
    WDialogGetReal(RealField, v);
    shown = std::to_string(v);
  });
  const std::size_t selections = script->selections.size();
  command(CMD_EXPORT_ASCII_SYNTHETICS, app->IWINPROF);
  EXPECT_EQ(shown.substr(0, 3), "2.5");
  EXPECT_EQ(script->selections.size(), selections);
  EXPECT_TRUE(app->LCANCEL);
}

TEST_F(ExportCommands, SyntheticsNotValidAreRefusedBeforeTheQuestion) {
  app->WP.LSYN = false;
  script->answerBox(1);
  command(CMD_EXPORT_ASCII_SYNTHETICS, app->IWINPROF);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Synthetics not available for output");
  EXPECT_TRUE(app->LCANCEL);
  EXPECT_TRUE(script->selections.empty());
}

// A survey line whose eastings carry the zone number (8 digits) and one
// datum of 12,345,678: Export ASCII Data keeps every field apart (the wide
// ones with fewer decimals) and the column-text import reads the file back
// as a new profile with the same values.
TEST_F(ExportCommands, EightDigitEastingsAndAWideDatumReadBackThroughTheColumnImport) {
  Profile& WP = app->WP;
  for (int i = 1; i <= nstat; ++i) WP.PLINEAST(i) = 32360000.0f + 2.0f * static_cast<float>(i);
  WP.PLINDAT(3, 1) = 12345678.0f;
  const Profile sent = WP;
  const std::string file = (tempDir() / "utm.DAT").string();
  script->answerFile(file);
  command(CMD_EXPORT_ASCII_DATA, app->IWINPROF);
  const auto lines = linesOf(contents(file));
  ASSERT_EQ(lines.size(), 2u + static_cast<std::size_t>(nstat));
  EXPECT_EQ(lines[4].substr(15, 13), " 32360006.000");
  EXPECT_EQ(lines[4].substr(41, 13), " 12345678.000");

  script->answerDialog(GravParams, OkButton);
  script->answerFile(file);
  script->answerDialog(XyzColumns, OkButton, [] {
    const std::pair<int, const char*> columns[] = {{1275, "3"}, {1277, "4"}, {1281, "7"}, {1280, "2"}, {1283, "5"}};
    for (const auto& [field, column] : columns) kit::script::setFieldText(XyzColumns, field, column);
  });
  command(CMD_IMPORT_ASCII_GRAVITY);
  EXPECT_TRUE(script->boxes.empty()) << script->boxes.front().message;
  ASSERT_EQ(app->WP.PNAME, "utm");
  const Profile& R = app->WP;
  ASSERT_EQ(R.NSTAT, nstat);
  // Within the four decimals written, and single precision.
  const auto within = [](float read, float sent) {
    return std::fabs(read - sent) <= 5.0e-5f + 1.0e-6f * std::fabs(sent);
  };
  for (int i = 1; i <= nstat; ++i) {
    EXPECT_EQ(R.PLINEAST(i), sent.PLINEAST(i)) << i;
    EXPECT_PRED2(within, R.PLINNORT(i), sent.PLINNORT(i)) << i;
    EXPECT_PRED2(within, R.PLINSTAT(i), sent.PLINSTAT(i)) << i;
    EXPECT_PRED2(within, R.PLINDAT(i, 1), sent.PLINDAT(i, 1)) << i;
    EXPECT_PRED2(within, R.PLINELEV(i), sent.PLINELEV(i)) << i;
  }
}

}  // namespace
}  // namespace shelltest
