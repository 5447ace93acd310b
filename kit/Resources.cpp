/*
 * Parses the program's embedded resource files into one Library: dialog templates (.dlg), menus
 * (.mnu), toolbars (.tbr), SVG icons, a table of strings (names ending in strings.txt), with .md
 * files passed over. Library::parse picks the reader by the file name's ending. Parser cuts the
 * text into lines, follows the [Section] headers and hands each content line to that reader, which
 * reads it with tokenize or keyValue. An error is kept as "name:line: why" and drops only its own
 * line, so one pass reports every bad line. library() builds the Library once, on first use, from
 * embeddedFiles() and prints each error to stderr.
 */
#include "kit/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace kit::res {
namespace {

// One word of a line as tokenize gives it; quoted tells callers whether the value came from a
// "..." text, so they can require quoting (headings, valueText) or refuse it (flags).
struct Token {
  std::string key;    // before "=" when the token is key=value
  std::string value;  // the whole token, or the part after "="
  bool quoted = false;
};

// Characters allowed in the key of an unquoted key=value word; a word whose part before "=" has
// any other character stays whole, so "a.b=c" keeps an empty key and the value "a.b=c".
bool isKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Splits a line into tokens; "#" outside quotes ends it. Quoted texts keep
// their blanks; \n, \" and \\ are escapes.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& why) {
  // Each word is read by the inner loop up to a blank; a quoted text may hold blanks because it is
  // read to its closing quote, not to a blank.
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    std::string raw;
    bool quoted = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      // "#" starts a comment only at the start of a word (the outer loop checks the same), so
      // "a#b" keeps its "#".
      if (line[i] == '#' && !quoted && raw.empty()) break;
      if (line[i] == '"') {
        // A word may hold one quoted text: "a""b" is refused.
        if (quoted) {
          why = "two quoted texts in one word";
          return false;
        }
        quoted = true;
        // key="...": the key is what came before.
        std::size_t eq = raw.find('=');
        // Given label="x", raw is "label=" when the quote is met, so the key becomes "label" and
        // only the quoted part becomes the value; this key is not checked with isKeyChar.
        if (eq != std::string::npos && eq + 1 == raw.size()) {
          t.key = raw.substr(0, eq);
          raw.clear();
        } else if (!raw.empty()) {
          why = "quote inside a word";
          return false;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char c = line[i++];
          if (c == '\\' && i < line.size()) {
            char n = line[i++];
            raw += n == 'n' ? '\n' : n;
          } else if (c == '"') {
            closed = true;
            break;
          } else {
            raw += c;
          }
        }
        if (!closed) {
          why = "unclosed quote";
          return false;
        }
        // The word goes on after the closing quote up to the next blank.
        continue;
      }
      raw += line[i++];
    }
    if (!quoted) {
      std::size_t eq = raw.find('=');
      // Needs a key of at least one key character and a value after "=": "at=1,2" gives key "at"
      // and value "1,2", while "=x" and "k=" stay plain values.
      if (eq != std::string::npos && eq > 0 && eq + 1 < raw.size() &&
          std::all_of(raw.begin(), raw.begin() + static_cast<long>(eq), isKeyChar)) {
        t.key = raw.substr(0, eq);
        raw = raw.substr(eq + 1);
      }
    }
    t.value = raw;
    t.quoted = quoted;
    out.push_back(std::move(t));
  }
  return true;
}

