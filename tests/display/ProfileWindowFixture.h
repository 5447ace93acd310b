// A fixture for the profile window on the scripted kit's recording canvas: a
// map window and a profile window (with the profile menu), default settings,
// a small gravity profile, and what was drawn read back in page units.
#pragma once

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/SectionPane.h"
#include "resources/Identifiers.h"
#include "engine/ModelError.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace displaytest {

using namespace korveld;

struct Pt {
  double x, y;
};

struct Text {
  std::string text;
  Pt at;
  double angle;
};

// A gravity profile of N stations 100 m apart from 0, made by the profile
// builder: elevation 50, data 10 + i (a second component 300 + 20 i when
// NCOMP is 2), synthetic 10.5 + i, regional 2 + 0.1 i, nothing masked, no
// regional kind; on the map at (5000 + distance, 7000); a model without
// bodies whose topography follows the stations. Frames are left empty.
inline Profile lineProfile(int n = 11, int ncomp = 1) {
  return build::ProfileBuilder("LINE 7")
      .stations(n, 100.0f, [](REAL) { return 50.0f; })
      .components(ncomp)
      .data([](int i, int j) { return j == 1 ? 10.0f + static_cast<float>(i) : 300.0f + 20.0f * static_cast<float>(i); })
      .then([](Profile& p) {
        p.LSYN = true;
        for (int i = 1; i <= p.NSTAT; ++i) {
          p.PLINEAST(i) = 5000.0f + p.PLINSTAT(i);
          p.PLINNORT(i) = 7000.0f;
          p.PLINSYN(i, 1) = 10.5f + static_cast<float>(i);
          p.PCREG(i) = 2.0f + 0.1f * static_cast<float>(i);
        }
      })
      .build();
}

class ProfileWindowTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc map;
    KitOpenMainWindow(map);
    KitWindowDesc d;
    d.menu = PROFILE_MENU;
    d.title = "Profile";
    win = WindowOpenChild(d);
    KitSelectWindow(win);
    WMenu(PROFILE_MENU);
    PLOTXY(1.0f, 0.0f, 1);
    // The regional gets a colour of its own, apart from the frames (K_GRID).
    S.K_REG = 6;
  }

  int win = 0;
  Settings S;
  SectionEditState E;

  const std::vector<kit::Primitive>& drawn() const {
    kit::flushGraphics();
    return kit::state().records[win].primitives;
  }
  void clearDrawn() const {
    kit::flushGraphics();
    kit::state().records[win].primitives.clear();
  }
  static Pt page(const kit::PointF& f) { return {f.x * 10.0, f.y * 8.0}; }
  // Page position of the world point (x, y) of frame F (scales derived).
  static Pt page(const GraphFrame& F, float x, float y) {
    return {F.XORG + PLOFX(x, F), F.YORG + PLOFY(y, F)};
  }

  std::vector<std::vector<Pt>> polylines(int colour) const {
    std::vector<std::vector<Pt>> out;
    for (const kit::Primitive& p : drawn()) {
      if (p.kind != kit::Primitive::Kind::Polyline || p.colour != colour) continue;
      std::vector<Pt> l;
      for (const kit::PointF& f : p.points) l.push_back(page(f));
      out.push_back(l);
    }
    return out;
  }
  std::vector<Text> texts() const {
    std::vector<Text> out;
    for (const kit::Primitive& p : drawn())
      if (p.kind == kit::Primitive::Kind::Text) out.push_back({p.text, page(p.points[0]), p.font.angle});
    return out;
  }
  std::optional<Text> findText(const std::string& s) const {
    for (const Text& t : texts())
      if (t.text == s) return t;
    return std::nullopt;
  }
  // Every coordinate drawn is a finite number.
  bool allFinite() const {
    for (const kit::Primitive& p : drawn())
      for (const kit::PointF& f : p.points)
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return false;
    return true;
  }
};

inline bool near(Pt a, Pt b, double tol = 1e-4) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

}  // namespace displaytest
