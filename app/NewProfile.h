// Adding one new profile to the database, whose stations the user types in
// the data grid editor or an import reads from a file, and making it the
// current profile.
#pragma once

#include <functional>

namespace korveld {

struct CommandMessage;
struct Document;
struct EditorMemories;
struct PointerState;
struct Settings;
struct Views;
struct Profile;

enum class NewProfileKind { Gravity, Magnetics };

// The whole sequence, for File > New > Profile and the single-profile
// imports. STATIONS fills the stations of the new element: it receives
// element NPROF + 1 after the parameter dialog's OK and returns true when
// the element holds NSTAT >= 1 stations in its station arrays with its
// PNAME set (it reports its own failures; false stops the command).
//
// A list already holding MAXPRF profiles is refused before anything is
// asked ("TOO MANY PROFILES TO STORE IN DATABASE"); the keep-changes question
// and the gravity or magnetics parameter dialog (DTYPE "Gravity Data" or
// "Magnetics Data" by KIND) come before STATIONS, and Cancel in either stops.
// The new profile starts from the empty-profile template, gets synthetics
// not valid, a model with no bodies (room for 10 vertices and 1 body) over
// the topography STATIONS left when it follows the stations (NTOPO = NSTAT),
// else over the station elevations, one section pane, its geometry from its
// first and last stations and autoscaled axes; it becomes the current,
// unchanged working profile, drawn in its window and on the map, and the
// database counts as changed.
//
// Whenever it stops, NPROF, ICURPROF and the working profile are as they
// were and LCANCEL is set; refused memory shows "CANNOT ALLOCATE PROFILE
// DATA" and stops the same way. Returns true when the profile was added.
bool AddNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, NewProfileKind KIND,
                   const std::function<bool(Profile&)>& STATIONS);

// The same sequence with PREPARE in place of the parameter dialog: it
// receives the emptied element NPROF + 1 (the empty-profile template, NSTAT
// 0) and returns false to stop.
bool AddProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                const std::function<bool(Profile&)>& PREPARE, const std::function<bool(Profile&)>& STATIONS);

// Steps 1 and 2 alone, for the imports that fill element NPROF + 1 without
// the parameter dialog: true when the command may go on; otherwise
// LCANCEL is set.
bool ReadyForNewProfile(Document& D, CommandMessage& C);

// Step 6 alone: element NPROF + 1, filled and complete, gets its name slot,
// is counted and becomes the current profile. False, with NPROF, ICURPROF
// and the working profile as they were, when the copy is refused memory.
bool CountNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// File > New > Profile > Gravity Profile and Magnetics Profile:
// AddNewProfile with the stations typed in the data grid editor.
void NewGravityProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                              Settings& S);
void NewMagneticsProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                                Settings& S);

}  // namespace korveld
