// The sibling program's binary model file (".ORX"): one profile with its
// stations, observed and synthetic data, regional control points, labels,
// pane axes and the polygon model, in one of the versions VER2 .. VERG
// (the version character 0x32 .. 0x47, the punctuation characters between
// "9" and "A" included). Read only; nothing writes this format.
//
// The file has no framing of its own: a fixed sequence of little-endian
// records whose presence and sizes follow from the version tag and from
// counts read earlier (bodies, vertices, labels, stations). Vertical
// positions are stored positive downwards and read negated. A stored flag
// byte is true when its lowest bit is set.
//
// Every count and index is checked before it is used: damaged or
// oversized files are refused, never read out of bounds.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/GraphFrame.h"

#include <string>
#include <string_view>

namespace korveld {

struct Profile;

// Capacities of the reader.
inline constexpr int ORX_MAXBOD = 200;
inline constexpr int ORX_MAXVERT = 2000;
inline constexpr int ORX_MAXSTAT = 1000;

// True when TAG (4 bytes) is an accepted version tag: "VER" and a version
// character from '2' to 'G'.
bool OrxTagAccepted(std::string_view TAG);

// The geometry record in the newer (VERB) order, 64 bytes of f32 values; the
// words not used are not kept.
struct OrxGeometry {
  REAL AUX1 = 0, FIELD = 0, FINC = 0, AZIMUTH = 0, TIEDIST = 0, TIEEAST = 0, TIENORTH = 0;
  REAL STRIKEDIR = 0, BASETIE = 0, GRIDROT = 0, FDEC = 0;
};

// The pane record of the versions after VER9 (140 bytes).
struct OrxPaneHeader {
  REAL XMIN = 0, YMINSECT = 0, YMINDATA = 0, XSTEP = 0, YSTEPSECT = 0, YSTEPDATA = 0;
  INTEGER NX = 0, NYSECT = 0, NYDATA = 0, NXMINOR = 0, NYMINORSECT = 0, NYMINORDATA = 0;
  bool read = false;  // the record was read (tags after VER9)
};

// The records of the sequence that change their layout with the version;
// FH is a handle of the binary file layer positioned at the record, TAG the
// file's version tag. Each returns false on a short read.
//
// Record 5: 40 bytes up to VER9 (older order), 64 after (older order before
// VERB, newer from VERB), into GEOM; what the 40-byte form lacks is 0.
bool ReadOrxGeometryRec(INTEGER FH, std::string_view TAG, OrxGeometry& GEOM);
// Record 6: 63 bytes up to VER9, 118 after; nothing of it is kept.
bool ReadOrxPlotRec(INTEGER FH, std::string_view TAG);

// What reading the axes record found.
enum class OrxAxes {
  Usable,    // read, and usable (or nothing to read before VER4)
  Unusable,  // read, with divisions below 1 or a zero or undefined step
  ShortRead,
};
// Record 24: nothing up to VER3; VER4 to VER9 the 52-byte map record into
// MAPVIEW (NX, NY, XMIN, YMIN, XSTEP, YSTEP, NXMINOR, NYMINOR) and three
// records of 30, 24 and 24 bytes skipped; after VER9 the 140-byte pane
// record into HDR. MAPVIEW and HDR change only when the axes are usable.
OrxAxes ReadOrxModelHeader(INTEGER FH, std::string_view TAG, GraphFrame& MAPVIEW, OrxPaneHeader& HDR);
// Record 27 (from VERA): four u16 counts N1..N4 and N1 f32, N2 i16, N3 bytes
// and N4 characters, skipped. False on a short read and when N1, N2 or N3
// exceeds 20 or N4 exceeds 256 (nothing read behind the counts then).
bool ReadOrxExtensionRec(INTEGER FH, std::string_view TAG);

// Supplies the geometry that older versions lack, in P's model: before VER6
// the tie point at the first station, TIEDIST = BASETIE = its position and
// GRIDROT = 90 - AZIMUTH; VER6 to VER9 the tie point at the first station,
// TIEDIST = BASETIE = 0, AZIMUTH 90, GRIDROT 0; both clear LSYNFLAG. Then for
// every version a tie value (TIEEAST, TIENORTH, TIEDIST, BASETIE) of
// magnitude 1e10 or more becomes 0 and clears LSYNFLAG. P's station arrays
// hold at least one station.
void DefaultOrxGeometry(std::string_view TAG, Profile& P, bool& LSYNFLAG);

// Reads the ORX file PATH. Done: P is replaced by the profile read, made
// from the empty-profile template, and MAPVIEW takes the map axes of VER4 to
// VER9 files. P's name is the first 20 characters of the file's name cut at
// its first "."; its line ends are its first and last stations; nesting and
// body areas are computed. Two faults are repaired, each with a warning: a
// lock naming no vertex of the file leaves its vertex unlocked, and unusable
// pane axes are laid out again as a new profile's are. Labels beyond the 50
// a profile holds are dropped, with a warning.
//
// Failed, P and MAPVIEW as they were: a blank name (cancelled); a file that
// is missing, not a regular file or cannot be opened; an unknown version
// tag; a read error (the message names the byte and the part of the file);
// counts beyond the reader's capacities; vertex rings that are not
// consecutive runs of at least 3 vertices from vertex 1; fewer than 2
// stations; unusable map axes; refused memory.
FileOutcome ReadOrxFile(const std::string& PATH, Profile& P, GraphFrame& MAPVIEW);

}  // namespace korveld
