// Dialogs and their fields: the values live here, whatever backend shows them.
#include "kit/FortranFormat.h"
#include "kit/KitCore.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kit {

// Keeps every loaded dialog's field and grid-cell values in the shared kit state, apart from any
// backend, and exposes them through the W* and Kit* entry points. WDialogLoad builds a Dialog from
// a resource template and makes it current. Tab pages become dialogs of their own, linked through
// parent and pages. Nearly every later call acts on the current dialog through currentField or
// gridField, which report a kit error and do nothing when the dialog or field is missing. Setters
// update the stored state and then call changed, so a backend, if one exists, can redraw. Reals
// are stored as text together with a PutReal record, so a value read back unchanged returns
// exactly the float that was put, and acceptButton refuses an accepting button while any number
// field or cell of the dialog or its pages cannot be read.
FieldState* Dialog::field(int fid) {
  auto it = fields.find(fid);
  return it == fields.end() ? nullptr : &it->second;
}

// Looks a loaded dialog up by identifier in the shared state; nullptr when none, and find is used
// so a lookup never creates an entry.
Dialog* findDialog(int id) {
  auto& ds = state().dialogs;
  auto it = ds.find(id);
  return it == ds.end() ? nullptr : &it->second;
}

namespace {

// Strips only blanks and tabs, from both ends; other whitespace such as newlines stays.
std::string trimBoth(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return std::string(s);
}

// The dialog a message of D names, and the tab page it comes from.
void topAndPage(const Dialog& d, int& top, int& page) {
  // A tab page (nonzero parent) reports its parent as the window and its own id as the page; a top
  // dialog reports itself with page 0. Example: page 12 of dialog 5 gives top 5, page 12.
  top = d.parent ? d.parent : d.id;
  page = d.parent ? d.id : 0;
}

// Copies a field's starting values from its template and from the dialog template's per-field
// tables, all keyed by field id.
void initField(FieldState& f, const res::FieldTemplate& t, const res::DialogTemplate& dt) {
  f.t = &t;
  // A hidden template gives state 3 even when it is also disabled; disabled gives 0, otherwise 1.
  // firstNonNumber checks only fields in state 1.
  f.state = t.hidden ? 3 : t.disabled ? 0 : 1;
  f.entries = t.entries;
  // A field with entries starts with its first entry selected (1-based); without entries selected
  // is left as it was.
  if (!f.entries.empty()) f.selected = 1;
  // Check, radio, progress and trackbar fields take no text. A spin-integer field also takes the
  // number its template text reads as, and keeps its value when that text does not parse.
  switch (t.kind) {
    case res::FieldKind::Check:
    case res::FieldKind::Radio:
    case res::FieldKind::Progress:
    case res::FieldKind::TrackBar:
      break;
    case res::FieldKind::SpinInt: {
      int v = 0;
      if (parseInt(t.text, v)) f.value = v;
      f.text = t.text;
      break;
    }
    default:
      f.text = t.text;
  }
  auto c = dt.colours.find(t.id);
  if (c != dt.colours.end()) {
    f.coloured = true;
    f.colours = c->second;
  }
  if (auto r = dt.ranges.find(t.id); r != dt.ranges.end()) f.range = r->second;
  auto fmt = dt.formats.find(t.id);
  if (fmt != dt.formats.end()) f.format = fmt->second;
  // A grid's rows come from its grid table and its columns from a separate dialog template named
  // as its layout; when that layout is not in the library the grid gets rows but no columns.
  if (t.kind == res::FieldKind::Grid) {
    auto g = dt.grids.find(t.id);
    if (g != dt.grids.end()) {
      f.grid.rows = g->second.rows;
      if (const res::DialogTemplate* layout = res::library().dialog(g->second.layout)) f.grid.columns = layout->columns;
    }
  }
}

// Gives state to each field of nonzero id; fields with id 0 get none, so no call can address them.
Dialog makeDialog(int resource, int id, int owner, const res::DialogTemplate& t) {
  Dialog d;
  d.id = id;
  d.resource = resource;
  d.owner = owner;
  d.t = &t;
  d.title = t.title;
  for (const res::FieldTemplate& ft : t.fields)
    if (ft.id != 0) initField(d.fields[ft.id], ft, t);
  return d;
}

// Resolves state().currentDialog and reports an error under ROUTINE when it names no loaded
// dialog, as after WDialogSelect of an unknown id or after WDialogUnload.
Dialog* currentDialog(const char* routine) {
  Dialog* d = findDialog(state().currentDialog);
  if (!d) error(routine, "no current dialog");
  return d;
}

// The current dialog's field FID, or a silent kit error.
FieldState* currentField(const char* routine, int fid, Dialog** dialog = nullptr) {
  // DIALOG is only written on success, so callers start it at nullptr and test the returned field
  // instead.
  Dialog* d = currentDialog(routine);
  if (!d) return nullptr;
  FieldState* f = d->field(fid);
  if (!f) {
    error(routine, "the current dialog has no field " + std::to_string(fid));
    return nullptr;
  }
  if (dialog) *dialog = d;
  return f;
}

void changed(Dialog& d, int fid) {
  // Setters end here; without a backend only the stored values change and nothing is redrawn.
  if (backend()) backend()->fieldChanged(d, fid);
}

// Applies a field's range to a number that is put into it.
double clampToRange(const FieldState& f, double v) {
  // Each bound applies only when it is set. Example: range 1 to 3 turns 5 into 3 and -2 into 1.
  if (f.range.hasMin && v < f.range.min) v = f.range.min;
  if (f.range.hasMax && v > f.range.max) v = f.range.max;
  return v;
}

void unloadOne(int id) {
  Dialog* d = findDialog(id);
  if (!d) return;
  // Unknown ids are ignored. The page ids are copied out and the pages removed from the state
  // first; then the backend is told, and the top dialog itself is erased last.
  for (int page : std::vector<int>(d->pages)) state().dialogs.erase(page);
  if (backend()) backend()->dialogUnload(*d);
  state().dialogs.erase(id);
}

}  // namespace

bool parseReal(const std::string& text, double& v) { return KitReadTypedReal(text, v); }

bool parseInt(const std::string& text, int& v) { return KitReadInt(text, v); }

