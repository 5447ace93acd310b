#include "store/ProfileTransforms.h"

#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "store/ProfileRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korveld {

ProfileTransforms& SharedTransforms() {
  static ProfileTransforms transforms;
  return transforms;
}

// ---------------------------------------------------------------------------
// Building the maps

void BuildRotationTransform(REAL X0, REAL Y0, REAL X1, REAL Y1, REAL ANGLE, Affine2D& T) {
  const REAL rad = ANGLE / DEG_PER_RAD;
  const REAL c = std::cos(rad);
  const REAL s = std::sin(rad);
  T.A11 = c;
  T.A21 = -s;
  T.A12 = s;
  T.A22 = c;
  T.A13 = X1 - X0 * c - Y0 * s;
  T.A23 = X0 * s - Y0 * c + Y1;
}

void ComposeTransforms(const Affine2D& A, const Affine2D& B, Affine2D& C) {
  Affine2D r;
  r.A11 = A.A11 * B.A11 + A.A12 * B.A21;
  r.A12 = A.A11 * B.A12 + A.A12 * B.A22;
  r.A13 = A.A11 * B.A13 + A.A13 + A.A12 * B.A23;
  r.A21 = A.A21 * B.A11 + A.A22 * B.A21;
  r.A22 = A.A21 * B.A12 + A.A22 * B.A22;
  r.A23 = A.A21 * B.A13 + A.A23 + A.A22 * B.A23;
  C = r;
}

void SetProfileTransforms(const Model& MODEL) {
  ProfileTransforms& t = SharedTransforms();
  REAL strike = 0.0f;
  FoldStrike(MODEL.STRIKEDIR, MODEL.AZIMUTH, strike);
  const REAL normal = MODEL.AZIMUTH - 90.0f;
  const REAL theta1 = MODEL.GRIDROT - normal;  // grid north to the profile normal
  const REAL theta2 = strike - normal;         // strike to the profile normal

  // The inverse rotations take the sine and cosine of the negated angle afresh.
  BuildRotationTransform(MODEL.TIEEAST, MODEL.TIENORTH, MODEL.TIEDIST, 0.0f, theta1, t.TMAPPRF);
  BuildRotationTransform(MODEL.TIEDIST, 0.0f, MODEL.TIEEAST, MODEL.TIENORTH, -theta1, t.TPRFMAP);
  BuildRotationTransform(0.0f, 0.0f, MODEL.BASETIE, 0.0f, theta2, t.TMODPRF);
  BuildRotationTransform(MODEL.BASETIE, 0.0f, 0.0f, 0.0f, -theta2, t.TPRFMOD);
  ComposeTransforms(t.TPRFMOD, t.TMAPPRF, t.TMAPMOD);
  ComposeTransforms(t.TPRFMAP, t.TMODPRF, t.TMODMAP);

  const REAL k = std::cos(theta2 / DEG_PER_RAD);
  // A strike along the profile (k = 0) has no finite scale; nothing applies
  // these two maps in the calculation, so they are marked rather than infinite.
  t.SMODPRF.SCALE = k != 0.0f ? 1.0f / k : MISSING;
  t.SMODPRF.OFFSET = MODEL.BASETIE;
  t.SPRFMOD.SCALE = k;
  t.SPRFMOD.OFFSET = -MODEL.BASETIE * k;
}

// ---------------------------------------------------------------------------
// Applying them

void ApplyTransform(const Affine2D& T, REAL X, REAL Y, REAL& XO, REAL& YO) {
  const REAL x = T.A11 * X + T.A12 * Y + T.A13;
  const REAL y = T.A21 * X + T.A22 * Y + T.A23;
  XO = x;
  YO = y;
}

void ApplyTransformLinear(const Affine2D& T, REAL X, REAL Y, REAL& XO, REAL& YO) {
  const REAL x = T.A11 * X + T.A12 * Y;
  const REAL y = T.A21 * X + T.A22 * Y;
  XO = x;
  YO = y;
}

