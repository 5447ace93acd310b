// The interaction part of the program's state, split by what each piece
// serves: the message being handled, the mouse (modes, drags, hover, press,
// rubber figures, digitising), the pop-up menu's pick, the vertex-insertion
// options, the dialogs' places and the editors' memories.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "app/RubberFigures.h"
#include "dialogs/EditorMemory.h"
#include "display/LineProjection.h"
#include "display/ProfileReadouts.h"
#include "display/SectionPane.h"
#include "kit/Kit.h"

#include <cstdint>
#include <vector>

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
  // Picks of the modes the pop-up commands start.
  INTEGER ILEADVERT = 0;                  // leader of the followers mode
  INTEGER ISPLITBODY = 0, ISPLITVERT = 0; // body and first vertex of a split
  INTEGER IPAIRVERT = 0;                  // first vertex of a pair (the follower)
};

// The path clicked on the map in polygon mode.
struct PolygonTrace {
  TraceBuffer TRACE;            // page positions recorded along the drawn segments
  std::vector<INTEGER> IX, IY;  // the clicked points, window units (the last is the last polygon point)
  INTEGER IXRUB = 0, IYRUB = 0; // free end of the rubber line from the last point
};

// What the plot label routines keep between mouse messages.
struct LabelMouseState {
  // The label under the pointer (0 none), whether its handle is the arrow
  // tip, the handle code and the frame of its pane, as testlab left them.
  INTEGER ILABHOV = 0;
  bool LTIPHOV = false;
  INTEGER IHANDLE = 0;
  GraphFrame LabelPane{};
  // The label drawn highlighted (0 none) and its pane.
  INTEGER LASTLAB = 0;
  GraphFrame LastLabelPane{};
  // The hover taken at the last press.
  INTEGER ILABPRESS = 0;
  bool LTIPPRESS = false;
  INTEGER IHANDLEPRESS = 0;
  GraphFrame PressPane{};
  // The dragged label has no arrow: its tip follows its box.
  bool LNOARROW = false;
};

// The mode the mouse is in: none, one of the five pick modes of the profile
// window (while one is on, the other windows take no key, menu or mouse
// message), or the map's polygon point-and-click mode. Zoom and line
// projection are settings (LZOOM, LPOLYLINE), not modes.
enum class Mode : std::uint8_t {
  NONE,
  LPAIRMODE,    // locking pairs: the next click picks the vertex that will follow
  LPAIRLINE,    // locking pairs: a rubber line runs from that vertex until its leader is picked
  LFOLLOWMODE,  // clicks pick the followers of the chosen leader
  LLEADMODE,    // the next click picks the leader of the picked vertex
  LDIGMODE,     // clicks digitise a new body or layer
  LSPLIT,       // the next release splits the picked body
  LPOLYPICK,    // map: polygon point and click
};

// The drag the mouse runs. LDRAGROT turns a body about its pivot; it is
// armed at the press and turns only once the button has been held
// (PointerState::LTURNING).
enum class Drag : std::uint8_t { NONE, LDRAGVERT, LDRAGEDGE, LDRAGBODY, LDRAGROT, LDRAGPIVOT, LLABELDRAG };

// The message being handled and the outcome of the last dialog or file
// operation.
struct CommandMessage {
  KitMessage MAINMSG;
  int IMSGTYPE = 0;
  INTEGER IMSGWIN = 0;
  bool LCANCEL = false;    // cancel/error result of the last dialog or file operation
  bool quit = false;       // the exit sequence ran: the loop ends
};

// What the mouse is doing: rubber figures and pointer positions, the one
// current mode and drag, what lies under the pointer, what the last press
// armed, the plot label under the mouse, the read-outs and the body being
// digitised.
struct PointerState {
  // --- rubber figures and pointer positions ---------------------------------------
  RubberFigures rubber;
  INTEGER NXANCHOR = 0, NYANCHOR = 0;  // last press
  INTEGER IXEND = 0, IYEND = 0;        // moving end of the box or line
  INTEGER IXCUR = 0, IYCUR = 0;        // last key press or move
  INTEGER IHILITE = 0;                 // profile highlighted on the map as nearest the pointer
  PolygonTrace POLY;                   // the path of the polygon mode (shown while LTRACESHOWN)

