// A profile window on the scripted kit for the section and colour-fill
// tests: what was drawn read back in page units, by kind and colour.
#pragma once

#include "display/SectionModels.h"
#include "display/SectionPane.h"
#include "support/ScriptFixture.h"

namespace sectiontest {

class SectionCanvasTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc main;
    KitOpenMainWindow(main);
    KitWindowDesc child;
    child.title = "Profile";
    win = WindowOpenChild(child);
    KitSelectWindow(win);
    PLOTXY(1, 0, 1);
    // Colours that no body takes, so that each kind of line is told apart.
    S.K_GRID = 0;
    S.K_LOCK = 14;
    S.K_FREE = 1;
  }

  const std::vector<kit::Primitive>& drawn() const {
    kit::flushGraphics();
    return kit::state().records[win].primitives;
  }
  void clearRecord() const {
    kit::flushGraphics();
    kit::state().records[win].primitives.clear();
  }
  std::vector<const kit::Primitive*> ofKind(kit::Primitive::Kind k) const {
    std::vector<const kit::Primitive*> out;
    for (const kit::Primitive& p : drawn())
      if (p.kind == k) out.push_back(&p);
    return out;
  }
  std::vector<const kit::Primitive*> linesOf(int colour) const {
    std::vector<const kit::Primitive*> out;
    for (const kit::Primitive* p : ofKind(kit::Primitive::Kind::Polyline))
      if (p->colour == colour) out.push_back(p);
    return out;
  }
  // A polyline of COLOUR whose points are POINTS (page units).
  bool hasLine(int colour, const std::vector<Pt>& points, double tol = 2e-3) const {
    for (const kit::Primitive* p : linesOf(colour)) {
      const std::vector<Pt> q = pagePoints(*p);
      if (q.size() != points.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < q.size() && same; ++i) same = nearPt(q[i], points[i], tol);
      if (same) return true;
    }
    return false;
  }
  // A closed outline of COLOUR whose bounding box is CENTRE +- (HX, HY).
  int boxesOf(int colour, Pt centre, double hx, double hy, double tol = 2e-3) const {
    int n = 0;
    for (const kit::Primitive* p : linesOf(colour)) {
      const std::vector<Pt> q = pagePoints(*p);
      if (q.size() < 4 || !nearPt(q.front(), q.back(), 1e-5)) continue;
      float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
      for (const Pt& a : q) {
        x0 = std::min(x0, a.first);
        x1 = std::max(x1, a.first);
        y0 = std::min(y0, a.second);
        y1 = std::max(y1, a.second);
      }
      if (std::fabs(x0 - (centre.first - hx)) <= tol && std::fabs(x1 - (centre.first + hx)) <= tol &&
          std::fabs(y0 - (centre.second - hy)) <= tol && std::fabs(y1 - (centre.second + hy)) <= tol)
        ++n;
    }
    return n;
  }

  int win = 0;
  Settings S;
  SectionEditState E;
};

}  // namespace sectiontest
