// The keyboard in the grid dialogs: what is typed right after a click goes
// into the clicked cell, and Enter presses the button that has the keyboard.
#include "dialogs/BodyEditor.h"
#include "dialogs/ModelParams.h"
#include "dialogs/PlotColours.h"
#include "dialogs/ProfileDataEditor.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/TypedName.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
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

// A gravity profile of three stations 50 m apart at elevation 212, the
// sensor on the surface, with data -11.25, -10.25, -9.25.
Profile threeStations() {
  return build::ProfileBuilder("LINE 12")
      .stations({{50.0f, 212.0f}, {100.0f, 212.0f}, {150.0f, 212.0f}})
      .mapPoints([](int i, float) { return build::Pt{431250.0f + 50.0f * static_cast<float>(i), 6120400.0f}; })
      .data([](int i, int) { return -12.25f + static_cast<float>(i); })
      .then([](Profile& P) { P.SENSMODE = 1; })
      .build();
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
// not; the default keeps Enter in the other fields, and in a dialog without
// one Enter in a field (a line of text, a check box, a grid whose cell is
// not being typed into) presses OK, also after a button had the keyboard. In
// the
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
      {"model parameters, no default, a field", 105, 1068, Qt::Key_Return, Qt::NoModifier, {1}},
      {"model parameters, no default, keypad Enter", 105, 1068, Qt::Key_Enter, Qt::KeypadModifier, {1}},
      {"profile data, no default, the name", 137, 1026, Qt::Key_Return, Qt::NoModifier, {1}},
      {"profile data, no default, a check box", 137, 1041, Qt::Key_Return, Qt::NoModifier, {1}},
      {"body, no default, the density", 107, 1068, Qt::Key_Return, Qt::NoModifier, {1}},
      {"regional, no default, the grid", 146, 1219, Qt::Key_Return, Qt::NoModifier, {1}},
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
    if (c.dialog == 146) {
      EditRegional(p, memory, cancel);
    } else if (c.dialog == 128) {
      EditBackground(m, true, memory.place, cancel);
    } else if (c.dialog == 137) {
      Profile data = threeStations();
      int dataCancel = 99;
      EditProfileData(data, memory, dataCancel);
      cancel = dataCancel != 0;
    } else if (c.dialog == 107) {
      EditBody(m, 1, true, false, memory, cancel);
    } else {
      EditModelParams(m, true, memory, cancel);
    }
    EXPECT_EQ(pressed, c.pressed);
    const bool ok = c.pressed == std::vector<int>{1};
    EXPECT_EQ(cancel, !ok);
    if (grid) {
      EXPECT_TRUE(cellTakenAlone);
      EXPECT_FLOAT_EQ(p.REGY(2), ok ? 123.5f : 2.5f);
    }
  }
}

// The centre of the check box of CELL, where the style draws it.
QPoint checkBoxOf(QTableView* view, const QModelIndex& cell) {
  QStyleOptionViewItem o;
  o.initFrom(view->viewport());
  o.rect = view->visualRect(cell);
  o.features = QStyleOptionViewItem::HasCheckIndicator;
  o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view).center();
}

