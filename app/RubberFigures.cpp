#include "app/RubberFigures.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "app/AppState.h"
#include "kit/Kit.h"

namespace korveld {

void MoveRubberBox(AppState& A, int window, INTEGER X, INTEGER Y) {
  KitSelectWindow(window);
  if (A.LRUBBERBOX) RUBBERBOX(A.NXANCHOR, A.NYANCHOR, A.IXEND, A.IYEND);
  else SET_COL(RUBBER_COLOUR);
  A.IXEND = X;
  A.IYEND = Y;
  A.LRUBBERBOX = true;
  RUBBERBOX(A.NXANCHOR, A.NYANCHOR, A.IXEND, A.IYEND);
}

}  // namespace korveld
