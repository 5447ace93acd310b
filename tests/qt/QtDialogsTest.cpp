// Dialogs of the real backend: widgets built from every resource, kept in
// step with the core both ways, modal runs, placement and grids.
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "WBRKLib/UserMessages.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kit::qt::dialogWidget;
using kit::qt::fieldWidget;
using kit::res::FieldKind;
using qttest::drain;
using qttest::nextOfType;

template <class W>
W* field(int dialog, int id) {
  return dynamic_cast<W*>(fieldWidget(dialog, id));
}

// The least width a window's caption needs for TITLE: its text in bold, in
// the dialog's face or the desktop's caption face, whichever is wider, and
// room for three caption buttons of the caption's height.
int captionWidth(QWidget* w, const std::string& title) {
  int need = 0;
  for (QFont face : {w->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    face.setBold(true);
    const QFontMetrics fm(face);
    need = std::max(need, fm.horizontalAdvance(QString::fromStdString(title)) + 3 * fm.height());
  }
  return need;
}

class QtDialogs : public qttest::MapWindowTest {};

TEST_F(QtDialogs, EveryDialogResourceShowsWithAWidgetForEachField) {
  const auto& lib = kit::res::library();
  int shown = 0;
  for (const auto& [id, t] : lib.dialogs) {
    if (t.kind != kit::res::DialogTemplate::Kind::Dialog) continue;
    SCOPED_TRACE("dialog " + std::to_string(id));
    WDialogLoad(id);
    WDialogShow(-1, -1, 0, 2);
    QWidget* w = dialogWidget(id);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_GT(w->width(), 20);
    EXPECT_GT(w->height(), 10);
    if (w->isWindow()) {
      EXPECT_GE(w->width(), captionWidth(w, t.title)) << t.title;
    }
    std::vector<std::pair<int, const kit::res::DialogTemplate*>> forms{{id, &t}};
    for (const auto& f : t.fields)
      for (int page : f.pages) forms.emplace_back(page, lib.dialog(page));
    for (const auto& [did, ft] : forms)
      for (const auto& f : ft->fields)
        if (f.id != 0) {
          QWidget* fw = fieldWidget(did, f.id);
          EXPECT_NE(fw, nullptr) << "field " << f.id << " of " << did;
          // Shown fields sit inside their dialog (or their tab page).
          if (fw && !f.hidden) {
            EXPECT_TRUE(fw->isVisibleTo(did == id ? w : fw->parentWidget())) << "field " << f.id;
          }
        }
    WDialogHide();
    EXPECT_FALSE(w->isVisible());
    WDialogUnload();
    EXPECT_EQ(dialogWidget(id), nullptr);
    ++shown;
  }
  EXPECT_GT(shown, 40);
  // A caption put while shown widens a placed dialog too.
  WDialogLoad(118);
  WDialogShow(-1, -1, 0, 2);
  const std::string title = "Data Parameters: " + std::string(60, 'W');
  WDialogTitle(title);
  QTest::qWait(20);
  EXPECT_GE(dialogWidget(118)->width(), captionWidth(dialogWidget(118), title));
  WDialogUnload();
}

// Whether DIR is a temporary folder that now holds an empty OLD.DAT, the
// file a save selection asks about before it replaces it.
bool holdsOldFile(const QTemporaryDir& dir) {
  QFile old(dir.filePath(QStringLiteral("OLD.DAT")));
  return dir.isValid() && old.open(QIODevice::WriteOnly);
}

// Message boxes and questions are as wide as their captions too, however
// short their text: the library's messages and the file selection's
// question before it overwrites a file.
TEST_F(QtDialogs, EveryMessageBoxShowsItsWholeCaption) {
  QTemporaryDir dir;
  ASSERT_TRUE(holdsOldFile(dir));
  struct Case {
    std::string caption, text;  // no text: the overwrite question
  } cases[] = {
      {"Brakmoor Library Message", "Synthetics not available for output"},
      {"Brakmoor Library Message", "Deleting vertex creates illegal body"},
      {"Brakmoor Library Message", "Model tests OK"},
      {"Flat ASCII Data File", ""},
  };
  auto box = [] { return dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + ": " + c.text);
    std::string caption;
    int width = 0, need = 0;
    auto measure = [&] {
      QMessageBox* shown = box();
      ASSERT_NE(shown, nullptr);
      caption = shown->windowTitle().toStdString();
      width = shown->width();
      need = captionWidth(shown, caption);
      if (const char* shots = std::getenv("KORVELD_DIALOG_SHOTS"))
        shown->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/message-%1.png").arg(c.text.size()));
    };
    if (!c.text.empty()) {
      qttest::when([&] { return box() != nullptr; }, [&] {
        measure();
        if (QMessageBox* shown = box()) shown->accept();
      });
      korveld::WINMSG(c.text);
    } else {
      auto fileDialog = [] { return dynamic_cast<QFileDialog*>(QApplication::activeModalWidget()); };
      qttest::when([&] { return fileDialog() != nullptr; }, [&] {
        QFileDialog* files = fileDialog();
        auto* name = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        ASSERT_NE(name, nullptr);
        // No to the question gives the selector again, which is cancelled.
        qttest::when([&] { return box() != nullptr; }, [&, fileDialog] {
          measure();
          if (QMessageBox* shown = box()) shown->button(QMessageBox::No)->click();
          qttest::when([fileDialog] { return fileDialog() != nullptr; }, [fileDialog] {
            if (QFileDialog* again = fileDialog()) again->reject();
          });
        });
        name->setText(QStringLiteral("OLD.DAT"));
        QTest::keyClick(name, Qt::Key_Return);
      });
      std::string path = dir.path().toStdString();
      WSelectFile("Flat ASCII Data File|*.DAT|", 3, path, c.caption);
      EXPECT_EQ(path, "");
    }
    EXPECT_EQ(caption, c.caption);
    EXPECT_GE(width, need);
  }
}

