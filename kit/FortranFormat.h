// Number formatting by edit descriptors, and free-format reading of numbers
// from a text.
//
// A format is a text in parentheses, e.g. "(F8.2)", "(1PE11.3)",
// "(I5,2X,A10)", "(3F10.2)", "('X=',F8.2)". Descriptors:
//   Iw, Iw.m   integer right-justified in w columns (at least m digits)
//   Fw.d       fixed point, d decimals, right-justified in w columns; the
//              point is always written ("F8.0" of 10000 is "  10000.")
//   Ew.d, Ew.dEe, kPEw.d
//              exponent form; with the scale factor k = 1 (written 1PEw.d)
//              one digit before the point: 1PE11.3 of 12345 is "  1.234E+04".
//              Without it (k = 0) the mantissa is 0.ddd ("0.1235E+05"). The
//              exponent is "E+dd", "+ddd" from 100 on, or E and e digits with
//              Ee. The scale factor holds to the end of the format and applies
//              to E fields only: an F field always shows the value itself.
//   Aw, A      text in w columns, left-justified and padded with blanks on the
//              right (as a blank-padded fixed-length text gives it), a longer
//              text cut to its first w characters; A alone writes the text as
//              it is
//   nX         n blanks
//   'text', "text"  the text itself (a doubled quote stands for one)
//   /          a line end ("\n");  :  stops here when no items are left
//   n(...)     a group repeated n times
// A count before I, F, E or A repeats the descriptor. "(F)" and "(I)" are the
// free forms: the value with 4 decimals (printf "%.4f") and no padding at
// all, and the integer with no padding.
//
// A number too wide for its field fills the field with w asterisks. The
// leading zero of a number below 1 is left out when only that makes it fit
// (F4.2 of -0.5 is "-.50"). Rounding is printf's: to nearest of the exact
// binary value, ties to even (F5.2 of 0.125 is " 0.12"). The sign is
// written whenever the value is negative, also when it rounds to zero and for
// -0.0 (F5.2 of -0.001 is "-0.00"), as printf writes it. NaN is written
// "NaN", infinities "Infinity" or "Inf" with their sign, as the field allows.
//
// Items are used in order; the output stops at the first data descriptor
// (I, F, E, A) with no item left, or at the end of the format. Items left
// over at the end of the format start a new line ("\n") and the format again
// from its last top-level group (with that group's count), or from the start
// when it has none. An integer item may stand for a real; a real item for I,
// or a number for A (or a text for I, F, E) is a kit error and gives a field
// of asterisks. A format that cannot be read is a kit error; the output then
// ends where the fault is.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

class KitFormatItem {
public:
  enum class Kind { Integer, Real, Text };

  template <std::integral T>
  KitFormatItem(T v) : kind_(Kind::Integer), i_(static_cast<long long>(v)) {}  // NOLINT
  template <std::floating_point T>
  KitFormatItem(T v) : kind_(Kind::Real), d_(static_cast<double>(v)) {}  // NOLINT
  KitFormatItem(std::string_view s) : kind_(Kind::Text), s_(s) {}        // NOLINT
  KitFormatItem(const char* s) : kind_(Kind::Text), s_(s) {}             // NOLINT
  KitFormatItem(const std::string& s) : kind_(Kind::Text), s_(s) {}      // NOLINT

  Kind kind() const { return kind_; }
  long long integer() const { return i_; }
  double real() const { return kind_ == Kind::Integer ? static_cast<double>(i_) : d_; }
  std::string_view text() const { return s_; }

private:
  Kind kind_;
  long long i_ = 0;
  double d_ = 0.0;
  std::string_view s_;  // the caller's text, used within the call
};

std::string KitFormat(std::string_view format, std::initializer_list<KitFormatItem> items);
std::string KitFormatArray(std::string_view format, const KitFormatItem* items, int count);
std::string KitFormatReal(std::string_view format, double value);
std::string KitFormatInt(std::string_view format, long long value);

// KitFormat for a text file that is read back column by column (blanks
// between its words), whose text a caller puts at a line's start or after
// a blank.
// A number (an I, F or E field) keeps a blank before it, so that it stays a
// word of its own: where the text before it ends in a blank (an X, a
// literal, a padded text) or at the start of a line the whole field is the
// number's, elsewhere the field's first column is the blank. A number that
// does not fit so with its decimals is written in the same width with as
// many decimals fewer as it needs, down to none (F13.4 of 32360000 after a
// digit is " 32360000.000"); one that still does not fit, and one that is
// not a finite number, is written as asterisks, which a reader that takes a
// word holding "*" for a missing value reads so: a blank and w - 1 of them
// (a field of width 1 as one asterisk), or w where the format itself put a
// blank (an X, a literal ending in one) just before the field. A number that
// fits with its decimals and its blank, a free form and every text are
// written as KitFormat writes them.
std::string KitFormatColumns(std::string_view format, std::initializer_list<KitFormatItem> items);

// Free-format reading. Numbers are separated by blanks (tabs, CR, LF) or by
// one comma with optional blanks around it. Reading stops at the first word
// that is not a number, at an empty field between two commas and at "/".
// A number is [sign] digits [. digits] [exponent], or with the digits after
// the point only (".5"); the exponent letter is E or D in either case
// ("1.5D3"). Conversion is correctly rounded to the target type. Returns how
// many numbers were stored in OUT (at most MAX).
int KitReadNumbers(std::string_view text, double* out, int max);
int KitReadNumbers(std::string_view text, float* out, int max);
// One number that fills the whole text (blanks around it allowed); false,
// with V unchanged, for anything else (an empty text, a second word, a
// number out of range). An integer has no point and no exponent.
bool KitReadReal(std::string_view text, double& v);
bool KitReadReal(std::string_view text, float& v);
bool KitReadInt(std::string_view text, int& v);
// As KitReadReal, for a number typed into a dialog: one beyond what a double
// holds is not refused but read as the largest double of its sign when too
// large (1e400) and as 0 of its sign when too small (1e-400), so that it is
// told what a field takes, or taken as 0, as a number beyond single
// precision is. The file readers keep KitReadReal and KitReadNumbers.
bool KitReadTypedReal(std::string_view text, double& v);
