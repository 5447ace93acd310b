// Where the keyboard is when a dialog opens: on its first field that takes
// input, with the text selected, so that what the user types at once
// replaces the value shown; never on a prompt, a read-only field or a button
// unless the dialog has nothing to type into. Where Tab takes it from there,
// into a grid and out of it. The wheel never takes it.
#include "dialogs/BodyEditor.h"
#include "dialogs/ColourFillProps.h"
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileDataEditor.h"
#include "dialogs/ProfileSelector.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kit::qt::dialogWidget;
using kit::qt::fieldWidget;
using kit::res::FieldKind;

class DialogFocus : public qttest::MapWindowTest {};

using qttest::keyboard;
using qttest::runningModal;

// Types TEXT key by key to whatever has the keyboard (the first key typed
// into a grid cell opens its editor, which takes the others).
void typeKeys(const char* text) {
  for (; *text; ++text) QTest::keyClick(keyboard(), *text);
}

using qttest::messageShown;

// Once the modal dialog DIALOG has opened, types KEYS to whatever has the
// keyboard and presses Enter there, as a user does who starts typing at once.
// Should the kit refuse the value, REFUSED is given its message (by default
// a failure); the message is closed and the dialog cancelled.
void typeAsItOpens(int dialog, const QString& keys,
                   std::function<void(const std::string&)> refused = [](const std::string& message) {
                     ADD_FAILURE() << "refused: " << message;
                   }) {
  qttest::when([dialog] { return runningModal(dialog); }, [dialog, keys, refused] {
    QTest::keyClicks(keyboard(), keys);
    qttest::when([dialog] { return messageShown() || !dialogWidget(dialog) || !dialogWidget(dialog)->isVisible(); },
                 [dialog, refused] {
                   QMessageBox* box = messageShown();
                   if (!box) return;
                   refused(box->text().toStdString());
                   qttest::when([dialog] { return QApplication::activeModalWidget() == dialogWidget(dialog); },
                                [dialog] { QTest::keyClick(dialogWidget(dialog), Qt::Key_Escape); });
                   box->accept();
                 });
    QTest::keyClick(keyboard(), Qt::Key_Return);
  });
}

// The field of dialog DIALOG (or of one of its tab pages) whose widget holds
// W: (dialog, field), or (0, 0).
std::pair<int, int> fieldHolding(int dialog, QWidget* w) {
  const auto& lib = kit::res::library();
  const kit::res::DialogTemplate* t = lib.dialog(dialog);
  std::vector<std::pair<int, const kit::res::DialogTemplate*>> forms{{dialog, t}};
  for (const auto& f : t->fields)
    for (int page : f.pages) forms.emplace_back(page, lib.dialog(page));
  for (; w; w = w->parentWidget())
    for (const auto& [id, ft] : forms)
      for (const auto& f : ft->fields)
        if (f.id != 0 && fieldWidget(id, f.id) == w) return {id, f.id};
  return {0, 0};
}

bool isInput(const kit::res::FieldTemplate& f) {
  switch (f.kind) {
    case FieldKind::Static: case FieldKind::GroupBox: case FieldKind::Tabs: case FieldKind::Progress:
    case FieldKind::Preview: case FieldKind::Button:
      return false;
    default:
      return !f.readonly;
  }
}

