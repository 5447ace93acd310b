// Coordinate frames of a profile and the length units.
//
// A profile lives in three planar frames: the map (easting, northing), the
// profile (distance along the line, offset across it) and the model (the
// section's horizontal axis, perpendicular to the geological strike and tied
// to the profile at the base-line tie point). SetProfileTransforms builds the
// six affine maps between them and two one-dimensional distance maps from a
// model's geometry into one shared record; the appliers below use that record.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"

namespace korveld {

struct Model;

// x' = A11*x + A12*y + A13, y' = A21*x + A22*y + A23 (fields in stored order).
struct Affine2D {
  REAL A11 = 0.0f;
  REAL A21 = 0.0f;
  REAL A12 = 0.0f;
  REAL A22 = 0.0f;
  REAL A13 = 0.0f;
  REAL A23 = 0.0f;
};
static_assert(sizeof(Affine2D) == 6 * sizeof(REAL));

// A one-dimensional map d' = d*SCALE + OFFSET.
struct DistanceMap {
  REAL SCALE = 0.0f;
  REAL OFFSET = 0.0f;
};

struct ProfileTransforms {
  REAL PICKTOLX = 0.0f;  // pick tolerance along x (section picking)
  REAL PICKTOLZ = 0.0f;  // pick tolerance along z
  REAL PICKXMAX = 0.0f;  // bound on coordinates in picking
  Affine2D TMAPMOD;      // map -> model
  Affine2D TMODMAP;      // model -> map
  Affine2D TMAPPRF;      // map -> profile (distance along, offset across)
  Affine2D TPRFMAP;      // profile -> map
  Affine2D TMODPRF;      // model -> profile
  Affine2D TPRFMOD;      // profile -> model
  DistanceMap SMODPRF;   // model distance -> profile distance
  DistanceMap SPRFMOD;   // profile distance -> model distance
};

// The one record of the whole run, zero at start. The maps stay as last built,
// whichever profile that was.
ProfileTransforms& SharedTransforms();

// Rebuilds the eight maps of the shared record from MODEL's AZIMUTH, TIEDIST,
// TIEEAST, TIENORTH, STRIKEDIR, BASETIE and GRIDROT. The pick tolerances and
// the model itself (its STRIKE included) are not touched.
void SetProfileTransforms(const Model& MODEL);

// Appliers of the shared maps: (X, Y) in, (XO, YO) out.
void MapToModelCoords(REAL E, REAL N, REAL& XO, REAL& YO);      // TMAPMOD
void ProfileToModelCoords(REAL X, REAL Y, REAL& XO, REAL& YO);  // TPRFMOD
void ProfileToMapCoords(REAL X, REAL Y, REAL& E, REAL& N);      // TPRFMAP
void ModelToMapCoords(REAL X, REAL Y, REAL& E, REAL& N);        // TMODMAP
void ModelToProfileCoords(REAL X, REAL Y, REAL& XO, REAL& YO);  // TMODPRF
void MapToProfileCoords(REAL E, REAL N, REAL& XO, REAL& YO);    // TMAPPRF
void ModelToProfileDistance(REAL D, REAL& DO);                  // SMODPRF
void ProfileToModelDistance(REAL D, REAL& DO);                  // SPRFMOD

// Any map T applied to (X, Y); the linear variant leaves out A13 and A23.
void ApplyTransform(const Affine2D& T, REAL X, REAL Y, REAL& XO, REAL& YO);
void ApplyTransformLinear(const Affine2D& T, REAL X, REAL Y, REAL& XO, REAL& YO);

// C becomes the map that applies B first and A second (C may be A or B).
void ComposeTransforms(const Affine2D& A, const Affine2D& B, Affine2D& C);

// T becomes the rotation by ANGLE degrees that takes (X0, Y0) to (X1, Y1):
// x' = X1 + c(x - X0) + s(y - Y0), y' = Y1 - s(x - X0) + c(y - Y0).
void BuildRotationTransform(REAL X0, REAL Y0, REAL X1, REAL Y1, REAL ANGLE, Affine2D& T);

// Factor from the length unit CODE (8 characters) to kilometres: "KM" 1,
// "M" 0.001, "FT" 3.048e-4, "KFT" 0.3048, "MI" and "MILES" 1.60934. CODE is
// normalised in place first: unprintable bytes become blanks, an all-blank
// code becomes "M", letters become upper case. An unknown code (leading
// blanks included) shows "INVALID UNIT IN FCTFND" and gives 0.
REAL FCTFND(FixedText<8>& CODE);
REAL FCTFND(char* CODE);  // CODE points to 8 characters

// STRIKEOUT = STRIKEIN turned by whole half-turns until it lies within 150
// degrees of the profile normal AZIMUTH - 90 (strikes already within that
// range are kept as they are).
void FoldStrike(REAL STRIKEIN, REAL AZIMUTH, REAL& STRIKEOUT);

// The least-squares line through the points (X(i), Y(i)), i = 1..N: y on x
// when the x range exceeds the y range, else x on y. A point takes part when
// both its coordinates are numbers and neither is missing. (XA, YA) and
// (XB, YB) are the feet on that line of the points lowest and highest along
// the dominant axis. When the points give no line (none usable, or no spread
// along the chosen axis) the four outputs are left as they came.
void FitLineToPoints(const REAL* X, const REAL* Y, INTEGER N, REAL& XA, REAL& YA, REAL& XB, REAL& YB);

// D(1..NS) = the stations' distances along their least-squares line (fitted
// as by FitLineToPoints), measured from the foot of the lowest station; D(1)
// is always 0. The distance is the projection onto the line's direction, so
// lines of every direction give finite, non-negative distances. Stations that
// define no line (all in one place) all get 0.
void ComputeStationDistances(const REAL* E, const REAL* N, REAL* D, INTEGER NS);

// D(1) = 0, D(i) = D(i-1) + |P(i) - P(i-1)| (with 1e-20 under the root) for
// i = 2..N. Nothing is written when N < 1.
void CumulativePathLength(const REAL* X, const REAL* Y, REAL* D, INTEGER N);

}  // namespace korveld
