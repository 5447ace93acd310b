// The forward calculation of a profile: the gravity or magnetic anomaly of
// the model's bodies at every station, the regional field, the synthetic
// values and their misfit against the observed data; and the small model
// services it relies on (body areas, layers carried out to their far points).
#pragma once

#include "WBRKLib/Conventions.h"
#include "store/FixedArray1.h"
#include "store/ProfileRecords.h"

#include <vector>

namespace korveld {

struct Profile;
struct Model;

// Density unit factors to g/cc by DENUNIT: 1 g/cc, 2 kg/m3, 3-5 accepted as 1.
inline constexpr FixedArray1<REAL, 5> DENFAC{{1.0f, 0.001f, 1.0f, 1.0f, 1.0f}};
// Susceptibility unit factors to cgs by SUSUNIT: 1 cgs, 2 micro-cgs, 3 SI,
// 4-5 accepted as 1.
inline constexpr FixedArray1<REAL, 5> SUSFAC{{1.0f, 1.0e-6f, 0.07958f, 1.0f, 1.0f}};

// Gravitational constants giving mGal and microGal with km and g/cc.
inline constexpr double GRAV_MGAL = static_cast<double>(6.673f);
inline constexpr double GRAV_UGAL = static_cast<double>(6.673f) * 1000.0;

// The synthetic anomaly of PROF's model at every station. IBODY = 0: all
// bodies; the result plus the regional field replaces component 1 of PLINSYN
// (PCREG holds the regional). IBODY != 0 naming a body (|IBODY| <= NBOD):
// only that body's anomaly, added to (IBODY > 0) or taken from (IBODY < 0)
// PLINSYN, no regional. A station whose distance or elevation (or, where
// map coordinates place the stations, easting or northing) is missing has
// no synthetic value: its PLINSYN is the missing value, it takes no part in
// the levelling to the data, and a regional curve through control points
// has no value there when its distance is missing. Then the misfit RMS (and
// RMS2) of the counted stations that have a datum and a synthetic value,
// LSYN true, LUNCHANGED false.
//
// Nothing happens while LMODELERR is set. Without stations: a message and
// LSYN false. With an invalid length unit (after FCTFND's message), or with
// station or model arrays that do not hold the stations and rings the counts
// name: LSYN false, RMS and the synthetic values unchanged.
//
// The model's layers are carried to their far points once (LAYEREXT), the
// body areas are recomputed from the vertices (their signs give each ring's
// direction), STRIKE is refreshed from STRIKEDIR and AZIMUTH, and STATMIN and
// STATMAX take the stations' extent.
void ForwardProfile(Profile& PROF, INTEGER IBODY);

// AREAS(b) = the signed area of body b's ring (positive clockwise with x to
// the right and z up) for b = 1..NBOD; 0 for a body without vertices.
void ComputeBodyAreas(Model& MODEL);

// The last four vertices of every layer ring (L = IV2) become its far
// closing points: (1e15, Z(L-4)), (1e15, -1e15), (-1e15, -1e15),
// (-1e15, Z(IV1)); LAYEREXT becomes true. Layers of fewer than five vertices
// (no top vertex before the closing four) are left alone. The topography is
// not touched.
void ExtendLayersInfinite(Profile& PROF);

// The closing vertices of every layer ring (L = IV2, rings of at least five
// vertices) and the four closing points after the topography (NTOPO >= 1,
// arrays that hold them) at a finite distance D beyond the stations:
// (XLAST + D, Z of the last top vertex), (XLAST + D, ZHIGH + D),
// (XFIRST - D, ZHIGH + D), (XFIRST - D, Z of the first top vertex), with
// XFIRST, XLAST, ZHIGH from FindSectionExtent. D = 1000 (XLAST - XFIRST);
// when that is not positive, 10 times the distance from the first station
// to station NRECORDED (0 when there is no such station). NRECORDED is the
// caller's record of the previous run (0 before the first) and becomes NSTAT
// for the next; LAYEREXT becomes false.
void ExtendLayersFinite(Profile& PROF, INTEGER& NRECORDED);

// The change of PLINSYN (component 1) when vertex IV of body IB moves to
// (X, Z): the anomaly of the quadrilateral of the vertex's two ring
// neighbours, the new point and the vertex, with the body's property
// contrast and ring direction (AREAS), added at every counted station
// (LUSEMASK, or its mask bit clear); uncounted stations become 1e20.
// Profile coordinates; gravity, or magnetic data ("Magnetics Data" exactly)
// as the vertical field component of the induced magnetisation. First a
// profile direction more than 30 degrees off the strike's normal is turned
// to STRIKE + 90, with the message "WARNING: ILLEGAL PROFILE DIRECTION ...
// HAS BEEN CHANGED TO ... DEGREES.". Nothing happens without stations, with
// a body or vertex outside the model, or with station arrays that do not
// hold NSTAT stations.
void ForwardProfileSimple(Profile& PROF, REAL X, REAL Z, INTEGER IV, INTEGER IB);

// The misfit of the stored synthetic values alone: RMS, RMS2, LSYN true,
// LUNCHANGED false. A station counts when LUSEMASK is set or its mask bit is
// clear, its datum is below 1e10 and its synthetic value is not missing:
// RMS = sqrt(|S/n| + 1e-30) with S the sum of squared differences (single
// precision); where that sum overflows, sqrt(S/n) of the sum in double, at
// most the largest single-precision value (never infinite); 1e20 when S is
// not a number; 0 when no station counts.
void ProfileRMS(Profile& PROF);

// The signed area of the closed ring X(1..N), Z(1..N) with coordinates taken
// about the point (XR, ZR).
REAL PolygonAreaAbout(REAL XR, REAL ZR, const REAL* X, const REAL* Z, INTEGER N);

// The synthetic values of a profile while its model is dragged: each step
// gives the values, levelling and misfit of a full ForwardProfile(PROF, 0) to
// rounding, recalculating only the bodies whose rings moved.
class ForwardDrag {
 public:
  // ForwardProfile(PROF, 0), keeping its sums for the steps.
  void start(Profile& PROF);
  // PROF.MODEL has changed from the model of the previous start or step in
  // the vertices of some rings: the synthetic values, levelling and
  // misfit follow, as ForwardProfile(PROF, 0) would give them. Anything else
  // changed (bodies, nesting, properties, frame), a body reaching beyond a
  // station's reach, or no start: a full calculation (start).
  void step(Profile& PROF);
  // Forgets the sums (the next step calculates in full).
  void stop();
  bool active() const { return active_; }

  // The synthetic values, levelling and misfit of PROF.MODEL as
  // ForwardProfile(PROF, 0) gives them, for a model that differs from the one
  // of the last start or step in the vertices of some rings or the
  // properties of some bodies (as a finite difference of the inversion
  // does): only the bodies whose ring or property contrast changed are
  // calculated, and the sums stay those of that model, so that every probe
  // starts from it again. Anything else changed, or no start: a full
  // calculation.
  void probe(Profile& PROF);

 private:
  std::vector<double> sum_, part_;  // sums per station, regional included; one body's anomaly
  std::vector<double> probe_;       // the sums of a probed model
  std::vector<std::vector<double>> kept_;  // per body: its anomaly in the model of the sums, once calculated
  std::vector<char> keptPulled_;           // per body: that anomaly had a vertex beyond a station's reach
  std::vector<INTEGER> changed_;
  Model before_;  // the model the sums belong to
  bool layered_ = false, level_ = false;
  bool active_ = false;
};

// Threads the forward calculation may use: 0 (the start value) chooses by
// the size of the calculation and the processor, 1 keeps it on the calling
// thread.
void SetForwardThreads(int count);

}  // namespace korveld
