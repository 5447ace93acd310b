// The real program on the real backend (offscreen): started on a database
// (the test survey) it shows the map of the survey and the current profile
// in its window, and ends at the map window's close box. With KORVELD_DISPLAY_SHOTS
// naming a folder the two pictures are saved there to be looked at.
#include "QtTestSupport.h"
#include "app/KorveldMain.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "support/TestFiles.h"
#include "support/TestSurvey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program has started and waits for the user: the map and the current
// profile are drawn and every message is taken.
bool waitsWithBothWindowsDrawn() {
  return kit::qt::windowWidget(1) && qttest::recorded(0, kit::Primitive::Kind::Polyline) > 0 &&
         qttest::recorded(1, kit::Primitive::Kind::Polyline) > 0 && kit::state().queue.empty();
}


// A private current folder (the debug log goes there) and settings folder
// for the run, both gone afterwards.
class PrivateFolders {
public:
  PrivateFolders() {
    fs::create_directories(dir() / "config");
    old_ = fs::current_path();
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) xdg_ = x;
    ::setenv("XDG_CONFIG_HOME", (dir() / "config").c_str(), 1);
    fs::current_path(dir());
  }
  ~PrivateFolders() {
    std::error_code ec;
    fs::current_path(old_, ec);
    if (xdg_) ::setenv("XDG_CONFIG_HOME", xdg_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }
  const fs::path& dir() const { return folder_.path(); }

private:
  testfiles::TempFolder folder_{"start"};
  fs::path old_;
  std::optional<std::string> xdg_;
};

TEST(ProgramStart, ShowsTheMapAndTheCurrentProfileOfTheDatabase) {
  PrivateFolders folders;
  const fs::path database = folders.dir() / "survey.KRV";
  ASSERT_EQ(survey::writeSurvey(database.string()), 0);

  QImage map, profile, mapRecorded, profileRecorded;
  int mapLines = 0, sectionFigures = 0;
  std::string mapTitle, profileTitle;
  bool looked = false;
  int placed[4] = {-1, -1, -1, -1};  // the profile window's x, y, client width and height
  auto closeMap = [] {
    KitMessage m;
    m.WIN = 0;
    kit::post(KitCloseRequest, m);
  };
  // Once the program waits for the user: look at both windows, then close.
  qttest::when(waitsWithBothWindowsDrawn, [&] {
    map = qttest::shownPicture(0);
    profile = qttest::shownPicture(1);
    mapRecorded = qttest::replayedPicture(0, map.size());
    profileRecorded = qttest::replayedPicture(1, profile.size());
    mapLines = qttest::recorded(0, kit::Primitive::Kind::Polyline);
    sectionFigures = qttest::recorded(1, kit::Primitive::Kind::Polyline);
    if (const kit::Window* w = kit::findWindow(0)) mapTitle = w->title;
    if (const kit::Window* w = kit::findWindow(1)) profileTitle = w->title;
    for (int i = 0; i < 4; ++i) placed[i] = kit::backend()->windowInfo(1, std::array{5, 6, 1, 2}[i]);
    looked = true;
    KitMessage m;
    m.WIN = 1;
    kit::post(KitCloseRequest, m);  // the profile window first: its placement is kept
    closeMap();
  });
  // Should anything ask a question the test does not expect, it is not
  // left waiting.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    closeMap();
  });
  watchdog.start(30000);

  std::string program = "korveld", path = database.string();
  char* argv[] = {program.data(), path.data(), nullptr};
  EXPECT_EQ(KorveldMain(2, argv), 0);
  watchdog.stop();

  ASSERT_TRUE(looked);
  if (const char* shots = std::getenv("KORVELD_DISPLAY_SHOTS")) {
    map.save(QString::fromStdString((fs::path(shots) / "start_map.png").string()));
    profile.save(QString::fromStdString((fs::path(shots) / "start_profile.png").string()));
  }
  EXPECT_EQ(mapTitle, "Brakmoor 2-D Data Inversion [survey]");
  EXPECT_EQ(profileTitle, "Profile: [GRAV-100]");
  ASSERT_FALSE(map.isNull());
  ASSERT_FALSE(profile.isNull());
  // Both windows show exactly what the program drew in them, and it drew.
  EXPECT_GT(mapLines, 0) << "the map is drawn";
  EXPECT_GT(sectionFigures, 0) << "the profile is drawn";
  EXPECT_EQ(qttest::differingPixels(map, mapRecorded), 0);
  EXPECT_EQ(qttest::differingPixels(profile, profileRecorded), 0);
  // The exit wrote the settings, naming the database by its path as the last file.
  bool lastFile = false;
  for (const auto& e : fs::recursive_directory_iterator(folders.dir() / "config"))
    if (e.path().extension() == ".INI") {
      std::string text;
      std::FILE* f = std::fopen(e.path().c_str(), "rb");
      if (f) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
      }
      lastFile = text.find("Last File=" + fs::absolute(database).lexically_normal().string()) != std::string::npos;
      // Closed in the normal state, the profile window keeps its placement:
      // the place and client width it had, and a height above the client's
      // (the toolbar is kept with it).
      auto stored = [&](const char* key) {
        const std::size_t at = text.find(key);
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::strlen(key));
      };
      EXPECT_EQ(stored("ProfLine X="), placed[0]);
      EXPECT_EQ(stored("ProfLine Y="), placed[1]);
      EXPECT_EQ(stored("ProfLine W="), placed[2]);
      EXPECT_GT(stored("ProfLine H="), placed[3]);
    }
  EXPECT_TRUE(lastFile);
}

// With no profile current (the profile window closed) the selector still
// drops down when clicked, and stays down until the user chooses.
TEST(ProgramStart, SelectorDropsDownWithNoProfileCurrent) {
  PrivateFolders folders;
  const fs::path database = folders.dir() / "survey.KRV";
  ASSERT_EQ(survey::writeSurvey(database.string()), 0);
  enum { Selector = 186, SelectorList = 1289 };
  auto list = [] { return dynamic_cast<QComboBox*>(kit::qt::fieldWidget(Selector, SelectorList)); };
  QPointer<QComboBox> clicked;
  bool open = false, same = false;
  int current = -1;
  auto closeMap = [] {
    KitMessage m;
    m.WIN = 0;
    kit::post(KitCloseRequest, m);
  };
  // Long after the program took the click's messages the list is still the
  // one clicked, and down.
  auto look = [&] {
    QComboBox* now = list();
    same = now && now == clicked;
    open = now && now->view()->isVisible();
    current = now ? now->currentIndex() : -1;
    if (now) now->hidePopup();
    closeMap();
  };
  auto click = [&] {
    clicked = list();
    if (clicked) QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(10, clicked->height() / 2));
    qttest::when([&] { return list() && list()->view()->isVisible() && kit::state().queue.empty(); },
                 [&] { QTimer::singleShot(500, look); }, 10000);
  };
  qttest::when(waitsWithBothWindowsDrawn, [&] {
    KitMessage m;
    m.WIN = 1;
    kit::post(KitCloseRequest, m);
    qttest::when([&] { QWidget* profile = kit::qt::windowWidget(1);
      return !(profile && profile->isVisible()) && list() && kit::state().queue.empty(); }, click);
  });
  std::string program = "korveld", path = database.string();
  char* argv[] = {program.data(), path.data(), nullptr};
  EXPECT_EQ(KorveldMain(2, argv), 0);
  EXPECT_TRUE(same) << "the list was rebuilt under the click";
  EXPECT_TRUE(open);
  EXPECT_EQ(current, 0) << "\"no profile selected\" stays chosen";
}

}  // namespace
