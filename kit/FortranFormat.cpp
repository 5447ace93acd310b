#include "kit/FortranFormat.h"

#include "kit/KitCore.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The format, read into a tree

struct Node {
  enum Type { Data, Literal, Blanks, Scale, Slash, Colon, Group } type = Data;
  int repeat = 1;
  char letter = 0;  // I, F, E, A
  int w = -1;       // -1: no width given (free form)
  int d = -1;       // decimals (F, E) or minimum digits (I)
  int e = -1;       // exponent digits (E)
  int count = 0;    // blanks (X) or scale factor (P)
  std::string text;
  std::vector<Node> children;
};

class Parser {
public:
  explicit Parser(std::string_view s) : s_(s) {}

  // The list inside the outer parentheses (a format without them is read as
  // a list too). False when the format cannot be read; LIST then holds what
  // came before the fault.
  bool parse(std::vector<Node>& list) {
    skipBlanks();
    if (peek() == '(') {
      ++p_;
      if (!parseList(list, true)) return false;
      skipBlanks();
      return atEnd() || fail("text after the closing parenthesis");
    }
    return parseList(list, false);
  }
  const std::string& error() const { return error_; }

private:
  std::string_view s_;
  std::size_t p_ = 0;
  std::string error_;

  bool atEnd() const { return p_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[p_]; }
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  void skipBlanks() {
    while (!atEnd() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  bool fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + " in \"" + std::string(s_) + "\"";
    return false;
  }
  // An unsigned number, or -1 when none follows.
  int number() {
    skipBlanks();
    if (!digit(peek())) return -1;
    long long v = 0;
    while (digit(peek())) {
      v = v * 10 + (s_[p_++] - '0');
      if (v > 1000000) {
        fail("number too large");
        return -2;
      }
    }
    return static_cast<int>(v);
  }

  bool parseList(std::vector<Node>& list, bool closed) {
    for (;;) {
      skipBlanks();
      if (atEnd()) return !closed || fail("missing closing parenthesis");
      const char c = peek();
      if (c == ')') {
        if (!closed) return fail("unmatched closing parenthesis");
        ++p_;
        return true;
      }
      if (c == ',') {
        ++p_;
        continue;
      }
      Node n;
      if (!parseItem(n)) return false;
      list.push_back(std::move(n));
    }
  }

  bool parseItem(Node& n) {
    const char c = peek();
    if (c == '\'' || c == '"') return parseLiteral(n);
    if (c == '/') {
      ++p_;
      n.type = Node::Slash;
      return true;
    }
    if (c == ':') {
      ++p_;
      n.type = Node::Colon;
      return true;
    }
    bool negative = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      ++p_;
    }
    const int count = number();
    if (count == -2) return false;
    skipBlanks();
    const char l = upper(peek());
    if (l == 'P') {
      if (count < 0) return fail("scale factor without a number");
      ++p_;
      n.type = Node::Scale;
      n.count = negative ? -count : count;
      return true;
    }
    if (negative || (c == '+')) return fail("sign without a scale factor");
    if (count == 0) return fail("repeat count of zero");
    if (l == 'X') {
      ++p_;
      n.type = Node::Blanks;
      n.count = count < 0 ? 1 : count;
      return true;
    }
    n.repeat = count < 0 ? 1 : count;
    if (l == '(') {
      ++p_;
      n.type = Node::Group;
      return parseList(n.children, true);
    }
    if (l == 'I' || l == 'F' || l == 'E' || l == 'A') {
      ++p_;
      n.type = Node::Data;
      n.letter = l;
      return parseField(n);
    }
    return fail(atEnd() ? "unexpected end" : "unknown edit descriptor");
  }

  bool parseField(Node& n) {
    n.w = number();
    if (n.w == -2) return false;
    skipBlanks();
    if (peek() == '.') {
      if (n.w < 0 || n.letter == 'A') return fail("misplaced point");
      ++p_;
      n.d = number();
      if (n.d < 0) return fail("missing digits after the point");
    }
    if (n.letter == 'E') {
      skipBlanks();
      if (upper(peek()) == 'E') {
        ++p_;
        n.e = number();
        if (n.e < 1) return fail("missing exponent digits");
      }
      if (n.w < 0 || n.d < 0) return fail("E needs a width and decimals");
    }
    if (n.letter == 'F' && n.w >= 0 && n.d < 0) return fail("F needs decimals");
    if (n.letter == 'I' && n.d > n.w && n.w > 0) return fail("more digits than width");
    return true;
  }

