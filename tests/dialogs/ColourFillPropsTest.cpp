// The colour-fill properties dialog: what it shows, OK and Cancel, the
// autoscale button, the bounds of the raster size and a range that cannot be
// used.
#include "dialogs/ColourFillProps.h"

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <string>
#include <vector>

using namespace korveld;

namespace {

enum { Dialog = 102, GridX = 1008, GridY = 1009, From = 1010, To = 1011, Reverse = 1376, Autoscale = 1122 };
enum { Ok = 1, Cancel = 2 };

Model modelOf(float background, std::vector<float> densities) {
  Model m;
  m.NBOD = static_cast<INTEGER>(densities.size());
  m.DBKG = background;
  m.DENS.allocate(m.NBOD, 0.0f);
  for (INTEGER i = 1; i <= m.NBOD; ++i) m.DENS(i) = densities[i - 1];
  return m;
}

// The dialog's fields as the user sees them.
struct Shown {
  int x = -1, y = -1, reverse = -1;
  float from = -1, to = -1;
};
Shown readDialog() {
  Shown s;
  WDialogSelect(Dialog);
  WDialogGetInteger(GridX, s.x);
  WDialogGetInteger(GridY, s.y);
  WDialogGetReal(From, s.from);
  WDialogGetReal(To, s.to);
  WDialogGetCheckBox(Reverse, s.reverse);
  return s;
}

void type(int field, const std::string& text) { ASSERT_TRUE(kit::script::setFieldText(Dialog, field, text)); }

class ColourFillProps : public ScriptTest {
protected:
  Settings S;
  DialogPlace place;
  Model model = modelOf(2.67f, {2.2f, 2.9f});
};

TEST_F(ColourFillProps, OkStoresEveryFieldFromTheSettingsShown) {
  Shown shown;
  script->answerDialog(Dialog, Ok, [&] {
    shown = readDialog();
    type(GridX, "300");
    type(GridY, "200");
    type(From, "1.5");
    type(To, "3.25");
    type(Reverse, "1");
  });
  int cancel = 7;
  EditColorFillProps(model, S, place, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(shown.x, 150);
  EXPECT_EQ(shown.y, 75);
  EXPECT_FLOAT_EQ(shown.from, 0.0f);
  EXPECT_FLOAT_EQ(shown.to, 5.0f);
  EXPECT_EQ(shown.reverse, 0);
  EXPECT_EQ(S.ColorGridX, 300);
  EXPECT_EQ(S.ColorGridY, 200);
  EXPECT_FLOAT_EQ(S.FILLMIN, 1.5f);
  EXPECT_FLOAT_EQ(S.FILLMAX, 3.25f);
  EXPECT_TRUE(S.LREDTOBLUE);
}

TEST_F(ColourFillProps, CancelReadsNothingBack) {
  S.LREDTOBLUE = true;
  script->answerDialog(Dialog, Cancel, [&] {
    type(GridX, "300");
    type(From, "1.5");
    type(Reverse, "0");
  });
  int cancel = 7;
  EditColorFillProps(model, S, place, cancel);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(S.ColorGridX, 150);
  EXPECT_FLOAT_EQ(S.FILLMIN, 0.0f);
  EXPECT_TRUE(S.LREDTOBLUE);
}

TEST_F(ColourFillProps, AutoscaleShowsTheModelRangeAgainAndKeepsItOnCancel) {
  struct Case {
    const char* what;
    Model m;
    float lo, hi;
  } cases[] = {
      {"no bodies: the background alone", modelOf(2.67f, {}), 2.67f, 2.67f},
      {"background inside the densities", modelOf(2.67f, {2.9f, 2.2f}), 2.2f, 2.9f},
      {"background below them", modelOf(2.0f, {2.2f, 2.9f}), 2.0f, 2.9f},
      {"a missing density is skipped", modelOf(2.67f, {2.5f, 1.0e20f}), 2.5f, 2.67f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s;
    Shown again;
    script->answerDialog(Dialog, Autoscale, [] { type(GridX, "400"); });
    script->answerDialog(Dialog, Cancel, [&] { again = readDialog(); });
    int cancel = 7;
    EditColorFillProps(c.m, s, place, cancel);
    EXPECT_EQ(cancel, -1);
    EXPECT_FLOAT_EQ(again.from, c.lo);
    EXPECT_FLOAT_EQ(again.to, c.hi);
    EXPECT_EQ(again.x, 400) << "the other fields stay as the user left them";
    EXPECT_FLOAT_EQ(s.FILLMIN, c.lo);
    EXPECT_FLOAT_EQ(s.FILLMAX, c.hi);
    EXPECT_EQ(s.ColorGridX, 150);
  }
  EXPECT_EQ(script->modalDialogs.size(), 8u);
}

// The raster takes 25 to 2000 columns and 25 to 1500 rows: the bounds are
// taken, and a size outside them is refused with a message that names them;
// the settings keep their size when the user then cancels.
TEST_F(ColourFillProps, RasterSizeIsHeldToItsBounds) {
  struct Case {
    const char *x, *y;
    bool taken;
    const char* message;
  } cases[] = {
      {"25", "25", true, ""},
      {"2000", "1500", true, ""},
      {"10", "25", false, "Grid Size X: \"10\" is not a whole number from 25 to 2000."},
      {"2000", "1501", false, "Grid Size Y: \"1501\" is not a whole number from 25 to 1500."},
      {"25", "0", false, "Grid Size Y: \"0\" is not a whole number from 25 to 1500."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " x " + c.y);
    Settings s;
    const int x = s.ColorGridX, y = s.ColorGridY;
    script->boxes.clear();
    script->answerDialog(Dialog, Ok, [&] {
      type(GridX, c.x);
      type(GridY, c.y);
    });
    if (!c.taken) {
      script->answerBox(1);
      script->answerDialog(Dialog, Cancel);
    }
    int cancel = 7;
    EditColorFillProps(model, s, place, cancel);
    EXPECT_EQ(cancel, c.taken ? 0 : -1);
    EXPECT_EQ(s.ColorGridX, c.taken ? std::stoi(c.x) : x);
    EXPECT_EQ(s.ColorGridY, c.taken ? std::stoi(c.y) : y);
    ASSERT_EQ(script->boxes.size(), c.taken ? 0u : 1u);
    if (!c.taken) {
      EXPECT_EQ(script->boxes[0].message, c.message);
    }
    EXPECT_TRUE(script->scriptDone());
  }
}

// Letters in the range or the raster size, and a range that is empty or
// reversed, are put right in the same dialog: each OK is refused with a
// message, the fields stay as typed, and the settings change only with the
// OK that is taken. The fill stays usable afterwards.
TEST_F(ColourFillProps, UnusableRangeOrSizeIsPutRightInTheSameDialog) {
  S.FILLMIN = 2.0f;
  S.FILLMAX = 3.0f;
  std::vector<std::string> seen;
  auto ok = [&](std::vector<std::pair<int, std::string>> typing) {
    script->answerDialog(Dialog, Ok, [this, &seen, typing] {
      std::string from;
      WDialogSelect(Dialog);
      WDialogGetString(From, from);
      seen.push_back(from);
      for (auto& [field, text] : typing) type(field, text);
    });
  };
  ok({{From, "x1y"}});
  script->answerBox(1);
  ok({{From, "2.5"}, {To, "2.5"}});  // empty
  script->answerBox(1);
  ok({{To, "1.5"}});                 // reversed
  script->answerBox(1);
  ok({{GridX, "40a"}, {To, "3.5"}});
  script->answerBox(1);
  ok({{GridX, "40"}});
  int cancel = 7;
  EditColorFillProps(model, S, place, cancel);
  ASSERT_EQ(script->boxes.size(), 4u);
  EXPECT_EQ(script->boxes[0].message, "Range from: \"x1y\" is not a number.");
  EXPECT_EQ(script->boxes[0].caption, "Color Fill Properties");
  EXPECT_EQ(script->boxes[1].message, "The fill range is empty or reversed:\n\"Range from\" must be less than \"to\"");
  EXPECT_EQ(script->boxes[2].message, script->boxes[1].message);
  EXPECT_EQ(script->boxes[3].message, "Grid Size X: \"40a\" is not a whole number from 25 to 2000.");
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "x1y", "2.5", "2.5", "2.5"})) << "each showing keeps the typing";
  EXPECT_EQ(cancel, 0);
  EXPECT_FLOAT_EQ(S.FILLMIN, 2.5f);
  EXPECT_FLOAT_EQ(S.FILLMAX, 3.5f);
  EXPECT_EQ(S.ColorGridX, 40);
  EXPECT_LT(S.FILLMIN, S.FILLMAX);
}

}  // namespace
