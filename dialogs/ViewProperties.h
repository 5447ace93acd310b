// View Properties of the map window (dialog 176, pages 178 "Easting" and
// 177 "Northing") and of the profile window (dialog 193, pages 203
// "Distance", 138 "Data" and 116 "Elevation"): per axis the start value,
// the step per major division, the major and minor divisions, the axis
// title with its height and offset towards the graph; per window the
// height of the data-set name, the line width and the unit in which
// heights are typed.
//
// Heights and offsets are stored in inches; each has an inch and a
// centimetre field (cm = inch * 2.54), of which only the chosen unit's is
// enabled, and typing into one rewrites the other when the field is left.
// The unit (inches or centimetres; centimetres at program start) and the
// dialogs' screen position are kept for the run.
//
// Reading a page back (Apply, OK): a typed value that would make the axis
// undrawable (a zero step, divisions out of range) leaves the axis's own
// value, and each edited axis stays as long on the page as it was when the
// dialog opened. The map pages edit MapView's axes with the map's titles,
// heights and offsets of Settings; the profile pages the data pane's axes,
// the section pane's vertical axis and their titles, heights and offsets.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "kit/Kit.h"
#include "store/FixedArray1.h"

namespace korveld {

struct ProfileList;
struct ScatterSet;
struct Settings;

inline constexpr int MAP_VIEWPROPS_DLG = 176;
inline constexpr int MAP_EASTING_PAGE = 178;
inline constexpr int MAP_NORTHING_PAGE = 177;
inline constexpr int PROFILE_VIEWPROPS_DLG = 193;

// Loads and shows the map dialog filled from MAPVIEW and S (read only
// here), with every other window disabled (show type 3) and field-changed
// and push-button messages switched on; its messages reach the main loop,
// which passes them to ViewPropCheckMap. LVIEWPROPS set.
void ViewPropSetupMap(GraphFrame& MAPVIEW, Settings& S, bool& LVIEWPROPS);

// A push button (ITYPE KitPushButton) or field change (KitFieldChanged) of
// the open map dialog. Returns false, doing nothing, for a message of any
// other dialog. Field changes convert heights and switch the unit. Apply
// and OK read the dialog into MAPVIEW and S (LCANCEL false: redraw); OK
// then closes it and clears LVIEWPROPS. Cancel closes it without reading
// (LCANCEL true) and clears LVIEWPROPS. Field changes and other buttons
// give LCANCEL true (nothing to redraw).
bool ViewPropCheckMap(int ITYPE, const KitMessage& MSG, GraphFrame& MAPVIEW, Settings& S, bool& LVIEWPROPS,
                      bool& LCANCEL);

// The profile dialog, filled from VIEW and S and shown as the map dialog
// is; DATATITLE is the data type's axis title (an entry of S.AXTITLE).
void ViewPropSetup3(FixedArray1<GraphFrame, 2>& VIEW, Settings& S, FixedText<40>& DATATITLE, bool& LVIEWPROPS);
bool ViewPropCheck3(int ITYPE, const KitMessage& MSG, FixedArray1<GraphFrame, 2>& VIEW, Settings& S,
                    FixedText<40>& DATATITLE, bool& LVIEWPROPS, bool& LCANCEL);

// The map dialog shown with its own message loop (the right click on the
// empty map). Start and step show with one decimal. A field left rewrites
// its other-unit field (the line width and a title are taken at once) and
// enables Apply. Apply reads the dialog, redraws the map (DrawMapView with
// PL, SC, ICURPROF), disables itself and makes the result the state that
// Cancel returns to; OK reads and redraws and ends; Cancel puts MAPVIEW
// back as it was at the opening or the last Apply (LCANCEL true). An expose
// of the map window redraws it. With no message source left it ends as
// Cancel does.
void EditMapViewProps(ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC, INTEGER ICURPROF, Settings& S,
                      bool& LCANCEL);

// The page routines, on a loaded dialog's pages.
//
// GetAxisPageX and GetAxisPageY read the horizontal or vertical axis page
// PAGE into the x or y axis of G (start, step, major and minor divisions)
// and into TITLE, HEIGHT and OFFSET, the sizes from the inch fields with
// INCHES, else from the centimetre fields, the other unit's fields then
// rewritten. The axis's length per division is left to the caller.
void GetAxisPageX(int PAGE, bool INCHES, GraphFrame& G, FixedText<40>& TITLE, REAL& HEIGHT, REAL& OFFSET);
void GetAxisPageY(int PAGE, bool INCHES, GraphFrame& G, FixedText<40>& TITLE, REAL& HEIGHT, REAL& OFFSET);
// The easting (178) and northing (177) pages of the map dialog filled from
// MAPVIEW's x or y axis and the map's titles, heights and offsets in S, as
// the modal route shows them (start and step "(F11.1)", sizes "(F)"), and
// read back into them.
void PutMapAxisPageX(GraphFrame& MAPVIEW, Settings& S);
void PutMapAxisPageY(GraphFrame& MAPVIEW, Settings& S);
void GetMapAxisPageX(bool INCHES, GraphFrame& MAPVIEW, Settings& S);
void GetMapAxisPageY(bool INCHES, GraphFrame& MAPVIEW, Settings& S);
// The unit fields: with INCHES the inch fields of page PAGE (height and
// offset) or of dialog DIALOG (name height, and the Inches button chosen)
// enabled and the centimetre fields disabled; else the other way round.
void SetAxisPageUnits(int PAGE, bool INCHES);
void SetDialogUnits(int DIALOG, bool INCHES);

// Format of the start and step fields for an axis with step STEP: "(1PE11.3)"
// below 1e-5, "(F11.6)" below 0.01, "(F11.0)" above 1000, else "(F11.3)"
// (by magnitude).
const char* AxisValueFormat(REAL STEP);

}  // namespace korveld
