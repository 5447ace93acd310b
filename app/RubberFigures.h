// The rubber figures on screen: the box and the line from the anchor of the
// last press to a moving end, and the last segment of a polygon trace. Each
// is drawn by exclusive-or in one window, so drawing it again removes it.
// The record knows which figures are shown, in which window, between which
// points (window units 0..9999) and with which routine.
#pragma once

#include "WBRKLib/Conventions.h"

#include <array>
#include <cstdint>

namespace korveld {

struct AppState;

// Colour of rubber figures and of what is being edited.
inline constexpr INTEGER RUBBER_COLOUR = 13;

enum class Rubber : std::uint8_t { LRUBBERBOX, LRUBBERLINE, LTRACESHOWN };

// Draws a figure between two points in window units by exclusive-or.
using RubberDraw = void (*)(INTEGER X1, INTEGER Y1, INTEGER X2, INTEGER Y2);

class RubberFigures {
public:
  bool shows(Rubber f) const { return at(f).shown; }

  // Box or line F from (X1, Y1) to (X2, Y2) in WINDOW, in the rubber
  // colour (left selected): the one shown is removed first.
  void show(Rubber f, int window, INTEGER X1, INTEGER Y1, INTEGER X2, INTEGER Y2);

  // The polygon trace segment that DRAW has just drawn in WINDOW between
  // the two points in the pen colour now selected; erasing it calls DRAW
  // again with the same points and colour.
  void traceShown(int window, INTEGER X1, INTEGER Y1, INTEGER X2, INTEGER Y2, RubberDraw draw);

  // When F is shown: drawn again in its window and colour (which removes
  // it; window and colour stay selected) and no longer shown.
  void erase(Rubber f);
  // Erases the box, the line and the trace segment, in that order.
  void eraseAll();
  // F is no longer shown, with nothing drawn: its window was drawn anew, or
  // a command takes the box as its selection.
  void forget(Rubber f) { at(f).shown = false; }

private:
  struct Figure {
    bool shown = false;
    int window = 0;
    INTEGER X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    INTEGER colour = RUBBER_COLOUR;
    RubberDraw draw = nullptr;
  };
  Figure& at(Rubber f) { return figures_[static_cast<std::size_t>(f)]; }
  const Figure& at(Rubber f) const { return figures_[static_cast<std::size_t>(f)]; }
  std::array<Figure, 3> figures_{};
};

// The box or line from the anchor (NXANCHOR, NYANCHOR) to (X, Y) in WINDOW,
// replacing the one shown; (X, Y) becomes the moving end (IXEND, IYEND).
void RubberBoxTo(AppState& A, int window, INTEGER X, INTEGER Y);
void RubberLineTo(AppState& A, int window, INTEGER X, INTEGER Y);

}  // namespace korveld
