// Dialogs about what the profile window shows belong to that window and are
// placed by the rule for dialogs that edit a window's picture (place =
// beside: beside the window where the screen has room, else over its top
// right), so that the section stays in sight: Edit Geometry, the profile's
// Print Selection and printer dialog, and the density prompt at the Finish
// of digitising. The real backend's side of the rule is tested in
// tests/qt/QtDialogsTest.cpp.
#include "app/SurveyProfileFixture.h"

#include "app/ModelessDialogs.h"

#include <functional>

namespace shelltest {
namespace {

constexpr int GeometryDlg = 149, PrintDlg = 109, RealPrompt = 118, FINISH = 1088, CancelButton = 2;

class ProfileDialogPlaces : public SurveyProfileWindow {
protected:
  struct Shown {
    bool seen = false;
    int owner = -1, x = 0, y = 0;
    bool beside = false;
  };
  // What the kit was told about dialog ID when it was shown.
  static std::function<void()> look(int id, Shown& s) {
    return [id, &s] {
      const kit::Dialog* d = kit::findDialog(id);
      if (!d) return;
      s = {true, d->owner, d->x, d->y, d->t && d->t->beside};
    };
  }
  void click(REAL x, REAL z) {
    const Point p = at(x, z);
    move(p);
    press(p);
    release(p);
    script->wait(400);
    play();
  }
  void run(int id) {
    script->command(id, win);
    play();
  }
};

TEST_F(ProfileDialogPlaces, DialogsAboutTheProfileStandBesideItsWindow) {
  const struct {
    const char* what;
    std::function<void(Shown&)> open;
  } cases[] = {
      {"Edit Geometry",
       [this](Shown& s) {
         script->act("look", look(GeometryDlg, s));
         script->button(CancelButton, GeometryDlg);
         command(CMD_EDIT_GEOMETRY, win);
       }},
      {"File > Print",
       [this](Shown& s) {
         script->answerDialog(PrintDlg, CancelButton, look(PrintDlg, s));
         command(CMD_PRINT, win);
       }},
      {"density at Finish",
       [this](Shown& s) {
         run(CMD_NEW_BODY);
         for (const auto& [x, z] : {std::pair{7200.0f, -800.0f}, {7800.0f, -800.0f}, {7800.0f, -1600.0f}}) click(x, z);
         script->answerDialog(RealPrompt, CancelButton, look(RealPrompt, s));
         script->button(FINISH, VERTEX_INSERT_DLG);
         play();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    c.open(shown);
    EXPECT_TRUE(script->scriptDone());
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.owner, win);
    EXPECT_TRUE(shown.beside);
    EXPECT_EQ(shown.x, -1);  // the first showing: the kit's place for it
    EXPECT_EQ(shown.y, -1);
  }
  EXPECT_EQ(model().NBOD, 3);  // the cancelled density drops the new body

  // The printer dialog that follows Print Selection is the backend's own; it
  // is shown beside the profile window as well.
  script->answerDialog(PrintDlg, OkButton);
  script->cancelFile();
  command(CMD_PRINT, win);
  EXPECT_TRUE(script->scriptDone());
  EXPECT_EQ(script->printerWindow, win);
}

}  // namespace
}  // namespace shelltest
