/*
 * Builds the bytes of a file in the format read by the reader under test, from an OrxFile and its
 * version character. Out appends little-endian floats and 16-bit integers, fixed-width text padded
 * with spaces, flag bytes taken from the file's trueByte and falseByte, and filler. When it is
 * given a list, it also records the offset at which each named record starts. OrxBytes writes the
 * records in a fixed order and adds, drops or reorders them by comparing the version character.
 * Digits sort before capital letters, so '2' to '9' come before 'A' to 'G'. SampleOrx fills a file
 * with values that differ from one another, and WriteBytes stores the bytes.
 */
#include "support/OrxWriter.h"

#include <cstring>
#include <fstream>

namespace orxtest {
namespace {

class Out {
public:
  // marks may be null; mark then records nothing.
  Out(const OrxFile& f, std::vector<Mark>* marks) : f_(f), marks_(marks) {}

  // The offset recorded is the current length, so it is where the record's first byte will go.
  void mark(const char* record, const char* section) {
    if (marks_) marks_->push_back({record, section, s.size()});
  }
  // The float's bits go out lowest byte first: 1.0f (0x3F800000) becomes 00 00 80 3F.
  void f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
  }
  // Two bytes, low byte first, from the value taken as a 16-bit integer: -1 becomes FF FF.
  void i16(int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    s.push_back(static_cast<char>(u & 0xFF));
    s.push_back(static_cast<char>(u >> 8));
  }
  void flag(bool b) { s.push_back(static_cast<char>(b ? f_.trueByte : f_.falseByte)); }
  // Cut to width or padded with spaces: "KM" at width 8 becomes "KM" and six spaces.
  void text(const std::string& t, std::size_t width) {
    std::string c = t.substr(0, width);
    c.resize(width, ' ');
    s += c;
  }
  void filler(std::size_t n, char c = 'z') { s.append(n, c); }
  void reals(const std::vector<float>& v) {
    for (float x : v) f32(x);
  }

  std::string s;

private:
  const OrxFile& f_;
  std::vector<Mark>* marks_;
};

}  // namespace

