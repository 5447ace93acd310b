#include "app/SettingsFile.h"

#include "WBRKLib/FileNames.h"
#include "WBRKLib/Strings.h"
#include "dbfile/ProfileDatabase.h"
#include "kit/Kit.h"
#include "kit/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <span>

#include <climits>

namespace korveld {

namespace {

namespace fs = std::filesystem;

// --- the keys ----------------------------------------------------------------
//
// The file's format:
//  - Keys are case-sensitive, start in column 1 and end in "="; the value
//    follows the key at once. Lines that hold no known key, and values that
//    cannot be read, are passed over: the setting keeps its value. An
//    integer outside the range its setting allows (colours 0..15, line width
//    1..100, colour raster 25..2000 by 25..1500, columns 0 or more, window
//    states 0..3, "Illegal=" 0..2, "Debug=" 0 or more) gives the setting's
//    default; kept settings and window positions and sizes take any value
//    (the start-up fits the placements of its windows to the screens).
//  - Integers are written right-justified in 5 characters, reals in 10 with 4
//    decimals, logicals as T or F, texts in their full width (axis titles 40,
//    "Last File=" 24 or the whole path, "LastDir=" 255), "K_BODY=" as ten
//    integers. An empty
//    integer or real value reads as 0; an empty logical keeps its value.
//  - "LastDir=" counts only on the line right after "[Directories]"; the
//    current folder is written whole, blank-padded to 255 characters. The 22
//    placement keys count only right after "[Windows]", one per line, in
//    their written order; the first other line ends them.
//  - "HIMAPV=", "HIMAPH=", "OFFMAPV=", "OFFMAPH=" are written but not read
//    (every run starts from the defaults); "OFFDATP=" is read, never written;
//    "Height Column=", "LBOSTICK=", "LREDLINE=", "Batch Group=" are written
//    with fixed values and not read.

enum class Kind { Integer, Logical, Real, Title };

// How a key is used: read and written; written only (each run starts from
// the default); read only; written with a fixed value and not read.
enum class Use { Both, WriteOnly, ReadOnly, Fixed };

struct Key {
  std::string_view key;
  Kind kind;
  Use use = Use::Both;
  INTEGER Settings::*i = nullptr;
  bool Settings::*l = nullptr;
  REAL Settings::*r = nullptr;
  int axis = 0;        // Title: entry of AXTITLE
  INTEGER fixed = 0;   // Fixed: the value written (logicals: 0 is F)
  // Integer: the values the setting allows; one outside gives the default.
  // Kept settings feed nothing and allow any value.
  INTEGER lo = std::numeric_limits<INTEGER>::min();
  INTEGER hi = std::numeric_limits<INTEGER>::max();
};

constexpr INTEGER kAnyInteger = std::numeric_limits<INTEGER>::max();

// An integer setting that allows LO..HI.
constexpr Key I(std::string_view k, INTEGER Settings::*m, INTEGER lo, INTEGER hi) {
  return {k, Kind::Integer, Use::Both, m, nullptr, nullptr, 0, 0, lo, hi};
}
// A kept integer: carried from the file to the file as it is.
constexpr Key Kept(std::string_view k, INTEGER Settings::*m) {
  return {k, Kind::Integer, Use::Both, m, nullptr, nullptr, 0, 0};
}
constexpr Key L(std::string_view k, bool Settings::*m) { return {k, Kind::Logical, Use::Both, nullptr, m, nullptr, 0, 0}; }
constexpr Key R(std::string_view k, REAL Settings::*m, Use u = Use::Both) {
  return {k, Kind::Real, u, nullptr, nullptr, m, 0, 0};
}
constexpr Key T(std::string_view k, int axis) { return {k, Kind::Title, Use::Both, nullptr, nullptr, nullptr, axis, 0}; }
constexpr Key FixedI(std::string_view k, INTEGER v) { return {k, Kind::Integer, Use::Fixed, nullptr, nullptr, nullptr, 0, v}; }
constexpr Key FixedL(std::string_view k) { return {k, Kind::Logical, Use::Fixed, nullptr, nullptr, nullptr, 0, 0}; }

// Ranges shared by several keys.
constexpr INTEGER kColourMax = PALETTE_COLOURS - 1;
constexpr Key Colour(std::string_view k, INTEGER Settings::*m) { return I(k, m, 0, kColourMax); }
constexpr Key Column(std::string_view k, INTEGER Settings::*m) { return I(k, m, 0, kAnyInteger); }
constexpr Key State(std::string_view k, INTEGER Settings::*m) { return I(k, m, 0, 3); }
// A window position or size: any value here; the start-up fits the
// placements of the windows it opens to the screens (FitStoredPlacements).
constexpr Key Place(std::string_view k, INTEGER Settings::*m) { return Kept(k, m); }

using S_ = Settings;

// "[Windows]": accepted only in this order, right after the header.
const Key kWindows[] = {
    Kept("Dialog X=", &S_::DialogX),          Kept("Dialog Y=", &S_::DialogY),
    Place("Window X=", &S_::WindowX),         Place("Window Y=", &S_::WindowY),
    Place("Window W=", &S_::WindowW),         Place("Window H=", &S_::WindowH),
    State("Window State=", &S_::WindowState), Kept("WellLog X=", &S_::WellLogX),
    Kept("WellLog Y=", &S_::WellLogY),        Kept("WellLog W=", &S_::WellLogW),
    Kept("WellLog H=", &S_::WellLogH),        Kept("WellLog State=", &S_::WellLogState),
    Kept("Sounding X=", &S_::SoundingX),      Kept("Sounding Y=", &S_::SoundingY),
    Kept("Sounding W=", &S_::SoundingW),      Kept("Sounding H=", &S_::SoundingH),
    Kept("Sounding State=", &S_::SoundingState),
    Place("ProfLine X=", &S_::ProfLineX),     Place("ProfLine Y=", &S_::ProfLineY),
    Place("ProfLine W=", &S_::ProfLineW),     Place("ProfLine H=", &S_::ProfLineH),
    State("ProfLine State=", &S_::ProfLineState),
};
static_assert(std::size(kWindows) == 22);

// Rows: the sign says whether the row is used (the check box of the column
// dialogs), the magnitude is the row.
constexpr INTEGER kRowMin = -kAnyInteger;

const Key kDataInput[] = {
    Kept("Spacing Column=", &S_::SpacingColumn),
    Kept("Resistivity Column=", &S_::ResistivityColumn),
    Kept("MN Column=", &S_::MNColumn),
    Kept("Current Column=", &S_::CurrentColumn),
    I("First Row=", &S_::FirstRow, kRowMin, kAnyInteger),
    I("Last Row=", &S_::LastRow, kRowMin, kAnyInteger),
    Kept("Distance Column=", &S_::DistanceColumn),
    Column("Model Resist Column=", &S_::ModelResistColumn),
    Kept("Frequency Column=", &S_::FrequencyColumn),
    Kept("In-Phase Column=", &S_::InPhaseColumn),
    Kept("Quadrature Column=", &S_::QuadratureColumn),
    Kept("Well Depth Column=", &S_::WellDepthColumn),
    Kept("Well Resist Column=", &S_::WellResistColumn),
    L("LX1000=", &S_::LX1000),
    Kept("Rho Error Column=", &S_::RhoErrorColumn),
    Kept("Phase Error Column=", &S_::PhaseErrorColumn),
    Kept("IP Data Column=", &S_::IPDataColumn),
    Column("Time Column=", &S_::TimeColumn),
    Kept("Voltage Column=", &S_::VoltageColumn),
    Column("Space Column=", &S_::SpaceColumn),
    FixedI("Height Column=", 4),
    Column("Easting Column=", &S_::EastingColumn),
    Column("Northing Column=", &S_::NorthingColumn),
    Column("Elevation Column=", &S_::ElevationColumn),
    Column("PDist Column=", &S_::PDistColumn),
    Column("Data Column=", &S_::DataColumn),
    Column("Easting Scatter=", &S_::EastingScatter),
    Column("Northing Scatter=", &S_::NorthingScatter),
    Column("Elevation Scatter=", &S_::ElevationScatter),
    Column("Topo Scatter=", &S_::TopoScatter),
    Column("Data Scatter=", &S_::DataScatter),
    Column("Column Increment=", &S_::ColumnIncrement),
    Kept("IThkDpthElev=", &S_::IThkDpthElev),
    Kept("IPctPpmUnit=", &S_::IPctPpmUnit),
    I("Debug=", &S_::Debug, 0, kAnyInteger),
    I("Color Grid X=", &S_::ColorGridX, MIN_COLOR_GRID, MAX_COLOR_GRID_X),
    I("Color Grid Y=", &S_::ColorGridY, MIN_COLOR_GRID, MAX_COLOR_GRID_Y),
    Kept("Batch Equivalence=", &S_::BatchEquivalence),
    Kept("Batch Smooth=", &S_::BatchSmooth),
};

constexpr std::string_view kLastFileKey = "Last File=";
constexpr std::string_view kLastDirKey = "LastDir=";
constexpr std::string_view kBodyColoursKey = "K_BODY=";

const Key kFlags[] = {
    L("LZOOM=", &S_::LZOOM),
    L("LEQUIV=", &S_::LEQUIV),
    L("LAYERED=", &S_::LAYERED),
    L("LSMOOTH=", &S_::LSMOOTH),
    L("LMODONDAT=", &S_::LMODONDAT),
    L("LCALCMOVE=", &S_::LCALCMOVE),
    L("LGRIDJD=", &S_::LGRIDJD),
    L("LGRIDND=", &S_::LGRIDND),
    L("LGRIDJM=", &S_::LGRIDJM),
    L("LGRIDNM=", &S_::LGRIDNM),
    L("LGRIDJPD=", &S_::LGRIDJPD),
    L("LGRIDNPD=", &S_::LGRIDNPD),
    L("LGRIDJPM=", &S_::LGRIDJPM),
    L("LGRIDNPM=", &S_::LGRIDNPM),
    L("LDATALINE=", &S_::LDATALINE),
    L("LREDTOBLUE=", &S_::LREDTOBLUE),
    L("LGRIDJMP=", &S_::LGRIDJMP),
    L("LGRIDNMP=", &S_::LGRIDNMP),
    L("LPGRAPH=", &S_::LPGRAPH),
    L("LPDATA=", &S_::LPDATA),
    L("LPREG=", &S_::LPREG),
    L("LPBODS=", &S_::LPBODS),
    FixedL("LBOSTICK="),
    L("LVLabels=", &S_::LVLabels),
    FixedL("LREDLINE="),
    L("LGRIDJL=", &S_::LGRIDJL),
    L("LGRIDNL=", &S_::LGRIDNL),
    L("LGRIDJC=", &S_::LGRIDJC),
    L("LGRIDNC=", &S_::LGRIDNC),
    L("LPOLYLINE=", &S_::LPOLYLINE),
    L("XYZ Surface=", &S_::XYZSurface),
    L("CSV Output=", &S_::CSVOutput),
    L("Batch Plot Data=", &S_::BatchPlotData),
    L("Batch Plot Model=", &S_::BatchPlotModel),
    L("Batch Plot Layered=", &S_::BatchPlotLayered),
    L("Batch Plot Equivalent=", &S_::BatchPlotEquivalent),
    L("Batch Plot Smooth=", &S_::BatchPlotSmooth),
    L("Batch Plot Group=", &S_::BatchPlotGroup),
    FixedI("Batch Group=", 0),
    L("LVIEWFREE=", &S_::LVIEWFREE),
    L("LVIEWVERT=", &S_::LVIEWVERT),
    L("LVIEWTOPO=", &S_::LVIEWTOPO),
    L("LVIEWPIVOT=", &S_::LVIEWPIVOT),
    L("LCALCDET=", &S_::LCALCDET),
    L("LCOLFILL=", &S_::LCOLFILL),
    I("Illegal=", &S_::IILLEGAL, 0, 2),
};

// "[Graphs]" up to the body colours, which have a line of their own.
const Key kGraphs[] = {
    T("CLRES=", AX_CLRES),
    T("CLSPACE=", AX_CLSPACE),
    T("CLRESM=", AX_CLRESM),
    T("CLDEPT=", AX_CLDEPT),
    T("CLTIME=", AX_CLTIME),
    T("CLPER=", AX_CLPER),
    T("CLFREQ=", AX_CLFREQ),
    T("CLVOLT=", AX_CLVOLT),
    T("CLPHAS=", AX_CLPHAS),
    T("CLINQD=", AX_CLINQD),
    T("CLHITE=", AX_CLHITE),
    T("CLPFE=", AX_CLPFE),
    T("CLPFEM=", AX_CLPFEM),
    T("CLNSPC=", AX_CLNSPC),
    T("CLNORT=", AX_CLNORT),
    T("CLEAST=", AX_CLEAST),
    T("CLPDIS=", AX_CLPDIS),
    T("CLELEV=", AX_CLELEV),
    R("HICNAME=", &S_::HICNAME),
    R("HIDATV=", &S_::HIDATV),
    R("HIDATH=", &S_::HIDATH),
    R("HIMODV=", &S_::HIMODV),
    R("HIMODH=", &S_::HIMODH),
    R("OFFDATV=", &S_::OFFDATV),
    R("OFFDATH=", &S_::OFFDATH),
    R("OFFMODV=", &S_::OFFMODV),
    R("OFFMODH=", &S_::OFFMODH),
    R("OFFDATP=", &S_::OFFDATP, Use::ReadOnly),
    R("HIMAPV=", &S_::HIMAPV, Use::WriteOnly),
    R("HIMAPH=", &S_::HIMAPH, Use::WriteOnly),
    R("OFFMAPV=", &S_::OFFMAPV, Use::WriteOnly),
    R("OFFMAPH=", &S_::OFFMAPH, Use::WriteOnly),
    I("Line Width=", &S_::LineWidth, 1, MAX_LINE_WIDTH),
    Colour("K_GRID=", &S_::K_GRID),
    Colour("K_DATA=", &S_::K_DATA),
    Colour("K_SYNT=", &S_::K_SYNT),
    Colour("K_PLIN=", &S_::K_PLIN),
    Colour("K_PNTS=", &S_::K_PNTS),
    Colour("K_ELEV=", &S_::K_ELEV),
    Colour("K_LABL=", &S_::K_LABL),
    Colour("K_BADB=", &S_::K_BADB),
    Colour("K_LOCK=", &S_::K_LOCK),
    Colour("K_FREE=", &S_::K_FREE),
    Colour("K_SELP=", &S_::K_SELP),
    Colour("K_REG=", &S_::K_REG),
};

// "Last File=" is written at least this wide: a bare database name fills
// it; a full path is written whole.
constexpr int kLastFileWidth = 24;
// "LastDir=" is written at least this wide; a longer folder name is written
// whole, and lines are read long enough for the longest path the system
// takes.
constexpr int kLastDirWidth = 255;
constexpr int kLongestPath = PATH_MAX - 1;
constexpr int kLineLength =
    static_cast<int>(std::max(kLastDirKey.size(), kLastFileKey.size())) + kLongestPath;

// --- paths -------------------------------------------------------------------

constexpr std::string_view kSystemFileName = "Korveld.INI";

std::string perUserPath(bool create) { return SettingsFilePath(create); }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// PATH with its final ".INI" turned into ".INW"; empty when it has none.
std::string temporaryOf(std::string_view path) {
  if (!endsWith(path, ".INI")) return {};
  return std::string(path.substr(0, path.size() - 4)) + ".INW";
}

std::string besideProgram(std::string_view settingsPath) {
  std::string program;
  KitSystemString(0, program);
  while (!program.empty() && program.back() == ' ') program.pop_back();
  const std::size_t slash = program.find_last_of('/');
  const std::size_t nameAt = settingsPath.find_last_of('/');
  if (program.empty() || program.front() != '/' || slash == std::string::npos || nameAt == std::string_view::npos)
    return {};
  return program.substr(0, slash + 1) + std::string(settingsPath.substr(nameAt + 1));
}

std::string systemPath() {
  std::string folder;
  KitFileNameInfo(8, folder);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder.front() != '/') return {};
  return folder + "/" + std::string(kSystemFileName);
}

// A shared settings file counts only when nobody but its owner (the system)
// could have written it: a plain file, not a link, that neither its group
// nor other users may change, in a folder that other users may not write.
bool trustedSharedFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec || st.type() != fs::file_type::regular) return false;
  const fs::perms foreignWrite = fs::perms::group_write | fs::perms::others_write;
  if ((st.permissions() & foreignWrite) != fs::perms::none) return false;
  const fs::file_status dir = fs::status(fs::path(path).parent_path(), ec);
  return !ec && dir.type() == fs::file_type::directory && (dir.permissions() & fs::perms::others_write) == fs::perms::none;
}

