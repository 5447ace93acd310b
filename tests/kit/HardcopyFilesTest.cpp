// The DXF, CGM and WMF hard-copy drivers, driven through the kit routines and
// checked with independent readers: DXF read back by ezdxf, WMF converted to
// SVG by libwmf's wmf2svg (and its records walked here), CGM walked element
// by element here.
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testfiles::writeFile;
using testfiles::contents;

// A path quoted for the shell.
std::string quoted(const fs::path& p) {
  std::string s = "'";
  for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

// Exit status of a shell command (-1 when it did not end normally).
int run(const std::string& command) {
  const int rc = std::system(command.c_str());
  return (rc != -1 && (rc & 0x7F) == 0) ? (rc >> 8) & 0xFF : -1;
}

// A python interpreter that has ezdxf (the Debian package installs it for the
// system's python), or empty.
std::string pythonWithEzdxf() {
  for (const char* py : {"/usr/bin/python3", "python3"})
    if (run(std::string(py) + " -c 'import ezdxf' >/dev/null 2>&1") == 0) return py;
  return {};
}

// WMF converted to SVG by libwmf's wmf2svg in DIR. SKIP says why the
// conversion cannot run on this machine (empty when it ran); RC is its exit
// status, ERRORS what it wrote to stderr.
struct WmfAsSvg {
  std::string skip;
  int rc = 0;
  std::string errors, svg;
};

WmfAsSvg wmfAsSvg(const fs::path& wmf, const fs::path& dir, const std::string& name) {
  WmfAsSvg c;
  if (run("command -v wmf2svg >/dev/null 2>&1") != 0) {
    c.skip = "wmf2svg (Debian package libwmf-bin) is not installed";
    return c;
  }
  const fs::path svg = dir / name, err = dir / "wmf.err";
  c.rc = run("wmf2svg -o " + quoted(svg) + " " + quoted(wmf) + " 2>" + quoted(err));
  c.errors = contents(err);
  if (c.errors.find("failed to load *any* font") != std::string::npos)
    c.skip = "wmf2svg finds no fonts (Debian package fonts-urw-base35)";
  c.svg = contents(svg);
  return c;
}

using testfiles::namesIn;

// The concave polygon of the picture (user units = page units): a 2 x 2
// square with a notch, listed from the notch's corner so that a fan from the
// first vertex would cover the notch.
const float kPolyX[] = {3, 2, 3, 1, 1};
const float kPolyY[] = {5, 6, 7, 7, 5};
constexpr double kPolyArea = 3.0;

bool insidePoly(double x, double y) {
  bool in = false;
  for (int i = 0, j = 4; i < 5; j = i++)
    if ((kPolyY[i] > y) != (kPolyY[j] > y) &&
        x < (kPolyX[j] - kPolyX[i]) * (y - kPolyY[i]) / (kPolyY[j] - kPolyY[i]) + kPolyX[i])
      in = !in;
  return in;
}

const char kText[] = "Korveld 2D";
// UTF-8: rho, superscript three (Latin-1), euro sign (Windows-1252 only).
const char kSpecialText[] = "Dichte \xcf\x81 g/cm\xc2\xb3 \xe2\x82\xac";

// Draws the test picture into the running hard copy (user units 0..10 x
// 0..8 on the 10 x 8 page): a red three-point line 0.5 mm wide, a blue
// rectangle, the green concave polygon, a black serif text centred at 30
// degrees, a left-aligned text with characters beyond ASCII, a magenta circle
// drawn in exclusive-or mode, and a 3 x 2 colour raster of three runs.
void drawPicture() {
  IGrColourN(12);
  KitLineStyle(5, 0);
  KitMoveTo(1, 1);
  KitLineTo(4, 1);
  KitLineTo(4, 3);
  IGrColourN(9);
  IGrTrapezium(5, 1, 7, 2, 0, 0);
  IGrColourN(10);
  KitPolygonFill(kPolyX, kPolyY, 5);
  IGrColourN(0);
  WGrTextFont(102, 1, 0.013f, 0.04f);
  KitTextSettings(1, 30);
  KitStrokeText(5, 5, kText);
  WGrTextFont(103, 1, 0.013f, 0.04f);
  KitTextSettings(0, 0);
  KitStrokeText(1, 4, kSpecialText);
  IGrColourN(13);
  KitPlotMode("E");
  IGrCircle(8, 6, 0.5f);
  KitPlotMode("N");
  KitPgNewGraph(0, 0, 3, 2, 0);
  KitPgPlotFractions(0.6f, 0.8f, 0.9f, 0.9f);  // x 6..9, y 6.4..7.2
  const int cells[] = {12, 12, 9, -1, 10, 10};
  KitPgBars(cells, 3, 2);
}

// The clip of the clipped picture, 2..8 x 2..6 in page units, less half a
// line of 0.2 mm on every side: where its figures show.
constexpr double kIn = 0.1 / 25.4;
constexpr double kX0 = 2 + kIn, kY0 = 2 + kIn, kX1 = 8 - kIn, kY1 = 6 - kIn;

// Draws figures clipped to 2..8 x 2..6 (user units = page units): red lines
// across, out and back in, outside and inside; a green rectangle polygon
// across the left edge; a blue rectangle across the top right corner; a
// cyan U whose arms leave by the top edge; magenta circles inside, outside and across the left edge; texts anchored
// inside and outside. Then, not clipped, a yellow frame along the clip's edge.
void drawClippedPicture() {
  KitClipRect(2, 2, 8, 6);
  IGrColourN(12);
  KitMoveTo(0, 4);
  KitLineTo(10, 4);
  KitMoveTo(3, 3);
  KitLineTo(3, 7);
  KitLineTo(5, 7);
  KitLineTo(5, 3);
  KitMoveTo(0, 7);
  KitLineTo(10, 7.5f);
  KitMoveTo(4, 3);
  KitLineTo(6, 3);
  IGrColourN(10);
  const float px[] = {0, 4, 4, 0}, py[] = {3, 3, 5, 5};
  KitPolygonFill(px, py, 4);
  IGrColourN(9);
  IGrTrapezium(7, 5, 9, 7, 0, 0);
  IGrColourN(11);  // a U whose arms leave by the top edge: two parts, one polygon
  const float ux[] = {5, 7.5f, 7.5f, 7, 7, 5.5f, 5.5f, 5}, uy[] = {4.5f, 4.5f, 7, 7, 5, 5, 7, 7};
  KitPolygonFill(ux, uy, 8);
  IGrColourN(13);
  IGrCircle(5, 4, 0.5f);
  IGrCircle(9, 7, 0.5f);
  IGrCircle(2, 4.5f, 1);
  IGrColourN(0);
  WGrTextFont(103, 1, 0.013f, 0.04f);
  KitTextSettings(0, 0);
  KitStrokeText(4, 4.5f, "inside");
  KitStrokeText(9, 1, "outside");
  KitClipOff();
  IGrColourN(14);
  KitMoveTo(2, 2);
  KitLineTo(8, 2);
  KitLineTo(8, 6);
  KitLineTo(2, 6);
  KitLineTo(2, 2);
}

class HardcopyFiles : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
  }
  // Exports through DRIVER into NAME in the temp folder what DRAW draws.
  template <class Draw>
  fs::path exportFile(int driver, const std::string& name, Draw draw) {
    const fs::path path = tempDir() / name;
    const int before = kit::state().errorCount;
    KitHardcopyDriver(1, driver);
    KitHardCopy(path.string());
    draw();
    KitHardCopy("S");
    EXPECT_EQ(kit::state().errorCount, before) << kit::state().lastError;
    return path;
  }
  fs::path exportPicture(int driver, const std::string& name) { return exportFile(driver, name, drawPicture); }
};