  bool parseLiteral(Node& n) {
    const char q = s_[p_++];
    n.type = Node::Literal;
    while (!atEnd()) {
      const char c = s_[p_++];
      if (c != q) {
        n.text += c;
      } else if (peek() == q) {
        n.text += q;
        ++p_;
      } else {
        return true;
      }
    }
    return fail("unclosed quote");
  }
};

// ---------------------------------------------------------------------------
// Fields

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 1)), '*'); }

// S right-justified in W columns (W 0 or less: as it is), asterisks when too long.
std::string rightJustify(const std::string& s, int w) {
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string printed(const char* fmt, int precision, double v) {
  const int n = std::snprintf(nullptr, 0, fmt, precision, v);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, precision, v);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// NaN and infinities, as wide as the field allows.
std::string special(double v, int w) {
  if (std::isnan(v)) return rightJustify("NaN", w);
  const std::string sign = v < 0 ? "-" : "";
  if (w <= 0 || w >= static_cast<int>(sign.size()) + 8) return rightJustify(sign + "Infinity", w);
  return rightJustify(sign + "Inf", w);
}

// Number text of magnitude BODY with the sign; the leading zero of "0.xx"
// goes when only that makes it fit W.
std::string fitNumber(bool negative, std::string body, int w) {
  const std::string sign = negative ? "-" : "";
  std::string s = sign;
  s += body;
  if (w > 0 && static_cast<int>(s.size()) > w && body.size() > 1 && body[0] == '0' && body[1] == '.') {
    s = sign;
    s.append(body, 1, std::string::npos);
  }
  return rightJustify(s, w);
}

std::string fieldI(long long v, int w, int m) {
  std::string digits;
  if (v != 0 || m != 0) {
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    digits = std::to_string(u);
  }
  if (m > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  if (v < 0) digits.insert(0, 1, '-');
  if (w < 0) return digits;
  return rightJustify(digits, w);
}

std::string fieldF(double v, int w, int d) {
  if (!std::isfinite(v)) return special(v, w);
  if (w < 0) return printed("%.*f", 4, v);  // free form
  const std::string body = printed(d == 0 ? "%#.*f" : "%.*f", d, std::fabs(v));
  return fitNumber(std::signbit(v), body, w);
}

std::string fieldE(double v, int w, int d, int e, int k) {
  if (!std::isfinite(v)) return special(v, w);
  // Significant digits: d + 1 with the point after k digits (0 < k <= d + 1),
  // d + k after "0." and -k zeros (-d < k <= 0).
  if (k > d + 1 || k <= -d || (k <= 0 && d == 0)) return stars(w);
  const int sig = k > 0 ? d + 1 : d + k;
  const std::string m = printed("%.*E", sig - 1, std::fabs(v));  // "1.234E+04"
  const std::size_t epos = m.find('E');
  std::string digits;
  for (std::size_t i = 0; i < epos; ++i)
    if (m[i] != '.') digits += m[i];
  const int x = std::atoi(m.c_str() + epos + 1);
  std::string body;
  int expo = 0;
  if (k > 0) {
    body = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
    expo = x - k + 1;
  } else {
    body = "0." + std::string(static_cast<std::size_t>(-k), '0') + digits;
    expo = x + 1 - k;
  }
  if (v == 0.0) expo = 0;
  const int a = std::abs(expo);
  const char sign = expo < 0 ? '-' : '+';
  std::string ex;
  if (e > 0) {
    std::string ad = std::to_string(a);
    if (static_cast<int>(ad.size()) > e) return stars(w);
    ex = std::string("E") + sign + std::string(static_cast<std::size_t>(e) - ad.size(), '0') + ad;
  } else if (a <= 99) {
    ex = std::string("E") + sign + (a < 10 ? "0" : "") + std::to_string(a);
  } else if (a <= 999) {
    ex = std::string(1, sign) + std::to_string(a);
  } else {
    return stars(w);
  }
  return fitNumber(std::signbit(v), body + ex, w);
}

std::string fieldA(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return std::string(s) + std::string(static_cast<std::size_t>(w) - s.size(), ' ');
}

// ---------------------------------------------------------------------------
// Running the format over the items

struct Run {
  const KitFormatItem* items;
  int count;
  bool columns = false;  // numbers keep a blank before them (KitFormatColumns)
  int next = 0;
  int scale = 0;
  std::string out;
  bool formatBlank = false;  // the format's last item wrote a blank (an X, a literal ending in one)

  // False: stop (no item left for a data descriptor, or at a colon).
  bool list(const std::vector<Node>& nodes, std::size_t from) {
    for (std::size_t i = from; i < nodes.size(); ++i)
      for (int r = 0; r < nodes[i].repeat; ++r)
        if (!node(nodes[i])) return false;
    return true;
  }

  bool node(const Node& n) {
    switch (n.type) {
      case Node::Literal:
        out += n.text;
        if (!n.text.empty()) formatBlank = n.text.back() == ' ';
        return true;
      case Node::Blanks:
        out.append(static_cast<std::size_t>(n.count), ' ');
        formatBlank = true;
        return true;
      case Node::Scale: scale = n.count; return true;
      case Node::Slash:
        out += '\n';
        formatBlank = false;
        return true;
      case Node::Colon: return next < count;
      case Node::Group: return list(n.children, 0);
      case Node::Data: break;
    }
    if (next >= count) return false;
    const KitFormatItem& it = items[next++];
    if (columns && n.w > 0 && n.letter != 'A' && it.kind() != KitFormatItem::Kind::Text)
      out += columnField(n, it);
    else
      out += field(n, it, n.w, n.d);
    formatBlank = false;
    return true;
  }

  // A number of a column file: it keeps a blank before it. Where the text
  // before it ends in a blank (an X, a literal, a padded text) or a line
  // starts, the whole field is the number's; elsewhere the field's first
  // column is that blank. A number that does not fit so with its decimals
  // is written with fewer, down to none; one that still does not fit, and
  // one that is not finite, is written as asterisks: a blank and w - 1 of
  // them, or w where the format itself put a blank before the field.
  std::string columnField(const Node& n, const KitFormatItem& it) {
    const bool separated = out.empty() || out.back() == ' ' || out.back() == '\n';
    const int room = separated ? n.w : n.w - 1;
    const bool suits = n.letter != 'I' || it.kind() == KitFormatItem::Kind::Integer;
    if (!suits) {
      field(n, it, n.w, n.d);  // files the kit error
    } else if (std::isfinite(it.real()) && room >= 1) {
      const std::string lead = separated ? "" : " ";
      // I fields have no decimals to give up (d is their least digits).
      const int fewest = n.letter == 'I' ? n.d : 0;
      for (int d = n.d; d >= fewest; --d) {
        const std::string f = field(n, it, room, d);
        if (f != stars(room)) return lead + f;
        if (d < 0) break;
      }
    }
    if (formatBlank) return stars(n.w);
    return n.w > 1 ? ' ' + stars(n.w - 1) : stars(1);
  }

  std::string field(const Node& n, const KitFormatItem& it, int w, int d) {
    using K = KitFormatItem::Kind;
    const bool number = it.kind() != K::Text;
    switch (n.letter) {
      case 'I':
        if (it.kind() == K::Integer) return fieldI(it.integer(), w, d);
        break;
      case 'F':
        if (number) return fieldF(it.real(), w, d);
        break;
      case 'E':
        if (number) return fieldE(it.real(), w, d, n.e, scale);
        break;
      case 'A':
        if (!number) return fieldA(it.text(), w);
        break;
      default: break;
    }
    kit::error("KitFormat", std::string("item does not suit the descriptor ") + n.letter);
    return stars(w);
  }
};

bool hasData(const std::vector<Node>& nodes, std::size_t from) {
  for (std::size_t i = from; i < nodes.size(); ++i)
    if (nodes[i].type == Node::Data || (nodes[i].type == Node::Group && hasData(nodes[i].children, 0)))
      return true;
  return false;
}

}  // namespace

namespace {

std::string formatItems(std::string_view format, const KitFormatItem* items, int count, bool columns) {
  std::vector<Node> nodes;
  Parser parser(format);
  const bool ok = parser.parse(nodes);
  if (!ok) kit::error("KitFormat", parser.error());
  Run run{items, std::max(count, 0), columns, 0, 0, {}, false};
  if (!run.list(nodes, 0) || run.next >= run.count) return run.out;
  if (!ok) return run.out;
  // Items left: the format again from its last top-level group, on a new line.
  std::size_t from = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].type == Node::Group) from = i;
  if (!hasData(nodes, from)) {
    kit::error("KitFormat", "items left over and no descriptor for them");
    return run.out;
  }
  while (run.next < run.count) {
    run.out += '\n';
    run.formatBlank = false;
    if (!run.list(nodes, from)) break;
  }
  return run.out;
}

}  // namespace