// A path the writer may replace or append to: absent, or a plain file that is
// not a link.
bool writableTarget(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) return true;
  return !ec && st.type() == fs::file_type::regular;
}

bool isPlainFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// --- reading -----------------------------------------------------------------

bool startsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// The first blank-delimited word of TEXT, at most 20 characters.
std::string_view firstWord(std::string_view text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = text.find(' ', b);
  const std::string_view w = text.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
  return w.substr(0, 20);
}

// Whole number from the first 10 characters of WORD; an empty word is 0.
bool readInteger(std::string_view word, INTEGER& v) {
  if (word.empty()) {
    v = 0;
    return true;
  }
  word = word.substr(0, 10);
  if (word.find('*') != std::string_view::npos) return false;  // an overflowed field
  INTEGER x = 0;
  if (LBADINT(word, x)) return false;
  v = x;
  return true;
}

bool readReal(std::string_view word, REAL& v) {
  if (word.empty()) {
    v = 0.0f;
    return true;
  }
  if (word.find('*') != std::string_view::npos) return false;
  REAL x = 0.0f;
  if (LBADREAL(word, x)) return false;
  v = x;
  return true;
}

// T or F in either case, also as ".TRUE." or ".F."; an empty value keeps V.
bool readLogical(std::string_view word, bool& v) {
  if (word.empty()) return true;
  if (word.front() == '.') word.remove_prefix(1);
  if (word.empty()) return false;
  const char c = word.front();
  if (c == 'T' || c == 't') {
    v = true;
    return true;
  }
  if (c == 'F' || c == 'f') {
    v = false;
    return true;
  }
  return false;
}