// Each prompt as the program shows it: typed at once and Enter, the caller
// gets what was typed, not the value shown.
TEST_F(DialogFocus, EachPromptTakesWhatIsTypedAsItOpens) {
  float real = 1.5f;
  int cancel = 99;
  typeAsItOpens(118, "0.005");
  korveld::GetRealValue("Please enter density:", real, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_FLOAT_EQ(real, 0.005f);

  int whole = 1;
  cancel = 99;
  typeAsItOpens(136, "3");
  korveld::GetIntegerValue("Enter number of body to edit (1:  3):", whole, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(whole, 3);

  char name[20];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "GRAV-100", 8);
  cancel = 99;
  typeAsItOpens(201, "RENAMED");
  korveld::GetStringValue("Enter new name for Profile (old name is GRAV-100):", name, 20, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(std::string(name, 20), "RENAMED             ");
}

// Letters typed into the number prompt are refused with the kit's message,
// not taken as a value; Escape then leaves the caller's value as it was.
TEST_F(DialogFocus, LettersTypedIntoTheNumberPromptGetItsMessage) {
  std::string message;
  typeAsItOpens(118, "abc", [&](const std::string& shown) { message = shown; });
  float value = 2.5f;
  int cancel = 0;
  korveld::GetRealValue("Please enter density:", value, cancel);
  EXPECT_EQ(message, "Please enter density: \"abc\" is not a number.");
  EXPECT_EQ(cancel, -1);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

// The line edit that takes the keys of W (a spin box types into its own).
QLineEdit* editOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
  return w ? w->findChild<QLineEdit*>() : nullptr;
}

// Types KEYS one by one to whatever has the keyboard (a grid's first key
// opens the editor of its current cell, which takes the rest).
void typeKeys(const QString& keys) {
  for (const QChar c : keys) QTest::keyClick(keyboard(), c.toLatin1());
}

// What a refused value left: the text the field showed as typed, the kit's
// message, the field's text once the keyboard was back in it and whether it
// was all selected, and the text after one more key there.
struct Refused {
  std::string typed, message, back, after;
  bool selected = false;
};

// Once the modal dialog DIALOG runs: KEYS typed to whatever has the
// keyboard, then CONFIRM (Enter or a click on OK). The message is read and
// closed; once the keyboard is back in the dialog, its field is looked at
// and "7" typed; Escape then cancels the dialog.
void refuse(int dialog, const QString& keys, std::function<void()> confirm, Refused& r) {
  qttest::when([dialog] { return runningModal(dialog); }, [dialog, keys, confirm, &r] {
    typeKeys(keys);
    if (QLineEdit* e = editOf(keyboard())) r.typed = e->text().toStdString();
    qttest::when([] { return messageShown() != nullptr; }, [dialog, &r] {
      QMessageBox* box = messageShown();
      if (!box) {  // taken without a word, or nothing at all happened
        if (runningModal(dialog)) QTest::keyClick(dialogWidget(dialog), Qt::Key_Escape);
        return;
      }
      r.message = box->text().toStdString();
      qttest::when([dialog] { return !messageShown() && runningModal(dialog) && editOf(keyboard()); }, [dialog, &r] {
        if (QLineEdit* e = editOf(keyboard()); e && runningModal(dialog)) {
          r.back = e->text().toStdString();
          r.selected = e->hasSelectedText() && e->selectedText() == e->text();
          QTest::keyClick(keyboard(), '7');
          r.after = editOf(keyboard())->text().toStdString();
          QTest::keyClick(keyboard(), Qt::Key_Escape);
        }
        // An open cell editor takes the first Escape; the dialog the next.
        if (runningModal(dialog) || QApplication::activeModalWidget() == dialogWidget(dialog))
          QTest::keyClick(dialogWidget(dialog), Qt::Key_Escape);
      });
      box->accept();
    });
    confirm();
  });
}

// A whole-number or ranged field shows every character typed; OK or Enter
// with a value that is no number, no whole number where one is asked, or
// outside the field's range brings a message that names the value and what
// the field takes, and the keyboard goes back to the field (a grid: to the
// cell's editor) with its text selected, so that typing replaces it. The
// caller gets nothing: the prompt is cancelled with the value as it was.
TEST_F(DialogFocus, ARefusedValueIsNamedWithWhatTheFieldTakesAndLeftSelected) {
  const auto enter = [] { QTest::keyClick(keyboard(), Qt::Key_Return); };
  const auto clickOk = [] { QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(107, 1)), Qt::LeftButton); };
  // A dialog of the kit with number field FIELD (on FOCUS) and the others
  // filled, run modally until it is cancelled.
  const auto dialogOf = [](int dialog, int focus) {
    return [dialog, focus] {
      WDialogLoad(dialog);
      for (const auto& f : kit::res::library().dialog(dialog)->fields)
        if (f.kind == FieldKind::Real && !f.readonly) WDialogPutReal(f.id, 1.0f);
      if (dialog == 102) WDialogPutInteger(1009, 100);
      if (dialog == 107) WGridSetCell(1106, 2, 1);
      WDialogShow(-1, -1, focus, 1);
      EXPECT_EQ(KitDialogWindowInfo(1), 2);
      WDialogUnload();
    };
  };
  // The body number prompt of a model of three bodies: cancelled, no body.
  const auto bodyPrompt = [] {
    int body = 2, cancel = 0;
    korveld::GetIntegerValue("Enter number of body to edit (1:  3):", body, 1, 3, cancel);
    EXPECT_EQ(cancel, -1);
    EXPECT_EQ(body, 2);
  };
  const auto densityPrompt = [] {
    float density = 2.5f;
    int cancel = 0;
    korveld::GetRealValue("Please enter density:", density, cancel);
    EXPECT_EQ(cancel, -1);
    EXPECT_EQ(density, 2.5f);
  };
  struct Case {
    const char* what;
    int dialog;
    std::function<void()> run, confirm;
    const char* keys;
    const char* message;
  } cases[] = {
      {"body number, not whole", 136, bodyPrompt, enter, "1.5",
       "Enter number of body to edit (1:  3): \"1.5\" is not a whole number from 1 to 3."},
      {"body number, letters", 136, bodyPrompt, enter, "abc",
       "Enter number of body to edit (1:  3): \"abc\" is not a whole number from 1 to 3."},
      {"body number, past the last", 136, bodyPrompt, enter, "15",
       "Enter number of body to edit (1:  3): \"15\" is not a whole number from 1 to 3."},
      {"real prompt, letters", 118, densityPrompt, enter, "abc", "Please enter density: \"abc\" is not a number."},
      {"whole-number field, not whole", 102, dialogOf(102, 1008), enter, "1.5",
       "Grid Size X: \"1.5\" is not a whole number from 25 to 2000."},
      {"whole-number field, letters", 102, dialogOf(102, 1008), enter, "abc",
       "Grid Size X: \"abc\" is not a whole number from 25 to 2000."},
      {"whole-number field, too large", 102, dialogOf(102, 1008), enter, "3000",
       "Grid Size X: \"3000\" is not a whole number from 25 to 2000."},
      {"ranged real field, letters", 129, dialogOf(129, 1081), enter, "abc",
       "Inclination: \"abc\" is not a number from -180 to 180."},
      {"ranged real field, outside", 129, dialogOf(129, 1081), enter, "200",
       "Inclination: \"200\" is not a number from -180 to 180."},
      {"grid cell", 107, dialogOf(107, 1106), clickOk, "12a", "X, row 1: \"12a\" is not a number."},
      // Numbers too large for single precision, which a real holds.
      {"real prompt, too large", 118, densityPrompt, enter, "1e39",
       "Please enter density: \"1e39\" is not a number from -3.4028235E+38 to 3.4028235E+38."},
      {"real field, too large", 107, dialogOf(107, 1068), clickOk, "1e39",
       "Density: \"1e39\" is not a number from -3.4028235E+38 to 3.4028235E+38."},
      {"grid cell, too large", 107, dialogOf(107, 1106), clickOk, "-1e39",
       "X, row 1: \"-1e39\" is not a number from -3.4028235E+38 to 3.4028235E+38."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Refused r;
    refuse(c.dialog, c.keys, c.confirm, r);
    c.run();
    EXPECT_EQ(r.typed, c.keys);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.back, c.keys);
    EXPECT_TRUE(r.selected);
    EXPECT_EQ(r.after, "7");
  }
}

