/*
 * Blank-padded fixed-length character fields handled with 1-based positions, where 0 means not
 * found: searching, shifting, replacing, splitting into words, case folding, byte cleaning,
 * finding digits, formatting numbers and reading keywords. Larger routines are built from the
 * small ones: IRPLPT from IFNDPT, SHFSTR and COPSTR; NODOUBLEBLANK from repeated IRPLPT passes;
 * and each LREAD routine from takeKey (cut the key off LINE), firstWord (NXTWRD) and a private
 * parser that assigns nothing on bad text. The only state kept between calls is the translation
 * table that ECD2ASC builds on its first call. The string drawers set the kit's text
 * justification, then stroke the text.
 */
#include "WBRKLib/Strings.h"

#include "kit/Kit.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace korveld {

namespace {

constexpr char BLANK = ' ';

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
// ASCII letters only; every other byte, including the bytes of multi-byte characters, passes
// unchanged.
char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 32) : c; }
char toLower(char c) { return isUpper(c) ? static_cast<char>(c + 32) : c; }

// Removes the blanks of the first `limit` characters of s.
std::string withoutBlanks(std::string_view s, std::size_t limit) {
  // Only the first limit characters count, and blanks inside them are squeezed out, so "1 2 3"
  // reads as 123.
  s = s.substr(0, std::min(s.size(), limit));
  std::string out;
  for (char c : s)
    if (c != BLANK) out.push_back(c);
  return out;
}

// Reads a whole number written as [sign]digits (blanks already removed).
bool parseInt(const std::string& t, INTEGER& value) {
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (!isDigit(t[i])) return false;
    v = v * 10 + (t[i] - '0');
    // The loop stops once the magnitude passes 2^31, before v can overflow. 2147483648 itself is
    // let through so that a leading minus can still give -2147483648; without the minus, the range
    // test below rejects it.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<INTEGER>(v);
  return true;
}

// Reads a real number written as [sign]digits[.digits][exponent] (at least
// one digit in the mantissa; the exponent is E, D or a bare sign followed by
// digits), blanks already removed. The text is rewritten in one canonical
// form and converted without regard to the locale.
bool parseReal(const std::string& t, REAL& value) {
  std::size_t i = 0, n = t.size();
  std::string canon;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') canon.push_back('-');
    ++i;
  }
  // Example: "-.5D3" becomes "-0.5e3" and "7." becomes "07.", both of which from_chars accepts.
  canon.push_back('0');  // so that ".5" and "5." both convert
  int digits = 0;
  while (i < n && isDigit(t[i])) { canon.push_back(t[i++]); ++digits; }
  if (i < n && t[i] == '.') {
    canon.push_back('.');
    ++i;
    while (i < n && isDigit(t[i])) { canon.push_back(t[i++]); ++digits; }
  }
  if (digits == 0) return false;
  if (i < n) {
    char c = toUpper(t[i]);
    if (c == 'E' || c == 'D') ++i;
    else if (c != '+' && c != '-') return false;
    canon.push_back('e');
    if (i < n && (t[i] == '+' || t[i] == '-')) canon.push_back(t[i++]);
    int expDigits = 0;
    while (i < n && isDigit(t[i])) { canon.push_back(t[i++]); ++expDigits; }
    // The exponent needs at least one digit and must end the text: "2E" and "2E3X" are both bad.
    if (expDigits == 0 || i != n) return false;
  }
  double d = 0.0;
  auto res = std::from_chars(canon.data(), canon.data() + canon.size(), d);
  // Text that from_chars cannot take, including a double out of range, is bad. The next test also
  // rejects values a REAL cannot hold, such as 1e39.
  if (res.ec != std::errc() || res.ptr != canon.data() + canon.size()) return false;
  if (std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  value = static_cast<REAL>(d);
  return true;
}

// Removes KEY from the front of LINE when LINE holds KEY.
bool takeKey(std::string_view KEY, char* LINE, int len) {
  int lk = static_cast<int>(KEY.size());
  // KEY may lie anywhere in LINE; in either case it is the first lk characters that are dropped.
  if (IFNDPT(LINE, len, KEY.data(), lk) == 0) return false;
  // SHFSTR leaves a field alone when the shift reaches its length, so a key as long as the line
  // blanks the whole line here instead.
  if (lk >= len) COPCHR(LINE, len, BLANK);
  else SHFSTR(LINE, len, -lk);
  return true;
}