// Every setting's value before the settings file is read.
const Settings& defaults() {
  static const Settings d;
  return d;
}

// WORD as KEY's integer setting: a value outside the setting's range gives
// its default; an unreadable one leaves it as it was.
void applyInteger(const Key& key, std::string_view word, Settings& S) {
  INTEGER v = 0;
  if (!readInteger(word, v)) return;
  S.*key.i = v >= key.lo && v <= key.hi ? v : defaults().*key.i;
}

// The value of KEY in VALUE (the text after the key) into S; an unreadable
// value leaves the setting as it was.
void apply(const Key& key, std::string_view value, Settings& S) {
  const std::string_view word = firstWord(value);
  switch (key.kind) {
    case Kind::Integer: applyInteger(key, word, S); break;
    case Kind::Logical: readLogical(word, S.*key.l); break;
    case Kind::Real: readReal(word, S.*key.r); break;
    case Kind::Title: S.AXTITLE(key.axis) = value; break;  // cut to its 40 bytes, never inside a character
  }
}

// "K_BODY=": up to ten integers into the body colours in turn; the first word
// that is missing or cannot be read ends the list, one that is no colour
// index gives that entry its default.
void applyBodyColours(std::string_view value, Settings& S) {
  for (int k = 1; k <= S.K_BODY.size(); ++k) {
    const std::size_t b = value.find_first_not_of(' ');
    if (b == std::string_view::npos) return;
    const std::size_t e = std::min(value.find(' ', b), value.size());
    INTEGER v = 0;
    if (!readInteger(firstWord(value.substr(b, e - b)), v)) return;
    S.K_BODY(k) = v >= 0 && v <= kColourMax ? v : defaults().K_BODY(k);
    value.remove_prefix(e);
  }
}

