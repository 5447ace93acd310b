// Helpers of the Qt backend tests (offscreen platform).
#pragma once

#include "kit/Kit.h"
#include "kit/KitCore.h"
#include "resources/Identifiers.h"

#include <QTest>

namespace qttest {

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

}  // namespace qttest
