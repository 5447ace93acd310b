// World transforms of a GraphFrame, the range test, the clipped pen and the
// clamped rectangle fill.
#include "WBRKLib/WorldTransforms.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "kit/Kit.h"

#include <cmath>
#include <limits>

namespace korveld {

namespace {

// The clipped pen's state, read and written by PCLIP, NOCLIP, PLOTCP and resetClipState; it starts
// with clipping off and no last point.
ClipState clip;

// Words 3-12 and 21-24 kept by GTODPL.
struct KeptWords {
  // Filled only by GTODPL and copied back by DPLTOG; all words start at zero, so a DPLTOG before
  // any GTODPL zeroes these words of the frame.
  REAL XLEN = 0, YLEN = 0, XMIN = 0, YMIN = 0, XSTEP = 0, YSTEP = 0, XINT = 0, YINT = 0, XSCL = 0, YSCL = 0;
  INTEGER NX = 0, NY = 0, NXMINOR = 0, NYMINOR = 0;
} kept;

// A double as a REAL, beyond the REAL range as an infinity.
REAL toReal(double v) {
  // A value past the largest finite REAL becomes an infinity of its sign; a NaN fails both tests
  // and converts to a NaN.
  constexpr double big = std::numeric_limits<REAL>::max();
  if (v > big) return std::numeric_limits<REAL>::infinity();
  if (v < -big) return -std::numeric_limits<REAL>::infinity();
  return static_cast<REAL>(v);
}

// 10^E as a REAL (0 and infinity beyond its range).
REAL pow10(double e) {
  // Exponents above 39 or below -46 return at once without std::pow; a NaN exponent fails both
  // tests and reaches std::pow, giving a NaN.
  if (e > 39) return std::numeric_limits<REAL>::infinity();
  if (e < -46) return 0;
  return toReal(std::pow(10.0, e));
}

REAL plof(REAL v, bool logarithmic, REAL intercept, REAL scale, REAL len) {
  // A NaN returns 0 itself, not the intercept.
  if (std::isnan(v)) return 0;
  if (!logarithmic) return intercept + scale * v;
  // The 1e-20 keeps log10 finite at 0: with len 2 and scale 1, 0 maps to intercept - 40 and 100 to
  // intercept + 4.
  const REAL magnitude = std::fabs(v) + 1e-20f;
  REAL term = len * static_cast<REAL>(std::log10(static_cast<double>(magnitude)));
  if (scale > 0) term *= scale;
  return intercept + term;
}

REAL ofpl(REAL p, REAL org, bool logarithmic, REAL intercept, REAL scale, REAL len, REAL min, INTEGER nminor) {
  // P is an absolute page position, so the origin is taken off here as well as the intercept.
  // Example: P 3, org 1, intercept 0.5, scale 0.25 give q 1.5 and world 6, and plof gives 0.5 +
  // 0.25 * 6 = 2.
  const REAL q = p - intercept - org;
  if (!logarithmic) {
    if (scale == 0 || !std::isfinite(scale)) return min;
    return q / scale;
  }
  // Continuing the log example: q 4 with len 2 and scale 1 gives 10^2 = 100.
  if (len == 0 || !std::isfinite(len)) return pow10(nminor);
  REAL e = q / len;
  if (scale > 0) e /= scale;
  return pow10(e);
}

REAL worldPerPlot(bool logarithmic, REAL step, REAL len) {
  // A logarithmic axis reports 1 whatever its step; a NaN or infinite ratio on a linear axis gives
  // 0.
  if (logarithmic) return 1;
  if (len == 0) return 0;
  const REAL s = step / len;
  return std::isfinite(s) ? s : 0;
}

// Comparisons written so that a NaN passes, as the range test states.
bool withinAxis(REAL v, bool logarithmic, REAL min, REAL step, INTEGER n, INTEGER nminor) {
  // Example: nminor -1 and n 3 accept 0.1 through 100.
  if (logarithmic) {
    const REAL lo = pow10(nminor);
    const REAL hi = pow10(static_cast<double>(n) + nminor);
    return !(v < lo || v > hi);
  }
  // Example: min 10, n 4, step -2 give end 2, and since step is not positive the range is 2
  // through 10.
  const REAL end = min + static_cast<REAL>(n) * step;
  if (std::isnan(min) || std::isnan(end)) return false;  // a damaged axis has no range
  if (step > 0) return !(v < min || v > end);
  return !(v < end || v > min);
}

void pen(REAL x, REAL y, INTEGER ipen, GraphFrame* G) {
  if (G) PLOTXY(x, y, ipen, *G);
  else PLOTXY(x, y, ipen);
}

void clippedPen(REAL X, REAL Y, INTEGER IPEN, GraphFrame* G) {
  // Pens other than 2 and 3 always pass straight through and only pen 1 turns clipping off; with
  // clipping off, pens 2 and 3 record the point as inside, so a draw after a later PCLIP starts
  // from it.
  if (!clip.on || (IPEN != 2 && IPEN != 3)) {
    if (IPEN == 1) clip.on = false;
    if (IPEN == 2 || IPEN == 3) {
      clip.XLAST = X;
      clip.YLAST = Y;
      clip.lastInside = true;
    }
    pen(X, Y, IPEN, G);
    return;
  }
  // The window bounds are closed; a NaN coordinate fails the comparisons and counts as outside.
  const bool inside = clip.XMIN <= X && X <= clip.XMAX && clip.YMIN <= Y && Y <= clip.YMAX;
  if (IPEN == 3) {
    // An outside move leaves the pen where it is; lastInside becomes false, so the next draw first
    // moves to its clipped start.
    if (inside) pen(X, Y, 3, G);
  } else if (clip.lastInside && inside) {
    pen(X, Y, 2, G);
  } else {
    // Copies, because CLIPLN rewrites its ends while X and Y must stay raw for recording below.
    REAL x1 = clip.XLAST, y1 = clip.YLAST, x2 = X, y2 = Y;
    bool ok = false;
    CLIPLN(x1, y1, x2, y2, clip.XMIN, clip.XMAX, clip.YMIN, clip.YMAX, ok);
    if (ok) {
      if (!clip.lastInside) pen(x1, y1, 3, G);
      pen(x2, y2, 2, G);
    }
  }
  // The unclipped point is recorded so the next segment is clipped from the true previous point.
  clip.XLAST = X;
  clip.YLAST = Y;
  clip.lastInside = inside;
}

// Page position of a pointer position in window units (y down).
REAL pageX(INTEGER MX) { return static_cast<REAL>(MX) * 10.0f / 10000.0f; }
// Window y runs down: MY 2500 gives 7500 * 8 / 10000 = 6 page units.
REAL pageY(INTEGER MY) { return static_cast<REAL>(10000 - MY) * 8.0f / 10000.0f; }

}  // namespace

REAL PLOFX(REAL X, const GraphFrame& G) { return plof(X, G.XLOG, G.XINT, G.XSCL, G.XLEN); }

REAL PLOFY(REAL Y, const GraphFrame& G) { return plof(Y, G.YLOG, G.YINT, G.YSCL, G.YLEN); }

void PLOF_XY(REAL X, REAL Y, REAL& PX, REAL& PY, const GraphFrame& G) {
  PX = PLOFX(X, G);
  PY = PLOFY(Y, G);
}

REAL XOFPL(REAL P, const GraphFrame& G) {
  return ofpl(P, G.XORG, G.XLOG, G.XINT, G.XSCL, G.XLEN, G.XMIN, G.NXMINOR);
}

REAL YOFPL(REAL P, const GraphFrame& G) {
  return ofpl(P, G.YORG, G.YLOG, G.YINT, G.YSCL, G.YLEN, G.YMIN, G.NYMINOR);
}

void GET_WSCL(REAL& SX, REAL& SY, const GraphFrame& G) {
  SX = worldPerPlot(G.XLOG, G.XSTEP, G.XLEN);
  SY = worldPerPlot(G.YLOG, G.YSTEP, G.YLEN);
}

bool LINGRAPH(REAL X, REAL Y, const GraphFrame& G) {
  const bool xin = withinAxis(X, G.XLOG, G.XMIN, G.XSTEP, G.NX, G.NXMINOR);
  const bool yin = withinAxis(Y, G.YLOG, G.YMIN, G.YSTEP, G.NY, G.NYMINOR);
  return xin && yin;
}

// The limits are stored as given; they are not reordered.
void PCLIP(REAL XMIN, REAL XMAX, REAL YMIN, REAL YMAX) {
  clip.XMIN = XMIN;
  clip.XMAX = XMAX;
  clip.YMIN = YMIN;
  clip.YMAX = YMAX;
  clip.on = true;
  clip.unbounded = false;
}

void NOCLIP() {
  clip.on = false;
  clip.unbounded = true;
}

void PLOTCP(REAL X, REAL Y, INTEGER IPEN, GraphFrame& G) { clippedPen(X, Y, IPEN, &G); }

void PLOTCP(REAL X, REAL Y, INTEGER IPEN) { clippedPen(X, Y, IPEN, nullptr); }

void FRAMECLIP(const GraphFrame& G) {
  // w and h keep their sign; the test turns kit clipping off for an empty clip window or a size
  // that is zero, NaN or infinite.
  const REAL w = static_cast<REAL>(G.NX) * G.XLEN, h = static_cast<REAL>(G.NY) * G.YLEN;
  if (!(G.XCLIPMIN < G.XCLIPMAX) || !(G.YCLIPMIN < G.YCLIPMAX) || !(std::fabs(w) > 0) || !(std::fabs(h) > 0) ||
      !std::isfinite(w) || !std::isfinite(h)) {
    KitClipOff();
    return;
  }
  const PenState& p = penState();
  KitClipRect(G.XORG * p.PFX, G.YORG * p.PFY, (G.XORG + w) * p.PFX, (G.YORG + h) * p.PFY);
}

void NOFRAMECLIP() { KitClipOff(); }

const ClipState& clipState() { return clip; }

void resetClipState() { clip = ClipState{}; }

void CLIPLN(REAL& X1, REAL& Y1, REAL& X2, REAL& Y2, REAL XMIN, REAL XMAX, REAL YMIN, REAL YMAX, bool& OK) {
  REAL x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  CLIP2(x1, y1, x2, y2, XMIN, true, OK);
  if (!OK) return;
  CLIP2(x1, y1, x2, y2, XMAX, false, OK);
  if (!OK) return;
  CLIP2(y1, x1, y2, x2, YMIN, true, OK);
  if (!OK) return;
  CLIP2(y1, x1, y2, x2, YMAX, false, OK);
  if (!OK) return;
  X1 = x1;
  Y1 = y1;
  X2 = x2;
  Y2 = y2;
}

void CLIP2(REAL& A1, REAL& B1, REAL& A2, REAL& B2, REAL LIM, bool LLOW, bool& OK) {
  OK = true;
  REAL a1 = A1, b1 = B1, a2 = A2, b2 = B2;
  // The ends lie on either side of LIM whenever one is cut, so A2 - A1 is not 0.
  const auto cut = [&](REAL& a, REAL& b) {
    // Reads the unchanged parameters, not the locals, so a cut always interpolates along the
    // segment as passed in.
    b = B1 + (B2 - B1) * (LIM - A1) / (A2 - A1);
    a = LIM;
  };
  if (LLOW) {
    if (A1 >= LIM && A2 < LIM) cut(a2, b2);
    else if (A1 < LIM && A2 >= LIM) cut(a1, b1);
    else if (A1 < LIM && A2 < LIM) OK = false;
  } else {
    if (A1 >= LIM && A2 < LIM) cut(a1, b1);
    else if (A1 < LIM && A2 > LIM) cut(a2, b2);
    else if (A1 >= LIM && A2 >= LIM) OK = false;
  }
  if (!OK) return;
  A1 = a1;
  B1 = b1;
  A2 = a2;
  B2 = b2;
}

void GNFILL(REAL& X1, REAL& Y1, REAL& X2, REAL& Y2, REAL& R, INTEGER ICOL, const GraphFrame& G) {
  if (G.XCLIPMIN < G.XCLIPMAX) {
    if (X1 < G.XCLIPMIN) X1 = G.XCLIPMIN;
    if (X2 > G.XCLIPMAX) X2 = G.XCLIPMAX;
    // Returning here still leaves the clamped X1 and X2 with the caller.
    if (LNLYEQ(X1, X2)) return;
  }
  if (G.YCLIPMIN < G.YCLIPMAX) {
    if (Y1 < G.YCLIPMIN) Y1 = G.YCLIPMIN;
    if (Y2 > G.YCLIPMAX) Y2 = G.YCLIPMAX;
    if (LNLYEQ(Y1, Y2)) return;
  }
  R = X2 - X1;
  KitFillPattern(4, 1, 1);
  FIL_RECT(X1, Y1, X2, Y2, R, ICOL);
}

void LINEBACK(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, REAL& X1, REAL& Y1, REAL& X2, REAL& Y2,
              const GraphFrame& G) {
  // XOFPL and YOFPL expect absolute page units, which pageX and pageY give.
  X1 = XOFPL(pageX(MX1), G);
  Y1 = YOFPL(pageY(MY1), G);
  X2 = XOFPL(pageX(MX2), G);
  Y2 = YOFPL(pageY(MY2), G);
}

void GTODPL(const GraphFrame& G) {
  // The initialiser follows the order of KeptWords' fields, ten REALs then four INTEGERs;
  // reordering either one swaps words.
  kept = {G.XLEN, G.YLEN, G.XMIN, G.YMIN, G.XSTEP, G.YSTEP, G.XINT, G.YINT, G.XSCL, G.YSCL,
          G.NX,   G.NY,   G.NXMINOR, G.NYMINOR};
}

void DPLTOG(GraphFrame& G) {
  G.XLEN = kept.XLEN;
  G.YLEN = kept.YLEN;
  G.XMIN = kept.XMIN;
  G.YMIN = kept.YMIN;
  G.XSTEP = kept.XSTEP;
  G.YSTEP = kept.YSTEP;
  G.XINT = kept.XINT;
  G.YINT = kept.YINT;
  G.XSCL = kept.XSCL;
  G.YSCL = kept.YSCL;
  G.NX = kept.NX;
  G.NY = kept.NY;
  G.NXMINOR = kept.NXMINOR;
  G.NYMINOR = kept.NYMINOR;
}

}  // namespace korveld