// A click on a check box makes its cell the current one, whichever cell was
// current before: a key typed next changes no number (a digit does nothing
// on a check cell, Space toggles it), and OK takes every value as it was
// but the box. In the profile data the station-1 datum was current, in the
// model parameters body 1's density.
TEST_F(GridKeys, AClickOnACheckBoxMakesItsCellCurrent) {
  struct Case {
    const char* what;
    int dialog, grid, row;  // the box clicked: the grid's last column, ROW
    const char* keys;       // typed at once after the click
    bool toggled;           // the box at OK, against before
  } cases[] = {
      {"profile data, station 3's mask, a digit", 137, 1111, 3, "5", true},
      {"profile data, station 2's mask, letters", 137, 1111, 2, "x1", true},
      {"model parameters, body 2's Free?, a digit then Space", 105, 1106, 2, "5 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool clicked = false, madeCurrent = false, stillModal = false;
    qttest::when([&] { return active(c.dialog); }, [&] {
      auto* view = dynamic_cast<QTableView*>(fieldWidget(c.dialog, c.grid));
      ASSERT_NE(view, nullptr);
      // The check column: the last one of the data editor, "Free?" (3) of
      // the model parameters.
      const int column = c.dialog == 137 ? view->model()->columnCount() : 3;
      const QModelIndex box = view->model()->index(c.row - 1, column - 1);
      const QVariant before = box.data(Qt::CheckStateRole);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxOf(view, box));
      clicked = box.data(Qt::CheckStateRole) != before;
      const kit::GridState& g = kit::findDialog(c.dialog)->field(c.grid)->grid;
      madeCurrent = view->currentIndex() == box && g.currentColumn == column && g.currentRow == c.row;
      for (const char* k = c.keys; *k; ++k) QTest::keyClick(keyboard(), *k);
      QTest::qWait(10);
      stillModal = runningModal(c.dialog);
      // A refusal of OK (a message over the dialog) fails the case and
      // cancels the dialog.
      qttest::when([&] { return qttest::messageShown() || !runningModal(c.dialog); }, [&] {
        QMessageBox* box = qttest::messageShown();
        if (!box) return;
        ADD_FAILURE() << "refused: " << box->text().toStdString();
        box->accept();
        qttest::when([&] { return runningModal(c.dialog); }, [&] {
          QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(c.dialog, 2)), Qt::LeftButton);
        });
      });
      QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(c.dialog, 1)), Qt::LeftButton);
    });
    if (c.dialog == 137) {
      Profile P = threeStations();
      const Profile before = threeStations();
      GridEditorMemory memory;
      memory.column = 6;
      memory.row = 1;
      int cancel = 99;
      EditProfileData(P, memory, cancel);
      EXPECT_EQ(cancel, 0);
      for (int i = 1; i <= 3 && cancel == 0; ++i) {
        EXPECT_EQ(P.PLINEAST(i), before.PLINEAST(i)) << "station " << i;
        EXPECT_EQ(P.PLINNORT(i), before.PLINNORT(i)) << "station " << i;
        EXPECT_EQ(P.PLINSTAT(i), before.PLINSTAT(i)) << "station " << i;
        EXPECT_EQ(P.PLINELEV(i), before.PLINELEV(i)) << "station " << i;
        EXPECT_EQ(P.PLINDAT(i, 1), before.PLINDAT(i, 1)) << "station " << i;
        EXPECT_EQ((P.PLINMASK(i, 1) & 1) != 0, i == c.row && c.toggled) << "station " << i;
      }
    } else {
      Model m = twoBodies();
      const Model before = twoBodies();
      GridEditorMemory memory;
      memory.column = 2;
      memory.row = 1;
      bool cancel = true;
      EditModelParams(m, true, memory, cancel);
      EXPECT_FALSE(cancel);
      for (int j = 1; j <= 2 && !cancel; ++j) {
        EXPECT_EQ(m.DENS(j), before.DENS(j)) << "body " << j;
        EXPECT_EQ(m.XTENT1(j), before.XTENT1(j)) << "body " << j;
        EXPECT_EQ(m.XTENT2(j), before.XTENT2(j)) << "body " << j;
        EXPECT_EQ(m.LVFIX(j), before.LVFIX(j) != (j == c.row && c.toggled)) << "body " << j;
      }
    }
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(madeCurrent);
    EXPECT_TRUE(stillModal);
  }
}

// Plot Colors on S: once it runs modally, KEYS acts on its body colour grid
// (1065), then OK is clicked. The dialog ends with OK, and was still modal
// after the keys.
void plotColoursWith(Settings& S, const std::function<void(QTableView*)>& keys) {
  enum { Dialog = 253, BodyGrid = 1065 };
  bool stillModal = false;
  qttest::when([] { return runningModal(Dialog); }, [&] {
    auto* view = dynamic_cast<QTableView*>(fieldWidget(Dialog, BodyGrid));
    ASSERT_NE(view, nullptr);
    keys(view);
    stillModal = runningModal(Dialog);
    QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(Dialog, 1)), Qt::LeftButton);
  });
  DialogPlace place;
  int cancel = 99;
  EditPlotColors(S, place, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(stillModal);
}

