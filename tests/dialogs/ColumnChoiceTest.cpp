// The column choice dialogs 182, 151 and 147: the preview, the line count,
// the remembered columns and row range, labels and field states.
#include "dialogs/ColumnChoice.h"
#include "kit/KitCore.h"
#include "kit/script/ScriptBackend.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <algorithm>
#include <fstream>
#include <string>

using namespace korveld;

namespace {

using ColumnChoice = ScriptTest;

// Button ids the script presses to close a dialog; xyzColumns then reports OK as status 0 and
// Cancel as -1.
enum { OK = 1, Cancel = 2 };

using testfiles::writeFile;

// Reaches straight into the kit's live state for a field, so it may only be called inside an
// answerDialog callback, while that dialog is shown.
kit::FieldState& field(int dialog, int id) { return *kit::findDialog(dialog)->field(id); }

// ASSERT_TRUE in a void helper ends only this helper on failure, not the test; the script goes on
// with the remaining steps.
void set(int dialog, int id, const std::string& text) { ASSERT_TRUE(kit::script::setFieldText(dialog, id, text)); }

// Runs dialog 182 on FILE with the import columns of S.
void xyzColumns(Settings& S, const std::string& file, std::string_view code, INTEGER mode, INTEGER& lines,
                int& status) {
  // The settings members are passed by reference, so OK writes the chosen columns and row range
  // straight back into S; lines and status also come back through the reference arguments.
  GetColsXYZGravMagVLF(S.EastingColumn, S.NorthingColumn, S.ElevationColumn, S.PDistColumn, S.DataColumn,
                       S.ColumnIncrement, S.FirstRow, S.LastRow, file, code, mode, lines, status);
}

}  // namespace

TEST_F(ColumnChoice, PreviewShowsTheStartAndTheLineCountCoversTheWholeFile) {
  // 100000 bytes of CR LF lines, the last one cut short without its line end.
  std::string bytes;
  while (bytes.size() < 100000) bytes += "1234 5678\r\n";
  // Each line is 11 bytes, so 9090 whole lines fill 99990 bytes and the cut leaves "1234 5678\r"
  // with no LF; the expected count of 9090 shows the unterminated tail adds no line.
  bytes.resize(100000);
  const long long lineFeeds = std::count(bytes.begin(), bytes.end(), '\n');
  writeFile("big.XYZ", bytes);

  Settings S;
  std::string preview;
  script->answerDialog(182, OK, [&] { preview = field(182, 1043).text; });
  INTEGER lines = -1;
  int status = 99;
  xyzColumns(S, "big.XYZ", "Grav", 1, lines, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines, lineFeeds);
  // The preview holds only the first 32767 bytes of the file, with CR LF kept as read.
  ASSERT_EQ(preview.size(), 32767u);
  EXPECT_EQ(preview, bytes.substr(0, 32767));  // line ends as they are
  EXPECT_TRUE(script->boxes.empty());
}