// ---------------------------------------------------------------------------
// DXF

// Prints what ezdxf reads, one entity a line: the type, the colour index and
// numbers; a text's style and string follow a tab.
const char kDxfReader[] = R"(import sys, ezdxf
sys.stdout.reconfigure(encoding="utf-8")
doc = ezdxf.readfile(sys.argv[1])
ext = doc.header.get("$EXTMAX")
print("HEAD", doc.dxfversion, len(doc.audit().errors), ext[0], ext[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == "POLYLINE":
        pts = [c for v in e.vertices for c in tuple(v.dxf.location)[:2]]
        print(t, e.dxf.color, e.dxf.default_start_width, *pts)
    elif t == "SOLID":
        print(t, e.dxf.color, *[c for a in ("vtx0", "vtx1", "vtx2", "vtx3") for c in tuple(e.dxf.get(a))[:2]])
    elif t == "TEXT":
        a = e.dxf.get("align_point", e.dxf.insert)
        print(t, e.dxf.color, e.dxf.height, e.dxf.rotation, e.dxf.halign, a[0], a[1], e.dxf.width, end="\t")
        print(e.dxf.style + "\t" + e.dxf.text)
    elif t == "CIRCLE":
        print(t, e.dxf.color, e.dxf.center[0], e.dxf.center[1], e.dxf.radius)
    else:
        print(t, 0)
)";

struct DxfEntity {
  std::string type;
  int colour = 0;
  std::vector<double> v;
  std::string style, text;
};

double triangleArea(const std::vector<double>& v) {
  return std::fabs((v[2] - v[0]) * (v[5] - v[1]) - (v[4] - v[0]) * (v[3] - v[1])) / 2;
}

// What ezdxf reads of a DXF file.
struct DxfRead {
  std::string version;
  int auditErrors = -1;
  double extX = 0, extY = 0;
  std::vector<DxfEntity> all;
  std::map<std::string, int> count;
};

// Reads DXF with ezdxf run by PY (scratch files in DIR); false and WHY when it fails.
bool readDxf(const std::string& py, const fs::path& dxf, const fs::path& dir, DxfRead& r, std::string& why) {
  const fs::path script = dir / "read_dxf.py", out = dir / "dxf.txt", err = dir / "dxf.err";
  writeFile(script, kDxfReader);
  if (run(py + " " + quoted(script) + " " + quoted(dxf) + " >" + quoted(out) + " 2>" + quoted(err)) != 0)
    return why = contents(err), false;
  std::istringstream lines(contents(out));
  std::string line;
  while (std::getline(lines, line)) {
    const auto tab = line.find('\t');
    std::istringstream in(line.substr(0, tab));
    DxfEntity e;
    in >> e.type;
    if (e.type == "HEAD") {
      in >> r.version >> r.auditErrors >> r.extX >> r.extY;
      continue;
    }
    in >> e.colour;
    for (double x; in >> x;) e.v.push_back(x);
    if (tab != std::string::npos) {
      const std::string rest = line.substr(tab + 1);
      e.style = rest.substr(0, rest.find('\t'));
      e.text = rest.substr(rest.find('\t') + 1);
    }
    ++r.count[e.type];
    r.all.push_back(e);
  }
  return true;
}

TEST_F(HardcopyFiles, DxfReadsBackWithEzdxf) {
  const std::string py = pythonWithEzdxf();
  if (py.empty()) GTEST_SKIP() << "python3 with ezdxf (Debian package python3-ezdxf) is not installed";
  const fs::path dxf = exportPicture(8, "picture.dxf");
  DxfRead r;
  std::string why;
  ASSERT_TRUE(readDxf(py, dxf, tempDir(), r, why)) << why;
  const std::string& version = r.version;
  const int auditErrors = r.auditErrors;
  const double extX = r.extX, extY = r.extY;
  const std::vector<DxfEntity>& all = r.all;
  std::map<std::string, int>& count = r.count;
  EXPECT_EQ(version, "AC1009");
  EXPECT_EQ(auditErrors, 0);
  EXPECT_DOUBLE_EQ(extX, 10);
  EXPECT_DOUBLE_EQ(extY, 8);
  // 1 line; 6 SOLIDs: the rectangle, 2 triangles of the polygon, 3 raster
  // runs; 2 texts; 1 circle.
  EXPECT_EQ(all.size(), 10u);
  EXPECT_EQ(count["POLYLINE"], 1);
  EXPECT_EQ(count["SOLID"], 6);
  EXPECT_EQ(count["TEXT"], 2);
  EXPECT_EQ(count["CIRCLE"], 1);

  double polyArea = 0;
  bool rectSeen = false, redRunSeen = false;
  for (const DxfEntity& e : all) {
    SCOPED_TRACE(e.type + " colour " + std::to_string(e.colour));
    if (e.type == "POLYLINE") {
      EXPECT_EQ(e.colour, 1);  // red
      ASSERT_EQ(e.v.size(), 7u);
      EXPECT_NEAR(e.v[0], 0.5 / 25.4, 1e-6);  // 0.5 mm, a drawing unit being an inch
      const double xy[] = {1, 1, 4, 1, 4, 3};
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(e.v[static_cast<std::size_t>(i) + 1], xy[i], 1e-6) << i;
    } else if (e.type == "SOLID" && e.colour == 5 && e.v[1] < 3) {  // the blue rectangle: corners in order 1 2 4 3
      const std::vector<double> want = {5, 1, 7, 1, 5, 2, 7, 2};
      for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(e.v[i], want[i], 1e-6) << i;
      rectSeen = true;
    } else if (e.type == "SOLID" && e.colour == 3 && e.v[0] < 5) {  // green, the polygon's triangles
      EXPECT_EQ(e.v[4], e.v[6]);  // a triangle repeats its third corner
      EXPECT_EQ(e.v[5], e.v[7]);
      polyArea += triangleArea(e.v);
      EXPECT_TRUE(insidePoly((e.v[0] + e.v[2] + e.v[4]) / 3, (e.v[1] + e.v[3] + e.v[5]) / 3));
    } else if (e.type == "SOLID" && e.colour == 1) {  // the two red cells in one run
      const std::vector<double> want = {6, 6.4, 8, 6.4, 6, 6.8, 8, 6.8};
      for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(e.v[i], want[i], 1e-6) << i;
      redRunSeen = true;
    } else if (e.type == "TEXT" && e.style == "SERIF") {
      EXPECT_EQ(e.text, kText);
      EXPECT_EQ(e.colour, 7);  // black: the index that prints black on paper
      const std::vector<double> want = {0.32, 30, 1, 5, 5};  // height 0.04 x 8, angle, centred at (5, 5)
      for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(e.v[i], want[i], 1e-6) << i;
      EXPECT_NEAR(e.v[5], 0.013 * 10 / 0.32 / 0.44, 1e-3);  // condensed to the font's width
    } else if (e.type == "TEXT") {
      // Windows-1252 characters stay characters; others take the \U+ form.
      EXPECT_EQ(e.text, "Dichte \\U+03C1 g/cm\xc2\xb3 \xe2\x82\xac");
      EXPECT_EQ(e.style, "STANDARD");
      EXPECT_NEAR(e.v[3], 1, 1e-6);
      EXPECT_NEAR(e.v[4], 4, 1e-6);
    } else if (e.type == "CIRCLE") {
      EXPECT_EQ(e.colour, 6);  // magenta, drawn although it was exclusive-or
      const std::vector<double> want = {8, 6, 0.5};
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e.v[i], want[i], 1e-6) << i;
    }
  }
  EXPECT_TRUE(rectSeen);
  EXPECT_TRUE(redRunSeen);
  EXPECT_NEAR(polyArea, kPolyArea, 1e-9);
}

