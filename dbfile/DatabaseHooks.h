// What the database code asks of higher parts of the program, passed in as
// functions by the main program (the database never includes the display or
// the main program). Every hook may be left empty; the database then does
// what it can alone, as said at each.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

#include <functional>

namespace korveld {

struct Model;
struct Profile;
struct ProfileList;

struct DatabaseHooks {
  // Before a read replaces the database: the main program's ClearProfiles
  // (closes the profile window, ...). Whatever it does, the database then
  // releases the station arrays of profiles 1..NPROF and sets NPROF and
  // ICURPROF to 0 itself.
  std::function<void(ProfileList&, INTEGER& ICURPROF)> clearProfiles;

  // A drawn frame read from a file was unusable (divisions outside 1..500, a
  // zero or undefined step on a linear axis): lay it out again. Without a
  // hook, or when the frame is still unusable afterwards, the database only
  // makes it safe (divisions clamped into 1..500, a missing step set to 1).
  std::function<void(Profile&)> autoScaleProfileAxes;                   // data panes
  std::function<void(GraphFrame&, Model&, Profile&)> autoScaleSectionZ;  // one section pane
  std::function<void(ProfileList&, GraphFrame&)> fitMapToPage;           // the map
};

}  // namespace korveld
