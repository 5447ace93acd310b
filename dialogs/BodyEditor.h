// The body editor (dialog 107 for gravity, 123 for magnetic data): one body
// or layer of a model with its property values and its vertex list (X, Z and
// their inversion free flags) in a grid of 1000 rows, with the column
// buttons Add To, Multiply By, Insert/Delete Cell and Insert/Delete Row.
#pragma once

#include "dialogs/EditorMemory.h"

namespace korveld {

struct Model;

// Rows of the vertex grid: the most vertices (a layer: top vertices) the
// editor shows and takes.
inline constexpr int BODY_EDITOR_ROWS = 1000;

// Edits body IBOD of MODEL, or a new one typed in when IBOD > NBOD (it
// becomes body NBOD + 1); LAYER marks a layer (its four far closing vertices
// are not shown and are written at +-1e16). GRAVITY chooses the density
// dialog over the magnetic one (susceptibility, K-ratio, inclination,
// declination). Runs its own message loop until OK or Cancel.
//
// OK: rows 1..N (N the last row with an X, a Z or a checked box) must hold
// at least 3 vertices (a layer 1) with an X and a Z in every row; then the
// ring is rebuilt, areas and nesting recomputed and the body's edges must
// not cross another body's (a refusal shows its message and keeps the
// dialog open, after a crossing with the model as it now stands; an empty
// cell, or the X of the first vertex whose edges cross, becomes the current
// cell and takes the keyboard, open for typing); the
// property fields and extents are stored, LCANCEL false. Cancel (or no
// message left): the model as it was when the dialog opened, LCANCEL true.
//
// A body of more than 1000 rows is refused before anything is shown,
// LCANCEL true. A refused allocation shows its message and leaves the model
// as it was.
// MEM: the editor's place (taken on OK and Cancel), current cell and the
// numbers offered by Add To and Multiply By, kept by the caller.
void EditBody(Model& MODEL, int IBOD, bool GRAVITY, bool LAYER, GridEditorMemory& MEM, bool& LCANCEL);

}  // namespace korveld
