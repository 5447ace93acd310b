// Temporary figures that follow the mouse (a zoom box, a line being drawn, a
// two-segment line while a vertex is dragged), drawn in exclusive-or mode
// straight from pointer positions so that drawing the same figure again
// removes it; conversions between pixels and page units for the pen state;
// and a few small pen queries.
//
// Pointer positions are window units 0..10000 across the window, y down; the
// page point of (MX, MY) is (MX * 10 / 10000, (10000 - MY) * 8 / 10000), used
// directly as the kit's user units (pen origin and factors do not apply).
// A caller that moves a rubber band draws the previous figure again (which
// removes it), then the new one, and removes the last one before drawing
// anything in normal mode.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// Each draws in the pen colour in exclusive-or mode and leaves the caller's
// exclusive-or state as it was (the colour stays selected).
// Rectangle with the two positions as opposite corners, as the closed path
// (x1, y1), (x1, y2), (x2, y2), (x2, y1), (x1, y1).
void RUBBERBOX(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2);
// Line from the first position to the second.
void RUBBERLINE(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2);
// The two segments P1-P2-P3.
void RUBBERPOLY(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, INTEGER MX3, INTEGER MY3);
// Vertical line at MX from MY1 to MY2.
void RUBBERVLINE(INTEGER MX, INTEGER MY1, INTEGER MY2);

// Pixel (MX, MY) of the current window to the page position (X, Y) relative
// to the pen origin: X = xu / PFX - PXORG for the pixel's user units xu. With
// a text scale in force xu is divided by it before, and X once more after.
void XYIPIX(REAL& X, REAL& Y, INTEGER MX, INTEGER MY);
// Page position relative to the pen origin to a pixel: device point
// ((X + PXORG) * PFX, ...), X first multiplied by a text scale in force.
void IPIXXY(REAL X, REAL Y, INTEGER& MX, INTEGER& MY);
// The same with the factor before the origin, (X * PFX + PXORG, ...), and no
// text scale.
void IPIXXY2(REAL X, REAL Y, INTEGER& MX, INTEGER& MY);

// Solid rectangle between the pixel corners (MX1, MY1) and (MX2, MY2) in
// colour ICOL, in exclusive-or mode when LXORF is set. Afterwards the kit's
// plot mode is the pen state's again.
void FILSCR(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, INTEGER ICOL, bool LXORF);

// Pen position query: F = 1 and (X, Y) a stored pen position minus the pen
// origin. Nothing stores that position, so the result is (-PXORG, -PYORG).
void WHERE(REAL& X, REAL& Y, REAL& F);
// Pen width: 0 (no pen width is ever set).
REAL PENWTH();
// Both false.
bool LRASTR();
bool LINTERACTER();

}  // namespace korveld
