// The three records every part of the program works on: the ProfileList (the
// database of up to MAXPRF profiles), the Profile (one survey line with its
// stations, data, display frames and labels) and its Model (the cross-section:
// bodies, layers, vertices and topography).
//
// The header words that the database file stores as one block (DATAHEAD,
// PFLHEAD, MODLHEAD) are plain structs of 4-byte words in their stored order,
// the records' first part, so the file reader and writer copy them as bytes.
// Every record owns its dynamic arrays alone; copies are deep (see
// ProfileStorage.h for the copy operations the program uses).
//
// Logical words inside blocks and logical arrays are LogicalWord (true = -1,
// read by the lowest bit). Dynamic arrays are either absent or hold a run of
// elements; counts are the number in use.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "store/FixedArray1.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace korveld {

inline constexpr int MAXPRF = 100;  // profiles a database holds
inline constexpr int MAXLAB = 50;   // plot labels a profile holds

// A text field of zero bytes (not blanks), as in records never filled.
template <int N>
FixedText<N> zeroText() {
  FixedText<N> t;
  std::memset(t.c, 0, N);
  return t;
}

// An array indexed from 0 (the per-body free flags, whose element 0 stands
// for the background).
template <class T>
class Array0 {
public:
  // Allocates COUNT elements, 0..COUNT-1; false when memory is refused.
  bool allocate(int count, const T& fill = T()) { return a_.allocate(count, fill); }
  void deallocate() { a_.deallocate(); }
  bool allocated() const { return a_.allocated(); }
  int size() const { return a_.size(); }
  T& operator()(int i) { return a_(i + 1); }
  const T& operator()(int i) const { return a_(i + 1); }
  T* data() { return a_.data(); }  // element 0
  const T* data() const { return a_.data(); }
  std::vector<T>& vec() { return a_.vec(); }
  const std::vector<T>& vec() const { return a_.vec(); }

private:
  Array1<T> a_;
};

// Values per station and component, indexed (station, component) from 1 and
// held component after component (all stations of component 1, then of
// component 2), as the database stores them: data() + NSTAT * NCOMP values.
template <class T>
class StationArray2 {
public:
  // Allocates NROWS by NCOLS elements (counts below zero count as zero);
  // false when memory is refused or the total exceeds what one array holds.
  bool allocate(int nrows, int ncols, const T& fill = T()) {
    nrows = nrows < 0 ? 0 : nrows;
    ncols = ncols < 0 ? 0 : ncols;
    const std::int64_t total = static_cast<std::int64_t>(nrows) * ncols;
    if (total > std::numeric_limits<int>::max() || !a_.allocate(static_cast<int>(total), fill)) {
      deallocate();
      return false;
    }
    rows_ = nrows;
    cols_ = ncols;
    return true;
  }
  // Takes V's NROWS by NCOLS values (component after component) as its own;
  // false, with nothing changed, when V does not hold exactly that many.
  bool adopt(std::vector<T>&& v, int nrows, int ncols) {
    if (nrows < 0 || ncols < 0 || static_cast<std::int64_t>(nrows) * ncols != static_cast<std::int64_t>(v.size()))
      return false;
    a_.adopt(std::move(v));
    rows_ = nrows;
    cols_ = ncols;
    return true;
  }
  void deallocate() {
    a_.deallocate();
    rows_ = cols_ = 0;
  }
  bool allocated() const { return a_.allocated(); }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int size() const { return a_.size(); }

  T& operator()(int i, int j) { check(i, j); return a_((j - 1) * rows_ + i); }
  const T& operator()(int i, int j) const { check(i, j); return a_((j - 1) * rows_ + i); }
  T* data() { return a_.data(); }
  const T* data() const { return a_.data(); }

  // Removes row I from every column; the rest close up and the array keeps
  // its column-after-column layout for one row fewer. No memory is taken.
  void removeRow(int i) {
    if (i < 1 || i > rows_) return;
    std::vector<T>& v = a_.vec();
    std::size_t to = 0;
    for (int j = 1; j <= cols_; ++j)
      for (int k = 1; k <= rows_; ++k)
        if (k != i) v[to++] = v[static_cast<std::size_t>((j - 1) * rows_ + (k - 1))];
    v.resize(to);
    --rows_;
  }