TEST_F(HardcopyFiles, DxfCutsClippedFiguresToTheirClip) {
  const std::string py = pythonWithEzdxf();
  if (py.empty()) GTEST_SKIP() << "python3 with ezdxf (Debian package python3-ezdxf) is not installed";
  DxfRead r;
  std::string why;
  ASSERT_TRUE(readDxf(py, exportFile(8, "clipped.dxf", drawClippedPicture), tempDir(), r, why)) << why;
  EXPECT_EQ(r.auditErrors, 0);
  auto inside = [](double x, double y) {
    return x >= kX0 - 1e-6 && x <= kX1 + 1e-6 && y >= kY0 - 1e-6 && y <= kY1 + 1e-6;
  };
  const std::vector<double> frame = {0, 2, 2, 8, 2, 8, 6, 2, 6, 2, 2};
  std::vector<std::vector<double>> red;
  int frames = 0, arcs = 0, circles = 0, blue = 0;
  double greenArea = 0, uArea = 0;
  std::vector<std::string> texts;
  for (const DxfEntity& e : r.all) {
    SCOPED_TRACE(e.type + " colour " + std::to_string(e.colour));
    std::vector<double> xy;  // the entity's points
    if (e.type == "POLYLINE") {
      if (e.v.size() == frame.size()) {
        bool same = true;
        for (std::size_t i = 1; i < frame.size(); ++i) same = same && std::fabs(e.v[i] - frame[i]) < 1e-6;
        if (same) {
          ++frames;  // not clipped: whole, on the clip's edge
          continue;
        }
      }
      xy.assign(e.v.begin() + 1, e.v.end());
      if (e.colour == 1) red.push_back(xy);
      if (e.colour == 6) {
        ++arcs;
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) EXPECT_NEAR(std::hypot(xy[i] - 2, xy[i + 1] - 4.5), 1, 1e-3);
      }
    } else if (e.type == "SOLID") {
      xy = e.v;
      if (e.colour == 3) greenArea += triangleArea(e.v);
      if (e.colour == 4) uArea += triangleArea(e.v);
      if (e.colour == 5) {
        ++blue;
        const std::vector<double> want = {7, 5, kX1, 5, 7, kY1, kX1, kY1};
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(e.v[i], want[i], 1e-6) << i;
      }
    } else if (e.type == "TEXT") {
      xy = {e.v[3], e.v[4]};
      texts.push_back(e.text);
    } else if (e.type == "CIRCLE") {
      ++circles;
      xy = {e.v[0] - e.v[2], e.v[1] - e.v[2], e.v[0] + e.v[2], e.v[1] + e.v[2]};
      EXPECT_NEAR(e.v[0], 5, 1e-6);
      EXPECT_NEAR(e.v[1], 4, 1e-6);
    }
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) EXPECT_TRUE(inside(xy[i], xy[i + 1])) << xy[i] << " " << xy[i + 1];
  }
  EXPECT_EQ(frames, 1);
  // The line across, the two stays of the one that leaves and comes back,
  // the one inside; nothing of the one outside.
  ASSERT_EQ(red.size(), 4u);
  const std::vector<std::vector<double>> wantRed = {{kX0, 4, kX1, 4}, {3, 3, 3, kY1}, {5, kY1, 5, 3}, {4, 3, 6, 3}};
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(red[k].size(), 4u) << k;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(red[k][i], wantRed[k][i], 1e-6) << k << " " << i;
  }
  EXPECT_NEAR(greenArea, (4 - kX0) * 2, 1e-5);  // corners to six decimals
  EXPECT_NEAR(uArea, 2.5 * 0.5 + 2 * 0.5 * (kY1 - 5), 1e-5);  // the seam along the edge adds nothing
  EXPECT_EQ(blue, 1);
  EXPECT_EQ(circles, 1);  // the one inside whole, the one outside gone
  EXPECT_GE(arcs, 1);     // the one across as the arcs inside
  EXPECT_EQ(texts, std::vector<std::string>{"inside"});
}