// Where the keyboard is after a dialog's own refusal on OK: the field
// refused, its text (if any) selected, the current cell of a grid, and the
// text after one key typed there.
struct Back {
  std::string message;
  std::pair<int, int> at;
  int row = 0, column = 0;  // a grid's current cell (from 1)
  bool selected = false;
  std::string after;
};

// Once DIALOG shows as the modal window, OK is clicked (or, ENTER_IN not 0,
// Enter pressed in that field of the dialog); the message is read
// and closed; once the keyboard is in a text editor of the dialog again (or
// after five seconds: it went elsewhere), where it is is written to B and
// "7" typed there; the dialog is then cancelled.
void refusedOk(int dialog, Back& b, int enterIn = 0) {
  qttest::when([dialog] { return runningModal(dialog); }, [dialog, &b, enterIn] {
    qttest::when([] { return messageShown() != nullptr; }, [dialog, &b] {
      QMessageBox* box = messageShown();
      if (!box) return;
      b.message = box->text().toStdString();
      qttest::when([dialog] { return !messageShown() && runningModal(dialog) && editOf(keyboard()); }, [dialog, &b] {
        b.at = fieldHolding(dialog, QApplication::focusWidget());
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
          if (auto* t = dynamic_cast<QTableView*>(w)) {
            b.row = t->currentIndex().row() + 1;
            b.column = t->currentIndex().column() + 1;
            break;
          }
        if (QLineEdit* e = editOf(keyboard())) {
          b.selected = e->text().isEmpty() || e->selectedText() == e->text();
          QTest::keyClick(keyboard(), '7');
          b.after = editOf(keyboard())->text().toStdString();
          // An open cell editor (Escape in a field would cancel the dialog,
          // a second time after the click on Cancel below).
          if (b.row != 0) QTest::keyClick(keyboard(), Qt::Key_Escape);
        }
        if (QWidget* w = dialogWidget(dialog); w && w->isVisible())
          QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(dialog, 2)), Qt::LeftButton);
      }, 5000);
      box->accept();
    });
    if (enterIn != 0) {
      fieldWidget(dialog, enterIn)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(keyboard(), Qt::Key_Return);
    } else {
      QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(dialog, 1)), Qt::LeftButton);
    }
  });
}

