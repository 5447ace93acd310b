// The small modeless dialogs of the editing modes of the profile window:
// the vertex insertion options shown while a new body or layer is digitised
// and the prompts of the lock modes (pick a leader, pick followers, pick
// pairs) and of the split. Only one of them is open at a time; IMODELESS
// names it (0 none). Every close remembers where the user left the dialog
// (IDLGX, IDLGY) and the next one, of whatever kind, is shown there; the
// first of a run appears at the kit's default place.
//
// The prompts are loaded under one identifier per role, a replacement under
// the identifier of the prompt it replaces.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct DialogPlaces;
struct Settings;
struct Views;

inline constexpr INTEGER VERTEX_INSERT_DLG = 121;  // dialog 121, loaded as itself
inline constexpr INTEGER IDLEADER = 111;           // leader prompt (resources 111, 133)
inline constexpr INTEGER IDFOLLOW = 112;           // followers prompt (117, 148)
inline constexpr INTEGER IDPAIRS = 113;            // pairs prompt (119)
inline constexpr INTEGER SPLIT_DLG = 143;          // split prompt, loaded as itself

// Shows the vertex insertion dialog over the profile window with insertion
// mode MODE (2 Snap to Nearest, 3 Snap and Lock to Nearest, 4 Snap to
// Topography, any other No Snap or Lock), the two free flags and the
// settings' illegal-vertex option (2 shortens the new edge, anything else
// refuses the vertex). Its field changes reach the event loop; the menus
// are greyed until it closes.
void ShowVertexInsertDlg(const Views& V, DialogPlaces& G, const Settings& S, INTEGER MODE, bool FREEX, bool FREEZ);
// Closes the vertex insertion dialog when it is open; the menus are enabled
// again in any case.
void CloseVertexInsertDlg(const Views& V, DialogPlaces& G);

// The leader prompt; ReshowSelectLeader beeps and puts the refusal of a
// leader that already follows in its place. CloseSelectLeader closes it only
// when it is the open dialog.
void ShowSelectLeader(const Views& V, DialogPlaces& G);
void ReshowSelectLeader(const Views& V, DialogPlaces& G);
void CloseSelectLeader(DialogPlaces& G);

// The followers prompt; ReshowSelectFollowers beeps and puts the refusal of
// a follower that leads others in its place. CloseSelectFollowers closes it
// when it is shown; afterwards no modeless dialog counts as open.
void ShowSelectFollowers(const Views& V, DialogPlaces& G);
void ReshowSelectFollowers(const Views& V, DialogPlaces& G);
void CloseSelectFollowers(DialogPlaces& G);

// The pairs prompt, and its prompt line set to ask for the leader or the
// follower of the next pair (nothing while the prompt is not shown).
void ShowSelectPairs(const Views& V, DialogPlaces& G);
void PromptPairLeader(const DialogPlaces& G);
void PromptPairFollower(const DialogPlaces& G);
void CloseSelectPairs(DialogPlaces& G);

// The split prompt, shown at the kit's default place.
void ShowSplitPrompt(const Views& V, DialogPlaces& G);

// Hides the open modeless dialog (it stays loaded; its place is not
// remembered) and forgets it. Nothing when none is open.
void HideModelessDlg(DialogPlaces& G);

// The vertex insertion dialog's message line during digitising: whether the
// last vertex was legal, made legal by shortening its edge, or refused,
// each in its own colour; nothing when the dialog is not open.
enum class InsertStatus { LEGAL, SHORTENED, NOT_SHORTENED, ILLEGAL };
void ShowInsertStatus(const DialogPlaces& G, InsertStatus status);

}  // namespace korveld
