// Helpers of the Qt backend tests (offscreen platform).
#pragma once

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "kit/qt/QtBackend.h"
#include "kit/qt/QtCanvas.h"
#include "resources/Identifiers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qttest {

// Runs ACT from the event loop once READY holds (looked at every 20 ms), or
// after TIMEOUT_MS whatever holds, so that a slow or loaded machine delays a
// step of a test instead of failing it. Steps that follow are started from
// ACT.
inline void when(std::function<bool()> ready, std::function<void()> act, int timeoutMs = 20000) {
  auto* timer = new QTimer(QCoreApplication::instance());
  QElapsedTimer clock;
  clock.start();
  QObject::connect(timer, &QTimer::timeout, timer,
                   [timer, clock, timeoutMs, ready = std::move(ready), act = std::move(act)] {
                     if (!ready() && clock.elapsed() < timeoutMs) return;
                     timer->stop();
                     timer->deleteLater();
                     act();
                   });
  timer->start(20);
}

// The widget that has the keyboard: the focus widget, else the active window.
inline QWidget* keyboard() {
  return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Whether the kit dialog DIALOG runs modally and is the active window.
inline bool runningModal(int dialog) {
  QWidget* w = kit::qt::dialogWidget(dialog);
  return w && QApplication::activeModalWidget() == w && QApplication::activeWindow() == w;
}

// The kit's message box shown modally over everything, if one is.
inline QMessageBox* messageShown() { return dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// A fresh kit with the map window open (status bar of five parts), every
// message of the opening dropped.
inline void openMapWindow() {
  KitInitialise();
  KitWindowDesc d;
  d.flags = 39;
  d.x = 10;
  d.y = 10;
  d.width = 600;
  d.height = 400;
  d.title = "Brakmoor Limited 2-D Interpretation";
  KitOpenMainWindow(d);
  const int widths[5] = {2800, 2800, 4500, 500, 500};
  KitStatusBarParts(5, widths);
  KitSetOptionSlot(KitMouseButUp, 1);
  QTest::qWait(20);
  int t = 0;
  KitMessage m;
  do KitPeekMessage(t, m); while (t != KitNoMessage);
}

// The profile window (1000 x 760, the profile menu) opened as a child of
// the map window and made current; its identifier, 0 when it did not open.
inline int openProfileWindow() {
  KitWindowDesc d;
  d.width = 1000;
  d.height = 760;
  d.menu = korveld::PROFILE_MENU;
  d.title = "Profile";
  const int win = WindowOpenChild(d);
  if (win <= 0) return 0;
  KitSelectWindow(win);
  WMenu(korveld::PROFILE_MENU);
  return win;
}

// Drops every queued message.
inline void drain() {
  QTest::qWait(10);
  kit::state().queue.clear();
}

// Waits for the next message of TYPE, skipping others (expose, resize).
inline bool nextOfType(int type, KitMessage& m) {
  for (int i = 0; i < 20; ++i) {
    int t = 0;
    KitPeekMessage(t, m);
    if (t == type) return true;
    if (t == KitNoMessage) QTest::qWait(10);
  }
  return false;
}

// The picture window WIN shows once every figure given so far has reached
// it (the client area alone, without the child widgets over it, such as the
// profile selector).
inline QImage shownPicture(int win) {
  kit::flushGraphics();
  QWidget* client = kit::qt::clientWidget(win);
  if (!client) return QImage();
  QImage image(client->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  client->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

// The picture the kit recorded for window WIN since its last clear, painted
// afresh on a white image of SIZE by the canvas the windows paint with.
inline QImage replayedPicture(int win, QSize size) {
  kit::flushGraphics();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  kit::qt::ImageCanvas(image).replay(kit::state().records[win]);
  return image;
}

// Pixels of A and B that differ in colour (all of the larger one's where
// the sizes differ).
inline int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
  return n;
}

// Primitives of KIND in colour COLOUR (palette index; any when negative)
// recorded for window WIN since its last clear.
inline int recorded(int win, kit::Primitive::Kind kind, int colour = -1) {
  kit::flushGraphics();
  int n = 0;
  for (const kit::Primitive& p : kit::state().records[win].primitives)
    n += p.kind == kind && (colour < 0 || p.colour == colour);
  return n;
}

// A test with the map window open, kit errors on standard error; it fails
// when the kit reported an error, and closes the kit down.
class MapWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    openMapWindow();
    KitSetMode(1);
  }
  void TearDown() override {
    EXPECT_EQ(kit::state().errorCount, 0) << kit::state().lastError;
    KitCloseDown();
  }
};

}  // namespace qttest
