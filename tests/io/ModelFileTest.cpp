// The ASCII model file: the layout written, files written and read back to
// the same model, the reader's grammar (case, continuations, locks and free
// letters) and damaged files, which leave the working model as it was.
#include "io/ModelFile.h"
#include "app/FileCommands.h"

#include "kit/script/ScriptBackend.h"
#include "store/ProfileRecords.h"
#include "support/ProfileBuilder.h"
#include "support/ScriptFixture.h"
#include "support/TestFiles.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <limits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

// Files of the process may grow to BYTES at most while it lives, as on a
// full disk: writes beyond fail (the signal that would end the process is
// ignored meanwhile).
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit l = old_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

using testfiles::contents;
using testfiles::dataFile;

// A magnetic profile: body 1 (free property, remanence, vertices free in
// X, Z and both), a layer with a free property, and body 3 whose vertices
// are locked to body 1, to the layer and to body 3 itself.
Profile magneticProfile() {
  build::Body first = build::block({{100, 50}, {300, 50}, {300, -100}, {100, -100}}, 0.01f);
  first.propertyFree = true;
  first.rems = 0.5f;
  first.dips = 45;
  first.decs = -30;
  first.xtent1 = 200;
  first.xtent2 = 150;
  build::Body basement = build::layer({{-50, -300}, {500, -350}, {1200, -320}}, 0.002f);
  basement.propertyFree = true;
  Profile p = build::ProfileBuilder("MAG LINE 7", "Magnetics Data")
                  .stations({{0, 100}, {500, 110}, {1000, 105}})
                  .field(50000, 65, -3)
                  .background(0.001f)
                  .body(first)
                  .body(basement)
                  .body(build::block({{600, 0}, {800, 0}, {700, -150}}, -0.005f))
                  .build();
  Model& m = p.MODEL;
  m.BKGXTENT1 = 5000;
  m.BKGXTENT2 = 4000;
  m.BKGREMS = 0.1f;
  m.BKGDIPS = -20;
  m.BKGDECS = 12.5f;
  m.AUX1 = 1.5f;
  m.AUX2 = -2.25f;
  m.AUX3 = 3;
  m.AUX4 = 4;
  m.STRIKEDIR = 10;
  m.AZIMUTH = 100;
  m.LXFIX(1) = true;   // X
  m.LZFIX(2) = true;   // Z
  m.LXFIX(3) = true;   // both
  m.LZFIX(3) = true;
  m.LXFIX(5) = true;   // a layer vertex, X
  // Body 3 starts at model vertex 4 + 7 + 1 = 12.
  m.IPOINT(12) = 2;    // to body 1
  m.IPOINT(13) = 6;    // to the layer's second vertex
  m.IPOINT(14) = 12;   // to body 3's first vertex
  return p;
}

// Every field the model file carries, as text, for comparing two models.
std::string describe(const Model& m) {
  std::ostringstream o;
  o << "NBOD " << m.NBOD << " bkg " << m.DBKG << ' ' << m.BKGXTENT1 << ' ' << m.BKGXTENT2 << ' ' << m.BKGREMS << ' '
    << m.BKGDIPS << ' ' << m.BKGDECS << '\n';
  for (int b = 1; b <= m.NBOD; ++b) {
    o << "body " << b << ": " << m.IV1(b) << ".." << m.IV2(b) << " dens " << m.DENS(b) << " ext " << m.XTENT1(b)
      << ' ' << m.XTENT2(b) << " rem " << m.REMS(b) << ' ' << m.DIPS(b) << ' ' << m.DECS(b) << " layer "
      << bool(m.LAYER(b)) << " free " << bool(m.LVFIX(b)) << '\n';
    for (int v = m.IV1(b); v <= m.IV2(b); ++v)
      o << "  " << v << ": " << m.XVRT(v) << ' ' << m.ZVRT(v) << " lock " << m.IPOINT(v) << " free "
        << bool(m.LXFIX(v)) << bool(m.LZFIX(v)) << '\n';
  }
  return o.str();
}

class ModelFile : public ScriptTest {
protected:
  // Reads PATH into M: 0 when read, -1 when refused; SAID holds the
  // outcome's texts.
  int read(Model& m, const std::string& path) {
    const FileOutcome out = ReadModelFile(path, m);
    said = out.texts();
    return out.done() ? 0 : -1;
  }
  std::vector<std::string> said;
};