// After No to the question before a file is replaced, the file selector
// comes back where the user left it and at the size given it, over the
// profile window it was asked from, though the question has taken the
// keyboard from that window meanwhile.
TEST_F(QtDialogs, TheFileSelectorComesBackWhereItWasAfterNo) {
  QTemporaryDir dir;
  ASSERT_TRUE(holdsOldFile(dir));
  const int profile = qttest::openProfileWindow();
  ASSERT_GT(profile, 0);
  QWidget* profileWindow = kit::qt::clientWidget(profile)->window();
  profileWindow->activateWindow();
  for (int i = 0; i < 200 && QApplication::activeWindow() != profileWindow; ++i) QTest::qWait(10);
  ASSERT_EQ(QApplication::activeWindow(), profileWindow);
  auto fileDialog = [] { return dynamic_cast<QFileDialog*>(QApplication::activeModalWidget()); };
  auto box = [] { return dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()); };
  QRect placed, again;
  QWidget *firstOwner = nullptr, *secondOwner = nullptr;
  qttest::when([&] { return fileDialog() != nullptr; }, [&] {
    QFileDialog* files = fileDialog();
    auto* name = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    ASSERT_NE(name, nullptr);
    files->setGeometry(QRect(31, 27, files->width() + 90, files->height() + 60));
    placed = files->geometry();
    firstOwner = files->parentWidget();
    qttest::when([&] { return box() != nullptr; }, [&, fileDialog] {
      if (QMessageBox* shown = box()) shown->button(QMessageBox::No)->click();
      qttest::when([fileDialog] { return fileDialog() != nullptr; }, [&, fileDialog] {
        if (QFileDialog* files = fileDialog()) {
          again = files->geometry();
          secondOwner = files->parentWidget();
          files->reject();
        }
      });
    });
    name->setText(QStringLiteral("OLD.DAT"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  std::string path = dir.path().toStdString();
  WSelectFile("Flat ASCII Data File|*.DAT|", 3, path, "Flat ASCII Data File");
  EXPECT_EQ(path, "");
  EXPECT_EQ(firstOwner, profileWindow);
  EXPECT_EQ(secondOwner, firstOwner);
  EXPECT_EQ(again, placed);
}

TEST_F(QtDialogs, PlacedDialogSizeFollowsDialogUnitsAndFramelessSitsOnTheMapClient) {
  WDialogLoad(127);
  WDialogShow(-1, -1, 0, 2);
  QWidget* w = dialogWidget(127);
  ASSERT_NE(w, nullptr);
  const QFontMetricsF fm(QApplication::font());
  const double cw = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  EXPECT_NEAR(w->width(), 298 * cw / 4, 1.0);
  // The Cancel button at x = 180 dialog units.
  QWidget* cancel = fieldWidget(127, 2);
  ASSERT_NE(cancel, nullptr);
  EXPECT_NEAR(cancel->x(), 180 * cw / 4, 1.0);
  WDialogUnload();

  // The profile selector: no caption, inside the map window's client area.
  WDialogLoad(186, 186, 0);
  WDialogShow(4, 6, 0, 2);
  QWidget* sel = dialogWidget(186);
  ASSERT_NE(sel, nullptr);
  EXPECT_FALSE(sel->isWindow());
  EXPECT_EQ(sel->parentWidget(), kit::qt::clientWidget(0));
  EXPECT_EQ(sel->pos(), QPoint(4, 6));
  WDialogUnload();
}

TEST_F(QtDialogs, TheHintPanelStandsBesideTheMapWindowAndLeavesItTheKeys) {
  // A map window on the left of the screen: the panel goes to its right.
  QWidget* map = kit::qt::windowWidget(0);
  ASSERT_NE(map, nullptr);
  const QRect screen = map->screen()->availableGeometry();
  KitSelectWindow(0);
  KitMoveWindow(screen.width() / 2, screen.height() / 2, screen.left(), screen.top(), 1);
  drain();
  map->activateWindow();
  QWidget* client = kit::qt::clientWidget(0);
  client->setFocus();
  drain();
  QWidget* focusBefore = QApplication::focusWidget();
  WDialogLoad(155, 101, 0);
  WDialogShow(-1, -1, 0, 2);
  drain();
  QWidget* hint = dialogWidget(101);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isWindow());
  EXPECT_TRUE(hint->isVisible());
  EXPECT_FALSE(hint->frameGeometry().intersects(map->frameGeometry()))
      << "hint " << hint->frameGeometry().x() << "," << hint->frameGeometry().y() << " map "
      << map->frameGeometry().right();
  EXPECT_GT(hint->x(), map->frameGeometry().right());
  EXPECT_TRUE(screen.contains(hint->frameGeometry().topLeft()));
  EXPECT_EQ(QApplication::focusWidget(), focusBefore);  // the keys stay with the map
  EXPECT_FALSE(hint->isActiveWindow());
  if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS")) {
    // The screen with both windows (their insides), to be looked at.
    QImage desk(screen.size(), QImage::Format_RGB32);
    desk.fill(Qt::darkGray);
    QPainter painter(&desk);
    painter.drawImage(map->geometry().topLeft() - screen.topLeft(), map->grab().toImage());
    painter.drawImage(hint->geometry().topLeft() - screen.topLeft(), hint->grab().toImage());
    painter.end();
    desk.save(QString::fromLocal8Bit(dir) + "/hint_beside_map.png");
  }
  WDialogHide();
  WDialogUnload();

  // With the map window on the right half the panel goes to its left.
  KitMoveWindow(screen.width() / 2, screen.height() / 2, screen.left() + screen.width() / 2, screen.top(), 1);
  drain();
  WDialogLoad(155, 101, 0);
  WDialogShow(-1, -1, 0, 2);
  drain();
  hint = dialogWidget(101);
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->frameGeometry().intersects(map->frameGeometry()));
  EXPECT_LT(hint->frameGeometry().right(), map->frameGeometry().left());
  WDialogUnload();
}

