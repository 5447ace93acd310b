// The Qt canvases: a window's backing image (mapping, exclusive-or, fills,
// text, raster), text metrics, and printed pages into a PDF file.
#include "kit/KitCore.h"
#include "kit/qt/QtCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using kit::PointF;
using kit::Primitive;
using Kind = kit::Primitive::Kind;

// The program's sixteen colours: (kit hue, lightness, saturation); 14 keeps
// the kit's default entry.
std::array<std::uint32_t, 16> programPalette() {
  static const int hls[16][3] = {
      {0, 0, 100},   {300, 50, 100}, {60, 25, 100},  {60, 50, 100},  {0, 50, 100},   {300, 25, 100},
      {0, 25, 100},  {240, 25, 100}, {240, 50, 100}, {180, 50, 100}, {180, 25, 100}, {120, 50, 100},
      {120, 25, 100}, {0, 33, 0},    {0, 0, 0},      {0, 100, 0},
  };
  std::array<std::uint32_t, 16> p{};
  for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = kit::hlsToRgb(hls[i][0], hls[i][1], hls[i][2]);
  p[14] = kit::defaultPalette()[14];
  return p;
}

Primitive figure(Kind kind, std::vector<PointF> points, std::uint32_t rgb, bool exclusive = false) {
  Primitive p;
  p.kind = kind;
  p.points = std::move(points);
  p.rgb = rgb;
  p.xorMode = exclusive;
  return p;
}

Primitive text(const std::string& s, PointF at, double width, double height, int justification = 0,
               double angle = 0, std::uint32_t rgb = 0, int family = 103) {
  Primitive p = figure(Kind::Text, {at}, rgb);
  p.text = s;
  p.font.family = family;
  p.font.width = width;
  p.font.height = height;
  p.font.justification = justification;
  p.font.angle = angle;
  return p;
}

Primitive raster(int columns, int rows, std::vector<std::int32_t> cells, PointF first, PointF last) {
  Primitive p = figure(Kind::Raster, {first, last}, 0);
  p.columns = columns;
  p.rows = rows;
  p.cells = std::move(cells);
  return p;
}

QImage blank(int w, int h, std::uint32_t rgb = 0xFFFFFF) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(static_cast<QRgb>(rgb)));
  return img;
}

QImage noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 gen(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (gen() & 0xFFFFFFu));
  return img;
}