// Two bodies, the second a triangle whose edges cross the first square.
korveld::Model twoBodies() {
  korveld::Model m = build::makeModel({build::block({{100, -50}, {300, -50}, {300, -250}, {100, -250}}, 2.45f),
                                       build::block({{200, -100}, {400, -100}, {300, -300}}, 2.9f)});
  m.DBKG = 2.67f;
  return m;
}

// Each refusal of a dialog's own on OK gives the keyboard back to what it
// refused: a field with its text selected, or the cell (made current, its
// editor open with its text selected), so that what is typed next replaces
// the value refused, whatever field or cell had the keyboard before. In the
// grid dialogs, which have no default button, Enter in a field (or in the
// grid, no cell being typed into) presses OK and is refused the same way.
TEST_F(DialogFocus, ADialogsOwnRefusalGivesTheKeyboardToWhatItRefused) {
  using namespace korveld;
  GridEditorMemory memory;  // the grids open on their first cell
  DialogPlace place;
  struct Case {
    const char* what;
    int dialog;
    std::function<void()> run;
    const char* message;
    std::pair<int, int> at;
    int row, column;  // the current cell (grids)
    int enterIn = 0;  // a field where Enter presses OK too
  } cases[] = {
      {"colour fill, reversed range", 102,
       [&] {
         Model m;
         Settings s;
         s.FILLMIN = 5.0f;
         s.FILLMAX = 1.0f;
         int cancel = 0;
         EditColorFillProps(m, s, place, cancel);
         EXPECT_EQ(cancel, -1);
       },
       "The fill range is empty or reversed:\n\"Range from\" must be less than \"to\"", {102, 1010}, 0, 0},
      {"model parameters, empty extent", 105,
       [&] {
         Model m = twoBodies();
         m.XTENT1(2) = MISSING;
         bool cancel = false;
         EditModelParams(m, true, memory, cancel);
         EXPECT_TRUE(cancel);
       },
       "Not all cells contain valid values", {105, 1106}, 2, 5, 1068},
      {"model parameters, magnetic, empty K-ratio", 134,
       [&] {
         Model m = twoBodies();
         m.REMS(1) = MISSING;
         bool cancel = false;
         EditModelParams(m, false, memory, cancel);
         EXPECT_TRUE(cancel);
       },
       "Not all cells contain valid values", {134, 1106}, 1, 6, 1068},
      {"regional, a station without a value", 146,
       [&] {
         Profile p;
         p.NREG = 3;
         for (int k = 1; k <= 3; ++k) {
           p.REGX(k) = 500.0f * static_cast<float>(k);
           p.REGY(k) = 1.5f;
         }
         p.REGY(2) = MISSING;
         bool cancel = false;
         EditRegional(p, memory, cancel);
         EXPECT_TRUE(cancel);
       },
       "Not all cells contain valid values.", {146, 1219}, 2, 3, 1219},
      {"body, a vertex without Z", 107,
       [&] {
         Model m = twoBodies();
         m.ZVRT(3) = MISSING;
         bool cancel = false;
         EditBody(m, 1, true, false, memory, cancel);
         EXPECT_TRUE(cancel);
       },
       "Not all cells contain valid values", {107, 1106}, 3, 4, 1068},
      {"body, edges crossing another body", 107,
       [&] {
         Model m = twoBodies();
         bool cancel = false;
         EditBody(m, 2, true, false, memory, cancel);
         EXPECT_TRUE(cancel);
       },
       "Edges in new body overlap other bodies", {107, 1106}, 1, 2},
      {"profile data, preset name", 137,
       [&] {
         Profile p;
         p.SENSMODE = 1;
         int cancel = 0;
         EditProfileData(p, memory, cancel);
         EXPECT_EQ(cancel, -1);
       },
       "Please enter valid data set name", {137, 1026}, 0, 0, 1026},
      {"profile line name in use", 189,
       [&] {
         ProfileList list;
         list.NPROF = 1;
         list.PNAMES(1) = FixedText<20>("LINE-1");
         FixedText<20> name("LINE-1");
         INTEGER cancel = 0;
         FinishProfileLineName(name, list, cancel, place);
         EXPECT_EQ(cancel, -1);
       },
       "Profile name must be unique. LINE-1               already used", {189, 1303}, 0, 0},
  };
  for (const Case& c : cases)
    for (const bool enter : {false, true}) {
      if (enter && c.enterIn == 0) continue;
      SCOPED_TRACE(std::string(c.what) + (enter ? ", Enter in a field" : ", OK clicked"));
      memory = GridEditorMemory();
      Back b;
      refusedOk(c.dialog, b, enter ? c.enterIn : 0);
      c.run();
      EXPECT_EQ(b.message, c.message);
      EXPECT_EQ(b.at, c.at);
      EXPECT_EQ(std::make_pair(b.row, b.column), std::make_pair(c.row, c.column));
      EXPECT_TRUE(b.selected);
      EXPECT_EQ(b.after, "7");
    }
}