// A dialog that edits what a window shows (place = beside; here the body
// editor over the profile window) stands beside that window on the first
// side where the screen has room, so that the window's picture stays in
// sight; with no room it goes over the window at the top right of the
// picture, not over its middle. A place the program gives (where the user
// left the dialog) is kept.
TEST_F(QtDialogs, ADialogThatEditsAWindowStandsBesideItWhereTheScreenHasRoom) {
  const int prof = qttest::openProfileWindow();
  ASSERT_GT(prof, 0);
  QWidget* win = kit::qt::windowWidget(prof);
  QWidget* client = kit::qt::clientWidget(prof);
  ASSERT_NE(win, nullptr);
  ASSERT_NE(client, nullptr);
  const QRect screen = win->screen()->availableGeometry();
  constexpr int editBody = 121;
  ASSERT_TRUE(kit::res::library().dialog(editBody)->beside);

  // The dialog's size, shown once where the program says.
  WDialogLoad(editBody);
  WDialogShow(screen.left(), screen.top(), 0, 2);
  drain();
  QWidget* dlg = dialogWidget(editBody);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->frameGeometry().topLeft(), screen.topLeft());
  const QSize size = dlg->frameGeometry().size();
  WDialogUnload();
  ASSERT_LT(size.width(), screen.width() / 2);
  ASSERT_LT(size.height(), screen.height() / 2);

  enum class Expect { Right, Left, Below, Over };
  struct Case {
    const char* name;
    QRect window;  // frame rectangle of the profile window
    Expect expect;
  };
  const int sw = screen.width(), sh = screen.height(), room = size.width() + 20;
  const Case cases[] = {
      {"left part of the screen", {0, 0, sw - room, sh}, Expect::Right},
      {"right part of the screen", {room, 0, sw - room, sh}, Expect::Left},
      {"across the top of the screen", {0, 0, sw, sh - size.height() - 20}, Expect::Below},
      {"the whole screen", {0, 0, sw, sh}, Expect::Over},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitSelectWindow(prof);
    KitMoveWindow(c.window.width(), c.window.height(), screen.left() + c.window.left(), screen.top() + c.window.top(),
                  1);
    drain();
    WDialogLoad(editBody);
    WDialogShow(-1, -1, 0, 2);
    drain();
    dlg = dialogWidget(editBody);
    ASSERT_NE(dlg, nullptr);
    const QRect d = dlg->frameGeometry(), w = win->frameGeometry();
    const QRect picture(client->mapToGlobal(QPoint(0, 0)), client->size());
    EXPECT_TRUE(screen.contains(d)) << d.x() << "," << d.y() << " " << d.width() << "x" << d.height();
    switch (c.expect) {
      case Expect::Right: EXPECT_GT(d.left(), w.right()); break;
      case Expect::Left: EXPECT_LT(d.right(), w.left()); break;
      case Expect::Below: EXPECT_GT(d.top(), w.bottom()); break;
      case Expect::Over:
        EXPECT_EQ(d.top(), picture.top());
        EXPECT_EQ(d.right(), std::min(picture.right(), screen.right()));
        EXPECT_FALSE(d.contains(picture.center()));
        break;
    }
    if (c.expect != Expect::Over) {
      EXPECT_FALSE(d.intersects(w));
    }
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS")) {
      // The screen with both windows (their insides), to be looked at.
      QImage desk(screen.size(), QImage::Format_RGB32);
      desk.fill(Qt::darkGray);
      QPainter painter(&desk);
      painter.drawImage(win->geometry().topLeft() - screen.topLeft(), win->grab().toImage());
      painter.drawImage(dlg->geometry().topLeft() - screen.topLeft(), dlg->grab().toImage());
      painter.end();
      desk.save(QString::fromLocal8Bit(dir) + "/beside_" + QString::number(static_cast<int>(c.expect)) + ".png");
    }
    WDialogUnload();
  }

  // Where the user left it: kept, room beside the window or not.
  KitSelectWindow(prof);
  KitMoveWindow(sw - room, sh, screen.left(), screen.top(), 1);
  drain();
  WDialogLoad(editBody);
  WDialogShow(screen.left() + 30, screen.top() + 40, 0, 2);
  drain();
  ASSERT_NE(dialogWidget(editBody), nullptr);
  EXPECT_EQ(dialogWidget(editBody)->frameGeometry().topLeft(), screen.topLeft() + QPoint(30, 40));
  WDialogUnload();
}