TEST_F(ModelFile, GravityModelIsWrittenInTheFileLayout) {
  Profile p = build::ProfileBuilder("LINE 1")
                  .stations({{0, 0}, {100, 0}})
                  .background(2.0f)
                  .field(0, 0, 2)
                  .body(build::block({{10, -5}, {20, -5}, {15, -20}}, 2.67f))
                  .layer({{-10, -30}, {110, -40}}, 2.9f)
                  .build();
  p.MODEL.BKGXTENT1 = 1000;
  p.MODEL.AUX1 = 1234567.0f;  // wide: AUX1 and AUX2 get two decimals
  p.MODEL.AUX3 = 0.0f;
  p.MODEL.AZIMUTH = 0.0f;
  p.MODEL.IPOINT(5) = 1;
  std::string path = (tempDir() / "GRAV.MDL").string();
  const FileOutcome out = WriteModelFile(path, p, p.MODEL);
  EXPECT_TRUE(out.done());
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(contents(path),
            "LINE 1              Gravity Data            2.\n"
            "     1234567.00      0.00     0.000     0.000  M         M       \n"
            "          0.000     0.000     0.000     0.000\n"
            "\n"
            "\n"
            "BODY: BACKGROUND  DENSITY:  2.000000E+00 \\\n"
            "  EXTENT-OUT:  1.000000E+03  EXTENT-IN:  0.000000E+00\n"
            "\n"
            "\n"
            "BODY:   1  DENSITY:  2.670000E+00 \\\n"
            "  EXTENT-OUT:  0.000000E+00  EXTENT-IN:  0.000000E+00\n"
            "\n"
            "VERTEX NO.:        X:              Z:      FREE:  LOCKED TO:\n"
            "-----------        --              --      -----  ----------\n"
            "VERT:    1    1.000000E+01   -5.000000E+00   N        1\n"
            "VERT:    2    2.000000E+01   -5.000000E+00   N        2\n"
            "VERT:    3    1.500000E+01   -2.000000E+01   N        3\n"
            "\n"
            "\n"
            "BODY:   2  DENSITY:  2.900000E+00 \\\n"
            "  EXTENT-OUT:  0.000000E+00  EXTENT-IN:  0.000000E+00  LAYER\n"
            "\n"
            "VERTEX NO.:        X:              Z:      FREE:  LOCKED TO:\n"
            "-----------        --              --      -----  ----------\n"
            "VERT:    4   -1.000000E+01   -3.000000E+01   N        4\n"
            "VERT:    5    1.100000E+02   -4.000000E+01   N        1\n");

  // Header numbers too wide for their fields give up decimals; those that
  // still do not fit stay words of their own.
  p.FDEC = 1.0e6f;
  p.MODEL.AUX3 = 1.0e20f;
  p.FIELD = 2.5e6f;
  ASSERT_TRUE(WriteModelFile(path, p, p.MODEL).done());
  const auto lines = testfiles::linesOf(contents(path));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "LINE 1              Gravity Data         *****");
  EXPECT_EQ(lines[1], "     1234567.00      0.00 *********     0.000  M         M       ");
  EXPECT_EQ(lines[2], "     2500000.00     0.000     0.000     0.000");
}

