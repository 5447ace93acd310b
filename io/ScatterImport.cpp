#include "io/ScatterImport.h"

#include "WBRKLib/Strings.h"
#include "display/ScatterSet.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/TextFile.h"
#include "store/Settings.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace korveld {
namespace {

constexpr int Quantities = 5;  // easting, northing, elevation, data, topography
constexpr int Topography = 4;  // index of the optional quantity

struct Points {
  std::vector<REAL> q[Quantities];
  std::size_t size() const { return q[0].size(); }
};

// One row into V; false when a required word is missing or not a number.
bool readRow(const std::string& line, const int col[Quantities], int m, REAL v[Quantities]) {
  const int len = std::min(static_cast<int>(line.size()), 256);
  std::fill(v, v + Quantities, 0.0f);
  int pos = 1;
  for (int c = 1; c <= m; ++c) {
    char word[20];
    NXTWRD(line.data(), len, pos, word, 20);
    const std::string_view w(word, 20);
    const bool blank = w.find_first_not_of(' ') == std::string_view::npos;
    REAL value = 0.0f;
    const bool number = !blank && ReadRealField(w, value);
    for (int k = 0; k < Quantities; ++k) {
      if (col[k] != c) continue;
      if (!number && k != Topography) return false;
      if (number) v[k] = value;
      break;  // a shared column goes to the first quantity only
    }
  }
  return true;
}

// SC takes the points (its old arrays released); false when memory is
// refused, SC unchanged.
bool replaceSet(ScatterSet& SC, const Points& p) {
  const std::size_t n = p.size();
  if (n > static_cast<std::size_t>(INT32_MAX)) return false;
  try {
    ScatterSet fresh;
    Array1<REAL>* arrays[Quantities] = {&fresh.SCEAST, &fresh.SCNORTH, &fresh.SCELEV, &fresh.SCDATA, &fresh.SCTOPO};
    for (int k = 0; k < Quantities; ++k) {
      if (!arrays[k]->allocate(static_cast<int>(n))) return false;
      std::copy(p.q[k].begin(), p.q[k].end(), arrays[k]->data());
    }
    fresh.NSCAT = static_cast<INTEGER>(n);
    SC = std::move(fresh);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

FileOutcome ReadScatterFile(const std::string& PATH, ScatterSet& SC, const Settings& S) {
  FileOutcome out;
  if (!CheckImportFile(PATH, out)) return out;
  const std::string name = withoutFolder(PATH);
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: " + name);

  const int col[Quantities] = {S.EastingScatter, S.NorthingScatter, S.ElevationScatter, S.DataScatter,
                               S.TopoScatter};
  const int m = std::max({0, col[0], col[1], col[2], col[3], col[4]});
  const bool anyRequired = std::max({col[0], col[1], col[2], col[3]}) >= 1;
  Points p;
  bool readError = false;
  try {
    std::string line;
    int lineNo = 0;
    for (;;) {
      const KitTextStatus st = file.readLine(line);
      if (st == KitTextStatus::EndOfFile) break;
      ++lineNo;
      if (st == KitTextStatus::Error) {
        out.failWarning("READ ERROR ON INPUT FILE: " + KitFormat("(A256)", {name}) + "LINE:" +
                        KitFormatInt("(I5)", lineNo));
        readError = true;
        break;
      }
      CleanImportLine(line);
      if (line.find_first_not_of(' ') == std::string::npos || !anyRequired) continue;
      REAL v[Quantities];
      if (!readRow(line, col, m, v)) continue;
      for (int k = 0; k < Quantities; ++k) p.q[k].push_back(v[k]);
    }
  } catch (const std::bad_alloc&) {
    return out.fail("CANNOT ALLOCATE ARRAY IN ImportScatterData");
  }
  file.close();
  if (p.size() == 0) {
    if (!readError) out.failWarning("NO DATA FOUND");
    return out;
  }
  // The points read before a read error replace the set; the import still
  // counts as failed.
  if (!replaceSet(SC, p)) return out.fail("CANNOT ALLOCATE ARRAY IN ImportScatterData");
  return out;
}

}  // namespace korveld