// The keys read anywhere in the file (outside the two header sequences).
const std::map<std::string_view, const Key*>& readableKeys() {
  static const std::map<std::string_view, const Key*> keys = [] {
    std::map<std::string_view, const Key*> m;
    for (std::span<const Key> table : {std::span<const Key>(kDataInput), std::span<const Key>(kFlags),
                                       std::span<const Key>(kGraphs)})
      for (const Key& k : table)
        if (k.use == Use::Both || k.use == Use::ReadOnly) m.emplace(k.key, &k);
    return m;
  }();
  return keys;
}

void changeToFolder(std::string_view value) {
  std::string dir(value);
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  if (!dir.empty() && KitPathCheck(dir)) IOsDirChange(dir);
}

void readSettings(KitTextFile& f, Settings& S, std::string& lastFile) {
  std::string line;
  auto next = [&] { return f.readLine(line, kLineLength) == KitTextStatus::Ok; };
  bool have = next();
  while (have) {
    if (startsWith(line, "[Directories]")) {
      if (!(have = next())) break;
      if (startsWith(line, kLastDirKey)) {
        changeToFolder(std::string_view(line).substr(kLastDirKey.size()));
        have = next();
      }
      continue;  // the line after the header is taken as any other line
    }
    if (startsWith(line, "[Windows]")) {
      have = next();
      for (const Key& k : kWindows) {
        if (!have || !startsWith(line, k.key)) break;
        applyInteger(k, firstWord(std::string_view(line).substr(k.key.size())), S);
        have = next();
      }
      continue;
    }
    const std::string_view text(line);
    if (startsWith(text, kLastFileKey)) {
      std::string_view v = text.substr(kLastFileKey.size());
      // A full path is taken whole; a bare name (older settings) in its field.
      if (!IsLastFilePath(v)) v = v.substr(0, Utf8Prefix(v, kLastFileWidth));
      while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
      lastFile = v;
    } else if (startsWith(text, kBodyColoursKey)) {
      applyBodyColours(text.substr(kBodyColoursKey.size()), S);
    } else if (const std::size_t eq = text.find('='); eq != std::string_view::npos) {
      const auto& keys = readableKeys();
      if (auto it = keys.find(text.substr(0, eq + 1)); it != keys.end()) apply(*it->second, text.substr(eq + 1), S);
    }
    have = next();
  }
}