// Every number of the header at, just under and just over the width of its
// field, both signs, and not finite: the header lines keep each number in
// its own columns (each word of a line is one field), those that fit with a
// blank before them as they were always written, wider ones with fewer
// decimals, and the file still reads back as a model.
TEST_F(ModelFile, HeaderNumbersFillingTheirFieldsKeepTheirColumns) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float v;
    const char* fdec;  // line 1: F6.0 after the padded data type
    const char* aux;   // line 2: AUX1 to AUX4 in F10.3, the first after five blanks
  } cases[] = {
      {12345.5f, "12346.", "      12345.500 12345.500 12345.500 12345.500"},
      {99999.0f, "99999.", "      99999.000 99999.000 99999.000 99999.000"},
      {123456.0f, " *****", "     123456.000 123456.00 123456.00 123456.00"},
      {1234567.0f, " *****", "     1234567.00 1234567.0 1234567.0 1234567.0"},  // AUX1 and AUX2 get F10.2
      {-1234.5f, "-1234.", "      -1234.500 -1234.500 -1234.500 -1234.500"},
      {-12345.5f, " *****", "     -12345.500 -12345.50 -12345.50 -12345.50"},
      {-99999.0f, " *****", "     -99999.000 -99999.00 -99999.00 -99999.00"},
      {-123456.0f, " *****", "     -123456.00 -123456.0 -123456.0 -123456.0"},
      {nan, " *****", "      ********* ********* ********* *********"},
      {inf, " *****", "      ********* ********* ********* *********"},
      {-inf, " *****", "      ********* ********* ********* *********"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    Profile p = build::ProfileBuilder("LINE 1").stations({{0, 0}, {100, 0}}).build();
    Model& m = p.MODEL;
    p.FDEC = p.FIELD = p.FINC = m.STRIKEDIR = m.AZIMUTH = c.v;
    m.AUX1 = m.AUX2 = m.AUX3 = m.AUX4 = c.v;
    const std::string path = (tempDir() / "HEAD.MDL").string();
    ASSERT_TRUE(WriteModelFile(path, p, m).done());
    const auto lines = testfiles::linesOf(contents(path));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "LINE 1              Gravity Data        " + std::string(c.fdec));
    EXPECT_EQ(lines[1].substr(0, 45), c.aux);
    EXPECT_EQ(lines[2], c.aux);  // FIELD, FINC, STRIKEDIR and AZIMUTH in the same fields
    std::istringstream words(lines[1].substr(0, 45));
    int n = 0;
    for (std::string w; words >> w;) ++n;
    EXPECT_EQ(n, 4);
    Model back;
    EXPECT_EQ(read(back, path), 0);
  }
}

