// The profile window: full redraw, layout of the panes, menu states,
// autoscaling of the data axes.
#include "display/ProfileWindow.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ColourFill.h"
#include "display/DataPane.h"
#include "display/DisplayCommon.h"
#include "display/ViewSwitches.h"
#include "kit/Kit.h"
#include "store/ModelPicking.h"

#include <string>

namespace korveld {

namespace {

constexpr int MENU_ENABLE = 1;
constexpr int MENU_CHECK = 2;

// Colour of the minor grid lines.
constexpr INTEGER kMinorGridColour = 13;

void check(int item, bool on) { WMenuSetState(item, MENU_CHECK, on ? 1 : 0); }

// The profile name up to its first zero byte, without trailing blanks.
std::string profileName(const Profile& P) {
  std::string s(P.PNAME.data(), static_cast<std::size_t>(P.PNAME.size()));
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Grid lines over one frame with line widths 1 and 5, then the plot's line
// widths again.
void paneGrid(GraphFrame& F, bool major, bool minor, const Settings& S) {
  KitLineStyle(1, 5);
  const INTEGER minorColour = minor ? kMinorGridColour : 0;
  DrawGraphGrid(&F, major, minorColour, minorColour, 0, 1, S);
  KitLineStyle(S.LineWidth, 5 * S.LineWidth);
}

void drawDataPanes(Profile& P, Settings& S) {
  check(CMD_VIEW_DATA, true);
  GraphFrame& D = P.PFLSAXIS(1);
  PlaceDataPane(D, S);
  PLOT_Prof(P.PFLSAXIS, P, true, S);
  paneGrid(D, S.LGRIDJPD, S.LGRIDNPD, S);
}

void drawSection(Profile& P, Settings& S, const SectionEditState& E) {
  check(CMD_VIEW_MODEL, true);
  GraphFrame& D = P.PFLSAXIS(1);
  GraphFrame& M = P.PFLEAXIS(1);
  if (!FrameYAxisUsable(M)) AutoScaleSectionZ(M, P.MODEL, P);
  PlaceSectionPane(M, S);
  COPYXAXIS(M, D);
  P.NSPANE = 1;
  PlotSection(M, P.MODEL, P.LABELS, 0, P.XUNIT, P.ZUNIT, S, E);

  // Pick tolerances: a quarter page unit in world units of the section.
  REAL SX = 0, SZ = 0;
  GET_WSCL(SX, SZ, M);
  SetPickTolerance(0.25f * SX, 0.25f * SZ, 1250.0f * SX);

  // The station elevations.
  PLOTXY(M.XORG, M.YORG, -3, M);
  FINDAS(M);
  SET_COL(S.K_ELEV);
  const INTEGER n = StationsIn(P.PLINELEV, UsableStations(P));
  if (n > 0) GNPLOT4(P.PLINSTAT.data(), P.PLINELEV.data(), n, false, M);

  paneGrid(M, S.LGRIDJPM, S.LGRIDNPM, S);
}

}  // namespace

void AutoScaleProfileAxes(Profile& P) {
  AutoScaleStations(P.PFLSAXIS(1), P);
  AutoScaleData(P.PFLSAXIS(1), P, 1);
  if (DataPanesShown(P) == 2 || P.RESV45 >= 2) {
    AutoScaleStations(P.PFLSAXIS(2), P);
    AutoScaleData(P.PFLSAXIS(2), P, 2);
  }
}

// In this order: the window selected and cleared; the menu states (Edit >
// Body, Calculate > Remove Regional; the check marks of AutoCalculate on
// Detach and While Moving, Color Fill Bodies, Labels, Locks, Free Vertices and
// Vertices); the page initialised; the legend title and the pane width; the
// data panes with View > Data; the section placed under the data pane with
// the data pane's distance axis, its tolerances, elevation line and grid
// lines, with View > Model. A pane not shown has its View item unchecked.
void SetupProfileWindow(Profile& P, Settings& S, INTEGER IWINPROF, const SectionEditState& E) {
  KitSelectWindow(IWINPROF);
  KitClearArea();

  // The fill range fitted to this section's property kind before anything
  // reads it (the menu's check mark included).
  if (S.LCOLFILL && S.LVIEWMODEL) FitFillRangeToModel(P.MODEL, PropertyKind(P), S);
  const bool fill = ColourFillShown(S);
  WMenuSetState(CMD_EDIT_BODY, MENU_ENABLE, P.MODEL.NBOD >= 1 ? 1 : 0);
  WMenuSetState(CMD_REMOVE_REGIONAL, MENU_ENABLE, P.NREG >= 1 ? 1 : 0);
  // Colour fill is checked only when the fill is drawn.
  for (const ViewSwitch& sw : VIEW_SWITCHES)
    check(sw.command, sw.command == CMD_VIEW_COLOUR_FILL ? fill : S.*sw.flag);

  GraphFrame& D = P.PFLSAXIS(1);
  PLOTXY(1.0f, 0.0f, 1, D);

  P.PFLMAXIS(1).XCLIPMIN = P.PFLMAXIS(1).YCLIPMIN = -0.01f;
  P.PFLEAXIS(1).XCLIPMIN = P.PFLEAXIS(1).YCLIPMIN = -0.01f;

  // A data frame that cannot be laid out (damaged, or never set) is
  // autoscaled first: the widths divide by its division counts, and the
  // section takes its distance axis from it.
  if (!FrameXAxisUsable(D) || !FrameYAxisUsable(D)) {
    AutoScaleStations(D, P);
    AutoScaleData(D, P, 1);
  }

  if (fill) PROPTITLE() = PropertyTitle(P, S);
  const REAL W = ProfilePaneWidth(S, P);
  D.XLEN = W / static_cast<REAL>(D.NX);
  D.XCLIPMAX = W + 0.01f;
  GraphFrame& M = P.PFLEAXIS(1);
  if (FrameXAxisUsable(M)) M.XLEN = W / static_cast<REAL>(M.NX);
  M.XCLIPMAX = W + 0.01f;

  if (S.LVIEWDATA)
    drawDataPanes(P, S);
  else
    check(CMD_VIEW_DATA, false);

  if (S.LVIEWMODEL)
    drawSection(P, S, E);
  else
    check(CMD_VIEW_MODEL, false);
}

void RedrawProfileWindow(Profile& P, Settings& S, INTEGER IWINPROF, const SectionEditState& E) {
  PLOTXY(1.0f, 0.0f, 1, P.PFLSAXIS(1));
  WGrTextFont(102, 1, 0.013f, 0.04f);
  SetupProfileWindow(P, S, IWINPROF, E);
  WindowTitle("Profile: [" + profileName(P) + "]");
}

void ShowStoredProfile(ProfileList& PL, INTEGER ICURPROF, INTEGER IDLG, Settings& S, INTEGER IWINPROF,
                       const SectionEditState& E) {
  int itype = 0;
  KitMessage msg;
  LKILL_MSG(1, itype, msg);
  WDialogSelect(IDLG);
  WDialogHide();
  KitSelectWindow(IWINPROF);
  if (ICURPROF < 1 || ICURPROF > PL.NPROF || ICURPROF > PL.PROFILES.size()) return;
  RedrawProfileWindow(PL.PROFILES(ICURPROF), S, IWINPROF, E);
}

WorldPair WindowPairToWorld(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, const GraphFrame& F) {
  WorldPair worldPair;
  XOR_SAVE();
  XOR_ON();
  worldPair.X1 = XOFPL(PageXOfWindow(MX1), F);
  worldPair.Y1 = YOFPL(PageYOfWindow(MY1), F);
  worldPair.X2 = XOFPL(PageXOfWindow(MX2), F);
  worldPair.Y2 = YOFPL(PageYOfWindow(MY2), F);
  XOR_REST();
  return worldPair;
}

}  // namespace korveld
