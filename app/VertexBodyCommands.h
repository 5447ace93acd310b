// The commands of the pop-up menus on a vertex, an edge, a body or a box in
// the model section that need no mouse mode: freeing and fixing vertex
// coordinates and body properties for the inversion, unlocking vertices,
// deleting vertices (with undo when the model would become illegal) and
// bodies, and hiding a body. They act on the working profile's model and the
// pick state the pop-up left (A.PICK); a command that changes the model
// marks the working profile as edited (LUNCHANGED false).
#pragma once

namespace korveld {

struct AppState;

// A vertex (PICK.IPICKVERT): fixed or freed in X or Z, deleted, its
// followers unlocked (Unlock All), or itself unlocked.
void VertexFixXCommand(AppState& A);
void VertexFreeXCommand(AppState& A);
void VertexFixZCommand(AppState& A);
void VertexFreeZCommand(AppState& A);
void DeleteVertexCommand(AppState& A);
void UnlockAllCommand(AppState& A);
void UnlockVertexCommand(AppState& A);
// An edge (PICK.IPICKVERT, IPICKVERT2): both ends fixed, freed or unlocked.
void EdgeFixXCommand(AppState& A);
void EdgeFreeXCommand(AppState& A);
void EdgeFixZCommand(AppState& A);
void EdgeFreeZCommand(AppState& A);
void UnlockEdgeCommand(AppState& A);
// A body (PICK.IPICKBODY): all its vertices fixed or freed, its property
// fixed or freed, hidden or shown again, deleted after "Delete body - are
// you sure?".
void BodyFixXCommand(AppState& A);
void BodyFreeXCommand(AppState& A);
void BodyFixZCommand(AppState& A);
void BodyFreeZCommand(AppState& A);
void FixPropertyCommand(AppState& A);
void FreePropertyCommand(AppState& A);
void HideBodyCommand(AppState& A);
void DeleteBodyCommand(AppState& A);
// A box (PICK.XBOX1..ZBOX2): every vertex inside it, bounds included.
void BoxFixXCommand(AppState& A);
void BoxFreeXCommand(AppState& A);
void BoxFixZCommand(AppState& A);
void BoxFreeZCommand(AppState& A);
void DeleteVerticesCommand(AppState& A);
void UnlockVerticesCommand(AppState& A);

// Locks. Lock Edge: a free end follows the other end (the first when both
// are free) or the leader the other end follows; "Both vertices are locked
// to other vertices" changes nothing. Lock Body: every vertex of the body
// (a layer's far corners excepted) follows its first vertex; refused, with
// LCANCEL set, when a lock joins it to another body. Lock Vertices
// Together: the first vertex in the box leads every other vertex in it and
// the vertices outside that followed one of them. Snap and Lock to Nearest:
// the vertex moves onto the nearest vertex that follows no other (distances
// as seen in the section pane) and follows it. A vertex that leads others
// never becomes a follower ("Target vertex is a Leader!"). The lock symbols
// are shown afterwards.
void LockEdgeCommand(AppState& A);
void LockBodyCommand(AppState& A);
void LockVerticesTogetherCommand(AppState& A);
void SnapAndLockCommand(AppState& A);
// Insert Vertex: a vertex at the clicked point of the edge (PICK.XPICK,
// ZPICK) after its first vertex. Set Pivot Location: the body's pivot at the
// clicked point (PICK.XPIVPICK, ZPIVPICK); pivots are shown.
void InsertVertexCommand(AppState& A);
void SetPivotCommand(AppState& A);

}  // namespace korveld
