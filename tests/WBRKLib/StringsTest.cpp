/*
 * Exercises the fixed-length text helpers on blank-padded buffers, where a passed length, not a
 * terminating zero, bounds the reads and writes. The tests cover searching, shifting and
 * replacing, walking words with a 1-based position carried between calls, keyword abbreviations,
 * byte cleaning, and conversion between numbers and text. Positions are 1-based, and 0 means not
 * found. Several cases place a guard byte just past the length to show it is left alone.
 * FixedText<N> is tested both through its own overloads and through data() with a length.
 */
#include "WBRKLib/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace korveld;

namespace {

// Converts a std::string size to the int lengths the helpers take.
int len(const std::string& s) { return static_cast<int>(s.size()); }

} // namespace

// ---------------------------------------------------------------------------
// Search and count

TEST(Strings, SearchStaysInsideLength) {
  // IFNDPT returns the 1-based start of the first match, so "CA" in "ABCABC" gives 3. A match must
  // end within LS, which is why "CD" in "ABCD" with LS 3 is not found.
  struct Case { std::string s; int ls; std::string p; int expected; };
  const std::vector<Case> cases = {
      {"ABCABC", 6, "CA", 3},
      {"ABC", 3, "CD", 0},
      {"ABC", 3, "BC", 2},
      {"ABCD", 3, "CD", 0},   // would only fit by reading past LS
      {"AB", 2, "ABC", 0},    // pattern longer than the text
      {"ABC", 0, "A", 0},
      {"abc", 3, "B", 0},     // compared with case
  };
  for (const auto& c : cases)
    EXPECT_EQ(IFNDPT(c.s.data(), c.ls, c.p.data(), len(c.p)), c.expected) << c.s << " / " << c.p;
  // An empty pattern gives 0 rather than a match at position 1.
  EXPECT_EQ(IFNDPT("ABC", 3, "A", 0), 0);

  // INDSTR gives the position of the last non-blank and IBGSTR the first, both 0 for an all-blank
  // text. In "  AB  ", A sits at 3 and B at 4.
  EXPECT_EQ(INDSTR("    ", 4), 0);
  EXPECT_EQ(IBGSTR("    ", 4), 0);
  EXPECT_EQ(INDSTR("  AB  ", 6), 4);
  EXPECT_EQ(IBGSTR("  AB  ", 6), 3);
  // The tab is not blank, so the trailing tab at 4 is the last character.
  EXPECT_EQ(INDSTR("\tA \t", 4), 4);  // only code 32 is blank
  EXPECT_EQ(INDSTR("AB", 0), 0);
  // The FixedText overload uses the object's own padded width, so "AB" in 8 bytes gives 2.
  EXPECT_EQ(INDSTR(FixedText<8>("AB")), 2);

  // IWDSTR and ILASTCHAR both find the last occurrence within the length. In "A.B.C" the dots are
  // at 2 and 4, and with length 3 only the one at 2 counts.
  EXPECT_EQ(IWDSTR("A.B.C", 5, '.'), 4);
  EXPECT_EQ(ILASTCHAR("A.B.C", 5, '.'), 4);
  EXPECT_EQ(IWDSTR("A.B.C", 3, '.'), 2);
  EXPECT_EQ(ILASTCHAR("ABC", 3, '.'), 0);
  // The dot at 6 lies past length 5, so only 2 are counted.
  EXPECT_EQ(KNTCHR("A.B.C.", 5, '.'), 2);
}

// ---------------------------------------------------------------------------
// Moving and replacing

TEST(Strings, ShiftMovesWithinLengthOnly) {
  // A positive count shifts right and a negative count shifts left, filling with blanks. A shift
  // of 4 leaves one letter, while a shift by the full length of 5 leaves the text as it was.
  struct Case { int n; std::string expected; };
  const std::vector<Case> cases = {
      {2, "  ABC"}, {-2, "CDE  "}, {5, "ABCDE"}, {-5, "ABCDE"}, {0, "ABCDE"}, {4, "    A"},
  };
  for (const auto& c : cases) {
    // The '|' at index 5 is a guard: any write beyond length 5 would change it.
    std::string s = "ABCDE|";
    SHFSTR(s.data(), 5, c.n);
    EXPECT_EQ(s, c.expected + "|") << "by " << c.n;  // position 6 is never touched
  }
}