// --- writing -----------------------------------------------------------------

std::string padded(std::string_view s, int width) {
  std::string t(s.substr(0, Utf8Prefix(s, static_cast<std::size_t>(width))));
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}

std::string integerText(INTEGER v) {
  char b[32];
  std::snprintf(b, sizeof b, "%5d", static_cast<int>(v));
  return b;
}

std::string realText(REAL v) {
  char b[64];
  std::snprintf(b, sizeof b, "%10.4f", static_cast<double>(v));
  return b;
}

std::string keyLine(const Key& k, const Settings& S) {
  std::string line(k.key);
  const bool fixed = k.use == Use::Fixed;
  switch (k.kind) {
    case Kind::Integer: line += integerText(fixed ? k.fixed : S.*k.i); break;
    case Kind::Logical: line += (fixed ? k.fixed != 0 : S.*k.l) ? "T" : "F"; break;
    case Kind::Real: line += realText(S.*k.r); break;
    case Kind::Title: line += S.AXTITLE(k.axis).view(); break;
  }
  return line;
}

std::vector<std::string> settingsLines(const Settings& S, std::string_view lastFile) {
  std::vector<std::string> out;
  auto section = [&](std::span<const Key> keys) {
    for (const Key& k : keys)
      if (k.use != Use::ReadOnly) out.push_back(keyLine(k, S));
  };
  const std::string separator = " ";

  out.push_back("[Directories]");
  std::string dir;
  IOsDirName(dir);
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  // The whole name: one cut to the field would name another folder.
  if (!dir.empty() && dir.size() <= static_cast<std::size_t>(kLongestPath))
    out.push_back(std::string(kLastDirKey) + padded(dir, std::max(kLastDirWidth, static_cast<int>(dir.size()))));
  out.push_back(separator);

  out.push_back("[Windows]");
  section(kWindows);
  out.push_back(separator);

  out.push_back("[Data Input]");
  section(kDataInput);
  out.push_back(separator);

  out.push_back("[Files]");
  out.push_back(std::string(kLastFileKey) +
                padded(lastFile, std::max(kLastFileWidth, static_cast<int>(lastFile.size()))));
  out.push_back(separator);

  out.push_back("[Flags]");
  section(kFlags);
  out.push_back(separator);

  out.push_back("[Graphs]");
  section(kGraphs);
  std::string colours(kBodyColoursKey);
  for (int k = 1; k <= S.K_BODY.size(); ++k) colours += integerText(S.K_BODY(k));
  out.push_back(colours);
  return out;
}

