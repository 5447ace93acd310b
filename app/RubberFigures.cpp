/*
 * Keeps the rubber box, rubber line and trace segment, each drawn by exclusive-or, so a figure is
 * removed by drawing it again in its recorded window and colour. show and erase keep each figure's
 * record matching the screen; RubberBoxTo and RubberLineTo record the moving end and redraw from
 * the anchor.
 */
#include "app/RubberFigures.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "app/AppState.h"
#include "kit/Kit.h"

namespace korveld {

void RubberFigures::show(Rubber f, int window, INTEGER X1, INTEGER Y1, INTEGER X2, INTEGER Y2) {
  erase(f);
  KitSelectWindow(window);
  SET_COL(RUBBER_COLOUR);
  Figure& F = at(f);
  // The recorded colour and routine let erase repeat exactly this drawing.
  F = Figure{true, window, X1, Y1, X2, Y2, RUBBER_COLOUR, f == Rubber::LRUBBERBOX ? RUBBERBOX : RUBBERLINE};
  F.draw(X1, Y1, X2, Y2);
}

void RubberFigures::traceShown(int window, INTEGER X1, INTEGER Y1, INTEGER X2, INTEGER Y2, RubberDraw draw) {
  // A null routine records the segment as not shown, so erase draws nothing.
  at(Rubber::LTRACESHOWN) = Figure{draw != nullptr, window, X1, Y1, X2, Y2, GET_COL(), draw};
}

void RubberFigures::erase(Rubber f) {
  Figure& F = at(f);
  if (!F.shown) return;
  F.shown = false;
  KitSelectWindow(F.window);
  SET_COL(F.colour);
  F.draw(F.X1, F.Y1, F.X2, F.Y2);
}

void RubberFigures::eraseAll() {
  erase(Rubber::LRUBBERBOX);
  erase(Rubber::LRUBBERLINE);
  erase(Rubber::LTRACESHOWN);
}

void RubberBoxTo(AppState& A, int window, INTEGER X, INTEGER Y) {
  A.IXEND = X;
  A.IYEND = Y;
  A.rubber.show(Rubber::LRUBBERBOX, window, A.NXANCHOR, A.NYANCHOR, X, Y);
}

void RubberLineTo(AppState& A, int window, INTEGER X, INTEGER Y) {
  A.IXEND = X;
  A.IYEND = Y;
  A.rubber.show(Rubber::LRUBBERLINE, window, A.NXANCHOR, A.NYANCHOR, X, Y);
}

}  // namespace korveld
