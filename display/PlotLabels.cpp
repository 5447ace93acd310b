// Plot labels: drawing, hit test, value labels, deletion.
#include "display/PlotLabels.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/ArrayOps.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "kit/FortranFormat.h"
#include "store/ModelPicking.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korveld {

namespace {

// Labels in use, whatever a damaged count says.
INTEGER labelsInUse(const PlotLabels& L) { return std::clamp<INTEGER>(L.NLAB, 0, MAXLAB); }

FixedText<50> valueText(REAL VALUE, std::string_view UNIT) { return FixedText<50>(ValueWithUnit(VALUE, UNIT)); }

// Appends label NLAB + 1 of pane IPANE with centre and target (X, Y), kind
// KIND and text TEXT, sized after the labels before it.
void appendLabel(PlotLabels& L, INTEGER IPANE, REAL X, REAL Y, INTEGER KIND, const FixedText<50>& TEXT,
                 const GraphFrame& G) {
  const INTEGER k = labelsInUse(L) + 1;
  L.NLAB = k;
  L.XCLAB(k) = L.XARRO(k) = X;
  L.YCLAB(k) = L.YARRO(k) = Y;
  L.IWINDOW(k) = IPANE;
  L.IPARAM(k) = KIND;
  if (k == 1) {
    L.WDLAB(k) = 0.75f * std::fabs(G.XSTEP);
    L.HILAB(k) = 0.2f * std::fabs(G.YSTEP);
  } else {
    // The previous label's size, unless a label of the same pane has one:
    // then the lowest-numbered such label's.
    REAL w = L.WDLAB(k - 1), h = L.HILAB(k - 1);
    for (INTEGER j = k - 1; j >= 1; --j) {
      if (L.IWINDOW(j) == IPANE && (std::fabs(L.HILAB(j)) > 0.0f || L.WDLAB(j) > 0.0f)) {
        w = L.WDLAB(j);
        h = L.HILAB(j);
      }
    }
    L.WDLAB(k) = w;
    L.HILAB(k) = h;
  }
  L.CMODL(k) = TEXT;
}

// The arrow of a label: a short stub level with the box centre, from X0
// towards the target's side by STUB, then a line to the target (XT, YT),
// all in page units relative to the origin.
// The ink of text of height H (SYMBOL: a face of 1.28 H to the em) reaches
// about 0.88 H above the baseline (ascenders, digits, capitals) and 0.28 H
// below it (descenders); a box holds text whose ink with a little room
// around it, 1.2 H, is as high as the box.
constexpr REAL INK_ABOVE = 0.88f, INK_BELOW = 0.28f, INK_ROOM = 1.2f;

// Drawing clipped to a pane's frame while it lives: a label of a zoomed pane
// may lie partly outside it.
struct PaneClip {
  explicit PaneClip(const GraphFrame& G) { FRAMECLIP(G); }
  ~PaneClip() { NOFRAMECLIP(); }
  PaneClip(const PaneClip&) = delete;
  PaneClip& operator=(const PaneClip&) = delete;
};

void drawArrow(REAL X0, REAL YC, REAL STUB, REAL XT, REAL YT) {
  PLOTXY(X0, YC, 3);
  PLOTXY(X0 + STUB, YC, 2);
  PLOTXY(XT, YT, 2);
}

}  // namespace

bool LabelHasArrow(const PlotLabels& L, INTEGER K) {
  if (K < 1 || K > MAXLAB) return false;
  return !(std::fabs(L.XARRO(K) - L.XCLAB(K)) < 1.0e-4f && std::fabs(L.YARRO(K) - L.YCLAB(K)) < 1.0e-4f);
}

void DrawWindowLabels(const PlotLabels& LABELS, INTEGER IPANE, const GraphFrame& G, const Settings& S) {
  SET_COL(S.K_LABL);
  const INTEGER n = labelsInUse(LABELS);
  for (INTEGER k = 1; k <= n; ++k)
    if (LABELS.IWINDOW(k) == IPANE) DrawLabel(LABELS, k, false, G);
}

