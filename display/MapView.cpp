// The map window: layout, drawing, highlights and the cursor read-out.
#include "display/MapView.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "WBRKLib/XYIsect.h"
#include "display/DisplayCommon.h"
#include "display/ScatterSet.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korveld {

namespace {

// The map's area on the page and its origin.
constexpr REAL MAP_WIDTH = 8.5f;
constexpr REAL MAP_HEIGHT = 6.0f;
constexpr REAL MAP_ORIGIN = 1.25f;
constexpr REAL MAP_RIGHT = 9.5f;
// How far descenders reach below the baseline, in text heights (the text face
// is 1.28 heights from ascender to descender, a fifth of it below the line).
constexpr REAL TITLE_DESCENT = 0.3f;

// Profiles in use that the list holds.
INTEGER profilesInUse(const ProfileList& PL) { return std::clamp<INTEGER>(PL.NPROF, 0, PL.PROFILES.size()); }

// Scattered points the arrays hold.
INTEGER scatterInUse(const ScatterSet& SC) {
  return std::clamp<INTEGER>(SC.NSCAT, 0, std::min(SC.SCEAST.size(), SC.SCNORTH.size()));
}

// Stations whose map coordinates the profile holds.
INTEGER mapStations(const Profile& P) {
  return std::clamp<INTEGER>(P.NSTAT, 0, std::min(P.PLINEAST.size(), P.PLINNORT.size()));
}

bool nothingToShow(const ProfileList& PL, const ScatterSet& SC) { return PL.NPROF <= 0 && SC.NSCAT <= 0; }

// The page lengths per division for a window of W x H pixels. The page of
// 10 x 8 units fills the window, so a page unit covers W/10 pixels across and
// H/8 pixels up; the lengths are set so that a world unit covers as many
// pixels across as up, and the map fits 8.5 x 6 page units. HEIGHTALWAYS
// false checks the height only when the width did not have to be reduced.
void fitToWindow(GraphFrame& G, int W, int H, bool HEIGHTALWAYS) {
  if (G.NX < 1 || G.NY < 1) return;
  G.XLEN = MAP_WIDTH / static_cast<REAL>(G.NX);
  G.YLEN = MAP_HEIGHT / static_cast<REAL>(G.NY);
  if (W > 0 && H > 0) {
    const REAL pw = static_cast<REAL>(W) / 10.0f;  // pixels per page unit across
    const REAL ph = static_cast<REAL>(H) / 8.0f;   // and up
    const REAL sx = G.XSTEP / G.XLEN;              // world units per page unit
    const REAL sy = G.YSTEP / G.YLEN;
    if (sy / pw > sx / ph)
      G.XLEN = ph * G.XSTEP * G.YLEN / (G.YSTEP * pw);
    else if (sy / pw < sx / ph)
      G.YLEN = pw * G.XLEN * G.YSTEP / (G.XSTEP * ph);
  }
  bool narrowed = false;
  const REAL width = static_cast<REAL>(G.NX) * G.XLEN + 0.01f;
  if (width > MAP_WIDTH) {
    const REAL f = MAP_WIDTH / width;
    G.XLEN *= f;
    G.YLEN *= f;
    narrowed = true;
  }
  const REAL height = static_cast<REAL>(G.NY) * G.YLEN + 0.01f;
  if ((HEIGHTALWAYS || !narrowed) && height > MAP_HEIGHT) {
    const REAL f = MAP_HEIGHT / height;
    G.XLEN *= f;
    G.YLEN *= f;
  }
  const REAL total = static_cast<REAL>(G.NX) * G.XLEN;
  const REAL tall = static_cast<REAL>(G.NY) * G.YLEN;
  G.XCLIPMAX = total + 0.01f;
  G.YCLIPMAX = tall + 0.01f;
  // The frame centred in the map's area (its labels and titles keep the
  // margins at the left and below).
  G.XORG = std::max(MAP_ORIGIN + 0.5f * (MAP_RIGHT - MAP_ORIGIN - total), MAP_ORIGIN);
  G.YORG = std::max(MAP_ORIGIN + 0.5f * (MAP_HEIGHT - tall), MAP_ORIGIN);
}

// Kilometre labelling of the map's axes: a step of 1000 or more on either.
bool kilometreLabels(const GraphFrame& G) { return G.XSTEP >= 1000.0f || G.YSTEP >= 1000.0f; }

// The map's text face: the serif family, character 0.013 x 0.04 of the area.
void mapFont() { WGrTextFont(102, 1, 0.013f, 0.04f, 2); }

// An axis title of the map (40 characters), "m)" turned into "km)" under
// kilometre labelling; its used length in N.
FixedText<40> axisTitle(const FixedText<40>& TITLE, bool KM, int& N) {
  FixedText<40> t = TITLE;
  if (KM) IRPLPT(t.data(), 40, "m)", 2, "km)", 3);
  N = INDSTR(t);
  return t;
}

// The strike mark of profile P (colour 0). The strike is folded towards the
// profile normal and stored in the model. The base tie point comes from the
// profile's own geometry; the transforms shared with the rest of the
// program are left as they were.
void drawStrikeMark(Profile& P, const GraphFrame& G) {
  Model& M = P.MODEL;
  FoldStrike(M.STRIKEDIR, M.AZIMUTH, M.STRIKE);
  const REAL d = std::fmod(M.AZIMUTH - M.STRIKE, 360.0f);
  if (!(std::fabs(d - 90.0f) > 0.1f)) return;  // perpendicular to the profile (or not a number)
  SET_COL(0);
  ProfileTransforms& shared = SharedTransforms();
  const ProfileTransforms saved = shared;
  SetProfileTransforms(M);
  REAL e0 = 0.0f, n0 = 0.0f;
  ProfileToMapCoords(M.BASETIE, 0.0f, e0, n0);
  shared = saved;
  DrawStrikeLine(e0, n0, M.STRIKE + 90.0f - M.GRIDROT, G);
}

}  // namespace