// The whole text must be a base-10 number: "12" gives 12, "12x" and "" give nothing. strtol also
// takes a sign and leading blanks.
std::optional<long> toInt(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

// Like toInt, for strtod's forms, so "1e3" is read as 1000.
std::optional<double> toReal(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return v;
}

// Always gives at least one part: "" gives one empty part and "a||b" gives "a", "" and "b".
std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Trailing blanks, tabs and carriage returns go, leading blanks and tabs go; an all-blank text
// gives "".
std::string trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t b = s.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Text of a "key = value" line's value: a quoted text or the plain rest.
bool valueText(const std::string& rest, std::string& out, std::string& why) {
  // Tokenizing ends at a "#" outside the quotes, so "x" # note still counts as the one quoted
  // text.
  std::vector<Token> t;
  if (!tokenize(rest, t, why)) return false;
  // Only a single quoted word without a key is accepted; a plain word or "a" "b" fails.
  if (t.size() == 1 && t[0].quoted && t[0].key.empty()) {
    out = t[0].value;
    return true;
  }
  why = "expected a quoted text";
  return false;
}

std::optional<FieldKind> fieldKind(const std::string& s) {
  // Each word pairs with the one kindName gives back for its kind.
  static const std::pair<const char*, FieldKind> kinds[] = {
      {"static", FieldKind::Static},   {"text", FieldKind::Text},         {"real", FieldKind::Real},
      {"int", FieldKind::Int},         {"spin-int", FieldKind::SpinInt},  {"spin-real", FieldKind::SpinReal},
      {"check", FieldKind::Check},     {"radio", FieldKind::Radio},       {"list", FieldKind::List},
      {"grid", FieldKind::Grid},       {"button", FieldKind::Button},     {"groupbox", FieldKind::GroupBox},
      {"progress", FieldKind::Progress}, {"trackbar", FieldKind::TrackBar}, {"tabs", FieldKind::Tabs},
      {"preview", FieldKind::Preview},
  };
  for (auto& [n, k] : kinds)
    if (s == n) return k;
  return std::nullopt;
}

class Parser {
public:
  // A last line without "\n" is kept; a text ending in "\n" gets no empty line after it.
  Parser(const std::string& name, std::string_view text, std::vector<std::string>& errors)
      : name_(name), errors_(errors) {
    std::string cur;
    for (char c : text) {
      if (c == '\n') {
        lines_.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) lines_.push_back(cur);
  }

  // Returns false so callers can return it directly; ok_ stays false for the rest of the file.
  bool error(int line, const std::string& why) {
    errors_.push_back(name_ + ":" + std::to_string(line) + ": " + why);
    ok_ = false;
    return false;
  }

  // Calls FN(section, line text, line number) for each content line.
  template <class Fn>
  void eachLine(Fn fn) {
    // The current section carries from one header to the lines after it.
    std::string section;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // Numbers are counted from 1 so error messages match the file; whole-file errors use 0.
      const int no = static_cast<int>(i) + 1;
      std::string raw = lines_[i];
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::string t = trim(raw);
      if (t.empty() || t[0] == '#') continue;
      // Text after "]" is ignored; "[Dialog]" names the section "Dialog".
      if (t[0] == '[') {
        std::size_t close = t.find(']');
        if (close == std::string::npos) {
          error(no, "bad section header");
          continue;
        }
        section = t.substr(1, close - 1);
        continue;
      }
      if (section.empty()) {
        error(no, "text before the first section");
        continue;
      }
      // FN gets the untrimmed line because parseMenu reads its indentation.
      fn(section, raw, no);
    }
  }

  bool ok() const { return ok_; }

private:
  std::string name_;
  std::vector<std::string>& errors_;
  std::vector<std::string> lines_;
  bool ok_ = true;
};

// "key = value" split; false when the line has no "=".
bool keyValue(const std::string& line, std::string& key, std::string& value) {
  // Splits at the first "=": the key cannot hold one, the value may.
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  // A comment after an unquoted value.
  if (!value.empty() && value[0] != '"') {
    std::size_t hash = value.find('#');
    if (hash != std::string::npos) value = trim(value.substr(0, hash));
  }
  return true;
}

// "10, 20" gives 10 and 20; an empty text gives one empty part, which fails, so it is refused.
bool parseInts(const std::string& s, std::vector<int>& out) {
  out.clear();
  for (const std::string& part : splitOn(s, ',')) {
    auto v = toInt(trim(part));
    if (!v) return false;
    out.push_back(static_cast<int>(*v));
  }
  return true;
}

bool parseDialog(Parser& p, DialogTemplate& d) {
  bool haveId = false;
  // Each branch returns from the lambda after an error, so a bad line leaves the template as it
  // was before that line.
  p.eachLine([&](const std::string& section, const std::string& line, int no) {
    std::string key, value, why;
    if (section == "Dialog") {
      // (void) lets p.error's bool be returned from a lambda that returns nothing.
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected key = value");
      if (key == "id") {
        auto v = toInt(value);
        if (!v || *v <= 0) return (void)p.error(no, "bad id");
        d.id = static_cast<int>(*v);
        haveId = true;
      } else if (key == "title") {
        if (!valueText(value, d.title, why)) return (void)p.error(no, why);
      } else if (key == "size") {
        std::vector<int> v;
        if (!parseInts(value, v) || v.size() != 2) return (void)p.error(no, "size needs width, height");
        d.sized = true;
        d.width = v[0];
        d.height = v[1];
      } else if (key == "frame") {
        // "normal" leaves both frameless and tool unset.
        if (value == "none") d.frameless = true;
        else if (value == "tool") d.tool = true;
        else if (value != "normal") return (void)p.error(no, "frame is normal, none or tool");
      } else if (key == "place") {
        if (value == "beside") d.beside = true;
        else if (value != "centre") return (void)p.error(no, "place is centre or beside");
      } else if (key == "kind") {
        if (value == "dialog") d.kind = DialogTemplate::Kind::Dialog;
        else if (value == "page") d.kind = DialogTemplate::Kind::Page;
        else if (value == "grid-layout") d.kind = DialogTemplate::Kind::GridLayout;
        else return (void)p.error(no, "unknown dialog kind " + value);
      } else {
        return (void)p.error(no, "unknown key " + key);
      }
    } else if (section == "Fields") {
      // A field line is an identifier, a kind, then bare flags and key=value attributes, as 12
      // text label="Name" at=10,20,80.
      std::vector<Token> t;
      if (!tokenize(line, t, why)) return (void)p.error(no, why);
      if (t.size() < 2) return (void)p.error(no, "a field needs an identifier and a kind");
      FieldTemplate f;
      // "-" gives a field with no identifier of its own; f.id keeps FieldTemplate's default.
      if (t[0].value != "-") {
        auto id = toInt(t[0].value);
        if (!id || *id <= 0) return (void)p.error(no, "bad field identifier " + t[0].value);
        f.id = static_cast<int>(*id);
      }
      auto kind = fieldKind(t[1].value);
      // A kind written as key=value ("kind=text") is refused.
      if (!kind || !t[1].key.empty()) return (void)p.error(no, "unknown field kind " + t[1].value);
      f.kind = *kind;
      for (std::size_t i = 2; i < t.size(); ++i) {
        const Token& a = t[i];
        if (a.key.empty()) {
          const std::string& fl = a.value;
          // A quoted text is taken only as the value of a key.
          if (a.quoted) return (void)p.error(no, "quoted text without a key");
          if (fl == "default") f.isDefault = true;
          else if (fl == "readonly") f.readonly = true;
          else if (fl == "disabled") f.disabled = true;
          else if (fl == "hidden") f.hidden = true;
          else if (fl == "multiline") f.multiline = true;
          else if (fl == "border") f.border = true;
          else if (fl == "right") f.right = true;
          else if (fl == "accept") f.accept = true;
          else if (fl == "own-check") f.ownCheck = true;
          else return (void)p.error(no, "unknown flag " + fl);
          continue;
        }
        if (a.key == "text") f.text = a.value;
        else if (a.key == "label") f.label = a.value;
        else if (a.key == "name") f.name = a.value;
        else if (a.key == "entries") f.entries = splitOn(a.value, '|');
        else if (a.key == "at") {
          std::vector<int> v;
          // Two to four numbers: x and y, then optionally w and h, which otherwise keep their
          // defaults.
          if (!parseInts(a.value, v) || v.size() < 2 || v.size() > 4) return (void)p.error(no, "at= needs x,y,w,h");
          f.placed = true;
          f.at.x = v[0];
          f.at.y = v[1];
          if (v.size() > 2) f.at.w = v[2];
          if (v.size() > 3) f.at.h = v[3];
        } else if (a.key == "group" || a.key == "in" || a.key == "row") {
          auto v = toInt(a.value);
          if (!v || *v <= 0) return (void)p.error(no, "bad " + a.key + "=");
          (a.key == "group" ? f.group : a.key == "in" ? f.in : f.row) = static_cast<int>(*v);
        } else if (a.key == "pages") {
          if (!parseInts(a.value, f.pages)) return (void)p.error(no, "bad pages=");
        } else {
          return (void)p.error(no, "unknown attribute " + a.key);
        }
      }
      // A radio without group= starts its own group under its identifier: radio 5 gets group 5,
      // and a later radio with group=5 joins it.
      if (f.kind == FieldKind::Radio && f.group == 0) f.group = f.id;
      if (f.accept && f.kind != FieldKind::Button) return (void)p.error(no, "accept is a flag of buttons");
      d.fields.push_back(std::move(f));
    } else if (section == "Checks") {
      std::vector<Token> t;
      if (!tokenize(line, t, why)) return (void)p.error(no, why);
      for (const Token& a : t) {
        // Each word must be a plain number; it is not checked for being positive or naming a
        // field.
        auto v = toInt(a.value);
        if (!v || !a.key.empty()) return (void)p.error(no, "bad field identifier");
        d.checks.push_back(static_cast<int>(*v));
      }
    } else if (section == "Ranges") {
      // "7 = 0, 100" sets both bounds; "*" on either side leaves that bound open, as "7 = 0, *"
      // has a minimum only. A later line for the same field replaces the earlier one.
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected field = min, max");
      auto id = toInt(key);
      auto parts = splitOn(value, ',');
      if (!id || parts.size() != 2) return (void)p.error(no, "expected field = min, max");
      Range r;
      std::string lo = trim(parts[0]), hi = trim(parts[1]);
      if (lo != "*") {
        auto v = toReal(lo);
        if (!v) return (void)p.error(no, "bad minimum");
        r.hasMin = true;
        r.min = *v;
      }
      if (hi != "*") {
        auto v = toReal(hi);
        if (!v) return (void)p.error(no, "bad maximum");
        r.hasMax = true;
        r.max = *v;
      }
      d.ranges[static_cast<int>(*id)] = r;
    } else if (section == "Formats") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected field = \"(F8.2)\"");
      auto id = toInt(key);
      std::string fmt;
      if (!id || !valueText(value, fmt, why)) return (void)p.error(no, "expected field = \"(F8.2)\"");
      d.formats[static_cast<int>(*id)] = fmt;
    } else if (section == "Colours") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected field = six numbers");
      auto id = toInt(key);
      std::istringstream in(value);
      Colours c;
      int n = 0;
      // The first three numbers go to text, the next three to back; reading stops at the first
      // failure, so n counts the numbers read. Numbers after the sixth are not read.
      for (int i = 0; i < 6 && in >> (i < 3 ? c.text[i] : c.back[i - 3]); ++i) ++n;
      if (!id || n != 6) return (void)p.error(no, "expected field = six numbers");
      d.colours[static_cast<int>(*id)] = c;
    } else if (section == "Grids") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected field = rows N, layout L");
      auto id = toInt(key);
      GridRef g;
      bool haveLayout = false;
      // Each comma part is a word and a number, as "5 = rows 10, layout 2"; rows is optional,
      // layout is required.
      for (const std::string& part : splitOn(value, ',')) {
        std::istringstream in(trim(part));
        std::string word;
        long n = 0;
        if (!(in >> word >> n)) return (void)p.error(no, "expected field = rows N, layout L");
        if (word == "rows") g.rows = static_cast<int>(n);
        else if (word == "layout") {
          g.layout = static_cast<int>(n);
          haveLayout = true;
        } else return (void)p.error(no, "unknown grid setting " + word);
      }
      if (!id || !haveLayout) return (void)p.error(no, "a grid needs its layout");
      d.grids[static_cast<int>(*id)] = g;
    } else if (section == "Columns") {
      std::vector<Token> t;
      if (!tokenize(line, t, why)) return (void)p.error(no, why);
      // A column line is number, type, quoted heading, then readonly, format= or width=.
      if (t.size() < 3) return (void)p.error(no, "expected: number type \"heading\"");
      GridColumn c;
      auto n = toInt(t[0].value);
      if (!n || *n <= 0) return (void)p.error(no, "bad column number");
      c.number = static_cast<int>(*n);
      const std::string& ty = t[1].value;
      if (ty == "int") c.type = ColumnType::Int;
      else if (ty == "real") c.type = ColumnType::Real;
      else if (ty == "check") c.type = ColumnType::Check;
      else if (ty == "list") c.type = ColumnType::List;
      else return (void)p.error(no, "unknown column type " + ty);
      if (!t[2].quoted || !t[2].key.empty()) return (void)p.error(no, "the heading must be quoted");
      c.heading = t[2].value;
      for (std::size_t i = 3; i < t.size(); ++i) {
        if (t[i].key.empty() && !t[i].quoted && t[i].value == "readonly") c.readonly = true;
        else if (t[i].key == "format") c.format = t[i].value;
        else if (t[i].key == "width") {
          auto w = toInt(t[i].value);
          if (!w) return (void)p.error(no, "bad width");
          c.width = static_cast<int>(*w);
        } else return (void)p.error(no, "unknown column attribute " + t[i].value);
      }
      // Columns must come in file order 1, 2, 3 and so on; a gap or repeat is refused after the
      // line's attributes are read.
      if (c.number != static_cast<int>(d.columns.size()) + 1) return (void)p.error(no, "columns must be numbered 1, 2, ...");
      d.columns.push_back(std::move(c));
    } else {
      p.error(no, "unknown section [" + section + "]");
    }
  });
  if (!haveId) p.error(0, "no id");
  // Placement is all or nothing.
  bool any = false, all = true;
  // An unplaced field may stand beside placed ones only when it has a label and an id of 0; any
  // other unplaced field, together with a placed one, is an error.
  for (const FieldTemplate& f : d.fields) {
    if (f.placed) any = true;
    else if (f.label.empty() || f.id != 0) all = false;
  }
  if (any && !all) p.error(0, "some fields are placed with at= and others are not");
  if (d.kind == DialogTemplate::Kind::GridLayout && d.columns.empty()) p.error(0, "a grid layout needs [Columns]");
  return p.ok();
}