TEST(Strings, CopyFillReplaceAndTrail) {
  std::string s = "ABCDE";
  // The result "BCDEE" shows a left-overlapping copy reads each byte before it is overwritten, and
  // that the fifth byte is untouched.
  COPSTR(s.data(), s.data() + 1, 4);  // overlapping copy to the left
  EXPECT_EQ(s, "BCDEE");
  // RPLCHR with length 4 changes only the E at 4; the E at 5 stays.
  COPCHR(s.data(), 2, '*');
  EXPECT_EQ(s, "**DEE");
  RPLCHR(s.data(), 4, 'E', 'x');
  EXPECT_EQ(s, "**DxE");

  // NTRAIL blanks trailing copies of the character and lowers the length to what remains. "12.500"
  // becomes "12.5" with length 4, and "000" goes to length 0.
  struct Case { std::string s; int ls; std::string expected; int newLs; };
  const std::vector<Case> cases = {
      {"12.500", 6, "12.5  ", 4},
      {"000", 3, "   ", 0},
      {"1000.00000", 10, "1000.     ", 5},
      {"12.50 ", 6, "12.50 ", 6},  // the trailing blank is not a "0"
  };
  for (const auto& c : cases) {
    std::string t = c.s;
    int ls = c.ls;
    NTRAIL(t.data(), ls, '0');
    EXPECT_EQ(t, c.expected) << c.s;
    EXPECT_EQ(ls, c.newLs) << c.s;
  }
}

TEST(Strings, ReplacePattern) {
  // IRPLPT returns the number of replacements. Text pushed past LS is cut off, and the freed end
  // is filled with blanks. Searching resumes after each inserted replacement. For "AAAA" with A to
  // AA, the first replacement gives "AAAAA", cut to "AAAA"; the next search starts at 3, replaces
  // again, and then stops at 5, for a count of 2.
  struct Case { std::string s; std::string p; std::string r; std::string expected; int count; };
  const std::vector<Case> cases = {
      // The second "-" is pushed past LS; the search goes on at 5.
      {"A-B-C", "-", " - ", "A - B", 1},
      {"AXXB", "XX", "", "AB  ", 1},
      {"AXX", "XX", "", "A  ", 1},          // empty replacement ending at LS
      {"AAAA", "A", "AA", "AAAA", 2},        // a replacement holding the pattern is skipped
      {"A.B.C", ".", "", "ABC  ", 2},
      {"A.B.C", ".", "::", "A::B:", 2},
      {"ABAB", "AB", "X", "XX  ", 2},
      {"NONE", "Q", "R", "NONE", 0},
      // A blank pattern deleted must not be found again in the blanks its
      // own deletions let in.
      {"A B C", " ", "", "ABC  ", 2},
      {"A  ", " ", "", "A  ", 2},
  };
  // The count 2 for "A  " equals the two original blanks, not the padding that the deletions bring
  // in.
  for (const auto& c : cases) {
    std::string s = c.s;
    EXPECT_EQ(IRPLPT(s.data(), len(s), c.p.data(), len(c.p), c.r.data(), len(c.r)), c.count) << c.s;
    EXPECT_EQ(s, c.expected) << c.s << " " << c.p << " -> " << c.r;
  }
  std::string s = "A-B";
  EXPECT_EQ(IRPLPT(s.data(), 3, "-", 1, "xyz", -4), 1);  // negative LR counts as 0
  EXPECT_EQ(s, "AB ");
  RPL_PAT(s.data(), 3, "B", 1, "C", 1);
  EXPECT_EQ(s, "AC ");
}

// Every run of blanks, leading ones included, shrinks to one. The text after a run moves left, and
// blanks fill the end.
TEST(Strings, NoDoubleBlankCollapsesEveryRun) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"   A    B  C   ", " A B C         "},
      {"Err: 12.5     mGal          ", "Err: 12.5 mGal              "},
      {"AB", "AB"},
      {"    ", "    "},
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    NODOUBLEBLANK(s.data(), len(s));
    EXPECT_EQ(s, out) << "[" << in << "]";
  }
}

// ---------------------------------------------------------------------------
// Words

