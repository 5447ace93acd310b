#include "io/AsciiProfileImport.h"

#include "WBRKLib/Strings.h"
#include "WBRKLib/FileNames.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"
#include "store/LargeArrays.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/ProfileTransforms.h"
#include "store/RowBundle.h"
#include "store/Settings.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace korveld {
namespace {

// A coordinate word: its hemisphere letters taken out (S and W within its
// first 20 characters make it negative), read from its first 10
// characters. False when it does not read.
bool readCoordinate(std::string_view word, REAL& value) {
  // One look at each of the first 20 characters: the letters, and whether
  // one lies in the 10 read.
  bool negative = false, letters = false;
  const std::size_t look = std::min<std::size_t>(word.size(), 20);
  for (std::size_t i = 0; i < look; ++i) {
    const char c = word[i];
    if (c == 'S' || c == 'W') negative = true;
    if (i < 10 && (c == 'S' || c == 'W' || c == 'N' || c == 'E')) letters = true;
  }
  std::string_view field = word.substr(0, 10);
  char w[10];
  if (letters) {
    for (std::size_t i = 0; i < field.size(); ++i) {
      const char c = field[i];
      w[i] = c == 'S' || c == 'W' || c == 'N' || c == 'E' ? ' ' : c;
    }
    field = std::string_view(w, field.size());
  }
  REAL v = 0.0f;
  if (!ReadRealField(field, v)) return false;
  value = negative ? -v : v;
  return true;
}

// Any other word: "*" anywhere in it is the missing value. False when it
// does not read.
bool readValue(std::string_view word, REAL& value) {
  // A number holds no "*": the word is looked through for one only when it
  // does not read.
  if (ReadRealField(word, value)) return true;
  if (word.find('*') == std::string_view::npos) return false;
  value = MISSING;
  return true;
}

// The blank-delimited words of a cleaned line, into WORDS (kept between
// rows so that its storage is reused).
void splitWords(const std::string& line, std::vector<std::string_view>& words) {
  words.clear();
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    const char* b = p;
    while (p < end && *p != ' ') ++p;
    if (p > b) words.emplace_back(b, static_cast<std::size_t>(p - b));
  }
}

// The stations read, one vector per quantity (the surface only where it is
// stored: sensor mode 3).
struct Rows {
  StationValues v;  // easting, northing, distance, elevation, data
  std::vector<REAL> surface;
  bool withSurface = false;
  std::size_t size() const { return v.east.size(); }

  // Room for the rows still to come once the vectors are full (POSITION of
  // the file's FILESIZE bytes read), estimated from the first row on.
  void makeRoom(long long position, long long fileSize) {
    const std::size_t have = size();
    const std::size_t more = MoreRows(have, position, fileSize, 1);
    for (std::vector<REAL>* a : {&v.east, &v.north, &v.dist, &v.elev, &v.data}) ReserveLarge(*a, have + more);
    if (withSurface) ReserveLarge(surface, have + more);
  }
};

// How the file is read. Every line is cleaned as the profile-data imports
// clean it (CleanImportLine, io/XyzImport.h) and blank lines are skipped.
// Words 1 .. m + 1 are taken, m the highest chosen column (the sixth counts
// only for sensor modes 3 and 4). The easting and northing words lose their
// hemisphere letters S, W, N and E (a word with S or W is negative) and are
// read from their first 10 characters; other words are read whole, "*" as
// the missing value. A row with a word that does not read (a title, a
// comment) is passed over. A row too short for a chosen column is no
// station when it lacks the easting, northing or distance word; an
// elevation, data or surface word it lacks reads as the missing value. The
// first such column is named once, after the file, in a warning
// (LackingColumnText); a column that dropped rows is named before one read
// as missing.
//
// Failures: "FILE NOT FOUND: " or not a regular file (CheckImportFile),
// "CANNOT OPEN FILE: ", "READ ERROR ON INPUT FILE:", fewer than 2 rows
// ("NO DATA FOUND"), "CANNOT ALLOCATE PROFILE DATA".
class AsciiReader {
public:
  AsciiReader(const Settings& S, INTEGER sensMode, std::string name) : name_(std::move(name)) {
    col_[0] = S.EastingColumn;
    col_[1] = S.NorthingColumn;
    col_[2] = S.ElevationColumn;
    col_[3] = S.PDistColumn;
    col_[4] = S.DataColumn;
    m_ = std::max({0, col_[0], col_[1], col_[2], col_[3], col_[4]});
    if (sensMode >= 3) {
      col_[5] = S.TimeColumn;
      m_ = std::max(m_, static_cast<int>(S.TimeColumn));
    }
  }

