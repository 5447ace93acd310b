// The profile data grid editor on the real backend: a user types into a
// cell, ticks a mask box and presses OK, and the profile gets what was
// typed. With KORVELD_DIALOG_SHOTS naming a folder the dialog is saved there
// (data-editor.png) for a look by eye.
#include "QtTestSupport.h"
#include "dialogs/ProfileDataEditor.h"
#include "kit/qt/QtBackend.h"
#include "kit/qt/QtGrid.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

using namespace korveld;

namespace {

// A gravity profile of N stations, the sensor 1.2 above the surface.
Profile stations(int n = 3) {
  Profile P;
  P.PNAME = "LINE 12";
  P.DTYPE = "Gravity Data";
  P.XUNIT = "M";
  P.ZUNIT = "M";
  P.SENSMODE = 2;
  P.SENSHGT = 1.2f;
  P.NSTAT = n;
  P.NCOMP = 1;
  int istat = 0;
  AllocProfileArrays(P, istat);
  P.MODEL.NTOPO = n;
  EXPECT_TRUE(AllocModelArrays(P.MODEL, 0, 0, true));
  for (int i = 1; i <= n; ++i) {
    const float f = static_cast<float>(i);
    P.PLINEAST(i) = 431250.0f + 50.0f * f;
    P.PLINNORT(i) = 6120400.0f;
    P.PLINSTAT(i) = 50.0f * f;
    P.MODEL.ZTOPO(i) = 212.0f + f;
    P.PLINELEV(i) = P.MODEL.ZTOPO(i) + 1.2f;
    P.PLINDAT(i, 1) = -12.25f + f;
  }
  return P;
}

TEST(ProfileDataEditorShot, ACellTypedAndABoxTickedReachTheProfile) {
  qttest::openMapWindow();
  KitSetMode(1);
  Profile P = stations();
  bool ran = false;
  QImage shot;
  qttest::when([] { QWidget* w = kit::qt::dialogWidget(137); return w && w->isVisible(); }, [&] {
    ran = true;
    QWidget* dialog = kit::qt::dialogWidget(137);
    auto* grid = dynamic_cast<QTableView*>(kit::qt::fieldWidget(137, 1111));
    auto* ok = dynamic_cast<QPushButton*>(kit::qt::fieldWidget(137, 1));
    ASSERT_TRUE(dialog && grid && ok);
    dialog->activateWindow();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 5));
    QTest::keyClick(grid, Qt::Key_8);  // opens the cell's editor with the first key
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ".75");
    grid->model()->setData(grid->model()->index(2, 6), Qt::Checked, Qt::CheckStateRole);
    QTest::qWait(50);
    shot = dialog->grab().toImage();
    if (const char* dir = std::getenv("KORVELD_DIALOG_SHOTS"))
      shot.save(QString::fromLocal8Bit(dir) + "/data-editor.png");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  int cancel = 99;
  GridEditorMemory memory;
  EditProfileData(P, memory, cancel);
  EXPECT_TRUE(ran);
  EXPECT_EQ(cancel, 0);
  EXPECT_FLOAT_EQ(P.PLINDAT(2, 1), 8.75f);
  EXPECT_FLOAT_EQ(P.PLINDAT(1, 1), -11.25f);
  EXPECT_EQ(P.PLINMASK(3, 1), -1);
  EXPECT_FLOAT_EQ(P.PLINELEV(2), 215.2f);
  EXPECT_FALSE(shot.isNull());
  EXPECT_GT(shot.width(), 300);
  EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
  KitCloseDown();
}

// Numbers longer than a column's width, tiny data above all, show whole:
// the column is widened to them, and a column the user narrows shows the
// number with fewer digits, its exponent never cut off.
TEST(ProfileDataEditorShot, NumbersShowWholeInTheirCells) {
  qttest::openMapWindow();
  KitSetMode(1);
  // The last is wider than its width in whole pixels by almost half a pixel.
  const struct {
    float datum;
    const char* text;
  } rows[] = {{-0.1201231f, "-0.1201231"},
              {6.667666e-16f, "6.667666e-16"},
              {-1.112778e-15f, "-1.112778e-15"},
              {-6.481874e-17f, "-6.481874e-17"}};
  const int n = static_cast<int>(std::size(rows));
  Profile P = stations(n);
  for (int i = 1; i <= n; ++i) P.PLINDAT(i, 1) = rows[i - 1].datum;
  bool ran = false;
  qttest::when([] { QWidget* w = kit::qt::dialogWidget(137); return w && w->isVisible(); }, [&] {
    ran = true;
    auto* grid = dynamic_cast<kit::qt::GridView*>(kit::qt::fieldWidget(137, 1111));
    ASSERT_NE(grid, nullptr);
    const QFontMetricsF fm(grid->font());  // text is laid out at fractional widths
    QAbstractItemModel* m = grid->model();
    for (int row = 0; row < n; ++row) {
      EXPECT_EQ(m->index(row, 5).data().toString().toStdString(), rows[row].text);
      for (int column = 0; column < m->columnCount(); ++column) {
        const QModelIndex cell = m->index(row, column);
        const QString shown = grid->shownText(cell);
        EXPECT_EQ(shown, cell.data().toString()) << row << ", " << column;
        EXPECT_LE(fm.horizontalAdvance(shown), grid->textRoom(grid->columnWidth(column)))
            << shown.toStdString() << " in column " << column;
      }
    }
    // Narrowed by hand: as many digits as fit, the exponent whole.
    const int width = grid->columnWidth(5);
    const int room = static_cast<int>(std::ceil(fm.horizontalAdvance(QStringLiteral("-1.11278e-15"))));
    grid->setColumnWidth(5, width - grid->textRoom(width) + room);
    EXPECT_EQ(grid->shownText(m->index(2, 5)).toStdString(), "-1.11278e-15");
    QTest::mouseClick(dynamic_cast<QPushButton*>(kit::qt::fieldWidget(137, 2)), Qt::LeftButton);
  });
  int cancel = 0;
  GridEditorMemory memory;
  EditProfileData(P, memory, cancel);
  EXPECT_TRUE(ran);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
  KitCloseDown();
}

}  // namespace
