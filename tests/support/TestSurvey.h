// The survey of the shell tests, made by the profile builder: three lines
// with a model each, observed data computed from a slightly different model
// plus a little noise, synthetics, misfit, labels and frames laid out as the
// program lays them out.
//
//  - "GRAV-100" (profile 1, current): gravity, running east, 41 stations
//    200 m apart; body BASIN a basin near the surface, body INTRUSION a
//    10-vertex intrusion with a pivot at its centre (6000, -1300), body
//    BASEMENT a layer; a linear regional field; station 27 masked.
//  - "MAG-200": total-field magnetics, running north across GRAV-100 near
//    its middle, 61 stations 100 m apart, a dyke, a core and a layer.
//  - "GRAV-300": gravity north of GRAV-100, 25 stations, a constant regional.
//
// The named vertices below are those of GRAV-100's model as written; a test
// finds one with build::vertexAt(model, NAME).
#pragma once

#include "display/ScatterSet.h"
#include "support/ProfileBuilder.h"

#include <string>

namespace survey {

using build::Pt;

inline constexpr int BASIN = 1, INTRUSION = 2, BASEMENT = 3;

// The basin's ring, clockwise from its west rim.
inline constexpr Pt BASIN_WEST_RIM{1700, 110};
inline constexpr Pt BASIN_RIM_2400{2400, 120};
inline constexpr Pt BASIN_RIM_3300{3300, 115};
inline constexpr Pt BASIN_EAST_RIM{4800, 100};
inline constexpr Pt BASIN_FLOOR_3900{3900, -620};  // followed by BASIN_FLOOR_3100
inline constexpr Pt BASIN_FLOOR_3100{3100, -780};
// The intrusion's ring, clockwise from its east side; the edge from
// INTRUSION_SOUTH to INTRUSION_SOUTH_WEST is its bottom.
inline constexpr Pt INTRUSION_EAST{6669, -1049};
inline constexpr Pt INTRUSION_SOUTH_EAST{6403, -1995};
inline constexpr Pt INTRUSION_SOUTH{5990, -2150};
inline constexpr Pt INTRUSION_SOUTH_WEST{5581, -1981};
inline constexpr Pt INTRUSION_WEST{5331, -1551};
inline constexpr Pt INTRUSION_NORTH_WEST{5337, -1026};
// The basement's top, west to east.
inline constexpr Pt BASEMENT_1500{1500, -2550};
inline constexpr Pt BASEMENT_3500{3500, -2800};

// GRAV-100 alone, or all three lines.
korveld::Profile gravityLine();
korveld::Profile magneticLine();
korveld::Profile northLine();

// The three lines as database "survey" (GRAV-100 current) at PATH; the
// writer's status (0 on success).
korveld::INTEGER writeSurvey(const std::string& path);
// GRAV-100 alone as a database at PATH.
korveld::INTEGER writeGravityLine(const std::string& path);

// --- the map's survey ---------------------------------------------------

// Line NAME of N stations from (E1, N1) to (E2, N2) added to PL, its strike
// perpendicular to it plus STRIKEOFF degrees.
void addMapLine(korveld::ProfileList& PL, const std::string& name, korveld::REAL e1, korveld::REAL n1,
                korveld::REAL e2, korveld::REAL n2, korveld::INTEGER n, korveld::REAL strikeOff = 0.0f);
// "DEMO SURVEY" for the map tests, in metres: "EW-100" east-west,
// "NS-200" north-south, "OBL-300" oblique and "OBL-400" oblique with its
// strike 30 degrees off the normal.
void mapLines(korveld::ProfileList& PL);
// A 6 x 5 grid of scattered points south-east of the map's lines.
void scatterGrid(korveld::ScatterSet& SC);

}  // namespace survey
