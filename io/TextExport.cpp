/*
 * Bounds-checked readers of a profile's station, data and topography values, each giving MISSING
 * outside its array, plus a whole-file line writer and the exported station count.
 */
#include "io/TextExport.h"

#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/ProfileRecords.h"

namespace korveld {
namespace {

// Any K below 1 or above the size, so any K on an empty array, yields MISSING.
REAL at(const Array1<REAL>& a, int k) { return k >= 1 && k <= a.size() ? a(k) : MISSING; }

}  // namespace

REAL StationValue(const Profile& P, int K, bool SYNTHETICS) {
  const StationArray2<REAL>& a = SYNTHETICS ? P.PLINSYN : P.PLINDAT;
  return K >= 1 && K <= a.rows() && a.cols() >= 1 ? a(K, 1) : MISSING;
}

REAL StationEast(const Profile& P, int K) { return at(P.PLINEAST, K); }
REAL StationNorth(const Profile& P, int K) { return at(P.PLINNORT, K); }
REAL StationDistance(const Profile& P, int K) { return at(P.PLINSTAT, K); }
REAL StationElevation(const Profile& P, int K) { return at(P.PLINELEV, K); }

REAL SurfaceElevation(const Profile& P, int K) { return K <= P.MODEL.NTOPO ? at(P.MODEL.ZTOPO, K) : MISSING; }

ExportFileWrite WriteExportFile(const std::string& PATH, const std::vector<std::string>& LINES) {
  KitTextFile f;
  if (!f.openReplace(PATH)) return {.created = false};
  int line = 0;
  for (const std::string& l : LINES) {
    ++line;
    if (!f.writeLine(l)) break;
  }
  // Success needs every line written and the close to succeed; three lines failing at the second
  // leave LINE at 2.
  if (line == static_cast<int>(LINES.size()) && f.close()) return {};
  f.abandon();
  // An empty LINES whose close fails leaves LINE at 0, reported as 1.
  return {.failedLine = line < 1 ? 1 : line};
}

int ExportStationCount(const Profile& P) { return P.NSTAT > 0 ? P.NSTAT : 0; }

}  // namespace korveld