// The printer dialog is the backend's own; it stands beside the window being
// printed (the current window) by the same rule, not over another window.
TEST_F(QtDialogs, ThePrinterDialogStandsBesideTheWindowBeingPrinted) {
  const int prof = qttest::openProfileWindow();
  ASSERT_GT(prof, 0);
  QWidget* win = kit::qt::windowWidget(prof);
  ASSERT_NE(win, nullptr);
  const QRect screen = win->screen()->availableGeometry();
  KitMoveWindow(screen.width() / 2, screen.height() / 2, screen.left(), screen.top() + screen.height() / 4, 1);
  drain();
  QRect shown;
  QTimer::singleShot(50, [&] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      shown = d->frameGeometry();
      d->close();
    }
  });
  WHardcopyOptions();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_GT(shown.left(), win->frameGeometry().right());
  EXPECT_EQ(shown.top(), win->frameGeometry().top());
  EXPECT_TRUE(screen.contains(shown));
}

// The station grid's row numbers ("No.") are the program's: their cells
// open no editor, and Tab and Backtab pass over them.
TEST_F(QtDialogs, RowNumbersAreNeitherTypedIntoNorTabbedTo) {
  WDialogLoad(137);
  WDialogShow(-1, -1, 0, 2);
  WGridRows(1111, 3);
  for (int row = 1; row <= 3; ++row) WGridPutCellInteger(1111, 1, row, row);
  auto* grid = field<QTableView>(137, 1111);
  ASSERT_NE(grid, nullptr);
  QAbstractItemModel* m = grid->model();
  EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
  grid->setFocus();
  grid->setCurrentIndex(m->index(1, 0));
  drain();
  QTest::keyClick(grid, '7');
  EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(kit::findDialog(137)->field(1111)->grid.find(1, 2)->text, "2");

  const int last = m->columnCount() - 1;
  grid->setCurrentIndex(m->index(0, last));
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex(), m->index(1, 1));
  QTest::keyClick(grid, Qt::Key_Backtab);
  EXPECT_EQ(grid->currentIndex(), m->index(0, last));
}