bool parseMenu(Parser& p, MenuTemplate& m) {
  bool haveId = false;
  // Stack of open pop-ups by indentation level.
  std::vector<std::vector<MenuItem>*> stack{&m.items};
  p.eachLine([&](const std::string& section, const std::string& line, int no) {
    std::string key, value, why;
    if (section == "Menu") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected key = value");
      if (key == "id") {
        auto v = toInt(value);
        if (!v) return (void)p.error(no, "bad id");
        m.id = static_cast<int>(*v);
        haveId = true;
      } else if (key == "kind") {
        if (value == "popup") m.popup = true;
        else if (value != "bar") return (void)p.error(no, "kind is bar or popup");
      } else {
        return (void)p.error(no, "unknown key " + key);
      }
    } else if (section == "Items") {
      std::size_t indent = line.find_first_not_of(' ');
      // Indentation is in spaces; two per level, so four spaces is level 2.
      if (indent % 2 != 0) return (void)p.error(no, "indent by two spaces per level");
      std::size_t level = indent / 2;
      // A line may be at most one level deeper than the last open pop-up: after popup "File" at
      // level 0, level 1 is allowed and level 2 is not.
      if (level + 1 > stack.size()) return (void)p.error(no, "indented deeper than its pop-up");
      // Dropping deeper levels closes their pop-ups; it also drops pointers into children of items
      // in the list about to grow, which the push_back below may move.
      stack.resize(level + 1);
      std::vector<Token> t;
      if (!tokenize(line, t, why)) return (void)p.error(no, why);
      MenuItem it;
      std::size_t flagsFrom = 0;
      // "-" alone is a separator; "-" with more words falls through to the error below. Separators
      // take no flags since flagsFrom stays 0.
      if (t[0].value == "-" && t.size() == 1) {
        it.kind = MenuItem::Kind::Separator;
      } else if (t[0].value == "popup") {
        it.kind = MenuItem::Kind::Popup;
        if (t.size() < 2 || !t[1].quoted) return (void)p.error(no, "expected: popup \"text\" id=N");
        it.text = t[1].value;
        flagsFrom = 2;
      } else if (t[0].value == "item") {
        if (t.size() < 3 || !t[2].quoted) return (void)p.error(no, "expected: item N \"text\"");
        auto id = toInt(t[1].value);
        if (!id || *id <= 0) return (void)p.error(no, "bad item identifier");
        it.id = static_cast<int>(*id);
        it.text = t[2].value;
        flagsFrom = 3;
      } else {
        return (void)p.error(no, "expected item, popup or -");
      }
      // Runs only when flagsFrom was set, so a separator skips it.
      for (std::size_t i = flagsFrom; flagsFrom && i < t.size(); ++i) {
        if (t[i].key == "id") {
          auto id = toInt(t[i].value);
          if (!id) return (void)p.error(no, "bad id=");
          it.id = static_cast<int>(*id);
        } else if (t[i].key.empty() && t[i].value == "checkable") it.checkable = true;
        else if (t[i].key.empty() && t[i].value == "checked") it.checkable = it.checked = true;
        else if (t[i].key.empty() && t[i].value == "grey") it.grey = true;
        else return (void)p.error(no, "unknown item flag " + t[i].value);
      }
      stack.back()->push_back(std::move(it));
      // A pop-up's children become the list for lines one level deeper.
      if (stack.back()->back().kind == MenuItem::Kind::Popup) stack.push_back(&stack.back()->back().children);
    } else if (section == "Help") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected id = \"text\"");
      auto id = toInt(key);
      std::string text;
      if (!id || !valueText(value, text, why)) return (void)p.error(no, "expected id = \"text\"");
      // Help texts are kept per menu; Library::help searches them across menus.
      m.help[static_cast<int>(*id)] = text;
    } else {
      p.error(no, "unknown section [" + section + "]");
    }
  });
  if (!haveId) p.error(0, "no id");
  return p.ok();
}

