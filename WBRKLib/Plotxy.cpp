// The pen plotter on the kit's graphics: page initialisation and palette,
// pen moves and draws relative to the origin, colours, exclusive-or and erase
// modes, and the solid fills.
#include "WBRKLib/Plotxy.h"

#include "kit/Kit.h"

#include <algorithm>
#include <cmath>

namespace korveld {

namespace {

PenState pen;

// The 16-colour palette as (index, kit hue, lightness %, saturation %), in
// the order it is defined. Entry 14 is left at the kit's default.
struct PaletteEntry {
  int index, kitHue, lightness, saturation;
};
constexpr PaletteEntry kPalette[] = {
    {0, 0, 0, 100},     // black
    {1, 300, 50, 100},  // full cyan
    {2, 60, 25, 100},   // half-intensity magenta
    {3, 60, 50, 100},   // full magenta
    {4, 0, 50, 100},    // full blue
    {5, 300, 25, 100},  // half-intensity cyan
    {6, 0, 25, 100},    // half-intensity blue
    {7, 240, 25, 100},  // half-intensity green
    {8, 240, 50, 100},  // full green
    {9, 180, 50, 100},  // full yellow
    {10, 180, 25, 100}, // half-intensity yellow
    {11, 120, 50, 100}, // full red
    {12, 120, 25, 100}, // half-intensity red
    {13, 0, 33, 0},     // grey
    {15, 0, 100, 0},    // white
};

void definePalette() {
  for (const PaletteEntry& e : kPalette) KitDefineColourHls(e.index, e.kitHue, e.lightness, e.saturation);
}

void plotMode(bool exclusiveOr) { KitPlotMode(exclusiveOr ? "E" : "N"); }

REAL deviceX(REAL x) { return (x + pen.PXORG) * pen.PFX; }
REAL deviceY(REAL y) { return (y + pen.PYORG) * pen.PFY; }

void initialisePage(REAL X, REAL Y) {
  pen.LERASE = false;
  pen.LXOR = false;
  // The kit's mode follows the flags, so a picture never starts in
  // exclusive-or mode left over from an unfinished figure.
  plotMode(false);
  KitClipOff();
  if (Y > 0) {
    KitGraphicsInit("HP");
    KitHardCopy(" ");
  }
  if (X > 0) {
    if (pen.LNEWPAL) {
      definePalette();
      pen.LNEWPAL = false;
    }
    KitClearArea(16777215);
  }
  IGrUnits(0, 0, 10, 8);
  WGrTextFont(102, 1, 0.012f, 0.032f, 0, 2, 0);
  pen.PFX = pen.PFY = 1.0f;
  pen.PXORG = pen.PYORG = 0.0f;
}

void moveOrDraw(REAL X, REAL Y, bool draw) {
  const REAL xd = deviceX(X), yd = deviceY(Y);
  if (draw) {
    if (!pen.LERASE) {
      IGrColourN(pen.ICOLOR);
      // In exclusive-or mode every draw starts from the last pen position,
      // whatever moved the kit's pen in between.
      if (pen.LXOR) KitMoveTo(pen.XLAST, pen.YLAST);
    } else {
      IGrColourN(0);
    }
    KitLineTo(xd, yd);
  } else {
    KitMoveTo(xd, yd);
  }
  pen.XLAST = xd;
  pen.YLAST = yd;
}

void plot(REAL X, REAL Y, INTEGER IPEN, GraphFrame* G) {
  if (IPEN == 1 || IPEN == 16) {
    initialisePage(X, Y);
    return;
  }
  if (IPEN < 0) {
    pen.PXORG = X;
    pen.PYORG = Y;
    if (G) {
      G->XORG = X;
      G->YORG = Y;
    }
    X = 0;
    Y = 0;
  }
  const INTEGER code = IPEN < 0 ? -IPEN : IPEN;
  if (code == 2 || code == 3) moveOrDraw(X, Y, code == 2);
}

void solidFill(INTEGER ICOL) {
  IGrColourN(ICOL);
  KitFillPattern(4, 1, 1);
}

}  // namespace

const PenState& penState() { return pen; }

void resetPenState() { pen = PenState{}; }

void PLOTXY(REAL X, REAL Y, INTEGER IPEN, GraphFrame& G) { plot(X, Y, IPEN, &G); }

void PLOTXY(REAL X, REAL Y, INTEGER IPEN) { plot(X, Y, IPEN, nullptr); }

void SET_COL(INTEGER I) {
  if (I < 0 || I > 15) return;
  pen.ICOLOR = I;
  IGrColourN(I);
}

void GET_COL(INTEGER& I) { I = pen.ICOLOR; }

INTEGER GET_COL() { return pen.ICOLOR; }

void FIL_RECT(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL R, INTEGER ICOL) {
  const REAL xa = deviceX(X1), xb = deviceX(X2);
  const REAL ya = deviceY(Y1), yb = deviceY(Y2);
  solidFill(ICOL);
  IGrTrapezium(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), std::fabs(R * pen.PFX), 2);
}

void FIL_POLY(REAL* XVERT, REAL* YVERT, INTEGER N, INTEGER ICOL) {
  for (INTEGER i = 0; i < N; ++i) {
    XVERT[i] = deviceX(XVERT[i]);
    YVERT[i] = deviceY(YVERT[i]);
  }
  solidFill(ICOL);
  KitPolygonFill(XVERT, YVERT, N);
}

void FIL_TRI(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL X3, REAL Y3, INTEGER ICOL) {
  solidFill(ICOL);
  IGrTriangle(deviceX(X1), deviceY(Y1), deviceX(X2), deviceY(Y2), deviceX(X3), deviceY(Y3));
}

void ERA_RECT(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL R) {
  solidFill(15);
  IGrTrapezium(X1 + pen.PXORG, Y1 + pen.PYORG, X2 + pen.PXORG, Y2 + pen.PYORG, R, 2);
}

void XOR_ON() {
  pen.LXOR = true;
  IGrColourN(pen.ICOLOR);
  plotMode(true);
}

void XOR_OFF() {
  pen.LXOR = false;
  if (pen.LERASE) {
    IGrColour("WHITE");
    IGrColourN(15);
  } else {
    IGrColourN(pen.ICOLOR);
  }
  plotMode(false);
}

void XOR_SAVE() { pen.LXORSAVE = pen.LXOR; }

void XOR_REST() {
  pen.LXOR = pen.LXORSAVE;
  plotMode(pen.LXOR);
}

bool L_XOR() { return pen.LXOR; }

void ERASE_ON() {
  pen.LERASE = true;
  IGrColour("WHITE");
  IGrColourN(15);
  plotMode(false);
}

void ERASE_OFF() {
  pen.LERASE = false;
  IGrColourN(pen.ICOLOR);
  plotMode(pen.LXOR);
}

bool L_ERASE() { return pen.LERASE; }

void SET_FAC(REAL FX, REAL FY) {
  pen.PFX = FX;
  pen.PFY = FY;
}

void SET_BOX(REAL S) { pen.BOXSIZE = S; }

REAL GET_BOX() { return pen.BOXSIZE; }

void SET_SCL(REAL SX, REAL SY) {
  if (SX > 0 && SY > 0) {
    pen.TXSCLX = SX;
    pen.TXSCLY = SY;
    pen.LTXSCL = true;
  } else {
    pen.LTXSCL = false;
  }
}

void PENINIT() { pen.PENWORD = 100; }

void PENNOP() {}

}  // namespace korveld
