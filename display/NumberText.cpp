/*
 * Converts real values into display text and places text on the plot. MakeRangeFormat builds a
 * Fortran edit descriptor from the decimal exponent of the larger magnitude. SplitDecimal and
 * AmpPhase split values into parts, and DecimalsForWidth picks decimals by magnitude bands.
 * FitTextAlongX and FitTextAlongY share fit to shrink the height before drawing with SYMBOL.
 */
#include "display/NumberText.h"

#include "WBRKLib/Annotation.h"
#include "kit/FortranFormat.h"

#include <algorithm>
#include <cmath>

namespace korveld {

std::string MakeRangeFormat(REAL V1, REAL V2, int W, int S, int D, bool PAREN) {
  const double m = std::max(std::fabs(static_cast<double>(V1)), std::fabs(static_cast<double>(V2)));
  int e = 0;
  if (m >= 1.0e-30) {
    e = static_cast<int>(std::floor(std::log10(m)));
    double mant = m / std::pow(10.0, e);
    if (mant >= 10.0) {  // log10 rounded up to the next power
      ++e;
      mant /= 10.0;
    } else if (mant < 1.0) {
      --e;
      mant *= 10.0;
    }
    // A mantissa just under 10 counts as the next power: m = 99999.5 gives floor(log10) 4 and
    // mantissa 9.99995, so e becomes 5.
    if (mant > 9.9999) ++e;
  }
  const int raw = std::min(D, S - e - 1);
  int d = std::max(0, raw);
  const int s = V1 < 0 || V2 < 0 ? 1 : 0;
  // Example: V1 = -3.2, V2 = 150, W = 10, S = 5, D = 3 gives e = 2, d = 2, s = 1, n = 6 < 10, so
  // "F10. 2".
  const int n = s + d + std::max(e + 1, 1);
  std::string text;
  if (n < W) {
    // When no decimals were allowed but the field has spare room, one decimal is shown anyway.
    if (raw <= 0 && n + 1 < W) ++d;
    text = "F" + KitFormatInt("(I2)", W) + "." + KitFormatInt("(I2)", d);
  } else {
    text = "1PE" + KitFormatInt("(I2)", W) + "." + KitFormatInt("(I2)", std::max(0, std::min(W - s - 6, S - 1)));
  }
  return PAREN ? "(" + text + ")" : text;
}

void SplitDecimal(REAL& V, bool& NEG, REAL& MANT, INTEGER& EXPO) {
  NEG = V < 0;
  if (NEG) V = -V;
  // Values this small are treated as zero, which keeps log10 away from 0.
  if (V < 1.0e-30f) {
    MANT = 0.0f;
    EXPO = 0;
    return;
  }
  int e = static_cast<int>(std::floor(std::log10(static_cast<double>(V))));
  double mant = V / std::pow(10.0, e);
  if (mant >= 10.0) {
    ++e;
    mant /= 10.0;
  } else if (mant < 1.0) {
    --e;
    mant *= 10.0;
  }
  MANT = static_cast<REAL>(mant);
  EXPO = e;
}

int DecimalsForWidth(REAL VMIN, REAL VMAX, int W) {
  int b = 4;
  if (VMAX > 9999999.0f || VMIN < -999999.0f) b = 9;
  else if (VMAX > 999999.0f || VMIN < -99999.0f) b = 8;
  else if (VMAX > 99999.0f || VMIN < -9999.0f) b = 7;
  else if (VMAX > 9999.0f || VMIN < -999.0f) b = 6;
  else if (VMAX > 999.0f || VMIN < -99.0f) b = 5;
  return std::max(0, W - b);
}

void AmpPhase(REAL X, REAL Y, REAL& AMP, REAL& PHASE) {
  AMP = std::sqrt(std::fabs(X * X + Y * Y));
  // Both parts near zero give a phase of 0 rather than atan2(0, 0).
  PHASE = std::fabs(X) < 1.0e-30f && std::fabs(Y) < 1.0e-30f ? 0.0f : std::atan2(Y, X);
}

namespace {

// The height and width of N characters fitted into SPACE.
void fit(int n, REAL space, REAL& h, REAL& width) {
  // Example: n = 10, h = 0.2 gives width 1.72; with space 1.5 the cap is 1.35, so h becomes about
  // 0.157.
  width = 0.86f * static_cast<REAL>(n) * h;
  if (width > 0.9f * space) {
    h *= 0.9f * space / width;
    width = 0.9f * space;
  }
}

}  // namespace

void FitTextAlongX(std::string_view TEXT, int N, REAL X1, REAL X2, REAL Y, REAL H) {
  if (N < 1 || H < 0.001f) return;
  REAL h = H, width = 0;
  fit(N, X2 - X1, h, width);
  // Never draws more characters than TEXT holds, whatever N says.
  SYMBOL((X1 + X2 - width) / 2, Y, h, TEXT.data(), 0.0f, std::min<int>(N, static_cast<int>(TEXT.size())));
}

void FitTextAlongY(std::string_view TEXT, int N, REAL Y1, REAL Y2, REAL X, REAL H) {
  if (N < 1 || H < 0.001f) return;
  REAL h = H, width = 0;
  fit(N, Y2 - Y1, h, width);
  SYMBOL(X - 1.5f * h, (Y1 + Y2 - width) / 2, h, TEXT.data(), 90.0f, std::min<int>(N, static_cast<int>(TEXT.size())));
}

std::string CompassSector(REAL AZIMUTH) {
  static constexpr const char* Table[9] = {"N ", "NE", "E ", "SE", "S ", "SW", "W ", "NW", "N "};
  const double a = std::fmod(static_cast<double>(AZIMUTH), 360.0);
  // fmod keeps the sign: -100 gives k = -2, so index 6 ("W "), and 350 rounds to 8, which is why
  // the table repeats "N ".
  const int k = static_cast<int>(std::lround(a / 45.0));
  return Table[k >= 0 ? k : 8 + k];
}

}  // namespace korveld
