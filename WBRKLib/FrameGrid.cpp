// Frame, grid ticks and axis labels of a graph.
#include "WBRKLib/FrameGrid.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace korveld {

namespace {

// Offset of the second copy of a doubled frame line.
constexpr REAL kDoubleLineShift = 0.01f;
// Estimated character width per unit of label height, and the label heights
// per unit H of the axis routines.
constexpr REAL kCharWidth = 0.43f;
constexpr REAL kLinearLabelHeight = 1.5f;
constexpr REAL kLogLabelHeight = 1.3f;

void segment(REAL x1, REAL y1, REAL x2, REAL y2) {
  PLOTXY(x1, y1, 3);
  PLOTXY(x2, y2, 2);
}

// A label text of at most 20 characters plus a one-character suffix.
struct LabelText {
  char text[21];
  INTEGER len = 0;
};

// Label of division I (1-based) of a linear axis. Ratio labels (MINOR <= 0)
// multiply by STEP from division to division, the others add it. With MILLI,
// small values are written in thousandths with a trailing "m".
LabelText linearLabel(REAL MIN, REAL STEP, INTEGER I, INTEGER MINOR, bool MILLI) {
  REAL v;
  INTEGER d;
  if (MINOR <= 0) {
    v = MIN * std::pow(STEP, static_cast<REAL>(I - 1));
    d = JSIG(v);
  } else {
    v = MIN + static_cast<REAL>(I - 1) * STEP;
    d = JSIG(v);
    if (MIN != 0 && std::fabs(STEP / MIN) < 100) ++d;
  }
  bool milli = false;
  if (MILLI && std::fabs(v) < 0.01f && !LNLYEQ(v, 0.0f)) {
    v *= 1000;
    milli = true;
  }
  if (d < 0) d = 0;
  LabelText t;
  MAKNUM(v, t.text, 20, d);
  t.len = d;
  NTRAIL(t.text, t.len, '0');
  if (t.len > 0 && t.text[t.len - 1] == '.') --t.len;
  if (milli) t.text[t.len++] = 'm';
  return t;
}

// Plain value 10^E of a logarithmic axis, with as many decimals as it needs.
LabelText decadeLabel(std::int64_t E) {
  const REAL v = std::pow(10.0f, static_cast<REAL>(E));
  INTEGER d = E < 0 ? static_cast<INTEGER>(-E) : JSIG(v);
  LabelText t;
  MAKNUM(v, t.text, 20, d);
  t.len = d;
  return t;
}

// COUNT minor ticks of length LEN at the fractions J / COUNT of the division
// from (x, y) along (dx, dy); they point towards -x on a vertical axis and
// towards -y on a horizontal one.
void minorTicks(REAL x, REAL y, REAL dx, REAL dy, INTEGER count, REAL len, bool vertical) {
  if (count <= 0 || count > MAX_MINOR_TICKS) return;
  for (INTEGER j = 1; j <= count; ++j) {
    const REAL f = static_cast<REAL>(j) / static_cast<REAL>(count);
    const REAL xm = x + f * dx, ym = y + f * dy;
    if (vertical)
      segment(xm, ym, xm - len, ym);
    else
      segment(xm, ym, xm, ym - len);
  }
}

bool divisionsInRange(INTEGER n) { return n >= 0 && n <= MAX_FRAME_DIVISIONS; }

// |N| as a division count; the most negative value cannot be negated.
INTEGER absoluteCount(INTEGER n) {
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(n));
  return static_cast<INTEGER>(std::min<std::int64_t>(a, INT32_MAX));
}

}  // namespace

INTEGER JSIG(REAL V) {
  const REAL a = std::fabs(V);
  if (std::isnan(a)) return 3;
  // Every float from 2^24 on is a whole number (and must not reach int).
  if (a == 0 || a >= 16777216.0f) return -1;
  if (a == static_cast<REAL>(static_cast<std::int32_t>(a + 0.00001f))) return -1;
  if (a >= 100) return 0;
  if (a >= 10) return 1;
  if (a >= 1) return 2;
  return 3;
}