std::string significantDigits(double v, int digits, bool plain) {
  // Rounded once: the exponent form gives the digits, and its exponent
  // (after rounding, so 9.9999999 to 7 digits counts as 10) says how many
  // decimals the plain form needs for the same digits.
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1).ptr;
  std::string text(buffer, end);
  std::string exponent = text.substr(text.find('e'));
  text.erase(text.find('e'));
  if (plain) {
    // Example: v 9.9999999, 7 digits, plain. Scientific gives "1.000000e+01", the exponent is 1,
    // and fixed with 7-1-1 = 5 decimals gives "10.00000", trimmed to "10". Not plain, it gives "1"
    // plus "e+01".
    const int e = std::atoi(exponent.c_str() + 1);
    // Decimals never go below zero, so 1234567 (exponent 6) gets 7-1-6 = 0 decimals and prints as
    // a whole number.
    end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, std::max(0, digits - 1 - e)).ptr;
    text.assign(buffer, end);
    exponent.clear();
  }
  // Trailing zeros of the decimals say nothing.
  if (text.find('.') != std::string::npos) {
    // Runs only when there is a point, so the zeros of a whole number such as "100" stay; a point
    // left bare at the end is dropped too.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text + exponent;
}

std::string freeFormReal(float v) {
  // Infinities and NaN are written by the kit's own free format rather than by to_chars.
  if (!std::isfinite(v)) return trimBoth(KitFormatReal("(F)", v));
  const float a = std::fabs(v);
  // Zero and magnitudes from 1e-5 up to, but not including, 1e7 try the plain form first; all
  // others go straight to the exponent form.
  if (a == 0.0f || (a >= 1.0e-5f && a < 1.0e7f)) {
    // Plain decimals while they take no more room than the exponent form
    // of seven digits can ("1.234568e-05"), so that a field as wide as that
    // shows every number whole.
    std::string plain = significantDigits(v, 7, true);
    // The sign is not counted. Example: 1.234567e-5 in plain form is "0.00001234567", 13
    // characters, so the exponent form "1.234567e-05" is used; 1e-5 gives "0.00001" and stays
    // plain.
    if (plain.size() - (v < 0 ? 1 : 0) <= 12) return plain;
  }
  return significantDigits(v, 7, false);
}

std::string formatReal(float v, const std::string& format) {
  // An empty or "(F)" format means free form.
  if (format.empty() || format == "(F)") return freeFormReal(v);
  const std::string text = KitFormatReal(format, static_cast<double>(v));
  // Asterisks mark a value too wide for the format. Non-finite values are shown as the format
  // writes them, asterisks or not.
  if (!std::isfinite(v) || text.find('*') == std::string::npos) return trimBoth(text);
  // Too wide: the field's asterisks give its width. One digit before the
  // point, a sign where negative, and four places for the exponent ("E+10";
  // a single-precision value never needs three digits) leave the rest to
  // decimals.
  const int width = static_cast<int>(text.size());
  // Example: 10 asterisks for a positive value leave 10-6 = 4 decimals, so "(1PE10.4)" writes one
  // digit, the point, four decimals and the four exponent places; a negative value gets 3
  // decimals.
  const int decimals = width - 6 - (v < 0 ? 1 : 0);
  // A width under 6 (7 when negative) cannot hold even one digit and an exponent, so free form is
  // used instead.
  if (decimals < 0) return freeFormReal(v);
  return trimBoth(KitFormatReal("(1PE" + std::to_string(width) + "." + std::to_string(decimals) + ")",
                                static_cast<double>(v)));
}

bool readReal(const std::string& text, const PutReal& put, float& v) {
  // While the text is still exactly what the program put, the stored float is returned without
  // parsing, so a value shown with few decimals reads back unrounded.
  if (put.held && text == put.text) {
    v = put.value;
    return true;
  }
  // Read as a single-precision number at once (no rounding through double
  // on the way). A number it cannot hold is read as a double: one too small
  // for it becomes the nearest value it holds (0 at the last), one too large
  // for it is no value (it would be infinite).
  if (KitReadReal(text, v)) return true;
  double d = 0;
  // The negated comparison also refuses NaN, since any comparison with NaN is false.
  if (!parseReal(text, d) || !(std::fabs(d) <= FLT_MAX)) return false;
  v = static_cast<float>(d);
  return true;
}

// Builds a KitFieldChanged message naming the top dialog and the page. LEFT, ENTERED and
// PACKEDCELL go into VALUE1 to VALUE3 unchanged, so a grid cell travels packed as KitPackGridCell
// packs it.
void postFieldChanged(const Dialog& d, int left, int entered, int packedCell) {
  KitMessage m;
  int top = 0, page = 0;
  topAndPage(d, top, page);
  m.WIN = top;
  m.VALUE1 = left;
  m.VALUE2 = entered;
  m.VALUE3 = packedCell;
  m.VALUE4 = page;
  m.TIME = nowMs();
  post(KitFieldChanged, m);
}

// A push-button message carries the top dialog and the button id; unlike a field change, it does
// not name the page.
void postButton(const Dialog& d, int button) {
  KitMessage m;
  int top = 0, page = 0;
  topAndPage(d, top, page);
  m.WIN = top;
  m.VALUE1 = button;
  m.TIME = nowMs();
  post(KitPushButton, m);
}