// Dialogs whose first field is read-only (or a tab control): the keyboard
// is on the first field that takes input, its text selected, unless the
// caller asks for another; Tab goes on to the next field.
TEST_F(DialogFocus, TheKeyboardSkipsReadOnlyFieldsToTheFirstInput) {
  struct Case {
    int dialog, asked;     // dialog, field the caller asks for (0: none)
    int page, field;       // where the keyboard is (page 0: the dialog)
    int next;              // the field Tab moves to (0: not looked at)
  } cases[] = {
      {118, 0, 0, 1062, 1},     // number prompt: past its prompt text
      {201, 0, 0, 1136, 1},     // text prompt
      {107, 0, 0, 1068, 1069},  // Edit Body: past the body number
      {123, 0, 0, 1068, 1069},  // Edit Body, magnetic
      {131, 0, 0, 1026, 1105},  // Edit Profile Data: past the data type
      {107, 1073, 0, 1073, 0},  // a field the caller asks for
      {176, 0, 178, 1091, 0},   // tab control first: the page in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", asked " + std::to_string(c.asked));
    WDialogLoad(c.dialog);
    if (c.dialog == 107 || c.dialog == 123) WDialogPutReal(1068, 2.67f);
    WDialogShow(-1, -1, c.asked, 2);
    QWidget* w = dialogWidget(c.dialog);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000));
    const int page = c.page ? c.page : c.dialog;
    EXPECT_EQ(fieldHolding(c.dialog, QApplication::focusWidget()), std::make_pair(page, c.field));
    if (auto* e = dynamic_cast<QLineEdit*>(fieldWidget(page, c.field)); e && !e->text().isEmpty()) {
      EXPECT_EQ(e->selectedText().toStdString(), e->text().toStdString());
    }
    if (c.next != 0) {
      QTest::keyClick(keyboard(), Qt::Key_Tab);
      EXPECT_EQ(fieldHolding(c.dialog, QApplication::focusWidget()), std::make_pair(c.dialog, c.next));
    }
    WDialogSelect(c.dialog);
    WDialogUnload();
  }
}