void LNHAX(REAL X, REAL Y, REAL TICK, REAL XMIN, REAL XSTEP, REAL XLEN, REAL H, INTEGER NXMINOR, INTEGER NX,
           GraphFrame& G) {
  G.LABELEXT = 1.0e30f;
  if (!divisionsInRange(NX)) return;
  const bool alternate = NXMINOR <= 0 && NX >= 10;
  INTEGER skip = alternate ? 2 : 1;
  const REAL labelHeight = kLinearLabelHeight * H;
  // Labels hang below a downward tick; above an upward one the baseline
  // leaves the same room over the tick's end as the text has below it.
  const REAL baseline = TICK >= 0 ? Y - TICK - 2.7f * H : Y - TICK + 0.25f * H;

  // First pass: ticks, and the widest label.
  REAL widest = 0;
  for (INTEGER i = 1; i <= NX + 1; ++i) {
    const REAL x = X + static_cast<REAL>(i - 1) * XLEN;
    segment(x, Y, x, Y - TICK);
    const LabelText t = linearLabel(XMIN, XSTEP, i, NXMINOR, true);
    widest = std::max(widest, static_cast<REAL>(t.len) * labelHeight);
    G.LABELEXT = std::min(G.LABELEXT, baseline);
  }
  // Labels wider than a division are thinned out; the division's length is
  // taken by magnitude so that an axis drawn towards -x thins alike.
  const REAL division = std::fabs(XLEN);
  if (division < widest) {
    const REAL q = widest / division;
    skip = q < static_cast<REAL>(NX + 1) ? static_cast<INTEGER>(q) + 1 : NX + 1;
  }
  if (alternate && skip < 2) skip = 2;

  // Second pass: ticks, labels and minor ticks.
  bool labelOn = true;
  INTEGER next = 1;
  for (INTEGER i = 1; i <= NX + 1; ++i) {
    const REAL x = X + static_cast<REAL>(i - 1) * XLEN;
    segment(x, Y, x, Y - TICK);
    const LabelText t = linearLabel(XMIN, XSTEP, i, NXMINOR, true);
    G.LABELEXT = std::min(G.LABELEXT, baseline);
    if (labelOn && i == next) {
      SYMBOL(x - kCharWidth * H * static_cast<REAL>(t.len), baseline, labelHeight, t.text, 0.0f, t.len);
      next += skip;
    }
    if (alternate) labelOn = !labelOn;
    if (i <= NX) minorTicks(x, Y, XLEN, 0, NXMINOR, TICK / 2, false);
  }
}

void LNVAX(REAL X, REAL Y, REAL TICK, REAL YMIN, REAL YSTEP, REAL YLEN, REAL H, INTEGER NYMINOR, INTEGER NY,
           GraphFrame& G) {
  if (!divisionsInRange(NY)) return;
  const REAL s = YLEN >= 0 ? 1.0f : -1.0f;
  const REAL labelHeight = kLinearLabelHeight * H;
  for (INTEGER i = 1; i <= NY + 1; ++i) {
    const REAL y = Y + static_cast<REAL>(i - 1) * YLEN;
    segment(X, y, X - TICK, y);
    const LabelText t = linearLabel(YMIN, YSTEP, i, NYMINOR, false);
    // The end labels are moved inwards so that they stay beside the frame.
    REAL ref = y;
    if (i == 1) ref += 0.9375f * H * s;
    if (i == NY + 1) ref -= 0.9375f * H * s;
    if (TICK > 0) {
      const REAL right = X - TICK - 0.1f * H;
      SYMBOR(right, ref, labelHeight, t.text, 0.0f, t.len);
      G.XDRAWMIN = std::min(G.XDRAWMIN, right - STRINGWIDTH(labelHeight, t.text, 0.0f, t.len));
    } else {
      const REAL left = X - TICK + 0.1f * H;
      SYMBOL(left, ref - 0.75f * H, labelHeight, t.text, 0.0f, t.len);
      G.XDRAWMAX = std::max(G.XDRAWMAX, left + STRINGWIDTH(labelHeight, t.text, 0.0f, t.len));
    }
    if (i <= NY) minorTicks(X, y, 0, YLEN, NYMINOR, TICK / 2, true);
  }
}

REAL LinearYLabelWidth(REAL YMIN, REAL YSTEP, REAL H, INTEGER NYMINOR, INTEGER NY) {
  if (!divisionsInRange(NY)) return 0.0f;
  REAL widest = 0.0f;
  for (INTEGER i = 1; i <= NY + 1; ++i) {
    const LabelText t = linearLabel(YMIN, YSTEP, i, NYMINOR, false);
    widest = std::max(widest, STRINGWIDTH(kLinearLabelHeight * H, t.text, 0.0f, t.len));
  }
  return widest;
}