void DrawLabel(const PlotLabels& L, INTEGER K, bool LOUTLINE, const GraphFrame& G) {
  if (K < 1 || K > MAXLAB) return;
  // Box height and half width in page units, centre relative to the origin.
  const REAL h = std::fabs(std::fabs(L.HILAB(K)) * G.YSCL);
  const REAL hw = std::fabs(0.5f * L.WDLAB(K) * G.XSCL);
  const REAL xc = PLOFX(L.XCLAB(K), G);
  const REAL yc = PLOFY(L.YCLAB(K), G);
  const REAL xt = PLOFX(L.XARRO(K), G);
  const REAL yt = PLOFY(L.YARRO(K), G);
  const bool arrow = LabelHasArrow(L, K);
  // A target to the right gets the arrow from the right side of the box.
  const bool right = L.XARRO(K) > L.XCLAB(K);
  const PaneClip clip(G);

  if (LOUTLINE) {
    SET_COL(15);
    XOR_ON();
    PLOTXY(G.XORG, G.YORG, -3);
    BOX(xc, yc, hw, 0.5f * h, false, G);
    XOR_OFF();
    if (arrow) {
      XOR_ON();
      if (right)
        drawArrow(xc + hw + 0.15f * h, yc, 0.5f * h, xt, yt);
      else
        drawArrow(xc - hw, yc, -0.5f * h, xt, yt);
      XOR_OFF();
    }
    return;
  }

  FixedText<50> text = L.CMODL(K);
  CHR_CHK(text);
  const INTEGER n = INDSTR(text);
  // The text's length in character widths of the text face.
  const REAL len = n > 0 ? STRINGWIDTH(1.0f, text.data(), 0.0f, n) / 0.43f : 0.0f;
  // The height at which the text fills the box's width.
  const REAL hfit = len > 0.0f ? 2.0f * hw / (0.5f * len) : h;

  const REAL th = std::min(hfit, h / INK_ROOM);
  const REAL tw = 0.43f * len * th;
  REAL tx;
  if (!arrow)
    tx = xc - 0.5f * tw;
  else if (L.XCLAB(K) > L.XARRO(K))
    tx = xc - hw;
  else
    tx = xc + hw - tw - 0.1f * th;
  if (h > 0.0f && hw > 0.0f && n > 0) {
    // The box fitted to its text: a zoom that stretches the label's world
    // box one way leaves no wide or tall empty bar beside the text.
    const REAL pad = 0.5f * th + 0.1f * tw;
    const REAL x1 = std::max(xc - hw, tx - pad), x2 = std::min(xc + hw, tx + tw + pad);
    const REAL half = std::min(0.5f * h, (0.5f * INK_ROOM + 0.3f) * th);
    const INTEGER current = GET_COL();
    FIL_RECT(x1, yc - half, x2, yc + half, x2 - x1, 15);
    SET_COL(current);
  }
  if (n > 0 && th > 0.0f) {
    // The ink, descenders included, centred on the box's middle line
    // (SYMBOL puts the baseline half a height above the point it is given).
    const REAL baseline = yc - 0.5f * (INK_ABOVE - INK_BELOW) * th;
    SYMBOL(tx, baseline - 0.5f * th, th, text.data(), 0.0f, n);
  }
  if (arrow) {
    if (right)
      drawArrow(tx + tw + 0.15f * th, yc, 0.5f * th, xt, yt);
    else
      drawArrow(tx, yc, -0.5f * th, xt, yt);
  }
}

void AddValueLabel(PlotLabels& LABELS, INTEGER IPANE, REAL VALUE, INTEGER MX, INTEGER MY, const GraphFrame& G,
                   std::string_view UNIT) {
  if (LABELS.NLAB >= MAXLAB) {
    WINMSG("Too many labels");
    return;
  }
  const REAL x = XOFPL(PageXOfWindow(MX), G);
  const REAL y = YOFPL(PageYOfWindow(MY), G);
  appendLabel(LABELS, IPANE, x, y, LABEL_VALUE, valueText(VALUE, UNIT), G);
}

void AddPositionLabel(PlotLabels& LABELS, INTEGER IPANE, REAL X, INTEGER /*MX*/, INTEGER MY, const GraphFrame& G) {
  if (LABELS.NLAB >= MAXLAB) {
    WINMSG("Too many labels");
    return;
  }
  const REAL y = YOFPL(PageYOfWindow(MY), G);
  appendLabel(LABELS, IPANE, X, y, LABEL_POSITION, FixedText<50>(KitFormatReal("(F5.1)", X)), G);
}

void UpdateValueLabels(PlotLabels& LABELS, INTEGER IPANE, const GraphFrame& G, const Model& MODEL,
                       std::string_view UNIT) {
  LABELS.NLAB = std::min<INTEGER>(LABELS.NLAB, MAXLAB);
  const INTEGER n = labelsInUse(LABELS);
  for (INTEGER k = 1; k <= n; ++k) {
    if (LABELS.IWINDOW(k) != IPANE || LABELS.IPARAM(k) != LABEL_VALUE) continue;
    REAL value = 0.0f;
    FormatPropertyAtPoint(LABELS.XARRO(k), LABELS.YARRO(k), LABELS.CMODL(k), MODEL, G, value, UNIT, 0);
  }
}