TEST(Strings, NextWordWalksALine) {
  // Each call copies the next word, padded to LW, and moves IPOS two past its last letter, capped
  // at LS+1. ONE ends at 5, so IPOS becomes 7; TWO ends at 9, so IPOS becomes 10. A call past the
  // last word returns blanks and leaves IPOS as it was.
  const char line[] = "  ONE TWO";
  int ipos = 1;
  char word[4];
  NXTWRD(line, 9, ipos, word, 4);
  EXPECT_EQ(std::string(word, 4), "ONE ");
  EXPECT_EQ(ipos, 7);
  NXTWRD(line, 9, ipos, word, 4);
  EXPECT_EQ(std::string(word, 4), "TWO ");
  EXPECT_EQ(ipos, 10);
  NXTWRD(line, 9, ipos, word, 4);
  EXPECT_EQ(std::string(word, 4), "    ");
  EXPECT_EQ(ipos, 10);

  ipos = 1;
  // The word is cut to LW, but IPOS still moves past the whole word: G is at 7, so IPOS becomes 9.
  NXTWRD("ABCDEFG   ", 10, ipos, word, 4);  // cut to LW
  EXPECT_EQ(std::string(word, 4), "ABCD");
  EXPECT_EQ(ipos, 9);
  ipos = 4;
  NXTWRD("AB    ", 6, ipos, word, 4);  // only blanks remain
  EXPECT_EQ(std::string(word, 4), "    ");
  EXPECT_EQ(ipos, 4);
  // A zero start reads nothing and leaves IPOS at 0.
  ipos = 0;
  NXTWRD("AB", 2, ipos, word, 4);
  EXPECT_EQ(std::string(word, 4), "    ");
  EXPECT_EQ(ipos, 0);

  EXPECT_EQ(NWORDS("  ONE TWO  THREE ", 17), 3);
  // With length 8 the text is "  ONE TW", and the partial word TW still counts.
  EXPECT_EQ(NWORDS("  ONE TWO  THREE ", 8), 2);
  EXPECT_EQ(NWORDS("     ", 5), 0);
}

// Each word is written without its trailing blanks at IPOS, and IPOS then moves past the word plus
// one separating blank. ONE fills 1 to 3, so IPOS becomes 5; THREE fills 5 to 9, so IPOS becomes
// 11.
TEST(Strings, AddWordAppendsWithSeparator) {
  std::string s(12, ' ');
  int ipos = 1;
  ADDWRD(s.data(), 12, ipos, "ONE   ", 6);
  EXPECT_EQ(ipos, 5);
  ADDWRD(s.data(), 12, ipos, "THREE", 5);
  EXPECT_EQ(ipos, 11);
  // Only LS - IPOS = 1 character fits, so X goes to 11 and IPOS becomes 13. From then on, any call
  // leaves the text alone.
  ADDWRD(s.data(), 12, ipos, "XYZ", 3);  // room for 1 (LS - IPOS)
  EXPECT_EQ(s, "ONE THREE X ");
  EXPECT_EQ(ipos, 13);
  ADDWRD(s.data(), 12, ipos, "Q", 1);  // no room: nothing changes
  EXPECT_EQ(s, "ONE THREE X ");
  EXPECT_EQ(ipos, 13);
}

// ---------------------------------------------------------------------------
// Case and keywords

TEST(Strings, CaseConversionKnowsOnlyAscii) {
  // Only a to z change. The '{', the byte above 127 and the Q beyond length 5 stay as they are.
  std::string s = "abz{\xe4" "Q";
  LCTOUC(s.data(), 5);
  EXPECT_EQ(s, "ABZ{\xe4" "Q");
  std::string t = "ABCDEF";
  // The arguments act as a start and an end position: 2 to 4 are lowered. A start past the end
  // changes nothing.
  UCTOLC(t.data(), 2, 4);
  EXPECT_EQ(t, "AbcdEF");
  UCTOLC(t.data(), 5, 4);
  EXPECT_EQ(t, "AbcdEF");
}