bool parseToolbar(Parser& p, ToolbarTemplate& tb) {
  bool haveId = false;
  p.eachLine([&](const std::string& section, const std::string& line, int no) {
    std::string key, value, why;
    if (section == "Toolbar") {
      if (!keyValue(line, key, value)) return (void)p.error(no, "expected key = value");
      if (key == "id") {
        auto v = toInt(value);
        if (!v) return (void)p.error(no, "bad id");
        tb.id = static_cast<int>(*v);
        haveId = true;
      } else if (key == "image") {
        std::vector<int> v;
        if (!parseInts(value, v) || v.size() != 2) return (void)p.error(no, "image needs width, height");
        tb.imageWidth = v[0];
        tb.imageHeight = v[1];
      } else {
        return (void)p.error(no, "unknown key " + key);
      }
    } else if (section == "Buttons") {
      std::vector<Token> t;
      if (!tokenize(line, t, why)) return (void)p.error(no, why);
      ToolbarButton b;
      // "-" alone adds a ToolbarButton left as constructed.
      if (t.size() == 1 && t[0].value == "-") {
        tb.buttons.push_back(b);
        return;
      }
      auto id = toInt(t[0].value);
      // Exactly a positive identifier and an icon= attribute, quoted or not.
      if (!id || *id <= 0 || t.size() != 2 || t[1].key != "icon") return (void)p.error(no, "expected: N icon=\"name\"");
      b.id = static_cast<int>(*id);
      b.icon = t[1].value;
      tb.buttons.push_back(b);
    } else {
      p.error(no, "unknown section [" + section + "]");
    }
  });
  if (!haveId) p.error(0, "no id");
  return p.ok();
}