// Every dialog opens with the keyboard on one of its input fields, or it has
// none to offer. Frameless dialogs and hint panels leave the keyboard with
// their owner.
TEST_F(DialogFocus, EveryDialogOpensOnAnInputFieldWhereItHasOne) {
  const auto& lib = kit::res::library();
  int looked = 0;
  for (const auto& [id, t] : lib.dialogs) {
    if (t.kind != kit::res::DialogTemplate::Kind::Dialog || t.frameless || t.tool) continue;
    SCOPED_TRACE("dialog " + std::to_string(id));
    WDialogLoad(id);
    WDialogShow(-1, -1, 0, 2);
    QWidget* w = dialogWidget(id);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000));
    bool hasInput = false;
    std::vector<const kit::res::DialogTemplate*> forms{&t};
    for (const auto& f : t.fields)
      for (int page : f.pages) forms.push_back(lib.dialog(page));
    for (const auto* ft : forms)
      for (const auto& f : ft->fields) hasInput = hasInput || (f.id != 0 && isInput(f) && !f.disabled && !f.hidden);
    // Else its default button, or its first: a question opens on its answer.
    int button = 0;
    for (const auto& f : t.fields)
      if (f.kind == FieldKind::Button && !f.disabled && !f.hidden && (button == 0 || f.isDefault)) {
        button = f.id;
        if (f.isDefault) break;
      }
    if (hasInput) {
      const auto [dialog, field] = fieldHolding(id, QApplication::focusWidget());
      ASSERT_NE(field, 0) << "keyboard outside the fields";
      const auto* ft = lib.dialog(dialog);
      const auto* f = ft ? ft->field(field) : nullptr;
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(isInput(*f)) << "keyboard on field " << field << " of " << dialog;
    } else if (button != 0) {
      EXPECT_EQ(fieldHolding(id, QApplication::focusWidget()), std::make_pair(id, button));
    }
    WDialogSelect(id);
    WDialogUnload();
    ++looked;
  }
  EXPECT_GT(looked, 40);
}

// Tab passes over read-only fields (a help text, a name being asked about,
// a number the program keeps): once round a dialog, from its first field.
TEST_F(DialogFocus, TabPassesOverReadOnlyFields) {
  struct Case {
    int dialog, readOnly, reached;  // a read-only field, a field Tab reaches
  } cases[] = {
      {149, 1239, 1053},  // Edit Geometry: its help text; the button after it
      {131, 1013, 1105},  // Edit Profile Data: the data type
      {107, 1077, 1074},  // Edit Body: the body number
      {127, 1002, 7},     // Save Changes: the name; No
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog));
    WDialogLoad(c.dialog);
    WDialogShow(-1, -1, 0, 2);
    QWidget* w = dialogWidget(c.dialog);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<int> visited;
    for (int k = 0; k < 40; ++k) {
      // Out of a grid with Ctrl: Tab goes from cell to cell there.
      const bool grid = dynamic_cast<QTableView*>(QApplication::focusWidget()) != nullptr;
      QTest::keyClick(keyboard(), Qt::Key_Tab, grid ? Qt::ControlModifier : Qt::NoModifier);
      if (QApplication::focusWidget() == first) break;
      visited.push_back(fieldHolding(c.dialog, QApplication::focusWidget()).second);
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab went not once round";
    EXPECT_EQ(std::count(visited.begin(), visited.end(), c.readOnly), 0);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), c.reached), 1);
    WDialogSelect(c.dialog);
    WDialogUnload();
  }
}

// One notch of the wheel turned towards the user over the middle of W, as
// the window system delivers it: to the innermost widget under the pointer
// (a spin field's line edit), passed on to its parents until one takes it.
// False when W does not lie under the pointer there.
bool wheelOver(QWidget* w) {
  QWidget* top = w->window();
  const QPoint at = w->mapTo(top, w->rect().center());
  QWidget* under = top->childAt(at);
  if (under != w && !w->isAncestorOf(under)) return false;
  const QPointF local = under->mapFrom(top, at);
  QWheelEvent e(local, under->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&e);
  qApp->notify(under, &e);
  return true;
}

// Counts the wheel events that reach the object it watches.
class WheelCount : public QObject {
public:
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    count += e->type() == QEvent::Wheel;
    return false;
  }
};