std::uint32_t rgbAt(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

int differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Bounding box of the pixels that are not BACKGROUND.
QRect ink(const QImage& img, std::uint32_t background = 0xFFFFFF) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (rgbAt(img, x, y) != background) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

TEST(QtCanvas, FractionsMapToPixelsWithYUp) {
  const int w = 64, h = 48;
  struct Edge {
    PointF a, b;
    QPoint inLine1, inLine2, beside;
  };
  const Edge edges[] = {
      {{0, 0}, {1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h - 2}},  // bottom row
      {{0, 1}, {1, 1}, {0, 0}, {w - 1, 0}, {w / 2, 1}},              // top row
      {{0, 0}, {0, 1}, {0, 0}, {0, h - 1}, {1, h / 2}},              // left column
      {{1, 0}, {1, 1}, {w - 1, 0}, {w - 1, h - 1}, {w - 2, h / 2}},  // right column
  };
  for (bool exclusive : {true, false}) {
    for (const Edge& e : edges) {
      QImage img = blank(w, h);
      kit::qt::ImageCanvas c(img);
      c.draw(figure(Kind::Polyline, {e.a, e.b}, 0x000000, exclusive));
      SCOPED_TRACE(testing::Message() << "xor " << exclusive << " from " << e.a.x << "," << e.a.y);
      EXPECT_EQ(rgbAt(img, e.inLine1.x(), e.inLine1.y()), 0x000000u);
      EXPECT_EQ(rgbAt(img, e.inLine2.x(), e.inLine2.y()), 0x000000u);
      EXPECT_EQ(rgbAt(img, e.beside.x(), e.beside.y()), 0xFFFFFFu);
    }
  }
  // A fill of the lower-left quarter: y runs upwards.
  QImage img = blank(w, h);
  kit::qt::ImageCanvas c(img);
  c.draw(figure(Kind::Rect, {{0, 0}, {0.5, 0.5}}, 0xFF0000));
  EXPECT_EQ(ink(img), QRect(0, h / 2, w / 2, h / 2));
  c.clear(0x123456);
  EXPECT_EQ(ink(img, 0x123456), QRect());
  EXPECT_TRUE(c.takeChanged());
  EXPECT_FALSE(c.takeChanged());
}

TEST(QtCanvas, FarPointsDrawTheVisiblePart) {
  QImage img = blank(100, 80);
  kit::qt::ImageCanvas c(img);
  // A line into the far distance and a polygon with a vertex far away (a
  // zoomed-in section).
  c.draw(figure(Kind::Polyline, {{0.5, 0.5}, {1.0e9, 0.5}}, 0x000000, true));
  for (int x = 50; x < 100; ++x) ASSERT_EQ(rgbAt(img, x, 40), 0u) << x;
  EXPECT_EQ(rgbAt(img, 49, 40), 0xFFFFFFu);
  // A band 20 pixels tall whose far corner lies 4 x 10^5 pixels away: every
  // column of the window holds 20 of its pixels.
  QImage band = blank(100, 80);
  kit::qt::ImageCanvas(band).draw(figure(Kind::Polygon, {{0, 0}, {12000, 3750}, {0, 0.25}}, 0x0000FF));
  int painted = 0;
  for (int x = 0; x < 100; ++x) {
    int column = 0;
    for (int y = 0; y < 80; ++y) column += rgbAt(band, x, y) == 0x0000FFu;
    EXPECT_EQ(column, 20) << x;
    painted += column;
  }
  EXPECT_EQ(painted, 2000);
  // A raster of 1000 x 1000 cells, each a quarter of the window, over 250000
  // windows: only the cells in view are drawn.
  std::vector<std::int32_t> cells(1000 * 1000, 0x00FF00);
  cells[499 * 1000 + 501] = 0xFF0000;  // row 500, column 502: the lower right quarter
  QImage far = blank(100, 80);
  kit::qt::ImageCanvas(far).draw(raster(1000, 1000, cells, {-250.0, 250.0}, {250.0, -250.0}));
  EXPECT_EQ(ink(far, 0x00FF00), QRect(50, 40, 50, 40));
  EXPECT_EQ(rgbAt(far, 60, 50), 0xFF0000u);
}

TEST(QtCanvas, ExclusiveOrTwiceRestoresEveryPixel) {
  const int w = 160, h = 120;
  const auto palette = programPalette();
  Primitive thick = figure(Kind::Polyline, {{0.1, 0.9}, {0.5, 0.2}, {0.55, 0.8}, {0.9, 0.1}}, 0);
  thick.lineWidth = 9;
  Primitive circle = figure(Kind::Circle, {{0.6, 0.4}}, 0);
  circle.radius = 0.15;
  std::vector<std::int32_t> cells = {0x102030, -1, 0xFFFFFF, 0x00FF00, 0x000000, -1};
  const std::vector<std::pair<const char*, Primitive>> figures = {
      {"zigzag", figure(Kind::Polyline, {{0.05, 0.1}, {0.3, 0.9}, {0.31, 0.1}, {0.6, 0.85}, {0.95, 0.5}}, 0)},
      {"thick", thick},
      {"box", figure(Kind::Polyline, {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.7}, {0.2, 0.7}, {0.2, 0.2}}, 0)},
      {"rect", figure(Kind::Rect, {{0.7, 0.9}, {0.1, 0.3}}, 0)},
      {"star", figure(Kind::Polygon, {{0.5, 0.95}, {0.7, 0.05}, {0.05, 0.6}, {0.95, 0.6}, {0.3, 0.05}}, 0)},
      {"circle", circle},
      {"text", text("Gravity (mGal) 12", {0.1, 0.3}, 0.05, 0.12, 0, 30)},
      {"raster", raster(3, 2, cells, {0.2, 0.8}, {0.8, 0.3})},
  };
  for (bool white : {true, false}) {
    const QImage before = white ? blank(w, h) : noise(w, h);
    for (int colour = 0; colour < 16; ++colour) {
      for (const auto& [name, f] : figures) {
        SCOPED_TRACE(testing::Message() << name << " colour " << colour << (white ? " on white" : " on noise"));
        Primitive p = f;
        p.rgb = palette[static_cast<std::size_t>(colour)];
        p.colour = colour;
        p.xorMode = true;
        QImage img = before;
        kit::qt::ImageCanvas c(img);
        c.draw(p);
        ASSERT_GT(differing(img, before), 0);
        c.draw(p);
        ASSERT_EQ(differing(img, before), 0);
      }
    }
  }
}

