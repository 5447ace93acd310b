// The mouse modes of model editing in the profile window and the plain left
// click there.
//
// Modes, each started by a pop-up command and ended by its dialog:
// - leader: the next click on a vertex makes it the leader of the vertex the
//   pop-up was opened on;
// - followers: each click on a vertex locks it to the chosen leader, until
//   CLOSE;
// - pairs: clicks alternate between a vertex that will follow and its
//   leader (a rubber line joins the first to the pointer), until CLOSE;
// - split: the release on a second vertex of the same body cuts the body
//   along the chord between the two;
// - digitising (New Body, New Layer): each click in the first section pane
//   adds a vertex, snapped and locked as dialog 121 says; an edge that would
//   cross the model or the new outline is refused or shortened; Finish
//   checks the closing edges and the vertex count, asks for the density or
//   susceptibility and adds the body.
// Locks keep the model's rule: a leader is itself unlocked, so no lock makes
// a chain (a request that would is refused with a message). While a mode
// runs the menus are grey; every way a mode ends (its pick, Finish, CLOSE,
// Cancel, Escape, closing the dialog or the profile window) enables them
// again. Every change of the model marks the working profile as changed.
//
// Without a mode a left click on a body vertex shows its information box, on
// a plot label edits the label's text, on a station shows its information
// box.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct AppState;
struct DialogPlaces;
struct Document;
struct InsertOptions;
struct PickState;
struct PointerState;
struct Settings;
struct Views;

// Most vertices a digitised body or layer may have (the buffer keeps two
// more places for the closing checks).
inline constexpr INTEGER MAX_DIGITISED = 998;

// New Body and New Layer of the section pop-ups: digitising starts with an
// empty buffer and dialog 121 (status "Entering body N" / "Entering layer N").
void NewBodyCommand(const Document& D, const Views& V, PointerState& P, DialogPlaces& G, const InsertOptions& O,
                    const Settings& S);
void NewLayerCommand(const Document& D, const Views& V, PointerState& P, DialogPlaces& G, const InsertOptions& O,
                     const Settings& S);
// Lock This Vertex To Another (PICK.IPICKVERT follows the next vertex
// clicked), Lock Other Vertices To This Vertex (PICK.IPICKVERT leads the
// vertices clicked), Lock Pairs of Vertices Together, Split Body (from
// PICK.IPICKBODY's vertex PICK.IPICKVERT).
void LockToLeaderCommand(Document& D, const Views& V, PointerState& P, const PickState& K, DialogPlaces& G);
void LockFollowersCommand(Document& D, const Views& V, PointerState& P, PickState& K, DialogPlaces& G);
void LockPairsCommand(const Views& V, PointerState& P, DialogPlaces& G);
void SplitBodyCommand(const Document& D, const Views& V, PointerState& P, PickState& K, DialogPlaces& G);

// A left click (release under 300 ms after its press) in the profile window,
// after the end of any drag it ended, by the current mode. Each clears the
// edge pick and does its own part on a body vertex: none, the vertex's
// information box (ProfileLeftClick, no pick mode), the leader, a follower
// or one vertex of a pair. Then, when no body vertex is nearest, a plot
// label under the pointer has its text edited; while digitising, a click in
// the first section pane adds a vertex; otherwise a station under the
// pointer shows its information box.
void ProfileLeftClick(AppState& A);
void LeaderClick(AppState& A);
void FollowerClick(AppState& A);
void PairClick(AppState& A);
void DigitiseClick(AppState& A);
// A release in the profile window in split mode (no drag running).
void SplitModeReleased(AppState& A);
// A move in the profile window in split mode or while a pair waits for its
// leader: the rubber line from the anchor to the pointer, then the read-outs.
void PickRubberLineMoved(AppState& A);

// Buttons of the modeless dialogs: Finish (only with vertices digitised),
// Back Up (the last digitised vertex dropped), CLOSE of the followers and
// of the pairs prompt, and Cancel (also Escape and the close box of any of
// them, and Escape in the profile window), which ends every mode.
void FinishDigitising(AppState& A);
void BackUpDigitising(AppState& A);
void CloseFollowersMode(AppState& A);
void ClosePairsMode(AppState& A);
void CancelEditModes(AppState& A);
// The profile window closes: every mode ends and its dialog goes.
void EndEditModesForClose(AppState& A);

}  // namespace korveld
