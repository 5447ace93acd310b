// The colour-filled section, its legend and the fit of the colour range.
#include "display/ColourFill.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "kit/Kit.h"
#include "store/ModelPicking.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace korveld {

namespace {

// The four calls that paint a raster of palette indices over the page
// rectangle whose first column and row lie at (X1, Y1) and last at (X2, Y2),
// page units.
void paintRaster(const std::vector<int>& indices, INTEGER columns, INTEGER rows, REAL X1, REAL Y1, REAL X2,
                 REAL Y2) {
  KitPgNewGraph(8, 1, columns, rows, 264);
  IGrArea(0, 0, 1, 1);
  IPgArea(0, 0, 1, 1);
  KitPgPlotFractions(X1 / 10.0f, Y1 / 8.0f, X2 / 10.0f, Y2 / 8.0f);
  KitPgBars(indices.data(), columns, rows);
}

// Work arrays of COUNT elements; false when memory is refused.
template <class T>
bool workArray(std::vector<T>& v, long count) {
  try {
    v.assign(static_cast<std::size_t>(count), T());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

INTEGER FillColourIndex(REAL V, REAL FILLMIN, REAL FILLMAX, bool LREDTOBLUE, bool CLAMP) {
  if (V > MISSING_ABOVE) return -1;
  const double n = std::round((static_cast<double>(V) - FILLMIN) * 239.0 / (static_cast<double>(FILLMAX) - FILLMIN));
  // Rounded half away from zero; far outside the range (or NaN) the count is
  // held where it still converts to an integer.
  const double bounded = std::isnan(n) ? 0.0 : std::clamp(n, -1000.0, 1000.0);
  INTEGER k = LREDTOBLUE ? FILL_LAST_COLOUR - static_cast<INTEGER>(bounded) : FILL_FIRST_COLOUR + static_cast<INTEGER>(bounded);
  if (CLAMP) k = std::clamp(k, FILL_FIRST_COLOUR, FILL_LAST_COLOUR);
  return k;
}

void DefineFillPalette() {
  for (int k = FILL_FIRST_COLOUR; k <= FILL_LAST_COLOUR; ++k) {
    int r = 0, g = 0, b = 0;
    KitHlsToRgb(k + 104, 50, 100, r, g, b);
    KitDefineColourRgb(k, r, g, b);
  }
}

void FillRasterSize(const Settings& S, INTEGER& NGX, INTEGER& NGY) {
  NGX = S.ColorGridX;
  NGY = S.ColorGridY;
  if (NGX < 2 || NGY < 2) {
    NGX = 500;
    NGY = 250;
  }
}

void ColorFillSection(const GraphFrame& F, const Model& MODEL, int& STATUS, const Settings& S) {
  STATUS = 0;
  if (!(S.FILLMIN < S.FILLMAX)) return;
  WCursorShape(1);
  DefineFillPalette();

  INTEGER NGX = 0, NGY = 0;
  FillRasterSize(S, NGX, NGY);
  const long cells = static_cast<long>(NGX) * NGY;
  std::vector<REAL> values;
  std::vector<int> indices;
  if (cells > FILL_MAX_CELLS || !workArray(values, cells) || !workArray(indices, cells)) {
    STATUS = 1;
    WCursorShape(0);
    return;
  }

  // Sample the property at the centre of each cell of the raster that is
  // painted over the axis box, so that the colours register with the
  // outlines: columns left to right, rows top to bottom.
  const REAL dx = static_cast<REAL>(F.NX) * F.XSTEP / static_cast<REAL>(NGX);
  const REAL dz = static_cast<REAL>(F.NY) * F.YSTEP / static_cast<REAL>(NGY);
  // The cells of a column share their x: the locator gathers what lies near
  // it once per column.
  BodyLocator locate(MODEL);
  for (INTEGER i = 1; i <= NGX; ++i) {
    const REAL x = F.XMIN + (static_cast<REAL>(i) - 0.5f) * dx;
    locate.setColumn(x);
    for (INTEGER j = NGY; j >= 1; --j) {
      const REAL z = F.YMIN + (static_cast<REAL>(NGY - j) + 0.5f) * dz;
      const INTEGER b = locate.bodyAt(z);
      REAL v = MISSING;
      if (b > 0)
        v = b <= MODEL.DENS.size() ? MODEL.DENS(b) : MISSING;
      else if (b == 0)
        v = MODEL.DBKG;
      values[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(NGX) + static_cast<std::size_t>(i - 1)] = v;
    }
  }
  for (long c = 0; c < cells; ++c)
    indices[static_cast<std::size_t>(c)] =
        FillColourIndex(values[static_cast<std::size_t>(c)], S.FILLMIN, S.FILLMAX, S.LREDTOBLUE);

  // The raster covers the axis box; row 1 at its top.
  GraphFrame G = F;
  FINDAS(G);
  const REAL left = G.XORG + PLOFX(G.XMIN, G);
  const REAL right = G.XORG + PLOFX(G.XMIN + static_cast<REAL>(G.NX) * G.XSTEP, G);
  const REAL top = G.YORG + PLOFY(G.YMIN + static_cast<REAL>(G.NY) * G.YSTEP, G);
  const REAL bottom = G.YORG + PLOFY(G.YMIN, G);
  paintRaster(indices, NGX, NGY, left, top, right, bottom);

  ColorFillLegend(S.FILLMIN, S.FILLMAX, NGY, F, S);

  PLOTXY(F.XORG, F.YORG, -3);
  WCursorShape(0);
}

void ColorFillLegend(REAL FILLMIN, REAL FILLMAX, INTEGER NGY, const GraphFrame& F, const Settings& S) {
  if (!(FILLMIN < FILLMAX) || NGY < 2) return;
  GraphFrame L = F;
  L.XORG = F.XORG + F.XCLIPMAX;
  L.YORG = F.YORG;
  L.XLEN = 0.1f;
  L.NX = 1;
  L.TICKMAX = 0.08f;
  L.LTICKMAX = true;
  L.LXLABBOT = false;
  L.LYLABLEFT = false;
  L.LYLABRIGHT = true;
  LINNX(FILLMIN, FILLMAX, L.YMIN, L.YSTEP, L.NY, L.NYMINOR);
  L.YLEN = std::fabs(F.YLEN) * static_cast<REAL>(F.NY) / static_cast<REAL>(L.NY);
  L.YLOG = false;

  // The colours of the range, FILLMIN in row 1.
  std::vector<int> indices;
  if (!workArray(indices, 4L * NGY)) return;
  for (INTEGER j = 1; j <= NGY; ++j) {
    const REAL v = FILLMIN + static_cast<REAL>(j - 1) * (FILLMAX - FILLMIN) / static_cast<REAL>(NGY - 1);
    const int k = FillColourIndex(v, FILLMIN, FILLMAX, S.LREDTOBLUE, false);
    for (int c = 0; c < 4; ++c) indices[static_cast<std::size_t>(j - 1) * 4 + static_cast<std::size_t>(c)] = k;
  }

  // The strip first, so that the legend's frame stays visible on it.
  FINDAS(L);
  const REAL xl = L.XORG;
  const REAL yl = L.YORG + PLOFY(FILLMIN, L);
  const REAL yh = L.YORG + PLOFY(FILLMAX, L);
  paintRaster(indices, 4, NGY, xl, yl, xl + 0.1f, yh);

  PLOTXY(L.XORG, L.YORG, -3, L);
  SET_COL(S.K_GRID);
  L.XDRAWMAX = 0;
  GNGRID(L);
  // The panes leave the legend room (ProfilePaneWidth); a section placed
  // otherwise gets a smaller title where a full one would leave the window.
  constexpr REAL PAGE_RIGHT = 10.0f, DESCENT = 0.25f;
  const REAL room = PAGE_RIGHT - 0.03f - L.XORG - L.XDRAWMAX - S.OFFDATV;
  const REAL titleHeight = std::clamp(room / (1.0f + DESCENT), 0.6f * S.HIDATV, S.HIDATV);

  // The title turned upright beside the labels: its baseline one character
  // height beyond them, so that the letters, which stand to the left of a
  // baseline turned by 90 degrees, stay clear of the labels.
  const std::string title = PROPTITLE().trimmed();
  const REAL tall = std::fabs(L.YLEN) * static_cast<REAL>(L.NY);
  CENTSYLIMIT(L.XDRAWMAX + titleHeight + S.OFFDATV, 0.5f * L.YLEN * static_cast<REAL>(L.NY), titleHeight,
              title.data(), 90.0f, static_cast<INTEGER>(title.size()), tall);
}

void AutoScaleFillColors(const Model& MODEL, Settings& S) {
  S.FILLMIN = S.FILLMAX = MODEL.DBKG;
  const INTEGER n = std::min(MODEL.NBOD, MODEL.DENS.size());
  if (MODEL.NBOD <= 0 || n <= 0) return;
  REAL lo = MODEL.DBKG, hi = MODEL.DBKG;
  FINDNX(MODEL.DENS.data(), n, lo, hi);
  REAL start = 0, step = 0;
  INTEGER count = 0, minor = 0;
  LINNX(lo, hi, start, step, count, minor);
  S.FILLMIN = start;
  S.FILLMAX = start + static_cast<REAL>(count) * step;
}

void FitFillRangeToModel(const Model& MODEL, INTEGER KIND, Settings& S) {
  if (S.FILLKIND == KIND) return;
  AutoScaleFillColors(MODEL, S);
  // A model without bodies gives an empty range: it stays for no kind, so
  // that the next drawing (with bodies, perhaps) fits the range again.
  S.FILLKIND = S.FILLMIN < S.FILLMAX ? KIND : 0;
}

}  // namespace korveld
