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

// The built commands of the pop-ups, by identifier:
//   vertex  40001 Fix X, 40014 Free X, 40016 Fix Z, 40017 Free Z, 40018 Delete,
//           40073 Unlock All (its followers), 40074 Unlock Vertex;
//   edge    40084 Fix X, 40085 Free X, 40088 Fix Z, 40089 Free Z, 40110 Unlock Edge;
//   body    40098 Fix X, 40103 Free X, 40104 Fix Z, 40105 Free Z (all its
//           vertices), 40108 Fix and 40109 Free the property, 40093 Hide or
//           show, 40146 Delete (after "Delete body - are you sure?");
//   box     40116 Fix X, 40118 Free X, 40119 Fix Z, 40124 Free Z, 40075 Delete,
//           40112 Unlock, for every vertex inside the box (bounds included).
// Every other identifier of these pop-ups (the locking modes, lock edge and
// body, lock in a box, snap, split, insert vertex, pivot) goes on to
// VertexBodyCommand (app/PendingCommands.h).
void VertexBodyEditCommand(AppState& A, int id);

}  // namespace korveld