void LGHAX(REAL Y, REAL X, REAL TICK, REAL XLEN, REAL H, INTEGER E0, INTEGER NX, GraphFrame& G) {
  if (!divisionsInRange(NX)) return;
  const std::int64_t lastExponent = static_cast<std::int64_t>(E0) + NX;
  for (INTEGER i = 1; i <= NX + 1; ++i) {
    const REAL x = X + static_cast<REAL>(i - 1) * XLEN;
    const std::int64_t e = static_cast<std::int64_t>(E0) + i - 1;
    const bool leftEnd = XLEN > 0 ? i == 1 : i == NX + 1;
    const bool rightEnd = XLEN > 0 ? i == NX + 1 : i == 1;
    segment(x, Y, x, Y - TICK);
    REAL rx = x, ry = Y - TICK / 2;
    if (e > 3 || e < -3) {
      // "10" with the exponent raised after it.
      ry += TICK <= 0 ? H : -2.0f * H;
      if (leftEnd) rx += 3.1f * H;
      if (rightEnd) rx -= 0.6f * H;
      NUMBER(rx, ry, H, static_cast<REAL>(e), 0.0f, -1);
      NUMBER(rx - 2.0f * H, ry - 2.1f * H, 1.5f * H, 10.0f, 0.0f, -1);
      G.LABELEXT = std::min(G.LABELEXT, ry - 2.1f * H);
    } else {
      REAL baseline;
      if (TICK <= 0) {
        ry += 3.0f * H;
        baseline = ry - 2.6f * H;
      } else {
        ry -= H;
        baseline = (E0 < -3 || lastExponent >= 5) ? ry - 2.6f * H : ry - 1.2f * H;
        G.LABELEXT = std::min(G.LABELEXT, baseline - 0.65f * H);
      }
      const LabelText t = decadeLabel(e);
      REAL centre = x;
      if (leftEnd)
        centre = x + kCharWidth * H * static_cast<REAL>(t.len);
      else if (rightEnd)
        centre = x - kCharWidth * H * static_cast<REAL>(t.len);
      CENTSY(centre, baseline, kLogLabelHeight * H, t.text, 0.0f, t.len);
    }
    if (i <= NX)
      for (int k = 2; k <= 9; ++k) {
        const REAL xm = x + std::log10(static_cast<REAL>(k)) * XLEN;
        segment(xm, Y, xm, Y - TICK / 2);
      }
  }
}

void LGVAX(REAL X, REAL Y, REAL TICK, REAL YLEN, REAL H, INTEGER E0, INTEGER NY, GraphFrame& G) {
  if (!divisionsInRange(NY)) return;
  const REAL s = YLEN >= 0 ? 1.0f : -1.0f;
  for (INTEGER i = 1; i <= NY + 1; ++i) {
    const REAL y = Y + static_cast<REAL>(i - 1) * YLEN;
    const std::int64_t e = static_cast<std::int64_t>(E0) + i - 1;
    const bool bottomEnd = (i == 1 && s > 0) || (i == NY + 1 && s < 0);
    const bool topEnd = (i == NY + 1 && s > 0) || (i == 1 && s < 0);
    segment(X, y, X - TICK, y);
    REAL rx = X - TICK;
    if (e > 3 || e < -3) {
      if (TICK <= 0) {
        rx += 1.5f * H;
        if (G.XDRAWMAX < rx + 0.43f * H) G.XDRAWMAX = rx + H;
      } else {
        rx -= H;
        if (e >= 10 || e < 0) rx -= 0.25f * H;  // two-character exponent
      }
      REAL ey = y;
      if (bottomEnd)
        ey += 1.1f * H;
      else if (topEnd)
        ey -= 0.47f * H;
      G.XDRAWMIN = std::min(G.XDRAWMIN, rx);
      NUMBER(rx, ey, 0.75f * H, static_cast<REAL>(e), 0.0f, -1);
      NUMBER(rx - 0.9f * H, ey - 1.1f * H, H, 10.0f, 0.0f, -1);
      if (TICK > 0) G.XDRAWMIN = std::min(G.XDRAWMIN, rx - 0.9f * H);
    } else {
      const LabelText t = decadeLabel(e);
      const REAL labelHeight = kLogLabelHeight * H;
      REAL ry = y;
      if (i == 1) ry += 0.9375f * H * s;
      if (i == NY + 1) ry -= 0.9375f * H * s;
      if (TICK <= 0) {
        const REAL left = X - TICK + H;
        SYMBOL(left, ry, labelHeight, t.text, 0.0f, t.len);
        G.XDRAWMAX = std::max(G.XDRAWMAX, left + STRINGWIDTH(labelHeight, t.text, 0.0f, t.len));
      } else {
        const REAL right = X - TICK - 0.1f * H;
        SYMBOR(right, ry, labelHeight, t.text, 0.0f, t.len);
        G.XDRAWMIN = std::min(G.XDRAWMIN, right - STRINGWIDTH(labelHeight, t.text, 0.0f, t.len));
      }
    }
    if (i <= NY)
      for (int k = 2; k <= 9; ++k) {
        const REAL ym = y + std::log10(static_cast<REAL>(k)) * YLEN;
        segment(X, ym, X - TICK / 2, ym);
      }
  }
}

