// The program's settings and view switches: colours, text sizes, view and
// grid switches, print choices, import columns, axis titles and window
// placements. Every member starts with its value before the settings file is
// read; the main program owns the one instance, reads the settings file into
// it at start-up and writes it back at exit. The rest of the program reads
// it; the few dialogs and routines that change a setting (view properties,
// colours, colour-fill range, line projection) get it by reference.
//
// Names: variables keep the program's own names; settings without one are
// named after their settings-file key ("Easting Column=" -> EastingColumn).
// Keys marked "kept" feed nothing in this program: they are carried from the
// file to the file unchanged.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "store/FixedArray1.h"

#include <cmath>
#include <string_view>

namespace korveld {

// Entries of the axis-title table AXTITLE. The display uses entries 1, 2, 4,
// 5, 15 and 21-23; the settings file carries the entries that have a key
// ("CLRES=" ... "CLELEV=").
enum AxisTitle : int {
  AX_SUSC = 1,    // "Suscept. (cgs)"
  AX_DENS = 2,    // "Density (gm/cc)"
  AX_CLRES = 3,   // "CLRES="
  AX_CLELEV = 4,  // "CLELEV=": "Elevation (m)"
  AX_CLPDIS = 5,  // "CLPDIS=": "Profile Distance (m)"
  AX_CLEAST = 6,  // "CLEAST="
  AX_CLNORT = 7,  // "CLNORT="
  AX_CLSPACE = 8,
  AX_CLRESM = 9,
  AX_CLDEPT = 10,
  AX_CLTIME = 11,
  AX_CLPER = 12,
  AX_CLFREQ = 13,
  AX_CLVOLT = 14,
  AX_VLF = 15,    // "VLF In-Phase/Quadrature (%)"
  AX_CLPHAS = 16,
  AX_CLINQD = 17,
  AX_CLHITE = 18,
  AX_CLPFE = 19,
  AX_CLPFEM = 20,
  AX_MAG = 21,    // "Magnetics Data (nT)"
  AX_UGAL = 22,   // "Gravity Data (ugal)"
  AX_MGAL = 23,   // "Gravity Data (mgal)"
  AX_CLNSPC = 24,
  AX_COUNT = 24
};

// Ranges of the settings that the program computes with; a value read from
// the settings file outside its range gives the setting's default.
inline constexpr int PALETTE_COLOURS = 16;     // colour indices 0..15
inline constexpr INTEGER MAX_LINE_WIDTH = 100;  // "Line Width=": 1..100 tenths of a millimetre
inline constexpr INTEGER MIN_COLOR_GRID = 25;   // colour-fill raster: 25..2000 columns, 25..1500 rows
inline constexpr INTEGER MAX_COLOR_GRID_X = 2000;
inline constexpr INTEGER MAX_COLOR_GRID_Y = 1500;

struct Settings {
  // --- view switches --------------------------------------------------------
  bool LVIEWDATA = true;    // data pane shown (no key)
  bool LVIEWMODEL = true;   // model-section pane shown (no key)
  bool LVIEWREG = true;     // regional curve shown (no key; key R)
  bool LVIEWLOCK = false;   // lock symbols shown (no key; key L)
  bool LVIEWFREE = true;    // "LVIEWFREE=": free-vertex boxes shown
  bool LVIEWVERT = true;    // "LVIEWVERT=": vertices shown
  bool LVIEWTOPO = false;   // "LVIEWTOPO=": topography points shown
  bool LVIEWPIVOT = false;  // "LVIEWPIVOT=": pivots shown
  bool LVLabels = false;    // "LVLabels=": plot labels shown and hit-tested
  bool LCOLFILL = true;     // "LCOLFILL=": bodies colour-filled
  bool LCALCDET = true;     // "LCALCDET=": recalculate when a dragged object is released
  bool LCALCMOVE = true;    // "LCALCMOVE=": recalculate while a vertex moves
  bool LREDTOBLUE = false;  // "LREDTOBLUE=": reversed colour-fill sequence
  bool LGRIDJPD = false;    // "LGRIDJPD=": major grid lines, data pane
  bool LGRIDNPD = false;    // "LGRIDNPD=": minor grid lines, data pane
  bool LGRIDJPM = false;    // "LGRIDJPM=": major grid lines, model section
  bool LGRIDNPM = false;    // "LGRIDNPM=": minor grid lines, model section
  bool LGRIDJMP = false;    // "LGRIDJMP=": major grid lines, map
  bool LGRIDNMP = false;    // "LGRIDNMP=": minor grid lines, map
  bool LZOOM = false;       // "LZOOM=": rubber-box zoom mode of both windows
  bool LPOLYLINE = false;   // "LPOLYLINE=": map line-projection mode
  INTEGER IILLEGAL = 0;     // "Illegal=": illegal new vertex: 1 (or 0) do not insert, 2 shorten the edge