// The body colours of Plot Colors, a list in each cell. Up and Down move
// between rows, also from a cell whose list editor a click opened; a typed
// letter chooses the next colour starting with it but leaves it pending:
// Escape takes it back (the dialog stays), Enter takes it (the dialog
// stays), and OK then keeps what the cells hold.
TEST_F(GridKeys, AListCellMovesOnUpAndDownAndHoldsATypedLetterUntilItIsTaken) {
  enum { Dialog = 253, BodyGrid = 1065, LightCyan = 1, LightBlue = 4, LightGreen = 8, Yellow = 9, Brown = 10 };
  struct Case {
    const char* what;
    int row;                 // the row clicked (row 1 is current as the dialog opens)
    bool waitForEditor;      // the click opens the cell's list editor first
    std::vector<int> keys;   // typed after it
    int currentRow;          // the grid's current row after the keys
    bool editing;            // a list editor open after the keys
    int held, afterOk;       // the colour of ROW in the grid after the keys, and after OK
  } cases[] = {
      {"editor open, Down", 1, true, {Qt::Key_Down}, 2, false, LightGreen, LightGreen},
      {"editor open, Down, Up", 1, true, {Qt::Key_Down, Qt::Key_Up}, 1, false, LightGreen, LightGreen},
      {"editor open, a letter", 1, true, {'y'}, 1, true, LightGreen, Yellow},
      {"editor open, a letter, Escape", 1, true, {'y', Qt::Key_Escape}, 1, false, LightGreen, LightGreen},
      {"editor open, a letter, Enter", 1, true, {'y', Qt::Key_Return}, 1, false, Yellow, Yellow},
      // From Light Cyan the next colours with an L are Light Magenta, then Light Blue.
      {"at once, a letter twice, Enter", 2, false, {'l', 'l', Qt::Key_Return}, 2, false, LightBlue, LightBlue},
      // Tab takes the cell and opens the next one, as in the number columns.
      {"at once, a letter, Tab", 2, false, {'b', Qt::Key_Tab}, 3, true, Brown, Brown},
      {"at once, a letter, Escape", 2, false, {'b', Qt::Key_Escape}, 2, false, LightCyan, LightCyan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings S;
    for (int i = 1; i <= S.K_BODY.size(); ++i) S.K_BODY(i) = i % 2 ? LightGreen : LightCyan;
    const Settings before = S;
    int currentRow = 0, held = -1;
    bool editing = false;
    plotColoursWith(S, [&](QTableView* view) {
      auto editor = [view] {
        auto* e = view->viewport()->findChild<QComboBox*>();
        return e && e->isVisible() ? e : nullptr;
      };
      const QModelIndex cell = view->model()->index(c.row - 1, 0);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
      if (c.waitForEditor) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr; }, 5000));
      }
      // Letters as the characters they type, other keys by their codes.
      for (const int k : c.keys) {
        if (k < 128) QTest::keyClick(keyboard(), static_cast<char>(k));
        else QTest::keyClick(keyboard(), static_cast<Qt::Key>(k));
      }
      QTest::qWait(10);  // an editor closes after its key
      currentRow = view->currentIndex().row() + 1;
      editing = editor() != nullptr;
      held = kit::findDialog(Dialog)->field(BodyGrid)->grid.find(1, c.row)->selected - 1;
    });
    EXPECT_EQ(currentRow, c.currentRow);
    EXPECT_EQ(editing, c.editing);
    EXPECT_EQ(held, c.held);
    // OK takes a pending choice of an open editor too, as leaving the cell
    // would.
    for (int i = 1; i <= S.K_BODY.size(); ++i) EXPECT_EQ(S.K_BODY(i), i == c.row ? c.afterOk : before.K_BODY(i)) << "row " << i;
  }
}

