#include "io/XyzExport.h"

#include "io/TextExport.h"
#include "kit/FortranFormat.h"
#include "store/ProfileRecords.h"

#include <vector>

namespace korveld {
namespace {

// The row formats. A row ends with its last field: a trailing blank would
// only lengthen the line. Rows and header numbers are written by
// KitFormatColumns: a number too wide for its field gives up decimals
// (an 8-digit easting is written "32360000."), and one that still does not
// fit, or is not finite, is written as asterisks, which the XYZ import reads
// as missing.
constexpr std::string_view ROW_WITH_ELEVATIONS = "(4(F9.1,1X),1PE11.4,1X,1PE11.4)";
constexpr std::string_view ROW_PLAIN = "(3(F9.1,1X),1PE11.4)";

}  // namespace

// The layout:
//   "/ INDUCING FIELD : " FIELD (F12.3), "/ INCLINATION    : " FINC,
//   "/ DECLINATION    : " FDEC, "/ PROFILE DIRECT.: " the model's AZIMUTH,
//   "/ TYPE OF DATA   : " DTYPE (A20), "/ DISTANCE UNITS : " XUNIT (A4),
//   "LINE " PNAME (A20), then per station with ELEVATIONS easting,
//   northing, distance and surface elevation (F9.1 and a blank each), sensor
//   elevation and value (1PE11.4, one blank between); without ELEVATIONS
//   easting, northing and distance (F9.1 and a blank each) and the value
//   (1PE11.4). Failures: "CANNOT OPEN OUTPUT FILE:;" and the path, "WRITE
//   ERROR ON OUTPUT FILE;LINE:" with the line number (I6), ";" and the path.
FileOutcome WriteProfileXyz(const std::string& PATH, const Profile& P, bool SYNTHETICS, bool ELEVATIONS) {
  FileOutcome out;
  if (SYNTHETICS && !P.LSYN) return out.fail(NO_SYNTHETICS);

  std::vector<std::string> lines;
  lines.push_back(KitFormatColumns("('/ INDUCING FIELD : ',F12.3)", {P.FIELD}));
  lines.push_back(KitFormatColumns("('/ INCLINATION    : ',F12.3)", {P.FINC}));
  lines.push_back(KitFormatColumns("('/ DECLINATION    : ',F12.3)", {P.FDEC}));
  lines.push_back(KitFormatColumns("('/ PROFILE DIRECT.: ',F12.3)", {P.MODEL.AZIMUTH}));
  lines.push_back(KitFormat("('/ TYPE OF DATA   : ',A20)", {PrintableText(P.DTYPE).view()}));
  lines.push_back(KitFormat("('/ DISTANCE UNITS : ',A4)", {PrintableText(P.XUNIT).view()}));
  lines.push_back(KitFormat("('LINE ',A20)", {PrintableText(P.PNAME).view()}));
  const int n = ExportStationCount(P);
  for (int k = 1; k <= n; ++k) {
    const REAL value = StationValue(P, k, SYNTHETICS);
    if (ELEVATIONS)
      lines.push_back(KitFormatColumns(ROW_WITH_ELEVATIONS, {StationEast(P, k), StationNorth(P, k),
                                                             StationDistance(P, k), SurfaceElevation(P, k),
                                                             StationElevation(P, k), value}));
    else
      lines.push_back(
          KitFormatColumns(ROW_PLAIN, {StationEast(P, k), StationNorth(P, k), StationDistance(P, k), value}));
  }

  const ExportFileWrite w = WriteExportFile(PATH, lines);
  if (!w.created) return out.failWarning("CANNOT OPEN OUTPUT FILE:;" + PATH);
  if (!w.written())
    return out.failWarning("WRITE ERROR ON OUTPUT FILE;LINE:" + KitFormatInt("(I6)", w.failedLine) + ";" + PATH);
  return out;
}

}  // namespace korveld