TEST_F(ModelFile, WrittenModelReadsBackToTheSameModel) {
  const Profile p = magneticProfile();
  std::string path = (tempDir() / "MAG.MDL").string();
  ASSERT_TRUE(WriteModelFile(path, p, p.MODEL).done());
  const std::string text = contents(path);
  EXPECT_NE(text.find("BODY: BACKGROUND    SUSCEPTIBILITY:  1.000000E-03 \\\n"
                      "  EXTENT-OUT:  5.000000E+03  EXTENT-IN:  4.000000E+03 \\\n"
                      "  K-RATIO:  1.000000E-01  INCLINATION: -2.000000E+01 \\\n"
                      "  DECLINATION:  1.250000E+01\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  DECLINATION: -3.000000E+01  FREE\n"), std::string::npos);
  EXPECT_NE(text.find("  DECLINATION:  0.000000E+00  FREE  LAYER\n"), std::string::npos);
  // Body 3's locks in file numbers: 2, 6 - 4 (the layer's shift does not
  // apply within it) and 12 - 4.
  EXPECT_NE(text.find("VERT:    8    6.000000E+02    0.000000E+00   N        2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("VERT:    9    8.000000E+02    0.000000E+00   N        6\n"), std::string::npos);
  EXPECT_NE(text.find("VERT:   10    7.000000E+02   -1.500000E+02   N        8\n"), std::string::npos);
  EXPECT_NE(text.find("VERT:    1    1.000000E+02    5.000000E+01   X        1\n"), std::string::npos);
  EXPECT_NE(text.find("VERT:    3    3.000000E+02   -1.000000E+02   B        3\n"), std::string::npos);

  // Read into a model that held something else (its topography stays).
  Profile other = build::ProfileBuilder().stations({{0, 7}, {10, 8}}).body(build::block({{1, 1}, {2, 2}, {3, 1}}, 2.67f)).build();
  Model& m = other.MODEL;
  ASSERT_EQ(read(m, path), 0);
  EXPECT_EQ(said, (std::vector<std::string>{"READ SUCCESSFUL WITH    3 BODIES AND   14 VERTICES."}));
  EXPECT_EQ(describe(m), describe(p.MODEL));
  EXPECT_EQ(m.NTOPO, 2);
  EXPECT_EQ(m.ZTOPO(1), 7.0f);
  EXPECT_GE(m.NVMAX, 14);  // capacities counted from the words
  EXPECT_GE(m.NBMAX, 3);
  EXPECT_EQ(m.XPIVOT(1), MISSING);  // no pivots
  EXPECT_TRUE(ModelRingsValid(m));

  // And written again, the same file.
  std::string again = (tempDir() / "AGAIN.MDL").string();
  ASSERT_TRUE(WriteModelFile(again, p, m).done());
  const auto body = [](const std::string& t) { return t.substr(t.find("\n\n")); };
  EXPECT_EQ(body(contents(again)), body(text));
}

TEST_F(ModelFile, KeywordsAndShortFormsInAnyCaseWithGluedBackslashes) {
  const std::string path = write("lower.mdl",
                                 "some title line\n"
                                 "body: bg dens: 2.5\\\n"
                                 "  out: 10 in: 20 k: 0.1 inc: 30 dec: 40 layer free\n"
                                 "body: 7 susceptibility: 1.5e-3 \\\n"
                                 "\tEXTENT1: 100 extent2: 50 k-ratio: 0.25 inclination: 60 declination: -10 free layer\n"
                                 "vertex no.: x: z:\n"
                                 "vert: 1 0 -10 free: b 1\n"
                                 "vert: 2 100 -20 z\n"
                                 "\n"
                                 "Body: 8 Density: 2.7 Comment words are skipped\n"
                                 "Vert: 3 10 -1 n\n"
                                 "VERT: 4 20 -1\r\n"
                                 "vert: 5 15 -9 3 x\n");
  Model m;
  ASSERT_EQ(read(m, path), 0);
  EXPECT_EQ(said, (std::vector<std::string>{"READ SUCCESSFUL WITH    2 BODIES AND    9 VERTICES."}));
  EXPECT_FLOAT_EQ(m.DBKG, 2.5f);
  EXPECT_FLOAT_EQ(m.BKGXTENT1, 10);
  EXPECT_FLOAT_EQ(m.BKGXTENT2, 20);
  EXPECT_FLOAT_EQ(m.BKGDECS, 40);
  EXPECT_FALSE(m.LVFIX(0));  // flags are ignored on the background
  ASSERT_EQ(m.NBOD, 2);
  EXPECT_FLOAT_EQ(m.DENS(1), 1.5e-3f);
  EXPECT_FLOAT_EQ(m.XTENT1(1), 100);
  EXPECT_FLOAT_EQ(m.XTENT2(1), 50);
  EXPECT_FLOAT_EQ(m.REMS(1), 0.25f);
  EXPECT_FLOAT_EQ(m.DIPS(1), 60);
  EXPECT_FLOAT_EQ(m.DECS(1), -10);
  EXPECT_TRUE(m.LAYER(1));
  EXPECT_TRUE(m.LVFIX(1));
  EXPECT_EQ(m.IV2(1), 6);  // two vertices and four closing vertices
  EXPECT_EQ(m.XVRT(3), 1.0e15f);
  EXPECT_EQ(m.ZVRT(3), -20.0f);
  EXPECT_EQ(m.ZVRT(4), -1.0e15f);
  EXPECT_EQ(m.XVRT(6), -1.0e15f);
  EXPECT_EQ(m.ZVRT(6), -10.0f);
  EXPECT_TRUE(m.LXFIX(1) && m.LZFIX(1));
  EXPECT_TRUE(!m.LXFIX(2) && m.LZFIX(2));
  EXPECT_FLOAT_EQ(m.DENS(2), 2.7f);
  EXPECT_EQ(m.IV1(2), 7);
  EXPECT_EQ(m.IV2(2), 9);
  EXPECT_EQ(m.IPOINT(9), 7);  // file vertex 3 is model vertex 7
  EXPECT_TRUE(m.LXFIX(9));    // the letter after the target: free and locked
}

TEST_F(ModelFile, LocksAndFreeLetters) {
  const std::string path = write("locks.MDL",
                                 "Comment: VERTICES, VERTEX, VERT (capacity 10)\n"
                                 "BODY: 1\n"
                                 "VERT: 1 0 0\n"
                                 "VERT: 2 10 0 FREE: X 1\n"     // locked after the letter: fixed, with a warning
                                 "VERT: 3 5 -5 2 B\n"           // the target first: free and locked
                                 "VERT: 4 1 -1 9\n"             // beyond the vertices read: unlocked
                                 "VERT: 5 2 -2 N 1 extra words\n"  // said once
                                 "VERT: 6 3 -3 1 Z more\n"
                                 "VERT: 7 4 -4 Q\n");           // no letter, no number: ignored
  Model m;
  ASSERT_EQ(read(m, path), 0);
  EXPECT_EQ(said, (std::vector<std::string>{
                            "VERTEX    2 OF BODY   1 MUST NOT BE FREE IF IT IS LOCKED.\nTHE FREE PARAMETERS HAVE BEEN FIXED.",
                            "EXTRA VERTEX INFORMATION DETECTED BEGINNING AT LINE:     7.\nIT WILL BE IGNORED.",
                            "READ SUCCESSFUL WITH 1 BODY AND    7 VERTICES."}));
  EXPECT_EQ(m.IPOINT(2), 1);
  EXPECT_FALSE(m.LXFIX(2));
  EXPECT_EQ(m.IPOINT(3), 2);
  EXPECT_TRUE(m.LXFIX(3) && m.LZFIX(3));
  EXPECT_EQ(m.IPOINT(4), 4);
  EXPECT_EQ(m.IPOINT(5), 1);
  EXPECT_EQ(m.IPOINT(6), 1);
  EXPECT_TRUE(m.LZFIX(6));
  EXPECT_EQ(m.IPOINT(7), 7);
}

TEST_F(ModelFile, FixtureFilesOfAnotherWriterRead) {
  Model m;
  ASSERT_EQ(read(m, dataFile("two_bodies.MDL")), 0);
  EXPECT_EQ(m.NBOD, 2);
  EXPECT_TRUE(ModelRingsValid(m));
  // Two body headers in a row: the second is skipped, its vertices are the first's.
  ASSERT_EQ(read(m, dataFile("skipped_header.MDL")), 0);
  EXPECT_EQ(m.NBOD, 1);
  EXPECT_EQ(m.IV2(1), 3);
}

// A damaged file shows its message and leaves the model exactly as it was.
TEST_F(ModelFile, DamagedFilesLeaveTheModelAsItWas) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "FILE HAS NO LENGTH:"},
      {"VERT: 1 0 0\n", "Unexpected vertex information encountered at line:     1"},
      {"BODY: BG\nBODY: BACKGROUND\n", "Multiple definition of background parameters\nencountered at line:     2"},
      {"BODY: X\n", "Read error with pattern: X                    at line:     1\n\n Read aborted."},
      {"BODY: 0\n", "Read error with pattern: 0                    at line:     1\n\n Read aborted."},
      {"BODY: 1 DENSITY: 2,67\nVERT: 1 0 0\n",
       "Read error with pattern: 2,67                 at line:     1\n\n Read aborted."},
      {"BODY: 1\nVERT: 0 0 0\n", "Read error with pattern: 0                    at line:     2\n\n Read aborted."},
      {"BODY: 1\nVERT: 99 0 0\n", "Read error with pattern: 99                   at line:     2\n\n Read aborted."},
      {"BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0 FREE:\n", "Premature end of vertex information on line:     3"},
      {"BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0 FREE: 7\n",
       "Read error with pattern: 7                    at line:     3\n\n Read aborted."},
      {"BODY: 1\nVERT: 1\n", "Premature end of vertex information on line:     2"},
      {"BODY: 1\nVERT: 1 0\n", "Premature end of vertex information on line:     2"},
      {"BODY: 1\nVERT: 1 0 abc\n", "Premature end of vertex information on line:     2"},
      {"BODY: 1\n", "Premature end of file at line:     2"},
      {"BODY: 1\n\n\n", "Premature end of file at line:     4"},
      {"BODY: 1 DENSITY: 2 \\\n", "Premature end of file at line:     2"},
      {"BODY: 1 DENSITY: 2 \\\n\nVERT: 1 0 0\n", "Illegal continuation character at line:     1"},
      {"BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\n", "BODY   1 HAS FEWER THAN 3 VERTICES.\n\n Read aborted."},
  };
  const Profile p = magneticProfile();
  for (const Case& c : cases) {
    Model m = p.MODEL;
    EXPECT_EQ(read(m, write("bad.MDL", c.text)), -1) << c.text;
    ASSERT_EQ(said.size(), 1u) << c.text;
    if (std::string(c.message) == "FILE HAS NO LENGTH:")
      EXPECT_EQ(said[0].rfind(c.message, 0), 0u);
    else
      EXPECT_EQ(said[0], c.message) << c.text;
    EXPECT_EQ(describe(m), describe(p.MODEL)) << c.text;
  }

  // A missing file.
  Model m = p.MODEL;
  EXPECT_EQ(read(m, (tempDir() / "none.MDL").string()), -1);
  EXPECT_EQ(said, (std::vector<std::string>{"FILE NOT FOUND: " + (tempDir() / "none.MDL").string()}));
}