namespace {

bool numberKind(res::FieldKind k) {
  // The four field kinds that firstNonNumber checks as numbers through refusal.
  return k == res::FieldKind::Real || k == res::FieldKind::Int || k == res::FieldKind::SpinInt ||
         k == res::FieldKind::SpinReal;
}

// A label as a name: one line, no trailing colon.
std::string asName(std::string s) {
  // Example: a label "Mass:" followed by a tab becomes "Mass"; inner newlines become blanks, so a
  // two-line label reads as one line.
  for (char& c : s)
    if (c == '\n' || c == '\t') c = ' ';
  s = trimBoth(s);
  while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string shownText(const Dialog& d, const res::FieldTemplate& t) {
  if (t.id != 0) {
    auto it = d.fields.find(t.id);
    // Prefers the field's current text, so a static whose text the program replaced is named by
    // what it shows; an empty current text falls back to the template's.
    if (it != d.fields.end() && !it->second.text.empty()) return it->second.text;
  }
  return t.text;
}

// A bound of a range as the user would type it ("25", "0.001"); the largest
// single-precision value as its own shortest text ("3.4028235E+38"). An
// exponent is written "E+38", as every range message writes it.
std::string boundText(double v) {
  char buffer[64];
  // Only ±FLT_MAX is printed as a float, because as a double its shortest text would carry the
  // double's many digits. Other bounds use the shortest double text, so 0.001 stays "0.001".
  std::string text =
      std::fabs(v) == FLT_MAX
          ? std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v)).ptr)
          : std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
  if (const std::size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

// What a field of range R takes, in words: "a whole number from 1 to 3",
// "a number of 0.001 or more".
std::string wanted(bool integer, const res::Range& r) {
  // Example: integer with range 1 to 3 gives "a whole number from 1 to 3"; a minimum of 0.001
  // alone gives "a number of 0.001 or more"; no bounds gives just "a number".
  std::string s = integer ? "a whole number" : "a number";
  if (r.hasMin && r.hasMax) s += " from " + boundText(r.min) + " to " + boundText(r.max);
  else if (r.hasMin) s += " of " + boundText(r.min) + " or more";
  else if (r.hasMax) s += " of " + boundText(r.max) + " or less";
  return s;
}

// Range R closed where it is open by the largest single-precision values,
// which bound what a real field or cell holds.
res::Range singleRange(res::Range r) {
  if (!r.hasMin) r.min = -FLT_MAX;
  if (!r.hasMax) r.max = FLT_MAX;
  // Example: an open range reads in messages as -3.4028235E+38 to 3.4028235E+38, and a minimum of
  // 0 alone as 0 to 3.4028235E+38.
  r.hasMin = r.hasMax = true;
  return r;
}

// Whether TEXT is a number too large for single precision.
bool beyondSingle(const std::string& text) {
  double d = 0;
  float v = 0;
  // An empty PutReal makes readReal actually read the text. parseReal accepting what readReal
  // refuses happens, by readReal's fallback, only when the magnitude is not at most FLT_MAX.
  return parseReal(text, d) && !readReal(text, PutReal{}, v);
}

// Why TEXT is no number of the kind wanted; empty when it is one. A real
// too large for single precision is told the values a real holds.
std::string notANumber(const std::string& text, bool integer) {
  const std::string shown = trimBoth(text);
  // Blank or empty text is reported as missing rather than as a bad number.
  if (shown.empty()) return "a number is needed.";
  double v = 0;
  int n = 0;
  if (integer ? parseInt(shown, n) : parseReal(shown, v)) {
    // An integer passes on parsing alone; a real that parses must also fit single precision.
    if (integer || !beyondSingle(shown)) return {};
    return "\"" + shown + "\" is not " + wanted(false, singleRange({})) + ".";
  }
  // A whole-number field whose text fails as an integer but reads as a real is told that a whole
  // number is wanted.
  if (integer && parseReal(shown, v)) return "\"" + shown + "\" is not a whole number.";
  return "\"" + shown + "\" is not a number.";
}

// Why field F (whole numbers only when INTEGER) cannot be taken as it is;
// empty when it can. A field of no range says it as the cells of a grid do;
// one with a range names the range whatever is wrong.
std::string refusal(const FieldState& f, bool integer) {
  const res::Range& r = f.range;
  // With no bounds, a field still showing the text the program put is accepted without reading;
  // anything else goes to notANumber.
  if (!r.hasMin && !r.hasMax) return f.put.held && f.text == f.put.text ? std::string() : notANumber(f.text, integer);
  const std::string shown = trimBoth(f.text);
  // Example: integer range 1 to 3 with empty text gives "a whole number from 1 to 3 is needed."
  if (shown.empty()) return wanted(integer, r) + " is needed.";
  bool inside = false;
  if (integer) {
    int n = 0;
    // Text that does not parse as an int counts as outside; the int is compared with the double
    // bounds.
    inside = parseInt(shown, n) && !(r.hasMin && n < r.min) && !(r.hasMax && n > r.max);
  } else {
    // The value the field gives (the value put while it shows its text),
    // against the bounds as the single-precision values a field holds.
    float v = 0;
    // Comparing as floats keeps a maximum of 0.1 from refusing the float 0.1f the program put,
    // whose double value lies slightly above 0.1.
    inside = readReal(f.text, f.put, v) && std::isfinite(v) && !(r.hasMin && v < static_cast<float>(r.min)) &&
             !(r.hasMax && v > static_cast<float>(r.max));
  }
  if (inside) return {};
  // A real too large for single precision is told the values the field
  // holds, its open side bounded by the largest of them.
  if (!integer && beyondSingle(shown)) return "\"" + shown + "\" is not " + wanted(false, singleRange(r)) + ".";
  // Example: range 0 to 1 and text 1.5 give the message that "1.5" is not a number from 0 to 1.
  return "\"" + shown + "\" is not " + wanted(integer, r) + ".";
}

// Whether cell C still shows the text of the real value put in it.
bool heldAsPut(const GridCell& c) { return c.put.held && c.text == c.put.text; }

// Cell (COLUMN, ROW) of G as messages name it: "Gravity, row 3".
std::string cellName(const GridState& g, int column, int row) {
  // COLUMN is 1-based and must lie within columns, which callers check first. An empty heading
  // gives names such as "Column 2, row 3".
  std::string heading = asName(g.columns[static_cast<std::size_t>(column - 1)].heading);
  if (heading.empty()) heading = "Column " + std::to_string(column);
  return heading + ", row " + std::to_string(row);
}

// Why number cell C at (COLUMN, ROW) of G cannot be taken, named; empty when
// it can.
std::string cellRefusal(const GridState& g, int column, int row, const GridCell& c) {
  // The column's type decides whether a whole number is wanted; an empty result stays empty so
  // callers can test for acceptance.
  const std::string why = notANumber(c.text, g.columns[static_cast<std::size_t>(column - 1)].type == res::ColumnType::Int);
  return why.empty() ? why : cellName(g, column, row) + ": " + why;
}

bool firstNonNumber(Dialog& d, NonNumber& bad) {
  // Walks fields in template order and returns at the first refusal, so the message names the
  // earliest bad field. Fields with id 0, readonly or ownCheck fields, fields without state and
  // fields not in state 1 are skipped.
  if (!d.t) return false;
  for (const res::FieldTemplate& t : d.t->fields) {
    if (t.id == 0 || t.readonly || t.ownCheck) continue;
    FieldState* f = d.field(t.id);
    if (!f || f->state != 1) continue;
    if (numberKind(t.kind)) {
      const bool integer = t.kind == res::FieldKind::Int || t.kind == res::FieldKind::SpinInt;
      const std::string why = refusal(*f, integer);
      if (why.empty()) continue;
      // Column and row 0 mark a plain field; acceptButton reads a nonzero column as a grid cell.
      bad = {d.id, t.id, 0, 0, fieldName(d, t.id) + ": " + why};
      return true;
    }
    if (t.kind != res::FieldKind::Grid) continue;
    // Grid cells row by row; an empty cell is a missing value, not an error.
    const GridState& g = f->grid;
    const GridCell* worst = nullptr;
    std::pair<int, int> at{0, 0};
    for (const auto& [key, cell] : g.cells) {
      const auto [column, row] = key;
      // Cells lying beyond the current rows or columns are skipped rather than reported.
      if (column < 1 || column > static_cast<int>(g.columns.size()) || row < 1 || row > g.rows) continue;
      const res::ColumnType type = g.columns[static_cast<std::size_t>(column - 1)].type;
      if (type != res::ColumnType::Int && type != res::ColumnType::Real) continue;
      // A cell left as the program put it holds its value whatever it
      // shows, and costs no reading.
      if (heldAsPut(cell) || trimBoth(cell.text).empty() || notANumber(cell.text, type == res::ColumnType::Int).empty())
        continue;
      // Keys are (column, row), so comparing as (row, column) keeps the bad cell that comes first
      // row by row, whatever order the cells are visited in. Example: bad cells at column 3 row 1
      // and column 1 row 2 report column 3 row 1.
      if (!worst || std::make_pair(row, column) < std::make_pair(at.second, at.first)) {
        worst = &cell;
        at = key;
      }
    }
    if (!worst) continue;
    bad = {d.id, t.id, at.first, at.second, cellRefusal(g, at.first, at.second, *worst)};
    return true;
  }
  return false;
}

}  // namespace