bool parseStrings(Parser& p, std::map<int, std::string>& strings) {
  p.eachLine([&](const std::string& section, const std::string& line, int no) {
    std::string key, value, why, text;
    // Every content line must be in [Strings]; entries read before a bad line stay in STRINGS, and
    // a repeated id replaces the earlier text.
    if (section != "Strings") return (void)p.error(no, "unknown section [" + section + "]");
    if (!keyValue(line, key, value)) return (void)p.error(no, "expected id = \"text\"");
    auto id = toInt(key);
    if (!id || !valueText(value, text, why)) return (void)p.error(no, "expected id = \"text\"");
    strings[static_cast<int>(*id)] = text;
  });
  return p.ok();
}

bool endsWith(const std::string& s, const char* suffix) {
  std::string x(suffix);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

}  // namespace

const char* kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Static: return "static";
    case FieldKind::Text: return "text";
    case FieldKind::Real: return "real";
    case FieldKind::Int: return "int";
    case FieldKind::SpinInt: return "spin-int";
    case FieldKind::SpinReal: return "spin-real";
    case FieldKind::Check: return "check";
    case FieldKind::Radio: return "radio";
    case FieldKind::List: return "list";
    case FieldKind::Grid: return "grid";
    case FieldKind::Button: return "button";
    case FieldKind::GroupBox: return "groupbox";
    case FieldKind::Progress: return "progress";
    case FieldKind::TrackBar: return "trackbar";
    case FieldKind::Tabs: return "tabs";
    case FieldKind::Preview: return "preview";
  }
  // Reached only for a value outside the listed kinds.
  return "?";
}

