// Adding profiles to the database and making the last one added the current
// profile: the one sequence File > New > Profile, the profiles projected on
// the map and every import that adds profiles go through.
#pragma once

#include <functional>
#include <string_view>

namespace korveld {

struct CommandMessage;
struct Document;
struct EditorMemories;
struct PointerState;
struct Settings;
struct Views;
struct Profile;
struct ProfileList;

enum class NewProfileKind { Gravity, Magnetics };

// What sets one command apart in the sequence (ImportProfiles). Every member
// may be left as it is.
struct ProfileImport {
  // True: the keep-changes question of the current profile comes before a
  // full list (MAXPRF profiles) is refused; false: after.
  bool keepChangesFirst = false;
  // The warning that refuses a full list, and the message shown when no
  // memory is left to empty element NPROF + 1; empty: the database's own.
  std::string_view fullText;
  std::string_view memoryText;
  // True leaves element NPROF + 1 as it is, for a reader that builds the
  // profile apart and replaces the element only when the whole file was
  // read; false empties it to the empty-profile template (NSTAT 0) first.
  bool keepElement = false;
  // Fills the element before anything is read (the parameter dialog); false
  // stops. Empty: nothing is asked.
  std::function<bool(Profile&)> prepare;
  // Chooses the file, reads it and shows the outcome, either into element
  // NPROF + 1 (the scratch record, not yet counted) or by appending counted
  // profiles to the list. Returns the index of the last profile read
  // (NPROF + 1 for the scratch record), 0 when none was (cancel, failure).
  std::function<int(ProfileList&)> read;
  // Completes the scratch record before it is counted; false stops. Empty:
  // it is counted as read.
  std::function<bool(ProfileList&, int)> complete;
};

// Adds what IMPORT reads to the database and makes the last profile read the
// current, unchanged working profile, drawn in its window and on the map;
// the database counts as changed. A full list and Cancel at the keep-changes
// question stop before anything else is asked, in IMPORT's order.
//
// Whenever it stops, NPROF, ICURPROF and the working profile are as they
// were (profiles the read appended and counted stay) and LCANCEL is set.
// When the copy into the working profile is refused memory, a scratch record
// stays uncounted and the old profile current; after counted profiles no
// profile is current. True when a profile became current.
bool ImportProfiles(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                    const ProfileImport& IMPORT);

// The same on the list alone, up to and including the read: KEEPCHANGES asks
// the keep-changes question where IMPORT puts it (false stops; empty: not
// asked). Returns what the read returned, 0 when the sequence stopped
// before it.
int ReadNewProfiles(ProfileList& PL, const ProfileImport& IMPORT, const std::function<bool()>& KEEPCHANGES);

// The gravity (CODE "Grav") or magnetics (CODE "Mag ") parameter dialog on
// P; true after its OK.
bool AskDataParameters(Profile& P, std::string_view CODE);

// One new profile whose stations STATIONS fills: PREPARE receives the
// emptied element NPROF + 1 (false stops), then STATIONS, which returns true
// when the element holds NSTAT >= 1 stations with its PNAME set (it reports
// its own failures). The profile is completed as a new profile: synthetics
// not valid, a model with no bodies (room for 10 vertices and 1 body) over
// the topography STATIONS left when it follows the stations (NTOPO = NSTAT),
// else over the station elevations, one section pane, its geometry from its
// first and last stations and autoscaled axes. Outcomes as ImportProfiles,
// with the database's own refusals.
bool AddProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S,
                const std::function<bool(Profile&)>& PREPARE, const std::function<bool(Profile&)>& STATIONS);

// AddProfile with the gravity or magnetics parameter dialog by KIND as
// PREPARE, the element's data type set to match before the dialog.
bool AddNewProfile(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, NewProfileKind KIND,
                   const std::function<bool(Profile&)>& STATIONS);

// File > New > Profile > Gravity Profile and Magnetics Profile:
// AddNewProfile with the stations typed in the data grid editor.
void NewGravityProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                              Settings& S);
void NewMagneticsProfileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, EditorMemories& E,
                                Settings& S);

}  // namespace korveld
