// The real backend under Qt's offscreen platform.
#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/KitProgress.h"
#include "kit/qt/QtBackend.h"
#include "qt/QtTestSupport.h"
#include "support/TestFiles.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

using qttest::nextOfType;
using qttest::openMapWindow;

TEST(QtBackend, MainWindowDeliversMouseInWindowUnitsAndShowsStatusText) {
  openMapWindow();
  QWidget* client = kit::qt::clientWidget(0);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(kit::qt::windowWidget(0)->windowTitle().toStdString(), "Brakmoor Limited 2-D Interpretation");

  const int w = client->width(), h = client->height();
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);
  QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(w / 4, h / 4));
  KitMessage m;
  ASSERT_TRUE(nextOfType(KitMouseButDown, m));
  EXPECT_EQ(m.WIN, 0);
  EXPECT_EQ(m.VALUE1, KitLeftButton);
  EXPECT_NEAR(m.X, 2500, 30);
  EXPECT_NEAR(m.Y, 2500, 30);

  // Near the bottom of the client: y grows downwards.
  QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(w / 4, h - 2));
  ASSERT_TRUE(nextOfType(KitMouseButUp, m));
  EXPECT_GT(m.Y, 9800);
  EXPECT_LE(m.Y, 9999);

  KitStatusBarText(2, "Err: 1.25 mGal   ");
  EXPECT_EQ(kit::qt::statusBarText(0, 2), "Err: 1.25 mGal");

  // The close box asks the program instead of closing.
  kit::qt::windowWidget(0)->close();
  ASSERT_TRUE(nextOfType(KitCloseRequest, m));
  EXPECT_EQ(m.WIN, 0);
  EXPECT_TRUE(kit::qt::windowWidget(0)->isVisible());
  KitCloseDown();
  EXPECT_EQ(kit::qt::windowWidget(0), nullptr);
}

TEST(QtBackend, WindowPlacementRoundTrips) {
  openMapWindow();
  KitSelectWindow(0);
  KitMoveWindow(500, 350, 40, 30, 1);
  QTest::qWait(20);
  EXPECT_EQ(KitWindowInfo(1), 500);
  EXPECT_EQ(KitWindowInfo(9), 1);
  const int frame = 350 - KitWindowInfo(2);
  EXPECT_GT(frame, 0);
  // Stored width and height (client + frame) give the same window again.
  // The position read back is the one given: the frame's corner.
  EXPECT_EQ(KitWindowInfo(5), 40);
  EXPECT_EQ(KitWindowInfo(6), 30);
  KitMoveWindow(KitWindowInfo(1), KitWindowInfo(2) + frame, KitWindowInfo(5), KitWindowInfo(6), 1);
  QTest::qWait(20);
  EXPECT_EQ(KitWindowInfo(1), 500);
  EXPECT_EQ(KitWindowInfo(2) + frame, 350);
  EXPECT_EQ(KitWindowInfo(5), 40);
  EXPECT_EQ(KitWindowInfo(6), 30);
  // The screens: the primary one first, each with room for a window.
  const std::vector<KitScreenArea> screens = KitScreenAreas();
  ASSERT_FALSE(screens.empty());
  EXPECT_GT(screens.front().width, 0);
  EXPECT_GT(screens.front().height, 0);
  KitCloseDown();
}

// The application lives until the process ends (kit::qt::install), so the
// font configuration it loaded is never freed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A private runtime folder of this run (mkdtemp makes it owner-only and
  // never reuses a folder someone else made).
  std::string runtime;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korveld-xdg-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      runtime = pattern;
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
  }
  kit::qt::install(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (!runtime.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(runtime, ec);
  }
  return result;
}

// Help in the browser: an opener that finds no browser (xdg-open ends with
// a failure) and a machine without any opener both answer false, so the
// program can say so; an opener that succeeds answers true.
TEST(QtBackend, HelpReportsWhetherABrowserStarted) {
  namespace fs = std::filesystem;
  const testfiles::TempFolder folder("browser");
  const fs::path& bin = folder.path();
  const std::string page = (bin / "KORVELD.html").string();
  { std::FILE* f = std::fopen(page.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("<html></html>", f); std::fclose(f); }
  const char* oldPath = std::getenv("PATH");
  const std::string keep = oldPath ? oldPath : "";
  const char* oldBrowser = std::getenv("BROWSER");
  const std::string keepBrowser = oldBrowser ? oldBrowser : "";
  ::unsetenv("BROWSER");
  ::setenv("PATH", bin.c_str(), 1);
  auto opener = [&](const char* script) {
    const fs::path p = bin / "xdg-open";
    std::FILE* f = std::fopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\n%s\n", script);
    std::fclose(f);
    fs::permissions(p, fs::perms::owner_all);
  };
  EXPECT_FALSE(kit::qt::openInBrowser(page)) << "no opener and no browser";
  opener("exit 3");
  EXPECT_FALSE(kit::qt::openInBrowser(page)) << "the opener found no browser";
  opener("exit 0");
  EXPECT_TRUE(kit::qt::openInBrowser(page));
  ::setenv("PATH", keep.c_str(), 1);
  if (oldBrowser) ::setenv("BROWSER", keepBrowser.c_str(), 1);
}

// A file selection's filter shows its patterns as the program writes them
// and lists the files whatever the case of their names.
TEST(QtBackend, FileFiltersShowThePatternsAndMatchAnyCase) {
  openMapWindow();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korveld-filter-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"a.dat", "B.DAT", "c.Dat", "d.txt", "e.XYZ"}) std::fclose(std::fopen((dir / name).c_str(), "w"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  kit::qt::setFileFilters(dialog, kit::parseFileFilter("ASCII Data File|*.DAT;*.CSV|"));
  EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("ASCII Data File (*.DAT *.CSV)")});
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  dialog.setDirectory(QString::fromStdString(dir.string()));
  const QModelIndex root = model->index(QString::fromStdString(dir.string()));
  for (int i = 0; i < 200 && model->rowCount(root) < 3; ++i) QTest::qWait(10);
  std::vector<std::string> shown;
  for (int r = 0; r < model->rowCount(root); ++r) {
    const QModelIndex i = model->index(r, 0, root);
    // Names the filter turns away are hidden (or shown disabled).
    if (model->flags(i) & Qt::ItemIsEnabled) shown.push_back(model->fileName(i).toStdString());
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"B.DAT", "a.dat", "c.Dat"}));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}


// The progress window of long work: up only after a second of it, over the
// program's windows, with a Cancel that stops the work.
TEST(QtBackend, ProgressWindowShowsAfterASecondAndCancels) {
  openMapWindow();
  const auto progressWindow = []() -> QProgressDialog* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) return p;
    return nullptr;
  };
  KitProgressBegin("ASCII Data File", "Reading LINE5.DAT");
  EXPECT_TRUE(KitProgressStep(10, 100));
  EXPECT_EQ(progressWindow(), nullptr);
  QTest::qWait(1100);
  EXPECT_TRUE(KitProgressStep(30, 100));
  QProgressDialog* p = progressWindow();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle().toStdString(), "ASCII Data File");
  EXPECT_EQ(p->labelText().toStdString(), "Reading LINE5.DAT");
  EXPECT_EQ(p->value(), 30);
  EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
  if (!qEnvironmentVariableIsEmpty("KORVELD_PROGRESS_PNG")) p->grab().save(qgetenv("KORVELD_PROGRESS_PNG"));
  p->cancel();
  EXPECT_FALSE(KitProgressStep(60, 100));
  KitProgressEnd();
  EXPECT_EQ(progressWindow(), nullptr);
  KitCloseDown();
}