TEST_F(QtDialogs, WidgetsShowWhatTheCoreHolds) {
  WDialogLoad(137);
  // Put before the first show and after it: both reach the widgets.
  WDialogPutString(1026, "Line 7   ");
  WDialogShow(-1, -1, 0, 2);
  WDialogPutReal(1151, 2.5f, "(F8.3)");
  WDialogPutCheckBox(1041, 1);
  const std::string units[2] = {"Meters", "Feet"};
  WDialogPutMenu(1105, units, 2, 2);
  WGridRows(1111, 1000);
  std::vector<float> east(1000);
  for (int i = 0; i < 1000; ++i) east[static_cast<std::size_t>(i)] = 100.0f + static_cast<float>(i);
  WGridPutReal(1111, 2, east.data(), 1000, "(F10.1)");
  WGridPutCellInteger(1111, 1, 3, 3);
  WGridPutCellCheckBox(1111, 7, 2, 1);
  WGridLabelColumn(1111, 6, "Magnetics");
  WGridSetCell(1111, 2, 5);

  EXPECT_EQ(field<QLineEdit>(137, 1026)->text().toStdString(), "Line 7");
  EXPECT_EQ(field<QLineEdit>(137, 1151)->text().toStdString(), "2.500");
  EXPECT_TRUE(field<QCheckBox>(137, 1041)->isChecked());
  auto* list = field<QComboBox>(137, 1105);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentText().toStdString(), "Feet");

  auto* grid = field<QTableView>(137, 1111);
  ASSERT_NE(grid, nullptr);
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->rowCount(), 1000);
  EXPECT_EQ(m->columnCount(), 7);
  EXPECT_EQ(m->index(999, 1).data().toString().toStdString(), "1099.0");
  EXPECT_EQ(m->index(2, 0).data().toString().toStdString(), "3");
  EXPECT_EQ(m->index(1, 6).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m->index(0, 6).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString().toStdString(), "Magnetics");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString().toStdString(), "East");
  EXPECT_EQ(grid->currentIndex(), m->index(4, 1));
  WGridRows(1111, 10);
  EXPECT_EQ(m->rowCount(), 10);

  // States: 3 hides the field and its label, 0 and 2 disable it.
  WDialogFieldState(1026, 3);
  EXPECT_TRUE(fieldWidget(137, 1026)->isHidden());
  WDialogFieldState(1026, 2);
  EXPECT_FALSE(fieldWidget(137, 1026)->isHidden());
  EXPECT_FALSE(fieldWidget(137, 1026)->isEnabled());
  WDialogFieldState(1026, 1);
  EXPECT_TRUE(fieldWidget(137, 1026)->isEnabled());

  // Run-time colours; 256 keeps the default.
  WDialogFieldColours(1026, 256, 256, 256, 255, 255, 0);
  EXPECT_EQ(fieldWidget(137, 1026)->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(fieldWidget(137, 1026)->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
  WDialogUnload();

  // Radio groups, spin boxes with their format, resource colours.
  WDialogLoad(153);
  WDialogShow(-1, -1, 0, 2);
  WDialogPutRadioButton(1525);
  EXPECT_TRUE(field<QRadioButton>(153, 1525)->isChecked());
  EXPECT_FALSE(field<QRadioButton>(153, 1524)->isChecked());
  WDialogPutReal(1285, 12.345f);
  EXPECT_EQ(field<QDoubleSpinBox>(153, 1285)->decimals(), 2);
  EXPECT_NEAR(field<QDoubleSpinBox>(153, 1285)->value(), 12.35, 1e-9);
  WDialogUnload();
  WDialogLoad(102);
  WDialogShow(-1, -1, 0, 2);
  EXPECT_EQ(fieldWidget(102, 1005)->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_TRUE(fieldWidget(102, 1137)->isHidden());
  WDialogUnload();
}

TEST_F(QtDialogs, UserInputReachesTheCoreAndPostsTheKitMessages) {
  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(137);
  WGridRows(1111, 20);
  WDialogShow(-1, -1, 1026, 2);
  drain();
  KitMessage m;

  // Typed texts are kept exactly; a real reads from the typed text.
  auto* name = field<QLineEdit>(137, 1026);
  name->setFocus();
  QTest::keyClicks(name, "Traverse B");
  std::string text;
  WDialogGetString(1026, text);
  EXPECT_EQ(text, "Traverse B");
  WDialogFieldState(1151, 1);
  auto* height = field<QLineEdit>(137, 1151);
  height->setFocus();
  QTest::keyClicks(height, "1.23456789");
  EXPECT_EQ(kit::findDialog(137)->field(1151)->text, "1.23456789");
  float r = 0;
  WDialogGetReal(1151, r);
  EXPECT_FLOAT_EQ(r, 1.23456789f);
  // Focus moving from the name to the height: (left, entered).
  ASSERT_TRUE(nextOfType(KitFieldChanged, m));
  EXPECT_EQ(m.WIN, 137);
  EXPECT_EQ(m.VALUE1, 1026);
  EXPECT_EQ(m.VALUE2, 1151);

  // A list choice is written and reported at once.
  auto* list = field<QComboBox>(137, 1119);
  list->setCurrentIndex(2);
  int sel = 0;
  WDialogGetMenu(1119, sel);
  EXPECT_EQ(sel, 3);
  ASSERT_TRUE(nextOfType(KitFieldChanged, m));
  EXPECT_EQ(m.VALUE2, 1119);

  // A check box outside [Checks]: written, not reported.
  drain();
  QTest::mouseClick(field<QCheckBox>(137, 1041), Qt::LeftButton);
  int on = 0;
  WDialogGetCheckBox(1041, on);
  EXPECT_EQ(on, 1);

  // Grid: a typed real keeps all its digits, an emptied cell is gone, a
  // check cell toggles; each edit reports the cell.
  auto* grid = field<QTableView>(137, 1111);
  QAbstractItemModel* gm = grid->model();
  grid->setFocus();
  grid->setCurrentIndex(gm->index(2, 1));
  drain();
  // The first key opens the cell's editor, the rest are typed into it.
  QTest::keyClick(grid, '1');
  auto* editor = grid->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "23.456789");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::qWait(10);  // the view commits the editor's text from its queue
  ASSERT_NE(kit::findDialog(137)->field(1111)->grid.find(2, 3), nullptr);
  EXPECT_EQ(kit::findDialog(137)->field(1111)->grid.find(2, 3)->text, "123.456789");
  float cell = 0;
  WGridGetCellReal(1111, 2, 3, cell);
  EXPECT_FLOAT_EQ(cell, 123.456789f);
  ASSERT_TRUE(nextOfType(KitFieldChanged, m));
  EXPECT_EQ(m.VALUE2, 1111);
  EXPECT_EQ(m.VALUE3, KitPackGridCell(2, 3));
  gm->setData(gm->index(2, 1), QString(), Qt::EditRole);
  EXPECT_EQ(WInfoGridCell(1111, 2, 3, 1), 0);
  // A click on the check box of cell (7, 5).
  const QRect box = grid->visualRect(gm->index(4, 6));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(box.left() + 9, box.center().y()));
  int check = 0;
  WGridGetCellCheckBox(1111, 7, 5, check);
  EXPECT_EQ(check, 1);
  // Moving the current cell is reported with the cell.
  drain();
  grid->setCurrentIndex(gm->index(6, 3));
  EXPECT_EQ(KitGridInfo(1111, 4), 4);
  EXPECT_EQ(KitGridInfo(1111, 5), 7);
  ASSERT_TRUE(nextOfType(KitFieldChanged, m));
  EXPECT_EQ(m.VALUE3, KitPackGridCell(4, 7));

  // A push button of a modeless dialog is a message; the dialog stays.
  drain();
  QTest::mouseClick(field<QPushButton>(137, 1019), Qt::LeftButton);
  ASSERT_TRUE(nextOfType(KitPushButton, m));
  EXPECT_EQ(m.WIN, 137);
  EXPECT_EQ(m.VALUE1, 1019);
  EXPECT_TRUE(dialogWidget(137)->isVisible());
  // Escape is Cancel.
  QTest::keyClick(dialogWidget(137), Qt::Key_Escape);
  ASSERT_TRUE(nextOfType(KitPushButton, m));
  EXPECT_EQ(m.VALUE1, 2);
  WDialogUnload();

  // A click on a field under [Checks] is reported (radio: its group follows).
  WDialogLoad(121);
  WDialogPutRadioButton(1349);
  WDialogShow(-1, -1, 0, 2);
  drain();
  QTest::mouseClick(field<QRadioButton>(121, 1342), Qt::LeftButton);
  int pos = 0;
  WDialogGetRadioButton(1349, pos);
  EXPECT_EQ(pos, 2);
  bool reported = false;
  while (nextOfType(KitFieldChanged, m))
    if (m.VALUE1 == 1342 && m.VALUE2 == 1342) reported = true;
  EXPECT_TRUE(reported);
  WDialogUnload();
}

