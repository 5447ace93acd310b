// The program's resources (dialogs, tab pages, grid layouts, menus, pop-up
// menus, toolbars, icons, strings), parsed from the plain-text files of
// resources/ that the build embeds into the program. resources/README.md
// describes the format.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kit::res {

enum class FieldKind {
  Static, Text, Real, Int, SpinInt, SpinReal, Check, Radio, List, Grid, Button,
  GroupBox, Progress, TrackBar, Tabs, Preview,
};
const char* kindName(FieldKind k);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct FieldTemplate {
  int id = 0;  // 0: a static without identifier
  FieldKind kind = FieldKind::Static;
  std::string text;
  std::string label;                 // automatic layout: label beside the field
  std::string name;                  // the field's name in messages (else its label or the static before it)
  std::vector<std::string> entries;  // fixed list entries
  bool placed = false;
  Rect at;                           // dialog units
  int group = 0;                     // radio: first button of the group
  int in = 0;                        // enclosing group box
  int row = 0;                       // automatic layout: fields of one line
  std::vector<int> pages;            // tabs: page dialogs
  bool isDefault = false, readonly = false, disabled = false, hidden = false;
  bool multiline = false, border = false, right = false;
  bool accept = false;               // a button that takes the dialog's values (OK, 1, always does)
  bool ownCheck = false;             // a number field whose text the program checks itself
};

struct Range {
  bool hasMin = false, hasMax = false;
  double min = 0, max = 0;
};

struct Colours {
  int text[3] = {256, 256, 256};  // 256 = the default colour
  int back[3] = {256, 256, 256};
};

struct GridRef {
  int rows = 0;
  int layout = 0;
};

enum class ColumnType { Int, Real, Check, List };

struct GridColumn {
  int number = 0;
  ColumnType type = ColumnType::Real;
  std::string heading;
  std::string format;  // "(F10.2)"; empty: the kit's default
  int width = 0;       // characters; 0: automatic
  bool readonly = false;  // numbers the program keeps (row numbers): no typing, passed over by Tab
};

struct DialogTemplate {
  enum class Kind { Dialog, Page, GridLayout };
  int id = 0;
  Kind kind = Kind::Dialog;
  std::string title;
  bool sized = false;
  int width = 0, height = 0;  // dialog units
  bool frameless = false;
  // A small window of its own beside its owner's window that never takes the
  // keyboard (frame = tool): a panel of hints that leaves the owner's picture
  // and keys alone.
  bool tool = false;
  // Shown the first time beside its owner's window where the screen has
  // room, else over the owner's window at its top right (place = beside):
  // a dialog that edits what that window shows leaves the picture in sight.
  bool beside = false;
  std::vector<FieldTemplate> fields;
  std::vector<int> checks;
  std::map<int, Range> ranges;
  std::map<int, std::string> formats;
  std::map<int, Colours> colours;
  std::map<int, GridRef> grids;
  std::vector<GridColumn> columns;  // grid layouts
  bool placed() const;              // fields carry dialog-unit rectangles
  const FieldTemplate* field(int id) const;
  std::string file;                 // resource file name, for messages
};

struct MenuItem {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;
  std::string text;
  bool checkable = false, checked = false, grey = false;
  std::vector<MenuItem> children;
};

struct MenuTemplate {
  int id = 0;
  bool popup = false;
  std::vector<MenuItem> items;
  std::map<int, std::string> help;
};

struct ToolbarButton {
  int id = 0;  // 0: separator
  std::string icon;
};

struct ToolbarTemplate {
  int id = 0;
  int imageWidth = 16, imageHeight = 16;
  std::vector<ToolbarButton> buttons;
};

class Library {
public:
  // Parses one resource file; NAME is its path below resources/ (it decides
  // the kind). Returns false and appends "name:line: why" to ERRORS.
  bool parse(const std::string& name, std::string_view text, std::vector<std::string>& errors);

  const DialogTemplate* dialog(int id) const;
  const MenuTemplate* menu(int id) const;
  const ToolbarTemplate* toolbar(int id) const;
  std::string string(int id) const;     // blank when none
  std::string help(int id) const;       // status-line help of any menu
  const std::string* icon(const std::string& name) const;  // SVG text

  std::map<int, DialogTemplate> dialogs;
  std::map<int, MenuTemplate> menus;
  std::map<int, ToolbarTemplate> toolbars;
  std::map<int, std::string> strings;
  std::map<std::string, std::string> icons;
};

// The resources built into the program, parsed at first use. Errors in them
// are reported on standard error (tests check that there are none).
const Library& library();
const std::vector<std::string>& libraryErrors();

// The embedded files, name (below resources/) and contents.
struct EmbeddedFile {
  const char* name;
  const char* data;
};
const EmbeddedFile* embeddedFiles(std::size_t& count);

}  // namespace kit::res