TEST_F(ColumnChoice, RememberedColumnsAreShownAndOkWritesTheChoiceBack) {
  writeFile("a.XYZ", "LINE 1\n1 2 3 4 5\n");
  Settings S;
  S.EastingColumn = 7;
  // The callback reads what the dialog shows before typing, so the checks below tell what came in
  // from S apart from what goes back out.
  S.NorthingColumn = -1;  // only a settings file holds such a value
  S.ColumnIncrement = 9;
  S.FirstRow = 0;
  S.LastRow = 0;

  int east = 0, north = 0, sixth = 0, firstBox = -1, lastBox = -1;
  std::string firstRow, lastRow;
  int sixthState = 0;
  script->answerDialog(182, OK, [&] {
    east = field(182, 1275).value;
    north = field(182, 1277).value;
    sixth = field(182, 1245).value;
    sixthState = field(182, 1245).state;
    firstBox = field(182, 1046).value;
    lastBox = field(182, 1048).value;
    firstRow = field(182, 1047).text;
    lastRow = field(182, 1049).text;
    set(182, 1283, "6");
    set(182, 1047, "12");  // box left off
    set(182, 1048, "1");
    set(182, 1049, "40");
  });
  INTEGER lines = 0;
  int status = 99;
  xyzColumns(S, "a.XYZ", "Grav", 1, lines, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(east, 7);
  EXPECT_EQ(north, 2);  // the dialog's own default
  EXPECT_EQ(sixth, 9);
  // State 3 is the hidden state; the field still carries 9 and returns it unchanged.
  EXPECT_EQ(sixthState, 3);  // hidden for sensor mode 1
  EXPECT_EQ(firstBox, 0);
  EXPECT_EQ(lastBox, 0);
  EXPECT_EQ(firstRow, "0");
  EXPECT_EQ(lastRow, "1000");

  EXPECT_EQ(S.EastingColumn, 7);
  EXPECT_EQ(S.NorthingColumn, 2);   // the default comes back
  EXPECT_EQ(S.ColumnIncrement, 9);  // the hidden field comes back as it was given
  EXPECT_EQ(S.DataColumn, 6);
  // The unchecked first-row box sends its row back negated, 12 becoming -12; the checked last-row
  // box sends 40 as it is.
  EXPECT_EQ(S.FirstRow, -12);
  EXPECT_EQ(S.LastRow, 40);

  // The next import shows what was chosen; Cancel keeps it all.
  int data = 0, first = 0, firstOn = -1;
  // The second run shows the stored -12 as 12 with its box off; Cancel then drops the typed
  // easting and box, leaving S untouched.
  script->answerDialog(182, Cancel, [&] {
    data = field(182, 1283).value;
    first = field(182, 1047).value;
    firstOn = field(182, 1046).value;
    set(182, 1275, "1");
    set(182, 1046, "1");
  });
  xyzColumns(S, "a.XYZ", "Grav", 1, lines, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(data, 6);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(firstOn, 0);
  EXPECT_EQ(S.EastingColumn, 7);
  EXPECT_EQ(S.FirstRow, -12);
}

TEST_F(ColumnChoice, LabelsAndShownFieldsFollowTypeAndSensorMode) {
  writeFile("a.XYZ", "1 2 3\n");
  struct Case {
    const char* code;
    INTEGER mode;
    const char* dataLabel;
    const char* elevLabel;
    int sixthState, vlfState;
  } cases[] = {
      {"Grav", 1, "Column for Grav:", "Column for Elevation:", 3, 3},
      {"GMag", 2, "Column for Grav:", "Column for Elevation:", 3, 3},
      {"Mag ", 3, "Column for Mag:", "Col for Sensor Height:", 1, 3},
      {"Mag ", 4, "Column for Mag:", "Col for Sensor Elev:", 1, 3},
      {"VLF ", 5, "Col for Tilt Angle:", "Col for Sensor Elev:", 1, 1},
  };
  // Each case opens a new dialog with fresh settings, so one case's answers cannot carry into the
  // next.
  for (const Case& c : cases) {
    std::string dataLabel, elevLabel;
    int sixthLabel = 0, sixth = 0, percent = 0, ppm = 0;
    script->answerDialog(182, OK, [&] {
      dataLabel = field(182, 1282).text;
      elevLabel = field(182, 1278).text;
      sixthLabel = field(182, 1244).state;
      sixth = field(182, 1245).state;
      percent = field(182, 1335).state;
      ppm = field(182, 1098).state;
    });
    Settings S;
    INTEGER lines = 0;
    int status = 99;
    xyzColumns(S, "a.XYZ", c.code, c.mode, lines, status);
    EXPECT_EQ(dataLabel, c.dataLabel) << c.code << c.mode;
    EXPECT_EQ(elevLabel, c.elevLabel) << c.code << c.mode;
    EXPECT_EQ(sixthLabel, c.sixthState) << c.code << c.mode;
    EXPECT_EQ(sixth, c.sixthState) << c.code << c.mode;
    EXPECT_EQ(percent, c.vlfState) << c.code << c.mode;
    EXPECT_EQ(ppm, c.vlfState) << c.code << c.mode;
  }
}

TEST_F(ColumnChoice, EmptyAndMissingFiles) {
  writeFile("empty.XYZ", "");
  Settings S;
  std::string preview = "x";
  // The message box is queued before the dialog because the empty-file message comes first, before
  // the dialog opens.
  script->answerBox(1);
  script->answerDialog(182, OK, [&] { preview = field(182, 1043).text; });
  INTEGER lines = -1;
  int status = 99;
  xyzColumns(S, tempDir().string() + "/empty.XYZ", "Grav", 1, lines, status);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "FILE HAS NO LENGTH:empty.XYZ");
  // The message set status, but the OK that follows resets it to 0 and the line count to 0.
  EXPECT_EQ(status, 0);  // OK clears what the message set
  EXPECT_EQ(lines, 0);
  EXPECT_TRUE(preview.empty() || preview == " ");

  // A missing file gives two messages, no length and then cannot open, and no dialog, so status
  // stays -1 and the easting keeps 4.
  script->answerBox(1);
  script->answerBox(1);
  S.EastingColumn = 4;
  xyzColumns(S, "nothing.XYZ", "Grav", 1, lines, status);
  ASSERT_EQ(script->boxes.size(), 3u);
  EXPECT_EQ(script->boxes[1].message, "FILE HAS NO LENGTH:nothing.XYZ");
  EXPECT_EQ(script->boxes[2].message, "CANNOT OPEN FILE: nothing.XYZ");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(S.EastingColumn, 4);
  // Only the empty-file run opened a dialog; the missing file opened none.
  EXPECT_EQ(script->modalDialogs.size(), 1u);  // no dialog for a file that cannot be read
}

// Dialog 151 reads scatter columns and 147 the regional columns; both write back through the same
// reference arguments as dialog 182.
TEST_F(ColumnChoice, ScatterAndRegionalMembers) {
  writeFile("s.DAT", "X Y Z GRAV\n1 2 3 4\n5 6 7 8");
  Settings S;
  S.TopoScatter = 8;
  int topoState = 0;
  std::string dataLabel;
  script->answerDialog(151, OK, [&] {
    topoState = field(151, 1245).state;
    dataLabel = field(151, 1282).text;
    set(151, 1275, "3");
  });
  INTEGER lines = 0;
  int status = 99;
  GetScatterCols(S.EastingScatter, S.NorthingScatter, S.ElevationScatter, S.DataScatter, S.TopoScatter, S.FirstRow,
                 S.LastRow, "s.DAT", "Mag ", lines, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines, 2);
  // For Mag the topography column field is hidden, yet TopoScatter keeps its 8 after OK.
  EXPECT_EQ(topoState, 3);
  EXPECT_EQ(dataLabel, "Column for Mag:");
  EXPECT_EQ(S.EastingScatter, 3);
  EXPECT_EQ(S.TopoScatter, 8);

  // skip starts at 0, which the dialog shows; the typed 2 comes back through it.
  INTEGER skip = 0;
  int shownSkip = -1;
  std::string preview;
  script->answerDialog(147, OK, [&] {
    shownSkip = field(147, 1225).value;
    preview = field(147, 1043).text;
    set(147, 1226, "4");
    set(147, 1225, "2");
  });
  GetColsRegional(S.SpaceColumn, S.ModelResistColumn, skip, S.FirstRow, S.LastRow, "s.DAT", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shownSkip, 0);
  // The preview keeps the file's own LF line ends and adds none after the last line.
  EXPECT_EQ(preview, "X Y Z GRAV\n1 2 3 4\n5 6 7 8");
  EXPECT_EQ(S.SpaceColumn, 1);
  EXPECT_EQ(S.ModelResistColumn, 4);
  EXPECT_EQ(skip, 2);

  // Cancel discards the typed 9 and leaves the columns set by the previous OK.
  script->answerDialog(147, Cancel, [] { set(147, 1227, "9"); });
  GetColsRegional(S.SpaceColumn, S.ModelResistColumn, skip, S.FirstRow, S.LastRow, "s.DAT", status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(S.SpaceColumn, 1);
}