// A colour's name typed into a body's list cell at a typist's speed, in
// either case, chooses that colour: the letters so far choose the next
// colour that starts with all of them (the one shown while it still does),
// a letter repeated the next colour with that letter, round from the first
// after the last. Letters no colour starts with leave the choice where it
// is, and after a pause of over a second a letter starts afresh.
TEST_F(GridKeys, ANameTypedIntoAListCellChoosesTheEntryItNames) {
  enum { Row = 3 };
  enum { Black = 0, LightCyan = 1, LightBlue = 4, Green = 7, LightGreen = 8, Yellow = 9, Red = 12, Gray = 13 };
  struct Case {
    const char* what;
    std::vector<const char*> bursts;  // each typed key by key at once, a pause of over a second between them
    int chosen;                       // the colour of body 3 (Light Blue before) after Enter
  } cases[] = {
      {"Red", {"Red"}, Red},
      {"Yellow", {"Yellow"}, Yellow},
      {"Green", {"Green"}, Green},
      {"Black, past Brown", {"Black"}, Black},
      {"Gray, past Green", {"Gray"}, Gray},
      {"Grey, which no colour starts with", {"Grey"}, Green},
      {"Light, which the first Light fits throughout", {"Light"}, LightGreen},
      {"a letter four times: Light Green, Light Red, Light White, round to Light Cyan", {"llll"}, LightCyan},
      {"G, a pause, R", {"g", "r"}, Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings S;
    S.K_BODY(Row) = LightBlue;
    const Settings before = S;
    plotColoursWith(S, [&](QTableView* view) {
      const QModelIndex cell = view->model()->index(Row - 1, 0);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
      for (std::size_t b = 0; b < c.bursts.size(); ++b) {
        if (b > 0) QTest::qWait(1100);
        for (const char* k = c.bursts[b]; *k; ++k) QTest::keyClick(keyboard(), *k);
      }
      QTest::keyClick(keyboard(), Qt::Key_Return);
      QTest::qWait(10);  // the editor closes after its key
    });
    for (int i = 1; i <= S.K_BODY.size(); ++i) EXPECT_EQ(S.K_BODY(i), i == Row ? c.chosen : before.K_BODY(i)) << "row " << i;
  }
}

// Types KEYS to the window that has the keyboard, as the window system
// delivers them (an open list takes them), a key every 130 ms of the clock
// of typed names, which the test holds: '|' is a pause of over a second,
// '\t' Tab, '\n' Enter, '\x1b' Escape, any other character itself.
class Typist {
public:
  Typist() {
    kit::TypedName::setClock([this] { return clock_; });
  }
  ~Typist() { kit::TypedName::setClock({}); }
  Typist(const Typist&) = delete;
  Typist& operator=(const Typist&) = delete;

  void type(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      if (*k == '|') {
        clock_ += 1100;
        continue;
      }
      clock_ += 130;
      QWindow* window = QGuiApplication::focusWindow();
      ASSERT_NE(window, nullptr);
      if (*k == '\t') QTest::keyClick(window, Qt::Key_Tab);
      else if (*k == '\n') QTest::keyClick(window, Qt::Key_Return);
      else if (*k == '\x1b') QTest::keyClick(window, Qt::Key_Escape);
      else QTest::keyClick(window, *k);
      if (!std::isprint(static_cast<unsigned char>(*k))) QTest::qWait(10);  // an editor closes after its key
    }
  }

private:
  std::int64_t clock_ = 0;
};