// The word after a key, as NXTWRD gives it (20 characters).
std::array<char, 20> firstWord(const char* LINE, int len) {
  // NXTWRD blanks the buffer first, so it ends up holding the word (cut to 20 characters), or only
  // blanks when nothing follows the key.
  std::array<char, 20> word{};
  int ipos = 1;
  NXTWRD(LINE, len, ipos, word.data(), static_cast<int>(word.size()));
  return word;
}

} // namespace

// ---------------------------------------------------------------------------
// Search and count

int IFNDPT(const char* S, int LS, const char* P, int LP) {
  // An empty pattern, or one longer than the text, is never found; otherwise the result is the
  // start of the first match.
  if (LS < 1 || LP < 1 || LP > LS) return 0;
  for (int i = 0; i + LP <= LS; ++i)
    if (std::memcmp(S + i, P, static_cast<std::size_t>(LP)) == 0) return i + 1;
  return 0;
}

// Gives the length without trailing blanks, and 0 for an all-blank or empty field.
int INDSTR(const char* S, int LS) {
  for (int i = LS; i >= 1; --i)
    if (S[i - 1] != BLANK) return i;
  return 0;
}

int IBGSTR(const char* S, int LS) {
  for (int i = 1; i <= LS; ++i)
    if (S[i - 1] != BLANK) return i;
  return 0;
}

int IWDSTR(const char* S, int LS, char C) {
  for (int i = LS; i >= 1; --i)
    if (S[i - 1] == C) return i;
  return 0;
}