  // Reads every row; false after a read error (its warning in OUT) or when
  // PROGRESS said the user cancelled (OUT cancelled). After the file, one
  // warning names the first chosen column some row lacks: a coordinate
  // column (easting, northing, distance) that dropped rows, else a data or
  // elevation column read as missing.
  bool run(KitTextFile& file, Rows& rows, FileOutcome& out, const FileProgress& progress, long long size) {
    std::string line;
    int lineNo = 0;
    for (;;) {
      const KitTextStatus st = file.readLine(line);
      if (st == KitTextStatus::EndOfFile) break;
      ++lineNo;
      if (CancelledAtLine(progress, lineNo, file.position(), size)) {
        out.cancel();
        return false;
      }
      if (st == KitTextStatus::Error) {
        out.failWarning("READ ERROR ON INPUT FILE:\r\n" + KitFormat("(A256)", {name_}) + "\r\nLINE:" +
                        KitFormatInt("(I5)", lineNo));
        return false;
      }
      CleanImportLine(line);
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      REAL q[6] = {0, 0, 0, 0, 0, 0};
      int lacking = 0;
      const Row row = readRow(line, q, lacking);
      if (lacking != 0) {
        Lack& note = row == Row::NoCoordinate ? coordinateLack_ : valueLack_;
        if (note.column == 0) note = {lacking, lineNo};
      }
      if (row == Row::Station) {
        if (rows.size() == rows.v.east.capacity()) rows.makeRoom(file.position(), size);
        rows.v.east.push_back(q[0]);
        rows.v.north.push_back(q[1]);
        rows.v.elev.push_back(q[2]);
        rows.v.dist.push_back(q[3]);
        rows.v.data.push_back(q[4]);
        if (rows.withSurface) rows.surface.push_back(q[5]);
      }
    }
    if (coordinateLack_.column != 0)
      out.warn(LackingColumnText(coordinateLack_.column, coordinateLack_.line, name_, true));
    else if (valueLack_.column != 0)
      out.warn(LackingColumnText(valueLack_.column, valueLack_.line, name_, false));
    return true;
  }

private:
  enum class Row { Station, NotNumeric, NoCoordinate };
  // The first row that lacked a chosen column: the column and the row's line.
  struct Lack {
    int column = 0;
    int line = 0;
  };

  bool isCoordinate(int k) const { return k == 0 || k == 1 || k == 3; }

  // Words 1 .. m + 1 of the row, each to every quantity of its column. A
  // word that does not read makes the row no station (a title, a comment).
  // A row too short for a chosen column: without a coordinate word it is no
  // station (NoCoordinate), a data or elevation word it lacks reads as
  // missing; LACKING is the first chosen column it lacks.
  Row readRow(const std::string& line, REAL q[6], int& lacking) {
    splitWords(line, words_);
    const int words = static_cast<int>(words_.size());
    bool coordinateLacking = false;
    for (int c = 1; c <= m_ + 1; ++c) {
      REAL value = 0.0f;
      if (c > words) {
        for (int k = 0; k < 6; ++k) {
          if (col_[k] != c) continue;
          if (lacking == 0) lacking = c;
          if (isCoordinate(k)) coordinateLacking = true;
          q[k] = MISSING;
        }
        continue;
      }
      const std::string_view word = words_[static_cast<std::size_t>(c - 1)];
      const bool read = c == col_[0] || c == col_[1] ? readCoordinate(word, value) : readValue(word, value);
      if (!read) return Row::NotNumeric;
      for (int k = 0; k < 6; ++k)
        if (col_[k] == c) q[k] = value;
    }
    return coordinateLacking ? Row::NoCoordinate : Row::Station;
  }