// True when the file at PATH is not empty and does not end with a line end
// (an earlier write that stopped inside a line).
bool endsInsideLine(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f || f.tellg() <= 0) return false;
  f.seekg(-1, std::ios::end);
  char c = '\n';
  f.get(c);
  return c != '\n';
}

}  // namespace

bool IsLastFilePath(std::string_view value) { return value.find('/') != std::string_view::npos; }

std::vector<std::string> SettingsFileCandidates() {
  std::vector<std::string> out;
  const std::string user = perUserPath(false);
  if (!user.empty()) {
    out.push_back(user);
    if (std::string beside = besideProgram(user); !beside.empty()) out.push_back(beside);
    if (std::string inw = temporaryOf(user); !inw.empty()) out.push_back(inw);
  }
  if (std::string sys = systemPath(); !sys.empty()) out.push_back(sys);
  return out;
}

bool ReadIniSettings(Settings& S, std::string& LASTFILE) {
  const std::string sys = systemPath();
  for (const std::string& path : SettingsFileCandidates()) {
    if (path == sys && !trustedSharedFile(path)) continue;
    if (!isPlainFile(path)) continue;
    KitTextFile f;
    if (!f.openRead(path)) continue;
    LASTFILE.clear();
    readSettings(f, S, LASTFILE);
    f.close();
    S.LASTFILE = IsLastFilePath(LASTFILE) ? DatabaseTitleFromPath(LASTFILE) : FixedText<24>(LASTFILE);
    return true;
  }
  return false;
}

void WriteIniSettings(const Settings& S, std::string_view LASTFILE) {
  const std::string ini = perUserPath(true);
  const std::string inw = temporaryOf(ini);
  // The copy is appended to, so it must not lead anywhere else. The ".INI"
  // is only replaced as a name (a link there is replaced, not followed).
  if (inw.empty() || !writableTarget(inw)) return;

  const bool leftOver = isPlainFile(inw);
  const bool brokenLine = leftOver && endsInsideLine(inw);
  KitTextFile f;
  if (!f.openAppend(inw)) return;
  bool ok = !brokenLine || f.writeLine("");
  for (const std::string& line : settingsLines(S, LASTFILE))
    if (ok) ok = f.writeLine(line);
  if (!f.close()) ok = false;
  // An incomplete file never takes the place of the settings file; it stays
  // as ".INW", and the next exit appends a complete copy to it.
  if (!ok) return;

  // The rename replaces the ".INI" file at once. When it fails the ".INW"
  // stays; the old ".INI" goes, so that the next start reads the new copy.
  IOsRenameFile(inw, ini);
  if (isPlainFile(inw) && isPlainFile(ini)) IOsDeleteFile(ini);
}

}  // namespace korveld