std::string OrxBytes(const OrxFile& f, std::vector<Mark>* marks) {
  Out o(f, marks);
  const char v = f.version;
  // True for the letter versions 'A' to 'G'.
  const bool after9 = v > '9';

  o.mark("tag", "CTAG    ");
  o.s += "VER";
  o.s.push_back(v);
  o.mark("second field", "IMDPT2  ");
  o.filler(4);
  o.mark("text block", "CLIENT  ");
  o.filler(135, 'c');
  o.text(f.xunit, 8);
  o.text(f.zunit, 8);

  o.mark("flag groups", "LWENT   ");
  o.flag(f.synth);
  o.flag(false);
  o.flag(f.notSurface);
  o.flag(false);
  o.flag(f.seaLevel);
  o.flag(false);

  o.mark("geometry", "LWENT   ");
  o.f32(f.aux1);
  o.filler(12);
  o.f32(f.field);
  o.f32(f.finc);
  // From 'B' on, the eight geometry values go in one block. Earlier versions write strikedir,
  // azimuth and fdec, and only 'A' (after9 inside this branch) adds the tie values.
  if (v >= 'B') {
    for (float x : {f.azimuth, f.tiedist, f.tieeast, f.tienorth, f.strikedir, f.basetie, f.gridrot, f.fdec}) o.f32(x);
    o.filler(8);
  } else {
    o.f32(f.strikedir);
    o.f32(f.azimuth);
    o.f32(f.fdec);
    o.filler(4);
    if (after9) {
      for (float x : {f.tieeast, f.tienorth, f.tiedist, f.basetie, f.gridrot}) o.f32(x);
      o.filler(4);
    }
  }
  o.mark("plot", "LWENT   ");
  // The plot record is filler only; its length is 118 for letter versions and 63 for digits.
  o.filler(after9 ? 118 : 63);
  o.mark("misfit", "LWENT   ");
  for (float x : {-1.0f, f.rms, -2.0f, f.rms2}) o.f32(x);
  o.mark("background", "LWENT   ");
  for (float x : {f.dbkg, f.bkgOut, f.bkgIn, f.bkgRemanence, f.bkgDecs, f.bkgDips}) o.f32(x);

  o.mark("body count", "LWENT   ");
  // nbodWritten, when set, replaces the real count, so the count on disk can disagree with the
  // bodies that follow.
  o.i16(f.nbodWritten.value_or(static_cast<int>(f.bodies.size())));
  // With no bodies, neither the body columns nor the vertices are written.
  if (!f.bodies.empty()) {
    o.mark("bodies", "LWENT   ");
    // From '9' on, the outer extent comes before the inner one; before '9' the two columns are
    // swapped.
    const bool newer = v >= '9';
    // Column by column: each field for all bodies before the next field.
    for (const Body& b : f.bodies) o.f32(b.dens);
    for (const Body& b : f.bodies) o.f32(newer ? b.xtentOut : b.xtentIn);
    for (const Body& b : f.bodies) o.f32(newer ? b.xtentIn : b.xtentOut);
    for (const Body& b : f.bodies) o.f32(b.remanence);
    for (const Body& b : f.bodies) o.f32(b.decs);
    for (const Body& b : f.bodies) o.f32(b.dips);
    for (const Body& b : f.bodies) o.i16(b.iv1);
    for (const Body& b : f.bodies) o.i16(b.iv2);
    for (const Body& b : f.bodies) o.i16(b.ilevl);
    for (const Body& b : f.bodies) o.flag(b.layer);
    o.mark("vertices", "LWENT   ");
    for (const Vertex& x : f.vertices) o.f32(x.x);
    for (const Vertex& x : f.vertices) o.f32(x.depth);
    for (const Vertex& x : f.vertices) o.i16(x.ipoint);
    for (const Vertex& x : f.vertices) o.flag(x.xfree);
    for (const Vertex& x : f.vertices) o.flag(x.zfree);
    for (const Body& b : f.bodies) o.flag(b.free);
  }

  o.mark("label count", "LWENT   ");
  o.i16(f.nlabWritten.value_or(static_cast<int>(f.labels.size())));
  if (!f.labels.empty()) {
    o.mark("labels", "LWENT   ");
    for (const Label& l : f.labels) o.text(l.text, 20);
    for (const Label& l : f.labels) o.f32(l.xarro);
    for (const Label& l : f.labels) o.f32(l.yarro);
    for (const Label& l : f.labels) o.f32(l.xclab);
    for (const Label& l : f.labels) o.f32(l.yclab);
    for (const Label& l : f.labels) o.f32(l.hilab);
    // From 'E' on, label widths follow, then a 16-bit 7 for each label.
    if (v >= 'E') {
      for (const Label& l : f.labels) o.f32(l.wdlab);
      for (std::size_t k = 0; k < f.labels.size(); ++k) o.i16(7);
    }
  }

  const int ns = static_cast<int>(f.data.size());
  o.mark("station count", "LWENT   ");
  // nstatWritten overrides the count taken from data; the columns below use their own lengths, so
  // stat's 9 entries can follow a count of 5.
  o.i16(f.nstatWritten.value_or(ns));
  if (v >= 'G') {
    o.mark("extra word", "LWENT   ");
    o.filler(4);
  }
  o.mark("positions", "LWENT   ");
  o.reals(f.stat);
  o.mark("observed", "LWENT   ");
  o.reals(f.data);
  o.mark("synthetic", "LWENT   ");
  o.reals(f.syn);
  o.mark("data type", "LWENT   ");
  o.text(f.code, 12);
  o.mark("topography", "LWENT   ");
  o.reals(f.topoDepth);
  o.mark("station depths", "LWENT   ");
  o.reals(f.statDepth);
  o.mark("regional points", "LWENT   ");
  for (float x : f.regx) o.f32(x);
  for (float x : f.regy) o.f32(x);
  o.mark("regional values", "LWENT   ");
  // '2' writes 800 bytes and '3' to '7' write 4000; later versions write 4 per station: 20 bytes
  // for the sample's 5.
  o.filler(v == '2' ? 800 : v <= '7' ? 4000 : 4 * static_cast<std::size_t>(ns));
  o.mark("regional kind", "LWENT   ");
  o.i16(f.nreg);

  // Versions '4' to '9' carry a map record and letter versions a pane record; '2' and '3' carry
  // neither.
  if (v >= '4' && v <= '9') {
    o.mark("map record", "LWENT   ");
    o.filler(8);
    o.i16(f.mapNX);
    o.i16(f.mapNY);
    for (float x : {f.mapXmin, f.mapYmin, f.mapXstep, f.mapYstep}) o.f32(x);
    o.i16(f.mapNXminor);
    o.i16(f.mapNYminor);
    o.filler(20);
    o.mark("model header rest", "LWENT   ");
    o.filler(30 + 24 + 24);
  } else if (after9) {
    o.mark("pane record", "LWENT   ");
    o.f32(f.paneXmin);
    o.filler(4);
    o.f32(f.sectYmin);
    o.f32(f.dataYmin);
    o.filler(12);
    o.f32(f.paneXstep);
    o.filler(4);
    o.f32(f.sectYstep);
    o.f32(f.dataYstep);
    o.filler(68);
    o.i16(f.paneNX);
    o.filler(2);
    o.i16(f.sectNY);
    o.i16(f.dataNY);
    o.filler(6);
    o.i16(f.paneNXminor);
    o.filler(2);
    o.i16(f.sectNYminor);
    o.i16(f.dataNYminor);
    o.filler(6);
  }
  // Only '5', '6' and '7' carry this block.
  if (v >= '5' && v <= '7') {
    o.mark("skipped block", "LWENT   ");
    o.filler(201);
  }
  if (v >= '6') {
    o.mark("eastings", "LWENT   ");
    o.reals(f.east);
    o.mark("northings", "LWENT   ");
    o.reals(f.north);
  }
  // Four 16-bit words, low 16 bits of each, then filler whose length they set: the sample's 2, 3,
  // 4, 5 gives 4*2 + 2*3 + 4 + 5 = 23 bytes.
  if (v >= 'A') {
    o.mark("extension", "LWENT   ");
    for (int n : f.ext) {
      o.s.push_back(static_cast<char>(n & 0xFF));
      o.s.push_back(static_cast<char>((n >> 8) & 0xFF));
    }
    o.filler(4 * static_cast<std::size_t>(f.ext[0]) + 2 * static_cast<std::size_t>(f.ext[1]) +
             static_cast<std::size_t>(f.ext[2]) + static_cast<std::size_t>(f.ext[3]));
  }
  if (v >= 'C') {
    o.mark("late block", "LWENT   ");
    o.filler(53);
  }
  if (v >= 'D') {
    o.mark("unit code", "LWENT   ");
    o.i16(f.unitCode);
    o.filler(10);
  }
  if (v >= 'F') {
    // From 'F' on, one flag byte for each mask entry.
    o.mark("mask", "LMASKF  ");
    for (bool m : f.mask) o.flag(m);
  }
  return o.s;
}