int KNTCHR(const char* S, int LS, char C) {
  int n = 0;
  for (int i = 0; i < LS; ++i)
    if (S[i] == C) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Moving, filling and replacing

void SHFSTR(char* S, int LS, int N) {
  // A shift as long as the field or longer leaves the field as it is rather than blanking it.
  if (N == 0 || LS <= 0 || std::abs(N) >= LS) return;
  if (N > 0) {
    // N > 0 moves the text right: the last N characters are lost and N blanks come in front, so
    // "ABCD" shifted by 1 gives " ABC".
    std::memmove(S + N, S, static_cast<std::size_t>(LS - N));
    std::fill(S, S + N, BLANK);
  } else {
    int m = -N;
    // A forward copy suits this overlap, because each source character lies after the one it
    // overwrites.
    COPSTR(S, S + m, LS - m);
    std::fill(S + LS - m, S + LS, BLANK);
  }
}

void COPSTR(char* D, const char* S, int N) {
  for (int i = 0; i < N; ++i) D[i] = S[i];
}

void COPCHR(char* S, int N, char C) {
  if (N > 0) std::fill(S, S + N, C);
}

void RPLCHR(char* S, int LS, char CFROM, char CTO) {
  for (int i = 0; i < LS; ++i)
    if (S[i] == CFROM) S[i] = CTO;
}

void NTRAIL(char* S, int& LS, char C) {
  if (LS <= 0) return;
  int n = LS;
  // Trailing C characters become blanks and LS drops to the length before them: "1.500" with C '0'
  // gives "1.5  " and LS 3.
  while (n > 0 && S[n - 1] == C) {
    S[n - 1] = BLANK;
    --n;
  }
  LS = n;
}

void NODOUBLEBLANK(char* S, int len) {
  // Each pass shortens the used part, so this ends.
  for (;;) {
    int used = INDSTR(S, len);
    // One IRPLPT pass resumes after each replacement, so runs of three or more blanks need several
    // passes: "a   b" becomes "a  b " and then "a b  ".
    if (used < 2 || IRPLPT(S, used, "  ", 2, " ", 1) == 0) return;
  }
}

// Each match is replaced in place. The tail from the match on is shifted by LR - LP (a right shift
// loses characters off the end, a left shift lets blanks in), then R is copied, cut at the field's
// end. The result is the number of replacements.
int IRPLPT(char* S, int LS, const char* P, int LP, const char* R, int LR) {
  if (LS < 1 || LP < 1) return 0;
  LR = std::max(LR, 0);
  int count = 0;
  int k = 1;
  int fill = 0;  // blanks that deletions let in at the end
  while (k <= LS) {
    int rel = IFNDPT(S + k - 1, LS - k + 1, P, LP);
    if (rel == 0) break;
    int j = k + rel - 1;
    // An empty replacement must not chase a blank pattern through the blanks
    // its own deletions let in: it would find it there for ever.
    if (LR == 0 && j > LS - fill) break;
    ++count;
    int tail = LS - j + 1;
    if (LR != LP) {
      // When an empty replacement deletes a match that ends the field, the shift would be as long
      // as the tail and SHFSTR would refuse it, so the match is blanked directly.
      if (LR == 0 && j + LP - 1 == LS) COPCHR(S + j - 1, LP, BLANK);
      else SHFSTR(S + j - 1, tail, LR - LP);
    }
    int m = std::min(LR, tail);
    COPSTR(S + j - 1, R, m);
    if (LR < LP) fill = std::min(LS, fill + (LP - LR));
    // The search resumes after the inserted text, so R is never matched again: replacing "E" by
    // ".E" in the 4-character field "1E5 " gives "1.E5" once, not for ever.
    k = j + m;
  }
  return count;
}

void RPL_PAT(char* S, int LS, const char* P, int LP, const char* R, int LR) {
  IRPLPT(S, LS, P, LP, R, LR);
}

// ---------------------------------------------------------------------------
// Words

void NXTWRD(const char* S, int LS, int& IPOS, char* WORD, int LW) {
  COPCHR(WORD, LW, BLANK);
  // IPOS outside 1..LS, or only blanks from IPOS on, gives a blank word and leaves IPOS as it is.
  if (IPOS < 1 || IPOS > LS) return;
  int b = IPOS;
  while (b <= LS && S[b - 1] == BLANK) ++b;
  if (b > LS) return;
  int e = b;  // last character of the word
  while (e < LS && S[e] != BLANK) ++e;
  COPSTR(WORD, S + b - 1, std::min(e - b + 1, LW));
  // IPOS moves past the blank that ends the word, or to LS + 1 at the field's end: "AB CD" read
  // from 1 gives "AB" and IPOS 4. A word longer than LW is cut.
  IPOS = std::min(e + 2, LS + 1);
}

int NWORDS(const char* S, int LS) {
  int n = 0;
  int ipos = 1;
  char word[10];
  for (;;) {
    // Words longer than the 10-character buffer are cut but still counted; the first blank word
    // ends the count.
    NXTWRD(S, LS, ipos, word, 10);
    if (INDSTR(word, 10) == 0) return n;
    ++n;
  }
}

void ADDWRD(char* S, int LS, int& IPOS, const char* W, int LW) {
  // W without its trailing blanks goes at IPOS, cut to LS - IPOS characters. IPOS then moves one
  // position past it, and that position is not written.
  int room = LS - IPOS;
  if (IPOS < 1 || room <= 0) return;
  int n = std::min(INDSTR(W, LW), room);
  COPSTR(S + IPOS - 1, W, n);
  IPOS += n + 1;
}

// ---------------------------------------------------------------------------
// Case and keywords

void LCTOUC(char* S, int LS) {
  for (int i = 0; i < LS; ++i) S[i] = toUpper(S[i]);
}

void UCTOLC(char* S, int I1, int I2) {
  for (int i = std::max(I1, 1); i <= I2; ++i) S[i - 1] = toLower(S[i - 1]);
}

// T's lower-case letters mark an optional ending. Upper-case positions must match exactly, and a
// blank in S at a lower-case position ends the match as equal. With T "DISplay", the fields "DIS
// " and "DISPL  " match, while "DISPX  " and "DI     " do not.
bool LCUQEQ(const char* S, const char* T, int N) {
  for (int i = 0; i < N; ++i) {
    if (isLower(T[i])) {
      if (S[i] == BLANK) return true;
      if (toUpper(S[i]) != toUpper(T[i])) return false;
    } else if (S[i] != T[i]) {
      return false;
    }
  }
  return true;
}

// Only C2 is upper-cased, so a lower-case letter in C1 never matches.
int IDNTCL(const char* C1, const char* C2, int N) {
  int n = 0;
  while (n < N && C1[n] == toUpper(C2[n])) ++n;
  return n;
}

void UNQ10(FixedText<10>* WORDS, int N) {
  if (N <= 0) return;
  std::vector<int> keep(static_cast<std::size_t>(N), 1);
  for (int i = 0; i < N; ++i) {
    int shared = 0;
    for (int j = 0; j < N; ++j)
      if (j != i) shared = std::max(shared, IDNTCL(WORDS[i].data(), WORDS[j].data(), 10));
    // Each word keeps upper case for one character past the longest prefix it shares with any
    // other word, and is lowered after that. DISPLAY and DISK share 3 characters, so they become
    // DISPlay and DISK, the shortest forms that LCUQEQ tells apart. Identical words share all 10
    // and stay as they are.
    keep[static_cast<std::size_t>(i)] = shared + 1;
  }
  for (int i = 0; i < N; ++i) UCTOLC(WORDS[i].data(), keep[static_cast<std::size_t>(i)] + 1, 10);
}

// ---------------------------------------------------------------------------
// Character cleaning

int NCHRCK(char* S, int LS) {
  int n = 0;
  // Returns the number of bytes blanked. A bad lead byte is blanked, and so is each stray
  // continuation byte after it, one at a time.
  for (int i = 0; i < LS;) {
    const int len = Utf8SequenceLength(S + i, LS - i);
    if (len > 0) {
      i += len;  // printable ASCII, or a whole UTF-8 character other than a control
      continue;
    }
    // A control byte, or a byte of no valid sequence (or one cut short by
    // the field's end).
    S[i] = BLANK;
    ++n;
    ++i;
  }
  return n;
}

int Utf8SequenceLength(const char* S, int LS) {
  if (LS <= 0) return 0;
  const auto b0 = static_cast<unsigned char>(S[0]);
  // Bytes 0 to 31 and 127 are controls; printable ASCII is one byte long.
  if (b0 < 0x80) return (b0 >= 32 && b0 != 127) ? 1 : 0;
  int len = 0;
  std::uint32_t cp = 0;
  // Lead bytes 0xC0 and 0xC1 can only start overlong forms, and 0xF5 and up would exceed U+10FFFF,
  // so none of them is accepted.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07u;
  } else {
    return 0;
  }
  if (len > LS) return 0;
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(S[k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800. Surrogates and
  // values above U+10FFFF are not characters. E2 82 AC decodes to 0x20AC and gives 3.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp >= 0x80 && cp <= 0x9F) return 0;  // the C1 controls
  return len;
}

// A field of length 0 or less returns LS itself, not a count.
int CHR_CHK(char* S, int LS) { return LS > 0 ? NCHRCK(S, LS) : LS; }

void ECD2ASC(char* BUF, int N) {
  // The table is built on the first call and kept; any byte outside the listed runs maps to a
  // blank.
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    t.fill(BLANK);
    auto run = [&t](int from, const char* chars) {
      for (int i = 0; chars[i] != '\0'; ++i) t[static_cast<std::size_t>(from + i)] = chars[i];
    };
    run(0x40, " ");
    run(0x4A, "[.<(+!");
    run(0x5A, "]$*);^-/");
    run(0x6A, "|,%_>?");  // 0x6A is the broken bar
    run(0x79, "`:#@'=\"");
    run(0x81, "abcdefghi");
    run(0x91, "jklmnopqr");
    run(0xA2, "stuvwxyz");
    run(0xC0, "{ABCDEFGHI");
    run(0xD0, "}JKLMNOPQR");
    run(0xE0, "\\");
    run(0xE2, "STUVWXYZ");
    run(0xF0, "0123456789");
    return t;
  }();
  for (int i = 0; i < N; ++i) BUF[i] = table[static_cast<unsigned char>(BUF[i])];
}

// ---------------------------------------------------------------------------
// Digits

int ILASTCHAR(const char* S, int LS, char C) {
  // Gives the last position of C, or 0 when C is absent.
  int last = 0;
  for (int i = 1; i <= LS; ++i)
    if (S[i - 1] == C) last = i;
  return last;
}

// Finds the start of the last run of digits: "AB12C345" gives 6, and ILASTINT from there gives 8,
// so the last number spans 6..8.
int IFIRSTINT(const char* S, int LS) {
  int i = LS;
  while (i >= 1 && !isDigit(S[i - 1])) --i;
  if (i < 1) return 0;
  while (i > 1 && isDigit(S[i - 2])) --i;
  return i;
}

int ILASTINT(const char* S, int LS, int IS) {
  if (IS < 1 || IS > LS || !isDigit(S[IS - 1])) return 0;
  int i = IS;
  while (i < LS && isDigit(S[i])) ++i;
  return i;
}

// Digits and blanks are packed to the front in order and the rest of the field is blanked: "A1-2
// 3" becomes "12 3  ".
void INTNUMONLY(char* S, int LS) {
  int out = 0;
  for (int i = 0; i < LS; ++i)
    if (S[i] == BLANK || isDigit(S[i])) S[out++] = S[i];
  COPCHR(S + out, LS - out, BLANK);
}

// ---------------------------------------------------------------------------
// Numbers as text

void FMTFN(char* S, int len, REAL V, int& NCH) {
  // V is written into a 12-character field. S receives its first len characters (blanks beyond 12)
  // and NCH the width to show. Fixed-point text with five decimals is moved to start at column 1,
  // while exponent form stays right-justified in the 12 columns.
  const int F = 12;  // the field the number is written in
  std::string w(static_cast<std::size_t>(std::max(len, F)), BLANK);
  char buf[64];
  auto putRight = [&](const char* text) {
    std::fill(w.begin(), w.end(), BLANK);
    std::size_t n = std::strlen(text);
    std::copy(text, text + n, w.begin() + (F - static_cast<int>(n)));
  };
  auto finish = [&](int nch) {
    NCH = nch;
    if (len > 0) std::copy(w.begin(), w.begin() + len, S);
  };
  const double v = V;
  const double a = std::fabs(v);

  auto exponentForm = [&] {
    if (std::isinf(v)) putRight(v < 0 ? "-Infinity" : "Infinity");
    else {
      std::snprintf(buf, sizeof buf, "%12.3E", v);
      putRight(buf);
    }
    finish(F);
  };

  if (std::isnan(v)) {  // not a number: shown as the fixed-point writer shows it
    putRight("NaN");
    finish(F);
    return;
  }
  if (std::isinf(v)) {
    exponentForm();
    return;
  }
  int n = std::snprintf(buf, sizeof buf, "%12.5f", v);
  // n counts the full text: 1e7 writes "10000000.00000", 14 characters, so it goes to exponent
  // form as "   1.000E+07".
  if (n > F) {  // does not fit the fixed-point field
    exponentForm();
    return;
  }
  putRight(buf);
  int b = IBGSTR(w.data(), F);
  SHFSTR(w.data(), static_cast<int>(w.size()), -(b - 1));
  bool minus = v < 0 || std::signbit(v);
  // b is where the text starts in the 12 columns, so b <= 4 means at least 9 characters. For
  // example, 12345.6 writes "12345.60000" with b = 2, giving NCH 8 and "12345.60".
  if (v == 0.0 || (!minus && b <= 4) || (minus && b <= 3)) {
    finish(8);
    return;
  }
  // 3.14159 has b = 6, so it gets NCH 9; 0.5 gets 10. Nonzero magnitudes under 0.001 go to
  // exponent form, e.g. 0.0005 as "   5.000E-04" with NCH 12.
  if (a >= 1.0) finish(9);
  else if (a >= 0.1) finish(10);
  else if (a >= 0.01) finish(11);
  else if (a >= 0.001) finish(12);
  else exponentForm();
}

// Makes the text carry a decimal point after upper-casing it: "12" in a 4-character field becomes
// "12. ", and "12e5 " becomes "12.E5". Without an E, a full field gets no point; with one,
// inserting the point pushes the last character out.
void FIXFLOAT(char* W, int len) {
  if (len <= 0) return;
  LCTOUC(W, len);
  bool hasE = KNTCHR(W, len, 'E') > 0;
  bool hasPoint = KNTCHR(W, len, '.') > 0;
  if (!hasE) {
    int used = INDSTR(W, len);
    if (!hasPoint && used > 0 && used < len) W[used] = '.';
  } else if (!hasPoint) {
    IRPLPT(W, len, "E", 1, ".E", 2);
  }
}

bool LBADREAL(std::string_view S, REAL& X) {
  // A '*' anywhere marks the value as missing: X becomes MISSING and the field counts as good.
  // Otherwise the result is true for bad text, in which case X keeps its value; only the first 20
  // characters are read.
  if (S.find('*') != std::string_view::npos) {
    X = MISSING;
    return false;
  }
  return !parseReal(withoutBlanks(S, 20), X);
}

bool LBADINT(std::string_view S, INTEGER& I) {
  if (S.find('*') != std::string_view::npos) {
    I = MISSING_INT;
    return false;
  }
  return !parseInt(withoutBlanks(S, 20), I);
}

bool LREADREAL(std::string_view KEY, char* LINE, int len, REAL& X) {
  // The result is true whenever KEY is found, even when the word after it does not parse; X then
  // keeps its value. LINE loses the key's length from its front.
  if (!takeKey(KEY, LINE, len)) return false;
  auto word = firstWord(LINE, len);
  parseReal(withoutBlanks(std::string_view(word.data(), word.size()), 20), X);
  return true;
}

bool LREADINT(std::string_view KEY, char* LINE, int len, INTEGER& I) {
  if (!takeKey(KEY, LINE, len)) return false;
  auto word = firstWord(LINE, len);
  // Integers are read from the first 10 characters of the word, reals from all 20.
  parseInt(withoutBlanks(std::string_view(word.data(), word.size()), 10), I);
  return true;
}

bool LREADLOG(std::string_view KEY, char* LINE, int len, bool& L) {
  if (!takeKey(KEY, LINE, len)) return false;
  auto word = firstWord(LINE, len);
  // Only the first letter decides, in either case; any other word leaves L unchanged.
  char c = toUpper(word[0]);
  if (c == 'T') L = true;
  else if (c == 'F') L = false;
  return true;
}

// The line is upper-cased but KEY is not, so only an upper-case KEY can match. Digits must follow
// the key directly, with no sign or blank: "NPTS=25" with KEY "NPTS=" gives 25. A missing key, no
// digits, or a value above 2147483647 gives 0.
INTEGER NUMAFTER(const char* LINE, int LL, const char* KEY, int LK) {
  if (LL < 1) return 0;
  std::string up(LINE, static_cast<std::size_t>(LL));
  LCTOUC(up.data(), LL);
  int j = IFNDPT(up.data(), LL, KEY, LK);
  if (j == 0) return 0;
  int start = j + LK;  // first position after the key
  long long v = 0;
  int digits = 0;
  for (int i = start; i <= LL && digits < 20 && isDigit(up[static_cast<std::size_t>(i - 1)]); ++i, ++digits) {
    v = v * 10 + (up[static_cast<std::size_t>(i - 1)] - '0');
    if (v > 2147483647LL) return 0;
  }
  return static_cast<INTEGER>(v);
}

namespace {

void justifiedString(int justification, REAL Y, REAL X, const char* S, int LS) {
  // The justification is set even for empty text, so it stays in force for later kit text.
  KitTextSettings(justification, 0.0f);
  if (LS <= 0) return;
  KitStrokeText(X, Y, std::string_view(S, static_cast<std::size_t>(LS)));
}

} // namespace

void LEFTSTRING(REAL Y, REAL X, const char* S, int LS) { justifiedString(0, Y, X, S, LS); }
void CENTSTRING(REAL Y, REAL X, const char* S, int LS) { justifiedString(1, Y, X, S, LS); }
void RIGHTSTRING(REAL Y, REAL X, const char* S, int LS) { justifiedString(2, Y, X, S, LS); }

} // namespace korveld
