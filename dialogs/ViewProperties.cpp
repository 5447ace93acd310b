#include "dialogs/ViewProperties.h"

#include "WBRKLib/AxisScales.h"
#include "display/MapView.h"
#include "display/ScatterSet.h"
#include "kit/DialogPlace.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <cmath>
#include <string>
#include <vector>

namespace korveld {

// Reading a page back (Apply, OK): start and step into the frame, the
// title, height and offset from the enabled unit's fields, the major and
// minor divisions. A step of 0 (or a field that holds no number) keeps the
// step the axis had; major divisions outside 1..500 and minor divisions
// below 0 keep theirs; a logarithmic axis keeps its start and step. Each
// edited axis then gets the length per division that keeps the axis as
// long on the page as it was when the dialog opened.
//
// Map pages edit MapView's x and y axes with the titles CLEAST and CLNORT,
// heights HIMAPH / HIMAPV and offsets OFFMAPH / OFFMAPV. Profile pages edit
// VIEW(1) (the data pane: x axis with CLPDIS, HIDATH, OFFDATH; y axis with
// the data type's title DATATITLE, HIDATV, OFFDATV) and VIEW(2)'s y axis
// (the section: CLELEV, HIMODV, OFFMODV); after reading, VIEW(2) takes
// VIEW(1)'s x axis. The name height is HICNAME, the line width LineWidth.

namespace {

enum Field {
  OK = 1,
  CANCEL = 2,
  APPLY = 1090,
  NAME_INCH = 1114,
  NAME_CM = 1115,
  UNIT_INCH = 1116,
  UNIT_CM = 1118,
  LINE_WIDTH = 1256,
  TITLE = 1091,
  HEIGHT_INCH = 1382,
  HEIGHT_CM = 1383,
  OFFSET_INCH = 1387,
  OFFSET_CM = 1386,
  MAJOR = 1093,
  MINOR = 1092,
  START = 1099,
  STEP = 1142,
};

constexpr REAL CM_PER_INCH = 2.54f;
constexpr int MAXDIV = 500;

// One axis page and what it edits.
struct Page {
  int id;
  const char* tab;
  GraphFrame* G;
  bool yAxis;
  FixedText<40>* title;
  REAL* height;
  REAL* offset;
};

// Working state kept for the run.
struct State {
  bool inches = false;
  // Where each dialog was left (-1: the kit's place, beside its window);
  // the map's and the profile's apart, each by its own window.
  DialogPlace map, profile;
  int lastField = 0, lastPage = 0;
  INTEGER divisions[3] = {};  // major divisions at set-up, by page
  REAL perDivision[3] = {};   // length per division at set-up, by page
} VP;

std::vector<Page> mapPages(GraphFrame& G, Settings& S) {
  return {{MAP_EASTING_PAGE, "Easting", &G, false, &S.CLEAST(), &S.HIMAPH, &S.OFFMAPH},
          {MAP_NORTHING_PAGE, "Northing", &G, true, &S.CLNORT(), &S.HIMAPV, &S.OFFMAPV}};
}

std::vector<Page> profilePages(FixedArray1<GraphFrame, 2>& V, Settings& S, FixedText<40>& dataTitle) {
  return {{203, "Distance", &V(1), false, &S.CLPDIS(), &S.HIDATH, &S.OFFDATH},
          {138, "Data", &V(1), true, &dataTitle, &S.HIDATV, &S.OFFDATV},
          {116, "Elevation", &V(2), true, &S.CLELEV(), &S.HIMODV, &S.OFFMODV}};
}

void takeLengths(const std::vector<Page>& pages) {
  for (std::size_t k = 0; k < pages.size() && k < 3; ++k) {
    VP.divisions[k] = pages[k].yAxis ? pages[k].G->NY : pages[k].G->NX;
    VP.perDivision[k] = pages[k].yAxis ? pages[k].G->YLEN : pages[k].G->XLEN;
  }
}

bool isNumber(REAL v) { return v != KitUndefinedReal && std::isfinite(v); }

// The unit fields of the dialog and its pages: the kept unit's enabled,
// the other's disabled.
void setUnits(int dialog, const std::vector<Page>& pages) {
  SetDialogUnits(dialog, VP.inches);
  for (const Page& p : pages) SetAxisPageUnits(p.id, VP.inches);
}

// Fills page P from its axis, START and STEP in FORMAT, heights and
// offsets in SIZES.
void putAxisPage(const Page& p, const char* format, const char* sizes) {
  const GraphFrame& G = *p.G;
  WDialogSelect(p.id);
  WDialogTitle(p.tab);
  WDialogPutReal(START, p.yAxis ? G.YMIN : G.XMIN, format);
  WDialogPutReal(STEP, p.yAxis ? G.YSTEP : G.XSTEP, format);
  WDialogPutString(TITLE, p.title->trimmedView());
  WDialogPutReal(HEIGHT_INCH, *p.height, sizes);
  WDialogPutReal(OFFSET_INCH, *p.offset, sizes);
  WDialogPutReal(HEIGHT_CM, *p.height * CM_PER_INCH, sizes);
  WDialogPutReal(OFFSET_CM, *p.offset * CM_PER_INCH, sizes);
  WDialogPutInteger(MAJOR, p.yAxis ? G.NY : G.NX);
  WDialogPutInteger(MINOR, p.yAxis ? G.NYMINOR : G.NXMINOR);
}

// The dialog's own fields: the name height in both units and the line width.
void putDialogFields(int dialog, const Settings& S) {
  WDialogSelect(dialog);
  WDialogPutReal(NAME_INCH, S.HICNAME, "(F)");
  WDialogPutReal(NAME_CM, S.HICNAME * CM_PER_INCH, "(F)");
  WDialogPutInteger(LINE_WIDTH, S.LineWidth);
}

// The dialogs of the main loop: start and step in the format their step's magnitude
// asks for.
void fill(int dialog, const std::vector<Page>& pages, const Settings& S) {
  putDialogFields(dialog, S);
  for (const Page& p : pages) {
    const REAL step = p.yAxis ? p.G->YSTEP : p.G->XSTEP;
    putAxisPage(p, AxisValueFormat(step), "");
  }
}

// Reads the enabled unit's field of a pair into VALUE (inches) and rewrites
// the other field; a field that holds no number keeps VALUE. A centimetre
// field the user left alone gives the inch field's value (the size as it
// was, or as converted from what was typed last), so that a size nobody
// changed comes back exactly, not through centimetres and back.
void readPair(bool inches, int inchField, int cmField, REAL& value) {
  REAL v = KitUndefinedReal;
  const bool typedCm = !inches && KitFieldEdited(cmField);
  WDialogGetReal(typedCm ? cmField : inchField, v);
  if (isNumber(v)) value = typedCm ? v / CM_PER_INCH : v;
  if (inches) WDialogPutReal(cmField, value * CM_PER_INCH);
  else WDialogPutReal(inchField, value);
}

// Reads axis page PAGE into the x axis (YAXIS false) or y axis of G, the
// title, height and offset; see GetAxisPageX.
void getAxisPage(int page, bool yAxis, bool inches, GraphFrame& G, FixedText<40>& title, REAL& height,
                 REAL& offset) {
  WDialogSelect(page);
  REAL& start = yAxis ? G.YMIN : G.XMIN;
  REAL& step = yAxis ? G.YSTEP : G.XSTEP;
  const bool logarithmic = yAxis ? G.YLOG : G.XLOG;
  if (!logarithmic && step != 0.0f) {
    REAL v = KitUndefinedReal;
    WDialogGetReal(START, v);
    if (isNumber(v)) start = v;
    v = KitUndefinedReal;
    WDialogGetReal(STEP, v);
    if (isNumber(v) && v != 0.0f) step = v;  // a step of 0 would make the axis endless
  }
  std::string text;
  WDialogGetString(TITLE, text);
  title = text;
  readPair(inches, HEIGHT_INCH, HEIGHT_CM, height);
  readPair(inches, OFFSET_INCH, OFFSET_CM, offset);
  int major = KitUndefinedInt, minor = KitUndefinedInt;
  WDialogGetInteger(MAJOR, major);
  WDialogGetInteger(MINOR, minor);
  if (major >= 1 && major <= MAXDIV) (yAxis ? G.NY : G.NX) = major;
  if (minor >= 0) (yAxis ? G.NYMINOR : G.NXMINOR) = minor;
}

// Converts the field left, in dialog DIALOG or its page PAGE. A field left
// as it was shown is not converted: its partner already shows the same size,
// and converting there and back could change it in the last digit.
void convert(int dialog, int page, int field) {
  auto across = [](int from, int to, REAL factor) {
    if (!KitFieldEdited(from)) return;
    REAL v = KitUndefinedReal;
    WDialogGetReal(from, v);
    if (isNumber(v)) WDialogPutReal(to, v * factor);
  };
  switch (field) {
    case NAME_INCH: WDialogSelect(dialog); across(NAME_INCH, NAME_CM, CM_PER_INCH); break;
    case NAME_CM: WDialogSelect(dialog); across(NAME_CM, NAME_INCH, 1.0f / CM_PER_INCH); break;
    case HEIGHT_INCH: if (page) { WDialogSelect(page); across(HEIGHT_INCH, HEIGHT_CM, CM_PER_INCH); } break;
    case HEIGHT_CM: if (page) { WDialogSelect(page); across(HEIGHT_CM, HEIGHT_INCH, 1.0f / CM_PER_INCH); } break;
    case OFFSET_INCH: if (page) { WDialogSelect(page); across(OFFSET_INCH, OFFSET_CM, CM_PER_INCH); } break;
    case OFFSET_CM: if (page) { WDialogSelect(page); across(OFFSET_CM, OFFSET_INCH, 1.0f / CM_PER_INCH); } break;
    default: break;
  }
}

void readUnit(int dialog) {
  int pos = VP.inches ? 1 : 2;
  WDialogSelect(dialog);
  WDialogGetRadioButton(UNIT_INCH, pos);
  VP.inches = pos == 1;
}

// Apply and OK, the dialog's own fields: the line width, the unit and the
// name height.
void readDialogFields(int dialog, Settings& S) {
  WDialogSelect(dialog);
  int width = S.LineWidth;
  WDialogGetInteger(LINE_WIDTH, width);
  if (width >= 1 && width <= MAX_LINE_WIDTH) S.LineWidth = width;
  readUnit(dialog);
  WDialogSelect(dialog);
  readPair(VP.inches, NAME_INCH, NAME_CM, S.HICNAME);
}

// After the pages are read: each axis gets the length per division that
// keeps it as long on the page as it was at set-up. An axis with the count of
// divisions it had at set-up gets its length per division of then (the
// length divided again could differ in its last digit).
void keepLengths(const std::vector<Page>& pages) {
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const Page& p = pages[k];
    GraphFrame& G = *p.G;
    const INTEGER n = p.yAxis ? G.NY : G.NX;
    // The axis length at set-up.
    const REAL length = k < 3 ? static_cast<REAL>(VP.divisions[k]) * VP.perDivision[k] : 0.0f;
    REAL& perDivision = p.yAxis ? G.YLEN : G.XLEN;
    if (k < 3 && n == VP.divisions[k] && length != 0.0f) perDivision = VP.perDivision[k];
    else if (n >= 1 && length != 0.0f) perDivision = length / static_cast<REAL>(n);
    FINDAS(G);
  }
}

// Apply and OK of the dialogs of the main loop: the dialog into the frames and
// settings.
void readAll(int dialog, const std::vector<Page>& pages, Settings& S) {
  readDialogFields(dialog, S);
  for (const Page& p : pages) {
    if (p.yAxis) GetAxisPageY(p.id, VP.inches, *p.G, *p.title, *p.height, *p.offset);
    else GetAxisPageX(p.id, VP.inches, *p.G, *p.title, *p.height, *p.offset);
  }
  keepLengths(pages);
}

// Field-changed messages stay on: the shell's other dialogs (the profile
// selector among them) need them for the whole run.
DialogPlace& placeOf(int dialog) { return dialog == MAP_VIEWPROPS_DLG ? VP.map : VP.profile; }

// Loads DIALOG owned by the window it edits: the map's by the map window
// whichever window was current, the profile's by the current (profile) window.
void load(int dialog) {
  if (dialog == MAP_VIEWPROPS_DLG) WDialogLoad(dialog, dialog, IWINMAP);
  else WDialogLoad(dialog);
}

void close(int dialog) {
  WDialogSelect(dialog);
  placeOf(dialog).remember();
  WDialogHide();
  WDialogUnload();
}

void setUp(int dialog, const std::vector<Page>& pages, const Settings& S, bool& LVIEWPROPS) {
  takeLengths(pages);
  load(dialog);
  fill(dialog, pages, S);
  // The unit fields are switched before the dialog shows, so that the
  // focus starts on an enabled field.
  setUnits(dialog, pages);
  WDialogSelect(dialog);
  WDialogShow(placeOf(dialog).x, placeOf(dialog).y, 0, 3);  // every other window disabled; the main loop routes its messages
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);
  VP.lastField = 0;
  VP.lastPage = 0;
  LVIEWPROPS = true;
}

