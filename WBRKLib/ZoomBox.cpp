// The zoom box: the world range under a dragged box laid out anew on the
// same total axis lengths.
#include "WBRKLib/ZoomBox.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/WorldTransforms.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace korveld {

namespace {

// The words of one axis of a frame.
struct AxisWords {
  REAL& LEN;
  REAL& MIN;
  REAL& STEP;
  INTEGER& N;
  INTEGER& NMINOR;
  LogicalWord& LOG;
};

AxisWords xWords(GraphFrame& G) { return {G.XLEN, G.XMIN, G.XSTEP, G.NX, G.NXMINOR, G.XLOG}; }
AxisWords yWords(GraphFrame& G) { return {G.YLEN, G.YMIN, G.YSTEP, G.NY, G.NYMINOR, G.YLOG}; }

// A division count a frame can sensibly carry (the range the view dialogs allow).
bool countInRange(INTEGER n) { return n >= 1 && n <= 500; }

// Lays one axis out anew over the world range between the page positions P1
// and P2 (absolute page units along the axis). Leaves an axis that cannot be
// zoomed as it was.
void zoomAxis(GraphFrame& G, bool isX, REAL p1, REAL p2, bool keepReversed) {
  AxisWords a = isX ? xWords(G) : yWords(G);
  const bool usable = (isX ? axisScalableX(G) : axisScalableY(G)) && a.LEN != 0 && countInRange(a.N);
  if (!usable) return;

  const REAL total = static_cast<REAL>(a.N) * a.LEN;  // signed
  const bool reversed = a.STEP < 0;
  REAL w1 = isX ? XOFPL(p1, G) : YOFPL(p1, G);
  REAL w2 = isX ? XOFPL(p2, G) : YOFPL(p2, G);
  if (w1 > w2) std::swap(w1, w2);

  if (!a.LOG) {
    LINNX(w1, w2, a.MIN, a.STEP, a.N, a.NMINOR);
    if (keepReversed && reversed) {
      a.MIN = a.MIN + static_cast<REAL>(a.N) * a.STEP;
      a.STEP = -std::fabs(a.STEP);
    }
  } else {
    INTEGER hi = 0;
    LOGNX(w1, w2, a.NMINOR, hi);
    a.N = hi - a.NMINOR;
    if (a.N < 1) a.N = 1;
  }
  a.LEN = total / static_cast<REAL>(a.N);
  if (isX) FINDASX(G);
  else FINDASY(G);
}

REAL pageX(INTEGER MX) { return static_cast<REAL>(MX) * 10.0f / 10000.0f; }
REAL pageY(INTEGER MY) { return static_cast<REAL>(10000 - MY) * 8.0f / 10000.0f; }

}  // namespace

void ZOOMBOX(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, GraphFrame& G) {
  zoomAxis(G, true, pageX(MX1), pageX(MX2), true);
  zoomAxis(G, false, pageY(MY1), pageY(MY2), true);
}

void ZOOMBOXX(INTEGER MX1, INTEGER MX2, GraphFrame& G) { zoomAxis(G, true, pageX(MX1), pageX(MX2), false); }

void ZOOMBOXZ(INTEGER MY1, INTEGER MY2, GraphFrame& G) { zoomAxis(G, false, pageY(MY1), pageY(MY2), false); }

}  // namespace korveld