  // --- colours (palette indices 0..15) --------------------------------------
  INTEGER K_GRID = 4;   // frames, axes and grid
  INTEGER K_DATA = 3;   // observed data
  INTEGER K_SYNT = 1;   // synthetic curve
  INTEGER K_PLIN = 9;   // profile lines on the map
  INTEGER K_PNTS = 4;   // station traces and scattered points
  INTEGER K_ELEV = 7;   // topography
  INTEGER K_LABL = 7;   // labels
  INTEGER K_BADB = 12;  // an illegal model
  INTEGER K_LOCK = 11;  // locks
  INTEGER K_FREE = 11;  // free vertices
  INTEGER K_SELP = 8;   // selected point
  INTEGER K_REG = 4;    // regional curve
  FixedArray1<INTEGER, 10> K_BODY{{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};  // body colours, used in turn

  // --- text heights and offsets (inches), line width, colour raster ----------
  REAL HICNAME = 0.27f;  // data-set name
  REAL HIDATV = 0.18f, HIDATH = 0.18f, HIMODV = 0.18f;
  REAL HIMODH = 0.18f;   // kept
  REAL OFFDATV = 0.0f, OFFDATH = 0.0f, OFFMODV = 0.0f;
  REAL OFFMODH = 0.0f;   // kept
  REAL OFFDATP = 0.0f;   // read, never written; nothing uses it
  REAL HIMAPV = 0.18f, HIMAPH = 0.18f;  // written only: every run starts here
  REAL OFFMAPV = 0.0f, OFFMAPH = 0.0f;  // written only
  INTEGER LineWidth = 2;     // "Line Width="
  INTEGER ColorGridX = 150;  // "Color Grid X=": colour-fill raster columns
  INTEGER ColorGridY = 75;   // "Color Grid Y=": colour-fill raster rows

  // --- axis titles (40 characters), by the entries above -----------------------
  FixedArray1<FixedText<40>, AX_COUNT> AXTITLE = defaultAxisTitles();
  FixedText<40>& CLEAST() { return AXTITLE(AX_CLEAST); }
  FixedText<40>& CLNORT() { return AXTITLE(AX_CLNORT); }
  FixedText<40>& CLPDIS() { return AXTITLE(AX_CLPDIS); }
  FixedText<40>& CLELEV() { return AXTITLE(AX_CLELEV); }
  const FixedText<40>& CLEAST() const { return AXTITLE(AX_CLEAST); }
  const FixedText<40>& CLNORT() const { return AXTITLE(AX_CLNORT); }
  const FixedText<40>& CLPDIS() const { return AXTITLE(AX_CLPDIS); }
  const FixedText<40>& CLELEV() const { return AXTITLE(AX_CLELEV); }

  // --- colour fill, print choices, line projection ----------------------------
  REAL FILLMIN = 0.0f;   // colour-fill range (no key)
  REAL FILLMAX = 5.0f;
  // The property kind the colour-fill range was set for: 1 densities, 2
  // susceptibilities, 0 none (the start-up range 0..5, or a range over
  // profiles of both kinds). A section of another kind gets the range fitted
  // to its model when drawn.
  INTEGER FILLKIND = 0;
  bool LPGRAPH = true;   // "LPGRAPH=": print the graph
  bool LPDATA = true;    // "LPDATA=": print the data listing
  bool LPREG = false;    // "LPREG=": print the regional listing
  bool LPBODS = false;   // "LPBODS=": print the body listing
  REAL GATHERPCT = 5.0f; // gather half-width of the line projection, % of the line (no key)
  INTEGER IDISTMODE = 0; // station distance of a projected profile: 1 easting, 2 northing, 3 along the line (no key; 0 before the first use)

  // --- import columns (words counted from 1; 0 = none) -------------------------
  INTEGER EastingColumn = 1;     // "Easting Column="
  INTEGER NorthingColumn = 2;    // "Northing Column="
  INTEGER ElevationColumn = 3;   // "Elevation Column="
  INTEGER PDistColumn = 4;       // "PDist Column="
  INTEGER DataColumn = 5;        // "Data Column="
  INTEGER ColumnIncrement = 0;   // "Column Increment="
  INTEGER FirstRow = 0;          // "First Row="
  INTEGER LastRow = 0;           // "Last Row="
  INTEGER EastingScatter = 1;    // "Easting Scatter="
  INTEGER NorthingScatter = 2;   // "Northing Scatter="
  INTEGER ElevationScatter = 3;  // "Elevation Scatter="
  INTEGER DataScatter = 4;       // "Data Scatter="
  INTEGER TopoScatter = 5;       // "Topo Scatter="
  INTEGER SpaceColumn = 1;       // "Space Column=" (regional import)
  INTEGER ModelResistColumn = 2; // "Model Resist Column=" (regional import)
  INTEGER TimeColumn = 2;        // "Time Column=" (column-text import)
  INTEGER Debug = 0;             // "Debug=": the kit's error-report mode, 0 silent

  // --- files --------------------------------------------------------------------
  FixedText<24> LASTFILE;  // "Last File=" as read: the database reloaded at start (blank)
  FixedText<24> CDBTITLE;  // the database name after the last complete read or save, written as "Last File="

  // --- window placements (screen pixels; state 0 minimised, 1 normal, 2 maximised, 3 hidden) ---
  // Those that depend on the screen size are set by setPlacementDefaults.
  INTEGER DialogX = 0, DialogY = -1;  // kept
  INTEGER WindowX = 0, WindowY = 3, WindowW = 0, WindowH = 0, WindowState = 1;
  INTEGER WellLogX = -1, WellLogY = -1, WellLogW = 0, WellLogH = 0, WellLogState = 1;  // kept
  INTEGER SoundingX = 0, SoundingY = 3, SoundingW = 0, SoundingH = 0, SoundingState = 1;  // kept
  INTEGER ProfLineX = 237, ProfLineY = 435, ProfLineW = 455, ProfLineH = 265, ProfLineState = 1;

  // Placement defaults for a screen of W by H pixels (rounded half away from
  // zero). The profile window takes 60% of the screen each way, large enough
  // for its text to be read, to the lower left of the map window.
  void setPlacementDefaults(int W, int H) {
    auto nint = [](double v) { return static_cast<INTEGER>(std::lround(v)); };
    WindowX = nint(0.5 * W);
    WindowY = 3;
    WindowW = nint(0.45 * W);
    WindowH = nint(0.5 * H);
    DialogX = nint(0.72 * W);
    DialogY = -1;
    WellLogW = nint(0.6 * W);
    WellLogH = nint(0.6 * H);
    SoundingX = WindowX;
    SoundingY = WindowY;
    SoundingW = WindowW;
    SoundingH = WindowH;
    ProfLineX = nint(0.05 * W);
    ProfLineY = nint(0.35 * H);
    ProfLineW = nint(0.6 * W);
    ProfLineH = nint(0.6 * H);
  }

  // --- kept settings of data kinds and choices this program does not use --------
  INTEGER SpacingColumn = 2, ResistivityColumn = 3, MNColumn = 3, CurrentColumn = 6;
  INTEGER DistanceColumn = 3;
  INTEGER FrequencyColumn = 1, InPhaseColumn = 2, QuadratureColumn = 4;
  INTEGER WellDepthColumn = 1, WellResistColumn = 3;
  bool LX1000 = false;
  INTEGER RhoErrorColumn = 4, PhaseErrorColumn = 6, IPDataColumn = 4;
  INTEGER VoltageColumn = 3;
  INTEGER IThkDpthElev = 1, IPctPpmUnit = 1;
  INTEGER BatchEquivalence = 1, BatchSmooth = 1;
  bool LEQUIV = false, LAYERED = false, LSMOOTH = false, LMODONDAT = false;
  bool LGRIDJD = false, LGRIDND = false, LGRIDJM = false, LGRIDNM = false;
  bool LDATALINE = false;
  bool LGRIDJL = false, LGRIDNL = false, LGRIDJC = false, LGRIDNC = false;
  bool XYZSurface = false, CSVOutput = false;
  bool BatchPlotData = true, BatchPlotModel = true, BatchPlotLayered = true;
  bool BatchPlotEquivalent = true, BatchPlotSmooth = true;
  bool BatchPlotGroup = false;
  // "Height Column=", "LBOSTICK=", "LREDLINE=" and "Batch Group=" are written
  // with fixed values and ignored when read; they hold no setting.

  static FixedArray1<FixedText<40>, AX_COUNT> defaultAxisTitles() {
    FixedArray1<FixedText<40>, AX_COUNT> t;
    auto set = [&t](int i, std::string_view s) { t(i) = s; };
    set(AX_SUSC, "Suscept. (cgs)");
    set(AX_DENS, "Density (gm/cc)");
    set(AX_CLRES, "Apparent Resistivity (ohm-m)");
    set(AX_CLELEV, "Elevation (m)");
    set(AX_CLPDIS, "Profile Distance (m)");
    set(AX_CLEAST, "Easting (m)");
    set(AX_CLNORT, "Northing (m)");
    set(AX_CLSPACE, "Spacing (m)");
    set(AX_CLRESM, "Resistivity (ohm-m)");
    set(AX_CLDEPT, "Depth (m)");
    set(AX_CLTIME, "Time (ms)");
    set(AX_CLPER, "Period (sec)");
    set(AX_CLFREQ, "Frequency (Hz)");
    set(AX_CLVOLT, "Received Voltage (nv/A-m**2)");
    set(AX_VLF, "VLF In-Phase/Quadrature (%)");
    set(AX_CLPHAS, "Phase (deg)");
    set(AX_CLINQD, "In-Phase & Quadrature (%)");
    set(AX_CLHITE, "Height (m)");
    set(AX_CLPFE, "IP Effect");
    set(AX_CLPFEM, "IP Effect");
    set(AX_MAG, "Magnetics Data (nT)");
    set(AX_UGAL, "Gravity Data (ugal)");
    set(AX_MGAL, "Gravity Data (mgal)");
    set(AX_CLNSPC, "n-Spacing");
    return t;
  }
};

}  // namespace korveld
