// The demo database that ships as examples/demo.KRV: a small survey of three
// profiles built the way the program builds its own, written by the
// program's database writer.
//
//  - "GRAV-100": a gravity line running east, 41 stations 200 m apart, over a
//    sedimentary basin, a dense mafic intrusion of finite strike length and a
//    basement layer; a linear regional field; one spiky station masked.
//  - "MAG-200": a total-field magnetic line running north across GRAV-100,
//    61 stations 100 m apart, over a dipping dyke, the intrusion's magnetic
//    core and a magnetic basement layer.
//  - "GRAV-300": a shorter gravity line north of GRAV-100 over the basin's
//    edge and the basement layer; a constant regional field.
// Each has topography along its stations, observed data computed by the
// forward calculation from a slightly different model plus a little noise
// (so the stored model fits well but not perfectly), valid synthetics and
// misfit, a few plot labels (one a density or susceptibility label) and
// frames laid out as the program lays them out. GRAV-100 is the current
// profile, so the program opens it at start.
//
// Built with the profile builder (ProfileBuilder.h). Used by the demo tool
// (tests/tools/MakeDemo.cpp) and by the demo test.
// Everything is deterministic: the noise comes from a fixed seed.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

#include <string>

namespace korveld {
struct ProfileList;
}

namespace demo {

// The demo's database title and profile names, in list order.
inline constexpr const char* kTitle = "demo";
inline constexpr const char* kProfileNames[3] = {"GRAV-100", "MAG-200", "GRAV-300"};

// Fills PL (which should be empty: a new ProfileList), the map frame and the
// current profile's index. Needs a kit backend (the forward calculation and
// the frame layout use it); leaves LMODELERR clear.
void BuildDemoDatabase(korveld::ProfileList& PL, korveld::GraphFrame& MapView, korveld::INTEGER& ICURPROF);

// Builds the demo and writes it to PATH with the database writer ("SAVE");
// the writer's status (0 on success).
korveld::INTEGER WriteDemoDatabase(const std::string& path);

}  // namespace demo
