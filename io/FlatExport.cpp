#include "io/FlatExport.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Strings.h"
#include "io/TextExport.h"
#include "kit/FortranFormat.h"
#include "store/ProfileRecords.h"
#include "store/RandomDeviates.h"

#include <algorithm>
#include <vector>

namespace korveld {
namespace {

constexpr std::string_view STATION_HEADING =
    "  No. Profile Dist. Easting      Northing      Field      Elevation     Sensor";
constexpr std::string_view STATION_UNITS =
    "         $P           $E           $N           $F           $Z           $S  ";
constexpr std::string_view REGIONAL_HEADING = "  No. Profile Dist. Field";
constexpr std::string_view REGIONAL_UNITS = "         $P           $F";
constexpr int UNIT_LINE = 80;

// Puts "(" + CODE + ")" (CODE cleaned and without trailing blanks) over the
// tag TAG and the blanks after it in LINE, so no other column moves; a tag
// without enough blanks after it stays as it is.
template <int N>
void putUnit(std::string& line, std::string_view tag, const FixedText<N>& code) {
  const std::string unit = "(" + PrintableText(code).trimmed() + ")";
  std::string pattern(tag);
  if (unit.size() > pattern.size()) pattern.append(unit.size() - pattern.size(), ' ');
  RPL_PAT(line.data(), static_cast<int>(line.size()), pattern.data(), static_cast<int>(pattern.size()), unit.data(),
          static_cast<int>(unit.size()));
}

std::string unitTemplate(std::string_view text) {
  std::string line(text);
  line.resize(UNIT_LINE, ' ');
  return line;
}

int decimalsOf(const REAL* values, int n) {
  REAL smallest = 1.0e30f, largest = -1.0e30f;
  if (n >= 1) FINDNX(values, n, smallest, largest);
  return DistanceDecimals(smallest, largest);
}

// Station K's easting or northing as the row takes it. The column-text
// import reads a coordinate from the first 10 characters of its word, which
// hold the sign and every digit before the point of each float from
// -999999936 to 9999998976; a coordinate beyond them (eleven characters and
// more before its point) would read back a tenth or less of itself, so it is
// written as a missing value is, a blank and asterisks, and the import passes
// over its row as it does a row without a coordinate.
REAL readableCoordinate(REAL coordinate) {
  return coordinate > -1.0e9f && coordinate < 1.0e10f ? coordinate : MISSING;
}

// Writes LINES into PATH as one whole file, or says why it could not:
// "Error opening file:" and the path; "Error writing to file at line " with
// the line number (I5), ":" and the path.
FileOutcome writeFile(const std::string& path, const std::vector<std::string>& lines) {
  FileOutcome out;
  const ExportFileWrite w = WriteExportFile(path, lines);
  if (!w.created) return out.fail("Error opening file:" + path);
  if (!w.written()) return out.fail("Error writing to file at line " + KitFormatInt("(I5)", w.failedLine) + ":" + path);
  return out;
}

}  // namespace

int DistanceDecimals(REAL SMALLEST, REAL LARGEST) {
  if (LARGEST > 9999999.0f || SMALLEST < -999999.0f) return 0;
  if (LARGEST > 999999.0f || SMALLEST < -99999.0f) return 1;
  if (LARGEST > 99999.0f || SMALLEST < -9999.0f) return 2;
  if (LARGEST > 9999.0f || SMALLEST < -999.0f) return 3;
  return 4;
}

FileOutcome WriteFlatAscii(const std::string& PATH, const Profile& P, bool SYNTHETICS, REAL NOISE, std::int16_t& IDUM) {
  if (SYNTHETICS && !P.LSYN) return FileOutcome().fail(NO_SYNTHETICS);

  const int n = ExportStationCount(P);
  std::vector<std::string> lines;
  lines.emplace_back(STATION_HEADING);
  std::string units = unitTemplate(STATION_UNITS);
  putUnit(units, "$P", P.XUNIT);
  putUnit(units, "$E", P.XUNIT);
  putUnit(units, "$N", P.XUNIT);
  putUnit(units, "$F", P.DUNITS(1));
  putUnit(units, "$Z", P.ZUNIT);
  putUnit(units, "$S", P.ZUNIT);
  lines.push_back(units);

  const int held = std::min(n, P.PLINSTAT.size());
  const std::string format = "(I5,F10." + std::to_string(decimalsOf(P.PLINSTAT.data(), held)) + ",5F13.4)";
  const REAL factor = NOISE / 100.0f;
  for (int k = 1; k <= n; ++k) {
    REAL value = StationValue(P, k, SYNTHETICS);
    if (SYNTHETICS) {
      const REAL g = GaussDeviate(IDUM);
      GaussDeviate(IDUM);  // the station's second deviate, not used
      // A missing value stays missing whatever the noise.
      value = isMissingOrAt(value) ? MISSING : value * (1.0f + g * factor);
    }
    lines.push_back(KitFormatColumns(format, {k, StationDistance(P, k), readableCoordinate(StationEast(P, k)),
                                              readableCoordinate(StationNorth(P, k)), value, SurfaceElevation(P, k),
                                              StationElevation(P, k)}));
  }
  return writeFile(PATH, lines);
}

FileOutcome WriteFlatRegional(const std::string& PATH, const Profile& P) {
  // REGX and REGY hold five control points; a larger count (from a file)
  // cannot index beyond them.
  const int n = std::clamp(P.NREG, 0, 5);
  std::vector<std::string> lines;
  lines.emplace_back(REGIONAL_HEADING);
  std::string units = unitTemplate(REGIONAL_UNITS);
  putUnit(units, "$P", P.XUNIT);
  putUnit(units, "$F", P.DUNITS(1));
  lines.push_back(units);

  REAL x[5] = {}, y[5] = {};
  for (int m = 1; m <= n; ++m) {
    x[m - 1] = P.REGX(m);
    y[m - 1] = P.REGY(m);
  }
  // The decimals suit the control points' own distances.
  const std::string format = "(I5,F10." + std::to_string(decimalsOf(x, n)) + ",F13.4)";
  for (int m = 1; m <= n; ++m) lines.push_back(KitFormatColumns(format, {m, x[m - 1], y[m - 1]}));
  return writeFile(PATH, lines);
}

}  // namespace korveld
