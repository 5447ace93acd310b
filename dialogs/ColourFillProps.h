// The colour-fill properties (dialog 102 "Color Fill Properties"): the size
// of the raster on which the section's property is sampled, the property
// range that the colour scale spans and whether the colour sequence runs
// reversed. "Autoscale Colors" sets the range from the model's property
// values and shows the dialog again.
#pragma once

#include "WBRKLib/Conventions.h"
#include "kit/DialogPlace.h"

namespace korveld {

struct Model;
struct Settings;

// Autoscale range of the colour fill: both ends start at the background
// property DBKG and are widened over DENS(1..NBOD) (unusable values, such as
// missing ones, are skipped).
void ColourFillRange(const Model& MODEL, REAL& FILLMIN, REAL& FILLMAX);

// Shows dialog 102 for S's raster size (ColorGridX, ColorGridY), range
// (FILLMIN, FILLMAX) and LREDTOBLUE, modally at PLACE, which takes the place
// where the user leaves it. "Autoscale Colors" (1122) stores the model's range in S at once and
// shows the dialog again with the other fields as the user left them. OK
// reads every field back (a raster size is held to 25..2000 columns and
// 25..1500 rows), cancel 0; a range whose lower end is not below its upper
// end is refused with a message and the dialog shows again with the focus on
// "Range from" (the kit refuses text that is no number). Cancel reads
// nothing, cancel -1.
void EditColorFillProps(const Model& MODEL, Settings& S, DialogPlace& PLACE, int& cancel);

}  // namespace korveld
