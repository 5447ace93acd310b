// The Plot Colors dialog on the real backend: every palette name shows
// whole, in each list of the plot elements, in each cell of the body-colour
// grid and in the list a cell opens. With KORVELD_DISPLAY_SHOTS naming a
// folder the dialog is saved there as a PNG file for a look by eye.
#include "dialogs/PlotColours.h"
#include "kit/Kit.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/Settings.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace korveld;
using kit::qt::dialogWidget;
using kit::qt::fieldWidget;

enum { Dialog = 253, BodyGrid = 1065 };

class PlotColoursShot : public qttest::MapWindowTest {};

// Room for text in combo box C: its edit field as the style draws it, less
// a pixel either side where its label is drawn.
int textRoom(QComboBox* c) {
  QStyleOptionComboBox o;
  o.initFrom(c);
  o.editable = c->isEditable();
  o.frame = c->hasFrame();
  return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 2;
}

// The palette names that do not show whole in combo box C: each entry, as
// it is shown, against the room its edit field has.
std::vector<std::string> cutIn(QComboBox* c) {
  const QFontMetricsF fm(c->font());
  std::vector<std::string> cut;
  for (int i = 0; i < c->count(); ++i)
    if (fm.horizontalAdvance(c->itemText(i)) > textRoom(c)) cut.push_back(c->itemText(i).toStdString());
  return cut;
}

TEST_F(PlotColoursShot, EveryColourNameShowsWhole) {
  Settings S;
  S.K_LABL = 3;  // Light Magenta, the widest name
  for (int i = 1; i <= S.K_BODY.size(); ++i) S.K_BODY(i) = i % 2 ? 3 : 1;
  DialogPlace place;
  bool seen = false;
  qttest::when([] { QWidget* w = dialogWidget(Dialog); return w && w->isVisible(); }, [&] {
    QWidget* w = dialogWidget(Dialog);
    const QImage shot = w->grab().toImage();
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      shot.save(QString::fromLocal8Bit(dir) + "/plot-colours.png");
    seen = true;
    // The lists of the plot elements.
    const auto lists = w->findChildren<QComboBox*>();
    EXPECT_EQ(lists.size(), 12);
    for (QComboBox* c : lists) {
      EXPECT_EQ(c->count(), PALETTE_COLOURS);
      EXPECT_EQ(cutIn(c), std::vector<std::string>()) << "room " << textRoom(c);
    }
    // The body colours: each cell, and the list a cell opens.
    auto* grid = dynamic_cast<QTableView*>(fieldWidget(Dialog, BodyGrid));
    ASSERT_NE(grid, nullptr);
    const QFontMetricsF fm(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const qreal room = grid->columnWidth(0) - 2 * margin - (grid->showGrid() ? 1 : 0);
    for (int n = 0; n < PALETTE_COLOURS; ++n) {
      const QString name = QString::fromStdString(PaletteColourNames()[n]);
      EXPECT_LE(fm.horizontalAdvance(name), room) << name.toStdString();
    }
    const QModelIndex first = grid->model()->index(0, 0);
    grid->setCurrentIndex(first);
    grid->edit(first);
    auto* editor = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(cutIn(editor), std::vector<std::string>()) << "room " << textRoom(editor);
    const QImage open = w->grab().toImage();
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
      open.save(QString::fromLocal8Bit(dir) + "/plot-colours-cell.png");
    QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(Dialog, 2)), Qt::LeftButton);
  });
  int cancel = 0;
  EditPlotColors(S, place, cancel);
  EXPECT_TRUE(seen);
  EXPECT_EQ(cancel, -1);
}

}  // namespace