  // Room for one row more, so that insertRow takes no memory; false when
  // memory is refused.
  bool reserveRow() {
    try {
      a_.vec().reserve(a_.vec().size() + static_cast<std::size_t>(cols_));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // A zero row goes in before row I (1..rows + 1) in every column; the later
  // rows move down one. Call reserveRow first for an insertion that cannot
  // fail.
  void insertRow(int i) {
    if (i < 1 || i > rows_ + 1) return;
    std::vector<T>& v = a_.vec();
    for (int j = cols_; j >= 1; --j)
      v.insert(v.begin() + static_cast<std::ptrdiff_t>((j - 1) * rows_ + (i - 1)), T());
    ++rows_;
  }

private:
  void check([[maybe_unused]] int i, [[maybe_unused]] int j) const {
#ifdef KORVELD_BOUNDS_CHECK
    if (i < 1 || i > rows_ || j < 1 || j > cols_) {
      std::fprintf(stderr, "StationArray2: index (%d, %d) outside (1..%d, 1..%d)\n", i, j, rows_, cols_);
      std::abort();
    }
#endif
  }
  Array1<T> a_;
  int rows_ = 0, cols_ = 0;
};

// --- ProfileList -------------------------------------------------------------

// The database's header block (DATAHEAD, 9 words).
struct DataHead {
  FixedText<24> TITLE;  // words 1-6: database title ("New *" at start)
  INTEGER RESV7;        // words 7-8: reserved, carried
  INTEGER RESV8;
  INTEGER NPROF;        // word 9: profiles in use, 0..MAXPRF

  DataHead() { std::memset(static_cast<void*>(this), 0, sizeof(DataHead)); }
};
inline constexpr int DATAHEAD_BYTES = 36;
static_assert(sizeof(DataHead) == DATAHEAD_BYTES, "DATAHEAD is 9 stored words");

// --- Model -------------------------------------------------------------------

// The model's header block (MODLHEAD, 32 words).
struct ModlHead {
  INTEGER NBOD;         //  1 bodies in use, layers included
  INTEGER NTOPO;        //  2 topography points (NSTAT for a model built from stations)
  INTEGER NVMAX;        //  3 largest vertex count the model may hold (10 in a new model); not an array length
  INTEGER NBMAX;        //  4 largest body count (1 in a new model); not an array length
  INTEGER RESV5;        //  5 reserved
  REAL DBKG;            //  6 background density (gravity) or susceptibility (magnetics)
  REAL BKGREMS;         //  7 background K-ratio
  REAL BKGDIPS;         //  8 background remanence inclination, degrees
  REAL BKGDECS;         //  9 background remanence declination, degrees
  REAL BKGXTENT1;       // 10 background strike extent out
  REAL BKGXTENT2;       // 11 background strike extent in
  INTEGER RESV12;       // 12 reserved
  INTEGER RESV13;       // 13 reserved
  LogicalWord LAYEREXT; // 14 layers' closing vertices moved out to +-1.0e15
  REAL AUX1;            // 15-18 values carried with the model
  REAL AUX2;
  REAL AUX3;
  REAL AUX4;
  INTEGER RESV19;       // 19 reserved
  INTEGER RESV20;       // 20 reserved
  REAL AZIMUTH;         // 21 profile direction, degrees clockwise from north
  REAL TIEDIST;         // 22 profile coordinate of the tie point
  REAL STRIKE;          // 23 strike used by the calculation
  REAL TIEEAST;         // 24 easting of the tie point
  REAL TIENORTH;        // 25 northing of the tie point
  REAL STRIKEDIR;       // 26 geological strike, degrees clockwise from north
  REAL BASETIE;         // 27 profile coordinate where the model base line is tied
  REAL GRIDROT;         // 28 rotation between true and grid north, degrees
  INTEGER RESV29;       // 29 reserved
  INTEGER RESV30;       // 30 reserved
  INTEGER COORDMODE;    // 31 1: profile coordinates place the stations; 2: east and north do
  INTEGER RESV32;       // 32 reserved

  ModlHead() { std::memset(static_cast<void*>(this), 0, sizeof(ModlHead)); }
};
inline constexpr int MODLHEAD_BYTES = 128;
static_assert(sizeof(ModlHead) == MODLHEAD_BYTES, "MODLHEAD is 32 stored words");

// Per body (B): NBOD entries in use; per vertex (V): IV2(NBOD) entries in use;
// topography (T): NTOPO points then 4 closing points. The vertices of body b
// are IV1(b)..IV2(b), bodies in order without gaps.
struct Model : ModlHead {
  INTEGER RESV33 = 0;  // reserved, not stored

  Array1<REAL> XTOPO;  // T: topography profile coordinates, then 4 closing points
  Array1<REAL> ZTOPO;  // T: topography elevations, then 4 closing points
  Array1<REAL> XPIVOT; // B: rotation pivot X; 1.0e20 = none
  Array1<REAL> ZPIVOT; // B: rotation pivot Z
  Array1<REAL> DENS;   // B: density or susceptibility, in the profile's unit code
  Array1<REAL> REMS;   // B: K-ratio
  Array1<REAL> DIPS;   // B: remanence inclination, degrees
  Array1<REAL> DECS;   // B: remanence declination, degrees
  Array1<REAL> XVRT;   // V: vertex X (profile coordinate)
  Array1<REAL> ZVRT;   // V: vertex Z (elevation, up positive)
  Array1<REAL> XTENT1; // B: strike extent out (both 0: a 2-D body)
  Array1<REAL> XTENT2; // B: strike extent in
  Array1<REAL> AREAS;  // B: signed area of the body's ring
  Array1<INTEGER> IV1;    // B: first vertex of the body's ring
  Array1<INTEGER> IV2;    // B: last vertex of the body's ring
  Array1<INTEGER> ILEVL;  // B: nesting level, 1 = inside no other body
  Array1<INTEGER> INCLBD; // B: the body that immediately encloses it, 0 = none
  Array1<INTEGER> IPOINT; // V: lock leader, the vertex's own index when unlocked
  Array1<LogicalWord> LAYER;  // B: the body is a layer
  Array0<LogicalWord> LVFIX;  // B, 0..NBOD: property free for the inversion; 0 = background
  Array1<LogicalWord> LXFIX;  // V: vertex X free
  Array1<LogicalWord> LZFIX;  // V: vertex Z free
  Array1<LogicalWord> HIDDEN; // B: hidden body (not stored)
  Array1<INTEGER> BODYAUX;    // B: a word per body that nothing reads; resized and zeroed with the others, not stored
};

// The number of vertices in use: IV2(NBOD), and 0 without bodies.
int ModelVertexCount(const Model& M);

// The vertex rings and the arrays agree: NBOD >= 0 and every per-body array
// holds NBOD entries (LVFIX NBOD + 1); IV1(1) = 1, IV1(b+1) = IV2(b) + 1 and
// every ring has at least 3 vertices; every per-vertex array holds IV2(NBOD)
// entries; with NTOPO >= 1 the topography holds NTOPO + 4 points, and NTOPO
// is not negative. Lock indices are not examined.
bool ModelRingsValid(const Model& M);

// --- Profile -----------------------------------------------------------------

// The profile's header block (PFLHEAD, 83 words).
struct PflHead {
  FixedText<20> PNAME;     //  1-5  profile name
  FixedText<20> DTYPE;     //  6-10 data-type title; selects gravity or magnetics
  FixedText<20> DSOURCE;   // 11-15 data-source text; carried
  FixedText<4> RESV16;     // 16    reserved: a four-character code some imports write; carried
  FixedArray1<FixedText<4>, 2> DUNITS;  // 17-18 data unit of each component
  INTEGER NSTAT;           // 19 stations; sizes every station array
  INTEGER NCOMP;           // 20 data components, 1 or 2
  INTEGER NPANE;           // 21 data panes drawn, 1 or 2
  INTEGER NSPANE;          // 22 model-section panes
  INTEGER NGRIDSTN;        // 23 VLF reading grid: stations per line
  INTEGER NGRIDLIN;        // 24 VLF reading grid: lines
  INTEGER NGRIDLIN2;       // 25 second copy of NGRIDLIN
  INTEGER NGRIDSTN2;       // 26 second copy of NGRIDSTN
  INTEGER RESV27_31[5];    // 27-31 reserved
  LogicalWord LSYN;        // 32 the synthetic values are valid
  INTEGER RESV33;          // 33 reserved
  REAL LINE_E1;            // 34 easting of the line's first end point
  REAL LINE_N1;            // 35 northing of the first end point
  REAL LINE_E2;            // 36 easting of the second end point
  REAL LINE_N2;            // 37 northing of the second end point
  INTEGER RESV38_44[7];    // 38-44 reserved
  INTEGER RESV45;          // 45 reserved; read by the data panes' autoscaling, set by nothing
  INTEGER RESV46_53[8];    // 46-53 reserved
  REAL RMS;                // 54 misfit of the last forward calculation, data units
  REAL RMS2;               // 55 second copy of RMS
  FixedArray1<REAL, 5> REGX;  // 56-60 regional control points: profile coordinates
  FixedArray1<REAL, 5> REGY;  // 61-65 regional control points: values
  INTEGER RESV66_70[5];    // 66-70 reserved
  INTEGER NREG;            // 71 regional kind: < 1 none, 1 constant REGY(1), 2..5 polynomial
  FixedText<8> XUNIT;      // 72-73 horizontal length unit code
  FixedText<8> ZUNIT;      // 74-75 vertical length unit code
  REAL FIELD;              // 76 inducing field strength, nT
  REAL FINC;               // 77 inducing field inclination, degrees
  REAL FDEC;               // 78 inducing field declination, degrees
  INTEGER SUSUNIT;         // 79 susceptibility unit: 1 cgs, 2 micro-cgs, 3 SI
  INTEGER DENUNIT;         // 80 density unit: 1 g/cc, 2 kg/m3
  INTEGER SENSMODE;        // 81 sensor elevation mode 1..4
  REAL SENSHGT;            // 82 sensor height above the surface (ZUNIT), mode 2
  LogicalWord LUSEMASK;    // 83 masked stations take part in the misfit

  PflHead() { std::memset(static_cast<void*>(this), 0, sizeof(PflHead)); }
};
inline constexpr int PFLHEAD_WORDS = 83;
inline constexpr int PFLHEAD_BYTES = 332;
static_assert(sizeof(PflHead) == PFLHEAD_BYTES, "PFLHEAD is 83 stored words");

// The profile's plot labels: MAXLAB parallel entries, NLAB in use.
struct PlotLabels {
  Array1<FixedText<50>> CMODL{MAXLAB, zeroText<50>()};  // label text
  Array1<REAL> XARRO{MAXLAB};     // arrow target x, world units of the label's pane
  Array1<REAL> YARRO{MAXLAB};     // arrow target y
  Array1<REAL> XCLAB{MAXLAB};     // box centre x
  Array1<REAL> YCLAB{MAXLAB};     // box centre y
  Array1<REAL> HILAB{MAXLAB};     // box height
  Array1<REAL> WDLAB{MAXLAB};     // box width
  Array1<INTEGER> IWINDOW{MAXLAB};  // pane: 1, 2 data pane, 3 model section
  Array1<INTEGER> IPARAM{MAXLAB};   // 1 value label, else plain label
  INTEGER NLAB = 0;               // labels in use, 0..MAXLAB
};

struct Profile : PflHead {
  bool LUNCHANGED = false;  // the working profile has not been edited since it was made current or kept
  REAL STATMIN = 0;         // smallest station position (set by the forward calculation)
  REAL STATMAX = 0;         // largest station position
  FixedArray1<GraphFrame, 2> PFLSAXIS{};  // the data panes
  FixedArray1<GraphFrame, 2> PFLMAXIS{};  // a second pair, stored and restored, not drawn
  FixedArray1<GraphFrame, 2> PFLEAXIS{};  // the model-section panes
  PlotLabels LABELS;
  Array1<REAL> PLINEAST;             // (NSTAT) station easting
  Array1<REAL> PLINNORT;             // (NSTAT) station northing
  Array1<REAL> PLINSTAT;             // (NSTAT) station position along the profile (XUNIT)
  Array1<REAL> PLINELEV;             // (NSTAT) elevation of the observation point (ZUNIT)
  StationArray2<REAL> PLINDAT;       // (NSTAT, NCOMP) observed data
  StationArray2<REAL> PLINSYN;       // (NSTAT, NCOMP) synthetic data (regional included on component 1)
  Array1<REAL> PCREG;                // (NSTAT) regional value per station
  Array1<INTEGER> GRIDLINE;          // (NGRIDLIN) VLF reading grid: line identifiers
  StationArray2<REAL> GRIDINPH;      // (NGRIDSTN, NGRIDLIN) VLF reading grid: in-phase
  StationArray2<REAL> GRIDQUAD;      // (NGRIDSTN, NGRIDLIN) VLF reading grid: quadrature
  StationArray2<INTEGER> GRIDVAL3;   // (NGRIDSTN, NGRIDLIN) VLF reading grid: a third value
  StationArray2<INTEGER> PLINMASK;   // (NSTAT, NCOMP) lowest bit set: the value is masked
  Model MODEL;
};

// The initial value of every list slot and of the working profile: every
// number 0, every logical false, every text zero bytes, every dynamic array
// absent, the model likewise. A default-constructed Profile equals it.
const Profile& EmptyProfile();

struct ProfileList : DataHead {
  bool LSAVED = true;                // no change since the last load or save
  Array1<FixedText<20>> PNAMES;      // (MAXPRF) name of each slot's profile
  Array1<Profile> PROFILES;          // (MAXPRF) the profile slots

  // The list at start-up: title "New *", no profile, saved, MAXPRF slots
  // that are EmptyProfile and MAXPRF blank names. When memory is refused the
  // two arrays are absent (allocated() false).
  ProfileList();
};

// PNAMES(i) equals the PNAME of slot i for every i in 1..NPROF.
bool ProfileNamesAgree(const ProfileList& PL);

}  // namespace korveld
