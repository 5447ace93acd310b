// Everything the main program keeps for the whole run, in one record owned by
// KorveldMain: the database with its file, the working profile, the map
// frame and the zoom copies, the settings, the state of the message loop
// (message, modes, rubber figures), the mouse state (hover, press, drags,
// picks), the digitising buffer and the model copies and clipboards. The
// handlers of the shell take it by reference.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "dbfile/ProfileDatabase.h"
#include "display/ScatterSet.h"
#include "display/SectionPane.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "store/FixedArray1.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <string>

#include <unistd.h>

namespace korveld {

// Identifiers the shell uses for its own windows and dialogs.
inline constexpr INTEGER HINTDLG = 101;        // load identifier of the hint panel
inline constexpr INTEGER SELECTOR_DLG = 186;   // the profile selector
inline constexpr INTEGER SELECTOR_LIST = 1289; // its drop-down list
inline constexpr int MAXDIG = 1000;            // vertices a digitised body may hold

// The debug log's file, closed with the record that owns it.
struct DebugLog {
  int fd = -1;
  DebugLog() = default;
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  ~DebugLog() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Copies of the working profile's six pane frames (View > Last Zoom).
struct PaneZoom {
  FixedArray1<GraphFrame, 2> SAXES{};  // data panes
  FixedArray1<GraphFrame, 2> MAXES{};  // the carried pair
  FixedArray1<GraphFrame, 2> EAXES{};  // section panes
};

// The body or layer being digitised.
struct DigitizeBuffer {
  Array1<REAL> XDIG{MAXDIG};
  Array1<REAL> ZDIG{MAXDIG};
  Array1<INTEGER> LOCKDIG{MAXDIG};
  Array1<LogicalWord> LFREEXDIG{MAXDIG};
  Array1<LogicalWord> LFREEZDIG{MAXDIG};
  INTEGER NDIG = 0;
  bool DIGLAYER = false;  // a layer, not a body
  REAL DIGPROP = 0;       // its property
};

// What lies under the pointer in the profile window, left by the read-outs.
struct HoverState {
  INTEGER IBODYHOV = -1;  // body of the nearest vertex or pivot; 0 topography; -1 none
  INTEGER IVERTHOV = 0;
  INTEGER IVOFFHOV = 0;
  INTEGER IEDGEBODY = 0, IEDGEVERT = 0;
  INTEGER IREGION = -1;   // body holding the pointer; 0 background; < 0 outside
  INTEGER IPIVOTHOV = 0;
  REAL PROPHOV = 0;
  INTEGER IPANE = 0;      // pane under the pointer
  INTEGER ISTATHOV = 0;   // station under the pointer (data pane)
};

// What a mouse press armed.
struct PressState {
  INTEGER TPRESS = 0;     // time of the press, milliseconds
  INTEGER IPRESSWIN = -1; // window of the press
  INTEGER IPRESSBUTTON = 0;
  bool LBUTTONDOWN = false;
  INTEGER IPRESSBODY = -1;
  bool LSECTVERT = false;
  INTEGER IDRAGVERT = 0, IDRAGBODY = 0;
  INTEGER IEDGEV1 = 0, IEDGEV2 = 0;
  bool LDRAGLEADER = false, LLEADS = false, LFOLLOWS = false;
};

// What the last pop-up menu was opened on, read by the commands.
struct PickState {
  INTEGER IPICKPROF = 0;  // profile under the pointer on the map
  INTEGER IACTPROF = 0;   // profile Delete or Rename Profile acts on
  INTEGER IPICKBODY = 0, IPICKVERT = 0, IPICKVERT2 = 0;
  REAL XPICK = 0, ZPICK = 0;
  REAL XPIVPICK = 0, ZPIVPICK = 0;
  INTEGER IPICKSTAT = 0;
  INTEGER IPICKLABEL = 0;
  REAL XBOX1 = 0, ZBOX1 = 0, XBOX2 = 0, ZBOX2 = 0;
};

// The inducing field and the regional field kept by Copy for Paste.
struct FieldClipboard {
  bool filled = false;
  REAL FIELD = 0, FINC = 0, FDEC = 0;
};
struct RegionalClipboard {
  bool filled = false;
  FixedArray1<REAL, 5> REGX{}, REGY{};
  INTEGER NREG = 0;
};

struct AppState {
  // --- the database and the current profile -------------------------------
  ProfileList PL;
  DatabaseFile DB;         // its file, the title of the last read or save, the hooks
  Profile WP;              // the working profile (copy of element ICURPROF)
  INTEGER ICURPROF = 0;    // current profile, 0 none
  FixedText<8> CXUNIT, CZUNIT;  // unit words of the current profile
  FixedText<6> PROPWORD{"dens: "};
  ScatterSet SC;           // scattered points of the last scatter import
  std::string FILEPATH;    // path handed to the file operations
  INTEGER NREGSKIP = 0;    // lines to skip of the regional import, kept for the run
  bool databaseReplaced = false;  // a read began replacing the database (set by its hook)

