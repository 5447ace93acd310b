#include "io/WadiImport.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/UserMessages.h"
#include "display/ProfileWindow.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/ProfileRecords.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <utility>

namespace korveld {
namespace {

// Where VALUE belongs in the ascending LIST: its index and whether it is there.
std::pair<std::size_t, bool> place(const std::vector<REAL>& list, REAL value) {
  const auto it = std::lower_bound(list.begin(), list.end(), value);
  return {static_cast<std::size_t>(it - list.begin()), it != list.end() && *it == value};
}

void warnOnce(std::string_view text, std::vector<std::string>* warned) {
  if (warned) {
    if (std::find(warned->begin(), warned->end(), text) != warned->end()) return;
    warned->emplace_back(text);
  }
  WINMSG(text);
}

// The first blank-delimited word of TEXT.
std::string firstWord(std::string_view text) {
  const auto a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const auto b = text.find(' ', a);
  return std::string(text.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) out.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

class WadiReader {
public:
  WadiReader(KitTextFile& file, const std::string& path) : file_(file), path_(path) {}

  // Reads the file; true when it was read to its end.
  bool run(std::string& title) {
    // The title as written; the other records are read cleaned (upper case,
    // unprintable characters and commas as blanks).
    if (file_.readLine(title) != KitTextStatus::Ok) {
      WINMSG("NO DATA FOUND IN FILE: " + path_);
      return false;
    }
    recordNo_ = 1;
    for (;;) {
      if (!next(record_)) break;  // the normal end: no further line record
      if (!lineGroup()) return false;
    }
    if (grid_.LINES.empty() || grid_.STATIONS.empty()) {
      WINMSG("NO DATA FOUND IN FILE: " + path_);
      return false;
    }
    WINMSG("READ ERROR OR END OF FILE\r\nWHILE READING LINE " + lineWord_);
    return true;
  }

  const WadiGrid& grid() const { return grid_; }
  bool eastWest() const { return eastWest_ == 1; }

private:
  bool next(std::string& line) {
    if (file_.readLine(line) != KitTextStatus::Ok) return false;
    CleanImportLine(line);
    ++recordNo_;
    return true;
  }

  bool endOfFile() {
    WINMSG("READ ERROR OR END OF FILE\r\nWHILE READING LINE " + lineWord_);
    return false;
  }

  bool badData(std::string_view field, const std::string& word) {
    WINMSG("READ ERROR OR BAD DATA WHILE READING " + std::string(field) + "\r\nFROM LINE " + lineWord_ +
           ". ERROR AT RECORD " + KitFormatInt("(I5)", recordNo_) + "\r\nFROM FILE " + path_ + "\r\n \"" + word +
           "\"\r\n\"" + record_ + "\"");
    return false;
  }

  bool number(const std::string& word, std::string_view field, REAL& v) {
    if (word.empty() || !ReadRealField(word, v)) return badData(field, word);
    return true;
  }

  bool lineGroup() {
    lineWord_ = firstWord(record_);
    std::string digits;
    bool negative = false, eastWest = false;
    for (char c : lineWord_) {
      if (c == 'S' || c == 'W') negative = true;
      if (c == 'E' || c == 'W') eastWest = true;
      if (!(c >= 'A' && c <= 'Z')) digits.push_back(c);
    }
    REAL line = 0;
    if (!number(digits, "LINE NUMBR", line)) return false;
    if (negative) line = -line;
    const int direction = eastWest ? 1 : 2;
    if (eastWest_ != 0 && direction != eastWest_) {
      WINMSG("CANNOT CHANGE DIRECTION OF LINES:\r\n" + KitFormat("(A10)", {lineWord_}) + " AT RECORD " +
             KitFormatInt("(I5)", recordNo_));
      return false;
    }
    eastWest_ = direction;

    REAL freq = 0;
    if (!next(record_)) return endOfFile();
    if (!number(firstWord(record_), "FREQUENCY ", freq)) return false;
    if (!next(record_)) return endOfFile();
    const std::string countWord = firstWord(record_);
    int n = 0;
    if (!KitReadInt(countWord, n) || n < 0) return badData("NO. POINTS", countWord);
    for (int i = 0; i < n; ++i) {
      if (!next(record_)) return endOfFile();
      const std::vector<std::string> w = words(record_);
      REAL v[3];
      static constexpr std::string_view names[3] = {"STATION # ", "IN-PHASE  ", "QUADRATURE"};
      for (std::size_t k = 0; k < 3; ++k)
        if (!number(k < w.size() ? w[k] : std::string(), names[k], v[k])) return false;
      INTEGER status = 0;
      WadiGridInsert(grid_, line, freq, v[0], v[1], v[2], status, &warned_);
    }
    return true;
  }

  KitTextFile& file_;
  std::string path_;
  std::string record_;
  std::string lineWord_;
  int recordNo_ = 0;
  int eastWest_ = 0;  // 0 not known yet, 1 east-west, 2 north-south
  WadiGrid grid_;
  std::vector<std::string> warned_;
};

// The profile made from the grid; throws std::bad_alloc when memory is refused.
void fill(Profile& P, const WadiGrid& g, bool eastWest, const std::string& title) {
  const int nl = static_cast<int>(g.LINES.size());
  const int ns = static_cast<int>(g.STATIONS.size());
  P.PNAME = std::string_view(title).substr(0, 20);
  P.DTYPE = "VLF In-Phase/Quad";
  P.DSOURCE = "ABEM WADI";
  P.DUNITS(1) = "%";
  P.DUNITS(2) = "%";
  P.NCOMP = 2;
  P.NPANE = 2;
  P.NSPANE = 1;
  P.LSYN = false;
  P.NGRIDSTN = P.NGRIDSTN2 = ns;
  P.NGRIDLIN = P.NGRIDLIN2 = nl;
  if (!P.GRIDLINE.allocate(nl) || !P.GRIDINPH.allocate(ns, nl) || !P.GRIDQUAD.allocate(ns, nl) ||
      !P.GRIDVAL3.allocate(ns, nl) || StationRows::allocate(P, ns, 2) != 0)
    throw std::bad_alloc();
  std::fill(P.PCREG.vec().begin(), P.PCREG.vec().end(), MISSING);
  std::fill_n(P.PLINSYN.data(), P.PLINSYN.size(), MISSING);
  for (int l = 1; l <= nl; ++l) {
    const std::size_t li = static_cast<std::size_t>(l) - 1;
    P.GRIDLINE(l) = static_cast<INTEGER>(std::lround(g.LINES[li]));
    for (int k = 1; k <= ns; ++k) {
      const std::size_t ki = static_cast<std::size_t>(k) - 1;
      P.GRIDINPH(k, l) = g.INPH[li][ki];
      P.GRIDQUAD(k, l) = g.QUAD[li][ki];
      P.GRIDVAL3(k, l) = std::bit_cast<INTEGER>(g.FREQS[li]);
    }
  }
  P.NSTAT = ns;
  for (int k = 1; k <= ns; ++k) {
    const std::size_t ki = static_cast<std::size_t>(k) - 1;
    const REAL s = g.STATIONS[ki];
    P.PLINSTAT(k) = s;
    P.PLINEAST(k) = eastWest ? s : g.LINES[0];
    P.PLINNORT(k) = eastWest ? g.LINES[0] : s;
    P.PLINDAT(k, 1) = g.INPH[0][ki];
    P.PLINDAT(k, 2) = g.QUAD[0][ki];
  }
  P.LINE_E1 = P.PLINEAST(1);
  P.LINE_N1 = P.PLINNORT(1);
  P.LINE_E2 = P.PLINEAST(ns);
  P.LINE_N2 = P.PLINNORT(ns);
  AutoScaleProfileAxes(P);
}

}  // namespace

void WadiGridInsert(WadiGrid& GRID, REAL LINE, REAL FREQ, REAL STATION, REAL INPH, REAL QUAD, INTEGER& STATUS,
                    std::vector<std::string>* WARNED) {
  STATUS = 0;
  if (LINE > MISSING_ABOVE) return;
  auto [l, lineThere] = place(GRID.LINES, LINE);
  auto [s, stationThere] = place(GRID.STATIONS, STATION);
  if (!lineThere && GRID.LINES.size() >= WADI_MAXLINES) {
    warnOnce("TOO MANY LINES IN DATA SET", WARNED);
    STATUS = -1;
    return;
  }
  if (!stationThere && GRID.STATIONS.size() >= WADI_MAXSTATIONS) {
    warnOnce("TOO MANY STATIONS IN DATA SET", WARNED);
    STATUS = -1;
    return;
  }
  if (!lineThere) {
    const auto at = static_cast<std::ptrdiff_t>(l);
    GRID.LINES.insert(GRID.LINES.begin() + at, LINE);
    GRID.FREQS.insert(GRID.FREQS.begin() + at, FREQ);
    GRID.INPH.insert(GRID.INPH.begin() + at, std::vector<REAL>(GRID.STATIONS.size(), MISSING));
    GRID.QUAD.insert(GRID.QUAD.begin() + at, std::vector<REAL>(GRID.STATIONS.size(), MISSING));
  }
  if (!stationThere) {
    const auto at = static_cast<std::ptrdiff_t>(s);
    GRID.STATIONS.insert(GRID.STATIONS.begin() + at, STATION);
    for (auto& row : GRID.INPH) row.insert(row.begin() + at, MISSING);
    for (auto& row : GRID.QUAD) row.insert(row.begin() + at, MISSING);
  }
  GRID.INPH[l][s] = INPH;
  GRID.QUAD[l][s] = QUAD;
}

void WadiGridOpenColumn(REAL* A, int ROWLEN, int NROWS, int COLUMN, int SHIFT) {
  if (A == nullptr || COLUMN < 1 || COLUMN > ROWLEN || SHIFT < 1) return;
  const int shift = std::min(SHIFT, ROWLEN - COLUMN + 1);
  for (int r = 0; r < NROWS; ++r) {
    REAL* row = A + static_cast<std::ptrdiff_t>(r) * ROWLEN;
    for (int k = ROWLEN; k >= COLUMN + shift; --k) row[k - 1] = row[k - 1 - shift];
    for (int k = COLUMN; k < COLUMN + shift; ++k) row[k - 1] = MISSING;
  }
}

void ReadWadiFile(const std::string& PATH, std::string_view NAME, Profile& P, INTEGER& STATUS) {
  STATUS = -1;
  KitTextFile file;
  if (!file.openRead(PATH)) {
    WINMSG("CANNOT OPEN FILE: \"" + std::string(NAME) + "\"");
    return;
  }
  try {
    WadiReader reader(file, std::string(NAME));
    std::string title;
    if (!reader.run(title)) return;
    Profile read = P;
    fill(read, reader.grid(), reader.eastWest(), title);
    P = std::move(read);
    STATUS = 0;
  } catch (const std::bad_alloc&) {
    WINMSG("Allocation error in WADIIN");
  }
}

void WADIIN(Profile& PROFILE, INTEGER& STATUS) {
  STATUS = -1;
  std::string path;
  WSelectFile("ABEM WADI format data files|*.WAD|", 42, path, "ABEM WADI format data file");
  if (KitDialogWindowInfo(4) != 1 || path.find_first_not_of(' ') == std::string::npos) return;
  if (!KitFileExists(path)) {
    WINMSG("FILE NOT FOUND: \"" + path + "\"");
    return;
  }
  if (!CheckRegularFile(path, path)) return;
  ReadWadiFile(path, path, PROFILE, STATUS);
}

}  // namespace korveld