void MapExtents(const ProfileList& PL, GraphFrame& G, const ScatterSet& SC) {
  G.XLOG = false;
  G.YLOG = false;
  G.XORG = MAP_ORIGIN;
  G.YORG = MAP_ORIGIN;
  REAL emin = 1.0e30f, emax = -1.0e30f, nmin = 1.0e30f, nmax = -1.0e30f;
  const INTEGER np = profilesInUse(PL);
  for (INTEGER i = 1; i <= np; ++i) {
    const Profile& P = PL.PROFILES(i);
    const INTEGER ns = mapStations(P);
    if (ns <= 0) continue;
    FINDNX(P.PLINEAST.data(), ns, emin, emax);
    FINDNX(P.PLINNORT.data(), ns, nmin, nmax);
  }
  const INTEGER nsc = scatterInUse(SC);
  if (nsc > 0) {
    FINDNX(SC.SCEAST.data(), nsc, emin, emax);
    FINDNX(SC.SCNORTH.data(), nsc, nmin, nmax);
  }
  // Margins of 1 %; a range of one value takes a margin from the other.
  REAL mx = 0.01f * (emax - emin);
  REAL my = 0.01f * (nmax - nmin);
  if (mx <= 0.0f && my > 0.0f) mx = 1.0e-4f * my;
  if (my <= 0.0f && mx > 0.0f) my = 1.0e-4f * mx;
  if (mx <= 0.0f && my <= 0.0f) mx = my = 1.0f;
  // Thin data: a strip across the line of points.
  if (mx / my < 0.1f) {
    emin -= 5.0f * my;
    emax += 5.0f * my;
  } else if (my / mx < 0.1f) {
    nmin -= 5.0f * mx;
    nmax += 5.0f * mx;
  }
  emin -= mx;
  emax += mx;
  nmin -= my;
  nmax += my;
  LINNX(nmin, nmax, G.YMIN, G.YSTEP, G.NY, G.NYMINOR);
  LINNX(emin, emax, G.XMIN, G.XSTEP, G.NX, G.NXMINOR);
}

void FitMapToPage(const ProfileList& PL, GraphFrame& G, const ScatterSet& SC) {
  if (nothingToShow(PL, SC)) return;
  G.LXLABBOT = true;
  G.LYLABLEFT = true;
  G.LYLABRIGHT = false;
  G.XORG = MAP_ORIGIN;
  G.YORG = MAP_ORIGIN;
  G.XCLIPMIN = -0.01f;
  G.YCLIPMIN = -0.01f;
  G.XCLIPMAX = MAP_WIDTH + 0.01f;
  G.YCLIPMAX = MAP_HEIGHT + 0.01f;
  MapExtents(PL, G, SC);
  fitToWindow(G, KitWindowInfo(1), KitWindowInfo(2), false);
}

void DrawMapView(ProfileList& PL, GraphFrame& G, const ScatterSet& SC, INTEGER ICURPROF, const Settings& S) {
  if (nothingToShow(PL, SC)) return;
  KitSelectWindow(IWINMAP);
  mapFont();
  if (!FrameXAxisUsable(G) || !FrameYAxisUsable(G) || G.XLOG || G.YLOG) FitMapToPage(PL, G, SC);
  fitToWindow(G, KitWindowInfo(1), KitWindowInfo(2), true);
  PLOTXY(1.0f, 0.0f, 1, G);  // palette, page cleared
  DrawMapFrame(PL, G, SC, S);

  const INTEGER minor = S.LGRIDNMP ? 13 : 0;
  KitLineStyle(1, 5);
  DrawGraphGrid(&G, S.LGRIDJMP, minor, minor, 0, 1, S);
  KitLineStyle(S.LineWidth, 5 * S.LineWidth);

  if (ICURPROF >= 1 && ICURPROF <= profilesInUse(PL)) DrawProfileOnMap(PL.PROFILES(ICURPROF), G, 0);
  WindowTitle("Brakmoor 2-D Data Inversion [" + PL.TITLE.trimmed() + "]");
}

