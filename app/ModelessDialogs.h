// The small modeless dialogs of the editing modes of the profile window:
// the vertex insertion options shown while a new body or layer is digitised
// (121 "Vertex Insertion Parameters", with Finish, Back Up and CANCEL), and
// the prompts of the lock modes: pick a leader (111, or 133 after a leader
// that already follows), pick followers (117, or 148 after a vertex that
// leads others) and pick pairs (119). Only one of them is open at a time;
// IMODELESS names it (0 none). Every close remembers where the user left
// the dialog (IDLGX, IDLGY) and the next one, of whatever kind, is shown
// there; the first of a run appears at the kit's default place.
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
inline constexpr INTEGER SPLIT_DLG = 143;          // "Click on second vertex to split"

// Loads dialog 121 over the profile window with insertion mode MODE (2 Snap
// to Nearest, 3 Snap and Lock to Nearest, 4 Snap to Topography, any other
// No Snap or Lock), the two free flags and the illegal-vertex option of the
// settings (2 shortens the new edge, anything else refuses the vertex);
// shows it, asks for its field changes and greys the menus.
void ShowVertexInsertDlg(const Views& V, DialogPlaces& G, const Settings& S, INTEGER MODE, bool FREEX, bool FREEZ);
// Closes dialog 121 when it is open; the menus are enabled again in any case.
void CloseVertexInsertDlg(const Views& V, DialogPlaces& G);

// The leader prompt (111); ReshowSelectLeader beeps and puts 133 "Target
// Leader is already a Follower!" in its place. CloseSelectLeader closes it
// only when it is the open dialog.
void ShowSelectLeader(const Views& V, DialogPlaces& G);
void ReshowSelectLeader(const Views& V, DialogPlaces& G);
void CloseSelectLeader(DialogPlaces& G);

// The followers prompt (117); ReshowSelectFollowers beeps and puts 148
// "Target vertex is a Leader!" in its place. CloseSelectFollowers closes it
// when it is shown; afterwards no modeless dialog counts as open.
void ShowSelectFollowers(const Views& V, DialogPlaces& G);
void ReshowSelectFollowers(const Views& V, DialogPlaces& G);
void CloseSelectFollowers(DialogPlaces& G);

// The pairs prompt (119) and its line 1375: "Ready to select Leader..." or
// "Ready to select Follower...".
void ShowSelectPairs(const Views& V, DialogPlaces& G);
void PromptPairLeader(const DialogPlaces& G);
void PromptPairFollower(const DialogPlaces& G);
void CloseSelectPairs(DialogPlaces& G);

// The split prompt (143), shown at the kit's default place.
void ShowSplitPrompt(const Views& V, DialogPlaces& G);

// Hides the open modeless dialog (it stays loaded; its place is not
// remembered) and forgets it. Nothing when none is open.
void HideModelessDlg(DialogPlaces& G);

// The message line 1250 of dialog 121 during digitising, in one of its
// colours; nothing when dialog 121 is not open.
enum class InsertStatus { LEGAL, SHORTENED, NOT_SHORTENED, ILLEGAL };
void ShowInsertStatus(const DialogPlaces& G, InsertStatus status);

}  // namespace korveld