std::string fieldName(const Dialog& d, int field) {
  // Falls back in turn to the template's name, its label, the text of the field just before it
  // when that is a static, a check box or readonly text, the text of the box it lies in, and
  // finally "Field N".
  if (!d.t) return "Field " + std::to_string(field);
  const auto& fs = d.t->fields;
  auto it = std::find_if(fs.begin(), fs.end(), [field](const res::FieldTemplate& t) { return t.id == field; });
  if (it == fs.end()) return "Field " + std::to_string(field);
  if (!it->name.empty()) return it->name;
  if (std::string n = asName(it->label); !n.empty()) return n;
  if (it != fs.begin()) {
    const res::FieldTemplate& before = *(it - 1);
    // Only labelling kinds count as the field before, so an edit box placed before this one never
    // names it.
    if (before.kind == res::FieldKind::Static || before.kind == res::FieldKind::Check ||
        (before.kind == res::FieldKind::Text && before.readonly))
      if (std::string n = asName(shownText(d, before)); !n.empty()) return n;
  }
  if (it->in != 0)
    if (const res::FieldTemplate* box = d.t->field(it->in))
      if (std::string n = asName(shownText(d, *box)); !n.empty()) return n;
  return "Field " + std::to_string(field);
}

bool findNonNumber(Dialog& d, NonNumber& bad) {
  // The top dialog is checked before its pages, and the pages in the order they were loaded.
  if (firstNonNumber(d, bad)) return true;
  for (int page : d.pages)
    if (Dialog* p = findDialog(page); p && firstNonNumber(*p, bad)) return true;
  return false;
}

bool acceptButton(Dialog& d, int button) {
  if (!d.t) return true;
  const res::FieldTemplate* b = d.t->field(button);
  // Only button 1 and buttons whose template marks them accept are checked; any other button is
  // accepted, as is any button of a dialog without a template.
  if (button != 1 && !(b && b->accept)) return true;
  NonNumber bad;
  if (!findNonNumber(d, bad)) return true;
  // Without a backend the button is still refused, just without a message or a focus change.
  if (Backend* be = backend()) {
    MessageBoxRequest box;
    box.icon = 3;
    box.message = bad.message;
    box.caption = d.title;
    be->messageBox(box);
    // The dialog holding the bad value may be a page, so it is looked up by the id recorded in
    // BAD.
    if (Dialog* holder = findDialog(bad.dialog)) {
      // For a grid cell, the current cell moves to it and the grid is redrawn before focus moves,
      // so the user lands on that cell.
      if (bad.column != 0) {
        GridState& g = holder->field(bad.field)->grid;
        g.currentColumn = bad.column;
        g.currentRow = bad.row;
        be->fieldChanged(*holder, bad.field);
      }
      holder->focus = bad.field;
      be->setFocusField(*holder, bad.field);
    }
  }
  return false;
}

void postCommand(int window, int command, int x, int y) {
  // A menu-select message from WINDOW carrying the command id and a position.
  KitMessage m;
  m.WIN = window;
  m.VALUE1 = command;
  m.X = x;
  m.Y = y;
  m.TIME = nowMs();
  post(KitMenuSelect, m);
}

}  // namespace kit

using kit::state;

// ---------------------------------------------------------------------------
// Loading, showing, hiding

void WDialogLoad(int resource) { WDialogLoad(resource, resource, state().currentWindow); }

void WDialogLoad(int resource, int identifier, int ownerWindow) {
  const kit::res::DialogTemplate* t = kit::res::library().dialog(resource);
  // Only templates of dialog kind load; anything else reports an error and leaves the current
  // dialog as it was.
  if (!t || t->kind != kit::res::DialogTemplate::Kind::Dialog) {
    kit::error("WDialogLoad", "no dialog resource " + std::to_string(resource));
    return;
  }
  // Loading an identifier again first unloads the old dialog and its pages, so values put earlier
  // are lost.
  kit::unloadOne(identifier);
  kit::Dialog d = kit::makeDialog(resource, identifier, ownerWindow, *t);
  // Tab pages are dialogs of their own, selected by their page number.
  for (const kit::res::FieldTemplate& f : t->fields) {
    // Each page loads under its resource number as its id; a missing page resource is reported and
    // skipped while the others still load.
    for (int page : f.pages) {
      const kit::res::DialogTemplate* pt = kit::res::library().dialog(page);
      if (!pt) {
        kit::error("WDialogLoad", "no page resource " + std::to_string(page));
        continue;
      }
      // A dialog already loaded under the page's number is replaced, even one loaded on its own.
      kit::unloadOne(page);
      kit::Dialog p = kit::makeDialog(page, page, ownerWindow, *pt);
      p.parent = identifier;
      state().dialogs[page] = std::move(p);
      d.pages.push_back(page);
    }
  }
  state().dialogs[identifier] = std::move(d);
  // The dialog becomes current only after all its pages are in place.
  state().currentDialog = identifier;
}