void DrawMapFrame(ProfileList& PL, GraphFrame& G, const ScatterSet& SC, const Settings& S) {
  PLOTXY(G.XORG, G.YORG, -3, G);
  KitLineStyle(S.LineWidth, 5 * S.LineWidth);
  FINDAS(G);

  // Frame, ticks and numbers; kilometre numbers for steps of 1000 or more.
  G.TICKMAX = 0.1f;
  G.LTICKMAX = true;
  const bool km = kilometreLabels(G);
  const REAL xmin = G.XMIN, ymin = G.YMIN, xstep = G.XSTEP, ystep = G.YSTEP;
  if (km) {
    G.XMIN *= 0.001f;
    G.YMIN *= 0.001f;
    G.XSTEP *= 0.001f;
    G.YSTEP *= 0.001f;
  }
  SET_COL(S.K_GRID);
  mapFont();
  // The extent of this drawing's numbers places the titles.
  G.XDRAWMIN = G.XDRAWMAX = G.LABELEXT = 0.0f;
  GNGRID(G);
  const REAL width = static_cast<REAL>(G.NX) * G.XLEN;
  const REAL height = static_cast<REAL>(G.NY) * G.YLEN;
  SYMBOL(0.0f, height + 0.75f * S.HICNAME, S.HICNAME, PL.TITLE.data(), 0.0f, INDSTR(PL.TITLE));
  G.XMIN = xmin;
  G.YMIN = ymin;
  G.XSTEP = xstep;
  G.YSTEP = ystep;

  // Axis titles, no wider than half a character height per character across
  // the axis they name. The northing title reads upwards left of the
  // numbers; its baseline keeps a tenth of its height plus the depth of its
  // descenders ("g", brackets) clear of them.
  int n = 0;
  const FixedText<40> north = axisTitle(S.CLNORT(), km, n);
  if (n > 0) {
    const REAL h = std::min(height / (0.5f * static_cast<REAL>(n)), S.HIMAPV);
    CENTSY(G.XDRAWMIN + S.OFFMAPV - 0.1f * h - TITLE_DESCENT * h, 0.5f * height, h, north.data(), 90.0f, n);
  }
  const FixedText<40> east = axisTitle(S.CLEAST(), km, n);
  if (n > 0) {
    const REAL h = std::min(width / (0.5f * static_cast<REAL>(n)), S.HIMAPH);
    CENTSY(0.5f * width, G.LABELEXT + S.OFFMAPH - 0.8f * h, h, east.data(), 0.0f, n);
  }

  // Station traces (not broken where the easting turns back) and the
  // scattered points, then the lines, all inside the map's frame: a zoomed
  // map leaves lines that reach past its axes.
  FRAMECLIP(G);
  SET_COL(S.K_PNTS);
  G.LNOBREAK = true;
  const INTEGER np = profilesInUse(PL);
  for (INTEGER i = 1; i <= np; ++i) {
    const Profile& P = PL.PROFILES(i);
    const INTEGER ns = mapStations(P);
    if (ns > 0) GNPLOT(P.PLINEAST.data(), P.PLINNORT.data(), ns, false, G);
  }
  const INTEGER nsc = scatterInUse(SC);
  if (nsc > 0) GNPLOT(SC.SCEAST.data(), SC.SCNORTH.data(), nsc, true, G);

  // Profile lines and strike marks.
  for (INTEGER i = 1; i <= np; ++i) {
    Profile& P = PL.PROFILES(i);
    if (P.NSTAT <= 0) continue;
    SET_COL(S.K_PLIN);
    DrawMapStrike(P, G);
  }
  G.LNOBREAK = false;
  NOFRAMECLIP();
  SET_COL(S.K_GRID);
}

void DrawMapStrike(Profile& P, const GraphFrame& G) {
  if (P.NSTAT <= 0) return;
  GN_MOVE(P.LINE_E1, P.LINE_N1, G);
  GN_DRAW(P.LINE_E2, P.LINE_N2, G);
  drawStrikeMark(P, G);
}

void DrawProfileOnMap(Profile& P, GraphFrame& G, INTEGER ICOL) {
  KitSelectWindow(IWINMAP);
  PLOTXY(G.XORG, G.YORG, -3, G);
  SET_COL(ICOL);
  XOR_SAVE();
  XOR_ON();
  FRAMECLIP(G);
  DrawMapStrike(P, G);
  NOFRAMECLIP();
  XOR_REST();
}

