// Adding one new profile to the database, whose stations the user types in
// the data grid editor or an import reads from a file, and making it the
// current profile.
#pragma once

#include <functional>

namespace korveld {

struct AppState;
struct Profile;

enum class NewProfileKind { Gravity, Magnetics };

// The whole sequence, for File > New > Profile and the single-profile
// imports. STATIONS fills the stations of the new element: it receives
// element NPROF + 1 after the parameter dialog's OK and returns true when
// the element holds NSTAT >= 1 stations in its station arrays with its
// PNAME set (it reports its own failures; false stops the command).
//
// In order:
//  1. A list already holding MAXPRF profiles is refused before anything is
//     asked ("TOO MANY PROFILES TO STORE IN DATABASE").
//  2. The keep-changes question of the current profile; Cancel stops.
//  3. Element NPROF + 1 starts from the empty-profile template (nothing of a
//     profile deleted before shows through), NSTAT 0, DTYPE "Gravity Data"
//     or "Magnetics Data" by KIND; the gravity or magnetics parameter dialog
//     on it; Cancel stops.
//  4. STATIONS(element).
//  5. The element is completed: synthetics not valid, a new model with no
//     bodies (room for 10 vertices and 1 body), one section pane, its name
//     slot, its geometry from its first and last stations, its axes
//     autoscaled. The topography is the one STATIONS left when it follows
//     the stations (NTOPO = NSTAT: the surface typed in the grid editor),
//     else the station elevations PLINELEV.
//  6. The old profile window closes, NPROF rises by one and the element
//     becomes the current, unchanged working profile, drawn in its window
//     and on the map (MakeProfileCurrent); the database counts as changed.
//
// Whenever it stops, NPROF, ICURPROF and the working profile are as they
// were and A.LCANCEL is set; memory refused in step 5 shows "CANNOT
// ALLOCATE PROFILE DATA" and stops the same way. Returns true when the
// profile was added.
bool AddNewProfile(AppState& A, NewProfileKind KIND, const std::function<bool(Profile&)>& STATIONS);

// The same sequence with PREPARE in place of step 3's parameter dialog: it
// receives the emptied element NPROF + 1 (the empty-profile template, NSTAT
// 0) and returns false to stop.
bool AddProfile(AppState& A, const std::function<bool(Profile&)>& PREPARE,
                const std::function<bool(Profile&)>& STATIONS);

// Steps 1 and 2 alone, for the imports that fill element NPROF + 1 without
// the parameter dialog: true when the command may go on; otherwise
// A.LCANCEL is set.
bool ReadyForNewProfile(AppState& A);

// Step 6 alone: element NPROF + 1, filled and complete, gets its name slot,
// is counted and becomes the current profile. False, with NPROF, ICURPROF
// and the working profile as they were, when the copy is refused memory.
bool CountNewProfile(AppState& A);

// File > New > Profile > Gravity Profile and Magnetics Profile:
// AddNewProfile with the stations typed in the data grid editor.
void NewGravityProfileCommand(AppState& A);
void NewMagneticsProfileCommand(AppState& A);

}  // namespace korveld