// A list, spin field, track bar or the tab bar of a tab control takes the
// wheel only while it has the keyboard: over one that has not, a notch
// changes nothing (no other page comes to the front), leaves the keyboard
// where it was and goes on to the dialog beneath; once the field is tabbed
// into, a notch changes its value there. Pages of a tab control too.
TEST_F(DialogFocus, TheWheelTurnsOnlyTheFieldThatHasTheKeyboard) {
  struct Case {
    const char* what;
    int dialog, page, field;        // the field under the pointer, on PAGE (the dialog or a tab page)
    int start;                      // its value (a list: the entry chosen)
    std::pair<int, int> keyboard;   // where the keyboard is as the dialog opens: (page, field)
  } cases[] = {
      {"Edit Profile Data, X Unit", 137, 137, 1105, 2, {137, 1026}},
      {"XYZ File Columns, Column for Grav", 182, 182, 1283, 5, {182, 1275}},
      {"Inversion Parameters, vertex change", 112, 112, 1264, 50, {112, 1260}},
      {"View Properties - Map, Line Width", 176, 176, 1256, 5, {178, 1091}},
      {"View Properties - Map, Easting: Axis has", 176, 178, 1093, 5, {178, 1091}},
      {"View Properties - Map, the tab bar", 176, 176, 9001, 0, {178, 1091}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WDialogLoad(c.dialog);
    WDialogSelect(c.page);
    kit::FieldState* fs = kit::findDialog(c.page)->field(c.field);
    ASSERT_NE(fs, nullptr);
    const bool list = fs->t->kind == FieldKind::List, tabs = fs->t->kind == FieldKind::Tabs;
    if (list) WDialogPutMenu(c.field, fs->entries.data(), static_cast<int>(fs->entries.size()), c.start);
    else if (fs->t->kind == FieldKind::TrackBar) WDialogPutTrackBar(c.field, c.start);
    else if (!tabs) WDialogPutInteger(c.field, c.start);
    // A tab control's value is the page in front (the first as it opens),
    // and its tab bar lies under the pointer.
    const auto value = [&] {
      if (tabs) return dynamic_cast<QTabWidget*>(fieldWidget(c.page, c.field))->currentIndex();
      return list ? fs->selected : fs->value;
    };
    WDialogSelect(c.dialog);
    WDialogShow(-1, -1, 0, 2);
    QWidget* window = dialogWidget(c.dialog);
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000));
    ASSERT_EQ(fieldHolding(c.dialog, QApplication::focusWidget()), c.keyboard);
    QWidget* keys = QApplication::focusWidget();
    WheelCount beneath;
    window->installEventFilter(&beneath);
    QWidget* w = fieldWidget(c.page, c.field);
    if (tabs) w = dynamic_cast<QTabWidget*>(w)->tabBar();

    ASSERT_TRUE(wheelOver(w));
    EXPECT_EQ(value(), c.start);
    EXPECT_EQ(QApplication::focusWidget(), keys);
    EXPECT_EQ(beneath.count, 1);

    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(wheelOver(w));
    EXPECT_NE(value(), c.start);
    EXPECT_EQ(fieldHolding(c.dialog, QApplication::focusWidget()), std::make_pair(c.page, c.field));
    EXPECT_EQ(beneath.count, 1);
    window->removeEventFilter(&beneath);
    WDialogSelect(c.dialog);
    WDialogUnload();
  }
}

// The program's question whether to save: the keyboard on Yes, so that the
// space bar answers it.
TEST_F(DialogFocus, TheSaveChangesQuestionOpensOnYes) {
  std::pair<int, int> holding;
  qttest::when([] { return runningModal(127); }, [&] {
    holding = fieldHolding(127, QApplication::focusWidget());
    QTest::keyClick(keyboard(), Qt::Key_Space);
    qttest::when([] { return !runningModal(127); }, [] {
      if (runningModal(127)) QTest::keyClick(dialogWidget(127), Qt::Key_Escape);
    });
  });
  bool save = false;
  int cancel = 99;
  korveld::AskSaveChanges("GRAV-100", save, cancel);
  EXPECT_EQ(holding, std::make_pair(127, 6));
  EXPECT_TRUE(save);
  EXPECT_EQ(cancel, 0);
}