// A field-changed message: the field left (or the last one entered) is
// converted; the unit buttons switch the unit fields.
void fieldChanged(int dialog, const std::vector<Page>& pages, const KitMessage& MSG) {
  const int field = MSG.VALUE1 != 0 ? MSG.VALUE1 : VP.lastField;
  const int page = MSG.VALUE1 != 0 ? MSG.VALUE4 : VP.lastPage;
  convert(dialog, page, field);
  if (MSG.VALUE2 == UNIT_INCH || MSG.VALUE2 == UNIT_CM || field == UNIT_INCH || field == UNIT_CM) {
    readUnit(dialog);
    setUnits(dialog, pages);
  }
  VP.lastField = MSG.VALUE2;
  VP.lastPage = MSG.VALUE4;
}

bool check(int dialog, int ITYPE, const KitMessage& MSG, const std::vector<Page>& pages, Settings& S,
           bool& LVIEWPROPS, bool& LCANCEL) {
  if (MSG.WIN != dialog) return false;
  LCANCEL = true;
  if (ITYPE == KitFieldChanged) {
    fieldChanged(dialog, pages, MSG);
    return true;
  }
  if (ITYPE != KitPushButton) return true;
  switch (MSG.VALUE1) {
    case APPLY:
    case OK:
      LCANCEL = false;
      readAll(dialog, pages, S);
      if (MSG.VALUE1 == OK) {
        close(dialog);
        LVIEWPROPS = false;
      }
      break;
    case CANCEL:
      close(dialog);
      LVIEWPROPS = false;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

const char* AxisValueFormat(REAL STEP) {
  const REAL a = std::fabs(STEP);
  if (a < 1.0e-5f) return "(1PE11.3)";
  if (a < 0.01f) return "(F11.6)";
  if (a > 1000.0f) return "(F11.0)";
  return "(F11.3)";
}

void GetAxisPageX(int PAGE, bool INCHES, GraphFrame& G, FixedText<40>& TITLE, REAL& HEIGHT, REAL& OFFSET) {
  getAxisPage(PAGE, false, INCHES, G, TITLE, HEIGHT, OFFSET);
}

void GetAxisPageY(int PAGE, bool INCHES, GraphFrame& G, FixedText<40>& TITLE, REAL& HEIGHT, REAL& OFFSET) {
  getAxisPage(PAGE, true, INCHES, G, TITLE, HEIGHT, OFFSET);
}

void PutMapAxisPageX(GraphFrame& MAPVIEW, Settings& S) {
  putAxisPage(mapPages(MAPVIEW, S)[0], "(F11.1)", "(F)");
}

void PutMapAxisPageY(GraphFrame& MAPVIEW, Settings& S) {
  putAxisPage(mapPages(MAPVIEW, S)[1], "(F11.1)", "(F)");
}

void GetMapAxisPageX(bool INCHES, GraphFrame& MAPVIEW, Settings& S) {
  GetAxisPageX(MAP_EASTING_PAGE, INCHES, MAPVIEW, S.CLEAST(), S.HIMAPH, S.OFFMAPH);
}

void GetMapAxisPageY(bool INCHES, GraphFrame& MAPVIEW, Settings& S) {
  GetAxisPageY(MAP_NORTHING_PAGE, INCHES, MAPVIEW, S.CLNORT(), S.HIMAPV, S.OFFMAPV);
}

void SetAxisPageUnits(int PAGE, bool INCHES) {
  WDialogSelect(PAGE);
  WDialogFieldState(HEIGHT_INCH, INCHES ? 1 : 0);
  WDialogFieldState(OFFSET_INCH, INCHES ? 1 : 0);
  WDialogFieldState(HEIGHT_CM, INCHES ? 0 : 1);
  WDialogFieldState(OFFSET_CM, INCHES ? 0 : 1);
}

void SetDialogUnits(int DIALOG, bool INCHES) {
  WDialogSelect(DIALOG);
  WDialogFieldState(NAME_INCH, INCHES ? 1 : 0);
  WDialogFieldState(NAME_CM, INCHES ? 0 : 1);
  WDialogPutRadioButton(INCHES ? UNIT_INCH : UNIT_CM);
}

void ViewPropSetupMap(GraphFrame& MAPVIEW, Settings& S, bool& LVIEWPROPS) {
  setUp(MAP_VIEWPROPS_DLG, mapPages(MAPVIEW, S), S, LVIEWPROPS);
}

bool ViewPropCheckMap(int ITYPE, const KitMessage& MSG, GraphFrame& MAPVIEW, Settings& S, bool& LVIEWPROPS,
                      bool& LCANCEL) {
  return check(MAP_VIEWPROPS_DLG, ITYPE, MSG, mapPages(MAPVIEW, S), S, LVIEWPROPS, LCANCEL);
}

void ViewPropSetup3(FixedArray1<GraphFrame, 2>& VIEW, Settings& S, FixedText<40>& DATATITLE, bool& LVIEWPROPS) {
  setUp(PROFILE_VIEWPROPS_DLG, profilePages(VIEW, S, DATATITLE), S, LVIEWPROPS);
}

bool ViewPropCheck3(int ITYPE, const KitMessage& MSG, FixedArray1<GraphFrame, 2>& VIEW, Settings& S,
                    FixedText<40>& DATATITLE, bool& LVIEWPROPS, bool& LCANCEL) {
  const bool mine = check(PROFILE_VIEWPROPS_DLG, ITYPE, MSG, profilePages(VIEW, S, DATATITLE), S, LVIEWPROPS,
                          LCANCEL);
  if (mine && !LCANCEL) {
    COPYXAXIS(VIEW(2), VIEW(1));
    FINDAS(VIEW(2));
  }
  return mine;
}

void EditMapViewProps(ProfileList& PL, GraphFrame& MAPVIEW, const ScatterSet& SC, INTEGER ICURPROF, Settings& S,
                      bool& LCANCEL) {
  const int dialog = MAP_VIEWPROPS_DLG;
  GraphFrame backup = MAPVIEW;
  const std::vector<Page> pages = mapPages(MAPVIEW, S);
  takeLengths(pages);
  load(dialog);
  putDialogFields(dialog, S);
  PutMapAxisPageY(MAPVIEW, S);
  PutMapAxisPageX(MAPVIEW, S);
  setUnits(dialog, pages);
  WDialogSelect(dialog);
  WDialogFieldState(APPLY, 0);
  WDialogShow(VP.map.x, VP.map.y, 0, 3);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitPushButton, 1);
  VP.lastField = 0;
  VP.lastPage = 0;

  auto redraw = [&] {
    KitSelectWindow(0);
    DrawMapView(PL, MAPVIEW, SC, ICURPROF, S);
  };
  auto readMapDialog = [&] {
    readDialogFields(dialog, S);
    GetMapAxisPageX(VP.inches, MAPVIEW, S);
    GetMapAxisPageY(VP.inches, MAPVIEW, S);
    keepLengths(pages);
  };
  LCANCEL = true;
  for (;;) {
    int itype = KitNoMessage;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitNoMessage) {  // no message source left: as Cancel
      MAPVIEW = backup;
      break;
    }
    if (itype == KitExpose && msg.WIN == 0) {
      redraw();
      continue;
    }
    if (msg.WIN != dialog) continue;
    if (itype == KitFieldChanged) {
      const int field = msg.VALUE1 != 0 ? msg.VALUE1 : VP.lastField;
      const int page = msg.VALUE1 != 0 ? msg.VALUE4 : VP.lastPage;
      fieldChanged(dialog, pages, msg);
      if (field == LINE_WIDTH) {
        int width = S.LineWidth;
        WDialogSelect(dialog);
        WDialogGetInteger(LINE_WIDTH, width);
        if (width >= 1 && width <= MAX_LINE_WIDTH) S.LineWidth = width;
      } else if (field == TITLE && page != 0) {
        for (const Page& p : pages)
          if (p.id == page) {
            std::string title;
            WDialogSelect(page);
            WDialogGetString(TITLE, title);
            *p.title = title;
          }
      }
      // Any value left (not a mere move of the focus) gives Apply something to do.
      if (field != 0 && field != OK && field != CANCEL && field != APPLY) {
        WDialogSelect(dialog);
        WDialogFieldState(APPLY, 1);
      }
    } else if (itype == KitPushButton && msg.VALUE1 == APPLY) {
      readMapDialog();
      redraw();
      WDialogSelect(dialog);
      WDialogSetField(OK);
      WDialogFieldState(APPLY, 0);
      backup = MAPVIEW;
    } else if (itype == KitPushButton && msg.VALUE1 == OK) {
      readMapDialog();
      redraw();
      LCANCEL = false;
      break;
    } else if (itype == KitPushButton && msg.VALUE1 == CANCEL) {
      MAPVIEW = backup;
      break;
    }
  }
  close(dialog);
}

}  // namespace korveld