void WDialogSelect(int identifier) {
  if (!kit::findDialog(identifier)) {
    kit::error("WDialogSelect", "dialog " + std::to_string(identifier) + " is not loaded");
    state().currentDialog = 0;  // later field calls fail silently too
    return;
  }
  state().currentDialog = identifier;
}

void WDialogShow(int x, int y, int focusField, int type) {
  kit::Dialog* d = kit::currentDialog("WDialogShow");
  if (!d) return;
  // A call made while a page is current acts on its top dialog.
  if (d->parent) d = kit::findDialog(d->parent);  // showing a page shows its dialog
  if (!d) return;
  // Passing -1 for both keeps the previous position.
  if (x != -1 || y != -1) {
    d->x = x;
    d->y = y;
  }
  d->focus = focusField;
  d->showType = type;
  if (!kit::backend()) return;
  // Type 1 runs modally here; every other type is handed to the backend's dialogShow, which
  // returns at once.
  if (type == 1) {
    d->shown = true;
    const int id = d->id;
    // A button that takes the values while a number field holds none is
    // refused (kit::acceptButton says why) and the dialog goes on.
    int button = 0;
    // The modal run repeats each time acceptButton refuses the button. It ends on an accepted
    // button or when the dialog has been unloaded during the run, which shows up as the lookup by
    // id failing.
    for (;;) {
      button = kit::backend()->dialogRunModal(*d);
      d = kit::findDialog(id);
      if (!d || kit::acceptButton(*d, button)) break;
    }
    if (kit::Dialog* again = kit::findDialog(id)) again->shown = false;
    // The last button is stored even when the dialog was unloaded.
    state().lastModalButton = button;
  } else {
    d->shown = true;
    kit::backend()->dialogShow(*d, type);
  }
}

void WDialogHide() {
  kit::Dialog* d = kit::currentDialog("WDialogHide");
  if (!d) return;
  if (d->parent) d = kit::findDialog(d->parent);
  if (!d) return;
  // The backend is only asked to hide a dialog marked as shown; the flag is cleared either way.
  if (d->shown && kit::backend()) kit::backend()->dialogHide(*d);
  d->shown = false;
}

void WDialogUnload() {
  kit::Dialog* d = kit::currentDialog("WDialogUnload");
  if (!d) return;
  // Unloading while a page is current unloads the whole top dialog with all its pages.
  const int id = d->parent ? d->parent : d->id;
  kit::unloadOne(id);
  state().currentDialog = 0;
}

void WDialogTitle(std::string_view title) {
  kit::Dialog* d = kit::currentDialog("WDialogTitle");
  if (!d) return;
  // Only trailing blanks are removed; leading ones stay.
  std::string t(title);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  d->title = t;
  if (kit::backend()) kit::backend()->dialogTitle(*d);
}

void WDialogSetField(int field) {
  kit::Dialog* d = nullptr;
  if (!kit::currentField("WDialogSetField", field, &d)) return;
  d->focus = field;
  if (kit::backend()) kit::backend()->setFocusField(*d, field);
}

void WDialogFieldState(int field, int st) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogFieldState", field, &d);
  if (!f) return;
  // Only states 0 to 3 are taken; any other value leaves the field as it was.
  if (st < 0 || st > 3) {
    kit::error("WDialogFieldState", "unknown state");
    return;
  }
  f->state = st;
  kit::changed(*d, field);
}

// ---------------------------------------------------------------------------
// Field values

void WDialogPutReal(int field, float value, std::string_view format) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutReal", field, &d);
  if (!f) return;
  std::string fmt(format);
  // An explicit format also becomes the field's format for later calls that give none; an empty
  // field format means free form.
  if (fmt.empty() || fmt == "(F)") fmt = f->format;  // the field's own format, else the default
  else f->format = fmt;
  // The value is clamped to the field's range before formatting; example: 7.5 in a 0 to 5 field
  // shows as 5.
  const float v = static_cast<float>(kit::clampToRange(*f, value));
  f->text = kit::formatReal(v, fmt);
  // The float and the text just written are remembered together, so WDialogGetReal returns this
  // exact float until the text is edited.
  f->put.take(v, f->text);
  // Spin-integer and trackbar fields also get the value cut to an int, toward zero.
  if (f->t->kind == kit::res::FieldKind::SpinInt || f->t->kind == kit::res::FieldKind::TrackBar)
    f->value = static_cast<int>(v);
  kit::changed(*d, field);
}

void WDialogGetReal(int field, float& value) {
  kit::FieldState* f = kit::currentField("WDialogGetReal", field);
  if (!f) return;
  float v = 0;
  // Text that reads as no single-precision number gives KitUndefinedReal.
  value = kit::readReal(f->text, f->put, v) ? v : KitUndefinedReal;
}

bool KitFieldEdited(int field) {
  kit::FieldState* f = kit::currentField("KitFieldEdited", field);
  // A missing field counts as not edited. A field never given a real by the program, or given an
  // integer or string since, always counts as edited, having no put text to compare with.
  return f && !(f->put.held && f->text == f->put.text);
}

std::string KitFieldName(int field) {
  kit::Dialog* d = nullptr;
  if (!kit::currentField("KitFieldName", field, &d)) return {};
  return kit::fieldName(*d, field);
}

void WDialogPutInteger(int field, int value) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutInteger", field, &d);
  if (!f) return;
  // Clamping goes through double, and the field forgets any real put earlier, so reads parse the
  // new text.
  const int v = static_cast<int>(kit::clampToRange(*f, value));
  f->value = v;
  f->text = std::to_string(v);
  f->put = {};
  kit::changed(*d, field);
}

void WDialogRangeInteger(int field, int least, int most) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogRangeInteger", field, &d);
  if (!f) return;
  // Both bounds are set at once. The text already in the field is not clamped, but refusal checks
  // it against the new bounds when an accepting button is pressed.
  f->range = {true, true, static_cast<double>(least), static_cast<double>(most)};
  kit::changed(*d, field);
}

