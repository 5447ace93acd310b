/*
 * Turns profile values into readout text. A decimal count is chosen from a unit word, with
 * gradient data and misfits adjusted, and ReadoutNumber formats a value with that count through
 * FixedNumber. It falls back to the library's general format when no count applies or the value is
 * not below MISSING_ABOVE. Unit words match after trimming blanks and upper-casing, so " mgal "
 * finds "MGAL".
 */
#include "store/ReadoutFormats.h"

#include "WBRKLib/Strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace korveld {

namespace {

std::string trimmedUpper(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Trailing zeros of a fixed-point text removed, the point kept.
std::string withoutTrailingZeros(std::string s) {
  // Without a point the zeros belong to the integer part, so "100" stays whole; with one, "2.500"
  // becomes "2.5" and "3.000" becomes "3.".
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

}  // namespace

int UnitDecimals(std::string_view UNIT) {
  struct Entry {
    const char* unit;
    int decimals;
  };
  static constexpr Entry table[] = {
      {"M", 1},    {"FT", 1},   {"KM", 4},   {"KFT", 4},   {"MI", 4},     // distances
      {"MGAL", 2}, {"UGAL", 0}, {"NT", 1},   {"NT/M", 3},  {"PPM", 1},    // data
      {"G/CC", 3}, {"KG/M", 0}, {"CGS", 6},  {"UCGS", 0},  {"SI", 5},     // properties
  };
  const std::string u = trimmedUpper(UNIT);
  for (const Entry& e : table)
    if (u == e.unit) return e.decimals;
  // An unknown or blank unit gives -1, which ReadoutNumber takes as no fixed count.
  return -1;
}

int DataDecimals(const Profile& P) {
  const std::string u = trimmedUpper(P.DUNITS(1).view());
  // The match is case-sensitive; gradient data in MGAL get 4 decimals instead of 2, and in NT 3
  // instead of 1.
  if (P.DTYPE.view().find("Grad") != std::string_view::npos) {
    if (u == "MGAL") return 4;
    if (u == "NT" || u == "NT/M") return 3;
  }
  return UnitDecimals(u);
}

int MisfitDecimals(const Profile& P) {
  const int d = DataDecimals(P);
  // -1 passes through unchanged, so an unknown unit stays unknown.
  return d < 0 ? -1 : d + 1;
}

std::string PropertyUnitWord(const Profile& P) {
  const bool magnetic = P.DTYPE.view().find("Mag") != std::string_view::npos;
  // Every word returned is four characters, padded with blanks.
  if (!magnetic) return P.DENUNIT == 1 ? "g/cc" : "kg/m";
  return P.SUSUNIT == 1 ? "cgs " : P.SUSUNIT == 2 ? "ucgs" : "SI  ";
}

std::string ReadoutNumber(REAL V, int DECIMALS) {
  // The negated test also sends NaN here, since any comparison with it is false.
  if (DECIMALS < 0 || !(std::fabs(V) < MISSING_ABOVE)) {
    char buf[12];
    int nch = 0;
    FMTFN(buf, 12, V, nch);
    std::string s(buf, 12);
    const bool fixed = s.find_first_of("EN") == std::string::npos;  // exponent form, NaN, Infinity stay whole
    if (fixed) {
      int used = INDSTR(buf, 12);
      NTRAIL(buf, used, '0');
      s.assign(buf, static_cast<std::size_t>(std::max(used, 0)));
    }
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    s = s.substr(b);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::string s = withoutTrailingZeros(FixedNumber(V, DECIMALS));
  // With DECIMALS 0 the value 3.0 prints "3" and gets a point, "3.".
  if (s.find('.') == std::string::npos) s += '.';
  return s;
}

std::string FixedNumber(REAL V, int DECIMALS) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(DECIMALS, 0, 9), static_cast<double>(V));
  std::string s = buf;
  // A negative value that rounds to zero, such as -0.001 at 2 decimals, prints "-0.00"; its sign
  // is dropped.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

}  // namespace korveld