std::string KitFormatArray(std::string_view format, const KitFormatItem* items, int count) {
  return formatItems(format, items, count, false);
}

std::string KitFormatColumns(std::string_view format, std::initializer_list<KitFormatItem> items) {
  return formatItems(format, items.begin(), static_cast<int>(items.size()), true);
}

std::string KitFormat(std::string_view format, std::initializer_list<KitFormatItem> items) {
  return KitFormatArray(format, items.begin(), static_cast<int>(items.size()));
}

std::string KitFormatReal(std::string_view format, double value) { return KitFormat(format, {value}); }

std::string KitFormatInt(std::string_view format, long long value) { return KitFormat(format, {value}); }

// ---------------------------------------------------------------------------
// Reading

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number syntax; NORMAL receives the word in from_chars form (no "+",
// exponent letter E).
bool numberWord(std::string_view w, bool integer, std::string& normal) {
  normal.clear();
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) {
    if (w[i] == '-') normal += '-';
    ++i;
  }
  int digits = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') normal += w[i++], ++digits;
  if (!integer && i < w.size() && w[i] == '.') {
    normal += w[i++];
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') normal += w[i++], ++digits;
  }
  if (digits == 0) return false;
  if (!integer && i < w.size() && (w[i] == 'e' || w[i] == 'E' || w[i] == 'd' || w[i] == 'D')) {
    normal += 'E';
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) normal += w[i++];
    int expDigits = 0;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') normal += w[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == w.size();
}