  std::string name_;
  int col_[6] = {};  // easting, northing, elevation, distance, data, surface (sensor modes 3 and 4)
  int m_ = 0;
  Lack coordinateLack_, valueLack_;
  std::vector<std::string_view> words_;  // the words of the row being read
};

// The profile's name: the file name up to its first "." within its first
// 20 characters, else those 20 characters.
FixedText<20> profileName(const std::string& file) {
  const FixedText<20> first(file);
  const std::size_t dot = first.view().find('.');
  const int p = dot == std::string_view::npos || dot == 0 ? first.used() : static_cast<int>(dot);
  return FixedText<20>(first.view().substr(0, static_cast<std::size_t>(p)));
}

// P takes the rows as its stations (the rows' vectors become its arrays);
// false (P unchanged) when memory is refused. In sensor mode 3 the
// elevation column is the sensor's height above the ground of the surface
// column: the ground becomes the model's topography and the sensor stands
// that height above it.
bool storeRows(Profile& P, Rows& rows) {
  const INTEGER n = static_cast<INTEGER>(rows.size());
  if (P.SENSMODE == 3) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const REAL ground = rows.surface[r], height = rows.v.elev[r];
      rows.v.elev[r] = isMissing(ground) || isMissing(height) ? MISSING : ground + height;
    }
  }
  Profile fresh;
  fresh.NSTAT = n;
  fresh.NCOMP = 1;
  if (!TakeStationValues(fresh, rows.v, 1, 0.0f)) return false;
  if (P.SENSMODE == 3) {
    if (!MakeStationModel(fresh, rows.surface.data())) return false;
  }
  P.NSTAT = n;
  P.NCOMP = 1;
  P.NPANE = 1;
  StationRows::take(P, fresh);
  if (P.SENSMODE == 3) {
    P.MODEL.NTOPO = fresh.MODEL.NTOPO;
    P.MODEL.XTOPO = std::move(fresh.MODEL.XTOPO);
    P.MODEL.ZTOPO = std::move(fresh.MODEL.ZTOPO);
  }
  return true;
}

}  // namespace

FileOutcome ReadAsciiProfile(const std::string& PATH, Profile& P, const Settings& S, const FileProgress& PROGRESS) {
  FileOutcome out;
  if (!CheckImportFile(PATH, out)) return out;
  const std::string name = withoutFolder(PATH);
  KitTextFile file;
  if (!file.openRead(PATH)) return out.fail("CANNOT OPEN FILE: " + name);
  Rows rows;
  rows.withSurface = P.SENSMODE == 3;
  try {
    if (!AsciiReader(S, P.SENSMODE, name).run(file, rows, out, PROGRESS, KitFileInfo(PATH, 1))) return out;
  } catch (const std::bad_alloc&) {
    return out.fail("CANNOT ALLOCATE PROFILE DATA");
  }
  file.close();
  if (rows.size() < 2) return out.failWarning("NO DATA FOUND");
  if (rows.size() > static_cast<std::size_t>(INT32_MAX / 2)) return out.fail("CANNOT ALLOCATE PROFILE DATA");
  if (S.PDistColumn <= 0)
    ComputeStationDistances(rows.v.east.data(), rows.v.north.data(), rows.v.dist.data(),
                            static_cast<INTEGER>(rows.size()));
  try {
    if (!storeRows(P, rows)) return out.fail("CANNOT ALLOCATE PROFILE DATA");
  } catch (const std::bad_alloc&) {
    return out.fail("CANNOT ALLOCATE PROFILE DATA");
  }
  P.PNAME = profileName(name);
  return out;
}

}  // namespace korveld
