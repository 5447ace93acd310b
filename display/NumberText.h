// Small number-formatting and text-placement helpers of the displays:
// a format for a range of values, decimal splitting, decimals for a field
// width, amplitude and phase of a pair, text fitted between two points, and
// the compass sector of an azimuth. No command or other routine reaches
// them; they complete the set, and nothing else depends on them.
#pragma once

#include "WBRKLib/Conventions.h"

#include <string>
#include <string_view>

namespace korveld {

// An edit descriptor (at most 16 characters) for values V1 and V2 in a field
// of W columns with S significant digits and at most D decimals. With m the
// larger magnitude, e its decimal exponent (0 below 1e-30; one more when the
// mantissa exceeds 9.9999), d = max(0, min(D, S - e - 1)), s = 1 when either
// value is negative and n = s + d + max(e + 1, 1): "F" W "." d when n < W
// (one decimal more when min(D, S - e - 1) <= 0 and n + 1 < W), else
// "1PE" W "." max(0, min(W - s - 6, S - 1)); W and the decimals each in I2
// ("F10. 3", "1PE12. 5"). PAREN puts the descriptor in parentheses.
std::string MakeRangeFormat(REAL V1, REAL V2, int W, int S, int D, bool PAREN);

// V is replaced by its magnitude (NEG set when it was negative); below 1e-30
// MANT and EXPO are 0, else EXPO = floor(log10 V) and MANT = V / 10^EXPO in
// [1, 10).
void SplitDecimal(REAL& V, bool& NEG, REAL& MANT, INTEGER& EXPO);

// Decimals that fit a field of W columns for values from VMIN to VMAX:
// W minus the integer places (9 above 9999999 or below -999999, 8 above
// 999999 / -99999, 7 above 99999 / -9999, 6 above 9999 / -999, 5 above 999
// / -99, else 4), at least 0.
int DecimalsForWidth(REAL VMIN, REAL VMAX, int W);

// AMP = sqrt(|x^2 + y^2|); PHASE = atan2(y, x) in radians, 0 when both
// magnitudes are below 1e-30.
void AmpPhase(REAL X, REAL Y, REAL& AMP, REAL& PHASE);

// Draws the first N characters of TEXT (SYMBOL, page units) centred between
// X1 and X2 on Y at height H, the height reduced so that the estimated width
// 0.86 N H fills at most 0.9 (X2 - X1). Nothing for N < 1 or H < 0.001.
void FitTextAlongX(std::string_view TEXT, int N, REAL X1, REAL X2, REAL Y, REAL H);
// The same along y at angle 90, centred between Y1 and Y2, at X - 1.5 times
// the height used.
void FitTextAlongY(std::string_view TEXT, int N, REAL Y1, REAL Y2, REAL X, REAL H);

// The compass sector ("N ", "NE", "E ", "SE", "S ", "SW", "W ", "NW") of an
// azimuth in degrees: the nearest multiple of 45 (halves away from zero) of
// the azimuth modulo 360 with its sign.
std::string CompassSector(REAL AZIMUTH);

}  // namespace korveld