// A colour's name typed at a typist's speed into a body's list cell (body 3,
// clicked first) or into the list Color for Profiles (given the keyboard),
// Light Blue before: a space typed within the name belongs to it, and opens
// the list only after a pause. In the cell Escape takes back the whole name,
// also in a list the space opened after a pause; Tab takes the name and the
// next row's typing starts afresh, also from an open list, where Tab takes
// the entry shown. The list takes a name at once. Each case ends on the
// colours given, in the dialog and after OK.
TEST_F(GridKeys, ASpaceTypedWithinANameBelongsToIt) {
  enum { Dialog = 253, BodyGrid = 1065, ProfilesList = 1044, Row = 3 };
  enum { LightCyan = 1, Magenta = 2, LightBlue = 4, DarkBlue = 6, Green = 7, LightGreen = 8, Yellow = 9,
         LightRed = 11, Red = 12, White = 15 };
  struct Case {
    const char* what;
    int field;         // BodyGrid or ProfilesList
    const char* keys;  // as Typist types them
    bool listOpen;     // a list open after the keys (shut by Escape before OK)
    int held, next;    // the colour of body 3 (the list's), and of body 4, after the keys
  } cases[] = {
      {"cell, Light Red", BodyGrid, "Light Red\n", false, LightRed, LightBlue},
      {"cell, Light Cyan", BodyGrid, "Light Cyan\n", false, LightCyan, LightBlue},
      {"cell, Dark Blue", BodyGrid, "Dark Blue\n", false, DarkBlue, LightBlue},
      {"cell, Light Green", BodyGrid, "Light Green\n", false, LightGreen, LightBlue},
      {"cell, Light Red, Escape", BodyGrid, "Light Red\x1b", false, LightBlue, LightBlue},
      {"cell, Light Red, Tab, whi", BodyGrid, "Light Red\twhi\n", false, LightRed, White},
      {"cell, Yellow, Tab, re", BodyGrid, "Yellow\tre\n", false, Yellow, Red},
      {"cell, Dark Blue, Tab, L, a pause, M", BodyGrid, "Dark Blue\tl|m\n", false, DarkBlue, Magenta},
      {"cell, Y, a pause, Space opens the list", BodyGrid, "y| ", true, LightBlue, LightBlue},
      {"cell, Y, a pause, Space, Tab, Green", BodyGrid, "y| \tGreen\n", false, Yellow, Green},
      {"list, Light Green", ProfilesList, "Light Green", false, LightGreen, LightBlue},
      {"list, Light Red", ProfilesList, "Light Red", false, LightRed, LightBlue},
      {"list, Dark Blue", ProfilesList, "dark blue", false, DarkBlue, LightBlue},
      {"list, Y, a pause, Space opens the list", ProfilesList, "y| ", true, Yellow, LightBlue},
      {"list, Space alone opens the list", ProfilesList, " ", true, LightBlue, LightBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool cell = c.field == BodyGrid;
    Settings S;
    S.K_BODY(Row) = S.K_BODY(Row + 1) = S.K_PLIN = LightBlue;
    const Settings before = S;
    bool listOpen = false;
    int held = -1, next = -1;
    Typist typist;
    plotColoursWith(S, [&](QTableView* view) {
      if (cell) {
        const QModelIndex at = view->model()->index(Row - 1, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(at).center());
      } else {
        fieldWidget(Dialog, c.field)->setFocus(Qt::TabFocusReason);
      }
      typist.type(c.keys);
      QTest::qWait(10);
      listOpen = QApplication::activePopupWidget() != nullptr;
      kit::Dialog* d = kit::findDialog(Dialog);
      held = cell ? d->field(BodyGrid)->grid.find(1, Row)->selected - 1 : d->field(c.field)->selected - 1;
      next = d->field(BodyGrid)->grid.find(1, Row + 1)->selected - 1;
      if (listOpen) typist.type("\x1b");
    });
    EXPECT_EQ(listOpen, c.listOpen);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(S.K_PLIN, cell ? LightBlue : c.held);
    for (int i = 1; i <= S.K_BODY.size(); ++i)
      EXPECT_EQ(S.K_BODY(i), i == Row && cell ? c.held : i == Row + 1 ? c.next : before.K_BODY(i)) << "row " << i;
  }
}

}  // namespace