// A real left as the widget shows it comes back as it was put, whatever its
// format showed; an edit in the widget is read as typed.
TEST_F(QtDialogs, ARealLeftAloneComesBackAsPutAndAnEditAsTyped) {
  WDialogLoad(137);
  WGridRows(1111, 20);
  WDialogShow(-1, -1, 0, 2);
  WDialogFieldState(1151, 1);
  WDialogPutReal(1151, 1.23456789f, "(F8.3)");
  auto* height = field<QLineEdit>(137, 1151);
  EXPECT_EQ(height->text().toStdString(), "1.235");
  float r = 0;
  WDialogGetReal(1151, r);
  EXPECT_EQ(r, 1.23456789f);
  height->setFocus();
  height->selectAll();
  QTest::keyClicks(height, "1.5");
  WDialogGetReal(1151, r);
  EXPECT_EQ(r, 1.5f);

  WGridPutCellReal(1111, 2, 3, 123.456789f, "(F10.1)");
  WGridPutCellReal(1111, 4, 3, 0.00004f);
  QAbstractItemModel* m = field<QTableView>(137, 1111)->model();
  EXPECT_EQ(m->index(2, 1).data().toString().toStdString(), "123.5");
  EXPECT_EQ(m->index(2, 3).data().toString().toStdString(), "0.00004");
  WGridGetCellReal(1111, 2, 3, r);
  EXPECT_EQ(r, 123.456789f);
  m->setData(m->index(2, 1), QStringLiteral("123.46"), Qt::EditRole);
  WGridGetCellReal(1111, 2, 3, r);
  EXPECT_EQ(r, 123.46f);
  m->setData(m->index(2, 3), QStringLiteral("0.00004"), Qt::EditRole);  // as shown
  WGridGetCellReal(1111, 4, 3, r);
  EXPECT_EQ(r, 0.00004f);
  WDialogUnload();
}

