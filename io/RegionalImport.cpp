#include "io/RegionalImport.h"

#include "WBRKLib/Strings.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <string>

namespace korveld {
namespace {

constexpr int MAXREG = 5;

// The word in column COL (from 1) of LINE, read whole as a number; false
// when the line has no such word or it is no number.
bool columnValue(const std::string& line, INTEGER col, REAL& value) {
  const int len = static_cast<int>(line.size());
  int pos = 1;
  std::string word;
  for (INTEGER c = 1; c <= col; ++c) {
    while (pos <= len && line[static_cast<std::size_t>(pos) - 1] == ' ') ++pos;
    const int start = pos;
    while (pos <= len && line[static_cast<std::size_t>(pos) - 1] != ' ') ++pos;
    if (pos == start) return false;
    if (c == col) word = line.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(pos - start));
  }
  return ReadRealField(word, value);
}

}  // namespace

// Lines are cleaned as the profile-data imports clean them (CleanImportLine,
// io/XyzImport.h) and blank lines are skipped. A row is a control point when
// the words in its station and regional columns are numbers, read whole (a
// column of 0 leaves that value of the point as it was); any other row (a
// title, a row too short) is passed over. After each control point the next
// ISKIP - 1 lines are passed over, whatever they hold. Reading stops at the
// fifth point. Failures: "FILE NOT FOUND: " or not a regular file
// (CheckImportFile), "CANNOT OPEN FILE: ", "READ ERROR ON INPUT FILE:", no
// point ("NO DATA FOUND").
FileOutcome ReadRegionalFile(const std::string& PATH, Profile& P, const Settings& S, INTEGER ISKIP,
                             const FileProgress& PROGRESS) {
  FileOutcome out;
  if (!CheckImportFile(PATH, out)) return out;
  const std::string name = withoutFolder(PATH);
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: " + name);
  const long long size = PROGRESS ? KitFileInfo(PATH, 1) : 0;

  // The points are gathered apart and stored only when the file was read.
  REAL x[MAXREG], y[MAXREG];
  for (int i = 0; i < MAXREG; ++i) {
    x[i] = P.REGX(i + 1);
    y[i] = P.REGY(i + 1);
  }
  int k = 0;
  int lineNo = 0;
  std::string line;
  // Reads the next line; false at the end of the file, after a read
  // error's warning or when PROGRESS said the user cancelled
  // (OUT cancelled); STOPPED set in both cases.
  bool stopped = false;
  auto readLine = [&]() {
    const KitTextStatus st = file.readLine(line);
    if (st == KitTextStatus::EndOfFile) return false;
    ++lineNo;
    if (CancelledAtLine(PROGRESS, lineNo, file.position(), size)) {
      out.cancel();
      stopped = true;
      return false;
    }
    if (st == KitTextStatus::Error) {
      out.failWarning("READ ERROR ON INPUT FILE:\r\n" + KitFormat("(A256)", {name}) + "\r\nLINE:" +
                      KitFormatInt("(I5)", lineNo));
      stopped = true;
      return false;
    }
    return true;
  };

  while (k < MAXREG && readLine()) {
    CleanImportLine(line);
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    REAL xs = x[k], ys = y[k];
    if ((S.SpaceColumn >= 1 && !columnValue(line, S.SpaceColumn, xs)) ||
        (S.ModelResistColumn >= 1 && !columnValue(line, S.ModelResistColumn, ys)))
      continue;  // not a control point
    x[k] = xs;
    y[k] = ys;
    ++k;
    if (k == MAXREG) break;
    bool more = true;
    for (INTEGER skip = 1; skip < ISKIP && more; ++skip) more = readLine();
    if (!more) break;
  }
  if (stopped) return out;
  if (k == 0) return out.failWarning("NO DATA FOUND");
  for (int i = 0; i < k; ++i) {
    P.REGX(i + 1) = x[i];
    P.REGY(i + 1) = y[i];
  }
  P.NREG = k;
  return out;
}

}  // namespace korveld