// ---------------------------------------------------------------------------
// WMF

std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t le32(const std::string& b, std::size_t at) {
  return le16(b, at) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}

struct WmfRecord {
  std::uint32_t size = 0;
  std::uint16_t function = 0;
  std::size_t at = 0;  // offset of the parameters
};

TEST_F(HardcopyFiles, WmfRecordsAddUpAndWmf2svgConvertsIt) {
  const fs::path wmf = exportPicture(11, "picture.wmf");
  const std::string b = contents(wmf);
  ASSERT_GE(b.size(), 40u);
  // Placeable header: key, bounding box 10 x 8 inches at 1000 units an inch, checksum.
  EXPECT_EQ(le32(b, 0), 0x9AC6CDD7u);
  EXPECT_EQ(le16(b, 10), 10000);
  EXPECT_EQ(le16(b, 12), 8000);
  EXPECT_EQ(le16(b, 14), 1000);
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= le16(b, i);
  EXPECT_EQ(le16(b, 20), sum);
  // Header: size in words, objects, largest record; records to the end.
  EXPECT_EQ(le16(b, 22 + 2), 9);
  EXPECT_EQ(22 + 2 * static_cast<std::size_t>(le32(b, 22 + 6)), b.size());
  std::vector<WmfRecord> recs;
  std::uint32_t largest = 0;
  for (std::size_t at = 40; at < b.size();) {
    ASSERT_LE(at + 6, b.size());
    WmfRecord r{le32(b, at), le16(b, at + 4), at + 6};
    ASSERT_GE(r.size, 3u);
    ASSERT_LE(at + 2 * static_cast<std::size_t>(r.size), b.size());
    largest = std::max(largest, r.size);
    recs.push_back(r);
    at += 2 * static_cast<std::size_t>(r.size);
  }
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.back().function, 0);
  EXPECT_EQ(recs.back().size, 3u);
  EXPECT_EQ(le32(b, 22 + 12), largest);
  // The object table as a player fills it: the lowest free slot for each new
  // object; selects and deletes name live objects, and the count in the
  // header is the most that live at once.
  std::vector<bool> slots;
  int live = 0, peak = 0;
  std::vector<int> polyline;
  for (const WmfRecord& r : recs) {
    if (r.function == 0x02FA || r.function == 0x02FB || r.function == 0x02FC) {
      std::size_t i = 0;
      while (i < slots.size() && slots[i]) ++i;
      if (i == slots.size()) slots.push_back(false);
      slots[i] = true;
      peak = std::max(peak, ++live);
    } else if (r.function == 0x012D || r.function == 0x01F0) {
      const std::size_t i = le16(b, r.at);
      ASSERT_TRUE(i < slots.size() && slots[i]) << "object " << i;
      if (r.function == 0x01F0) {
        slots[i] = false;
        --live;
      }
    } else if (r.function == 0x0325) {
      const int n = le16(b, r.at);
      ASSERT_EQ(r.size, 3u + 1 + 2 * static_cast<std::uint32_t>(n));
      for (int k = 0; k < 2 * n; ++k) polyline.push_back(static_cast<std::int16_t>(le16(b, r.at + 2 + 2 * static_cast<std::size_t>(k))));
    }
  }
  EXPECT_EQ(le16(b, 22 + 10), peak);
  EXPECT_LE(peak, 4);  // objects are deleted as they are replaced
  // Logical units: 1000 a drawing unit, y downwards from the top.
  EXPECT_EQ(polyline, (std::vector<int>{1000, 7000, 4000, 7000, 4000, 5000}));

  const WmfAsSvg c = wmfAsSvg(wmf, tempDir(), "picture.svg");
  if (!c.skip.empty()) GTEST_SKIP() << c.skip;
  ASSERT_EQ(c.rc, 0) << c.errors;
  EXPECT_EQ(c.errors.find("ERROR"), std::string::npos) << c.errors;
  const std::string& s = c.svg;
  // wmf2svg fits the drawing into the picture's size, so compare shapes: the
  // line runs 3 units right and 2 up, the blue rectangle is 2 x 1.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(s, m, std::regex(R"re(<polyline points="([^"]*)")re"))) << s;
  std::vector<double> pts;
  {
    std::string list = m[1].str();
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    for (double v; in >> v;) pts.push_back(v);
  }
  ASSERT_EQ(pts.size(), 6u) << m[1].str();
  ASSERT_TRUE(std::regex_search(s, m, std::regex(R"re(<rect x="[^"]*" y="[^"]*" width="([^"]*)" height="([^"]*)"[^>]*style="[^"]*fill:blue)re")))
      << s;
  const double unitX = std::stod(m[1].str()) / 2, unitY = std::stod(m[2].str());
  ASSERT_GT(unitX, 0);
  ASSERT_GT(unitY, 0);
  EXPECT_NEAR((pts[2] - pts[0]) / unitX, 3, 0.02);
  EXPECT_NEAR(pts[3] - pts[1], 0, 0.02);
  EXPECT_NEAR(pts[4] - pts[2], 0, 0.02);
  EXPECT_NEAR((pts[3] - pts[5]) / unitY, 2, 0.02);  // upwards on the page
  EXPECT_NE(s.find(std::string(">") + kText + "</text>"), std::string::npos) << s;
  // Rotated 30 degrees anticlockwise on the page (y down in SVG).
  EXPECT_NE(s.find("matrix(0.866025 -0.500000 0.500000 0.866025"), std::string::npos) << s;
}

