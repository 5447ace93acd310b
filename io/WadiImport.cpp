#include "io/WadiImport.h"

#include "WBRKLib/FileHand.h"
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

// TEXT added to OUT (when given) unless WARNED already holds it.
void warnOnce(std::string_view text, std::vector<std::string>* warned, FileOutcome* out) {
  if (warned) {
    if (std::find(warned->begin(), warned->end(), text) != warned->end()) return;
    warned->emplace_back(text);
  }
  if (out) out->inform(text);
}

// The words of a cleaned record: where each starts and how long it is.
struct Word {
  std::size_t at = 0, length = 0;
};

std::vector<Word> words(std::string_view text) {
  std::vector<Word> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) out.push_back({i, j - i});
    i = j;
  }
  return out;
}

// Records are 80 characters long; the rest of a longer line is not read.
constexpr int RECORD_LENGTH = 80;

class WadiReader {
public:
  WadiReader(KitTextFile& file, const std::string& path, FileOutcome& out) : file_(file), path_(path), out_(out) {}

  // Reads the file; true when it was read to its end.
  bool run(std::string& title) {
    // The title as written; the other records are read cleaned (upper case,
    // unprintable characters and commas as blanks), and messages quote
    // them as written.
    if (file_.readLine(title, RECORD_LENGTH) != KitTextStatus::Ok) {
      out_.fail("NO DATA FOUND IN FILE: " + path_);
      return false;
    }
    recordNo_ = 1;
    for (;;) {
      if (!next(record_)) break;  // the normal end: no further line record
      if (!lineGroup()) return false;
    }
    if (grid_.LINES.empty() || grid_.STATIONS.empty()) {
      out_.fail("NO DATA FOUND IN FILE: " + path_);
      return false;
    }
    out_.inform("READ ERROR OR END OF FILE\r\nWHILE READING LINE " + lineWord_);
    return true;
  }

  const WadiGrid& grid() const { return grid_; }
  bool eastWest() const { return eastWest_ == 1; }

private:
  // The next record: RAW_ as written, RECORD_ cleaned (the same length,
  // so a word sits at the same place in both).
  bool next(std::string& line) {
    if (file_.readLine(raw_, RECORD_LENGTH) != KitTextStatus::Ok) return false;
    line = raw_;
    CleanImportLine(line);
    ++recordNo_;
    return true;
  }

  std::string cleanWord(const Word& w) const { return record_.substr(w.at, w.length); }
  std::string rawWord(const Word& w) const { return raw_.substr(w.at, w.length); }
  Word firstWord() const {
    const std::vector<Word> w = words(record_);
    return w.empty() ? Word{} : w[0];
  }

  // A record of the line's group is missing: the message names the file
  // and the last record read.
  bool endOfFile() {
    out_.fail("READ ERROR OR END OF FILE\r\nWHILE READING LINE " + lineWord_ + ". ERROR AFTER RECORD " +
              KitFormatInt("(I5)", recordNo_) + "\r\nFROM FILE " + path_);
    return false;
  }

  // WORD: as written in the record.
  bool badData(std::string_view field, const std::string& word) {
    out_.fail("READ ERROR OR BAD DATA WHILE READING " + std::string(field) + "\r\nFROM LINE " + lineWord_ +
              ". ERROR AT RECORD " + KitFormatInt("(I5)", recordNo_) + "\r\nFROM FILE " + path_ + "\r\n \"" +
              word + "\"\r\n\"" + raw_ + "\"");
    return false;
  }

  // The number in W (cleaned TEXT, which may differ from the word when
  // letters were taken out of it).
  bool number(const std::string& text, const Word& w, std::string_view field, REAL& v) {
    if (text.empty() || !ReadRealField(text, v)) return badData(field, rawWord(w));
    return true;
  }
  bool number(const Word& w, std::string_view field, REAL& v) { return number(cleanWord(w), w, field, v); }

