/*
 * Reads a binary profile file into a Profile and a map frame, as little-endian 4-byte floats,
 * 2-byte signed shorts and 1-byte flags taken in record order after a 4-byte tag whose fourth
 * character selects each record's layout. ReadOrxFile checks the path, opens the file through
 * OpenFile and runs OrxReader on a fresh profile and a copy of the map frame. It moves them into P
 * and MAPVIEW only when the whole read succeeds. OrxReader::run walks the records in a fixed
 * order: tag, header blocks, geometry, plot, fit and background, then bodies, labels and stations.
 * The public helpers read or default single records by the tag's version character, and allocation
 * failure is thrown as AllocFailed and turned into one failure message.
 */
#include "io/OrxImport.h"

#include "WBRKLib/FileHand.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "io/XyzImport.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RowBundle.h"
#include "WBRKLib/FixedText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace korveld {
namespace {

// --- bytes of the file ------------------------------------------------------

using Bytes = std::vector<unsigned char>;

// Assembles the four bytes low byte first and copies the bit pattern into the float, so the file's
// byte order is read the same on any host; memcpy avoids reading the integer through a float
// pointer.
float f32At(const unsigned char* b) {
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                          static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
// The two bytes, low first, are read as a signed value: bytes FF FF give -1 and 00 80 give -32768.
int i16At(const unsigned char* b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}
// Same byte order without the sign: FF FF gives 65535.
int u16At(const unsigned char* b) { return b[0] | b[1] << 8; }
// Only the lowest bit counts: a byte 0x02 reads false and 0x03 true.
bool flagAt(const unsigned char* b) { return (b[0] & 1) != 0; }

// N bytes into BUF; false on a short read.
bool readBytes(INTEGER fh, Bytes& buf, long long n) {
  // The buffer is sized to exactly N zero bytes before the read; N of 0 reads nothing and
  // succeeds, and any nonzero IREDFIL result counts as a failed read.
  buf.assign(static_cast<std::size_t>(n), 0);
  return n == 0 || IREDFIL(fh, reinterpret_cast<char*>(buf.data()), static_cast<INTEGER>(n)) == 0;
}

// N bytes read and dropped (a seek could pass the end of the file unnoticed).
bool skipBytes(INTEGER fh, long long n) {
  // Skips in chunks of at most 4096 bytes: 10000 bytes take reads of 4096, 4096 and 1808; a count
  // of 0 or below reads nothing and succeeds.
  char scratch[4096];
  while (n > 0) {
    const INTEGER k = static_cast<INTEGER>(std::min<long long>(n, sizeof scratch));
    if (IREDFIL(fh, scratch, k) != 0) return false;
    n -= k;
  }
  return true;
}

// N floats come from one read of 4 x N bytes; OUT is resized to N only after that read succeeds.
bool readReals(INTEGER fh, std::vector<REAL>& out, int n) {
  Bytes b;
  if (!readBytes(fh, b, 4LL * n)) return false;
  out.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = f32At(&b[4 * static_cast<std::size_t>(i)]);
  return true;
}

bool readShorts(INTEGER fh, std::vector<int>& out, int n) {
  Bytes b;
  if (!readBytes(fh, b, 2LL * n)) return false;
  out.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = i16At(&b[2 * static_cast<std::size_t>(i)]);
  return true;
}

// One byte per flag, of which only the low bit counts (flagAt).
bool readFlags(INTEGER fh, std::vector<bool>& out, int n) {
  Bytes b;
  if (!readBytes(fh, b, n)) return false;
  out.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = flagAt(&b[static_cast<std::size_t>(i)]);
  return true;
}

// The version is the tag's fourth character: "VERB" gives 'B', a shorter tag gives '\0'. Digits
// sort before capitals, so "v <= '9'" picks the digit-tagged layouts and "v >= 'A'" the lettered
// ones.
char versionOf(std::string_view tag) { return tag.size() >= 4 ? tag[3] : '\0'; }

// Axis checks for ReadOrxModelHeader: divisions must be at least 1, and a step must be nonzero and
// finite, so NaN and infinity are refused.
bool usableDivisions(int n) { return n >= 1; }
bool usableStep(REAL s) { return s != 0.0f && std::isfinite(s); }

// --- the data-type codes ------------------------------------------------------

struct DataCode {
  // The four-byte data code read by stations is looked up here by dataType to set DTYPE and the
  // first data unit.
  std::string_view code, dtype, unit;
};
constexpr DataCode DataCodes[] = {
    {"GRAV", "Gravity Data", "mgal"},          {"MAGN", "Magnetics Data", "nT"},
    {"MAGV", "Magnetics Vert Grad", "nT/m"},   {"MAGX", "Magnetics X-Comp.", "nT"},
    {"MAGY", "Magnetics Y-Ccomp", "nT"},       {"MAGZ", "Magnetics Z-Comp", "nT"},
    {"MAGP", "Magnetics X-V Grad", "nT"},      {"MAGQ", "Magnetics Y-V Grad", "nT"},
    {"MAGR", "Magnetics Z-V Grad", "nT"},
};

// --- the whole file -------------------------------------------------------------

constexpr std::string_view SectTag = "CTAG    ";
// Section names padded to 8 characters; atByte puts the current one into each message.
constexpr std::string_view SectImdpt2 = "IMDPT2  ";
constexpr std::string_view SectClient = "CLIENT  ";
constexpr std::string_view SectLwent = "LWENT   ";
constexpr std::string_view SectMask = "LMASKF  ";

// Thrown by alloc, allocModel and stations when memory is refused, and caught in ReadOrxFile.
struct AllocFailed {};

// Calls a.allocate with the given sizes and throws on false, so the reading code needs no check
// after each allocation.
template <class A, class... Args>
void alloc(A& a, Args... args) {
  if (!a.allocate(args...)) throw AllocFailed{};
}

// Every count and index is checked before it is used: a negative count is a
// read error; more than 200 bodies, 2000 vertices or 1000 stations are
// refused with the capacity messages; vertex rings that are not consecutive
// runs of at least 3 vertices from vertex 1 are refused; fewer than 2
// stations is refused ("NO DATA FOUND"); map axis divisions below 1 and zero
// map axis steps are refused.
// Two faults are repaired, each with one warning: a lock naming no vertex of
// the file leaves its vertex unlocked, and pane axes with divisions below 1
// or a zero step are laid out again as a new profile's are. Labels beyond
// the 50 a profile holds are read to stay in step and dropped, with a
// warning.
//
// Messages (section: "CTAG    ", "IMDPT2  ", "CLIENT  ", "LWENT   " or
// "LMASKF  ", the part of the file being read; BYTE: the file position,
// counted from 0, in 8 columns):
//   "READ ERROR IN BINARY FILE AT BYTE " BYTE CR LF "while reading " section
//   "BAD VERTEX NUMBERS IN BINARY FILE AT BYTE " ... (rings; as a warning,
//       followed by the count of " LOCKS TO NO VERTEX WERE REMOVED.", locks)
//   "BAD AXIS DIVISIONS IN BINARY FILE AT BYTE " ... (the map record; as a
//       warning, followed by "THE PANES WERE LAID OUT AGAIN.", pane records)
// An unknown tag gives the "THIS FILE IS NOT IN THE CURRENT ORVAN XL
// FORMAT:" warning; refused memory "CANNOT ALLOCATE ARRAY IN ORXImport".
class OrxReader {
public:
  // M_ refers to P.MODEL, so bodies and vertices are written straight into the profile that
  // ReadOrxFile passes in fresh.
  OrxReader(INTEGER fh, std::string_view name, Profile& P, GraphFrame& map, FileOutcome& out)
      : fh_(fh), name_(name), P_(P), M_(P.MODEL), map_(map), out_(out) {}

  // Each step returns false at the first fault, with the message already in out_; later records
  // are then left unread.
  bool run() {
    section_ = SectTag;
    Bytes b;
    // The tag is the first 4 bytes; an unaccepted tag refuses the file before anything else is
    // read.
    if (!readBytes(fh_, b, 4)) return readError();
    tag_.assign(reinterpret_cast<const char*>(b.data()), 4);
    if (!OrxTagAccepted(tag_)) {
      out_.failWarning("THIS FILE IS NOT IN THE CURRENT ORVAN XL FORMAT:\r\n" + KitFormat("(A256)", {name_}) +
                       "\r\n\r\nUse the \"REFORMAT\" program to update\r\nan old version ORVAN data file.");
      return false;
    }
    v_ = versionOf(tag_);

    section_ = SectImdpt2;
    // The IMDPT2 block is 4 bytes and is passed over.
    if (!skipBytes(fh_, 4)) return readError();
    section_ = SectClient;
    // The CLIENT record is 151 bytes; only its last 16 are used, the X unit at bytes 135 to 142
    // and the Z unit at 143 to 150.
    if (!readBytes(fh_, b, 151)) return readError();
    P_.XUNIT = std::string_view(reinterpret_cast<const char*>(&b[135]), 8);
    P_.ZUNIT = std::string_view(reinterpret_cast<const char*>(&b[143]), 8);

    section_ = SectLwent;
    if (!readBytes(fh_, b, 6)) return readError();
    // LWENT holds three flags at bytes 0, 2 and 4. SENSMODE is 1 when byte 2 is clear, 4 when
    // bytes 2 and 4 are both set, and 3 when byte 2 is set and byte 4 is clear.
    synth_ = flagAt(&b[0]);
    P_.SENSMODE = !flagAt(&b[2]) ? 1 : flagAt(&b[4]) ? 4 : 3;

    OrxGeometry g;
    if (!ReadOrxGeometryRec(fh_, tag_, g)) return readError();
    P_.FIELD = g.FIELD;
    P_.FINC = g.FINC;
    P_.FDEC = g.FDEC;
    M_.AUX1 = g.AUX1;
    M_.AZIMUTH = g.AZIMUTH;
    M_.TIEDIST = g.TIEDIST;
    M_.TIEEAST = g.TIEEAST;
    M_.TIENORTH = g.TIENORTH;
    M_.STRIKEDIR = g.STRIKEDIR;
    M_.BASETIE = g.BASETIE;
    M_.GRIDROT = g.GRIDROT;

    // After the skipped plot record come 4 fit values, of which only [1] and [3] are kept, then
    // the 6 background values.
    if (!ReadOrxPlotRec(fh_, tag_)) return readError();
    std::vector<REAL> r;
    if (!readReals(fh_, r, 4)) return readError();
    P_.RMS = r[1];
    P_.RMS2 = r[3];
    if (!readReals(fh_, r, 6)) return readError();
    M_.DBKG = r[0];
    M_.BKGXTENT1 = r[1];
    M_.BKGXTENT2 = r[2];
    M_.BKGREMS = r[3];
    M_.BKGDECS = r[4];
    M_.BKGDIPS = r[5];

    // Short-circuit order matches the file's record order; finish runs only after all three
    // succeed.
    if (!bodies() || !labels() || !stations()) return false;
    finish();
    return true;
  }

private:
  // --- messages ---
  // WHAT at the current byte of the section being read.
  std::string atByte(std::string_view what) {
    // The position comes from advancing the handle by 0 bytes, so it is where the reader stands
    // when the fault is found, not necessarily the record's start.
    INTEGER pos = -1;
    IADVFIL(fh_, 0, pos);
    return std::string(what) + " IN BINARY FILE AT BYTE " + KitFormatInt("(I8)", pos) + "\r\nwhile reading " +
           std::string(section_);
  }
  bool failAt(std::string_view what) {
    out_.fail(atByte(what));
    return false;
  }
  bool readError() { return failAt("READ ERROR"); }

  // Two failing warnings: the counts text padded with spaces to at least 128 characters, then a
  // fixed note. Returns false so callers can return its result directly.
  bool capacity(long long count, int limit, std::string_view tail) {
    std::string text = "Cannot read file:  " + KitFormat("(A16)", {name_}) + ";;" + "File contains         " +
                       KitFormatInt("(I5)", count) + std::string(tail) + "Program can only read " +
                       KitFormatInt("(I5)", limit) + std::string(tail);
    text.resize(std::max<std::size_t>(text.size(), 128), ' ');
    out_.failWarning(text);
    out_.failWarning("Large files written by ORVAN-XL cannot;be read by ORVAN or ORVAN Plus.");
    return false;
  }

  // --- records 9 and 10: bodies and vertices ---
  bool bodies() {
    // Bodies record: the count as one short, then six real arrays, three short arrays and one flag
    // array of that count each; the vertex arrays and the per-body V locks follow.
    std::vector<int> s;
    if (!readShorts(fh_, s, 1)) return readError();
    const int nb = s[0];
    if (nb < 0) return readError();
    if (nb > ORX_MAXBOD) return capacity(nb, ORX_MAXBOD, " bodies.;;");
    // With no bodies the model arrays are allocated empty and no vertex record is read.
    if (nb < 1) return allocModel(0, 0);

    std::vector<REAL> dens, ext2, ext3, rem, decs, dips;
    std::vector<int> iv1, iv2, ilevl;
    std::vector<bool> layer;
    if (!readReals(fh_, dens, nb) || !readReals(fh_, ext2, nb) || !readReals(fh_, ext3, nb) ||
        !readReals(fh_, rem, nb) || !readReals(fh_, decs, nb) || !readReals(fh_, dips, nb) ||
        !readShorts(fh_, iv1, nb) || !readShorts(fh_, iv2, nb) || !readShorts(fh_, ilevl, nb) ||
        !readFlags(fh_, layer, nb))
      return readError();

    // The last body's IV2 is the vertex count, because the ring check below requires rings to run
    // on from vertex 1 without gaps.
    const int nv = iv2[static_cast<std::size_t>(nb) - 1];
    if (nv > ORX_MAXVERT) return capacity(nv, ORX_MAXVERT, " vertices.;;");
    // Rings: consecutive runs of at least 3 vertices from vertex 1.
    int next = 1;
    // Example: (IV1, IV2) pairs (1,4), (5,7) pass. (1,4), (6,8) fail at body 2 because 6 is not 5,
    // and (1,4), (5,6) fail because 6 - 5 + 1 = 2 is below 3.
    for (int b = 0; b < nb; ++b) {
      if (iv1[static_cast<std::size_t>(b)] != next || iv2[static_cast<std::size_t>(b)] - next + 1 < 3)
        return failAt("BAD VERTEX NUMBERS");
      next = iv2[static_cast<std::size_t>(b)] + 1;
    }

    std::vector<REAL> x, depth;
    std::vector<int> ipoint;
    std::vector<bool> lx, lz, lv;
    if (!readReals(fh_, x, nv) || !readReals(fh_, depth, nv) || !readShorts(fh_, ipoint, nv) ||
        !readFlags(fh_, lx, nv) || !readFlags(fh_, lz, nv))
      return readError();
    // A lock naming no vertex of the file is dropped: the vertex locks to
    // itself, which is unlocked.
    int unlocked = 0;
    // Example with nv 10: vertex 3 locked to 0 or to 12 is set to lock to 3; a lock within 1 to 10
    // is kept.
    for (int k = 1; k <= nv; ++k) {
      int& p = ipoint[static_cast<std::size_t>(k) - 1];
      if (p >= 1 && p <= nv) continue;
      p = k;
      ++unlocked;
    }
    // One warning for all dropped locks, with their count.
    if (unlocked > 0)
      out_.warn(atByte("BAD VERTEX NUMBERS") + "\r\n" + KitFormatInt("(I5)", unlocked) +
                " LOCKS TO NO VERTEX WERE REMOVED.");
    // The per-body V locks come after all the vertex arrays.
    if (!readFlags(fh_, lv, nb)) return readError();

    // The result is not checked: allocModel throws on refused memory rather than returning false.
    allocModel(nv, nb);
    // Old layouts are the tags '2' to '8'.
    const bool old = v_ <= '8';
    for (int b = 1; b <= nb; ++b) {
      const std::size_t i = static_cast<std::size_t>(b) - 1;
      M_.DENS(b) = dens[i];
      // Up to VER8 the extents are stored in, out and the remanence as the
      // magnetisation (K-ratio times the property).
      M_.XTENT1(b) = old ? ext3[i] : ext2[i];
      M_.XTENT2(b) = old ? ext2[i] : ext3[i];
      // Remanence is divided by the density only when the density's magnitude exceeds 1e-10; for
      // example rem 0.6 and density 0.2 give 3.0, while a zero density leaves rem as read.
      M_.REMS(b) = old && std::fabs(dens[i]) > 1.0e-10f ? rem[i] / dens[i] : rem[i];
      M_.DECS(b) = decs[i];
      M_.DIPS(b) = dips[i];
      M_.IV1(b) = iv1[i];
      M_.IV2(b) = iv2[i];
      M_.ILEVL(b) = ilevl[i];
      M_.LAYER(b) = static_cast<bool>(layer[i]);
    }
    // The background remanence is divided by the background density under the same rule.
    if (old && std::fabs(M_.DBKG) > 1.0e-10f) M_.BKGREMS = M_.BKGREMS / M_.DBKG;

    for (int k = 1; k <= nv; ++k) {
      const std::size_t i = static_cast<std::size_t>(k) - 1;
      M_.XVRT(k) = x[i];
      // Depths are stored positive downward; model Z is the negated depth, so a depth of 150
      // becomes Z -150.
      M_.ZVRT(k) = -depth[i];
      M_.IPOINT(k) = ipoint[i];
      M_.LXFIX(k) = static_cast<bool>(lx[i]);
      M_.LZFIX(k) = static_cast<bool>(lz[i]);
    }
    for (int b = 1; b <= nb; ++b) M_.LVFIX(b) = static_cast<bool>(lv[static_cast<std::size_t>(b) - 1]);
    return true;
  }

  // The model's body and vertex arrays for NV vertices and NB bodies (no
  // pivots, nothing hidden, every value 0).
  bool allocModel(int nv, int nb) {
    // NBMAX is at least 1 and NVMAX at least 10, so a file with no bodies gives NBMAX 1 and NVMAX
    // 10.
    if (!AllocModelArrays(M_, nv, nb, false)) throw AllocFailed{};
    M_.NBOD = nb;
    M_.NBMAX = std::max(nb, 1);
    M_.NVMAX = std::max(nv, 10);
    return true;
  }

  // --- records 11 and 12: labels ---
  bool labels() {
    // Labels record: the count, 20 bytes of text per label, then five real arrays; from 'E' on a
    // width array follows, plus 2 bytes per label that are skipped.
    std::vector<int> s;
    if (!readShorts(fh_, s, 1)) return readError();
    const int nl = s[0];
    if (nl < 0) return readError();
    if (nl == 0) return true;
    Bytes texts;
    std::vector<REAL> xarro, yarro, xclab, yclab, hilab, wdlab;
    if (!readBytes(fh_, texts, 20LL * nl) || !readReals(fh_, xarro, nl) || !readReals(fh_, yarro, nl) ||
        !readReals(fh_, xclab, nl) || !readReals(fh_, yclab, nl) || !readReals(fh_, hilab, nl))
      return readError();
    const bool widths = v_ >= 'E';
    if (widths && (!readReals(fh_, wdlab, nl) || !skipBytes(fh_, 2LL * nl))) return readError();

    PlotLabels& L = P_.LABELS;
    // All nl labels were read to keep the file position right; only the first MAXLAB are stored.
    const int kept = std::min(nl, MAXLAB);
    for (int k = 1; k <= kept; ++k) {
      const std::size_t i = static_cast<std::size_t>(k) - 1;
      FixedText<50> t;
      t = std::string_view(reinterpret_cast<const char*>(&texts[20 * i]), 20);
      L.CMODL(k) = t;
      L.XARRO(k) = xarro[i];
      // Y positions are negated, as depths are.
      L.YARRO(k) = -yarro[i];
      L.XCLAB(k) = xclab[i];
      L.YCLAB(k) = -yclab[i];
      L.HILAB(k) = hilab[i];
      // Without stored widths the width is the characters used x 0.65 x height: 10 characters at
      // height 0.2 give 1.3.
      L.WDLAB(k) = widths ? wdlab[i] : static_cast<REAL>(t.used()) * 0.65f * hilab[i];
      L.IWINDOW(k) = 3;
      L.IPARAM(k) = 0;
    }
    L.NLAB = kept;
    if (nl > MAXLAB)
      out_.warn("File contains " + KitFormatInt("(I5)", nl) + " labels.;;Program can only read " +
             KitFormatInt("(I5)", MAXLAB) + " labels.;;The others are dropped.");
    return true;
  }

  // --- records 13 to 29: stations, regional field, headers, late records ---
  bool stations() {
    // Stations record and every record after it; the order of reads and skips below follows the
    // file, so each version test must stay in its place.
    std::vector<int> s;
    if (!readShorts(fh_, s, 1)) return readError();
    const int ns = s[0];
    if (ns < 0) return readError();
    if (ns > ORX_MAXSTAT) return capacity(ns, ORX_MAXSTAT, " data points.;;");
    // Fewer than 2 stations fails with the file name rather than a byte position.
    if (ns < 2) {
      out_.fail("NO DATA FOUND IN BINARY FILE: " + std::string(name_));
      return false;
    }
    P_.NSTAT = ns;
    P_.NCOMP = 1;
    P_.NPANE = 1;
    // The station positions and depths are stored with four values more (the
    // topography's closing points); the station arrays hold NSTAT values.
    if (StationRows::allocate(P_, ns, 1) != 0) throw AllocFailed{};
    alloc(M_.XTOPO, ns + 4);
    alloc(M_.ZTOPO, ns + 4);

    // Layouts 'G' and later hold 4 extra bytes before the station positions.
    if (v_ >= 'G' && !skipBytes(fh_, 4)) return readError();
    std::vector<REAL> stat, dat, syn;
    // Positions are read for ns + 4 points, but only the first ns are stored; the extra 4 are read
    // to stay in step.
    if (!readReals(fh_, stat, ns + 4) || !readReals(fh_, dat, ns) || !readReals(fh_, syn, ns)) return readError();
    // A station value that is no finite number is missing (finiteOrMissing).
    for (int i = 1; i <= ns; ++i) P_.PLINSTAT(i) = finiteOrMissing(stat[static_cast<std::size_t>(i) - 1]);
    for (int i = 1; i <= ns; ++i) {
      P_.PLINDAT(i, 1) = finiteOrMissing(dat[static_cast<std::size_t>(i) - 1]);
      P_.PLINSYN(i, 1) = finiteOrMissing(syn[static_cast<std::size_t>(i) - 1]);
    }
    // Before '7' the geometry's AUX1 is replaced by the line's midpoint: stations 0 to 1000 give
    // 500.
    if (v_ < '7') M_.AUX1 = (P_.PLINSTAT(1) + P_.PLINSTAT(ns)) * 0.5f;

    Bytes code;
    // The data code is 12 bytes; dataType looks at the first 5.
    if (!readBytes(fh_, code, 12)) return readError();
    dataType(code);

    std::vector<REAL> topo, elev, reg;
    if (!readReals(fh_, topo, ns + 4) || !readReals(fh_, elev, ns + 4) || !readReals(fh_, reg, 10))
      return readError();
    // All ns + 4 topography depths are negated, but only the ns station values are mapped to
    // missing when not finite.
    for (int i = 1; i <= ns + 4; ++i) M_.ZTOPO(i) = -topo[static_cast<std::size_t>(i) - 1];
    for (int i = 1; i <= ns; ++i) M_.ZTOPO(i) = finiteOrMissing(M_.ZTOPO(i));
    for (int i = 1; i <= ns; ++i) P_.PLINELEV(i) = finiteOrMissing(-elev[static_cast<std::size_t>(i) - 1]);
    // The 10 regional values are REGX 1 to 5 followed by REGY 1 to 5.
    for (int k = 1; k <= 5; ++k) {
      P_.REGX(k) = reg[static_cast<std::size_t>(k) - 1];
      P_.REGY(k) = reg[static_cast<std::size_t>(k) + 4];
    }
    // The regional block skipped is 800 bytes for '2', 4000 for '3' to '7', and 4 per station
    // later; NREG follows it.
    const long long regional = v_ == '2' ? 800 : v_ <= '7' ? 4000 : 4LL * ns;
    if (!skipBytes(fh_, regional) || !readShorts(fh_, s, 1)) return readError();
    P_.NREG = s[0];

    // The header writes into a copy, so a refused file leaves map_ as it was.
    GraphFrame map = map_;
    OrxPaneHeader hdr;
    const OrxAxes axes = ReadOrxModelHeader(fh_, tag_, map, hdr);
    if (axes == OrxAxes::ShortRead) return readError();
    if (axes == OrxAxes::Unusable) {
      // Unusable pane axes are laid out again, as a new profile's are; an
      // unusable map record refuses the file.
      if (v_ <= '9') return failAt("BAD AXIS DIVISIONS");
      out_.warn(atByte("BAD AXIS DIVISIONS") + "\r\nTHE PANES WERE LAID OUT AGAIN.");
      // Read by finish, which then rescales the axes.
      layOutPanes_ = true;
    }
    map_ = map;
    // panes sets only the origins when hdr was never filled, which happens for digit layouts and
    // for unusable pane axes.
    panes(hdr);
    if (v_ >= '5' && v_ <= '7' && !skipBytes(fh_, 201)) return readError();
    // Every body starts visible.
    for (int b = 1; b <= M_.NBOD; ++b) M_.HIDDEN(b) = false;

    // From '6' each station stores its easting and northing; before that the easting is the
    // station position and the northing 0.
    if (v_ >= '6') {
      std::vector<REAL> east, north;
      if (!readReals(fh_, east, ns) || !readReals(fh_, north, ns)) return readError();
      for (int i = 1; i <= ns; ++i) {
        P_.PLINEAST(i) = finiteOrMissing(east[static_cast<std::size_t>(i) - 1]);
        P_.PLINNORT(i) = finiteOrMissing(north[static_cast<std::size_t>(i) - 1]);
      }
    } else {
      for (int i = 1; i <= ns; ++i) {
        P_.PLINEAST(i) = P_.PLINSTAT(i);
        P_.PLINNORT(i) = 0.0f;
      }
    }
    // May clear synth_ through its reference argument, so LSYN is set from it only at the end.
    DefaultOrxGeometry(tag_, P_, synth_);

    for (int i = 1; i <= ns; ++i) M_.XTOPO(i) = P_.PLINSTAT(i);
    // The topography's closing points: ns+1 and ns+2 lie at x +1e15, ns+3 and ns+4 at -1e15. NTOPO
    // counts the stations only.
    M_.XTOPO(ns + 1) = M_.XTOPO(ns + 2) = 1.0e15f;
    M_.XTOPO(ns + 3) = M_.XTOPO(ns + 4) = -1.0e15f;
    M_.NTOPO = ns;

    if (v_ >= 'A') {
      if (!ReadOrxExtensionRec(fh_, tag_)) return readError();
    }
    // 'C' and later hold 53 bytes that are passed over.
    if (v_ >= 'C' && !skipBytes(fh_, 53)) return readError();
    if (v_ >= 'D') {
      // 'D' and later hold the susceptibility unit code as a short, followed by 10 skipped bytes.
      if (!readShorts(fh_, s, 1) || !skipBytes(fh_, 10)) return readError();
      P_.SUSUNIT = s[0];
      // Densities know g/cc and kg/m3 only: the SI code gives kg/m3.
      P_.DENUNIT = s[0] == 3 ? 2 : s[0];
    }
    if (v_ >= 'F') {
      // The mask record, one flag per station, fills component 1 of the mask.
      section_ = SectMask;
      std::vector<bool> mask;
      if (!readFlags(fh_, mask, ns)) return readError();
      for (int i = 1; i <= ns; ++i) P_.PLINMASK(i, 1) = mask[static_cast<std::size_t>(i) - 1] ? LTRUE : LFALSE;
    }
    P_.LSYN = synth_;
    return true;
  }

  // Sets a single component and pane and clears the second unit. An unknown code only warns and
  // leaves DTYPE and the first unit as the template had them, with unprintable bytes shown as
  // spaces in the warning.
  void dataType(const Bytes& b) {
    const std::string_view code(reinterpret_cast<const char*>(b.data()), 4);
    P_.DUNITS(2) = "";
    P_.NCOMP = 1;
    P_.NPANE = 1;
    P_.NSPANE = 1;
    const DataCode* found = nullptr;
    for (const DataCode& d : DataCodes)
      if (d.code == code) found = &d;
    if (found == nullptr) {
      std::string shown(code);
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
      out_.warn("Unknown case selection in SUBROUTINE ORXImport: " + shown);
    } else if (found->code == "GRAV" && b[4] == 'X') {
      // "GRAVX": the fifth byte tells microgravity from gravity.
      P_.DTYPE = "Microgravity Data";
      P_.DUNITS(1) = "ugal";
    } else {
      P_.DTYPE = found->dtype;
      P_.DUNITS(1) = found->unit;
    }
    // The axis label sides of both data and both section frames are set whatever the code.
    GraphFrame& d1 = P_.PFLSAXIS(1);
    GraphFrame& d2 = P_.PFLSAXIS(2);
    GraphFrame& s1 = P_.PFLEAXIS(1);
    GraphFrame& s2 = P_.PFLEAXIS(2);
    d1.LXLABBOT = true, d1.LYLABLEFT = true, d1.LYLABRIGHT = false;
    d2.LXLABBOT = true, d2.LYLABLEFT = false, d2.LYLABRIGHT = false;
    s1.LXLABBOT = false, s1.LYLABLEFT = true, s1.LYLABRIGHT = false;
    s2.LXLABBOT = false, s2.LYLABLEFT = false, s2.LYLABRIGHT = false;
  }

  // The data frame D and the section frame S share the X axis. Lengths split 8.5 across NX
  // divisions and 3.0 across each frame's NY: NX 10 gives XLEN 0.85. The usable check guarantees
  // these divisors are at least 1.
  void panes(const OrxPaneHeader& h) {
    GraphFrame& D = P_.PFLSAXIS(1);
    GraphFrame& S = P_.PFLEAXIS(1);
    if (h.read) {
      D.XMIN = S.XMIN = h.XMIN;
      S.YMIN = h.YMINSECT;
      D.YMIN = h.YMINDATA;
      D.XSTEP = S.XSTEP = h.XSTEP;
      S.YSTEP = h.YSTEPSECT;
      D.YSTEP = h.YSTEPDATA;
      D.NX = S.NX = h.NX;
      S.NY = h.NYSECT;
      D.NY = h.NYDATA;
      D.NXMINOR = S.NXMINOR = h.NXMINOR;
      S.NYMINOR = h.NYMINORSECT;
      D.NYMINOR = h.NYMINORDATA;
      D.XLEN = S.XLEN = 8.5f / static_cast<REAL>(h.NX);
      D.YLEN = 3.0f / static_cast<REAL>(D.NY);
      S.YLEN = 3.0f / static_cast<REAL>(S.NY);
    }
    // Origins are set even when no header was read: data at (1.25, 1.25), section at (1.25, 4.25).
    D.XORG = D.YORG = 1.25f;
    S.XORG = 1.25f;
    S.YORG = 4.25f;
  }

  // The line's end points are taken from the first and last stations. Layouts before 'A', or panes
  // laid out again, get autoscaled axes. Nesting and areas are then computed, since the body
  // records carry neither; UpdateNesting's changed flag is not used.
  void finish() {
    const int ns = P_.NSTAT;
    P_.LINE_E1 = P_.PLINEAST(1);
    P_.LINE_N1 = P_.PLINNORT(1);
    P_.LINE_E2 = P_.PLINEAST(ns);
    P_.LINE_N2 = P_.PLINNORT(ns);
    if (v_ < 'A' || layOutPanes_) {
      AutoScaleProfileAxes(P_);
      AutoScaleSectionZ(P_.PFLEAXIS(1), M_, P_);
    }
    bool changed = false;
    UpdateNesting(M_, changed);
    ComputeBodyAreas(M_);
  }

  INTEGER fh_;
  // Refers to ReadOrxFile's name string, which outlives the reader.
  std::string_view name_;
  Profile& P_;
  Model& M_;
  GraphFrame& map_;
  FileOutcome& out_;
  bool layOutPanes_ = false;
  std::string tag_;
  char v_ = '\0';
  // Changed only on reaching the CTAG, IMDPT2, CLIENT, LWENT and mask records, so a fault in
  // bodies, labels or stations reports LWENT.
  std::string_view section_ = SectTag;
  // The synthetic flag from LWENT byte 0, possibly cleared by DefaultOrxGeometry, and stored as
  // LSYN at the end.
  bool synth_ = false;
};

// The file handle closed on every way out.
struct OpenFile {
  // A negative handle marks a failed open; ReadOrxFile refuses it, and the destructor closes only
  // handles of 0 and above. Copying is deleted so each handle is closed once.
  explicit OpenFile(const std::string& path) : fh(IOPNRLY(path)) {}
  ~OpenFile() {
    if (fh >= 0) ICLSFIL(fh);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  INTEGER fh;
};


}  // namespace

bool OrxTagAccepted(std::string_view TAG) {
  // Accepts "VER" followed by a character from '2' to 'G' in character order: "VER7" and "VERB"
  // pass, "VER1" and "VERH" do not.
  return TAG.size() >= 4 && TAG.substr(0, 3) == "VER" && TAG[3] >= '2' && TAG[3] <= 'G';
}

// The record is 40 bytes up to '9' and 64 bytes after. GEOM is reset first, so fields a layout
// lacks stay at their defaults. From 'B' on, eight values sit at bytes 24 to 52. Earlier layouts
// hold strike, azimuth and declination at 24, 28 and 32, and only 'A', the one lettered layout
// before 'B', also has tie values at 40 to 56.
bool ReadOrxGeometryRec(INTEGER FH, std::string_view TAG, OrxGeometry& GEOM) {
  const char v = versionOf(TAG);
  Bytes b;
  const int n = v <= '9' ? 40 : 64;
  if (!readBytes(FH, b, n)) return false;
  const auto at = [&](int offset) { return f32At(&b[static_cast<std::size_t>(offset)]); };
  GEOM = OrxGeometry();
  GEOM.AUX1 = at(0);
  GEOM.FIELD = at(16);
  GEOM.FINC = at(20);
  if (v >= 'B') {
    GEOM.AZIMUTH = at(24);
    GEOM.TIEDIST = at(28);
    GEOM.TIEEAST = at(32);
    GEOM.TIENORTH = at(36);
    GEOM.STRIKEDIR = at(40);
    GEOM.BASETIE = at(44);
    GEOM.GRIDROT = at(48);
    GEOM.FDEC = at(52);
    return true;
  }
  GEOM.STRIKEDIR = at(24);
  GEOM.AZIMUTH = at(28);
  GEOM.FDEC = at(32);
  if (n == 64) {
    GEOM.TIEEAST = at(40);
    GEOM.TIENORTH = at(44);
    GEOM.TIEDIST = at(48);
    GEOM.BASETIE = at(52);
    GEOM.GRIDROT = at(56);
  }
  return true;
}

// Skips the plot record: 63 bytes up to '9', 118 bytes after.
bool ReadOrxPlotRec(INTEGER FH, std::string_view TAG) { return skipBytes(FH, versionOf(TAG) <= '9' ? 63 : 118); }

// '3' and earlier hold no header and pass as usable. '4' to '9' read 52 bytes and skip 78, writing
// MAPVIEW only when its divisions at bytes 8 and 10 and steps at 20 and 24 pass. Lettered layouts
// read 140 bytes and copy them into HDR, with read set, only when all six pane values pass.
OrxAxes ReadOrxModelHeader(INTEGER FH, std::string_view TAG, GraphFrame& MAPVIEW, OrxPaneHeader& HDR) {
  const char v = versionOf(TAG);
  if (v <= '3') return OrxAxes::Usable;
  Bytes b;
  const auto f = [&](int offset) { return f32At(&b[static_cast<std::size_t>(offset)]); };
  const auto i = [&](int offset) { return i16At(&b[static_cast<std::size_t>(offset)]); };
  if (v <= '9') {
    if (!readBytes(FH, b, 52) || !skipBytes(FH, 30 + 24 + 24)) return OrxAxes::ShortRead;
    if (!usableDivisions(i(8)) || !usableDivisions(i(10)) || !usableStep(f(20)) || !usableStep(f(24)))
      return OrxAxes::Unusable;
    MAPVIEW.NX = i(8);
    MAPVIEW.NY = i(10);
    MAPVIEW.XMIN = f(12);
    MAPVIEW.YMIN = f(16);
    MAPVIEW.XSTEP = f(20);
    MAPVIEW.YSTEP = f(24);
    MAPVIEW.NXMINOR = i(28);
    MAPVIEW.NYMINOR = i(30);
    return OrxAxes::Usable;
  }
  if (!readBytes(FH, b, 140)) return OrxAxes::ShortRead;
  OrxPaneHeader h;
  h.XMIN = f(0);
  h.YMINSECT = f(8);
  h.YMINDATA = f(12);
  h.XSTEP = f(28);
  h.YSTEPSECT = f(36);
  h.YSTEPDATA = f(40);
  h.NX = i(112);
  h.NYSECT = i(116);
  h.NYDATA = i(118);
  h.NXMINOR = i(126);
  h.NYMINORSECT = i(130);
  h.NYMINORDATA = i(132);
  h.read = true;
  if (!usableDivisions(h.NX) || !usableDivisions(h.NYSECT) || !usableDivisions(h.NYDATA) || !usableStep(h.XSTEP) ||
      !usableStep(h.YSTEPSECT) || !usableStep(h.YSTEPDATA))
    return OrxAxes::Unusable;
  HDR = h;
  return OrxAxes::Usable;
}

// Four unsigned counts, each capped (20, 20, 20, 256), give the bytes to skip: counts 2, 3, 1, 10
// skip 8 + 6 + 1 + 10 = 25 bytes. A count over its cap is reported as a failed read.
bool ReadOrxExtensionRec(INTEGER FH, std::string_view TAG) {
  if (versionOf(TAG) < 'A') return true;
  Bytes b;
  if (!readBytes(FH, b, 8)) return false;
  const int n1 = u16At(&b[0]), n2 = u16At(&b[2]), n3 = u16At(&b[4]), n4 = u16At(&b[6]);
  if (n1 > 20 || n2 > 20 || n3 > 20 || n4 > 256) return false;
  return skipBytes(FH, 4LL * n1 + 2LL * n2 + n3 + n4);
}

// Before '6' the tie point is the first station and the grid rotation is 90 minus the azimuth
// (azimuth 30 gives 60). '6' to '9' tie at the first station with zero distances, azimuth 90 and
// rotation 0. Both clear the synthetic flag, and lettered layouts keep the values read. Any tie
// value that isPresent rejects then becomes 0 and clears the flag.
void DefaultOrxGeometry(std::string_view TAG, Profile& P, bool& LSYNFLAG) {
  const char v = versionOf(TAG);
  Model& M = P.MODEL;
  if (v < '6') {
    M.TIEEAST = P.PLINEAST(1);
    M.TIENORTH = P.PLINNORT(1);
    M.TIEDIST = M.BASETIE = P.PLINSTAT(1);
    M.GRIDROT = 90.0f - M.AZIMUTH;
    LSYNFLAG = false;
  } else if (v <= '9') {
    M.TIEEAST = P.PLINEAST(1);
    M.TIENORTH = P.PLINNORT(1);
    M.TIEDIST = M.BASETIE = 0.0f;
    M.AZIMUTH = 90.0f;
    M.GRIDROT = 0.0f;
    LSYNFLAG = false;
  }
  for (REAL* t : {&M.TIEEAST, &M.TIENORTH, &M.TIEDIST, &M.BASETIE}) {
    if (!isPresent(std::fabs(*t))) {
      *t = 0.0f;
      LSYNFLAG = false;
    }
  }
}

// A blank file name cancels without a message. P and MAPVIEW change only when the read succeeds;
// on any failure the partly filled profile is dropped.
FileOutcome ReadOrxFile(const std::string& PATH, Profile& P, GraphFrame& MAPVIEW) {
  FileOutcome out;
  const std::string name = withoutFolder(PATH);
  if (name.find_first_not_of(' ') == std::string::npos) return out.cancel();
  if (!CheckReadFile(PATH, name, out)) return out;
  try {
    Profile read;  // the empty-profile template
    GraphFrame map = MAPVIEW;
    // The profile name is the first 20 characters of the file name, with everything from the first
    // dot blanked: "LINE7.ORX" gives "LINE7" padded with spaces.
    FixedText<20> pname = std::string_view(name).substr(0, std::min<std::size_t>(name.size(), 20));
    const std::size_t dot = pname.view().find('.');
    if (dot != std::string_view::npos) std::memset(pname.c + dot, ' ', 20 - dot);
    read.PNAME = pname;
    {
      // The block closes the file before P is replaced.
      OpenFile file(PATH);
      if (file.fh < 0) return out.fail("CANNOT OPEN FILE: " + name);
      if (!OrxReader(file.fh, name, read, map, out).run()) return out;
    }
    P = std::move(read);
    MAPVIEW = map;
    return out;
  } catch (const AllocFailed&) {
  } catch (const std::bad_alloc&) {
  }
  return out.fail("CANNOT ALLOCATE ARRAY IN ORXImport");
}

}  // namespace korveld