TEST_F(HardcopyFiles, WmfClipsBetweenSaveAndRestore) {
  const fs::path wmf = exportFile(11, "clipped.wmf", drawClippedPicture);
  const std::string b = contents(wmf);
  ASSERT_GE(b.size(), 40u);
  ASSERT_EQ(22 + 2 * static_cast<std::size_t>(le32(b, 22 + 6)), b.size());
  // The records in order; objects as a player keeps them: an object is never
  // deleted while selected now or in a saved state, and RestoreDC selects
  // again what was selected at SaveDC.
  enum Kind { PenK, FontK, BrushK };
  std::vector<bool> slots;
  std::vector<int> selected(3, -1);
  std::vector<std::vector<int>> savedStack;
  std::map<int, Kind> kindOf;
  std::vector<std::uint16_t> order;
  std::vector<int> clip;
  for (std::size_t at = 40; at < b.size();) {
    ASSERT_LE(at + 6, b.size());
    const WmfRecord r{le32(b, at), le16(b, at + 4), at + 6};
    ASSERT_GE(r.size, 3u);
    ASSERT_LE(at + 2 * static_cast<std::size_t>(r.size), b.size());
    at += 2 * static_cast<std::size_t>(r.size);
    const std::uint16_t f = r.function;
    if (f == 0x02FA || f == 0x02FB || f == 0x02FC) {
      std::size_t i = 0;
      while (i < slots.size() && slots[i]) ++i;
      if (i == slots.size()) slots.push_back(false);
      slots[i] = true;
      kindOf[static_cast<int>(i)] = f == 0x02FA ? PenK : f == 0x02FB ? FontK : BrushK;
      continue;
    }
    if (f == 0x012D || f == 0x01F0) {
      const int i = le16(b, r.at);
      ASSERT_TRUE(static_cast<std::size_t>(i) < slots.size() && slots[static_cast<std::size_t>(i)]) << "object " << i;
      if (f == 0x012D) {
        selected[kindOf[i]] = i;
        continue;
      }
      EXPECT_NE(selected[kindOf[i]], i) << "deleted while selected";
      for (const auto& saved : savedStack) EXPECT_NE(saved[kindOf[i]], i) << "deleted while saved";
      slots[static_cast<std::size_t>(i)] = false;
      continue;
    }
    order.push_back(f);
    if (f == 0x001E) savedStack.push_back(selected);
    if (f == 0x0127) {
      EXPECT_EQ(static_cast<std::int16_t>(le16(b, r.at)), -1);
      ASSERT_FALSE(savedStack.empty());
      selected = savedStack.back();
      savedStack.pop_back();
    }
    if (f == 0x0416)
      for (int k = 0; k < 4; ++k) clip.push_back(le16(b, r.at + 2 * static_cast<std::size_t>(k)));
  }
  EXPECT_TRUE(savedStack.empty());
  // Bottom, right, top, left in logical units (y downwards): the clip less
  // half a 0.2 mm line; the clipped figures go whole between SaveDC and
  // RestoreDC, the frame after it.
  EXPECT_EQ(clip, (std::vector<int>{5996, 7996, 2004, 2004}));
  std::vector<std::uint16_t> figures;
  for (std::uint16_t f : order)
    if (f != 0x0209 && f != 0x012E && f != 0x0102 && f != 0x020B && f != 0x020C) figures.push_back(f);
  const std::vector<std::uint16_t> want = {0x001E, 0x0416, 0x0325, 0x0325, 0x0325, 0x0325, 0x0324, 0x041B, 0x0324, 0x0418,
                                           0x0418, 0x0418, 0x0521, 0x0521, 0x0127, 0x0325, 0x0000};
  EXPECT_EQ(figures, want);

  const WmfAsSvg c = wmfAsSvg(wmf, tempDir(), "clipped.svg");
  if (!c.skip.empty()) GTEST_SKIP() << c.skip;
  ASSERT_EQ(c.rc, 0) << c.errors;
  EXPECT_EQ(c.errors.find("ERROR"), std::string::npos) << c.errors;
}