  // --- mode and drag ----------------------------------------------------------------------
  Mode mode = Mode::NONE;
  Drag drag = Drag::NONE;
  bool LTURNING = false;   // an LDRAGROT drag turns the body (the button has been held)
  bool LPIVOTROT = false;  // the pivot moves along while a body rotates

  // True while a pick mode of the profile window waits for clicks.
  bool pickModeOn() const { return mode != Mode::NONE && mode != Mode::LPOLYPICK; }
  // True while a drag moves the model (vertex, edge, body or pivot).
  bool modelDragRunning() const {
    return drag == Drag::LDRAGVERT || drag == Drag::LDRAGEDGE || bodyDragRunning() || drag == Drag::LDRAGPIVOT;
  }
  // True while a body is translated, or turned once the button has been held.
  bool bodyDragRunning() const { return drag == Drag::LDRAGBODY || (drag == Drag::LDRAGROT && LTURNING); }
  // Ends mode M when it is the current one.
  void endMode(Mode m) {
    if (mode == m) mode = Mode::NONE;
  }
  // Ends drag D when it is the current one.
  void endDrag(Drag d) {
    if (drag != d) return;
    drag = Drag::NONE;
    LTURNING = false;
  }

  // --- under the pointer, the last press, the label mouse, the read-outs --------------
  HoverState HOV;
  PressState PRESS;
  LabelMouseState LAB;
  StatusReadout READOUT;  // what the read-outs last wrote into status parts 3 to 5

  // --- the body or layer being digitised ----------------------------------------------
  DigitizeBuffer DIG;

  // The section's view of the drag and digitising state, for the redraws.
  SectionEditState editState() const {
    SectionEditState E;
    E.LDRAGVERT = drag == Drag::LDRAGVERT;
    E.LDRAGBODY = bodyDragRunning();
    E.LDRAGEDGE = drag == Drag::LDRAGEDGE;
    E.LDRAGPIVOT = drag == Drag::LDRAGPIVOT;
    E.NDIG = DIG.NDIG;
    E.XDIG = DIG.XDIG.data();
    E.ZDIG = DIG.ZDIG.data();
    return E;
  }
};

// The vertex insertion options (dialog 121; IILLEGAL is a setting).
struct InsertOptions {
  INTEGER INSMODE = 1;
  bool LSNAP = false, LSNAPLOCK = false, LFREEX = false, LFREEZ = false;
};

// Where the dialogs are shown: the modeless editing dialogs
// (app/ModelessDialogs.h) and the places the modal ones keep between
// showings.
struct DialogPlaces {
  INTEGER IMODELESS = 0;                // the modeless dialog shown, 0 none
  INTEGER IDLGX = -1, IDLGY = -1;       // where the next one is shown (-1: kit default)
  bool LINSDLG = false;                 // dialog 121 is loaded
  bool LFOLDLG = false;                 // the followers prompt is loaded
  bool LPAIRDLG = false;                // the pairs prompt is loaded
  DialogPlace BACKGROUNDPLACE, GEOMETRYPLACE, COLOURSPLACE, FILLPLACE;
  DialogPlace CHECKPLACE;     // the model check's two problem dialogs
  DialogPlace PROGRESSPLACE;  // the inversion's progress dialog
};

// What the grid editors and the noise questions keep between uses.
struct EditorMemories {
  GridEditorMemory BODYEDITOR, DATAEDITOR, PARAMSEDITOR, REGIONALEDITOR;
  REAL NOISEPCT = 0;              // last noise percentage entered
  std::int16_t TRANSFERSEED = 0;  // the seed of Transfer Synthetic to Data's noise
  std::int16_t EXPORTSEED = 0;    // the seed of the flat ASCII exports' noise
};

// The interaction part of the program's state, made of the parts above and
// what the last pop-up menu was opened on (PICK). A routine takes the part
// it reads or writes; the whole part's fields are reached by their own names.
struct Interaction : CommandMessage, PointerState, InsertOptions, DialogPlaces, EditorMemories {
  PickState PICK;
};

}  // namespace korveld