TEST(Strings, KeywordMatch) {
  // Upper-case letters of T must appear exactly in S. At a lower-case letter of T, S may give that
  // letter in either case, as "Load" against "load" shows, or may end in blanks.
  struct Case { std::string s; std::string t; int n; bool expected; };
  const std::vector<Case> cases = {
      {"LO        ", "load      ", 10, true},
      {"LX", "lo", 2, false},
      {"LOAD", "LOAD", 4, true},
      {"load", "LOAD", 4, false},
      {"Load", "load", 4, true},
      {"LOADX", "load ", 5, false},
      {"L ", "LOad", 2, false},   // upper-case pattern letters must be present
      {"LO  ", "LOad", 4, true},
      {"lo  ", "LOad", 4, false},
      {"", "", 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LCUQEQ(c.s.data(), c.t.data(), c.n), c.expected) << c.s << " vs " << c.t;

  // Counts leading characters equal regardless of case, up to N. "LO" matches "lo" and A differs
  // from x, so the result is 2.
  EXPECT_EQ(IDNTCL("LOAD", "loxx", 4), 2);
  EXPECT_EQ(IDNTCL("LOAD", "load", 3), 3);
}

// UNQ10 lowers each word after the shortest prefix that tells it apart from the others. LOAD and
// LIST share only L, so they keep LO and LI upper. SAVE's four letters all begin SAVEAS, so SAVE
// stays fully upper, and SAVEAS needs SAVEA.
TEST(Strings, UniquePrefixesPrepareAbbreviations) {
  std::vector<FixedText<10>> w = {FixedText<10>("LOAD"), FixedText<10>("LIST"), FixedText<10>("SAVE"),
                                  FixedText<10>("SAVEAS")};
  UNQ10(w.data(), static_cast<int>(w.size()));
  EXPECT_EQ(w[0], "LOad");
  EXPECT_EQ(w[1], "LIst");
  EXPECT_EQ(w[2], "SAVE");  // shares all it has with SAVEAS: its blank stays upper
  EXPECT_EQ(w[3], "SAVEAs");
  EXPECT_TRUE(LCUQEQ("LO        ", w[0].data(), 10));
  EXPECT_FALSE(LCUQEQ("L         ", w[0].data(), 10));
  EXPECT_TRUE(LCUQEQ("SAVEA     ", w[3].data(), 10));
  EXPECT_FALSE(LCUQEQ("SAVEA     ", w[2].data(), 10));
}

// ---------------------------------------------------------------------------
// Character cleaning

TEST(Strings, CleaningKeepsWholeUtf8CharactersAndBlanksControls) {
  // NCHRCK blanks each byte that is a control or not part of a well-formed UTF-8 sequence, and it
  // returns how many bytes it blanked. The overlong and surrogate case blanks all 5 bytes.
  struct Case {
    std::string in, out;
    int replaced;
  } cases[] = {
      {"A\tB\x7f" "C", "A B C", 2},                          // controls
      {"S\xC3\xBC" "d Linie", "S\xC3\xBC" "d Linie", 0},       // a two-byte letter stays whole
      {"\xE5\x8C\x97\xF0\x9F\x8C\x8D", "\xE5\x8C\x97\xF0\x9F\x8C\x8D", 0},  // three and four bytes
      {"S\xFC" "d", "S d", 1},                                // a single-byte code page letter is no UTF-8
      {"\xC3", " ", 1},                                       // a sequence cut short
      {"\xC2\x85x", "  x", 2},                                // a C1 control
      {"\xC0\xAF\xED\xA0\x80", "     ", 5},                 // overlong and surrogate forms
      {"\xBC" "ab", " ab", 1},                                // a stray continuation byte
  };
  for (Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(NCHRCK(s.data(), len(s)), c.replaced) << c.in;
    EXPECT_EQ(s, c.out) << c.in;
  }
  // Only LS bytes count: a character that runs past them is cut short.
  std::string s = "ab\xC3\xBC";
  // Length 3 splits the two-byte letter. The lead byte at 3 is blanked, and the continuation byte
  // at 4, outside the length, is untouched.
  EXPECT_EQ(CHR_CHK(s.data(), 3), 1);
  EXPECT_EQ(s, "ab \xBC");
  s = "\n\r";
  EXPECT_EQ(CHR_CHK(s.data(), 1), 1);
  EXPECT_EQ(s, " \r");
  EXPECT_EQ(CHR_CHK(s.data(), 0), 0);
  // A negative length comes back unchanged as the result.
  EXPECT_EQ(CHR_CHK(s.data(), -3), -3);
}

// The FixedText constructor cuts only at character boundaries. The name takes 25 bytes, so width
// 24 drops both bytes of the last letter. Utf8Prefix gives the longest prefix that keeps whole
// characters.
TEST(Strings, FixedTextsNeverCutACharacterInHalf) {
  // 23 letters and a two-byte letter: the letter would end at byte 25.
  const std::string name = std::string(23, 'a') + "\xC3\xBC";
  FixedText<24> t(name);
  EXPECT_EQ(t.trimmed(), std::string(23, 'a'));
  FixedText<25> u(name);
  EXPECT_EQ(u.trimmed(), name);
  EXPECT_EQ(Utf8Prefix("ab\xE2\x82\xAC", 4), 2u);  // the euro sign would be cut
  EXPECT_EQ(Utf8Prefix("ab\xE2\x82\xAC", 5), 5u);
  EXPECT_EQ(Utf8Prefix("ab\xFC\xFC", 3), 3u);        // no UTF-8: cut where it falls
}

TEST(Strings, EbcdicToAscii) {
  // "Hello, World! [x] a|b 09 &~" in the international EBCDIC page.
  std::string s = "\xc8\x85\x93\x93\x96\x6b\x40\xe6\x96\x99\x93\x84\x4f\x40\x4a\xa7\x5a\x40\x81\x6a\x82"
                  "\x40\xf0\xf9\x40\x50\xa1";
  // The conversion works in place on each byte within the length.
  ECD2ASC(s.data(), len(s));
  EXPECT_EQ(s, "Hello, World! [x] a|b 09   ");

  // Every byte maps either to one of the listed characters or to a blank.
  std::string all(256, ' ');
  // Filling the buffer with every byte value runs the whole conversion table.
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
  ECD2ASC(all.data(), 256);
  int nonBlank = 0;
  for (char c : all) nonBlank += c != ' ';
  // That is 92 non-blank results among the 256 bytes.
  EXPECT_EQ(nonBlank, 26 * 2 + 10 + 30);  // letters, digits, 30 punctuation marks
  EXPECT_EQ(all.substr(0x5A, 8), "]$*);^-/");
  EXPECT_EQ(all.substr(0x79, 7), "`:#@'=\"");
  EXPECT_EQ(all[0xC0], '{');
  EXPECT_EQ(all[0xD0], '}');
  EXPECT_EQ(all[0xE0], '\\');
  EXPECT_EQ(all.substr(0x6B, 5), ",%_>?");
  EXPECT_EQ(all.substr(0x4B, 4), ".<(+");
}

// ---------------------------------------------------------------------------
// Digits

TEST(Strings, DigitRuns) {
  const char s[] = "AB12C345 ";
  EXPECT_EQ(IFIRSTINT(s, 9), 6);
  EXPECT_EQ(IFIRSTINT(s, 6), 6);
  EXPECT_EQ(IFIRSTINT(s, 5), 3);
  EXPECT_EQ(IFIRSTINT("12", 2), 1);
  EXPECT_EQ(IFIRSTINT("ABC", 3), 0);
  EXPECT_EQ(ILASTINT(s, 9, 6), 8);
  EXPECT_EQ(ILASTINT(s, 7, 6), 7);
  EXPECT_EQ(ILASTINT(s, 9, 4), 4);
  EXPECT_EQ(ILASTINT(s, 9, 5), 0);
  EXPECT_EQ(ILASTINT(s, 9, 10), 0);

  std::string t = "A1 B2-3|";
  INTNUMONLY(t.data(), 7);
  EXPECT_EQ(t, "1 23   |");
}

// ---------------------------------------------------------------------------
// Numbers as text

TEST(Strings, FormatNumberForShowing) {
  // FMTFN fills a 12-character field. Values that fit with five decimals are left-aligned; others
  // use a right-aligned exponent form. So 100000 just fits, while -100000 and 0.0005 switch to the
  // exponent form. NCH is set on every call, which is why the -1 start never survives: it is 8
  // from 100 up and for zero, 9 for magnitudes 1 to below 100, 10 for 0.5, 11 for 0.05, and 12 for
  // 0.005 and every exponent form.
  struct Case { float v; std::string text; int nch; };
  const std::vector<Case> cases = {
      {-100.0f, "-100.00000  ", 8},
      {0.0f, "0.00000     ", 8},
      {1.0e7f, "   1.000E+07", 12},
      {123.456f, "123.45600   ", 8},
      {0.05f, "0.05000     ", 11},
      {0.0005f, "   5.000E-04", 12},
      {5.0f, "5.00000     ", 9},
      {-5.0f, "-5.00000    ", 9},
      {0.5f, "0.50000     ", 10},
      {-0.5f, "-0.50000    ", 10},
      {0.005f, "0.00500     ", 12},
      {-0.0005f, "  -5.000E-04", 12},
      {100.0f, "100.00000   ", 8},
      {99.99999f, "99.99999    ", 9},
      {-99.5f, "-99.50000   ", 9},
      {100000.0f, "100000.00000", 8},        // just fits
      {-100000.0f, "  -1.000E+05", 12},
      {MISSING, "   1.000E+20", 12},
      {std::numeric_limits<float>::quiet_NaN(), "         NaN", 12},
      {std::numeric_limits<float>::infinity(), "    Infinity", 12},
  };
  for (const auto& c : cases) {
    // Starting from non-blank text shows that all 12 characters are rewritten.
    FixedText<12> s("garbage here");
    int nch = -1;
    FMTFN(s, c.v, nch);
    EXPECT_EQ(std::string(s.view()), c.text) << c.v;
    EXPECT_EQ(nch, c.nch) << c.v;
  }

  // A 15-character field: the rest is blank.
  std::string s15(15, 'x');
  int nch = 0;
  // In a wider field the 12-character text comes first and the rest is blanked.
  FMTFN(s15.data(), 15, 2.5f, nch);
  EXPECT_EQ(s15, "2.50000        ");
  FMTFN(s15.data(), 15, 1.0e7f, nch);
  EXPECT_EQ(s15, "   1.000E+07   ");
}

TEST(Strings, FormattedNumberWithoutTrailingZeros) {
  // The status bar's number text: FMTFN, used length, trailing zeros dropped.
  const std::vector<std::pair<float, std::string>> cases = {
      {1234.5f, "1234.5"}, {1000.0f, "1000."}, {0.0f, "0."}, {1.0e20f, "1.000E+20"}};
  // For 1234.5, "1234.50000" has a used length of 10, and NTRAIL cuts it to "1234.5". The exponent
  // form is skipped because "1.000E+20" would lose the zero at the end of its exponent.
  for (const auto& [v, text] : cases) {
    FixedText<12> s;
    int nch = 0;
    FMTFN(s, v, nch);
    int used = INDSTR(s);
    int b = IBGSTR(s);
    if (s.view().find('E') == std::string_view::npos) NTRAIL(s.data(), used, '0');
    EXPECT_EQ(std::string(s.data() + b - 1, static_cast<std::size_t>(used - b + 1)), text) << v;
  }
}

TEST(Strings, FixFloatMakesARealNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12    ", "12.   "}, {"1e5   ", "1.E5  "}, {"1.5e3 ", "1.5E3 "}, {"2.5   ", "2.5   "},
      {"      ", "      "}, {"1234", "1234"}, {"1E2E3 ", "1.E2.E"}};
  // A missing point is inserted before each E, a lower-case e is raised, and an integer gains a
  // trailing point. Each insertion pushes the last character out of the length, so "1234" has no
  // room and stays as it is, and "1E2E3 " loses its 3.
  for (const auto& [in, out] : cases) {
    std::string s = in;
    FIXFLOAT(s.data(), len(s));
    EXPECT_EQ(s, out) << in;
  }
}