// ---------------------------------------------------------------------------
// CGM

struct CgmElement {
  int cls = 0, id = 0;
  std::string params;
};

std::uint16_t be16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]));
}

// Walks the binary encoding: each header (short form, or long form with
// partitions), its parameters and the pad byte to an even length. False and
// WHY when a header does not parse or the lengths do not add up to the file.
bool walkCgm(const std::string& b, std::vector<CgmElement>& out, std::string& why) {
  std::size_t at = 0;
  while (at < b.size()) {
    if (at + 2 > b.size()) return why = "header cut at " + std::to_string(at), false;
    const std::uint16_t h = be16(b, at);
    at += 2;
    CgmElement e{h >> 12, (h >> 5) & 0x7F, {}};
    std::size_t len = h & 31;
    bool more = false;
    if (len == 31) {
      if (at + 2 > b.size()) return why = "long form cut", false;
      more = be16(b, at) & 0x8000;
      len = be16(b, at) & 0x7FFF;
      at += 2;
    }
    for (;;) {
      if (at + len > b.size()) return why = "parameters overrun the file", false;
      e.params.append(b, at, len);
      at += len + (len & 1);
      if (!more) break;
      if (at + 2 > b.size()) return why = "partition cut", false;
      more = be16(b, at) & 0x8000;
      len = be16(b, at) & 0x7FFF;
      at += 2;
    }
    out.push_back(e);
  }
  if (at != b.size()) return why = "pad beyond the end", false;
  return true;
}

