// Models built from lists of polygons, for the tests of picking, checks and
// nesting: each body a ring of (x, z) points, optionally a ground line.
#pragma once

#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace polytest {

using namespace korveld;

using Pt = std::pair<float, float>;
using Ring = std::vector<Pt>;

// A ring listed clockwise from the top left corner (X0, Z0), side S, z up.
inline Ring square(float x0, float z0, float s) {
  return {{x0, z0}, {x0 + s, z0}, {x0 + s, z0 - s}, {x0, z0 - s}};
}

// A layer whose top line runs through TOP (left to right), closed far to the
// right and left and far below.
inline Ring layer(Ring top) {
  const float zr = top.back().second, zl = top.front().second;
  top.push_back({1.0e15f, zr});
  top.push_back({1.0e15f, -1.0e15f});
  top.push_back({-1.0e15f, -1.0e15f});
  top.push_back({-1.0e15f, zl});
  return top;
}

// The bodies' rings one after another (vertex v unlocked, level 1, no
// encloser, property 0.1 * b), and the ground line with its closing points
// when GROUND is not empty.
inline Model makeModel(const std::vector<Ring>& bodies, const Ring& ground = {}) {
  Model m;
  m.NBOD = static_cast<int>(bodies.size());
  m.NTOPO = static_cast<int>(ground.size());
  m.NVMAX = 1000;
  m.NBMAX = 100;
  int nv = 0;
  for (const Ring& r : bodies) nv += static_cast<int>(r.size());
  EXPECT_TRUE(AllocModelArrays(m, nv, m.NBOD, !ground.empty()));
  int v = 0;
  for (int b = 1; b <= m.NBOD; ++b) {
    const Ring& r = bodies[static_cast<size_t>(b - 1)];
    m.IV1(b) = v + 1;
    for (const Pt& p : r) {
      ++v;
      m.XVRT(v) = p.first;
      m.ZVRT(v) = p.second;
      m.IPOINT(v) = v;
    }
    m.IV2(b) = v;
    m.ILEVL(b) = 1;
    m.DENS(b) = 0.1f * b;
    m.LAYER(b) = r.size() > 2 && r[r.size() - 3].first >= 1.0e15f;
  }
  const int nt = m.NTOPO;
  for (int t = 1; t <= nt; ++t) {
    m.XTOPO(t) = ground[static_cast<size_t>(t - 1)].first;
    m.ZTOPO(t) = ground[static_cast<size_t>(t - 1)].second;
  }
  if (nt >= 1) {
    m.ZTOPO(nt + 1) = m.ZTOPO(nt);
    m.ZTOPO(nt + 4) = m.ZTOPO(1);
  }
  return m;
}

// A level ground line at z = 0 from x = -100 to 100.
inline Ring flatGround() { return {{-100.0f, 0.0f}, {100.0f, 0.0f}}; }

}  // namespace polytest