// A file longer than the 2 GiB the reader's 32-bit counts take is refused
// for its size, which the message names, before it is opened; the model
// stays as it was. The files are a model followed by zeros that take no
// disk space.
TEST_F(ModelFile, AFileLongerThanTwoGiBIsRefusedForItsSize) {
  const Profile p = magneticProfile();
  for (long long size : {2147483648LL, 3000000000LL}) {
    SCOPED_TRACE(size);
    const std::string file = write("big.MDL", "BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 1\n");
    ASSERT_EQ(::truncate(file.c_str(), size), 0);
    Model m = p.MODEL;
    EXPECT_EQ(read(m, file), -1);
    EXPECT_EQ(said, (std::vector<std::string>{"CANNOT OPEN FILE: " + file + "\r\nFILE TOO LARGE: " +
                                              std::to_string(size) + " BYTES (AT MOST 2147483647)"}));
    EXPECT_EQ(describe(m), describe(p.MODEL));
  }
}

// Files that are no model files (no "BODY:" header line at all) are
// refused by name and leave the model as it was; a background alone is a
// valid empty model.
TEST_F(ModelFile, FilesWithoutAnyHeaderAreRefusedButABackgroundAloneIsAnEmptyModel) {
  std::string noise(600, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"listing.DAT", "  No. Profile Dist. Easting Northing Field\n    1  0.0 1000.0 2000.0 12.5\n"
                      "    2 10.0 1010.0 2000.0 12.7\n"},
      {"random.bin", noise},
      {"one.byte", "x"},
      {"vertices.MDL", "VERTEX NO.: X: Z:\n"},  // a word holding VERT, but no line of a model
  };
  const Profile p = magneticProfile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = p.MODEL;
    const std::string file = write(c.name, c.text);
    EXPECT_EQ(read(m, file), -1);
    EXPECT_EQ(said, (std::vector<std::string>{"NO \"BODY:\" HEADER LINE FOUND IN FILE: " + file}));
    EXPECT_EQ(describe(m), describe(p.MODEL));
  }

  Model m = p.MODEL;
  ASSERT_EQ(read(m, write("bg.MDL", "title\nBODY: BACKGROUND DENSITY: 2.5\n")), 0);
  EXPECT_EQ(said, (std::vector<std::string>{"READ SUCCESSFUL WITH    0 BODIES AND    0 VERTICES."}));
  EXPECT_EQ(m.NBOD, 0);
  EXPECT_FLOAT_EQ(m.DBKG, 2.5f);
}