TEST(QtCanvas, ExclusiveOrShowsEachColourAsItselfOnWhite) {
  const auto palette = programPalette();
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    const std::uint32_t rgb = palette[static_cast<std::size_t>(colour)];
    // White draws as black: still visible.
    const std::uint32_t shown = rgb == 0xFFFFFF ? 0x000000 : rgb;
    QImage img = blank(40, 40);
    kit::qt::ImageCanvas c(img);
    c.draw(figure(Kind::Rect, {{0.1, 0.1}, {0.4, 0.4}}, rgb, true));
    c.draw(figure(Kind::Polyline, {{0.6, 0.1}, {0.6, 0.9}}, rgb, true));
    EXPECT_EQ(rgbAt(img, 10, 30), shown);
    EXPECT_EQ(rgbAt(img, 24, 20), shown);
    EXPECT_EQ(rgbAt(img, 30, 30), 0xFFFFFFu);
  }
}

TEST(QtCanvas, ExclusiveOrPolylineDrawsEveryJointOnce) {
  QImage img = blank(50, 50);
  kit::qt::ImageCanvas c(img);
  // A rubber box (closed) and a line of many short steps: no holes.
  c.draw(figure(Kind::Polyline, {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.5}, {0.1, 0.5}, {0.1, 0.1}}, 0x000000, true));
  Primitive steps = figure(Kind::Polyline, {}, 0x000000, true);
  for (int i = 0; i <= 40; ++i) steps.points.push_back({0.1 + i * 0.02, 0.8});
  c.draw(steps);
  for (int x = 5; x <= 45; ++x) {
    ASSERT_EQ(rgbAt(img, x, 45), 0u) << x;  // bottom side, y = 0.1
    ASSERT_EQ(rgbAt(img, x, 25), 0u) << x;  // top side, y = 0.5
    ASSERT_EQ(rgbAt(img, x, 10), 0u) << x;  // steps, y = 0.8
  }
  for (int y = 25; y <= 45; ++y) {
    ASSERT_EQ(rgbAt(img, 5, y), 0u) << y;
    ASSERT_EQ(rgbAt(img, 45, y), 0u) << y;
  }
  EXPECT_EQ(rgbAt(img, 25, 35), 0xFFFFFFu);
}

TEST(QtCanvas, RasterPaintsCellsNearestAndLeavesUnpaintedOnes) {
  const std::vector<std::int32_t> cells = {0xFF0000, -1, 0x00FF00, 0x0000FF, 0xFFFF00, -1};
  // Row 1 on the first point's side: at the top for a section, at the bottom
  // for a legend.
  struct Case {
    PointF first, last;
    bool rowOneOnTop;
  };
  for (const Case& k : {Case{{0.1, 0.9}, {0.7, 0.1}, true}, Case{{0.1, 0.1}, {0.7, 0.9}, false}}) {
    SCOPED_TRACE(k.rowOneOnTop);
    QImage img = blank(100, 100, 0x808080);
    kit::qt::ImageCanvas c(img);
    c.draw(raster(3, 2, cells, k.first, k.last));
    // Cells are 20 x 40 pixels from x = 10, y = 10 (top) to y = 90.
    const int row1 = k.rowOneOnTop ? 10 : 50, row2 = k.rowOneOnTop ? 50 : 10;
    const std::uint32_t expect[2][3] = {{0xFF0000, 0x808080, 0x00FF00}, {0x0000FF, 0xFFFF00, 0x808080}};
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < 2; ++row) {
        const int top = row == 0 ? row1 : row2, left = 10 + 20 * col;
        // Every pixel of the cell, edges included, has exactly its colour.
        for (int y = top; y < top + 40; y += 39)
          for (int x = left; x < left + 20; x += 19) ASSERT_EQ(rgbAt(img, x, y), expect[row][col]) << x << "," << y;
      }
    }
    EXPECT_EQ(ink(img, 0x808080), QRect(10, 10, 60, 80));
  }
}

