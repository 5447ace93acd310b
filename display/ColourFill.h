// The colour-filled model section: every point of the section takes the
// density or susceptibility of the innermost body that holds it (or the
// background value below the ground), painted as a raster of palette colours
// 16..255 over the section, with a colour scale (legend) to the right of the
// section; and the fit of the colour range to a model.
//
// The colour scale: palette entry k (16..255) is the kit hue k + 104 at
// lightness 50 and saturation 100, so entry 16 is red, about 76 yellow, 136
// green, 196 cyan and 255 nearly blue. A value v gets the entry 16 + N (255 -
// N with LREDTOBLUE), N = nint((v - FILLMIN) * 239 / (FILLMAX - FILLMIN)),
// clamped to 16..255; a missing value (above 1e10, outside the model) gets -1
// and is left unpainted. The legend's title is PROPTITLE() of DisplayCommon.h.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

struct Model;
struct Settings;

// First and last palette entries of the colour scale.
inline constexpr INTEGER FILL_FIRST_COLOUR = 16;
inline constexpr INTEGER FILL_LAST_COLOUR = 255;

// The palette entry of value V for the range FILLMIN..FILLMAX (FILLMIN <
// FILLMAX): see above. CLAMP false leaves N unclamped (the legend's values
// lie within the range).
INTEGER FillColourIndex(REAL V, REAL FILLMIN, REAL FILLMAX, bool LREDTOBLUE, bool CLAMP = true);

// Defines palette entries 16..255 as the colour scale.
void DefineFillPalette();

// The raster size from the settings "Color Grid X=" and "Color Grid Y=": both
// as set when each is 2 or more, else 500 x 250 (a raster of one column or row
// has no cell size).
void FillRasterSize(const Settings& S, INTEGER& NGX, INTEGER& NGY);

// The colour-filled section over frame F (its origin, lengths, axis starts,
// steps and counts; the clip window's right edge places the legend), then the
// legend (ColorFillLegend). The raster of NGX x NGY cells covers the axis box,
// row 1 at the top; each cell shows the property at its centre (the innermost
// body there, the background DBKG below the ground, unpainted above it).
// Draws nothing when FILLMIN >= FILLMAX, or when the raster's work arrays
// cannot be had (a raster of more than FILL_MAX_CELLS cells counts as such);
// STATUS is 0 when the fill was drawn or not asked for, 1 when the work
// arrays could not be had. The hourglass cursor shows meanwhile; the pen
// origin is F's origin afterwards.
inline constexpr long FILL_MAX_CELLS = 2000L * 1500L;
void ColorFillSection(const GraphFrame& F, const Model& MODEL, int& STATUS, const Settings& S);

// The legend: a strip 0.1 page units wide, as tall as the section, at the
// right edge of F's clip window, with a labelled axis on its right over nice
// divisions of FILLMIN..FILLMAX, the colours of that range from FILLMIN
// (bottom) to FILLMAX (top) in NGY rows under its frame, and PROPTITLE
// upright beyond the labels.
void ColorFillLegend(REAL FILLMIN, REAL FILLMAX, INTEGER NGY, const GraphFrame& F, const Settings& S);

// View > Autoscale Fill Colors: FILLMIN = FILLMAX = DBKG; with bodies, the
// range widened over DENS(1..NBOD) and laid out in nice divisions (start,
// start + count * step). The range stays empty (no fill) for a model without
// bodies.
void AutoScaleFillColors(const Model& MODEL, Settings& S);

// Before a profile's section is drawn with colour fill: the range belongs
// to a property kind (FILLKIND 1 densities, 2 susceptibilities, 0 none: the
// start-up range, or one over several kinds). When it is not KIND's, it is
// autoscaled for MODEL (AutoScaleFillColors) and becomes KIND's; a range set
// or autoscaled for KIND stays. A fit that leaves the range empty (a model
// without bodies) leaves it for no kind, to be fitted again at the next
// drawing.
void FitFillRangeToModel(const Model& MODEL, INTEGER KIND, Settings& S);

}  // namespace korveld
