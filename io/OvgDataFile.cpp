#include "io/OvgDataFile.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/Strings.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/ProfileRecords.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korveld {
namespace {

// Columns A..B (from 1) of LINE; what lies beyond its end reads as blanks.
std::string_view columns(const std::string& line, int a, int b) {
  const std::size_t from = static_cast<std::size_t>(a) - 1;
  if (from >= line.size()) return {};
  return std::string_view(line).substr(from, static_cast<std::size_t>(b - a + 1));
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A real field with D implied decimals: blanks ignored, all blank 0; the
// digits of a mantissa written without a point are read as if the point
// stood D digits from their right.
bool realField(std::string_view field, int d, REAL& value) {
  std::string t;
  for (char c : field)
    if (c != ' ') t.push_back(c);
  if (t.empty()) {
    value = 0.0f;
    return true;
  }
  if (t.find('.') == std::string::npos) {
    std::size_t start = t[0] == '+' || t[0] == '-' ? 1 : 0;
    std::size_t end = start;
    while (end < t.size() && digit(t[end])) ++end;
    if (end == start) return false;
    std::string mantissa = t.substr(start, end - start);
    if (mantissa.size() < static_cast<std::size_t>(d))
      mantissa.insert(0, static_cast<std::size_t>(d) - mantissa.size(), '0');
    mantissa.insert(mantissa.size() - static_cast<std::size_t>(d), 1, '.');
    t = t.substr(0, start) + mantissa + t.substr(end);
  }
  return ReadRealField(t, value);
}

bool integerField(std::string_view field) {
  std::string t;
  for (char c : field)
    if (c != ' ') t.push_back(c);
  std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size() && i > 0) return false;
  for (; i < t.size(); ++i)
    if (!digit(t[i])) return false;
  return true;
}

std::string lineWord(std::string_view what, int line) { return std::string(what) + KitFormatInt("(I5)", line) + "   "; }


struct Station {
  REAL dist, east, north, data, topo, elev;
};

// Reads the open file into P; false after a failure (its message in OUT)
// or when PROGRESS, told of the bytes read of SIZE every few thousand lines,
// said the user cancelled (OUT cancelled).
bool readFile(KitTextFile& file, Profile& P, const std::string& name, FileOutcome& out, const FileProgress& progress,
              long long size) {
  std::string lines[8];
  for (int k = 0; k < 8; ++k) {
    if (file.readLine(lines[k]) != KitTextStatus::Ok) {
      out.fail(lineWord("PREMATURE END OF FILE AT LINE ", k + 1));
      return false;
    }
  }
  std::string code(columns(lines[0], 16, 19));
  code.resize(4, ' ');
  if (code != "GRAV" && code != "MAGN") {
    CHR_CHK(code.data(), 4);
    out.fail("Invalid data type for ORVAN ASCII file \"" + code +
           "\". Be sure file type is correct or read as flat ASCII file");
    return false;
  }

  REAL aux[4], field[4];
  for (int k = 0; k < 4; ++k) {
    if (!realField(columns(lines[5], 6 + 10 * k, 15 + 10 * k), 3, aux[k])) {
      out.fail(lineWord("READ ERROR AT LINE ", 6));
      return false;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (!realField(columns(lines[6], 6 + 10 * k, 15 + 10 * k), 3, field[k])) {
      out.fail(lineWord("READ ERROR AT LINE ", 7));
      return false;
    }
  }

  std::vector<Station> rows;
  std::string line;
  for (int lineNo = 9; rows.size() < OVG_MAXROWS; ++lineNo) {
    const KitTextStatus st = file.readLine(line);
    if (st == KitTextStatus::EndOfFile) break;
    if (CancelledAtLine(progress, lineNo, file.position(), size)) {
      out.cancel();
      return false;
    }
    if (st == KitTextStatus::Error || !integerField(columns(line, 1, 5))) {
      out.fail(lineWord("READ ERROR AT LINE ", lineNo));
      return false;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    REAL v[6];
    for (int k = 0; k < 6; ++k) {
      if (!realField(columns(line, 6 + 13 * k, 18 + 13 * k), 4, v[k])) {
        out.fail(lineWord("READ ERROR AT LINE ", lineNo));
        return false;
      }
    }
    rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  if (rows.empty()) {
    out.fail("NO DATA ROWS IN ORVAN ASCII FILE: " + name);
    return false;
  }

  const int ns = static_cast<int>(rows.size());
  Model& M = P.MODEL;
  if (StationRows::allocate(P, ns, 1) != 0 || !M.XTOPO.allocate(ns + 4) || !M.ZTOPO.allocate(ns + 4))
    throw std::bad_alloc();

  P.PNAME = columns(lines[0], 6, 13);
  const bool mag = code == "MAGN";
  P.DTYPE = mag ? "Magnetics Data" : "Gravity Data";
  P.DUNITS(1) = mag ? "nT" : "mgal";
  P.DUNITS(2) = "";
  P.NCOMP = 1;
  P.NPANE = 1;
  P.NSPANE = 1;
  P.SENSMODE = 4;
  P.SUSUNIT = 1;
  P.DENUNIT = 1;
  P.LSYN = false;
  M.AUX1 = aux[0];
  M.AUX2 = aux[1];
  M.AUX3 = aux[2];
  M.AUX4 = aux[3];
  P.ZUNIT = columns(lines[5], 48, 49);
  P.XUNIT = columns(lines[5], 58, 59);
  P.FIELD = field[0];
  P.FINC = field[1];
  P.FDEC = field[2];
  M.AZIMUTH = field[3];

  P.NSTAT = ns;
  for (int i = 1; i <= ns; ++i) {
    const Station& s = rows[static_cast<std::size_t>(i) - 1];
    P.PLINSTAT(i) = s.dist;
    P.PLINEAST(i) = s.east;
    P.PLINNORT(i) = s.north;
    P.PLINDAT(i, 1) = s.data;
    P.PLINELEV(i) = -s.elev;
    M.XTOPO(i) = s.dist;
    M.ZTOPO(i) = -s.topo;
  }
  P.LINE_E1 = P.PLINEAST(1);
  P.LINE_N1 = P.PLINNORT(1);
  P.LINE_E2 = P.PLINEAST(ns);
  P.LINE_N2 = P.PLINNORT(ns);
  M.NTOPO = ns;
  M.XTOPO(ns + 1) = M.XTOPO(ns + 2) = 1.0e16f;
  M.XTOPO(ns + 3) = M.XTOPO(ns + 4) = -1.0e16f;
  M.ZTOPO(ns + 1) = P.PLINELEV(ns);
  M.ZTOPO(ns + 2) = M.ZTOPO(ns + 3) = -1.0e16f;
  M.ZTOPO(ns + 4) = P.PLINELEV(1);
  return true;
}

}  // namespace

// Set in PROFILE: PNAME (the 8-character name), DTYPE and DUNITS(1)
// ("Gravity Data", "mgal" or "Magnetics Data", "nT"), DUNITS(2) blank,
// NCOMP, NPANE, NSPANE 1, SENSMODE 4, SUSUNIT and DENUNIT 1, LSYN false, the
// units, the inducing field, AUX1..AUX4 and AZIMUTH, NSTAT and the eight
// station arrays (synthetic values, regional values and masks 0), the line
// ends from the first and last stations, and the topography from the
// stations (NTOPO = NSTAT, far points at +-1e16).
//
// Failures: the file missing or not a regular file (CheckReadFile's
// messages, naming the file without its folder) or not opened ("CANNOT OPEN
// FILE."); a code other than GRAV and MAGN ("Invalid data type for ORVAN
// ASCII file ..."); the end of the file before line 9 ("PREMATURE END OF
// FILE AT LINE " and the line in I5 and 3 blanks); a field that is not a
// number ("READ ERROR AT LINE " likewise); no data row ("NO DATA ROWS IN
// ORVAN ASCII FILE: " and the name); refused memory ("CANNOT ALLOCATE ARRAY
// IN OvgDataFileIO").
FileOutcome ReadOvgFile(const std::string& PATH, Profile& PROFILE, const FileProgress& PROGRESS) {
  FileOutcome out;
  const std::string name = withoutFolder(PATH);
  if (!CheckReadFile(PATH, name, out)) return out;
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE.");
  try {
    Profile read = PROFILE;
    if (!readFile(file, read, name, out, PROGRESS, KitFileInfo(PATH, 1))) return out;
    PROFILE = std::move(read);
  } catch (const std::bad_alloc&) {
    return out.fail("CANNOT ALLOCATE ARRAY IN OvgDataFileIO");
  }
  return out;
}

}  // namespace korveld