TEST(QtCanvas, TextFollowsSizeJustificationAndAngle) {
  // One average character 20 pixels wide, body 30 pixels tall, at (80, 150).
  const int w = 400, h = 300;
  const double cw = 0.05, ch = 0.1;
  const double length = kit::qt::textLength(text("HHHH", {}, cw, ch).font, "HHHH");
  auto draw = [&](int width, int justification, double angle) {
    QImage img = blank(width, h);
    kit::qt::ImageCanvas c(img);
    c.draw(text("HHHH", {0.2, 0.5}, cw, ch, justification, angle));
    return ink(img);
  };
  const QRect left = draw(w, 0, 0);
  const double advance = length * cw * w;
  EXPECT_NEAR(left.left(), 80, 5);
  EXPECT_NEAR(left.bottom(), 149, 1.5);       // on the baseline
  EXPECT_NEAR(left.height(), 0.69 * 30, 3);   // capitals of a 30-pixel body
  EXPECT_NEAR(left.width(), advance, 0.1 * advance);
  const QRect centre = draw(w, 1, 0);
  EXPECT_NEAR(centre.center().x(), 80, 3);
  const QRect right = draw(w, 2, 0);
  EXPECT_NEAR(right.right(), 80, 5);
  // Anticlockwise: a quarter turn runs upwards, the letters on the left.
  const QRect up = draw(w, 0, 90);
  EXPECT_NEAR(up.bottom(), 150 - 1, 5);
  EXPECT_NEAR(up.right(), 80, 2);
  EXPECT_NEAR(up.height(), advance, 0.1 * advance);
  EXPECT_NEAR(up.width(), left.height(), 2);
  // The text stretches with the window: twice as wide, as tall as before.
  const QRect wide = draw(2 * w, 0, 0);
  EXPECT_NEAR(wide.width(), 2 * left.width(), 3);
  EXPECT_EQ(wide.height(), left.height());
}

// A window redrawn pane by pane, as a drag redraws it: each redraw fills the
// pane and draws its figures, most of them as the time before. The image
// must hold the very pixels that drawing every figure gives, however the
// redraws differ: a figure changed late or early, nothing changed, a figure
// drawn since next to the pane (under the reach of its figures), pixels
// changed far from the pane where one of its figures reaches, text,
// exclusive-or figures.
TEST(QtCanvas, RepeatedPaneRedrawsGiveTheSamePixels) {
  const int w = 320, h = 240;
  const Primitive paneFill = figure(Kind::Rect, {{0.1, 0.45}, {0.9, 0.95}}, 0xFFFFFF);
  const Primitive lowerFill = figure(Kind::Rect, {{0.1, 0.05}, {0.9, 0.4}}, 0xF0F0FF);
  auto square = [](double x, double y, std::uint32_t rgb) {
    const double d = 0.01;
    return figure(Kind::Polyline, {{x - d, y - d}, {x + d, y - d}, {x + d, y + d}, {x - d, y + d}, {x - d, y - d}}, rgb);
  };
  // The figures of redraw K of the upper pane: squares at the same places
  // (one moved on redraw 2), a line far out of the picture, a curve that
  // moves on most redraws, a text.
  auto upper = [&](int k) {
    std::vector<Primitive> f{paneFill};
    for (int i = 0; i < 60; ++i) {
      const double x = 0.12 + 0.0127 * i, y = 0.7 + 0.15 * std::sin(i * 0.3);
      f.push_back(square(x, (i == 7 && k == 2) ? y + 0.02 : y, 0xFF00FF));
    }
    f.push_back(figure(Kind::Polyline, {{0.2, 0.5}, {40.0, 0.6}}, 0x00AA00));
    const int shift[] = {0, 1, 2, 3, 4, 4, 6, 7, 7};
    std::vector<PointF> curve;
    for (int i = 0; i < 80; ++i) curve.push_back({0.1 + 0.01 * i, 0.7 + 0.1 * std::cos(i * 0.2 + shift[k])});
    f.push_back(figure(Kind::Polyline, curve, 0x0000FF));
    f.push_back(text("curve", {0.5, 0.9}, 0.02, 0.05));
    return f;
  };
  // The lower pane: bodies, one of them dragged, and an exclusive-or band.
  auto lower = [&](int k) {
    std::vector<Primitive> f{lowerFill};
    for (int b = 0; b < 8; ++b) {
      const double x = 0.15 + 0.09 * b + (b == 5 ? 0.004 * (k % 3) : 0.0);
      f.push_back(figure(Kind::Polygon, {{x, 0.1}, {x + 0.05, 0.12}, {x + 0.03, 0.3}}, 0x30A050 + 0x10 * b));
      f.push_back(figure(Kind::Polyline, {{x, 0.1}, {x + 0.05, 0.12}, {x + 0.03, 0.3}, {x, 0.1}}, 0x000000));
    }
    f.push_back(figure(Kind::Polyline, {{0.12, 0.35}, {0.88, 0.35}}, 0xFF0000, true));
    return f;
  };

  QImage reference = blank(w, h);
  QImage shown = blank(w, h);
  kit::qt::ImageCanvas canvas(shown);
  const kit::qt::PainterRenderer renderer(w, h, true);
  auto both = [&](const Primitive& p) {
    QPainter painter(&reference);
    renderer.draw(painter, p);
    painter.end();
    canvas.draw(p);
  };
  // Axes around both panes, under the reach of the pane figures.
  both(figure(Kind::Polyline, {{0.1, 0.44}, {0.1, 0.96}, {0.9, 0.96}}, 0x000080));
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(testing::Message() << "redraw " << k);
    // Before redraw 6, a mark beside the upper pane, where its squares
    // reach; before redraw 8, a strip out of that reach wiped, where the far
    // line runs.
    if (k == 6) both(figure(Kind::Circle, {{0.1, 0.8}}, 0xFF8000));
    if (k == 8) both(figure(Kind::Rect, {{0.985, 0.3}, {1.0, 0.7}}, 0xFFFFFF));
    for (const Primitive& p : upper(k)) both(p);
    for (const Primitive& p : lower(k)) both(p);
    canvas.settle();
    ASSERT_EQ(differing(shown, reference), 0);
  }
  // Cleared and drawn again.
  reference.fill(Qt::white);
  canvas.clear(0xFFFFFF);
  for (const Primitive& p : upper(2)) both(p);
  canvas.settle();
  EXPECT_EQ(differing(shown, reference), 0);
}