TEST(Strings, ReadRealWithBlanksIgnored) {
  // LBADREAL returns true for bad text and then leaves X unchanged. Blanks anywhere are ignored,
  // and D or a bare sign can start the exponent. A lone '*' gives MISSING. Only the first 20
  // characters are read, so the 5 at position 21 is ignored.
  struct Case { std::string s; bool bad; float x; };
  const std::vector<Case> cases = {
      {"12.5", false, 12.5f},
      {" 1 2 . 5 ", false, 12.5f},
      {"42", false, 42.0f},
      {"-.5", false, -0.5f},
      {"+7.", false, 7.0f},
      {"1E3", false, 1000.0f},
      {"1.5e-2", false, 0.015f},
      {"1.5D2", false, 150.0f},
      {"1.5+2", false, 150.0f},
      {"2.5E 2", false, 250.0f},
      {"*", false, MISSING},
      {"  12 * ", false, MISSING},
      {"1" + std::string(19, ' ') + "5", false, 1.0f},  // only 20 characters read
      {"abc", true, 0},
      {"1,5", true, 0},
      {"1.5E", true, 0},
      {".", true, 0},
      {"--1", true, 0},
      {"1e39", true, 0},      // does not fit a REAL
      {"", true, 0},
      {"    ", true, 0},
      {"nan", true, 0},
  };
  for (const auto& c : cases) {
    REAL x = -3.0f;
    EXPECT_EQ(LBADREAL(c.s, x), c.bad) << "[" << c.s << "]";
    if (c.bad) EXPECT_EQ(x, -3.0f) << c.s;
    else EXPECT_FLOAT_EQ(x, c.x) << c.s;
  }
}