// A file whose fields have different values, so a reader that puts one field in another's place
// fails its comparison.
OrxFile SampleOrx(char v) {
  OrxFile f;
  f.version = v;
  f.xunit = "KM";
  f.zunit = "M";
  f.synth = true;
  f.notSurface = true;
  f.seaLevel = false;
  f.aux1 = 11.5f;
  f.field = 52000.0f;
  f.finc = 63.5f;
  f.azimuth = 35.0f;
  f.tiedist = 2.5f;
  f.tieeast = 5000.0f;
  f.tienorth = 7000.0f;
  f.strikedir = 125.0f;
  f.basetie = 3.5f;
  f.gridrot = 1.5f;
  f.fdec = -4.0f;
  f.rms = 0.75f;
  f.rms2 = 0.5f;
  f.dbkg = 2.5f;
  f.bkgOut = 900.0f;
  f.bkgIn = 800.0f;
  f.bkgDecs = 12.0f;
  f.bkgDips = 34.0f;

  // The same cut as in OrxBytes: from '9' on, remanence is stored as given.
  const bool newer = v >= '9';
  // Body 1: a rectangle of 4 vertices; body 2: a layer of 8 with property 0.
  Body b1;
  b1.dens = 0.25f;
  b1.xtentOut = 100.0f;
  b1.xtentIn = 50.0f;
  b1.decs = 5.0f;
  b1.dips = 45.0f;
  b1.iv1 = 1;
  b1.iv2 = 4;
  b1.free = true;
  Body b2;
  b2.dens = 0.0f;
  b2.xtentOut = 3.0f;
  b2.xtentIn = 4.0f;
  b2.remanence = 7.0f;  // property 0: read as stored in every version
  b2.decs = -5.0f;
  b2.dips = -45.0f;
  b2.iv1 = 5;
  b2.iv2 = 12;
  b2.layer = true;
  const float k1 = 0.4f, kb = 0.2f;
  // Before '9', body 1's remanence is stored as 0.4 times its density 0.25, that is 0.1, and the
  // background's as 0.2 times 2.5, that is 0.5.
  b1.remanence = newer ? k1 : k1 * b1.dens;
  f.bkgRemanence = newer ? kb : kb * f.dbkg;
  f.bodies = {b1, b2};
  const float xs[12] = {1, 2, 2, 1, 0, 6, 6e15f, 6e15f, -6e15f, -6e15f, 0.5f, 0.25f};
  const float ds[12] = {1, 1, 2, 2, 3, 3, 3, 9e15f, 9e15f, 3, 3.5f, 3.25f};
  for (int k = 0; k < 12; ++k) {
    Vertex x;
    x.x = xs[k];
    x.depth = ds[k];
    // Vertices are numbered 1 to 12 in order; vertex 3 is the one exception.
    x.ipoint = k + 1;
    // xfree is set for even k and zfree for every third k, starting at k = 0.
    x.xfree = k % 2 == 0;
    x.zfree = k % 3 == 0;
    f.vertices.push_back(x);
  }
  f.vertices[2].ipoint = 1;  // vertex 3 follows vertex 1

  Label l1{"DYKE", 1.5f, 1.5f, 2.0f, 0.5f, 0.2f, 1.25f};
  Label l2{"LAYER TOP ZONE", 3.0f, 3.0f, 3.5f, 2.5f, 0.1f, 2.0f};
  f.labels = {l1, l2};

  // Nine positions against five data values; the station count written is the length of data.
  f.stat = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 1e15f, 1e15f, -1e15f, -1e15f};
  f.data = {1.5f, 2.5f, 3.5f, 2.5f, 1.5f};
  f.syn = {1.25f, 2.25f, 3.25f, 2.25f, 1.25f};
  f.topoDepth = {-10.0f, -11.0f, -12.0f, -11.5f, -10.5f, -10.5f, 1e16f, 1e16f, -10.0f};
  f.statDepth = {-11.0f, -12.0f, -13.0f, -12.5f, -11.5f, -11.5f, 1e16f, 1e16f, -11.0f};
  f.east = {500.0f, 600.0f, 700.0f, 800.0f, 900.0f};
  f.north = {100.0f, 150.0f, 200.0f, 250.0f, 300.0f};
  f.code = "MAGN";
  for (int k = 0; k < 5; ++k) {
    f.regx[k] = static_cast<float>(k);
    f.regy[k] = static_cast<float>(10 + k);
  }
  f.nreg = 2;
  f.mapNX = 6;
  f.mapNY = 4;
  f.mapNXminor = 2;
  f.mapNYminor = 5;
  f.mapXmin = 400.0f;
  f.mapYmin = 50.0f;
  f.mapXstep = 100.0f;
  f.mapYstep = 75.0f;
  f.paneXmin = -1.0f;
  f.sectYmin = -40.0f;
  f.dataYmin = -5.0f;
  f.paneXstep = 1.0f;
  f.sectYstep = 10.0f;
  f.dataYstep = 2.5f;
  f.paneNX = 5;
  f.sectNY = 4;
  f.dataNY = 3;
  f.paneNXminor = 2;
  f.sectNYminor = 1;
  f.dataNYminor = 4;
  f.ext[0] = 2;
  f.ext[1] = 3;
  f.ext[2] = 4;
  f.ext[3] = 5;
  f.unitCode = 2;
  f.mask = {false, true, false, false, true};
  return f;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Opened in binary mode, so the bytes go out unchanged.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orxtest