// Per label, in index order: the box is taken while IPICK is still 0 when
// the pointer lies strictly inside it (DMIN = min(DMIN, distance to the
// centre)), afterwards when its centre is nearer than DMIN; then each edge
// midpoint (left, right, bottom, top), each corner (bottom-left, top-left,
// bottom-right, top-right) and, with an arrow, the target point, is taken
// when nearer than DMIN. The last taking wins.
void testlab(const PlotLabels& LABELS, INTEGER& IPICK, REAL& DMIN, INTEGER MX, INTEGER MY, const GraphFrame& G,
             GraphFrame& LABELPANE, INTEGER& ITIP, INTEGER& IHANDLE, INTEGER IPANE, const Settings& S) {
  const INTEGER n = labelsInUse(LABELS);
  if (n <= 0 || !S.LVLabels) return;
  const REAL px = PageXOfWindow(MX), py = PageYOfWindow(MY);
  auto pagePointX = [&G](REAL x) { return G.XORG + PLOFX(x, G); };
  auto pagePointY = [&G](REAL y) { return G.YORG + PLOFY(y, G); };
  auto distance = [px, py](REAL x, REAL y) {
    const REAL dx = px - x, dy = py - y;
    return std::sqrt(dx * dx + 1.0e-10f + dy * dy);
  };
  auto take = [&](INTEGER i, INTEGER tip, INTEGER handle) {
    IPICK = i;
    ITIP = tip;
    IHANDLE = handle;
    LABELPANE = G;
  };
  const INTEGER cornerSign = G.YSTEP < 0.0f ? -1 : 1;

  for (INTEGER i = 1; i <= n; ++i) {
    if (LABELS.IWINDOW(i) != IPANE) continue;
    const REAL xcl = LABELS.XCLAB(i), ycl = LABELS.YCLAB(i);
    const REAL w = LABELS.WDLAB(i), h = LABELS.HILAB(i);
    if (std::isnan(xcl) || std::isnan(ycl)) WINMSG("nan in testlab 1");
    const REAL cx = pagePointX(xcl), cy = pagePointY(ycl);
    if (std::isnan(cx) || std::isnan(cy)) WINMSG("nan in testlab 2");

    // The box: by the inside rule while nothing is taken, by distance after.
    const REAL d = distance(cx, cy);
    if (IPICK == 0) {
      const REAL xa = pagePointX(xcl - 0.5f * w), xb = pagePointX(xcl + 0.5f * w);
      const REAL ya = pagePointY(ycl - 0.5f * h), yb = pagePointY(ycl + 0.5f * h);
      if (px > std::min(xa, xb) && px < std::max(xa, xb) && py > std::min(ya, yb) && py < std::max(ya, yb)) {
        take(i, 0, 0);
        DMIN = std::min(DMIN, d);
      }
    } else if (d < DMIN) {
      take(i, 0, 0);
      DMIN = d;
    }

    // Handles: edge midpoints, then corners.
    struct Handle {
      REAL f, g;
    };
    static constexpr Handle edges[4] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {0.0f, 0.5f}};
    static constexpr Handle corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (const Handle& e : edges) {
      const REAL dd = distance(pagePointX(xcl + e.f * w), pagePointY(ycl + e.g * h));
      if (dd < DMIN) {
        DMIN = dd;
        take(i, 0, e.g == 0.0f ? 2 : -2);
      }
    }
    for (const Handle& c : corners) {
      const REAL dd = distance(pagePointX(xcl + c.f * w), pagePointY(ycl + c.g * h));
      if (dd < DMIN) {
        DMIN = dd;
        take(i, 0, (LNLYEQ(c.f, c.g) ? 1 : -1) * cornerSign);
      }
    }

    // The arrow's target point.
    if (LabelHasArrow(LABELS, i)) {
      const REAL dd = distance(pagePointX(LABELS.XARRO(i)), pagePointY(LABELS.YARRO(i)));
      if (dd < DMIN) {
        DMIN = dd;
        take(i, -1, 0);
      }
    }
  }
}

void DeleteLabel(PlotLabels& LABELS, INTEGER& K) {
  const INTEGER n = labelsInUse(LABELS);
  if (K <= 0 || K > n) return;
  if (K < n) {
    const INTEGER count = MAXLAB - K + 1;  // elements K..MAXLAB
    SHIFTF(LABELS.XCLAB.at(K), count, -1);
    SHIFTF(LABELS.YCLAB.at(K), count, -1);
    SHIFTF(LABELS.XARRO.at(K), count, -1);
    SHIFTF(LABELS.YARRO.at(K), count, -1);
    SHIFTF(LABELS.HILAB.at(K), count, -1);
    SHIFTF(LABELS.WDLAB.at(K), count, -1);
    SHIFTI(LABELS.IWINDOW.at(K), count, -1);
    SHIFTI(LABELS.IPARAM.at(K), count, -1);
    for (INTEGER j = K; j < MAXLAB; ++j) LABELS.CMODL(j) = LABELS.CMODL(j + 1);
    LABELS.CMODL(MAXLAB).clear();
  }
  LABELS.NLAB = n - 1;
  K = 0;
}

void DeletePaneLabels(PlotLabels& LABELS, INTEGER IPANE) {
  for (INTEGER k = labelsInUse(LABELS); k >= 1; --k) {
    if (LABELS.IWINDOW(k) != IPANE) continue;
    INTEGER kk = k;
    DeleteLabel(LABELS, kk);
  }
}

void ScaleLabelArray(REAL* A, INTEGER NLAB, REAL FACTOR) {
  const INTEGER n = std::clamp<INTEGER>(NLAB, 0, MAXLAB);
  for (INTEGER i = 0; i < n; ++i) A[i] *= FACTOR;
}

void OffsetLabelArray(REAL* A, INTEGER NLAB, REAL OFFSET) {
  const INTEGER n = std::clamp<INTEGER>(NLAB, 0, MAXLAB);
  for (INTEGER i = 0; i < n; ++i) A[i] += OFFSET;
}

}  // namespace korveld