void MapToModelCoords(REAL E, REAL N, REAL& XO, REAL& YO) {
  ApplyTransform(SharedTransforms().TMAPMOD, E, N, XO, YO);
}
void ProfileToModelCoords(REAL X, REAL Y, REAL& XO, REAL& YO) {
  ApplyTransform(SharedTransforms().TPRFMOD, X, Y, XO, YO);
}
void ProfileToMapCoords(REAL X, REAL Y, REAL& E, REAL& N) {
  ApplyTransform(SharedTransforms().TPRFMAP, X, Y, E, N);
}
void ModelToMapCoords(REAL X, REAL Y, REAL& E, REAL& N) {
  ApplyTransform(SharedTransforms().TMODMAP, X, Y, E, N);
}
void ModelToProfileCoords(REAL X, REAL Y, REAL& XO, REAL& YO) {
  ApplyTransform(SharedTransforms().TMODPRF, X, Y, XO, YO);
}
void MapToProfileCoords(REAL E, REAL N, REAL& XO, REAL& YO) {
  ApplyTransform(SharedTransforms().TMAPPRF, E, N, XO, YO);
}
void ModelToProfileDistance(REAL D, REAL& DO) {
  const DistanceMap& m = SharedTransforms().SMODPRF;
  DO = D * m.SCALE + m.OFFSET;
}
void ProfileToModelDistance(REAL D, REAL& DO) {
  const DistanceMap& m = SharedTransforms().SPRFMOD;
  DO = D * m.SCALE + m.OFFSET;
}

// ---------------------------------------------------------------------------
// Units and strike

REAL FCTFND(char* CODE) {
  constexpr int LEN = 8;
  NCHRCK(CODE, LEN);
  if (std::all_of(CODE, CODE + LEN, [](char c) { return c == ' '; })) {
    std::memcpy(CODE, "M       ", LEN);
  }
  LCTOUC(CODE, LEN);
  struct Unit {
    const char* code;  // 8 characters, blank-padded
    REAL factor;
  };
  static const Unit units[] = {
      {"KM      ", 1.0f},     {"MI      ", 1.60934f}, {"MILES   ", 1.60934f},
      {"KFT     ", 0.3048f},  {"FT      ", 3.048e-4f}, {"M       ", 0.001f},
  };
  for (const Unit& u : units) {
    if (std::memcmp(CODE, u.code, LEN) == 0) return u.factor;
  }
  WINMSG("INVALID UNIT IN FCTFND");
  return 0.0f;
}

REAL FCTFND(FixedText<8>& CODE) { return FCTFND(CODE.data()); }

void FoldStrike(REAL STRIKEIN, REAL AZIMUTH, REAL& STRIKEOUT) {
  REAL t = STRIKEIN;
  REAL d = (90.0f - AZIMUTH) + t;
  while (std::fabs(static_cast<double>(d)) > 30.0) {
    REAL turned;
    if (static_cast<double>(d) > 150.0) {
      turned = t - 180.0f;
    } else if (static_cast<double>(d) < -150.0) {
      turned = t + 180.0f;
    } else {
      break;
    }
    // At magnitudes where a half-turn is lost to rounding the loop would
    // never end; such a strike is kept as it stands.
    if (turned == t) break;
    t = turned;
    d = (90.0f - AZIMUTH) + t;
  }
  STRIKEOUT = t;
}

// ---------------------------------------------------------------------------
// Station distances