void DrawStrikeLine(REAL E, REAL N, REAL AZ, const GraphFrame& G) {
  const REAL a = AZ / DEG_PER_RAD;
  const REAL s = std::sin(a), c = std::cos(a);
  REAL x1, y1, x2, y2;
  if (std::fabs(s) > std::fabs(c)) {
    const REAL L = static_cast<REAL>(G.NX) * G.XSTEP;
    x1 = G.XMIN - 0.05f * L;
    x2 = G.XMIN + 1.05f * L;
    y1 = N + (x1 - E) * c / s;
    y2 = N + (x2 - E) * c / s;
  } else {
    const REAL L = static_cast<REAL>(G.NY) * G.YSTEP;
    y1 = G.YMIN - 0.05f * L;
    y2 = G.YMIN + 1.05f * L;
    x1 = E + (y1 - N) * s / c;
    x2 = E + (y2 - N) * s / c;
  }
  GN_MOVE(x1, y1, G);
  GN_DRAW(x2, y2, G);
}

void MapOdom(ProfileList& PL, REAL PX, REAL PY, GraphFrame& G, INTEGER& IDUM, INTEGER& IPICK,
             INTEGER ICURPROF) {
  const REAL E = XOFPL(PX, G);
  const REAL N = YOFPL(PY, G);
  if (!LINGRAPH(E, N, G)) {
    KitSelectWindow(IWINMAP);
    WCursorShape(0);
    KitStatusBarText(1, " ");
    KitStatusBarText(2, " ");
    KitStatusBarText(3, " ");
    return;
  }
  IDUM = 0;
  IPICK = 0;
  REAL best = 0.1f;
  const REAL rx = PX - G.XORG, ry = PY - G.YORG;  // cursor relative to the origin
  const INTEGER np = profilesInUse(PL);
  for (INTEGER i = 1; i <= np; ++i) {
    if (i == ICURPROF) continue;
    Profile& P = PL.PROFILES(i);
    // A profile without stations has no line on the map.
    const INTEGER ns = mapStations(P);
    if (P.NSTAT <= 0 || ns <= 0) continue;
    const REAL dx = P.LINE_E2 - P.LINE_E1, dy = P.LINE_N2 - P.LINE_N1;
    if (std::sqrt(dx * dx + dy * dy) <= 1.0e-10f) {
      P.LINE_E1 = P.PLINEAST(1);
      P.LINE_N1 = P.PLINNORT(1);
      P.LINE_E2 = P.PLINEAST(ns);
      P.LINE_N2 = P.PLINNORT(ns);
    }
    REAL xi = 0.0f, yi = 0.0f;
    ISECT(E, N, P.LINE_E1, P.LINE_N1, P.LINE_E2, P.LINE_N2, xi, yi);
    if (std::isnan(yi)) {
      WINWRN("NaN ERROR in MapOdom");
      continue;
    }
    const REAL ex = rx - PLOFX(xi, G), ey = ry - PLOFY(yi, G);
    const REAL d = std::sqrt(ex * ex + 1.0e-20f + ey * ey);
    if (d < best) {
      best = d;
      IPICK = i;
    }
  }

  KitSelectWindow(IWINMAP);
  // In the unit of the axis labels: under kilometre labelling kilometres to
  // the metre (a REAL holds survey coordinates to about half a metre).
  const bool km = kilometreLabels(G);
  auto coordinate = [km](REAL v) {
    return km ? KitFormatReal("(F10.3)", 0.001 * static_cast<double>(v)) : KitFormatReal("(F10.1)", v);
  };
  const std::string eText = "E: " + coordinate(E);
  const std::string nText = "N: " + coordinate(N);
  KitStatusBarText(1, FixedText<20>(eText).view());
  KitStatusBarText(2, FixedText<20>(nText).view());
  if (IPICK > 0) {
    WCursorShape(3);
    KitStatusBarText(3, "Profile: " + PL.PROFILES(IPICK).PNAME.trimmed());
    DrawProfileOnMap(PL.PROFILES(IPICK), G, 3);
  } else {
    WCursorShape(0);
    KitStatusBarText(3, " ");
  }
}

void DrawTracePolyline(const REAL* XTRACE, const REAL* YTRACE, INTEGER NTRACE, INTEGER MX, INTEGER MY) {
  if (NTRACE <= 0) return;
  XOR_SAVE();
  XOR_ON();
  KitMoveTo(XTRACE[0], YTRACE[0]);
  for (INTEGER i = 1; i < NTRACE; ++i) KitLineTo(XTRACE[i], YTRACE[i]);
  KitLineTo(PageXOfWindow(MX), PageYOfWindow(MY));
  XOR_REST();
}

}  // namespace korveld
