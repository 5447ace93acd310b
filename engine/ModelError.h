// The model-error flag of interactive model editing: true while the last
// move of a vertex or body left the model illegal (an edge crossing another
// edge or the ground). The editing routines that move vertices clear it when
// they start and set it when a moved vertex fails the vertex check; the main
// program reads it after each drag step and clears it when it restores the
// last legal model; the forward calculation does nothing while it is set.
#pragma once

namespace korveld {

// False at start.
extern bool LMODELERR;

}  // namespace korveld