bool DialogTemplate::placed() const {
  return std::any_of(fields.begin(), fields.end(), [](const FieldTemplate& f) { return f.placed; });
}

// An id of 0 never matches, so fields without an identifier cannot be looked up; the first field
// with the id wins.
const FieldTemplate* DialogTemplate::field(int fid) const {
  for (const FieldTemplate& f : fields)
    if (f.id == fid && fid != 0) return &f;
  return nullptr;
}

bool Library::parse(const std::string& name, std::string_view text, std::vector<std::string>& errors) {
  Parser p(name, text, errors);
  // A dialog with any error is not stored, though its errors are kept; a second dialog with the
  // same id is refused and the first one kept.
  if (endsWith(name, ".dlg")) {
    DialogTemplate d;
    d.file = name;
    if (!parseDialog(p, d)) return false;
    if (dialogs.count(d.id)) return p.error(0, "dialog " + std::to_string(d.id) + " defined twice");
    dialogs[d.id] = std::move(d);
    return true;
  }
  if (endsWith(name, ".mnu")) {
    MenuTemplate m;
    if (!parseMenu(p, m)) return false;
    if (menus.count(m.id)) return p.error(0, "menu " + std::to_string(m.id) + " defined twice");
    menus[m.id] = std::move(m);
    return true;
  }
  if (endsWith(name, ".tbr")) {
    ToolbarTemplate tb;
    if (!parseToolbar(p, tb)) return false;
    // Unlike dialogs and menus, a second toolbar with the same id replaces the first.
    toolbars[tb.id] = std::move(tb);
    return true;
  }
  if (endsWith(name, ".svg")) {
    // The icon's key is the base name less ".svg": "icons/open.svg" gives "open". A name without
    // "/" gives npos, and npos + 1 wraps to 0, so the whole name is used.
    std::string base = name.substr(name.find_last_of('/') + 1);
    icons[base.substr(0, base.size() - 4)] = std::string(text);
    return true;
  }
  // Every strings file adds to one shared table; the file read later wins for a repeated id.
  if (endsWith(name, "strings.txt")) return parseStrings(p, strings);
  if (endsWith(name, ".md")) return true;
  return p.error(0, "unknown kind of resource file");
}