void GNGRID(GraphFrame& G) {
  const bool nyNegative = G.NY < 0;
  const bool nxPositive = G.NX > 0;
  G.NX = absoluteCount(G.NX);
  G.NY = absoluteCount(G.NY);
  const INTEGER NX = G.NX, NY = G.NY;
  const REAL TX = static_cast<REAL>(NX) * std::fabs(G.XLEN);
  const REAL TY = static_cast<REAL>(NY) * std::fabs(G.YLEN);
  // A damaged frame (lengths not finite, counts beyond any layout) draws
  // nothing rather than looping over billions of divisions.
  if (!std::isfinite(TX) || !std::isfinite(TY)) return;
  if (NX > MAX_FRAME_DIVISIONS || NY > MAX_FRAME_DIVISIONS) return;
  const bool thin = G.LTHIN || (TX <= 12 && TY <= 7);
  const REAL X0 = G.XLEN < 0 ? G.XLEN * static_cast<REAL>(NX) : 0.0f;
  const REAL Y0 = G.YLEN < 0 ? G.YLEN * static_cast<REAL>(NY) : 0.0f;
  if (TX * TY <= 0) return;

  REAL T = 0.035f * std::sqrt(TX * TY);
  if (G.LTICKMAX && T > G.TICKMAX) T = G.TICKMAX;
  if ((G.LXLABBOT || G.LXLABTOP) && T > std::fabs(0.2f * G.XLEN)) T = std::fabs(0.2f * G.XLEN);
  if (T > std::fabs(0.2f * G.YLEN)) T = std::fabs(0.2f * G.YLEN);
  if (T < 0.1f) T = 0.12f;

  auto vertical = [&](REAL x, REAL y1, REAL y2) {
    segment(x, y1, x, y2);
    G.XDRAWMIN = std::min(G.XDRAWMIN, x);
    G.XDRAWMAX = std::max(G.XDRAWMAX, x);
    if (thin) return;
    segment(x + kDoubleLineShift, y1, x + kDoubleLineShift, y2);
    G.XDRAWMAX = std::max(G.XDRAWMAX, x + kDoubleLineShift);
  };
  auto horizontal = [&](REAL y, REAL x1, REAL x2) {
    segment(x1, y, x2, y);
    if (!thin) segment(x1, y + kDoubleLineShift, x2, y + kDoubleLineShift);
  };

  // Vertical frame lines: full height at both ends, inward ticks hanging from
  // the top edge between them.
  for (INTEGER i = 1; i <= NX + 1; ++i) {
    const REAL x = X0 + static_cast<REAL>(i - 1) * std::fabs(G.XLEN);
    if (i == 1)
      vertical(x, Y0, Y0 + TY);
    else if (i == NX + 1)
      vertical(x, Y0 + TY, Y0);
    else
      vertical(x, Y0 + TY - T, Y0 + TY);
  }
  // Horizontal frame lines: full width at bottom and top, inward ticks at the
  // right edge between them.
  if (nxPositive)
    for (INTEGER i = 1; i <= NY + 1; ++i) {
      if (nyNegative && i != 1 && i != NY + 1) continue;
      const REAL y = Y0 + static_cast<REAL>(i - 1) * std::fabs(G.YLEN);
      if (i == 1)
        horizontal(y, X0, X0 + TX);
      else if (i == NY + 1)
        horizontal(y, X0 + TX, X0);
      else
        horizontal(y, X0 + TX - T, X0 + TX);
    }

  const REAL xRight = G.XLEN * static_cast<REAL>(NX);  // the frame's far x edge from the origin
  auto xAxis = [&](REAL y, REAL tick) {
    if (G.XSTEP != 0)
      LNHAX(0, y, tick, G.XMIN, G.XSTEP, G.XLEN, T, G.NXMINOR, NX, G);
    else
      LGHAX(y, 0, tick, G.XLEN, T, G.NXMINOR, NX, G);
  };
  auto yAxis = [&](REAL x, REAL tick) {
    if (G.YSTEP != 0)
      LNVAX(x, 0, tick, G.YMIN, G.YSTEP, G.YLEN, T, G.NYMINOR, NY, G);
    else
      LGVAX(x, 0, tick, G.YLEN, T, G.NYMINOR, NY, G);
  };
  if (G.LXLABBOT) xAxis(Y0, T);
  if (G.LXLABTOP) xAxis(G.YLEN > 0 ? G.YLEN * static_cast<REAL>(NY) : 0.0f, -T);
  if (G.LYLABLEFT) {
    if (G.XLEN > 0) {
      yAxis(0, T);
      if (nyNegative) yAxis(xRight, -T);
    } else {
      if (nyNegative) yAxis(0, -T);
      yAxis(xRight, T);
    }
  }
  if (G.LYLABRIGHT) yAxis(G.XLEN > 0 ? xRight : 0.0f, -T);
}

}  // namespace korveld
