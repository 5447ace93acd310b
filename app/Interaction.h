// The interaction part of the program's state: the message being handled,
// the rubber figures, the pick modes and drags, what lies under the pointer
// (hover), what the last press armed, what the last pop-up menu was opened
// on (pick), the vertex-insertion options and the digitising buffer.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"
#include "display/SectionPane.h"
#include "kit/Kit.h"

namespace korveld {

inline constexpr int MAXDIG = 1000;  // vertices a digitised body may hold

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

struct Interaction {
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

  REAL NOISEPCT = 0;       // last noise percentage entered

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
