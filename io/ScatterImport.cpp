#include "io/ScatterImport.h"

#include "WBRKLib/Strings.h"
#include "display/ScatterSet.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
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

enum class Row { Point, NotNumeric, NoCoordinate };

// One row into V. A required word that is not a number makes the row no
// point (a title, a comment). A row too short for a chosen column is no
// point when it lacks the easting or northing word; an elevation or data
// word it lacks reads as the missing value, a topography word as 0. LACKING
// is the first chosen column the row lacks.
Row readRow(const std::string& line, const int col[Quantities], int m, REAL v[Quantities], int& lacking) {
  const int len = std::min(static_cast<int>(line.size()), 256);
  std::fill(v, v + Quantities, 0.0f);
  int pos = 1;
  bool coordinateLacking = false;
  for (int c = 1; c <= m; ++c) {
    char word[20];
    NXTWRD(line.data(), len, pos, word, 20);
    const std::string_view w(word, 20);
    const bool blank = w.find_first_not_of(' ') == std::string_view::npos;
    REAL value = 0.0f;
    const bool number = !blank && ReadRealField(w, value);
    for (int k = 0; k < Quantities; ++k) {
      if (col[k] != c) continue;
      if (blank && k != Topography) {
        // No word left in the row for this column.
        if (lacking == 0) lacking = c;
        if (k <= 1) coordinateLacking = true;
        v[k] = MISSING;
      } else if (!number && k != Topography) {
        return Row::NotNumeric;
      } else if (number) {
        v[k] = value;
      }
      break;  // a shared column goes to the first quantity only
    }
  }
  return coordinateLacking ? Row::NoCoordinate : Row::Point;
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

// Rows are cleaned as the profile-data text imports clean them
// (CleanImportLine, io/XyzImport.h); blank rows are skipped. Word c of a row
// (blank-delimited, at most 20 characters, within the row's first 256
// characters) goes to the first quantity, in the order easting, northing,
// elevation, data, topography, whose column is c; a column of 0 reads as 0
// for that quantity (readRow tells the rest). The first column a row lacks
// is named once, after the file, in a warning (LackingColumnText); a column
// that dropped rows is named before one read as missing. Failures: "FILE
// NOT FOUND: ", "CANNOT OPEN FILE: " (also for what is not a regular file),
// "NO DATA FOUND", "CANNOT ALLOCATE ARRAY IN ImportScatterData", "READ
// ERROR ON INPUT FILE: ..." with the line number.
FileOutcome ReadScatterFile(const std::string& PATH, ScatterSet& SC, const Settings& S, const FileProgress& PROGRESS) {
  FileOutcome out;
  if (!CheckImportFile(PATH, out)) return out;
  const std::string name = withoutFolder(PATH);
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: " + name);
  const long long size = PROGRESS ? KitFileInfo(PATH, 1) : 0;

  const int col[Quantities] = {S.EastingScatter, S.NorthingScatter, S.ElevationScatter, S.DataScatter,
                               S.TopoScatter};
  const int m = std::max({0, col[0], col[1], col[2], col[3], col[4]});
  const bool anyRequired = std::max({col[0], col[1], col[2], col[3]}) >= 1;
  Points p;
  bool readError = false;
  // The first row too short for a chosen coordinate, and for a chosen
  // value column: the column and the row's line.
  struct Lack {
    int column = 0;
    int line = 0;
  } coordinateLack, valueLack;
  try {
    std::string line;
    int lineNo = 0;
    for (;;) {
      const KitTextStatus st = file.readLine(line);
      if (st == KitTextStatus::EndOfFile) break;
      ++lineNo;
      // The points gathered so far are dropped: SC is only replaced after
      // the whole file.
      if (CancelledAtLine(PROGRESS, lineNo, file.position(), size)) return out.cancel();
      if (st == KitTextStatus::Error) {
        out.failWarning("READ ERROR ON INPUT FILE: " + KitFormat("(A256)", {name}) + "LINE:" +
                        KitFormatInt("(I5)", lineNo));
        readError = true;
        break;
      }
      CleanImportLine(line);
      if (line.find_first_not_of(' ') == std::string::npos || !anyRequired) continue;
      REAL v[Quantities];
      int lacking = 0;
      const Row row = readRow(line, col, m, v, lacking);
      if (lacking != 0) {
        Lack& note = row == Row::NoCoordinate ? coordinateLack : valueLack;
        if (note.column == 0) note = {lacking, lineNo};
      }
      if (row == Row::Point)
        for (int k = 0; k < Quantities; ++k) p.q[k].push_back(v[k]);
    }
  } catch (const std::bad_alloc&) {
    return out.fail("CANNOT ALLOCATE ARRAY IN ImportScatterData");
  }
  file.close();
  if (coordinateLack.column != 0)
    out.warn(LackingColumnText(coordinateLack.column, coordinateLack.line, name, true));
  else if (valueLack.column != 0)
    out.warn(LackingColumnText(valueLack.column, valueLack.line, name, false));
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