// The export is written beside its target and renamed over it only when
// complete: a disk that fills up (a file-size limit here) or a folder that
// cannot be written leaves the old file byte for byte, and the message
// names the file.
TEST_F(ModelFile, AFailedWriteKeepsTheOldFileAndNamesIt) {
  const Profile p = magneticProfile();
  const std::string file = write("old.MDL", "the old model\n");
  {
    FileSizeLimit limit(256);
    const FileOutcome out = WriteModelFile(file, p, p.MODEL);
    EXPECT_TRUE(out.failed());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text.rfind("Write error at line: ", 0), 0u) << out.messages[0].text;
    EXPECT_EQ(out.messages[0].text.substr(out.messages[0].text.size() - file.size()), file);
  }
  EXPECT_EQ(contents(file), "the old model\n");
  EXPECT_EQ(testfiles::namesIn(tempDir()).size(), 1u);  // no temporary file left beside it

  const std::string nowhere = (tempDir() / "no-such-folder" / "x.MDL").string();
  EXPECT_EQ(WriteModelFile(nowhere, p, p.MODEL).texts(), (std::vector<std::string>{"Cannot open file" + nowhere + "."}));

  // Complete, it replaces the old file.
  ASSERT_TRUE(WriteModelFile(file, p, p.MODEL).done());
  EXPECT_EQ(contents(file).rfind("MAG LINE 7", 0), 0u);
}