namespace {

// A coordinate pair that takes part in a line fit: both numbers, neither missing.
bool usablePoint(REAL x, REAL y) {
  return std::isfinite(x) && std::isfinite(y) && !isMissing(x) && !isMissing(y);
}

// The least-squares line through the usable points: P the foot of the point
// lowest along the line, U the unit direction up the dominant axis, TMAX the
// distance from P to the foot of the highest point. False when the points
// define no line.
bool fitLine(const REAL* X, const REAL* Y, INTEGER N, double& px, double& py, double& ux, double& uy,
             double& tmax) {
  if (N < 1) return false;
  // The ranges of the points that take part.
  REAL xmin = 1.0e30f, xmax = -1.0e30f, ymin = 1.0e30f, ymax = -1.0e30f;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usablePoint(X[i], Y[i])) continue;
    xmin = std::min(xmin, X[i]);
    xmax = std::max(xmax, X[i]);
    ymin = std::min(ymin, Y[i]);
    ymax = std::max(ymax, Y[i]);
  }
  if (xmin > xmax || ymin > ymax) return false;
  // Sums about the range minima, in double so that coordinates of millions
  // of metres keep their metres.
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  INTEGER count = 0;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usablePoint(X[i], Y[i])) continue;
    const double dx = static_cast<double>(X[i]) - xmin;
    const double dy = static_cast<double>(Y[i]) - ymin;
    sx += dx;
    sy += dy;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
    ++count;
  }
  const double n = count;
  sxy -= sx * sy / n;
  double lx, ly;  // a point of the line
  if (xmax - xmin > ymax - ymin) {  // y on x
    sxx -= sx * sx / n;
    if (!(sxx > 0.0)) return false;
    const double b = sxy / sxx;
    lx = xmin;
    ly = ymin + (sy - sx * b) / n;
    const double len = std::sqrt(1.0 + b * b);
    ux = 1.0 / len;
    uy = b / len;
  } else {  // x on y
    syy -= sy * sy / n;
    if (!(syy > 0.0)) return false;
    const double b = sxy / syy;
    lx = xmin + (sx - sy * b) / n;
    ly = ymin;
    const double len = std::sqrt(1.0 + b * b);
    ux = b / len;
    uy = 1.0 / len;
  }
  double tmin = 0.0;
  tmax = 0.0;
  bool first = true;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usablePoint(X[i], Y[i])) continue;
    const double t = (X[i] - lx) * ux + (Y[i] - ly) * uy;
    if (first || t < tmin) tmin = t;
    if (first || t > tmax) tmax = t;
    first = false;
  }
  px = lx + tmin * ux;
  py = ly + tmin * uy;
  tmax -= tmin;
  return std::isfinite(px) && std::isfinite(py) && std::isfinite(ux) && std::isfinite(uy) && std::isfinite(tmax);
}

}  // namespace

void FitLineToPoints(const REAL* X, const REAL* Y, INTEGER N, REAL& XA, REAL& YA, REAL& XB, REAL& YB) {
  double px, py, ux, uy, len;
  if (!fitLine(X, Y, N, px, py, ux, uy, len)) return;
  XA = static_cast<REAL>(px);
  YA = static_cast<REAL>(py);
  XB = static_cast<REAL>(px + len * ux);
  YB = static_cast<REAL>(py + len * uy);
}

void ComputeStationDistances(const REAL* E, const REAL* N, REAL* D, INTEGER NS) {
  if (NS < 1) return;
  double xa, ya, ux, uy, len;
  if (!fitLine(E, N, NS, xa, ya, ux, uy, len)) {
    std::fill(D, D + NS, 0.0f);
    return;
  }
  D[0] = 0.0f;
  for (INTEGER i = 1; i < NS; ++i) {
    const double t = (E[i] - xa) * ux + (N[i] - ya) * uy;
    D[i] = t > 0.0 ? static_cast<REAL>(t) : 0.0f;
  }
}

void CumulativePathLength(const REAL* X, const REAL* Y, REAL* D, INTEGER N) {
  if (N < 1) return;
  D[0] = 0.0f;
  for (INTEGER i = 1; i < N; ++i) {
    const REAL dx = X[i] - X[i - 1];
    const REAL dy = Y[i] - Y[i - 1];
    D[i] = D[i - 1] + std::sqrt(dx * dx + 1.0e-20f + dy * dy);
  }
}

}  // namespace korveld
