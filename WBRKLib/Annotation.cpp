// Text and number annotation on the kit's text routines.
#include "WBRKLib/Annotation.h"

#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/Strings.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/Strings.h"
#include "kit/Kit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace korveld {

namespace {

// Character width factors (fractions of the graphics area per unit of the
// size S = 4H) of the left/right face and the wider centred face.
constexpr float kWidthFactor = 0.0108f;
constexpr float kCentredWidthFactor = 0.0114f;
constexpr float kHeightFactor = 0.04f;

struct Placement {
  REAL x, y;  // reference point in the kit's user units
  REAL size;  // S = 4H, scaled by a text scale in force
};

Placement place(REAL X, REAL Y, REAL H) {
  const PenState& pen = penState();
  Placement p{X + pen.PXORG, Y + pen.PYORG, 4.0f * H};
  if (pen.LTXSCL) {
    p.x *= pen.TXSCLX;
    p.y *= pen.TXSCLY;
    p.size *= std::sqrt(pen.TXSCLX * pen.TXSCLY);
  }
  return p;
}

void selectFace(REAL size, float widthFactor) {
  WGrTextFont(0, 0, widthFactor * size, kHeightFactor * size, 0, 2, 0);
}

void stroke(const Placement& p, float widthFactor, int justification, REAL ANGLE, const char* TEXT,
            INTEGER NCHAR) {
  if (NCHAR <= 0) return;
  selectFace(p.size, widthFactor);
  KitTextSettings(justification, ANGLE);
  KitStrokeText(p.x, p.y, std::string_view(TEXT, static_cast<std::size_t>(NCHAR)));
}

// Fixed point with D decimals in a field of 48 characters, right-justified,
// as a formatted write does it: asterisks when it does not fit.
void fixedPoint48(REAL value, int D, char* field) {
  std::memset(field, ' ', 48);
  char buf[512];
  int n;
  if (std::isnan(value)) {
    n = std::snprintf(buf, sizeof buf, "NaN");
  } else if (std::isinf(value)) {
    n = std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-Infinity" : "Infinity");
  } else {
    // "%#" keeps the point when there are no decimals ("12.").
    n = std::snprintf(buf, sizeof buf, "%#.*f", D, static_cast<double>(value));
  }
  if (n < 0 || n > 48) {
    std::memset(field, '*', 48);
    return;
  }
  std::memcpy(field + 48 - n, buf, static_cast<std::size_t>(n));
}

}  // namespace

void SYMBOL(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR) {
  Placement p = place(X, Y, H);
  const REAL a = ANGLE / TEXT_DEG_PER_RAD;
  p.x += 0.5f * H * std::sin(a);
  p.y += 0.5f * H * std::cos(a);
  stroke(p, kWidthFactor, 0, ANGLE, TEXT, NCHAR);
}

void SYMBOR(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR) {
  stroke(place(X, Y, H), kWidthFactor, 2, ANGLE, TEXT, NCHAR);
}

void CENTSY(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR) {
  stroke(place(X, Y, H), kCentredWidthFactor, 1, ANGLE, TEXT, NCHAR);
}

void CENTSYLIMIT(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR, REAL WMAX) {
  const REAL w = static_cast<REAL>(NCHAR) * 0.5f * H;
  if (w <= WMAX)
    CENTSY(X, Y, H, TEXT, ANGLE, NCHAR);
  else
    CENTSY(X, Y, H * WMAX / w, TEXT, ANGLE, NCHAR);
}

REAL STRINGWIDTH(REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR) {
  if (NCHAR <= 0) return 0.0f;
  selectFace(place(0, 0, H).size, kWidthFactor);
  KitTextSettings(0, ANGLE);
  return KitTextLength(std::string_view(TEXT, static_cast<std::size_t>(NCHAR)), 0) * 0.43f * H;
}

void MAKNUM(REAL VALUE, char* STR, INTEGER LSTR, INTEGER& ND) {
  int D = ND > 9 ? 9 : ND;
  if (ND < 1) D = 0;
  char field[50];
  field[0] = field[1] = ' ';
  fixedPoint48(VALUE, D, field + 2);
  int ipos = 1;
  NXTWRD(field, 50, ipos, STR, LSTR);
  const INTEGER used = LSTR > 0 ? INDSTR(STR, LSTR) : 0;
  ND = ND < 0 ? used - 1 : used;
}

void NUMBER(REAL X, REAL Y, REAL H, REAL VALUE, REAL ANGLE, INTEGER ND) {
  char text[20];
  INTEGER n = ND;
  MAKNUM(VALUE, text, 20, n);
  SYMBOL(X, Y, H, text, ANGLE, n);
}

void CENTNM(REAL X, REAL Y, REAL H, REAL VALUE, REAL ANGLE, INTEGER ND) {
  char text[20];
  INTEGER n = ND;
  MAKNUM(VALUE, text, 20, n);
  CENTSY(X, Y, H, text, ANGLE, n);
}

}  // namespace korveld

namespace korveld {

std::string ValueWithUnit(REAL VALUE, std::string_view UNIT) {
  INTEGER nd = JSIG(VALUE);
  if (nd < 0) nd = 0;
  char number[50];
  MAKNUM(VALUE, number, 50, nd);
  int used = nd;
  NTRAIL(number, used, '0');
  NTRAIL(number, used, '.');
  const int first = IBGSTR(number, used);
  std::string text;
  if (first >= 1) text.assign(number + (first - 1), static_cast<std::size_t>(used - first + 1));
  while (!UNIT.empty() && UNIT.back() == ' ') UNIT.remove_suffix(1);
  text += ' ';
  text += UNIT;
  return text;
}

}  // namespace korveld
