// The message loop's own handlers on a running shell: the profile selector
// with the keep-changes question, keys, push buttons, close boxes, the
// filter of the pick modes, the hint panel and the menu states by mode.
#include "app/ShellFixture.h"

#include "app/CommandDispatch.h"
#include "app/HelpFile.h"
#include "app/MenuState.h"
#include "kit/Resources.h"

#include <fstream>
#include <set>

namespace shelltest {
namespace {

class EventLoop : public Shell {
protected:
  void startWithDatabase() {
    writeDatabase("SURVEY");
    start({"SURVEY.KRV"});
    // ASSERT_EQ inside a void helper only ends the helper, so a start that leaves a profile other
    // than 2 current still lets the calling test run on; its later checks then fail as well.
    ASSERT_EQ(app->ICURPROF, 2);
  }
};

TEST_F(EventLoop, TheSelectorMakesTheChosenProfileCurrent) {
  startWithDatabase();
  choose(1);  // "no profile selected"
  EXPECT_EQ(app->ICURPROF, 0);
  EXPECT_FALSE(windowOpen(1));
  EXPECT_TRUE(selectorShown());
  // The selector list is offset by one from the profile index: entry 1 is "no profile selected",
  // so entry n+1 stands for profile n, and choosing entry 4 makes profile 3 current.
  EXPECT_EQ(selectorEntry(), 1);
  choose(4);  // none current: no question
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_EQ(app->ICURPROF, 3);
  EXPECT_EQ(title(1), "Profile: [EAST LINE]");
  EXPECT_EQ(app->WP.PNAME, "EAST LINE");
  // A profile just made current counts as unchanged, which is why the next choice asks no
  // keep-changes question.
  EXPECT_TRUE(app->WP.LUNCHANGED);
  EXPECT_EQ(selectorEntry(), 4);
  choose(2);  // unchanged working profile: no question either
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_EQ(title(1), "Profile: [NORTH LINE]");
}

TEST_F(EventLoop, TheSelectorOffersToKeepTheChangesOfTheProfileItLeaves) {
  // Yes stores the edit into profile 2 and moves on to 3; No drops it and moves on; Cancel stays
  // on 2. Only after Yes does the list differ from what is stored, so LSAVED is false just then.
  struct Case {
    int answer;
    int current;
    const char* kept;
  } cases[] = {
      {Yes, 3, "edited"},
      {No, 3, "survey 2012"},
      {CancelButton, 2, "survey 2012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case restarts from the freshly written database, so an edit kept by an earlier answer
    // cannot leak into the next case.
    app.reset();
    startWithDatabase();
    app->WP.DSOURCE = "edited";
    app->WP.LUNCHANGED = false;
    // The answer is queued before the choice because the question comes up inside choose.
    script->answerDialog(SaveDialog, c.answer);
    choose(4);
    EXPECT_EQ(app->ICURPROF, c.current);
    EXPECT_EQ(app->PL.PROFILES(2).DSOURCE, c.kept);
    EXPECT_EQ(selectorEntry(), c.current + 1) << "the list shows the current profile";
    EXPECT_EQ(title(1), c.current == 3 ? "Profile: [EAST LINE]" : "Profile: [SOUTH LINE]");
    EXPECT_EQ(app->PL.LSAVED, c.answer != Yes);
  }
  // "no profile selected" with changes, answered No: the window closes.
  app->WP.LUNCHANGED = false;
  script->answerDialog(SaveDialog, No);
  choose(1);
  EXPECT_EQ(app->ICURPROF, 0);
  EXPECT_FALSE(windowOpen(1));
}

TEST_F(EventLoop, TheProfileWindowsCloseBoxEndsTheCurrentProfile) {
  startWithDatabase();
  app->WP.LUNCHANGED = false;
  // A pick mode is set so the close must also end it; pickModeOn is checked after the close is
  // accepted.
  app->mode = Mode::LDIGMODE;
  // Cancel at the question keeps both the profile and its window.
  script->answerDialog(SaveDialog, CancelButton);
  closeBox(1);
  EXPECT_EQ(app->ICURPROF, 2);
  EXPECT_TRUE(windowOpen(1));

  script->answerDialog(SaveDialog, No);
  closeBox(1);
  EXPECT_EQ(app->ICURPROF, 0);
  EXPECT_FALSE(windowOpen(1));
  EXPECT_FALSE(app->pickModeOn());
  EXPECT_EQ(selectorEntry(), 1);
  // With the window gone, no profile window is recorded.
  EXPECT_EQ(app->IWINPROF, -1);
  // The window reopens where it was, at the same size.
  const int w = app->S.ProfLineW, h = app->S.ProfLineH;
  choose(3);
  EXPECT_EQ(app->S.ProfLineH, h);
  closeBox(1);
  EXPECT_EQ(app->S.ProfLineW, w);
  EXPECT_EQ(app->S.ProfLineH, h);
}

TEST_F(EventLoop, AProfileWindowClosedMaximisedKeepsItsNormalPlacement) {
  startWithDatabase();
  closeBox(1);
  const Settings before = app->S;
  // With the stored state set to 2, the window reopens in that state, and closing it keeps the
  // placement saved before rather than the maximised one.
  app->S.ProfLineState = 2;
  choose(3);
  EXPECT_EQ(KitWindowInfo(9), 2);
  closeBox(1);
  EXPECT_EQ(app->S.ProfLineState, 2);
  EXPECT_EQ(app->S.ProfLineX, before.ProfLineX);
  EXPECT_EQ(app->S.ProfLineY, before.ProfLineY);
  EXPECT_EQ(app->S.ProfLineW, before.ProfLineW);
  EXPECT_EQ(app->S.ProfLineH, before.ProfLineH);
}

TEST_F(EventLoop, KeysToggleTheViewSwitchesWithOrWithoutAProfileWindow) {
  startWithDatabase();
  const bool lock = app->S.LVIEWLOCK, labels = app->S.LVLabels;
  // The second argument of key is the window the key comes from; 'B' below uses the default.
  key('l', 1);
  EXPECT_EQ(app->S.LVIEWLOCK, !lock);
  EXPECT_EQ(item(1, CMD_VIEW_LOCKS).checked, !lock);
  key('B');
  EXPECT_EQ(app->S.LVLabels, !labels);
  key('x');  // no switch
  choose(1);
  // The error count is taken before the key, so toggling with no profile window open must raise no
  // kit error.
  const int errors = kit::state().errorCount;
  const bool fill = app->S.LCOLFILL;
  key('C');
  EXPECT_EQ(app->S.LCOLFILL, !fill);
  EXPECT_FALSE(windowOpen(1));
  EXPECT_EQ(kit::state().errorCount, errors) << kit::state().lastError;
}

TEST_F(EventLoop, APickModeTakesOnlyTheProfileWindowsKeysCommandsAndMouse) {
  startWithDatabase();
  app->mode = Mode::LDIGMODE;
  const bool vert = app->S.LVIEWVERT;
  // In a pick mode, keys and commands from the map window (0) are dropped, while those from the
  // profile window (1) pass.
  key('V', 0);
  EXPECT_EQ(app->S.LVIEWVERT, vert);
  command(CMD_KEY_DATA, 0);  // Key Data from the map: dropped
  EXPECT_EQ(boxes(), 0u);
  key('V', 1);
  EXPECT_EQ(app->S.LVIEWVERT, !vert);
  // The refusal box is answered ahead of time; without an answer the command would wait on it.
  script->answerBox(1);
  command(CMD_KEY_DATA, 1);
  EXPECT_EQ(lastBox(), "DATA KEYING IS DISABLED");
  // A field change always passes: the selector still works.
  choose(1);
  EXPECT_EQ(app->ICURPROF, 0);
}

TEST_F(EventLoop, CancelOfAModelessDialogEndsThePickModes) {
  startWithDatabase();
  for (Mode m : {Mode::LLEADMODE, Mode::LSPLIT, Mode::LDIGMODE}) {
    app->mode = m;
    app->DIG.DIGLAYER = true;
    app->DIG.NDIG = 3;
    // Back Up in dialog 121 removes one point, so NDIG goes from 3 to 2.
    button(1247, 121);  // Back Up
    EXPECT_EQ(app->DIG.NDIG, 2);
    // Button 2 of dialog 121 ends the mode, the digitising layer and all points, for each of the
    // three modes.
    button(2, 121);
    EXPECT_FALSE(app->mode != Mode::NONE || app->DIG.DIGLAYER);
    EXPECT_EQ(app->DIG.NDIG, 0);
  }
  // Dialog 117's button 8 ends the follow and lead modes, and dialog 119's button 1380 ends the
  // pair modes.
  for (Mode m : {Mode::LFOLLOWMODE, Mode::LLEADMODE}) {
    app->mode = m;
    button(8, 117);
    EXPECT_EQ(app->mode, Mode::NONE);
  }
  for (Mode m : {Mode::LPAIRMODE, Mode::LPAIRLINE}) {
    app->mode = m;
    button(1380, 119);
    EXPECT_EQ(app->mode, Mode::NONE);
  }
}

TEST_F(EventLoop, TheVertexInsertionDialogSetsTheInsertionOptions) {
  startWithDatabase();
  WDialogLoad(121);
  // Sets the field's text, then sends the field-changed message the loop would get, with WIN the
  // dialog and VALUE2 the field. The ASSERT only returns from the lambda.
  auto change = [&](int field, const char* value) {
    ASSERT_TRUE(kit::script::setFieldText(121, field, value));
    KitMessage m;
    m.WIN = 121;
    m.VALUE2 = field;
    handle(KitFieldChanged, m);
  };
  // Setting field 1348 chooses insertion mode 3 with snap and snap lock on; field 1349 chooses
  // mode 1 and turns both off.
  change(1348, "1");
  EXPECT_EQ(app->INSMODE, 3);
  EXPECT_TRUE(app->LSNAP && app->LSNAPLOCK);
  change(1349, "1");
  EXPECT_EQ(app->INSMODE, 1);
  EXPECT_FALSE(app->LSNAP || app->LSNAPLOCK);
  change(1249, "1");
  EXPECT_EQ(app->S.IILLEGAL, 2);
  change(1121, "1");
  EXPECT_FALSE(app->LFREEX);
  EXPECT_TRUE(app->LFREEZ);
}

TEST_F(EventLoop, TheHintPanelGoesAtTheFirstKeyCommandReleaseOrFieldChange) {
  start();
  ASSERT_TRUE(dialogShown(HINTDLG));
  // A default message is enough; only the message kind matters for the hint panel.
  KitMessage press;
  handle(KitMouseButDown, press);
  handle(KitMouseMove, press);
  EXPECT_TRUE(dialogShown(HINTDLG));
  handle(KitMouseButUp, press);
  EXPECT_EQ(kit::findDialog(HINTDLG), nullptr);
  EXPECT_FALSE(app->LHINTSHOWN);
}

TEST_F(EventLoop, MenuStatesFollowTheModes) {
  startWithDatabase();
  // Map modes: Zoom before Line Projection before Polygon Point and Click.
  struct Case {
    bool zoom, line, pick;
    // Only the highest mode on keeps its check, and the lower ones are switched off. In the first
    // row, for example, only Zoom stays checked, LPOLYLINE becomes false and the mode leaves
    // LPOLYPICK.
    bool zoomChecked, lineChecked, pickChecked;
  } cases[] = {
      {true, true, true, true, false, false},
      {false, true, true, false, true, false},
      {false, false, true, false, false, true},
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    app->S.LZOOM = c.zoom;
    app->S.LPOLYLINE = c.line;
    app->mode = c.pick ? Mode::LPOLYPICK : Mode::NONE;
    // The map window is selected first, since its menu (window 0) is the one read back.
    KitSelectWindow(0);
    MapModeChecks(*app, app->S);
    EXPECT_EQ(item(0, CMD_ZOOM).checked, c.zoomChecked);
    EXPECT_EQ(item(0, CMD_LINE_PROJECTION).checked, c.lineChecked);
    EXPECT_EQ(item(0, CMD_POLYGON_PICK).checked, c.pickChecked);
    EXPECT_EQ(app->S.LPOLYLINE, c.lineChecked);
    EXPECT_EQ(app->mode == Mode::LPOLYPICK, c.pickChecked);
  }
  // After the last case all three modes are off, so Line Projection alone turns on.
  command(CMD_LINE_PROJECTION);
  EXPECT_TRUE(item(0, CMD_LINE_PROJECTION).checked && !item(0, CMD_POLYGON_PICK).checked);
  command(CMD_POLYGON_PICK, 1);  // from the profile window the checks are still the map's
  EXPECT_TRUE(item(0, CMD_POLYGON_PICK).checked && !item(0, CMD_LINE_PROJECTION).checked);
  EXPECT_TRUE(app->mode == Mode::LPOLYPICK && !app->S.LPOLYLINE);

  // A pick mode greys both windows' menus and the selector's list.
  DisableMenusForMode(*app);
  for (int id : {SUBMENU_FILE, SUBMENU_EDIT, SUBMENU_VIEW, SUBMENU_HELP, CMD_NEW_PROFILE, CMD_OPEN, CMD_IMPORT_DATA, CMD_SAVE, CMD_PRINT, CMD_ZOOM, CMD_LAST_ZOOM, CMD_UNZOOM, CMD_PLOT_COLOURS,
                 CMD_VIEW_PROPERTIES, CMD_HELP_CONTENTS})
    EXPECT_FALSE(item(0, id).enabled) << id;
  for (int id : {SUBMENU_FILE, SUBMENU_EDIT, SUBMENU_VIEW, SUBMENU_CALCULATE, SUBMENU_HELP, CMD_SAVE, CMD_PRINT, CMD_EDIT_DATA, CMD_ZOOM, CMD_LAST_ZOOM, CMD_UNZOOM_DATA, CMD_UNZOOM_MODEL, CMD_PLOT_COLOURS,
                 CMD_VIEW_PROPERTIES, CMD_FORWARD, CMD_SINGLE_ITERATION, CMD_MULTIPLE_ITERATIONS, CMD_HELP_CONTENTS})
    EXPECT_FALSE(item(1, id).enabled) << id;
  // The selector's list field in dialog 186 is greyed (state 0) during the pick mode and restored
  // to 1 after it.
  EXPECT_EQ(kit::findDialog(186)->field(1289)->state, 0);
  EnableMenusAfterMode(*app);
  EXPECT_TRUE(item(0, CMD_HELP_CONTENTS).enabled && item(1, CMD_MULTIPLE_ITERATIONS).enabled);
  EXPECT_EQ(kit::findDialog(186)->field(1289)->state, 1);
  // Re-enabling leaves the profile window as the current kit window.
  EXPECT_EQ(kit::state().currentWindow, 1);

  // The profile window's Zoom check follows the zoom mode only while it is open.
  app->S.LZOOM = true;
  KitSelectWindow(1);
  ProfileZoomCheck(*app, app->S);
  EXPECT_TRUE(item(1, CMD_ZOOM).checked);
  // Choosing entry 1 closes the profile window; after that the map's Zoom check must not follow
  // the profile zoom update.
  choose(1);
  KitSelectWindow(0);
  const bool mapZoom = item(0, CMD_ZOOM).checked;
  ProfileZoomCheck(*app, app->S);
  EXPECT_EQ(item(0, CMD_ZOOM).checked, mapZoom);
}

TEST_F(EventLoop, EveryMenuToolbarAndPopupCommandIsRouted) {
  const auto& lib = kit::res::library();
  std::set<int> subMenus, items;
  // std::function is needed so the lambda can call itself for nested pop-ups; pop-ups with id 0
  // are walked but not recorded.
  std::function<void(const std::vector<kit::res::MenuItem>&)> walk = [&](const auto& list) {
    for (const kit::res::MenuItem& it : list) {
      if (it.kind == kit::res::MenuItem::Kind::Popup) {
        if (it.id != 0) subMenus.insert(it.id);
        walk(it.children);
      } else if (it.kind == kit::res::MenuItem::Kind::Item) {
        items.insert(it.id);
      }
    }
  };
  for (const auto& [id, menu] : lib.menus) walk(menu.items);
  for (int tb : {MAP_TOOLBAR, PROFILE_TOOLBAR})
    for (const kit::res::ToolbarButton& b : lib.toolbar(tb)->buttons)
      if (b.id != 0) items.insert(b.id);
  // Guards against an empty resource library, which would let every later loop pass with nothing
  // checked.
  ASSERT_GT(items.size(), 140u);
  // Every item is built: it has its route in the table (2, Cancel of the
  // label pop-up, closes the menu and has none).
  for (int id : items) EXPECT_EQ(IsRoutedCommand(id), id != 2) << NameOfIdentifier(id);
  // A sub-menu's identifier has no handler, unless a button repeats it
  // (CMD_NEW_PROFILE, File > New > Profile and the toolbar's Create New Profile).
  for (int id : subMenus) {
    if (items.count(id)) continue;
    EXPECT_FALSE(IsRoutedCommand(id)) << id;
  }
  // The reverse check: a routed command that no menu or toolbar shows is reported.
  for (int id : RoutedCommands()) EXPECT_TRUE(items.count(id)) << id << " is in no menu";
}

TEST_F(EventLoop, ToolbarButtonsOpenTheirPopupsAndHelpNamesItsFile) {
  start();
  KitMessage m;
  m.VALUE1 = CMD_NEW_PROFILE;
  m.X = 120;
  // A negative Y is passed to the popup unchanged, as the stored position shows.
  m.Y = -300;
  handle(KitMenuSelect, m);
  ASSERT_FALSE(script->popups.empty());
  EXPECT_EQ(script->popups.back().menu, POPUP_NEW_PROFILE);
  EXPECT_EQ(script->popups.back().y, -300);
  command(CMD_IMPORT_DATA);
  EXPECT_EQ(script->popups.back().menu, POPUP_IMPORT);

  // With no help file beside the program, the box gives the path HelpFilePath builds.
  script->answerBox(1);
  command(CMD_HELP_CONTENTS);
  EXPECT_EQ(lastBox(), "HELP FILE NOT FOUND:\n" + HelpFilePath());

  // With the file in place but no browser to show it, the box names the file.
  const std::string oldProgram = kit::state().programPath;
  const std::string help = (tempDir() / "KORVELD.html").string();
  { std::ofstream(help) << "<html></html>"; }
  // HelpFilePath follows programPath, so pointing it into the temporary folder finds the file just
  // written there.
  kit::state().programPath = (tempDir() / "korveld").string();
  script->helpViewer = false;
  script->answerBox(1);
  command(CMD_HELP_CONTENTS);
  EXPECT_EQ(lastBox(), "No web browser could be started to show the help.\nThe help file is:\n" + help);
  // Restored by hand; a failed EXPECT above does not stop the test, so this line still runs.
  kit::state().programPath = oldProgram;

  // The About dialog is answered OK and must be gone once the command returns.
  script->answerDialog(114, OkButton);
  command(CMD_ABOUT);
  EXPECT_EQ(script->modalDialogs.back(), 114);
  EXPECT_EQ(kit::findDialog(114), nullptr);
}

}  // namespace
}  // namespace shelltest
