// The pen plotter: the lowest layer of all drawing. Every picture is drawn on
// a page of 10 x 8 page units (x to the right, y upwards) over the current
// window or hard-copy device, by pen moves and draws relative to a movable
// origin, in one of 16 palette colours, optionally in exclusive-or mode so
// that drawing a figure twice removes it.
//
// One pen state serves the whole program; it changes only through PLOTXY and
// the routines below (penState() reads it). A device page position is
// ((X + PXORG) * PFX, (Y + PYORG) * PFY) for a pen position (X, Y).
//
// Palette (defined once per run by the first initialisation that clears the
// screen; the kit's hue circle starts at blue, kit hue = standard hue + 120):
//   0 black, 1 full cyan, 2 half magenta, 3 full magenta, 4 full blue,
//   5 half cyan, 6 half blue, 7 half green, 8 full green, 9 full yellow,
//   10 half yellow, 11 full red, 12 half red, 13 grey of lightness 33,
//   14 the kit's default entry, 15 white.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

struct PenState {
  REAL PXORG = 0, PYORG = 0;  // pen origin in page units, added to every pen position
  REAL PFX = 1, PFY = 1;      // scale factors applied after the origin
  bool LERASE = false;        // erase mode: pen draws in colour 0
  bool LXOR = false;          // exclusive-or drawing
  bool LXORSAVE = false;      // LXOR saved by XOR_SAVE
  REAL BOXSIZE = 0;           // symbol size of SET_BOX / GET_BOX
  REAL TXSCLX = 0, TXSCLY = 0;  // text scale of SET_SCL
  bool LTXSCL = false;        // text scale in force
  INTEGER ICOLOR = 15;        // current colour 0..15
  bool LNEWPAL = true;        // the palette has not been defined yet
  REAL XLAST = 0, YLAST = 0;  // last pen position in device page units
  INTEGER PENWORD = 0;        // set by PENINIT; nothing reads it
};

// The pen state (read only).
const PenState& penState();
// Back to the state at program start (tests).
void resetPenState();

// Pen codes:
//   1, 16  initialise the page: exclusive-or, erase and clipping off (mode "N");
//          Y > 0 starts hard copy on the driver chosen before (KitGraphicsInit
//          "HP", KitHardCopy " "); X > 0 defines the palette on first use and
//          clears the window to white; then units 0..10 x 0..8, the page
//          font, origin 0 and factors 1. Nothing is drawn.
//   2      draw a line from the pen to (X, Y)
//   3      move the pen to (X, Y)
//   < 0    (X, Y) becomes the pen origin and words 1-2 of G; then -3 moves and
//          -2 draws to the new origin itself; other negative codes stop there.
//   0 and other values: nothing.
void PLOTXY(REAL X, REAL Y, INTEGER IPEN, GraphFrame& G);
// The same when no frame is to receive the origin of a negative code.
void PLOTXY(REAL X, REAL Y, INTEGER IPEN);

// Selects colour I when 0 <= I <= 15; other values are ignored.
void SET_COL(INTEGER I);
void GET_COL(INTEGER& I);
INTEGER GET_COL();

// Solid rectangle in colour ICOL between two corners (page units; origin and
// factors applied, corners sorted). R, the rectangle's width as the caller
// computed it, is passed to the kit as |R * PFX|. The pen colour is not
// selected again afterwards: the next pen draw does it.
void FIL_RECT(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL R, INTEGER ICOL);
// Filled polygon of N vertices in colour ICOL. The vertex arrays are turned
// into device page units in place.
void FIL_POLY(REAL* XVERT, REAL* YVERT, INTEGER N, INTEGER ICOL);
// Filled triangle in colour ICOL (origin and factors applied).
void FIL_TRI(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL X3, REAL Y3, INTEGER ICOL);
// Rectangle filled in colour 15; only the origin is added (no factors,
// corners as given, R unchanged).
void ERA_RECT(REAL X1, REAL Y1, REAL X2, REAL Y2, REAL R);

// Exclusive-or drawing. XOR_ON selects the pen colour and plot mode "E";
// XOR_OFF selects the pen colour (white in erase mode) and mode "N". Routines
// that draw temporary figures bracket them with XOR_SAVE, XOR_ON ... XOR_REST
// so that the caller's mode survives; XOR_REST does not select a colour.
void XOR_ON();
void XOR_OFF();
void XOR_SAVE();
void XOR_REST();
bool L_XOR();

// Erase mode: ERASE_ON selects white and mode "N"; ERASE_OFF selects the pen
// colour and the mode LXOR asks for.
void ERASE_ON();
void ERASE_OFF();
bool L_ERASE();

void SET_FAC(REAL FX, REAL FY);
void SET_BOX(REAL S);
REAL GET_BOX();
// Text scale: in force when SX > 0 and SY > 0, switched off otherwise.
void SET_SCL(REAL SX, REAL SY);
void PENINIT();
void PENNOP();

}  // namespace korveld
