// The keyboard in the grid dialogs: what is typed right after a click goes
// into the clicked cell, and Enter presses the button that has the keyboard.
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileDataEditor.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "support/ProfileBuilder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace korveld;
using kit::qt::dialogWidget;
using kit::qt::fieldWidget;

class GridKeys : public qttest::MapWindowTest {};

using qttest::keyboard;
using qttest::runningModal;

bool active(int dialog) {
  QWidget* w = dialogWidget(dialog);
  return w && w->isVisible() && w->isActiveWindow();
}

// The field id of the widget W of a dialog.
int fieldOf(QWidget* w) { return w->property("kitField").toInt(); }

// Once dialog DIALOG is up: clicks the cell (COLUMN, ROW) of its grid GRID
// and at once, without a pause, types KEYS to whatever has the keyboard, key
// by key as a user does; then clicks OK.
void clickTypeAndOk(int dialog, int grid, int column, int row, const char* keys, bool& ran) {
  qttest::when([dialog] { return active(dialog); }, [=, &ran] {
    ran = true;
    auto* view = dynamic_cast<QTableView*>(fieldWidget(dialog, grid));
    auto* ok = dynamic_cast<QPushButton*>(fieldWidget(dialog, 1));
    ASSERT_TRUE(view && ok);
    const QModelIndex cell = view->model()->index(row - 1, column - 1);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
    for (const char* k = keys; *k; ++k) QTest::keyClick(keyboard(), *k);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
}

// A gravity profile of three stations with data -11.25, -10.25, -9.25.
Profile threeStations() {
  Profile P;
  P.PNAME = "LINE 12";
  P.DTYPE = "Gravity Data";
  P.XUNIT = "M";
  P.ZUNIT = "M";
  P.SENSMODE = 1;
  P.NSTAT = 3;
  P.NCOMP = 1;
  int istat = 0;
  AllocProfileArrays(P, istat);
  P.MODEL.NTOPO = 3;
  EXPECT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true));
  for (int i = 1; i <= 3; ++i) {
    P.PLINEAST(i) = 431250.0f + 50.0f * i;
    P.PLINNORT(i) = 6120400.0f;
    P.PLINSTAT(i) = 50.0f * i;
    P.MODEL.ZTOPO(i) = 212.0f;
    P.PLINELEV(i) = 212.0f;
    P.PLINDAT(i, 1) = -12.25f + i;
  }
  return P;
}

// Two bodies of a gravity model, of densities 2.38 and 2.6.
Model twoBodies() {
  Model m = build::makeModel({build::block({{100, -50}, {300, -50}, {200, -250}}, 2.38f),
                              build::block({{500, -80}, {700, -80}, {600, -400}}, 2.6f)});
  m.DBKG = 2.67f;
  return m;
}

// A cell clicked and typed into at once, whether it was the current cell
// (its editor then waits out the double-click time) or another: the typed
// value lands in that cell, the rows around it keep theirs. Every following
// row of the data starts with "-" and body 2's density with "2", as what is
// typed does.
TEST_F(GridKeys, TypingRightAfterAClickEditsTheClickedCell) {
  for (const bool clickedCurrent : {true, false}) {
    SCOPED_TRACE(clickedCurrent ? "the current cell clicked" : "another cell clicked");
    {
      // Station 2's data: column 6.
      Profile P = threeStations();
      GridEditorMemory memory;
      memory.column = clickedCurrent ? 6 : 4;
      memory.row = clickedCurrent ? 2 : 3;
      bool ran = false;
      clickTypeAndOk(137, 1111, 6, 2, "-1.7", ran);
      int cancel = 99;
      EditProfileData(P, memory, cancel);
      EXPECT_TRUE(ran);
      EXPECT_EQ(cancel, 0);
      EXPECT_FLOAT_EQ(P.PLINDAT(1, 1), -11.25f);
      EXPECT_FLOAT_EQ(P.PLINDAT(2, 1), -1.7f);
      EXPECT_FLOAT_EQ(P.PLINDAT(3, 1), -9.25f);
    }
    {
      // Body 1's density: column 2.
      Model m = twoBodies();
      GridEditorMemory memory;
      memory.column = clickedCurrent ? 2 : 4;
      memory.row = clickedCurrent ? 1 : 2;
      bool ran = false, cancel = true;
      clickTypeAndOk(105, 1106, 2, 1, "2.9", ran);
      EditModelParams(m, true, memory, cancel);
      EXPECT_TRUE(ran);
      EXPECT_FALSE(cancel);
      EXPECT_FLOAT_EQ(m.DENS(1), 2.9f);
      EXPECT_FLOAT_EQ(m.DENS(2), 2.6f);
    }
  }
}