void WDialogGetInteger(int field, int& value) {
  kit::FieldState* f = kit::currentField("WDialogGetInteger", field);
  if (!f) return;
  int v = 0;
  // Text that does not parse as an int gives KitUndefinedInt.
  value = kit::parseInt(f->text, v) ? v : KitUndefinedInt;
}

void WDialogPutString(int field, std::string_view text) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutString", field, &d);
  if (!f) return;
  std::string t(text);
  // Single-line fields show the text without its trailing blanks.
  if (!f->t->multiline && f->t->kind != kit::res::FieldKind::Preview)
    while (!t.empty() && t.back() == ' ') t.pop_back();
  f->text = t;
  f->put = {};
  kit::changed(*d, field);
}

void WDialogGetString(int field, std::string& text) {
  kit::FieldState* f = kit::currentField("WDialogGetString", field);
  if (!f) return;
  // A list field gives its selected entry (1-based), or an empty string when no valid entry is
  // selected.
  if (f->t->kind == kit::res::FieldKind::List)
    text = (f->selected >= 1 && f->selected <= static_cast<int>(f->entries.size()))
               ? f->entries[static_cast<std::size_t>(f->selected - 1)]
               : std::string();
  else
    text = f->text;
}

void WDialogGetString(int field, char* text, int length) {
  std::string s;
  // A length of zero or less writes nothing.
  if (length <= 0) return;
  if (!kit::currentField("WDialogGetString", field)) return;
  WDialogGetString(field, s);
  // The buffer is filled to exactly LENGTH characters. Longer text is cut, shorter text is padded
  // with blanks, and no terminating null is written.
  const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(length));
  std::memcpy(text, s.data(), n);
  std::memset(text + n, ' ', static_cast<std::size_t>(length) - n);
}

void WDialogPutCheckBox(int field, int st) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutCheckBox", field, &d);
  if (!f) return;
  // Any nonzero state stores 1.
  f->value = st != 0 ? 1 : 0;
  kit::changed(*d, field);
}

void WDialogGetCheckBox(int field, int& st) {
  kit::FieldState* f = kit::currentField("WDialogGetCheckBox", field);
  if (f) st = f->value;
}

void WDialogPutRadioButton(int field) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutRadioButton", field, &d);
  if (!f) return;
  if (f->t->kind != kit::res::FieldKind::Radio) {
    kit::error("WDialogPutRadioButton", "not a radio button");
    return;
  }
  const int group = f->t->group;
  // Only radio buttons of the same group whose value differs are changed and redrawn: the chosen
  // one to 1, the rest to 0.
  for (auto& [fid, other] : d->fields) {
    if (other.t->kind == kit::res::FieldKind::Radio && other.t->group == group && other.value != (fid == field)) {
      other.value = fid == field ? 1 : 0;
      kit::changed(*d, fid);
    }
  }
}

void WDialogGetRadioButton(int firstField, int& position) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogGetRadioButton", firstField, &d);
  if (!f) return;
  // Position in file order within the group named by its first button.
  int pos = 0, n = 0;
  for (const kit::res::FieldTemplate& t : d->t->fields) {
    if (t.kind != kit::res::FieldKind::Radio || t.group != f->t->group) continue;
    ++n;
    if (d->fields[t.id].value) pos = n;
  }
  position = pos;
}

void WDialogPutMenu(int field, const std::string* entries, int count, int selected) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutMenu", field, &d);
  if (!f) return;
  f->entries.clear();
  for (int i = 0; i < count; ++i) {
    std::string e = entries[i];
    while (!e.empty() && e.back() == ' ') e.pop_back();
    f->entries.push_back(e);
  }
  // A selection outside 1 to count stores 0 rather than being clamped.
  f->selected = (selected >= 1 && selected <= count) ? selected : 0;
  kit::changed(*d, field);
}

void WDialogGetMenu(int field, int& selected) {
  kit::FieldState* f = kit::currentField("WDialogGetMenu", field);
  if (f) selected = f->selected;
}

void WDialogPutTrackBar(int field, int position) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutTrackBar", field, &d);
  if (!f) return;
  // The bounds come from the dialog template's range table, not from the field's range, and
  // default to 0 to 100; example: 150 with no range stores 100.
  double lo = 0, hi = 100;
  if (auto r = d->t->ranges.find(field); r != d->t->ranges.end()) {
    if (r->second.hasMin) lo = r->second.min;
    if (r->second.hasMax) hi = r->second.max;
  }
  f->value = static_cast<int>(std::clamp<double>(position, lo, hi));
  kit::changed(*d, field);
}

void WDialogGetTrackBar(int field, int& position) {
  kit::FieldState* f = kit::currentField("WDialogGetTrackBar", field);
  if (f) position = f->value;
}

void WDialogPutProgressBar(int field, int percent) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogPutProgressBar", field, &d);
  if (!f) return;
  if (f->t->kind != kit::res::FieldKind::Progress) {
    kit::error("WDialogPutProgressBar", "not a progress bar");
    return;
  }
  // Example: 120 stores 100, and -5 stores 0.
  f->value = std::clamp(percent, 0, 100);
  kit::changed(*d, field);
}

void WDialogFieldColours(int field, int tr, int tg, int tb, int br, int bg, int bb) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::currentField("WDialogFieldColours", field, &d);
  if (!f) return;
  // The colours are stored and marked as set without any range check.
  f->coloured = true;
  f->colours.text[0] = tr;
  f->colours.text[1] = tg;
  f->colours.text[2] = tb;
  f->colours.back[0] = br;
  f->colours.back[1] = bg;
  f->colours.back[2] = bb;
  kit::changed(*d, field);
}

// ---------------------------------------------------------------------------
// Grids

namespace kit {
namespace {

FieldState* gridField(const char* routine, int fid, Dialog** d) {
  // Like currentField, but also reports an error and gives nullptr for a field that is not a grid.
  FieldState* f = currentField(routine, fid, d);
  if (f && f->t->kind != res::FieldKind::Grid) {
    error(routine, "field " + std::to_string(fid) + " is not a grid");
    return nullptr;
  }
  return f;
}

bool cellInRange(const char* routine, const GridState& g, int column, int row) {
  // Columns and rows are 1-based, and a row must not exceed the current row count.
  if (column < 1 || column > static_cast<int>(g.columns.size()) || row < 1 || row > g.rows) {
    error(routine, "no cell " + std::to_string(column) + ", " + std::to_string(row));
    return false;
  }
  return true;
}

std::string columnFormat(const GridState& g, int column, std::string_view format) {
  // An explicit format other than "(F)" wins; otherwise the column's own format is used, which may
  // be empty for free form.
  if (!format.empty() && format != "(F)") return std::string(format);
  return g.columns[static_cast<std::size_t>(column - 1)].format;
}

}  // namespace

GridCell* GridState::find(int column, int row) {
  // Looks up without creating a cell, unlike indexing cells, which adds an empty one.
  auto it = cells.find({column, row});
  return it == cells.end() ? nullptr : &it->second;
}

}  // namespace kit