const DialogTemplate* Library::dialog(int id) const {
  auto it = dialogs.find(id);
  return it == dialogs.end() ? nullptr : &it->second;
}

const MenuTemplate* Library::menu(int id) const {
  auto it = menus.find(id);
  return it == menus.end() ? nullptr : &it->second;
}

const ToolbarTemplate* Library::toolbar(int id) const {
  auto it = toolbars.find(id);
  return it == toolbars.end() ? nullptr : &it->second;
}

// A missing id and an empty string both give "".
std::string Library::string(int id) const {
  auto it = strings.find(id);
  return it == strings.end() ? std::string() : it->second;
}

// Gives the first match in the order menus iterates; "" when no menu has the id.
std::string Library::help(int id) const {
  for (const auto& [mid, m] : menus) {
    auto it = m.help.find(id);
    if (it != m.help.end()) return it->second;
  }
  return {};
}

const std::string* Library::icon(const std::string& name) const {
  auto it = icons.find(name);
  return it == icons.end() ? nullptr : &it->second;
}

namespace {
struct Loaded {
  Library lib;
  std::vector<std::string> errors;
  // Files are parsed in embedded order, which decides the winner for repeated toolbar and string
  // ids; errors are printed once here and kept for libraryErrors().
  Loaded() {
    std::size_t n = 0;
    const EmbeddedFile* files = embeddedFiles(n);
    for (std::size_t i = 0; i < n; ++i) lib.parse(files[i].name, files[i].data, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "resource error: %s\n", e.c_str());
  }
};
const Loaded& loaded() {
  // Built on the first call only; C++ makes this local static's construction happen once even when
  // threads race.
  static const Loaded l;
  return l;
}
}  // namespace

const Library& library() { return loaded().lib; }
const std::vector<std::string>& libraryErrors() { return loaded().errors; }

}  // namespace kit::res