std::vector<int> cgmInts(const std::string& p, std::size_t from = 0) {
  std::vector<int> v;
  for (std::size_t i = from; i + 1 < p.size(); i += 2) v.push_back(static_cast<std::int16_t>(be16(p, i)));
  return v;
}

// The element sequence: BEGIN METAFILE, the descriptor, pictures of
// BEGIN PICTURE, descriptor, BEGIN PICTURE BODY, body, END PICTURE, then
// END METAFILE. Returns the number of pictures (-1 when out of order).
int cgmPictures(const std::vector<CgmElement>& els) {
  if (els.size() < 2 || els.front().cls != 0 || els.front().id != 1 || els.back().cls != 0 || els.back().id != 2)
    return -1;
  enum { Descriptor, PictureDescriptor, Body } where = Descriptor;
  int pictures = 0;
  for (std::size_t i = 1; i + 1 < els.size(); ++i) {
    const CgmElement& e = els[i];
    if (e.cls == 0 && (e.id == 1 || e.id == 2)) return -1;
    switch (where) {
      case Descriptor:
        if (e.cls == 0 && e.id == 3) where = PictureDescriptor, ++pictures;
        else if (e.cls != 1) return -1;
        break;
      case PictureDescriptor:
        if (e.cls == 0 && e.id == 4) where = Body;
        else if (e.cls != 2) return -1;
        break;
      case Body:
        if (e.cls == 0 && e.id == 5) where = Descriptor;
        else if (e.cls < 3 || e.cls > 5) return -1;
        break;
    }
  }
  return where == Descriptor ? pictures : -1;
}

TEST_F(HardcopyFiles, CgmElementsParseInOrderWithTheDrawnCoordinates) {
  const std::string b = contents(exportPicture(9, "picture.cgm"));
  std::vector<CgmElement> els;
  std::string why;
  ASSERT_TRUE(walkCgm(b, els, why)) << why;
  EXPECT_EQ(cgmPictures(els), 1);
  ASSERT_GE(els.size(), 2u);
  EXPECT_EQ(cgmInts(els[1].params), std::vector<int>{1});  // METAFILE VERSION 1
  std::map<std::pair<int, int>, std::vector<const CgmElement*>> byKind;
  for (const CgmElement& e : els) byKind[{e.cls, e.id}].push_back(&e);
  auto one = [&](int c, int i) -> const std::string& {
    static const std::string none;
    const auto& v = byKind[{c, i}];
    EXPECT_FALSE(v.empty()) << "element " << c << "/" << i;
    return v.empty() ? none : v.front()->params;
  };
  EXPECT_EQ(cgmInts(one(1, 11)), (std::vector<int>{1, -1, 1}));  // element list: drawing-plus-control set
  EXPECT_EQ(cgmInts(one(2, 2)), std::vector<int>{1});             // direct colour
  EXPECT_EQ(cgmInts(one(2, 6)), (std::vector<int>{0, 0, 10000, 8000}));
  EXPECT_EQ(one(5, 4), std::string("\xFF\x00\x00", 3));                // line colour red
  EXPECT_EQ(cgmInts(one(5, 3)), std::vector<int>{20});                // 0.5 mm at 1000 an inch
  EXPECT_EQ(cgmInts(one(4, 1)), (std::vector<int>{1000, 1000, 4000, 1000, 4000, 3000}));
  EXPECT_EQ(cgmInts(one(4, 11)), (std::vector<int>{5000, 1000, 7000, 2000}));  // the first rectangle
  EXPECT_EQ(cgmInts(one(4, 7)), (std::vector<int>{3000, 5000, 2000, 6000, 3000, 7000, 1000, 7000, 1000, 5000}));
  EXPECT_EQ(cgmInts(one(4, 12)), (std::vector<int>{8000, 6000, 500}));
  EXPECT_EQ((byKind[{4, 11}].size()), 4u);  // the rectangle and three raster runs
  EXPECT_EQ(cgmInts(one(5, 15)), std::vector<int>{320});           // character height
  EXPECT_EQ(cgmInts(one(5, 16)), (std::vector<int>{-500, 866, 866, 500}));  // up and base at 30 degrees
  EXPECT_EQ(cgmInts(one(5, 18)).at(0), 2);  // centred
  const std::string& text = one(4, 4);
  ASSERT_GT(text.size(), 7u);
  EXPECT_EQ(cgmInts(text.substr(0, 6)), (std::vector<int>{5000, 5000, 1}));  // point, final
  EXPECT_EQ(text.substr(7, static_cast<unsigned char>(text[6])), kText);
}