void WGridRows(int field, int rows) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridRows", field, &d);
  if (!f) return;
  kit::GridState& g = f->grid;
  // A negative count becomes 0. Cells in rows beyond the new count are erased, so shrinking and
  // growing again loses their values.
  g.rows = std::max(0, rows);
  for (auto it = g.cells.begin(); it != g.cells.end();) {
    if (it->first.second > g.rows) it = g.cells.erase(it);
    else ++it;
  }
  // The current row stays at least 1 even in an empty grid; example: cutting 10 rows to 4 moves a
  // current row 7 to 4.
  g.currentRow = std::clamp(g.currentRow, 1, std::max(1, g.rows));
  kit::changed(*d, field);
}

void WGridLabelColumn(int field, int column, std::string_view text) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridLabelColumn", field, &d);
  if (!f) return;
  if (column < 1 || column > static_cast<int>(f->grid.columns.size())) {
    kit::error("WGridLabelColumn", "no such column");
    return;
  }
  std::string t(text);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  f->grid.columns[static_cast<std::size_t>(column - 1)].heading = t;
  kit::changed(*d, field);
}

void WGridPutInteger(int field, int column, const int* values, int count) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutInteger", field, &d);
  if (!f) return;
  for (int r = 1; r <= count; ++r) {
    // Stops at the first row beyond the grid; rows put before it keep their values, and the grid
    // is still redrawn.
    if (!kit::cellInRange("WGridPutInteger", f->grid, column, r)) break;
    kit::GridCell& c = f->grid.cells[{column, r}];
    c.text = std::to_string(values[r - 1]);
    // An integer put forgets any real put earlier in the cell.
    c.put = {};
  }
  kit::changed(*d, field);
}

void WGridPutReal(int field, int column, const float* values, int count, std::string_view format) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutReal", field, &d);
  // Checking row 1 first means a bad column, or a grid without rows, is reported once and nothing
  // is redrawn.
  if (!f || !kit::cellInRange("WGridPutReal", f->grid, column, 1)) return;
  // The format is chosen once for the whole column.
  const std::string fmt = kit::columnFormat(f->grid, column, format);
  for (int r = 1; r <= count; ++r) {
    if (!kit::cellInRange("WGridPutReal", f->grid, column, r)) break;
    kit::GridCell& c = f->grid.cells[{column, r}];
    c.text = kit::formatReal(values[r - 1], fmt);
    // Each cell remembers its float, so reading it back unchanged returns it exactly.
    c.put.take(values[r - 1], c.text);
  }
  kit::changed(*d, field);
}

void WGridGetReal(int field, int column, float* values, int count) {
  // Reads cell by cell, so each row out of range is reported on its own and leaves its slot
  // unchanged.
  for (int r = 1; r <= count; ++r) WGridGetCellReal(field, column, r, values[r - 1]);
}

void WGridPutCellReal(int field, int column, int row, float value, std::string_view format) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutCellReal", field, &d);
  if (!f || !kit::cellInRange("WGridPutCellReal", f->grid, column, row)) return;
  kit::GridCell& c = f->grid.cells[{column, row}];
  c.text = kit::formatReal(value, kit::columnFormat(f->grid, column, format));
  c.put.take(value, c.text);
  kit::changed(*d, field);
}

void WGridGetCellReal(int field, int column, int row, float& value) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridGetCellReal", field, &d);
  if (!f || !kit::cellInRange("WGridGetCellReal", f->grid, column, row)) return;
  const kit::GridCell* c = f->grid.find(column, row);
  float v = 0;
  // A cell never written, or text that is no single-precision number, reads as KitUndefinedReal.
  value = (c && kit::readReal(c->text, c->put, v)) ? v : KitUndefinedReal;
}

void WGridPutCellInteger(int field, int column, int row, int value) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutCellInteger", field, &d);
  if (!f || !kit::cellInRange("WGridPutCellInteger", f->grid, column, row)) return;
  kit::GridCell& c = f->grid.cells[{column, row}];
  c.text = std::to_string(value);
  c.put = {};
  kit::changed(*d, field);
}

void WGridGetCellInteger(int field, int column, int row, int& value) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridGetCellInteger", field, &d);
  if (!f || !kit::cellInRange("WGridGetCellInteger", f->grid, column, row)) return;
  const kit::GridCell* c = f->grid.find(column, row);
  int v = 0;
  // A cell never written, or text that is no int, reads as KitUndefinedInt.
  value = (c && kit::parseInt(c->text, v)) ? v : KitUndefinedInt;
}

void WGridPutCheckBox(int field, int column, const int* states, int count) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutCheckBox", field, &d);
  if (!f) return;
  for (int r = 1; r <= count; ++r) {
    if (!kit::cellInRange("WGridPutCheckBox", f->grid, column, r)) break;
    // Any nonzero state stores 1; this stops at the first row beyond the grid.
    f->grid.cells[{column, r}].check = states[r - 1] != 0 ? 1 : 0;
  }
  kit::changed(*d, field);
}

void WGridGetCheckBox(int field, int column, int* states, int count) {
  // Reads cell by cell, so each row out of range is reported on its own and leaves its slot
  // unchanged.
  for (int r = 1; r <= count; ++r) WGridGetCellCheckBox(field, column, r, states[r - 1]);
}

void WGridPutCellCheckBox(int field, int column, int row, int st) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutCellCheckBox", field, &d);
  if (!f || !kit::cellInRange("WGridPutCellCheckBox", f->grid, column, row)) return;
  f->grid.cells[{column, row}].check = st != 0 ? 1 : 0;
  kit::changed(*d, field);
}

void WGridGetCellCheckBox(int field, int column, int row, int& st) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridGetCellCheckBox", field, &d);
  if (!f || !kit::cellInRange("WGridGetCellCheckBox", f->grid, column, row)) return;
  const kit::GridCell* c = f->grid.find(column, row);
  // A cell never written reads as unchecked.
  st = c ? c->check : 0;
}

