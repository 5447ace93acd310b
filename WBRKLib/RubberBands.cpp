// Rubber bands, pixel conversions and small pen queries on the pen state.
#include "WBRKLib/RubberBands.h"

#include "WBRKLib/Plotxy.h"
#include "kit/Kit.h"

#include <algorithm>

namespace korveld {

namespace {

struct PagePoint {
  REAL x, y;
};

PagePoint pagePoint(INTEGER mx, INTEGER my) {
  return {static_cast<REAL>(mx) * 10.0f / 10000.0f, static_cast<REAL>(10000 - my) * 8.0f / 10000.0f};
}

// Draws the path through N page points in exclusive-or mode, restoring the
// caller's mode afterwards.
void rubberPath(const PagePoint* p, int n) {
  XOR_SAVE();
  XOR_ON();
  KitMoveTo(p[0].x, p[0].y);
  for (int i = 1; i < n; ++i) KitLineTo(p[i].x, p[i].y);
  XOR_REST();
}

// Stored pen position of the position query; nothing sets it.
constexpr REAL kStoredPenX = 0, kStoredPenY = 0;
// The two pen widths of the width query; nothing sets them.
constexpr REAL kPenWidth1 = 0, kPenWidth2 = 0;

}  // namespace

void RUBBERBOX(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2) {
  const PagePoint a = pagePoint(MX1, MY1), b = pagePoint(MX2, MY2);
  const PagePoint path[] = {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
  rubberPath(path, 5);
}

void RUBBERLINE(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2) {
  const PagePoint path[] = {pagePoint(MX1, MY1), pagePoint(MX2, MY2)};
  rubberPath(path, 2);
}

void RUBBERPOLY(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, INTEGER MX3, INTEGER MY3) {
  const PagePoint path[] = {pagePoint(MX1, MY1), pagePoint(MX2, MY2), pagePoint(MX3, MY3)};
  rubberPath(path, 3);
}

void RUBBERVLINE(INTEGER MX, INTEGER MY1, INTEGER MY2) {
  const PagePoint path[] = {pagePoint(MX, MY1), pagePoint(MX, MY2)};
  rubberPath(path, 2);
}

void XYIPIX(REAL& X, REAL& Y, INTEGER MX, INTEGER MY) {
  const PenState& pen = penState();
  REAL xu = 0, yu = 0;
  KitPixelToUser(MX, MY, xu, yu);
  if (pen.LTXSCL) {
    xu /= pen.TXSCLX;
    yu /= pen.TXSCLY;
  }
  X = xu / pen.PFX - pen.PXORG;
  Y = yu / pen.PFY - pen.PYORG;
  if (pen.LTXSCL) {
    X /= pen.TXSCLX;
    Y /= pen.TXSCLY;
  }
}

void IPIXXY(REAL X, REAL Y, INTEGER& MX, INTEGER& MY) {
  const PenState& pen = penState();
  if (pen.LTXSCL) {
    X *= pen.TXSCLX;
    Y *= pen.TXSCLY;
  }
  int px = 0, py = 0;
  KitUserToPixel((X + pen.PXORG) * pen.PFX, (Y + pen.PYORG) * pen.PFY, px, py);
  MX = px;
  MY = py;
}

void IPIXXY2(REAL X, REAL Y, INTEGER& MX, INTEGER& MY) {
  const PenState& pen = penState();
  int px = 0, py = 0;
  KitUserToPixel(X * pen.PFX + pen.PXORG, Y * pen.PFY + pen.PYORG, px, py);
  MX = px;
  MY = py;
}

void FILSCR(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, INTEGER ICOL, bool LXORF) {
  KitPlotMode(LXORF ? "E" : "N");
  REAL xa = 0, ya = 0, xb = 0, yb = 0;
  XYIPIX(xa, ya, MX1, MY2);
  XYIPIX(xb, yb, MX2, MY1);
  KitFillPattern(4, 1, 1);
  FIL_RECT(xa, ya, xb, yb, xb - xa, ICOL);
  // Back to the mode the pen state holds, so that later pen draws are
  // combined as L_XOR says.
  KitPlotMode(L_XOR() ? "E" : "N");
}

void WHERE(REAL& X, REAL& Y, REAL& F) {
  F = 1.0f;
  X = kStoredPenX - penState().PXORG;
  Y = kStoredPenY - penState().PYORG;
}

REAL PENWTH() { return std::min(kPenWidth1, kPenWidth2); }

bool LRASTR() { return false; }

bool LINTERACTER() { return false; }

}  // namespace korveld