template <class T>
bool convert(std::string_view w, T& v) {
  std::string normal;
  if (!numberWord(w, std::is_integral_v<T>, normal)) return false;
  T r{};
  const char* end = normal.data() + normal.size();
  auto [ptr, ec] = std::from_chars(normal.data(), end, r);
  if (ec != std::errc() || ptr != end) return false;
  v = r;
  return true;
}

template <class T>
int readNumbers(std::string_view text, T* out, int max) {
  int n = 0;
  std::size_t i = 0;
  while (n < max) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size()) break;
    std::size_t j = i;
    while (j < text.size() && !isBlank(text[j]) && text[j] != ',' && text[j] != '/') ++j;
    // An empty field, a slash or a word that is not a number ends the reading.
    if (j == i || !convert(text.substr(i, j - i), out[n])) break;
    ++n;
    i = j;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && text[i] == ',') ++i;
  }
  return n;
}

template <class T>
bool readOne(std::string_view text, T& v) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return convert(text, v);
}

// The decimal exponent of the leading digit of NORMAL (numberWord's form of
// a real): 2 for "123.4", -3 for "0.00123", 397 for "1000E397"; 0 when every
// digit is 0. The exponent is read no further once it passes 1e9, so that
// nothing overflows however many digits it has; a number that far out is
// beyond a double on the same side all the same.
long long leadingExponent(std::string_view normal) {
  std::size_t i = !normal.empty() && normal[0] == '-' ? 1 : 0;
  long long beforePoint = 0, position = 0, leading = -1;
  bool point = false;
  for (; i < normal.size() && normal[i] != 'E'; ++i) {
    if (normal[i] == '.') {
      point = true;
      continue;
    }
    if (!point) ++beforePoint;
    if (leading < 0 && normal[i] != '0') leading = position;
    ++position;
  }
  if (leading < 0) return 0;
  long long exponent = 0;
  bool negative = false;
  if (i < normal.size()) {
    ++i;
    if (i < normal.size() && (normal[i] == '+' || normal[i] == '-')) negative = normal[i++] == '-';
    for (; i < normal.size(); ++i) exponent = exponent < 1000000000LL ? exponent * 10 + (normal[i] - '0') : exponent;
  }
  return beforePoint - 1 - leading + (negative ? -exponent : exponent);
}

}  // namespace

bool KitReadTypedReal(std::string_view text, double& v) {
  if (readOne(text, v)) return true;
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string normal;
  if (!numberWord(text, false, normal)) return false;
  double r = 0;
  if (std::from_chars(normal.data(), normal.data() + normal.size(), r).ec != std::errc::result_out_of_range)
    return false;
  // Beyond a double, whose range reaches from about 1e-324 to 1.8e308: too
  // large when its leading digit stands at a positive power of ten, too
  // small otherwise.
  r = leadingExponent(normal) > 0 ? DBL_MAX : 0.0;
  v = normal[0] == '-' ? -r : r;
  return true;
}

int KitReadNumbers(std::string_view text, double* out, int max) { return readNumbers(text, out, max); }
int KitReadNumbers(std::string_view text, float* out, int max) { return readNumbers(text, out, max); }
bool KitReadReal(std::string_view text, double& v) { return readOne(text, v); }
bool KitReadReal(std::string_view text, float& v) { return readOne(text, v); }
bool KitReadInt(std::string_view text, int& v) { return readOne(text, v); }
