// A writer of the sibling program's binary model file (".ORX") for tests:
// it lays out the documented record sequence of each version (VER2 .. VERG)
// from plain values, independently of the program's reader, and notes where
// each record starts so that tests can cut files at record boundaries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orxtest {

struct Body {
  float dens = 0, xtentOut = 0, xtentIn = 0;
  float remanence = 0;  // as stored: the K-ratio from VER9, the magnetisation (K-ratio x property) before
  float decs = 0, dips = 0;
  int iv1 = 0, iv2 = 0, ilevl = 1;
  bool layer = false, free = false;
};

struct Vertex {
  float x = 0, depth = 0;  // depth positive down
  int ipoint = 0;
  bool xfree = false, zfree = false;
};

struct Label {
  std::string text;                             // up to 20 characters
  float xarro = 0, yarro = 0, xclab = 0, yclab = 0;  // Y values as depths (positive down)
  float hilab = 0, wdlab = 0;                   // the width is stored from VERE
};

struct OrxFile {
  char version = 'G';
  std::string xunit = "M", zunit = "M";
  bool synth = true, notSurface = false, seaLevel = false;
  unsigned char trueByte = 0xFF, falseByte = 0x00;  // how flags are written

  float aux1 = 0, field = 0, finc = 0, azimuth = 0, tiedist = 0, tieeast = 0, tienorth = 0;
  float strikedir = 0, basetie = 0, gridrot = 0, fdec = 0;
  float rms = 0, rms2 = 0;
  float dbkg = 0, bkgOut = 0, bkgIn = 0, bkgRemanence = 0, bkgDecs = 0, bkgDips = 0;

  std::vector<Body> bodies;
  std::vector<Vertex> vertices;
  std::vector<Label> labels;

  // Stations: positions, topography depths and station depths hold NSTAT + 4
  // values, the others NSTAT.
  std::vector<float> stat, data, syn, topoDepth, statDepth, east, north;
  std::string code = "GRAV";  // bytes 0.. of the 12-byte data-type field
  float regx[5] = {}, regy[5] = {};
  int nreg = 0;

  // Map record (VER4 .. VER9).
  int mapNX = 0, mapNY = 0, mapNXminor = 0, mapNYminor = 0;
  float mapXmin = 0, mapYmin = 0, mapXstep = 0, mapYstep = 0;
  // Pane record (after VER9).
  float paneXmin = 0, sectYmin = 0, dataYmin = 0, paneXstep = 0, sectYstep = 0, dataYstep = 0;
  int paneNX = 0, sectNY = 0, dataNY = 0, paneNXminor = 0, sectNYminor = 0, dataNYminor = 0;

  int ext[4] = {0, 0, 0, 0};  // extension counts (from VERA)
  int unitCode = 0;           // from VERD
  std::vector<bool> mask;     // from VERF

  // Counts written in place of the true ones (damaged files).
  std::optional<int> nbodWritten, nlabWritten, nstatWritten;
};

// Where a record starts, and the section name the reader reports for it.
struct Mark {
  std::string record, section;
  std::size_t offset;
};

// The file's bytes; MARKS (when given) receives the start of every record written.
std::string OrxBytes(const OrxFile& f, std::vector<Mark>* marks = nullptr);

// A full sample of version V: 2 bodies (the second of property 0), one layer,
// 12 vertices with locks and free flags, 2 labels, 5 stations, every value
// distinct.
OrxFile SampleOrx(char v);

// Writes BYTES to PATH.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace orxtest
