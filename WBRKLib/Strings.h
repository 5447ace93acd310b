// Routines on fixed-length, blank-padded texts: searching, shifting,
// replacing, words, case, character cleaning, numbers as text.
//
// Conventions shared by every routine here:
//  - A text handed over as (S, LS) is S(1:LS): the routine never reads or
//    writes beyond LS; LS <= 0 gives the empty result stated at the routine.
//  - A routine that works on "the text's own length" takes (S, len); a
//    FixedText<N> overload passes its whole length. A read-only text of its
//    own length (a key, a number to read) is a std::string_view.
//  - Positions are 1-based; 0 means none or empty.
//  - Only the blank (code 32) is blank; case knows only A-Z and a-z.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"

#include <string_view>

namespace korveld {

// ---------------------------------------------------------------------------
// Search and count

// First position where P(1:LP) lies wholly inside S(1:LS), with case; 0 when
// LS < 1, LP < 1 or P does not occur.
int IFNDPT(const char* S, int LS, const char* P, int LP);
// Position of the last non-blank character (the used length).
int INDSTR(const char* S, int LS);
// Position of the first non-blank character.
int IBGSTR(const char* S, int LS);
// Position of the last occurrence of C.
int IWDSTR(const char* S, int LS, char C);
// Number of occurrences of C.
int KNTCHR(const char* S, int LS, char C);

template <int N> int INDSTR(const FixedText<N>& S) { return INDSTR(S.data(), N); }
template <int N> int IBGSTR(const FixedText<N>& S) { return IBGSTR(S.data(), N); }

// ---------------------------------------------------------------------------
// Moving, filling and replacing characters (in place)

// N > 0: S(1:LS) moves N places right, S(1:N) becomes blank; N < 0: it moves
// |N| places left and the last |N| become blank. Nothing when N = 0 or
// |N| >= LS.
void SHFSTR(char* S, int LS, int N);
// D(1:N) := S(1:N), one character at a time from the front (safe for a copy
// to an overlapping place further left).
void COPSTR(char* D, const char* S, int N);
// S(1:N) := C repeated.
void COPCHR(char* S, int N, char C);
// Every CFROM in S(1:LS) becomes CTO.
void RPLCHR(char* S, int LS, char CFROM, char CTO);
// Blanks the trailing run of C in S(1:LS); LS becomes the position of the
// last character that is not C (0 when all are C).
void NTRAIL(char* S, int& LS, char C);
// Shrinks every run of blanks inside the used part of S (a leading run
// included) to one blank.
void NODOUBLEBLANK(char* S, int len);
template <int N> void NODOUBLEBLANK(FixedText<N>& S) { NODOUBLEBLANK(S.data(), N); }

// Replaces every occurrence of P(1:LP) in S(1:LS) by R(1:LR) (LR < 0 counts
// as 0) and returns the number of replacements. A longer replacement pushes
// the rest of the text right (what passes LS is lost), a shorter one pulls
// it left (blanks enter at LS). The search goes on after the inserted text,
// so a replacement holding the pattern is not searched again.
int IRPLPT(char* S, int LS, const char* P, int LP, const char* R, int LR);
void RPL_PAT(char* S, int LS, const char* P, int LP, const char* R, int LR);

// ---------------------------------------------------------------------------
// Words

// Next blank-separated word of S(1:LS) from IPOS: WORD(1:LW) receives it
// (cut to LW, blank-padded; blank when there is none) and IPOS moves past
// the blank that ends it (LS + 1 when the word reaches LS). IPOS is left
// alone when it is outside 1..LS or only blanks remain.
void NXTWRD(const char* S, int LS, int& IPOS, char* WORD, int LW);
// Number of blank-separated words in S(1:LS).
int NWORDS(const char* S, int LS);
// Copies the used part of W(1:LW) into S from IPOS, cut to LS - IPOS
// characters, and advances IPOS by the number copied plus one. Nothing
// happens when there is no room (LS - IPOS <= 0) or IPOS < 1.
void ADDWRD(char* S, int LS, int& IPOS, const char* W, int LW);

// ---------------------------------------------------------------------------
// Case and keywords

// a-z in S(1:LS) become A-Z.
void LCTOUC(char* S, int LS);
template <int N> void LCTOUC(FixedText<N>& S) { LCTOUC(S.data(), N); }
// A-Z in S(I1:I2) become a-z; nothing when I2 < I1.
void UCTOLC(char* S, int I1, int I2);
// Keyword match of S(1:N) against the pattern T(1:N): where T has a
// lower-case letter S may have it in either case, and a blank in S there
// ends the match with true (an abbreviation); elsewhere the characters must
// be equal. True when N <= 0.
bool LCUQEQ(const char* S, const char* T, int N);
// Number of leading positions (at most N) where C1 equals C2 in upper case.
int IDNTCL(const char* C1, const char* C2, int N);
// For N words of 10 characters: each keeps the shortest prefix no other
// word shares and the rest becomes lower case (ready for LCUQEQ).
void UNQ10(FixedText<10>* WORDS, int N);

// ---------------------------------------------------------------------------
// Character cleaning

// Every control byte of S(1:LS) (0-31, 127, and the C1 controls U+0080 to
// U+009F) and every byte that is not part of a valid UTF-8 sequence (one
// cut short at LS included) becomes a blank; whole UTF-8 characters stay as
// they are, so names in any language survive. Returns how many bytes were
// replaced.
int NCHRCK(char* S, int LS);
// The length (1-4) of the printable character that starts S(1:LS): a
// printable ASCII byte, or a whole, valid UTF-8 sequence of a character
// other than a control; 0 otherwise.
int Utf8SequenceLength(const char* S, int LS);
// NCHRCK when LS > 0; otherwise returns LS.
int CHR_CHK(char* S, int LS);
template <int N> int CHR_CHK(FixedText<N>& S) { return CHR_CHK(S.data(), N); }
// Converts BUF(1:N) from EBCDIC (international code page) to ASCII: blank,
// letters, digits and the common punctuation; every other byte becomes a
// blank.
void ECD2ASC(char* BUF, int N);

// ---------------------------------------------------------------------------
// Digits

// Same as IWDSTR: position of the last occurrence of C.
int ILASTCHAR(const char* S, int LS, char C);
// Position of the first digit of the last run of digits; 0 when none.
int IFIRSTINT(const char* S, int LS);
// Position of the last digit of the run that starts at IS; 0 when S(IS) is
// not a digit (or IS lies outside 1..LS).
int ILASTINT(const char* S, int LS, int IS);
// Removes every non-blank character that is not a digit, closing up to the
// left and filling with blanks at the end.
void INTNUMONLY(char* S, int LS);

// ---------------------------------------------------------------------------
// Numbers as text

// Writes V into S: fixed point with 5 decimals, left-justified, or the
// exponent form 1.000E+07 right-justified in 12 characters when that does
// not fit or 0 < |V| < 0.001. NCH is the count of leading characters worth
// showing: 8 for 0 and |V| >= 100, 9 from 1, 10 from 0.1, 11 from 0.01, 12
// otherwise. Callers pass 12 or 15 characters (a shorter S gets the first
// len characters of the 12).
void FMTFN(char* S, int len, REAL V, int& NCH);
template <int N> void FMTFN(FixedText<N>& S, REAL V, int& NCH) { FMTFN(S.data(), N, V, NCH); }

// Upper-cases W and makes it read as a real number: appends "." after the
// last non-blank character when W has neither "E" nor "." (when there is
// room), or puts "." before each "E" when it has "E" but no ".".
void FIXFLOAT(char* W, int len);
template <int N> void FIXFLOAT(FixedText<N>& W) { FIXFLOAT(W.data(), N); }

// Reading numbers. Blanks are ignored anywhere in the number; a number
// without a point is a whole number; an exponent (E or D, or a bare sign
// after the digits) is allowed. A blank text cannot be read.
//
// LBADREAL: an asterisk anywhere gives X := MISSING and false; otherwise the
// first 20 characters are read; true when they cannot be (X unchanged).
bool LBADREAL(std::string_view S, REAL& X);
// LBADINT: the same for a whole number; an asterisk gives 9999999.
bool LBADINT(std::string_view S, INTEGER& I);
inline constexpr INTEGER MISSING_INT = 9999999;

// "KEY value" lines. When LINE holds KEY (its whole length), the first
// KEY.size() characters of LINE are removed (LINE changes) and the next word
// (20 characters) is read as a real, a whole number (its first 10
// characters) or a logical (its first character, T or F in either case).
// The result is true when KEY was found, even when the read failed (the
// value is then unchanged); false, LINE unchanged, otherwise.
bool LREADREAL(std::string_view KEY, char* LINE, int len, REAL& X);
bool LREADINT(std::string_view KEY, char* LINE, int len, INTEGER& I);
bool LREADLOG(std::string_view KEY, char* LINE, int len, bool& L);
template <int N> bool LREADREAL(std::string_view KEY, FixedText<N>& LINE, REAL& X) {
  return LREADREAL(KEY, LINE.data(), N, X);
}
template <int N> bool LREADINT(std::string_view KEY, FixedText<N>& LINE, INTEGER& I) {
  return LREADINT(KEY, LINE.data(), N, I);
}
template <int N> bool LREADLOG(std::string_view KEY, FixedText<N>& LINE, bool& L) {
  return LREADLOG(KEY, LINE.data(), N, L);
}

// Finds KEY(1:LK) (upper case) in the upper-cased LINE(1:LL) and returns the
// whole number written by the digits (at most 20) right after it. 0 when
// KEY does not occur, no digit follows it, or the number does not fit in an
// INTEGER.
INTEGER NUMAFTER(const char* LINE, int LL, const char* KEY, int LK);

// ---------------------------------------------------------------------------
// Drawing texts

// Set the kit's text justification (0 left, 1 centre, 2 right, angle 0) and
// draw S(1:LS) at (X, Y) in the current user units; nothing is drawn when
// LS <= 0. The vertical position comes first. The justification stays set
// for later text.
void LEFTSTRING(REAL Y, REAL X, const char* S, int LS);
void CENTSTRING(REAL Y, REAL X, const char* S, int LS);
void RIGHTSTRING(REAL Y, REAL X, const char* S, int LS);

} // namespace korveld