TEST(Strings, ReadWholeNumber) {
  // The full INTEGER range is accepted, and one past the maximum is bad. A lone '*' gives 9999999.
  struct Case { std::string s; bool bad; INTEGER i; };
  const std::vector<Case> cases = {
      {"42", false, 42},
      {" - 4 2", false, -42},
      {"+7", false, 7},
      {"*", false, 9999999},
      {"-2147483648", false, -2147483647 - 1},
      {"2147483647", false, 2147483647},
      {"2147483648", true, 0},
      {"4.2", true, 0},
      {"1E3", true, 0},
      {"", true, 0},
      {"-", true, 0},
  };
  for (const auto& c : cases) {
    INTEGER i = -3;
    EXPECT_EQ(LBADINT(c.s, i), c.bad) << "[" << c.s << "]";
    EXPECT_EQ(i, c.bad ? -3 : c.i) << c.s;
  }
}

TEST(Strings, ReadKeyedLines) {
  // When the line starts with the key, the key is cut out of the line, and the value is read from
  // what follows. The result reports only whether the key was found, so a bad value still returns
  // true and leaves X unchanged.
  FixedText<80> line("SCALE  2.5E1 rest");
  REAL x = 0;
  EXPECT_TRUE(LREADREAL("SCALE", line, x));
  EXPECT_FLOAT_EQ(x, 25.0f);
  EXPECT_EQ(line, "  2.5E1 rest");  // the key was removed from the line

  line = "OFFSET 3";
  x = -1;
  EXPECT_FALSE(LREADREAL("SCALE", line, x));
  EXPECT_EQ(line, "OFFSET 3");
  EXPECT_EQ(x, -1);

  line = "SCALE abc";
  EXPECT_TRUE(LREADREAL("SCALE", line, x));  // found, but not a number
  EXPECT_EQ(x, -1);

  INTEGER n = 0;
  line = "N 12345678901";
  EXPECT_TRUE(LREADINT("N", line, n));
  // Only the first 10 characters of the word are read, so the 11-digit word gives 1234567890.
  EXPECT_EQ(n, 1234567890);  // the first 10 characters of the word

  bool flag = false;
  line = "ON true";
  EXPECT_TRUE(LREADLOG("ON", line, flag));
  EXPECT_TRUE(flag);
  line = "ON X";
  EXPECT_TRUE(LREADLOG("ON", line, flag));
  EXPECT_TRUE(flag);  // not a logical: unchanged
  line = "ON F";
  EXPECT_TRUE(LREADLOG("ON", line, flag));
  EXPECT_FALSE(flag);

  // This overload takes a raw buffer and its length; the key is removed even when nothing follows
  // it.
  char whole[4] = {'S', 'I', 'Z', 'E'};  // the key fills the whole line
  EXPECT_TRUE(LREADINT("SIZE", whole, 4, n));
  EXPECT_EQ(std::string(whole, 4), "    ");
}

TEST(Strings, NumberAfterKey) {
  // The key is matched regardless of case, and digits must follow it directly. Leading zeros are
  // fine. A missing key, no digits, or a value too large for an INTEGER each give 0.
  struct Case { std::string line; std::string key; INTEGER expected; };
  const std::vector<Case> cases = {
      {"layer=12 x", "LAYER=", 12},
      {"A LAYER=0007", "LAYER=", 7},
      {"LAYER=", "LAYER=", 0},                     // nothing follows
      {"LAYER= 5", "LAYER=", 0},                    // digits must follow directly
      {"BODY=5", "LAYER=", 0},                      // no key
      {"N=99999999999", "N=", 0},                   // too large for an INTEGER
      {"N=2147483647", "N=", 2147483647},
      {"N=12345678901234567890123", "N=", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NUMAFTER(c.line.data(), len(c.line), c.key.data(), len(c.key)), c.expected) << c.line;
  // With length 4 the line is "N=12", so the 3 is never read.
  EXPECT_EQ(NUMAFTER("N=123", 4, "N=", 2), 12);  // only LL characters
}