TEST(QtCanvas, TextLengthCountsAverageCharacters) {
  for (int family : {102, 103, 101}) {
    SCOPED_TRACE(family);
    kit::TextStyle f;
    f.family = family;
    const double mmmm = kit::qt::textLength(f, "MMMM"), iiii = kit::qt::textLength(f, "iiii");
    EXPECT_GT(mmmm, 2 * iiii);
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    EXPECT_NEAR(kit::qt::textLength(f, sentence), sentence.size(), 0.1 * sentence.size());
    EXPECT_NEAR(kit::qt::textLength(f, "Depth (km)"), 10, 2);
    EXPECT_EQ(kit::qt::textLength(f, ""), 0.0);
  }
  kit::TextStyle serif, sans;
  serif.family = 102;
  sans.family = 103;
  EXPECT_NE(kit::qt::textLength(serif, "Profile 12"), kit::qt::textLength(sans, "Profile 12"));
}

TEST(QtCanvas, ReplayDrawsTheRecordedPicture) {
  kit::RecordingCanvas record;
  QImage direct = blank(120, 90);
  kit::qt::ImageCanvas c(direct);
  auto both = [&](const Primitive& p) {
    record.draw(p);
    c.draw(p);
  };
  record.clear(0xEEDDCC);
  c.clear(0xEEDDCC);
  both(figure(Kind::Polygon, {{0.1, 0.1}, {0.9, 0.2}, {0.5, 0.9}}, 0x00AA00));
  both(text("Station 4", {0.5, 0.5}, 0.03, 0.08, 1, 0, 0x000080, 102));
  both(figure(Kind::Polyline, {{0, 0}, {1, 1}}, 0xFF0000, true));
  QImage replayed = blank(120, 90);
  kit::qt::ImageCanvas(replayed).replay(record);
  EXPECT_EQ(differing(direct, replayed), 0);
}