  // --- views ----------------------------------------------------------------
  GraphFrame MapView{};
  GraphFrame LastZoomMapView{};
  PaneZoom LastZoomPanes;
  FixedArray1<GraphFrame, 2> ProfileView{};  // edited by the profile View Properties

  // --- settings and placements ------------------------------------------------
  Settings S;
  INTEGER MAINFRAMEH = 0;  // map window height minus its client height
  INTEGER TOOLBARH = 0;    // profile window height minus its client height (0: not measured)

  // --- windows and dialogs ------------------------------------------------------
  INTEGER IWINPROF = 0;    // profile window: > 0 open, 0 never opened, -1 closed
  INTEGER ISELDLG = 0;     // shown selector (186), 0 hidden
  bool LHINTSHOWN = false;
  bool LVIEWPROPS = false; // a View Properties dialog is open
  INTEGER IVPWIN = 0;      // for which window (0 map)

  // --- the message being handled --------------------------------------------------
  KitMessage MAINMSG;
  int IMSGTYPE = 0;
  INTEGER IMSGWIN = 0;
  bool LCANCEL = false;    // cancel/error result of the last dialog or file operation
  bool quit = false;       // the exit sequence ran: the loop ends

  // --- rubber figures --------------------------------------------------------------
  bool LRUBBERBOX = false, LRUBBERLINE = false, LTRACESHOWN = false;
  INTEGER NXANCHOR = 0, NYANCHOR = 0;  // last press
  INTEGER IXEND = 0, IYEND = 0;        // moving end of the box or line
  INTEGER IXCUR = 0, IYCUR = 0;        // last key press or move
  INTEGER IHILITE = 0;                 // profile highlighted on the map as nearest the pointer

  // --- modes (LZOOM and LPOLYLINE are settings) -----------------------------------------
  bool LPAIRMODE = false, LFOLLOWMODE = false, LLEADMODE = false, LDIGMODE = false, LSPLIT = false;
  bool LPAIRLINE = false;
  bool LPOLYPICK = false;
  bool LDRAGVERT = false, LDRAGEDGE = false, LDRAGBODY = false, LDRAGPIVOT = false, LDRAGROT = false;
  bool LLABELDRAG = false;
  bool LPIVOTROT = false;  // the pivot moves along while a body rotates

  // True while a pick mode of the profile window waits for clicks.
  bool pickModeOn() const { return LPAIRMODE || LSPLIT || LFOLLOWMODE || LLEADMODE || LDIGMODE; }

  // --- vertex insertion options (dialog 121; IILLEGAL is a setting) ---------------------
  INTEGER INSMODE = 1;
  bool LSNAP = false, LSNAPLOCK = false, LFREEX = false, LFREEZ = false;
  DigitizeBuffer DIG;

  // --- mouse -------------------------------------------------------------------------
  HoverState HOV;
  PressState PRESS;
  PickState PICK;

  // --- model copies and clipboards ------------------------------------------------------
  Model ModelBackup, ModelUndo, ModelClipboard;
  bool modelClipboardFilled = false;
  FieldClipboard FieldClip;
  RegionalClipboard RegionalClip;
  REAL NOISEPCT = 0;       // last noise percentage entered

  // --- the debug log ("Korveld.dbg"), open for the run -------------------------------------
  DebugLog debugLog;

  // The section's view of the drag and digitising state, for the redraws.
  SectionEditState editState() const {
    SectionEditState E;
    E.LDRAGVERT = LDRAGVERT;
    E.LDRAGBODY = LDRAGBODY;
    E.LDRAGEDGE = LDRAGEDGE;
    E.LDRAGPIVOT = LDRAGPIVOT;
    E.NDIG = DIG.NDIG;
    E.XDIG = DIG.XDIG.data();
    E.ZDIG = DIG.ZDIG.data();
    return E;
  }
};

}  // namespace korveld