// Enter presses the button that has the keyboard, the dialog's default or
// not; the default keeps Enter in the other fields, and a dialog without
// one takes Enter in a field for nothing (Escape then cancels it), also
// after a button had the keyboard. In the
// regional field's grid a value is typed into a cell first and Enter there
// takes the cell and presses no button: OK keeps the value, Cancel not.
TEST_F(GridKeys, EnterPressesTheButtonThatHasTheKeyboard) {
  struct Case {
    const char* name;
    int dialog;
    int focus;  // the field given the keyboard
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> pressed;  // the buttons Enter pressed
  } cases[] = {
      {"regional, OK", 146, 1, Qt::Key_Return, Qt::NoModifier, {1}},
      {"regional, OK, keypad Enter", 146, 1, Qt::Key_Enter, Qt::KeypadModifier, {1}},
      {"regional, Cancel", 146, 2, Qt::Key_Return, Qt::NoModifier, {2}},
      {"background, default OK, Cancel", 128, 2, Qt::Key_Return, Qt::NoModifier, {2}},
      {"background, default OK, its field", 128, 1068, Qt::Key_Return, Qt::NoModifier, {1}},
      {"model parameters, no default, a field", 105, 1068, Qt::Key_Return, Qt::NoModifier, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool grid = c.dialog == 146;
    std::vector<int> pressed;
    bool cellTakenAlone = false;
    qttest::when([&] { return runningModal(c.dialog); }, [&] {
      for (QPushButton* b : dialogWidget(c.dialog)->findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::clicked, b, [&pressed, b] { pressed.push_back(fieldOf(b)); });
      if (grid) {
        auto* view = dynamic_cast<QTableView*>(fieldWidget(146, 1219));
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 2));  // the second point's value
        for (const char* k = "123.5"; *k; ++k) QTest::keyClick(keyboard(), *k);
        QTest::keyClick(keyboard(), Qt::Key_Return);
        QTest::qWait(10);  // the editor closes after its key
        const kit::GridCell* cell = kit::findDialog(146)->field(1219)->grid.find(3, 2);
        cellTakenAlone = runningModal(146) && pressed.empty() && !view->findChild<QLineEdit*>() && cell &&
                         cell->text == "123.5";
      }
      // On its way the keyboard passes Cancel, which keeps no hold on Enter.
      fieldWidget(c.dialog, 2)->setFocus(Qt::TabFocusReason);
      fieldWidget(c.dialog, c.focus)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(keyboard(), c.key, c.modifiers);
      // Where Enter pressed nothing, the dialog is cancelled.
      if (pressed.empty()) QTest::keyClick(dialogWidget(c.dialog), Qt::Key_Escape);
    });
    Model m = twoBodies();
    Profile p;
    p.NREG = 3;
    const float xs[] = {0, 500, 1000}, ys[] = {1.5f, 2.5f, 2.0f};
    for (int i = 1; i <= 3; ++i) {
      p.REGX(i) = xs[i - 1];
      p.REGY(i) = ys[i - 1];
    }
    GridEditorMemory memory;
    bool cancel = false;
    if (c.dialog == 146) EditRegional(p, memory, cancel);
    else if (c.dialog == 128) EditBackground(m, true, memory.place, cancel);
    else EditModelParams(m, true, memory, cancel);
    EXPECT_EQ(pressed, c.pressed);
    const bool ok = c.pressed == std::vector<int>{1};
    EXPECT_EQ(cancel, !ok);
    if (grid) {
      EXPECT_TRUE(cellTakenAlone);
      EXPECT_FLOAT_EQ(p.REGY(2), ok ? 123.5f : 2.5f);
    }
  }
}

}  // namespace