TEST_F(QtDialogs, TabPagesCarryTheirOwnFieldsAndTitles) {
  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(176);
  WDialogSelect(178);
  WDialogTitle("Easting");
  WDialogPutString(1091, "East (m)");
  WDialogSelect(176);
  WDialogShow(-1, -1, 0, 2);
  auto* tabs = field<QTabWidget>(176, 9001);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Easting");
  EXPECT_EQ(field<QLineEdit>(178, 1091)->text().toStdString(), "East (m)");
  // Same field numbers on both pages stay apart.
  EXPECT_NE(fieldWidget(178, 1091), fieldWidget(177, 1091));
  drain();
  auto* count = field<QSpinBox>(178, 1093);
  ASSERT_NE(count, nullptr);
  count->setValue(7);
  WDialogSelect(178);
  int v = 0;
  WDialogGetInteger(1093, v);
  EXPECT_EQ(v, 7);
  KitMessage m;
  ASSERT_TRUE(nextOfType(KitFieldChanged, m));
  EXPECT_EQ(m.WIN, 176);
  EXPECT_EQ(m.VALUE2, 1093);
  EXPECT_EQ(m.VALUE4, 178);
  WDialogSelect(176);
  WDialogUnload();
}

TEST_F(QtDialogs, ModalDialogReturnsThePressedButtonAndItsPlace) {
  KitSetOptionSlot(KitFieldChanged, 1);
  WDialogLoad(127);
  WDialogPutString(1002, "Line 7");
  // The button is pressed from inside the dialog's own loop.
  QTimer::singleShot(30, [] {
    EXPECT_EQ(QApplication::activeModalWidget(), dialogWidget(127));
    QTest::mouseClick(field<QPushButton>(127, 7), Qt::LeftButton);
  });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 7);
  EXPECT_FALSE(dialogWidget(127)->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The place it had is written back; a modal run posts no messages.
  const kit::Dialog* d = kit::findDialog(127);
  EXPECT_NE(d->x, -1);
  KitMessage m;
  EXPECT_FALSE(nextOfType(KitPushButton, m));

  // Escape ends it with Cancel; a given place is taken.
  QTimer::singleShot(30, [] { QTest::keyClick(dialogWidget(127), Qt::Key_Escape); });
  WDialogShow(120, 90, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 2);
  EXPECT_EQ(kit::findDialog(127)->x, 120);
  EXPECT_EQ(kit::findDialog(127)->y, 90);

  // Enter presses the default button.
  QTimer::singleShot(30, [] { QTest::keyClick(dialogWidget(127), Qt::Key_Return); });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 6);
  // Shown again at the default place: where it was last.
  EXPECT_EQ(dialogWidget(127)->pos(), QPoint(120, 90));
  WDialogUnload();

  // Type 3 blocks the other windows and returns at once.
  WDialogLoad(121);
  WDialogShow(-1, -1, 0, 3);
  EXPECT_EQ(QApplication::activeModalWidget(), dialogWidget(121));
  WDialogHide();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  WDialogUnload();
}