// A value the file would hold that is no finite number (a damaged database
// or ORX file, say) would be written as a word the reader refuses: the model
// is not written at all, an existing file stays as it was, and the message
// names the profile, the body or background and the value. Values the file
// does not hold (a gravity body's remanence, a layer's closing vertices, the
// header numbers) do not stop it.
TEST_F(ModelFile, AModelHoldingAValueThatIsNoFiniteNumberIsNotWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::string old = write("old.MDL", "the old model\n");
  const std::string fresh = (tempDir() / "new.MDL").string();
  const std::string tail = " is not a finite number.\nNo model file was written.";
  const struct {
    const char* where;
    std::function<void(Model&)> damage;
  } cases[] = {
      {"background: SUSCEPTIBILITY", [=](Model& m) { m.DBKG = nan; }},
      {"background: DECLINATION", [=](Model& m) { m.BKGDECS = -inf; }},
      {"body 2: SUSCEPTIBILITY", [=](Model& m) { m.DENS(2) = inf; }},
      {"body 1: EXTENT-IN", [=](Model& m) { m.XTENT2(1) = nan; }},
      {"body 2: X of vertex 5", [=](Model& m) { m.XVRT(5) = nan; }},
      // Body 3 follows the layer, whose four closing vertices the file leaves out.
      {"body 3: Z of vertex 9", [=](Model& m) { m.ZVRT(13) = inf; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Profile p = magneticProfile();
    c.damage(p.MODEL);
    const std::string message = "Model of profile MAG LINE 7, " + std::string(c.where) + tail;
    const FileOutcome out = WriteModelFile(old, p, p.MODEL);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.texts(), std::vector<std::string>{message});
    EXPECT_EQ(WriteModelFile(fresh, p, p.MODEL).texts(), std::vector<std::string>{message});
    EXPECT_EQ(contents(old), "the old model\n");
    EXPECT_EQ(testfiles::namesIn(tempDir()).size(), 1u);  // neither the new file nor a temporary one
  }

  // A gravity model names its density; what it does not write passes.
  Profile g = build::ProfileBuilder("LINE 1")
                  .stations({{0, 0}, {100, 0}})
                  .body(build::block({{10, -5}, {20, -5}, {15, -20}}, 2.67f))
                  .layer({{-10, -30}, {110, -40}}, 2.9f)
                  .build();
  g.MODEL.DENS(1) = inf;
  EXPECT_EQ(WriteModelFile(fresh, g, g.MODEL).texts(),
            std::vector<std::string>{"Model of profile LINE 1, body 1: DENSITY" + tail});
  g.MODEL.DENS(1) = 2.67f;
  g.MODEL.REMS(1) = g.MODEL.BKGDIPS = nan;
  g.MODEL.XVRT(g.MODEL.IV2(2)) = inf;  // a closing vertex of the layer
  g.MODEL.AUX3 = inf;
  ASSERT_TRUE(WriteModelFile(fresh, g, g.MODEL).done());
  Model back;
  EXPECT_EQ(read(back, fresh), 0) << said.at(0);
}

TEST_F(ModelFile, TheFileIsChosenWhenThePathIsBlank) {
  const std::string path = write("chosen.MDL", "BODY: 1\nVERT: 1 0 0\nVERT: 2 1 0\nVERT: 3 1 -1\n");
  Model m;
  std::string given;
  int status = 99;
  script->answerFile(path);
  script->answerBox(1);
  MODAIO(EmptyProfile(), m, "R", given, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(given, path);
  ASSERT_EQ(script->selections.size(), 1u);
  EXPECT_EQ(script->selections[0].flags, 42);
  EXPECT_EQ(script->selections[0].title, "ORVAN/Korveld ASCII Model File");
  EXPECT_EQ(script->selections[0].filters.at(0).patterns, std::vector<std::string>{"*.MDL"});

  // Cancel: nothing, no message.
  script->boxes.clear();
  script->cancelFile();
  given.clear();
  MODAIO(EmptyProfile(), m, "W", given, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(script->selections.at(1).flags, 47);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(m.NBOD, 1);
}

TEST(LayerVertexShift, FourPerLayerBeforeTheVertexBody) {
  const Profile p = magneticProfile();  // body 1: 1..4, layer: 5..11, body 3: 12..14
  EXPECT_EQ(LayerVertexShift(p.MODEL, 1), 0);
  EXPECT_EQ(LayerVertexShift(p.MODEL, 11), 0);
  EXPECT_EQ(LayerVertexShift(p.MODEL, 12), 4);
  EXPECT_EQ(LayerVertexShift(p.MODEL, 14), 4);
  EXPECT_EQ(LayerVertexShift(p.MODEL, 15), 0);  // no body
}

}  // namespace