  bool lineGroup() {
    const Word lw = firstWord();
    lineWord_ = rawWord(lw);
    std::string digits;
    bool negative = false, eastWest = false;
    for (char c : cleanWord(lw)) {
      if (c == 'S' || c == 'W') negative = true;
      if (c == 'E' || c == 'W') eastWest = true;
      if (!(c >= 'A' && c <= 'Z')) digits.push_back(c);
    }
    REAL line = 0;
    if (!number(digits, lw, "LINE NUMBR", line)) return false;
    if (negative) line = -line;
    const int direction = eastWest ? 1 : 2;
    if (eastWest_ != 0 && direction != eastWest_) {
      out_.fail("CANNOT CHANGE DIRECTION OF LINES:\r\n" + KitFormat("(A10)", {lineWord_}) + " AT RECORD " +
                KitFormatInt("(I5)", recordNo_) + "\r\nFROM FILE " + path_);
      return false;
    }
    eastWest_ = direction;

    REAL freq = 0;
    if (!next(record_)) return endOfFile();
    if (!number(firstWord(), "FREQUENCY ", freq)) return false;
    if (!next(record_)) return endOfFile();
    const Word countWord = firstWord();
    int n = 0;
    if (!KitReadInt(cleanWord(countWord), n) || n < 0) return badData("NO. POINTS", rawWord(countWord));
    for (int i = 0; i < n; ++i) {
      if (!next(record_)) return endOfFile();
      const std::vector<Word> w = words(record_);
      REAL v[3];
      static constexpr std::string_view names[3] = {"STATION # ", "IN-PHASE  ", "QUADRATURE"};
      for (std::size_t k = 0; k < 3; ++k)
        if (!number(k < w.size() ? w[k] : Word{record_.size(), 0}, names[k], v[k])) return false;
      // A reading beyond the grid's room is dropped with its warning.
      WadiGridInsert(grid_, line, freq, v[0], v[1], v[2], &warned_, &out_);
    }
    return true;
  }

  KitTextFile& file_;
  std::string path_;
  FileOutcome& out_;
  std::string raw_;     // the record read last, as written
  std::string record_;  // the same, cleaned
  std::string lineWord_;
  int recordNo_ = 0;
  int eastWest_ = 0;  // 0 not known yet, 1 east-west, 2 north-south
  WadiGrid grid_;
  std::vector<std::string> warned_;

public:
  // The warnings of the grid (too many lines or stations), once each.
  const std::vector<std::string>& warned() const { return warned_; }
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

bool WadiGridInsert(WadiGrid& GRID, REAL LINE, REAL FREQ, REAL STATION, REAL INPH, REAL QUAD,
                    std::vector<std::string>* WARNED, FileOutcome* OUT) {
  if (LINE > MISSING_ABOVE) return true;
  auto [l, lineThere] = place(GRID.LINES, LINE);
  auto [s, stationThere] = place(GRID.STATIONS, STATION);
  if (!lineThere && GRID.LINES.size() >= WADI_MAXLINES) {
    warnOnce("TOO MANY LINES IN DATA SET", WARNED, OUT);
    return false;
  }
  if (!stationThere && GRID.STATIONS.size() >= WADI_MAXSTATIONS) {
    warnOnce("TOO MANY STATIONS IN DATA SET", WARNED, OUT);
    return false;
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
  return true;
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

// Messages: a missing file or one that is not a regular file
// (CheckReadFile's messages, the path in double quotes), one that cannot be
// opened ("CANNOT OPEN FILE: " likewise), "CANNOT CHANGE DIRECTION OF
// LINES:", a record of a line's group missing ("READ ERROR OR END OF FILE
// ..." with the last record read), a field that is not a number ("READ
// ERROR OR BAD DATA WHILE READING ...", quoting the word and the record as
// written), no reading at all ("NO DATA FOUND IN FILE: ..."), refused memory
// ("Allocation error in WADIIN"). A file read to its end closes with "READ
// ERROR OR END OF FILE" CR LF "WHILE READING LINE " and the last line's
// word. Line words in messages are quoted as written.
FileOutcome ReadWadiFile(const std::string& PATH, Profile& P) {
  FileOutcome out;
  if (!CheckReadFile(PATH, "\"" + PATH + "\"", out)) return out;
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: \"" + PATH + "\"");
  try {
    WadiReader reader(file, PATH, out);
    std::string title;
    if (!reader.run(title)) return out;
    Profile read = P;
    fill(read, reader.grid(), reader.eastWest(), title);
    P = std::move(read);
  } catch (const std::bad_alloc&) {
    return out.fail("Allocation error in WADIIN");
  }
  return out;
}

}  // namespace korveld
