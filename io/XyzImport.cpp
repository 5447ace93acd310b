#include "io/XyzImport.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/Strings.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "io/StoreProfile.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/LargeArrays.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/ProfileTransforms.h"
#include "store/Settings.h"
#include "store/WorkingProfile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace korveld {
namespace {

constexpr int Cancelled = -1;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---------------------------------------------------------------------------
// Numbers and lines

namespace {

// A field that is a plain decimal: an optional sign, digits and at most one
// point, at least one digit, nothing else (no blank, no exponent).
bool plainDecimal(std::string_view f) {
  std::size_t i = f.empty() || (f[0] != '+' && f[0] != '-') ? 0 : 1;
  bool digit = false, point = false;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (isDigit(c)) digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

// Exact powers of ten as doubles.
constexpr double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal of at most 15 digits is its digits (an integer below
// 2^53, exact as a double) over a power of ten up to 1e22 (also exact): one
// correctly rounded division, the same double that the full conversion
// gives. False for any other field, which takes the full conversion.
bool shortDecimal(std::string_view f, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (!f.empty() && (f[0] == '+' || f[0] == '-')) negative = f[i++] == '-';
  std::uint64_t digits = 0;
  int count = 0, fraction = -1;  // fraction: digits after the point, -1 before it
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (isDigit(c)) {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const double d = static_cast<double>(digits) / Tens[fraction < 0 ? 0 : fraction];
  value = negative ? -d : d;
  return true;
}

}  // namespace

bool ReadRealField(std::string_view FIELD, REAL& VALUE) {
  // The plain decimals that make up most files convert at once (the same
  // correctly rounded value as through the canonical text below).
  double quick = 0.0;
  if (shortDecimal(FIELD, quick)) {
    VALUE = static_cast<REAL>(quick);
    return true;
  }
  if (plainDecimal(FIELD)) {
    const char* b = FIELD.data() + (FIELD[0] == '+' ? 1 : 0);
    const char* e = FIELD.data() + FIELD.size();
    double d = 0.0;
    const auto res = std::from_chars(b, e, d);
    if (res.ec == std::errc() && res.ptr == e && std::fabs(d) <= static_cast<double>(FLT_MAX)) {
      VALUE = static_cast<REAL>(d);
      return true;
    }
  }
  // The field without its blanks; short fields (every number of a row) stay
  // on the stack, as the import reads millions of them.
  char small[64];
  std::string large;
  char* t = small;
  if (FIELD.size() > sizeof small) {
    large.resize(FIELD.size());
    t = large.data();
  }
  std::size_t n = 0;
  for (char c : FIELD)
    if (c != ' ') t[n++] = c;
  if (n == 0) {
    VALUE = 0.0f;
    return true;
  }

  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  const std::size_t intStart = i;
  while (i < n && isDigit(t[i])) ++i;
  const std::size_t intCount = i - intStart;
  std::size_t fracStart = i, fracCount = 0;
  if (i < n && t[i] == '.') {
    fracStart = ++i;
    while (i < n && isDigit(t[i])) ++i;
    fracCount = i - fracStart;
  }
  if (intCount == 0 && fracCount == 0) return false;

  long long exponent = 0;
  if (i < n) {
    const char c = t[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return false;  // a bare signed exponent starts with its sign
    bool expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    std::size_t expDigits = 0;
    while (i < n && isDigit(t[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      ++i;
      ++expDigits;
    }
    if (expDigits == 0 || i != n) return false;
    if (expNegative) exponent = -exponent;
  }

  // One canonical text, "<int>.<frac>e<exponent>", converted without regard
  // to the locale.
  std::string canonLarge;
  char canonSmall[96];
  const std::size_t canonSize = intCount + fracCount + 32;
  char* canon = canonSmall;
  if (canonSize > sizeof canonSmall) {
    canonLarge.resize(canonSize);
    canon = canonLarge.data();
  }
  char* w = canon;
  if (intCount == 0) *w++ = '0';
  for (std::size_t k = 0; k < intCount; ++k) *w++ = t[intStart + k];
  *w++ = '.';
  for (std::size_t k = 0; k < fracCount; ++k) *w++ = t[fracStart + k];
  *w++ = 'e';
  w = std::to_chars(w, canon + canonSize, exponent).ptr;
  double d = 0.0;
  const auto res = std::from_chars(canon, w, d);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large is no number.
    long long lead = -1;  // the first non-zero digit among the integer and fraction digits
    for (std::size_t k = 0; k < intCount + fracCount && lead < 0; ++k) {
      const char c = k < intCount ? t[intStart + k] : t[fracStart + k - intCount];
      if (c != '0') lead = static_cast<long long>(k);
    }
    const long long decimalExponent = static_cast<long long>(intCount) - lead - 1 + exponent;
    if (lead < 0 || decimalExponent < 0) d = 0.0;
    else return false;
  } else if (res.ec != std::errc() || res.ptr != w) {
    return false;
  }
  if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
  VALUE = static_cast<REAL>(negative ? -d : d);
  return true;
}

bool ReadNextReal(const char* TEXT, int LENGTH, int& IPOS, REAL& VALUE) {
  std::string_view word;
  if (IPOS >= 1 && IPOS <= LENGTH) {
    int i = IPOS;
    while (i <= LENGTH && TEXT[i - 1] == ' ') ++i;
    if (i <= LENGTH) {
      int j = i;
      while (j <= LENGTH && TEXT[j - 1] != ' ') ++j;
      word = std::string_view(TEXT + i - 1, static_cast<std::size_t>(j - i));
      IPOS = j <= LENGTH ? j + 1 : LENGTH + 1;
    }
  }
  if (word.empty()) {
    VALUE = 0.0f;
    return false;
  }
  // A number holds no "*": the word is looked through for one only when it
  // does not read.
  if (ReadRealField(word, VALUE)) return false;
  if (word.find('*') == std::string_view::npos) return true;
  VALUE = MISSING;
  return false;
}

void CleanImportLine(std::string& LINE) {
  if (LINE.empty()) return;
  // A line of printable ASCII alone (the rows of nearly every file) needs
  // only its commas and small letters changed; anything else is checked for
  // control bytes and whole UTF-8 characters first. Both loops below run
  // without branches, many bytes at a time.
  unsigned char outside = 0;
  for (const char c : LINE) {
    const auto b = static_cast<unsigned char>(c);
    outside |= static_cast<unsigned char>(b < 32 || b > 126);
  }
  if (outside == 0) {
    for (char& c : LINE) {
      const char blanked = c == ',' ? ' ' : c;
      c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : blanked;
    }
    return;
  }
  const int n = static_cast<int>(LINE.size());
  NCHRCK(LINE.data(), n);
  RPLCHR(LINE.data(), n, ',', ' ');
  LCTOUC(LINE.data(), n);
}

namespace {
// Whether the minus sign at I of LINE gets a blank put before it: at the
// line's start or after anything but a blank, unless it is an exponent's.
bool minusNeedsBlank(const std::string& line, std::size_t i) {
  if (i > 0 && line[i - 1] == ' ') return false;
  const bool inExponent =
      i >= 2 && (line[i - 1] == 'E' || line[i - 1] == 'D') && (isDigit(line[i - 2]) || line[i - 2] == '.');
  return !inExponent;
}
}  // namespace

void SplitMinusSigns(std::string& LINE) {
  // The blanks are counted first and put in place from the end backwards,
  // in the line's own storage (the rows of a file are millions of lines).
  std::size_t blanks = 0;
  for (std::size_t at = LINE.find('-'); at != std::string::npos; at = LINE.find('-', at + 1))
    if (minusNeedsBlank(LINE, at)) ++blanks;
  if (blanks == 0) return;
  const std::size_t n = LINE.size();
  LINE.resize(n + blanks);
  std::size_t w = n + blanks;
  // Positions below W still hold the line as it was.
  for (std::size_t i = n; i-- > 0 && w > i + 1;) {
    const char c = LINE[i];
    LINE[--w] = c;
    if (c == '-' && minusNeedsBlank(LINE, i)) LINE[--w] = ' ';
  }
}

// ---------------------------------------------------------------------------
// The import
//
// Text lines: each line is read up to 1024 characters (the rest of a longer
// line is dropped, never read as a line of its own) and cleaned
// (CleanImportLine).
//
// Survey lines: a LINE line opens one (its second word names it, cut to 20
// bytes without splitting a character; with "S", "W", "N" and "E" taken out,
// the name's first 10 characters are the line value, negative for "S" or
// "W"). Rows follow; rows before the first LINE
// line are ignored. A line ends at the next LINE line, at a comment line
// ("/" in column 1 or 2) or a row that is not numeric after its rows, or at
// the end of the file. A line of two or more rows becomes a profile; a
// shorter line adds none and the import goes on. In a row, word c goes to
// every quantity whose column is c; "*" and a word missing for a chosen
// column (a row too short) read as the missing value, and the first such
// column of a stored line is named after the file ("NO WORD IN COLUMN ...
// ON LINE ...; READ AS MISSING"); a line none of whose rows holds the data
// word is not stored ("NO WORD IN DATA COLUMN ... ON LINE ...; LINE NOT
// STORED"); with no easting (northing) column and a northing (easting)
// column, the line value stands in for the easting (northing). Rows of a
// line with no distance column get their distances along the stations'
// best-fit line.
//
// Sensor elevation by the sensor mode (one-component codes; the sixth
// column is the surface in modes 3 and 4, the second value of two-component
// codes otherwise): 1: the elevation column is the surface and the sensor's
// elevation; 2: the sensor is SENSHGT above that surface; 3: the surface
// comes from the sixth column and the elevation column is the sensor height
// above it; 4: the surface comes from the sixth column and the elevation
// column is the sensor's elevation. The model's topography follows the
// surface. Each element is emptied (arrays released, labels and model
// dropped) before a line is stored in it.
//
// Early ends, each with its warning: a read error ("READ ERROR ON INPUT
// FILE: ..."), a word that is not a number among the words 2 to m + 1 of a
// row, m the highest chosen column ("READ ERROR OR BAD DATA IN FILE;..."),
// a refusal of StoreProfile (a full list) or no memory left ("CANNOT
// ALLOCATE ARRAY IN ImportXYZProfiles"). A file that gives no profile
// without any of these warns "NO LINE KEYWORD EXISTS FOR INPUT DATA".
// Nothing is read from a missing file ("FILE NOT FOUND: "), one that is not
// a regular file or one that cannot be opened ("CANNOT OPEN FILE: ").

namespace {

// The data parameters the user chose for the file, given to every profile.
struct DataParameters {
  FixedText<20> DTYPE;
  FixedText<4> DUNIT;
  FixedText<8> XUNIT, ZUNIT;
  REAL FIELD = 0, FINC = 0, FDEC = 0, SENSHGT = 0;
  INTEGER SENSMODE = 0, DENUNIT = 0, SUSUNIT = 0;

  void takeFrom(const Profile& P) {
    DTYPE = P.DTYPE;
    DUNIT = P.DUNITS(1);
    XUNIT = P.XUNIT;
    ZUNIT = P.ZUNIT;
    FIELD = P.FIELD;
    FINC = P.FINC;
    FDEC = P.FDEC;
    SENSHGT = P.SENSHGT;
    SENSMODE = P.SENSMODE;
    DENUNIT = P.DENUNIT;
    SUSUNIT = P.SUSUNIT;
  }
  void giveTo(Profile& P) const {
    P.XUNIT = XUNIT;
    P.ZUNIT = ZUNIT;
    P.FIELD = FIELD;
    P.FINC = FINC;
    P.FDEC = FDEC;
    P.SENSHGT = SENSHGT;
    P.SENSMODE = SENSMODE;
    P.DENUNIT = DENUNIT;
    P.SUSUNIT = SUSUNIT;
  }
};

// The rows of the survey line being read, one vector per quantity.
struct WorkArrays {
  std::vector<REAL> east, north, elev, dist, data, sixth;
  bool withSixth = false;  // the sixth column is kept (the surface, or the second component)
  std::size_t size() const { return east.size(); }
  void clear() {
    for (auto* v : {&east, &north, &elev, &dist, &data, &sixth}) v->clear();
  }
  // Room for the rows still to come once the vectors are full (POSITION of
  // the file's FILESIZE bytes read), estimated from the bytes per row only
  // once 1,024 rows were read (as though the rest of the file were this
  // survey line's).
  void makeRoom(long long position, long long fileSize) {
    const std::size_t have = size();
    const std::size_t more = MoreRows(have, position, fileSize, 1024);
    for (auto* v : {&east, &north, &elev, &dist, &data}) ReserveLarge(*v, have + more);
    if (withSixth) ReserveLarge(sixth, have + more);
  }
};


bool isTwoComponent(std::string_view code) { return code == "GMag" || code == "VLF "; }

// Whether DTYPE is a data type the parameter dialog of CODE's kind offers:
// one of the three gravity types for "Grav", a magnetic field or component
// for "Mag ". The type decides what the forward calculation computes
// (microgals, a field component), so a chosen type is kept.
bool chosenTypeOfKind(const FixedText<20>& dtype, std::string_view code) {
  if (code == "Grav")
    return dtype == "Gravity Data" || dtype == "Microgravity Data" || dtype == "Gravity Gradient";
  if (code == "Mag ") return dtype.view().substr(0, 10) == "Magnetics ";
  return false;
}

// The words of a cleaned line, into WORDS (kept between rows so that its
// storage is reused).
void splitWords(const std::string& line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t j = line.find(' ', i);
    const std::size_t end = j == std::string::npos ? line.size() : j;
    if (end > i) words.emplace_back(line.data() + i, end - i);
    i = end;
  }
}

// A word read as ReadNextReal reads it: true when it is not a number.
bool badWord(std::string_view word, REAL& value) {
  int pos = 1;
  return ReadNextReal(word.data(), static_cast<int>(word.size()), pos, value);
}

class XyzReader {
public:
  XyzReader(ProfileList& PL, std::string_view code, const Settings& S, const DataParameters& params,
            std::string name, FileOutcome& out)
      : PL_(PL), out_(out), code_(code), params_(params), name_(std::move(name)),
        keepType_(chosenTypeOfKind(params.DTYPE, code)) {
    col_[0] = S.EastingColumn;
    col_[1] = S.NorthingColumn;
    col_[2] = S.ElevationColumn;
    col_[3] = S.PDistColumn;
    col_[4] = S.DataColumn;
    col_[5] = S.ColumnIncrement;
    rows_.withSixth = isTwoComponent(code) || params.SENSMODE == 3 || params.SENSMODE == 4;
  }

  // Reads the whole file; the number of profiles stored. PROGRESS hears of
  // the bytes read every few thousand lines; when it answers false the read
  // stops at once (cancelled()).
  int run(KitTextFile& file, const FileProgress& progress, long long size) {
    size_ = size;
    std::string line;
    for (;;) {
      const KitTextStatus st = file.readLine(line);
      if (st == KitTextStatus::EndOfFile) {
        if (lineOpen_) endLine();
        if (!stopped_ && stored_ == 0 && !dataWarned_) out_.warn("NO LINE KEYWORD EXISTS FOR INPUT DATA");
        break;
      }
      ++lineNo_;
      position_ = file.position();
      if (CancelledAtLine(progress, lineNo_, file.position(), size)) {
        cancelled_ = true;
        return stored_;
      }
      if (st == KitTextStatus::Error) {
        out_.warn("READ ERROR ON INPUT FILE: " + paddedName() + "LINE:" + KitFormatInt("(I5)", lineNo_));
        break;
      }
      handleLine(line);
      if (stopped_) break;
    }
    if (!stopped_) reportMissingColumn();
    return stored_;
  }

  INTEGER lastStored() const { return last_; }
  bool cancelled() const { return cancelled_; }

private:
  void handleLine(std::string& line) {
    CleanImportLine(line);
    if (line.find_first_not_of(' ') == std::string::npos) return;

    const bool header = line[0] == '/' || (line.size() >= 2 && line[1] == '/');
    if (header) {
      if (rows_.size() > 0) endLine();
      return;
    }
    if (line.find("LINE") != std::string::npos) {
      if (lineOpen_) endLine();
      if (!stopped_) openLine(line);
      return;
    }
    if (!lineOpen_) return;
    readRow(line);
  }

  // A LINE line: the second word names the survey line; the name without
  // its hemisphere letters gives the line value.
  void openLine(const std::string& line) {
    const int len = static_cast<int>(line.size());
    int pos = 1;
    FixedText<20> first;
    NXTWRD(line.data(), len, pos, first.data(), first.size());
    // The name takes 20 bytes of the word, cut before a character that
    // would not fit whole.
    std::string word(line.size(), ' ');
    NXTWRD(line.data(), len, pos, word.data(), len);
    lineName_ = word;

    FixedText<20> copy = lineName_;
    bool negative = false;
    for (char& c : copy.c) {
      if (c == 'S' || c == 'W') negative = true;
      if (c == 'S' || c == 'W' || c == 'N' || c == 'E') c = ' ';
    }
    REAL v = 0.0f;
    lineValueRead_ = ReadRealField(std::string_view(copy.data(), 10), v);
    lineValue_ = negative ? -v : v;
    lineOpen_ = true;
    lineHasData_ = false;
    lineMissing_ = 0;
    rows_.clear();
  }

  void readRow(std::string& line) {
    SplitMinusSigns(line);
    std::vector<std::string_view>& words = words_;
    splitWords(line, words);
    if (words.empty()) return;
    REAL first = 0.0f;
    if (badWord(words[0], first)) {
      if (rows_.size() > 0) endLine();  // the line's rows have ended
      return;                           // a title row before the rows
    }

    int m = 0;
    for (int c : col_) m = std::max(m, c);
    // Words 1 .. m + 1 must be numbers (or "*"); words further right are
    // never looked at.
    const std::size_t checked = std::min<std::size_t>(words.size(), static_cast<std::size_t>(m) + 1);
    std::vector<REAL>& values = values_;
    values.assign(checked, 0.0f);
    values[0] = first;  // the first word was read above
    for (std::size_t w = 1; w < checked; ++w) {
      if (badWord(words[w], values[w])) {
        out_.warn("READ ERROR OR BAD DATA IN FILE;" + paddedName() + " LINE:" + KitFormatInt("(I5)", lineNo_));
        stopped_ = true;
        return;
      }
    }
    REAL q[6];
    for (int k = 0; k < 6; ++k) {
      const int c = col_[k];
      if (c < 1) {
        q[k] = 0.0f;
      } else if (static_cast<std::size_t>(c) <= checked) {
        q[k] = values[static_cast<std::size_t>(c) - 1];
      } else {
        // A row too short for a chosen column: that quantity is unknown.
        q[k] = MISSING;
        if (lineMissing_ == 0) lineMissing_ = c;
      }
    }
    if (col_[4] >= 1 && static_cast<std::size_t>(col_[4]) <= checked) lineHasData_ = true;
    if (lineValueRead_) {
      if (col_[0] <= 0 && col_[1] > 0) q[0] = lineValue_;
      if (col_[0] > 0 && col_[1] <= 0) q[1] = lineValue_;
    }
    try {
      if (rows_.size() == rows_.east.capacity()) rows_.makeRoom(position_, size_);
      rows_.east.push_back(q[0]);
      rows_.north.push_back(q[1]);
      rows_.elev.push_back(q[2]);
      rows_.dist.push_back(q[3]);
      rows_.data.push_back(q[4]);
      if (rows_.withSixth) rows_.sixth.push_back(q[5]);
    } catch (const std::bad_alloc&) {
      outOfMemory();
    }
  }

  // The end of a survey line: two or more rows make a profile.
  void endLine() {
    if (rows_.size() >= 2 && col_[4] >= 1 && !lineHasData_) {
      out_.warn("NO WORD IN DATA COLUMN" + KitFormatInt("(I5)", col_[4]) + " ON LINE " + lineName_.trimmed() +
             "; LINE NOT STORED");
      dataWarned_ = true;
    } else if (rows_.size() >= 2) {
      storeLine();
      if (missingColumn_ == 0 && lineMissing_ != 0) {
        missingColumn_ = lineMissing_;
        missingLine_ = lineName_;
      }
    }
    rows_.clear();
    lineOpen_ = false;
    lineHasData_ = false;
    lineMissing_ = 0;
  }

  // After the file: a stored line's rows too short for a chosen column are
  // named once.
  void reportMissingColumn() {
    if (missingColumn_ == 0) return;
    out_.warn("NO WORD IN COLUMN" + KitFormatInt("(I5)", missingColumn_) + " ON LINE " + missingLine_.trimmed() +
           "; READ AS MISSING");
  }

  void storeLine() {
    try {
      if (!storeRows()) stopped_ = true;
    } catch (const std::bad_alloc&) {
      outOfMemory();
    }
  }

  // Stores the rows as profile NPROF + 1 and completes it; false when the
  // profile was not stored (after its message).
  bool storeRows() {
    const std::size_t n = rows_.size();

    // The surface and the sensor's elevation by the sensor mode: the sixth
    // column or the elevation column as they were read, the sensor's
    // elevation worked out where it differs from both.
    const bool surfaceColumn = !isTwoComponent(code_) && (params_.SENSMODE == 3 || params_.SENSMODE == 4);
    const bool sensorWorked = surfaceColumn ? params_.SENSMODE == 3 : params_.SENSMODE == 2;
    std::vector<REAL> worked;
    if (sensorWorked) {
      const std::vector<REAL>& surface = surfaceColumn ? rows_.sixth : rows_.elev;
      ReserveLarge(worked, n);
      for (std::size_t i = 0; i < n; ++i) {
        const REAL e = rows_.elev[i];
        if (surfaceColumn) worked.push_back(isMissing(surface[i]) || isMissing(e) ? MISSING : surface[i] + e);
        else worked.push_back(!isMissing(e) ? e + params_.SENSHGT : e);
      }
    }

    if (col_[3] <= 0) stationDistances();

    const int k = PL_.NPROF + 1;
    if (k <= MAXPRF && k <= PL_.PROFILES.size()) {
      PL_.PROFILES(k) = Profile();
      params_.giveTo(PL_.PROFILES(k));
    }
    // The rows' vectors become the profile's station arrays; the rows are
    // gathered afresh for the next survey line.
    StationValues v;
    v.east = std::move(rows_.east);
    v.north = std::move(rows_.north);
    v.dist = std::move(rows_.dist);
    v.elev = std::move(sensorWorked ? worked : rows_.elev);
    v.data = std::move(rows_.data);
    if (isTwoComponent(code_)) v.data.insert(v.data.end(), rows_.sixth.begin(), rows_.sixth.end());
    if (!StoreProfile(PL_, v, lineName_, code_, out_)) return false;

    Profile& P = PL_.PROFILES(k);
    if (keepType_) {
      P.DTYPE = params_.DTYPE;
      P.DUNITS(1) = params_.DUNIT;
    }
    P.LSYN = false;
    // The ground: the sixth column, else the elevation column as read, which
    // the profile now holds unless the sensor stands above it.
    const REAL* surface = surfaceColumn ? rows_.sixth.data() : sensorWorked ? rows_.elev.data() : P.PLINELEV.data();
    if (!MakeStationModel(P, surface)) {
      PL_.PROFILES(k) = Profile();
      outOfMemory();
      return false;
    }
    P.NSPANE = 1;
    PL_.PNAMES(k) = P.PNAME;
    InitProfileGeometry(P);
    AutoScaleProfileAxes(P);
    AutoScaleSectionZ(P.PFLEAXIS(1), P.MODEL, P);

    PL_.NPROF = k;
    PL_.LSAVED = false;
    last_ = k;
    ++stored_;
    return true;
  }

  // Distances along the best-fit line of the rows whose easting and
  // northing are both known; a row missing either gets no distance.
  void stationDistances() {
    const std::size_t n = rows_.size();
    bool allKnown = true;
    for (std::size_t i = 0; i < n && allKnown; ++i)
      allKnown = !isMissing(rows_.east[i]) && !isMissing(rows_.north[i]);
    if (allKnown) {
      ComputeStationDistances(rows_.east.data(), rows_.north.data(), rows_.dist.data(), static_cast<INTEGER>(n));
      return;
    }
    std::vector<REAL> e, no, d;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < n; ++i) {
      if (isMissing(rows_.east[i]) || isMissing(rows_.north[i])) {
        rows_.dist[i] = MISSING;
      } else {
        e.push_back(rows_.east[i]);
        no.push_back(rows_.north[i]);
        at.push_back(i);
      }
    }
    d.resize(e.size());
    if (!e.empty()) ComputeStationDistances(e.data(), no.data(), d.data(), static_cast<INTEGER>(e.size()));
    for (std::size_t j = 0; j < at.size(); ++j) rows_.dist[at[j]] = d[j];
  }

  void outOfMemory() {
    out_.inform("CANNOT ALLOCATE ARRAY IN ImportXYZProfiles");
    stopped_ = true;
  }

  std::string paddedName() const { return KitFormat("(A256)", {name_}); }

  ProfileList& PL_;
  FileOutcome& out_;
  std::string_view code_;
  DataParameters params_;
  std::string name_;
  bool keepType_;  // the chosen data type replaces the code's
  int col_[6] = {};  // easting, northing, elevation, distance, data, sixth
  WorkArrays rows_;
  std::vector<std::string_view> words_;  // the words of the row being read
  std::vector<REAL> values_;             // and their numbers
  FixedText<20> lineName_;
  REAL lineValue_ = 0.0f;
  bool lineValueRead_ = false;
  bool lineOpen_ = false;
  bool stopped_ = false;  // the import ended early, after its message
  bool cancelled_ = false;  // the user cancelled the import
  bool lineHasData_ = false;  // a row of the open line holds the data word
  bool dataWarned_ = false;   // a line without data words was not stored
  int lineMissing_ = 0;       // the first chosen column a row of the open line lacks
  int missingColumn_ = 0;     // the same for the first stored line that lacked one
  FixedText<20> missingLine_;
  int lineNo_ = 0;
  long long position_ = 0, size_ = 0;  // the bytes read up to the line being read, of the file's
  int stored_ = 0;
  INTEGER last_ = 0;
};

// The list as it was before an import appended to it: restore() empties
// every element the import filled and puts back the count, the saved flag,
// the names beyond the count and element NPROF + 1.
class ListMark {
public:
  explicit ListMark(const ProfileList& PL) : nprof_(PL.NPROF), saved_(PL.LSAVED) {
    for (int j = nprof_ + 1; j <= PL.PNAMES.size(); ++j) names_.push_back(PL.PNAMES(j));
    if (nprof_ + 1 <= PL.PROFILES.size()) element_ = PL.PROFILES(nprof_ + 1);
  }
  void restore(ProfileList& PL) const {
    for (int j = nprof_ + 2; j <= PL.NPROF; ++j) PL.PROFILES(j) = Profile();
    if (nprof_ + 1 <= PL.PROFILES.size()) PL.PROFILES(nprof_ + 1) = element_;
    for (std::size_t i = 0; i < names_.size(); ++i) PL.PNAMES(nprof_ + 1 + static_cast<int>(i)) = names_[i];
    PL.NPROF = nprof_;
    PL.LSAVED = saved_;
  }

private:
  int nprof_;
  bool saved_;
  std::vector<FixedText<20>> names_;
  Profile element_;
};

}  // namespace

std::string withoutFolder(std::string_view PATH) {
  const auto cut = PATH.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? PATH : PATH.substr(cut + 1));
}

std::string LackingColumnText(int COLUMN, int LINE, std::string_view NAME, bool COORDINATE) {
  return "NO WORD IN COLUMN" + KitFormatInt("(I5)", COLUMN) + " ON LINE" + KitFormatInt("(I5)", LINE) + " OF " +
         std::string(NAME) + (COORDINATE ? "; ROWS WITHOUT IT NOT READ" : "; READ AS MISSING");
}

bool CheckImportFile(const std::string& PATH, FileOutcome& OUT) {
  return CheckReadFile(PATH, withoutFolder(PATH), OUT);
}

FileOutcome ReadXyzProfiles(const std::string& PATH, ProfileList& PL, std::string_view CODE, const Settings& S,
                            INTEGER& ILAST, const FileProgress& PROGRESS) {
  FileOutcome out;
  ILAST = 0;
  if (!CheckImportFile(PATH, out)) return out;
  const std::string name = withoutFolder(PATH);
  DataParameters params;
  const int k = PL.NPROF + 1;
  if (k >= 1 && k <= PL.PROFILES.size()) params.takeFrom(PL.PROFILES(k));

  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: " + name);
  // What a cancel puts back: the count, the saved flag, the names beyond
  // the count and the element the parameters were chosen on.
  const ListMark mark(PL);
  XyzReader reader(PL, CODE, S, params, name, out);
  const int stored = reader.run(file, PROGRESS, KitFileInfo(PATH, 1));
  if (reader.cancelled()) {
    mark.restore(PL);
    return FileOutcome().cancel();
  }
  // The profiles stored before an early end stay: the import is done when
  // there is one, whatever ended it.
  if (stored > 0) {
    ILAST = reader.lastStored();
    out.result = FileResult::Done;
  } else {
    out.fail();
  }
  file.close();
  return out;
}

}  // namespace korveld
