// Text and numbers on the page in the manner of a pen plotter's symbol
// routine: text of a given height in page units at a page position relative
// to the pen origin, at an angle, left-justified, centred or right-justified,
// and numbers written with a chosen count of decimals.
//
// Positions get the pen origin added (the pen factors do not apply to text).
// With a text scale in force (SET_SCL) a position becomes
// (X + PXORG) * TXSCLX, (Y + PYORG) * TXSCLY and the size is multiplied by
// sqrt(TXSCLX * TXSCLY).
//
// A character is about 0.43 * H page units wide and 1.28 * H high (width
// 0.0108 * 4H and height 0.04 * 4H of the 10 x 8 graphics area); centred text
// uses a slightly wider face (0.0114 * 4H). The axis labels lay themselves out
// by the 0.43 * H estimate.
//
// TEXT(1:NCHAR) is drawn; NCHAR <= 0 draws nothing.
#pragma once

#include "WBRKLib/Conventions.h"

#include <string>
#include <string_view>

namespace korveld {

// Degrees per radian of the text rotation (the rest of the program uses
// DEG_PER_RAD).
inline constexpr float TEXT_DEG_PER_RAD = 57.293f;

// Left-justified from (X, Y): the reference point is first moved by H/2 in
// the direction (sin A, cos A), A = ANGLE / 57.293, so that at angle 0 the
// baseline stands H/2 above (X, Y).
void SYMBOL(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR);
// Right-justified, ending at (X, Y) (the point is the baseline's right end).
void SYMBOR(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR);
// Centred on (X, Y) (the point is the baseline's middle), slightly wider face.
void CENTSY(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR);
// CENTSY with the height reduced so that the estimated width NCHAR * 0.5 * H
// does not exceed WMAX.
void CENTSYLIMIT(REAL X, REAL Y, REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR, REAL WMAX);
// Width of TEXT(1:NCHAR) at height H in page units: the kit's length in
// character widths times 0.43 * H; 0 when NCHAR <= 0. Leaves the SYMBOL face
// for height H and left justification at ANGLE selected.
REAL STRINGWIDTH(REAL H, const char* TEXT, REAL ANGLE, INTEGER NCHAR);

// The whole of a text (NCHAR = its size).
inline void SYMBOL(REAL X, REAL Y, REAL H, std::string_view TEXT, REAL ANGLE) {
  SYMBOL(X, Y, H, TEXT.data(), ANGLE, static_cast<INTEGER>(TEXT.size()));
}
inline void SYMBOR(REAL X, REAL Y, REAL H, std::string_view TEXT, REAL ANGLE) {
  SYMBOR(X, Y, H, TEXT.data(), ANGLE, static_cast<INTEGER>(TEXT.size()));
}
inline void CENTSY(REAL X, REAL Y, REAL H, std::string_view TEXT, REAL ANGLE) {
  CENTSY(X, Y, H, TEXT.data(), ANGLE, static_cast<INTEGER>(TEXT.size()));
}

// MAKNUM(VALUE, ND) then SYMBOL (NUMBER) or CENTSY (CENTNM) of the result.
// ND < 0 writes a whole number without its decimal point.
void NUMBER(REAL X, REAL Y, REAL H, REAL VALUE, REAL ANGLE, INTEGER ND);
void CENTNM(REAL X, REAL Y, REAL H, REAL VALUE, REAL ANGLE, INTEGER ND);

// Writes VALUE into STR(1:LSTR), left-justified and blank-padded, in fixed
// point with D decimals, D = ND cut to 0..9 (D = 0 keeps the point: "12.").
// A number longer than LSTR is cut to its first LSTR characters; one that
// does not fit 48 characters is written as asterisks. On return ND is the
// used length of STR, one less when ND came negative (STR(1:ND) is then the
// number without its point).
void MAKNUM(REAL VALUE, char* STR, INTEGER LSTR, INTEGER& ND);
// VALUE with the decimals an axis label of it would get (none for whole
// numbers), trailing zeros and then a trailing point dropped, a blank and
// UNIT without its trailing blanks: "2.67 g/cc", "2 g/cc".
std::string ValueWithUnit(REAL VALUE, std::string_view UNIT);

}  // namespace korveld
