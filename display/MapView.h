// The map window: every profile of the database on one easting/northing map
// (the station trace of each profile, its straight line between its end
// points and its strike mark), the scattered points, the database title,
// labelled axes and an optional grid; the highlight of the current profile
// and of the profile under the cursor; and the cursor read-out.
//
// The map's axes live in one GraphFrame (MapView), owned by the main program
// and stored in the database. The map stands on the 10 x 8 page in an area
// of at most 8.5 x 6 page units whose lower left corner is at (1.25, 1.25)
// (a narrow map stands further right, ending at x = 9.5). Its world scales
// are equal on screen: one metre of easting covers as many pixels as one
// metre of northing, whatever the window's shape (the page stretches with
// the window, so the scales in page units follow the window's pixel aspect).
//
// Highlights are drawn in exclusive-or mode: drawing one a second time with
// the same colour removes it.
//
// Drawing the map writes to the database in two places: every drawn
// profile's Model.STRIKE becomes its folded strike, and the read-out fills a
// profile's line end points from its first and last stations when the two
// end points coincide.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

struct Profile;
struct ProfileList;
struct ScatterSet;
struct Settings;

// The map window's identifier.
inline constexpr INTEGER IWINMAP = 0;

// Lays MapView out anew for the present profiles and scattered points: the
// world extents (MapExtents), labels below and left, origin (1.25, 1.25),
// then the lengths per division for the current window's pixel size (equal
// scales on screen, within 8.5 x 6 page units; the aspect step is skipped
// for a window without pixels, such as a minimised one). Nothing when the
// database holds no profile and no scattered point.
void FitMapToPage(const ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC);

// World extents and nice divisions of both map axes over the stations of
// every profile and the scattered points, with 1 % margins; a line of
// stations along one axis gets a strip of 5 % of its length on each side
// across it; a single point a square of 2 around it.
void MapExtents(const ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC);

// Redraws the whole map window (IWINMAP): lengths per division for the
// window's present pixel size, page cleared, frame, axes, titles, station
// traces, scattered points, profile lines and strike marks, grid lines as the
// map's grid switches ask, the highlight of profile ICURPROF (when it is
// 1..NPROF), and the window title "Brakmoor 2-D Data Inversion [<title>]".
// Nothing when the database holds no profile and no scattered point. A
// MapView whose axes cannot be laid out (counts outside 1..500, a zero or
// non-numeric step) gets new extents first.
void DrawMapView(ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC, INTEGER ICURPROF, const Settings& S);

// Frame, axes, database title, axis titles (kilometre labels and "km)"
// titles when a step is 1000 or more), the station traces and scattered
// points in K_PNTS, the profile lines in K_PLIN and the strike marks in
// colour 0, these clipped to the frame (FRAMECLIP). The pen origin becomes
// MapView's origin.
void DrawMapFrame(ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC, const Settings& S);

// One profile's straight line in the current colour and drawing mode, then
// its strike mark (colour 0): the line through the base tie point, across
// the map, in the direction STRIKE + 90 - GRIDROT degrees from north, drawn
// only when the strike is not perpendicular to the profile (within 0.1
// degree). Nothing for a profile without stations. The pen origin must be
// MapView's origin.
void DrawMapStrike(Profile& P, const GraphFrame& MAPVIEW);

// Highlights profile P in colour ICOL (0: the current profile, 3: the
// profile under the cursor): selects the map window, sets MapView's origin
// and draws DrawMapStrike in exclusive-or mode (the caller's mode kept),
// clipped to the frame.
void DrawProfileOnMap(Profile& P, GraphFrame& MAPVIEW, INTEGER ICOL);

// The cursor read-out at page position (PX, PY) of the map: outside the map's
// axis ranges an arrow cursor and blank status parts 1-3; otherwise part 1
// "E: " and the easting, part 2 "N: " and the northing (each F10.1 in metres,
// or F10.3 in kilometres when the axes are labelled in kilometres), and
// the profile whose straight line passes nearest the cursor within 0.1 page
// units (the current profile ICURPROF and profiles without stations never
// count): part 3 "Profile: <name>", a cross cursor and its highlight in
// colour 3 (DrawProfileOnMap); IPICK its index, 0 when none (part 3 blank,
// arrow cursor). IDUM is set to 0. A line whose end points coincide takes
// its first and last stations as end points (stored in the profile).
void MapOdom(ProfileList& PL, REAL PX, REAL PY, GraphFrame& MAPVIEW, INTEGER& IDUM, INTEGER& IPICK,
             INTEGER ICURPROF);

// The line through the map point (E, N) at azimuth AZ (degrees clockwise
// from north) across the map: along the axis it runs most along, from 5 %
// before that axis's start to 5 % beyond its end; not clipped. Current
// colour and mode; the pen origin must be MapView's origin.
void DrawStrikeLine(REAL E, REAL N, REAL AZ, const GraphFrame& MAPVIEW);

// The trace of a freehand drag in exclusive-or mode: the page points
// XTRACE(1..NTRACE), YTRACE(1..NTRACE) joined and carried on to the pointer
// (MX, MY in window units). The caller's drawing mode is kept.
void DrawTracePolyline(const REAL* XTRACE, const REAL* YTRACE, INTEGER NTRACE, INTEGER MX, INTEGER MY);

}  // namespace korveld
