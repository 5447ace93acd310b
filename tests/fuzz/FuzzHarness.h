// What the libFuzzer harnesses share: a quiet scripted kit (every message
// box answered OK, every file selection cancelled), a private folder
// holding the one file each input is written to, and the checks of what a
// reader accepted.
#pragma once

#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace fuzzharness {

class QuietBackend : public kit::script::ScriptBackend {
public:
  int messageBox(const kit::MessageBoxRequest&) override { return 1; }
  bool selectFile(const kit::FileSelection&, std::string&) override { return false; }
};

// The kit installed and initialised, and the file NAME in a fresh folder of
// its own (removed at the end).
struct FuzzFolder {
  explicit FuzzFolder(const std::string& name) {
    kit::installBackend(std::make_unique<QuietBackend>());
    KitInitialise();
    dir = std::filesystem::temp_directory_path() / ("korveld-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / name).string();
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Replaces the file's contents with the input.
  void write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::path dir;
  std::string file;
};

// The column choices the text-import harnesses read a file with: the first
// byte of an input picks one (so the fuzzer explores them), the rest of the
// input is the file.
struct ColumnChoice {
  int east, north, elev, dist, data, sixth, mode;
};
inline constexpr ColumnChoice kColumnChoices[] = {
    {1, 2, 3, 4, 5, 6, 1},  // the program's start-up columns
    {1, 2, 3, 0, 4, 5, 3},  // no distance column; sensor height above a surface column
    {2, 1, 0, 3, 3, 0, 2},  // swapped coordinates, a shared column, no elevation
    {0, 1, 2, 0, 3, 4, 4},  // northing only; surface column
    {1, 2, 0, 0, 0, 0, 1},  // coordinates only
    {5, 4, 3, 2, 1, 7, 3},  // reversed, beyond the rows' usual width
};
// The choice the input's first byte picks, the rest of the input written to
// the file of H.
inline const ColumnChoice& takeColumnInput(const FuzzFolder& h, const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t n = sizeof(kColumnChoices) / sizeof(kColumnChoices[0]);
  h.write(size == 0 ? data : data + 1, size == 0 ? 0 : size - 1);
  return kColumnChoices[size == 0 ? 0 : data[0] % n];
}

// Settings whose profile-import columns (easting, northing, elevation,
// distance, data) are those of C.
inline korveld::Settings profileColumns(const ColumnChoice& c) {
  korveld::Settings S;
  S.EastingColumn = c.east;
  S.NorthingColumn = c.north;
  S.ElevationColumn = c.elev;
  S.PDistColumn = c.dist;
  S.DataColumn = c.data;
  return S;
}

inline bool finite(float v) { return !std::isnan(v) && !std::isinf(v); }
template <class A>
bool allFinite(const A& a) {
  for (int i = 1; i <= a.size(); ++i)
    if (!finite(a(i))) return false;
  return true;
}

// The station arrays of P are NSTAT (>= 1) long, the data arrays NSTAT by
// NCOMP, and no value in them is NaN or infinite (a missing value is 1e20).
inline bool stationsSound(const korveld::Profile& P) {
  const int ns = P.NSTAT;
  if (ns < 1 || P.NCOMP < 1 || P.NCOMP > 2) return false;
  if (P.PLINEAST.size() != ns || P.PLINNORT.size() != ns || P.PLINSTAT.size() != ns || P.PLINELEV.size() != ns ||
      P.PCREG.size() != ns)
    return false;
  for (const auto* a : {&P.PLINDAT, &P.PLINSYN})
    if (a->rows() != ns || a->cols() != P.NCOMP) return false;
  if (P.PLINMASK.rows() != ns || P.PLINMASK.cols() != P.NCOMP) return false;
  if (!allFinite(P.PLINEAST) || !allFinite(P.PLINNORT) || !allFinite(P.PLINSTAT) || !allFinite(P.PLINELEV))
    return false;
  for (int c = 1; c <= P.NCOMP; ++c)
    for (int i = 1; i <= ns; ++i)
      if (!finite(P.PLINDAT(i, c))) return false;
  return true;
}

// The model's topography, when it has one, is NTOPO + 4 finite points.
inline bool topographySound(const korveld::Model& M) {
  if (M.NTOPO < 0) return false;
  if (M.NTOPO == 0) return true;
  return M.XTOPO.size() == M.NTOPO + 4 && M.ZTOPO.size() == M.NTOPO + 4 && allFinite(M.XTOPO) &&
         allFinite(M.ZTOPO);
}

}  // namespace fuzzharness