TEST_F(HardcopyFiles, CgmLongElementsAndPages) {
  // A 10-point line takes the long form; 9000 points (36000 bytes) two partitions.
  std::vector<int> shortLine, longLine;
  const fs::path cgm = exportFile(9, "pages.cgm", [&] {
    for (int i = 0; i < 10; ++i) {
      const float x = 0.5f + static_cast<float>(i), y = (i % 2) ? 2.0f : 1.0f;
      (i == 0 ? KitMoveTo : KitLineTo)(x, y);
      shortLine.insert(shortLine.end(), {static_cast<int>(std::lround(x * 1000)), static_cast<int>(std::lround(y * 1000))});
    }
    IGrEndPage();
    for (int i = 0; i < 9000; ++i) {
      const float x = static_cast<float>(i) / 1000.0f, y = 4.0f + 3.0f * std::sin(static_cast<float>(i) / 500.0f);
      (i == 0 ? KitMoveTo : KitLineTo)(x, y);
      longLine.insert(longLine.end(), {static_cast<int>(std::lround(x * 1000.0)), static_cast<int>(std::lround(y * 1000.0))});
    }
    IGrEndPage();  // an ended page with nothing after it adds no picture
  });
  const std::string b = contents(cgm);
  std::vector<CgmElement> els;
  std::string why;
  ASSERT_TRUE(walkCgm(b, els, why)) << why;
  EXPECT_EQ(cgmPictures(els), 2);
  std::vector<const CgmElement*> lines;
  for (const CgmElement& e : els)
    if (e.cls == 4 && e.id == 1) lines.push_back(&e);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(cgmInts(lines[0]->params), shortLine);
  const std::vector<int> got = cgmInts(lines[1]->params);
  ASSERT_EQ(got.size(), longLine.size());
  int off = 0;
  for (std::size_t i = 0; i < got.size(); ++i) off = std::max(off, std::abs(got[i] - longLine[i]));
  EXPECT_LE(off, 1);  // float user units, rounded once
  // Both kinds of header are really there.
  EXPECT_NE(b.find(std::string("\x40\x3F\x00\x28", 4)), std::string::npos);  // POLYLINE long form, 40 bytes
  EXPECT_NE(b.find(std::string("\x40\x3F\xFF\xFE", 4)), std::string::npos);  // first of two partitions
}

TEST_F(HardcopyFiles, CgmClipsWithClipRectangleAndIndicator) {
  std::vector<CgmElement> els;
  std::string why;
  ASSERT_TRUE(walkCgm(contents(exportFile(9, "clipped.cgm", drawClippedPicture)), els, why)) << why;
  EXPECT_EQ(cgmPictures(els), 1);
  // Control and graphical elements of the body in order: the clip less half
  // a 0.2 mm line and the indicator on, the clipped figures whole, the clip
  // back to the VDC extent, the frame.
  std::vector<std::string> seen;
  for (const CgmElement& e : els) {
    if (e.cls == 3) {
      std::string s = std::to_string(e.id) + ":";
      for (int v : cgmInts(e.params)) s += " " + std::to_string(v);
      seen.push_back(s);
    } else if (e.cls == 4) {
      seen.push_back(e.id == 1 ? "line" : e.id == 7 ? "polygon" : e.id == 11 ? "rect" : e.id == 12 ? "circle" : "text");
    }
  }
  const std::vector<std::string> want = {"5: 2004 2004 7996 5996", "6: 1", "line", "line", "line", "line", "polygon",
                                         "rect", "polygon", "circle", "circle", "circle", "text", "text", "5: 0 0 10000 8000",
                                         "line"};
  EXPECT_EQ(seen, want);
}

// ---------------------------------------------------------------------------
// Replacing files and failing

TEST_F(HardcopyFiles, ExportReplacesTheFileAndAFailureLeavesNoFile) {
  struct Case {
    int driver;
    const char* name;
    std::string magic;
  } cases[] = {
      {8, "old.dxf", "  0\r\nSECTION\r\n"},
      {9, "old.cgm", std::string("\x00\x30", 2)},
      {11, "old.wmf", std::string("\xD7\xCD\xC6\x9A", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = tempDir() / (std::string("d") + std::to_string(c.driver));
    fs::create_directory(dir);
    // An existing file is replaced whole, and nothing else is left beside it.
    writeFile(dir / c.name, std::string(100000, 'x'));
    KitHardcopyDriver(1, c.driver);
    KitHardCopy((dir / c.name).string());
    drawPicture();
    KitHardCopy("S");
    const std::string b = contents(dir / c.name);
    EXPECT_EQ(b.substr(0, c.magic.size()), c.magic);
    EXPECT_LT(b.size(), 100000u);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{c.name});

    // A folder that does not exist, or a folder where the file should be:
    // an error names the file, and nothing is written.
    fs::create_directory(dir / "taken");
    for (const fs::path& target : {dir / "missing" / c.name, dir / "taken"}) {
      const int before = kit::state().errorCount;
      KitHardCopy(target.string());
      drawPicture();
      KitHardCopy("S");
      EXPECT_EQ(kit::state().errorCount, before + 1) << target;
      EXPECT_NE(kit::state().lastError.find(target.string()), std::string::npos) << kit::state().lastError;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{c.name, "taken"}));
  }
}

}  // namespace
