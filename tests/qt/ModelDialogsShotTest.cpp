// The model editors on the real backend: each opens filled from its records,
// looks like a dialog (its fields inside it, the grid with its rows) and
// closes with Cancel. With KORVELD_DISPLAY_SHOTS naming a folder each dialog
// is saved there as a PNG file for a look by eye.
#include "dialogs/BodyEditor.h"
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileGeometry.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace korveld;
using kit::qt::dialogWidget;
using kit::qt::fieldWidget;

// Two bodies (a square of 4 and a triangle of 3 vertices) and a layer.
Model sampleModel() {
  Model m;
  m.NBOD = 2;
  EXPECT_TRUE(AllocModelArrays(m, 7, 2, false));
  const float xs[] = {100, 300, 300, 100, 500, 700, 600}, zs[] = {-50, -50, -250, -250, -80, -80, -400};
  for (int v = 1; v <= 7; ++v) {
    m.XVRT(v) = xs[v - 1];
    m.ZVRT(v) = zs[v - 1];
    m.IPOINT(v) = v;
  }
  m.LXFIX(2) = true;
  m.IV1(1) = 1;
  m.IV2(1) = 4;
  m.IV1(2) = 5;
  m.IV2(2) = 7;
  m.DENS(1) = 2.45f;
  m.DENS(2) = 2.9f;
  m.XTENT1(2) = 1500;
  m.XTENT2(2) = 2500;
  m.LVFIX(2) = true;
  m.DBKG = 2.67f;
  m.AZIMUTH = 90;
  m.STRIKEDIR = 0;
  m.TIEEAST = 512345.25f;
  m.TIENORTH = 6234567.5f;
  m.COORDMODE = 1;
  return m;
}

class ModelDialogShots : public ::testing::Test {
protected:
  GridEditorMemory memory;
  void SetUp() override {
    qttest::openMapWindow();
    KitSetMode(1);
  }
  void TearDown() override {
    EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
    KitCloseDown();
  }

  // Runs EDIT; once dialog DIALOG shows, LOOK sees it, it is saved as NAME
  // and its Cancel button is clicked.
  void shoot(int dialog, const char* name, const std::function<void()>& edit,
             const std::function<void(QWidget*)>& look) {
    bool seen = false;
    qttest::when([dialog] { QWidget* w = dialogWidget(dialog); return w && w->isVisible(); }, [&] {
      QWidget* w = dialogWidget(dialog);
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(w->isVisible());
      const QImage shot = w->grab().toImage();
      EXPECT_GT(shot.width(), 150);
      EXPECT_GT(shot.height(), 80);
      if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS"))
        shot.save(QString::fromLocal8Bit(dir) + "/" + name);
      look(w);
      seen = true;
      QTest::mouseClick(dynamic_cast<QPushButton*>(fieldWidget(dialog, 2)), Qt::LeftButton);
    });
    edit();
    EXPECT_TRUE(seen);
  }
  // The text line edit FIELD of DIALOG shows, and whether it shows it whole:
  // drawn with the cursor before its first character and again after its
  // last, the cursor moves across the whole text's width (a text wider than
  // the field scrolls instead).
  static std::pair<std::string, bool> shown(int dialog, int field) {
    auto* e = dynamic_cast<QLineEdit*>(fieldWidget(dialog, field));
    if (!e) return {"(no line edit)", false};
    auto cursorAt = [e](int position) {
      e->setCursorPosition(position);
      e->grab();  // the line edit scrolls its text as it draws it
      return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int first = cursorAt(0), last = cursorAt(static_cast<int>(e->text().size()));
    const int width = static_cast<int>(QFontMetricsF(e->font()).horizontalAdvance(e->text()));
    return {e->text().toStdString(), last - first >= width};
  }
  static QTableView* grid(int dialog, int field) { return dynamic_cast<QTableView*>(fieldWidget(dialog, field)); }
  static QString cell(int dialog, int field, int row, int col) {
    QTableView* t = grid(dialog, field);
    return t ? t->model()->data(t->model()->index(row - 1, col - 1)).toString() : QString();
  }
};

TEST_F(ModelDialogShots, BodyEditorShowsTheBodyAndItsVertices) {
  Model m = sampleModel();
  bool cancel = false;
  shoot(123, "body-editor.png", [&] { EditBody(m, 2, false, false, memory, cancel); }, [](QWidget*) {
    QTableView* t = grid(123, 1106);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->model()->rowCount(), 1000);
    EXPECT_EQ(t->model()->columnCount(), 5);
    EXPECT_TRUE(cell(123, 1106, 3, 2).startsWith("600"));
  });
  EXPECT_TRUE(cancel);
  // A new layer of a gravity model: empty rows, the values of a new body.
  shoot(107, "new-layer.png", [&] { EditBody(m, 3, true, true, memory, cancel); }, [](QWidget*) {
    EXPECT_EQ(cell(107, 1106, 1, 2), QString());
  });
  EXPECT_EQ(m.NBOD, 2);
}

TEST_F(ModelDialogShots, ModelParametersBackgroundRegionalAndGeometry) {
  Model m = sampleModel();
  bool cancel = false;
  shoot(105, "model-parameters.png", [&] { EditModelParams(m, true, memory, cancel); }, [](QWidget*) {
    EXPECT_EQ(grid(105, 1106)->model()->rowCount(), 2);
    EXPECT_TRUE(cell(105, 1106, 2, 2).startsWith("2.9"));
  });
  // A small background susceptibility shows whole, in the exponent form
  // where plain decimals would take more room than the field has.
  m.DBKG = 1.2345678e-05f;
  shoot(134, "model-parameters-mag.png", [&] { EditModelParams(m, false, memory, cancel); }, [](QWidget*) {
    EXPECT_EQ(grid(134, 1106)->model()->columnCount(), 8);
    EXPECT_EQ(shown(134, 1068), std::make_pair(std::string("1.234568e-05"), true));
  });
  shoot(129, "background.png", [&] { EditBackground(m, false, memory.place, cancel); }, [](QWidget*) {
    EXPECT_EQ(shown(129, 1068), std::make_pair(std::string("1.234568e-05"), true));
    // The widest text of the free form fits too.
    WDialogSelect(129);
    WDialogPutReal(1078, -0.0001234568f);
    EXPECT_EQ(shown(129, 1078), std::make_pair(std::string("-0.0001234568"), true));
  });
  Profile p;
  p.NREG = 3;
  p.REGX(1) = 0;
  p.REGX(2) = 500;
  p.REGX(3) = 1000;
  p.REGY(1) = 1.5f;
  p.REGY(2) = 2.5f;
  p.REGY(3) = 2.0f;
  shoot(146, "regional.png", [&] { EditRegional(p, memory, cancel); }, [](QWidget*) {
    EXPECT_TRUE(cell(146, 1219, 2, 2).startsWith("500"));
  });
  CopyModel(p.MODEL, m, false);
  shoot(149, "geometry.png", [&] { EditProfileGeometry(p, p.MODEL, memory.place, cancel); }, [](QWidget*) {
    auto* help = dynamic_cast<QPlainTextEdit*>(fieldWidget(149, 1239));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().startsWith("Profile direction"));
  });
  EXPECT_TRUE(cancel);
}

}  // namespace