// The grids of the editing dialogs: Tab in the last cell goes on to the
// control after the grid and Backtab in the first cell to the one before it;
// Ctrl+Tab and Ctrl+Shift+Tab leave from any cell, a cell being typed into
// keeping what was typed.
TEST_F(DialogFocus, TheKeyboardLeavesEachGridAtItsEndsAndByCtrlTab) {
  struct Case {
    int dialog, grid, rows;  // rows 0: as the resource has them
    int before, after;       // the controls before and after the grid
  } cases[] = {
      {105, 1106, 3, 1068, 1019},  // Model Parameters, gravity
      {134, 1106, 3, 1083, 1019},  // Model Parameters, magnetic
      {107, 1106, 0, 1073, 1019},  // Edit Body, gravity
      {123, 1106, 0, 1073, 1019},  // Edit Body, magnetic
      {131, 1132, 0, 1041, 1019},  // Edit Profile Data
      {137, 1111, 0, 1041, 1019},  // Edit Profile Data, constant sensor height
      {146, 1219, 5, 2, 1019},     // Regional: the first field, Cancel before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog));
    WDialogLoad(c.dialog);
    if (c.rows > 0) WGridRows(c.grid, c.rows);
    WDialogShow(-1, -1, 0, 2);
    QWidget* w = dialogWidget(c.dialog);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000));
    auto* grid = dynamic_cast<QTableView*>(fieldWidget(c.dialog, c.grid));
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* m = grid->model();
    const QModelIndex last = m->index(m->rowCount() - 1, m->columnCount() - 1);
    const QModelIndex first = m->index(0, 1);  // past the row numbers
    const QModelIndex middle = m->index(1, 1);
    auto at = [&] { return fieldHolding(c.dialog, QApplication::focusWidget()); };
    const auto inGrid = std::make_pair(c.dialog, c.grid);

    grid->setFocus();
    grid->setCurrentIndex(last);
    QTest::keyClick(keyboard(), Qt::Key_Tab);
    EXPECT_EQ(at(), std::make_pair(c.dialog, c.after));
    QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), inGrid);
    EXPECT_EQ(grid->currentIndex(), last);
    grid->setCurrentIndex(first);
    QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::make_pair(c.dialog, c.before));
    QTest::keyClick(keyboard(), Qt::Key_Tab);
    EXPECT_EQ(at(), inGrid);
    EXPECT_EQ(grid->currentIndex(), first);
    // Inside the grid Tab still goes from cell to cell.
    QTest::keyClick(keyboard(), Qt::Key_Tab);
    EXPECT_EQ(at(), inGrid);
    EXPECT_NE(grid->currentIndex(), first);

    grid->setFocus();
    grid->setCurrentIndex(middle);
    typeKeys("7.25");
    QTest::keyClick(keyboard(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(at(), std::make_pair(c.dialog, c.before));
    const kit::GridCell* typed = kit::findDialog(c.dialog)->field(c.grid)->grid.find(2, 2);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text, "7.25");
    grid->setFocus();
    grid->setCurrentIndex(middle);
    QTest::keyClick(keyboard(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(at(), std::make_pair(c.dialog, c.after));
    WDialogSelect(c.dialog);
    WDialogUnload();
  }
}

// A value typed into a grid's last cell, the keyboard then Tabbed out to OK
// and OK pressed from the keyboard: the dialog ends with OK and the value.
TEST_F(DialogFocus, OkTakesAValueTypedIntoTheLastCell) {
  WDialogLoad(146);
  WGridRows(1219, 5);
  std::vector<std::pair<int, int>> path;
  qttest::when([] { return runningModal(146); }, [&] {
    path.push_back(fieldHolding(146, QApplication::focusWidget()));
    QTest::keyClick(keyboard(), Qt::Key_End, Qt::ControlModifier);  // the last cell
    typeKeys("123.5");
    for (int k = 0; k < 3; ++k) {
      QTest::keyClick(keyboard(), Qt::Key_Tab);
      path.push_back(fieldHolding(146, QApplication::focusWidget()));
    }
    QTest::keyClick(keyboard(), Qt::Key_Space);
    // Should the dialog stay, it is cancelled (the test fails, not hangs).
    qttest::when([] { return !runningModal(146); }, [] {
      if (runningModal(146)) QTest::keyClick(dialogWidget(146), Qt::Key_Escape);
    });
  });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 1);
  const std::vector<std::pair<int, int>> expected{{146, 1219}, {146, 1019}, {146, 1020}, {146, 1}};
  EXPECT_EQ(path, expected);
  float value = 0;
  WGridGetCellReal(1219, 3, 5, value);
  EXPECT_FLOAT_EQ(value, 123.5f);
  WDialogUnload();
}

}  // namespace
