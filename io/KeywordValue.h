// Keyword lines of the form "KEYWORD: value" or "KEYWORD = value", as
// header lines of data files are written.
#pragma once

#include <string_view>

namespace korveld {

// Whether KEY (its whole text, trailing blanks included; at most 8
// characters) occurs in the first 9 characters of LINE (at most 256
// characters are looked at). When it does, VALUE(1:NVAL) receives the text
// that follows the first ":" of LINE, or the first "=" when LINE has no
// ":", from its first non-blank character on, cut to NVAL characters and
// blank-padded, and ISTART is that character's position in LINE (from 1).
// ISTART is 0, and VALUE blank, when KEY does not occur, when LINE has
// neither ":" nor "=", or when only blanks follow it.
bool GetKeywordValue(std::string_view KEY, std::string_view LINE, char* VALUE, int NVAL, int& ISTART);

}  // namespace korveld
