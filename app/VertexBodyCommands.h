// The commands of the pop-up menus on a vertex, an edge, a body or a box in
// the model section that need no mouse mode: freeing and fixing vertex
// coordinates and body properties for the inversion, unlocking vertices,
// deleting vertices (with undo when the model would become illegal) and
// bodies, and hiding a body. They act on the working profile's model and the
// pick state the pop-up left (PickState); a command that changes the model
// marks the working profile as edited (LUNCHANGED false). Deleting or hiding
// a body calculates the synthetic values again; deleting or inserting
// vertices leaves the profile without valid ones (ClearSynthetic). Deleting
// blanks the status bar, whose read-outs may name what went.
#pragma once

namespace korveld {

struct CommandMessage;
struct Document;
struct PickState;
struct PointerState;
struct Settings;
struct Views;

// A vertex (PICK.IPICKVERT): fixed or freed in X or Z, deleted, its
// followers unlocked (Unlock All), or itself unlocked.
void VertexFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void VertexFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void VertexFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void VertexFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void DeleteVertexCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);
void UnlockAllCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void UnlockVertexCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
// An edge (PICK.IPICKVERT, IPICKVERT2): both ends fixed, freed or unlocked.
void EdgeFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void EdgeFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void EdgeFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void EdgeFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void UnlockEdgeCommand(Document& D, const PickState& K);
// A body (PICK.IPICKBODY): all its vertices fixed or freed, its property
// fixed or freed, hidden or shown again, deleted after the user agrees.
void BodyFixXCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S);
void BodyFreeXCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S);
void BodyFixZCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S);
void BodyFreeZCommand(Document& D, const Views& V, const PointerState& P, PickState& K, Settings& S);
void FixPropertyCommand(Document& D, const PickState& K);
void FreePropertyCommand(Document& D, const PickState& K);
void HideBodyCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void DeleteBodyCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S);
// A box (PICK.XBOX1..ZBOX2): every vertex inside it, bounds included.
void BoxFixXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void BoxFreeXCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void BoxFixZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void BoxFreeZCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void DeleteVerticesCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S);
void UnlockVerticesCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);

// Locks. Lock Edge: a free end follows the other end (the first when both
// are free) or the leader the other end follows; when both ends follow
// other vertices, a message and nothing changed. Lock Body: every vertex of
// the body (a layer's far corners excepted) follows its first vertex;
// refused, with LCANCEL set, when a lock joins it to another body. Lock
// Vertices Together: the first vertex in the box leads every other vertex in
// it and the vertices outside that followed one of them. Snap and Lock to
// Nearest: the vertex moves onto the nearest vertex that follows no other
// (distances as seen in the section pane) and follows it, and the
// synthetic values are calculated again at once. A vertex that
// leads others never becomes a follower (refused with a message, nothing
// changed). The lock symbols are shown afterwards.
void LockEdgeCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void LockBodyCommand(Document& D, const Views& V, CommandMessage& C, const PointerState& P, const PickState& K,
                     Settings& S);
void LockVerticesTogetherCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);
void SnapAndLockCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S);
// Insert Vertex: a vertex at the clicked point of the edge (PICK.XPICK,
// ZPICK) after its first vertex. Set Pivot Location: the body's pivot at the
// clicked point (PICK.XPIVPICK, ZPIVPICK); pivots are shown.
void InsertVertexCommand(Document& D, const Views& V, PointerState& P, const PickState& K, Settings& S);
void SetPivotCommand(Document& D, const Views& V, const PointerState& P, const PickState& K, Settings& S);

}  // namespace korveld
