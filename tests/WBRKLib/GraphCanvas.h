// A fixture for the graph layer on the scripted kit's recording canvas: a
// main window with a fresh page, and what was drawn read back in plot units
// (page units relative to a chosen origin).
#pragma once

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace graphtest {

struct Pt {
  double x, y;
};

struct Line {
  std::vector<Pt> points;
  int colour;
  bool xorMode;
};

struct Text {
  std::string text;
  Pt at;
  int justification;
  double angle;
  double width, height;  // character size in page units
};

struct Segment {
  Pt a, b;
};

class GraphCanvasTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
    korveld::PLOTXY(1, 0, 1);
  }

  // Plot units are measured from this page point.
  double ox = 0, oy = 0;

  static const std::vector<kit::Primitive>& drawn() {
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
  static void clearRecord() {
    kit::flushGraphics();
    kit::state().records[0].primitives.clear();
  }
  Pt plot(const kit::PointF& f) const { return {f.x * 10.0 - ox, f.y * 8.0 - oy}; }

  std::vector<Line> lines() const {
    std::vector<Line> out;
    for (const kit::Primitive& p : drawn()) {
      if (p.kind != kit::Primitive::Kind::Polyline) continue;
      Line l{{}, p.colour, p.xorMode};
      for (const kit::PointF& f : p.points) l.points.push_back(plot(f));
      out.push_back(l);
    }
    return out;
  }
  std::vector<Segment> segments() const {
    std::vector<Segment> out;
    for (const Line& l : lines())
      for (std::size_t i = 1; i < l.points.size(); ++i) out.push_back({l.points[i - 1], l.points[i]});
    return out;
  }
  std::vector<Text> texts() const {
    std::vector<Text> out;
    for (const kit::Primitive& p : drawn())
      if (p.kind == kit::Primitive::Kind::Text)
        out.push_back({p.text, plot(p.points[0]), p.font.justification, p.font.angle, p.font.width * 10.0,
                       p.font.height * 8.0});
    return out;
  }
  // The first text drawn with these characters.
  std::optional<Text> findText(const std::string& s) const {
    for (const Text& t : texts())
      if (t.text == s) return t;
    return std::nullopt;
  }
  // Every coordinate drawn is a finite number.
  static bool allFinite() {
    for (const kit::Primitive& p : drawn())
      for (const kit::PointF& f : p.points)
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return false;
    return true;
  }
};

inline bool near(const Pt& a, const Pt& b, double tol = 1e-5) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The segment is drawn (in either direction).
inline bool hasSegment(const std::vector<Segment>& s, Pt a, Pt b, double tol = 1e-5) {
  for (const Segment& g : s)
    if ((near(g.a, a, tol) && near(g.b, b, tol)) || (near(g.a, b, tol) && near(g.b, a, tol))) return true;
  return false;
}

}  // namespace graphtest