void WGridPutMenu(int field, int column, int row, const std::string* entries, int count, int selected) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridPutMenu", field, &d);
  if (!f || !kit::cellInRange("WGridPutMenu", f->grid, column, row)) return;
  kit::GridCell& c = f->grid.cells[{column, row}];
  // A negative count stores no entries; trailing blanks are then removed from each entry.
  c.entries.assign(entries, entries + std::max(0, count));
  for (std::string& e : c.entries)
    while (!e.empty() && e.back() == ' ') e.pop_back();
  // A selection outside 1 to count stores 0.
  c.selected = (selected >= 1 && selected <= count) ? selected : 0;
  kit::changed(*d, field);
}

void WGridGetMenu(int field, int column, int row, int& selected) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridGetMenu", field, &d);
  if (!f || !kit::cellInRange("WGridGetMenu", f->grid, column, row)) return;
  const kit::GridCell* c = f->grid.find(column, row);
  // A cell never written reads as no selection.
  selected = c ? c->selected : 0;
}

void WGridClearCell(int field, int column, int row) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridClearCell", field, &d);
  if (!f || !kit::cellInRange("WGridClearCell", f->grid, column, row)) return;
  // The whole cell is removed: text, put value, check and entries alike.
  f->grid.cells.erase({column, row});
  kit::changed(*d, field);
}

int WInfoGridCell(int field, int column, int row, int code) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WInfoGridCell", field, &d);
  if (!f || !kit::cellInRange("WInfoGridCell", f->grid, column, row)) return 0;
  // Only code 1 is known.
  if (code != 1) {
    kit::error("WInfoGridCell", "unknown code");
    return 0;
  }
  const kit::GridCell* c = f->grid.find(column, row);
  // A cell never written holds nothing. Otherwise, for a stored check-column cell the answer is
  // always 1, a list cell counts when it has entries, and other cells count when their text has a
  // character other than blank or tab.
  if (!c) return 0;
  const auto type = f->grid.columns[static_cast<std::size_t>(column - 1)].type;
  if (type == kit::res::ColumnType::Check) return 1;
  if (type == kit::res::ColumnType::List) return c->entries.empty() ? 0 : 1;
  return c->text.find_first_not_of(" \t") == std::string::npos ? 0 : 1;
}

void WGridGetCellString(int field, int column, int row, std::string& text) {
  // TEXT is cleared first, so every failure gives an empty string.
  text.clear();
  kit::FieldState* f = kit::gridField("WGridGetCellString", field, nullptr);
  if (!f || !kit::cellInRange("WGridGetCellString", f->grid, column, row)) return;
  if (const kit::GridCell* c = f->grid.find(column, row)) text = c->text;
}

void KitGridCopyCell(int field, int column, int fromRow, int toRow) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("KitGridCopyCell", field, &d);
  if (!f || !kit::cellInRange("KitGridCopyCell", f->grid, column, fromRow) ||
      !kit::cellInRange("KitGridCopyCell", f->grid, column, toRow) || fromRow == toRow)
    return;
  // The whole cell is copied, put value included, so a copied real still reads back exactly; a
  // source never written clears the target.
  if (const kit::GridCell* c = f->grid.find(column, fromRow)) f->grid.cells[{column, toRow}] = kit::GridCell(*c);
  else f->grid.cells.erase({column, toRow});
  kit::changed(*d, field);
}

std::string KitGridCellName(int field, int column, int row) {
  kit::FieldState* f = kit::gridField("KitGridCellName", field, nullptr);
  if (!f || !kit::cellInRange("KitGridCellName", f->grid, column, row)) return {};
  return kit::cellName(f->grid, column, row);
}

bool KitGridCellRefused(int field, int column, int row, std::string& why) {
  why.clear();
  kit::FieldState* f = kit::gridField("KitGridCellRefused", field, nullptr);
  if (!f || !kit::cellInRange("KitGridCellRefused", f->grid, column, row)) return false;
  const auto type = f->grid.columns[static_cast<std::size_t>(column - 1)].type;
  if (type != kit::res::ColumnType::Int && type != kit::res::ColumnType::Real) return false;
  const kit::GridCell* c = f->grid.find(column, row);
  // Empty cells, cells never written and cells still showing the program's text are never refused,
  // just as in firstNonNumber.
  if (!c || kit::heldAsPut(*c) || kit::trimBoth(c->text).empty()) return false;
  why = kit::cellRefusal(f->grid, column, row, *c);
  return !why.empty();
}

bool KitGridCellEdited(int field, int column, int row) {
  kit::FieldState* f = kit::gridField("KitGridCellEdited", field, nullptr);
  if (!f || !kit::cellInRange("KitGridCellEdited", f->grid, column, row)) return false;
  const kit::GridCell* c = f->grid.find(column, row);
  // Edited means holding non-blank text the program did not put.
  return c && !kit::heldAsPut(*c) && !kit::trimBoth(c->text).empty();
}

int KitGridInfo(int field, int code) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("KitGridInfo", field, &d);
  if (!f) return 0;
  // Codes 1, 2, 4 and 5 give rows, columns, current column and current row; any other code reports
  // an error and gives 0.
  switch (code) {
    case 1: return f->grid.rows;
    case 2: return static_cast<int>(f->grid.columns.size());
    case 4: return f->grid.currentColumn;
    case 5: return f->grid.currentRow;
    default: kit::error("KitGridInfo", "unknown code"); return 0;
  }
}

void WGridSetCell(int field, int column, int row) {
  kit::Dialog* d = nullptr;
  kit::FieldState* f = kit::gridField("WGridSetCell", field, &d);
  if (!f || !kit::cellInRange("WGridSetCell", f->grid, column, row)) return;
  // The current cell moves without touching any content.
  f->grid.currentColumn = column;
  f->grid.currentRow = row;
  kit::changed(*d, field);
}

void KitUnpackValue(int packed, int& column, int& row) {
  // Inverse of KitPackGridCell for rows from 0 to 65535 and nonnegative columns; example: 196613
  // gives column 3, row 5.
  column = packed / 65536;
  row = packed % 65536;
}

// Example: column 3, row 5 gives 3 * 65536 + 5 = 196613.
int KitPackGridCell(int column, int row) { return column * 65536 + row; }
