// The modeless dialogs of the editing modes on the real backend: dialog 121
// "Vertex Insertion Parameters" shown with the options given (the snap mode,
// the free flags, the illegal-vertex option), its message line in the colour
// of the last vertex, and the lock prompts. With KORVELD_DISPLAY_SHOTS naming
// a folder each is saved there as a PNG file for a look by eye.
#include "app/AppState.h"
#include "app/MenuState.h"
#include "app/ModelessDialogs.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace korveld;
using kit::qt::dialogWidget;
using kit::qt::fieldWidget;

class EditDialogShots : public ::testing::Test {
protected:
  void SetUp() override {
    qttest::openMapWindow();
    KitSetMode(1);
    ResetMapMenu();
    WMenuToolbar(MAP_TOOLBAR, 0, 1);
    WDialogLoad(SELECTOR_DLG);  // the menus' grey state reaches the selector too
    A = std::make_unique<AppState>();
  }
  void TearDown() override {
    A.reset();
    EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
    KitCloseDown();
  }

  // Dialog ID as shown now, saved as NAME.
  QImage shot(int id, const char* name) {
    QTest::qWait(50);
    QWidget* w = dialogWidget(id);
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    EXPECT_TRUE(w->isVisible());
    const QImage image = w->grab().toImage();
    if (const char* dir = std::getenv("KORVELD_DISPLAY_SHOTS")) image.save(QString::fromLocal8Bit(dir) + "/" + name);
    return image;
  }
  static bool checked(int dialog, int field) {
    auto* b = dynamic_cast<QAbstractButton*>(fieldWidget(dialog, field));
    return b && b->isChecked();
  }
  static QString text(int dialog, int field) {
    auto* l = dynamic_cast<QLabel*>(fieldWidget(dialog, field));
    return l ? l->text() : QString();
  }

  std::unique_ptr<AppState> A;
};

TEST_F(EditDialogShots, VertexInsertionParameters) {
  A->S.IILLEGAL = 2;
  ShowVertexInsertDlg(*A, *A, A->S, 3, true, false);
  WDialogPutString(1251, "Entering body 4");
  shot(VERTEX_INSERT_DLG, "vertex-insertion-start.png");
  EXPECT_TRUE(text(VERTEX_INSERT_DLG, 1250).startsWith("Vertex insertion parameters can be changed"));
  ShowInsertStatus(*A, InsertStatus::SHORTENED);
  const QImage image = shot(VERTEX_INSERT_DLG, "vertex-insertion.png");
  EXPECT_GT(image.width(), 250);
  EXPECT_GT(image.height(), 150);
  EXPECT_TRUE(checked(VERTEX_INSERT_DLG, 1348));
  EXPECT_FALSE(checked(VERTEX_INSERT_DLG, 1349));
  EXPECT_TRUE(checked(VERTEX_INSERT_DLG, 1249));
  EXPECT_TRUE(checked(VERTEX_INSERT_DLG, 1120));
  EXPECT_FALSE(checked(VERTEX_INSERT_DLG, 1121));
  EXPECT_EQ(text(VERTEX_INSERT_DLG, 1250), "New edge shortened to avoid illegal model");
  EXPECT_EQ(text(VERTEX_INSERT_DLG, 1251), "Entering body 4");
  for (int button : {1088, 1247, 2}) EXPECT_NE(dynamic_cast<QPushButton*>(fieldWidget(VERTEX_INSERT_DLG, button)), nullptr);
  ShowInsertStatus(*A, InsertStatus::ILLEGAL);
  shot(VERTEX_INSERT_DLG, "vertex-insertion-illegal.png");
  CloseVertexInsertDlg(*A, *A);
  EXPECT_EQ(dialogWidget(VERTEX_INSERT_DLG), nullptr);
  EXPECT_EQ(A->IMODELESS, 0);
}

// The prompts replace one another under one identifier per role, at the
// place the last one was left.
TEST_F(EditDialogShots, LockPrompts) {
  ShowSelectLeader(*A, *A);
  shot(IDLEADER, "select-leader.png");
  ReshowSelectLeader(*A, *A);
  shot(IDLEADER, "select-leader-again.png");
  EXPECT_NE(text(IDLEADER, 1369).indexOf("already a Follower"), -1);
  CloseSelectLeader(*A);
  EXPECT_EQ(dialogWidget(IDLEADER), nullptr);

  ReshowSelectFollowers(*A, *A);
  shot(IDFOLLOW, "select-followers-again.png");
  CloseSelectFollowers(*A);

  ShowSelectPairs(*A, *A);
  PromptPairLeader(*A);
  shot(IDPAIRS, "select-pairs.png");
  EXPECT_EQ(text(IDPAIRS, 1375), "Ready to select Leader...");
  CloseSelectPairs(*A);
  EXPECT_EQ(A->IMODELESS, 0);
}

}  // namespace