namespace {

// A small picture of every kind of primitive.
void samplePicture(kit::Canvas& c) {
  const auto palette = programPalette();
  c.draw(figure(Kind::Rect, {{0.05, 0.05}, {0.95, 0.95}}, 0xF0F0F0));
  for (int i = 0; i < 8; ++i) {
    Primitive l = figure(Kind::Polyline, {{0.08, 0.1 + 0.05 * i}, {0.3, 0.15 + 0.05 * i}, {0.45, 0.1 + 0.05 * i}},
                         palette[static_cast<std::size_t>(i + 1)]);
    l.lineWidth = 2 + 2 * i;
    c.draw(l);
  }
  c.draw(figure(Kind::Polygon, {{0.5, 0.1}, {0.9, 0.15}, {0.8, 0.45}, {0.65, 0.3}, {0.55, 0.45}}, palette[8]));
  Primitive dot = figure(Kind::Circle, {{0.65, 0.2}}, palette[12]);
  dot.radius = 0.02;
  c.draw(dot);
  std::vector<std::int32_t> cells;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 10; ++col)
      cells.push_back((row + col) % 7 == 0 ? -1 : static_cast<std::int32_t>(kit::hlsToRgb(col * 30 + 104, 50, 100)));
  c.draw(raster(10, 6, cells, {0.55, 0.9}, {0.9, 0.6}));
  c.draw(text("Gravity (mGal)", {0.1, 0.6}, 0.012, 0.032, 0, 90, palette[0], 102));
  c.draw(text("Profile 12 centred", {0.3, 0.85}, 0.012, 0.032, 1, 0, palette[4], 102));
  c.draw(text("right, sans", {0.5, 0.75}, 0.012, 0.032, 2, 0, palette[12], 103));
  c.draw(text("tilted 30", {0.2, 0.62}, 0.015, 0.04, 0, 30, palette[7], 103));
  c.draw(figure(Kind::Polyline, {{0.2, 0.5}, {0.45, 0.5}, {0.45, 0.9}, {0.2, 0.9}, {0.2, 0.5}}, palette[13], true));
}

}  // namespace

TEST(QtCanvas, SamplePictureRendersIntoTheImage) {
  QImage img = blank(500, 400);
  kit::qt::ImageCanvas c(img);
  samplePicture(c);
  EXPECT_EQ(ink(img), QRect(25, 20, 450, 360));
}

TEST(QtCanvas, PrinterWritesPdfPages) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const bool render = std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
  for (bool portrait : {true, false}) {
    SCOPED_TRACE(portrait);
    const QString pdf = dir.filePath(portrait ? "portrait.pdf" : "landscape.pdf");
    kit::qt::QtPrinting printing;
    EXPECT_EQ(printing.canvas(portrait, dir.filePath("missing/folder.pdf").toStdString()), nullptr);
    std::unique_ptr<kit::Canvas> c = printing.canvas(portrait, pdf.toStdString());
    ASSERT_NE(c, nullptr);
    samplePicture(*c);
    c->endPage();
    // Paper has no exclusive-or: a figure drawn twice shows.
    const Primitive box = figure(Kind::Rect, {{0.25, 0.25}, {0.75, 0.75}}, 0x0000FF, true);
    c->draw(box);
    c->draw(box);
    c->endPage();  // the last page ends without a blank one after it
    std::string why;
    ASSERT_TRUE(c->finish(why)) << why;
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_GT(f.size(), 1000);
    f.close();

    if (!render) continue;
    const QString stem = dir.filePath(portrait ? "p" : "l");
    const std::string cmd = "pdftoppm -r 30 -png '" + pdf.toStdString() + "' '" + stem.toStdString() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QStringList pages = QDir(dir.path()).entryList({(portrait ? "p-*.png" : "l-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    const QImage first(dir.filePath(pages[0])), second(dir.filePath(pages[1]));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.height() > first.width(), portrait);
    // The picture's background fills fractions 0.05 to 0.95 of the printable
    // area; a raster cell there keeps its exact colour.
    const QImage page = first.convertToFormat(QImage::Format_RGB32);
    const QRect area = ink(page);
    ASSERT_GT(area.width(), 100);
    auto px = [&](double fx, double fy) {
      return QPoint(area.left() + int((fx - 0.05) / 0.9 * area.width()),
                    area.top() + int((0.95 - fy) / 0.9 * area.height()));
    };
    const QPoint cell = px(0.55 + 4.5 * 0.035, 0.9 - 2.5 * 0.05);  // row 3, column 5
    EXPECT_EQ(rgbAt(page, cell.x(), cell.y()), kit::hlsToRgb(4 * 30 + 104, 50, 100));
    const QImage s = second.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rgbAt(s, s.width() / 2, s.height() / 2), 0x0000FFu);
  }
}

TEST(QtCanvas, PrinterDialogAnswersOkAndCancel) {
  kit::qt::QtPrinting printing;
  for (bool ok : {true, false}) {
    // Answers the dialog once it is up (a guard: the test fails instead of hanging).
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [ok] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) ok ? d->accept() : d->reject();
    });
    answer.start();
    EXPECT_EQ(printing.options(nullptr), ok);
  }
}