// Letters in a number field: OK brings the kit's message over the dialog,
// which stays open with the focus on the field; OK with a number closes it.
// With KORVELD_DIALOG_SHOTS set the message is saved as a picture.
TEST_F(QtDialogs, OkWithLettersInANumberFieldKeepsTheDialogOpen) {
  WDialogLoad(102);
  WDialogPutInteger(1008, 150);
  WDialogPutInteger(1009, 75);
  WDialogPutReal(1010, 0.0f);
  WDialogPutReal(1011, 5.0f);
  std::string message, caption;
  bool stayed = false, focused = false;
  auto box = [] { return dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()); };
  // Each step waits for what the one before it brings, however slowly.
  auto retype = [&] {
    stayed = dialogWidget(102)->isVisible();
    focused = dialogWidget(102)->focusWidget() == field<QLineEdit>(102, 1010);
    QLineEdit* from = field<QLineEdit>(102, 1010);
    from->selectAll();
    QTest::keyClicks(from, "1.5");
    QTest::mouseClick(field<QPushButton>(102, 1), Qt::LeftButton);
  };
  auto readMessage = [&] {
    QMessageBox* shown = box();
    ASSERT_NE(shown, nullptr);
    message = shown->text().toStdString();
    caption = shown->windowTitle().toStdString();
    if (const char* dir = std::getenv("KORVELD_DIALOG_SHOTS")) {
      shown->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/number-refused.png"));
      dialogWidget(102)->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/number-refused-dialog.png"));
    }
    qttest::when([&] {
      return !box() && QApplication::activeModalWidget() == dialogWidget(102) &&
             dialogWidget(102)->focusWidget() == field<QLineEdit>(102, 1010);
    }, retype);
    shown->accept();
  };
  qttest::when([] { return QApplication::activeModalWidget() == dialogWidget(102); }, [&] {
    qttest::when([&] { return box() != nullptr; }, readMessage);
    QLineEdit* from = field<QLineEdit>(102, 1010);
    from->selectAll();
    QTest::keyClicks(from, "x1y");
    QTest::mouseClick(field<QPushButton>(102, 1), Qt::LeftButton);
  });
  WDialogShow(-1, -1, 0, 1);
  EXPECT_EQ(KitDialogWindowInfo(1), 1);
  EXPECT_EQ(message, "Range from: \"x1y\" is not a number.");
  EXPECT_EQ(caption, "Color Fill Properties");
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(focused);
  float v = 0;
  WDialogGetReal(1010, v);
  EXPECT_FLOAT_EQ(v, 1.5f);
  WDialogUnload();
}

// With KORVELD_DIALOG_SHOTS naming a folder, pictures of a placed dialog and
// of an automatically laid-out one are written there for a look.
TEST_F(QtDialogs, DialogsRenderToPictures) {
  for (int id : {127, 137, 149, 153, 176, 121, 112, 102, 109, 274, 134}) {
    WDialogLoad(id);
    if (id == 134) {  // magnetic model parameters: small susceptibilities
      WDialogPutReal(1068, 0.00004f);
      WGridRows(1106, 3);
      const float k[3] = {0.000123f, 0.00004f, 0.0012345f}, rems[3] = {0.1234567f, 0.0f, 0.5f};
      WGridPutReal(1106, 2, k, 3);
      WGridPutReal(1106, 6, rems, 3);
    }
    if (id == 274) {
      WDialogPutInteger(1401, 103);
      WDialogPutInteger(1402, 1);
      WDialogPutReal(1403, 0.022f);
      WDialogPutReal(1404, 0.04f);
    }
    if (id == 127) WDialogPutString(1002, "Profile Line 7");
    if (id == 137) {
      WDialogPutString(1013, "Gravity");
      WGridRows(1111, 1000);
      const float v[3] = {1.5f, 2.25f, 3.0f};
      WGridPutReal(1111, 2, v, 3);
    }
    WDialogShow(-1, -1, 0, 2);
    QWidget* w = dialogWidget(id);
    const QImage img = w->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // Not blank: some pixels differ from the first.
    bool differs = false;
    for (int y = 0; y < img.height() && !differs; y += 3)
      for (int x = 0; x < img.width() && !differs; x += 3) differs = img.pixel(x, y) != img.pixel(0, 0);
    EXPECT_TRUE(differs) << id;
    if (const char* dir = std::getenv("KORVELD_DIALOG_SHOTS"))
      img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/D%1.png").arg(id, 4, 10, QLatin1Char('0')));
    WDialogUnload();
  }
}

}  // namespace
