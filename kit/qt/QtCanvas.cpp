#include "kit/qt/QtCanvas.h"

#include "kit/ScreenGrid.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrinter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace kit::qt {
namespace {

// Outlines are taken at this size and scaled to the wanted one.
constexpr int kReferencePixels = 100;

// A text face and its average character width at the reference size.
struct Face {
  QFont font;
  double averageWidth = 1.0;
};

// The average character width of running text: lower-case letters and the
// space weighted by how often they occur in English. A typical label of n
// characters is then about n average characters long, which is what the
// layout assumes (a character about 0.43 heights wide).
double averageWidth(const QFontMetricsF& m) {
  static const std::pair<char, int> weights[] = {
      {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
      {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
      {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
      {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
  };
  double sum = 0, total = 0;
  for (const auto& [c, weight] : weights) {
    sum += weight * m.horizontalAdvance(QChar::fromLatin1(c));
    total += weight;
  }
  return sum > 0 ? sum / total : kReferencePixels / 2.0;
}

Face makeFace(bool serif) {
  Face f;
  f.font = QFont(serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
  // Without the Liberation faces, the generic family of the same kind.
  f.font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
  f.font.setPixelSize(kReferencePixels);
  // Unhinted, so that advances scale linearly with the size.
  f.font.setHintingPreference(QFont::PreferNoHinting);
  f.averageWidth = averageWidth(QFontMetricsF(f.font));
  return f;
}

// Family 102 is the serif face, 103 and 101 (and anything else) sans-serif.
// The faces live as long as the process (never destroyed after the
// application object).
const Face& face(int family) {
  static const Face* serif = new Face(makeFace(true));
  static const Face* sans = new Face(makeFace(false));
  return family == 102 ? *serif : *sans;
}

QString text8(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

QColor colourOf(std::uint32_t rgb) { return QColor(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

// Exclusive-or key: colour XOR white, so the colour shows as itself on a
// white page; white itself draws as black.
std::uint32_t xorKey(std::uint32_t rgb) {
  rgb &= 0xFFFFFFu;
  return rgb == 0xFFFFFFu ? 0xFFFFFFu : rgb ^ 0xFFFFFFu;
}

// The part of the plane that is drawn: the picture and a margin around it.
// Figures are clipped to it before Qt sees them: its rasteriser works in fixed
// point and misplaces the edges of areas whose corners lie some 10^5 pixels
// away (a zoomed-in section has vertices far outside the window).
struct Bounds {
  double x0, y0, x1, y1;
  bool contains(const QPointF& p) const { return p.x() >= x0 && p.x() <= x1 && p.y() >= y0 && p.y() <= y1; }
  // Distance inside side SIDE (0 left, 1 right, 2 top, 3 bottom); negative outside.
  double inside(int side, const QPointF& p) const {
    switch (side) {
      case 0: return p.x() - x0;
      case 1: return x1 - p.x();
      case 2: return p.y() - y0;
      default: return y1 - p.y();
    }
  }
};

// Liang-Barsky: clips the segment A-B to B; false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, const Bounds& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, a.x() - r.x0) || !edge(dx, r.x1 - a.x()) || !edge(-dy, a.y() - r.y0) || !edge(dy, r.y1 - a.y()))
    return false;
  const QPointF a0 = a;
  if (t1 < 1) b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  if (t0 > 0) a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  return true;
}

// The runs of a polyline within R; a polyline wholly within stays one run.
std::vector<QPolygonF> clipPolyline(const QPolygonF& line, const Bounds& r) {
  std::vector<QPolygonF> runs;
  if (std::all_of(line.begin(), line.end(), [&](const QPointF& q) { return r.contains(q); })) {
    runs.push_back(line);
    return runs;
  }
  QPolygonF run;
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    QPointF a = line[i], b = line[i + 1];
    if (!clipSegment(a, b, r)) {
      if (run.size() >= 2) runs.push_back(run);
      run.clear();
      continue;
    }
    if (run.isEmpty() || run.back() != a) {
      if (run.size() >= 2) runs.push_back(run);
      run.clear();
      run << a;
    }
    run << b;
  }
  if (run.size() >= 2) runs.push_back(run);
  return runs;
}

// Sutherland-Hodgman: the part of AREA within R. The fill of every point of
// R is kept, whatever the fill rule (what is cut away runs along R's sides).
QPolygonF clipArea(const QPolygonF& area, const Bounds& r) {
  if (std::all_of(area.begin(), area.end(), [&](const QPointF& q) { return r.contains(q); })) return area;
  QPolygonF out = area;
  for (int side = 0; side < 4 && !out.isEmpty(); ++side) {
    const QPolygonF in = out;
    out.clear();
    for (qsizetype i = 0; i < in.size(); ++i) {
      const QPointF a = in[i], b = in[(i + 1) % in.size()];
      const double da = r.inside(side, a), db = r.inside(side, b);
      if (da >= 0) out << a;
      if ((da >= 0) != (db >= 0)) out << a + (b - a) * (da / (da - db));
    }
  }
  return out;
}

QPointF clamp(const QPointF& p, const Bounds& r) { return {std::clamp(p.x(), r.x0, r.x1), std::clamp(p.y(), r.y0, r.y1)}; }

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

// ---------------------------------------------------------------------------
// The renderer

PainterRenderer::PainterRenderer(double width, double height, bool screen, double dotsPerMm)
    : w_(width), h_(height), screen_(screen), dotsPerMm_(dotsPerMm) {}

void PainterRenderer::draw(QPainter& painter, const Primitive& p) const {
  if (w_ <= 0 || h_ <= 0) return;
  const bool exclusive = screen_ && p.xorMode;
  const QColor colour = colourOf(exclusive ? xorKey(p.rgb) : p.rgb);
  auto at = [&](const PointF& f) { return QPointF(f.x * w_, (1.0 - f.y) * h_); };
  // A line end on screen: the centre of the pixel that holds the point; the
  // right and bottom edges of the picture belong to its last column and row.
  auto pixel = [&](const PointF& f) {
    return QPointF(screenPixel(f.x * w_, w_) + 0.5, screenPixel((1.0 - f.y) * h_, h_) + 0.5);
  };

  painter.save();
  painter.resetTransform();
  painter.setCompositionMode(exclusive ? QPainter::RasterOp_SourceXorDestination
                                       : QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Lines, circles and text are smoothed in normal mode; fills of areas are
  // not (neighbouring areas would show seams); nothing is in exclusive-or mode.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const bool smooth = !exclusive;
  if (p.clipped) {
    QRectF r = QRectF(at(p.clipFrom), at(p.clipTo)).normalized();
    // Inside a line drawn along the edge (a frame, left as it is): on screen
    // the whole pixels within the pixels such a line takes, on paper half a
    // line of 0.2 mm in.
    if (screen_) {
      auto down = [](double v) { return std::floor(v + 1e-3); };
      r = QRectF(QPointF(down(r.left()) + 1, down(r.top()) + 1), QPointF(down(r.right()), down(r.bottom())));
    } else {
      const double in = 0.1 * dotsPerMm_;
      r.adjust(in, in, -in, -in);
    }
    if (!r.isValid() || !finite(r.topLeft()) || !finite(r.bottomRight())) {
      painter.restore();
      return;
    }
    painter.setClipRect(r);
  }
  // Wide enough that no clipped end or cap reaches into the picture.
  const double penWidth = screen_ ? std::max(1, p.lineWidth / 2) : std::max(0.1, p.lineWidth * 0.1) * dotsPerMm_;
  const double margin = 16 + 2 * penWidth;
  const Bounds bounds{-margin, -margin, w_ + margin, h_ + margin};

  switch (p.kind) {
    case Primitive::Kind::Polyline: {
      QPolygonF line;
      for (const PointF& f : p.points) {
        const QPointF q = screen_ ? pixel(f) : at(f);
        if (!finite(q)) continue;
        // Points that fall into one pixel draw it once.
        if (line.isEmpty() || line.back() != q || !screen_) line << q;
      }
      if (line.size() == 1) line << line.front();
      if (line.size() < 2) break;
      QPen pen(colour);
      pen.setWidthF(penWidth);
      // An exclusive-or line is one pass of pixels: a cosmetic pen, one
      // polyline, so that no joint is drawn twice.
      pen.setCosmetic(exclusive);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.setRenderHint(QPainter::Antialiasing, smooth);
      for (const QPolygonF& run : clipPolyline(line, bounds)) painter.drawPolyline(run);
      break;
    }
    case Primitive::Kind::Rect: {
      if (p.points.size() < 2) break;
      const QPointF a = at(p.points[0]), b = at(p.points[1]);
      if (!finite(a) || !finite(b)) break;
      const QRectF r = QRectF(clamp(a, bounds), clamp(b, bounds)).normalized();
      if (!r.isValid()) break;
      painter.fillRect(r, colour);
      break;
    }
    case Primitive::Kind::Polygon: {
      if (p.points.size() < 3) break;
      QPolygonF area;
      for (const PointF& f : p.points) {
        const QPointF q = at(f);
        if (finite(q)) area << q;
      }
      area = clipArea(area, bounds);
      if (area.size() < 3) break;
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawPolygon(area, Qt::OddEvenFill);
      break;
    }
    case Primitive::Kind::Circle: {
      if (p.points.empty() || !(p.radius > 0)) break;
      const QPointF c = at(p.points[0]);
      const double r = p.radius * w_;
      if (!finite(c) || !std::isfinite(r) || c.x() + r < bounds.x0 || c.x() - r > bounds.x1 || c.y() + r < bounds.y0 ||
          c.y() - r > bounds.y1)
        break;
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.setRenderHint(QPainter::Antialiasing, smooth);
      painter.drawEllipse(c, r, r);
      break;
    }
    case Primitive::Kind::Text: {
      if (p.points.empty() || p.text.empty() || !(p.font.width > 0) || !(p.font.height > 0)) break;
      const QPointF ref = at(p.points[0]);
      if (!finite(ref)) break;
      const Face& f = face(p.font.family);
      const QString s = text8(p.text);
      QPainterPath outline;
      outline.addText(0, 0, f.font, s);
      outline.setFillRule(Qt::WindingFill);
      const double advance = QFontMetricsF(f.font).horizontalAdvance(s);
      const double shift = advance * std::clamp(p.font.justification, 0, 2) / 2.0;
      // One average character FONT.WIDTH of the page wide, the body
      // FONT.HEIGHT of the page tall, turned anticlockwise about the
      // reference point on the baseline (y runs downwards here).
      QTransform t;
      t.translate(ref.x(), ref.y());
      t.rotate(-p.font.angle);
      t.scale(p.font.width * w_ / f.averageWidth, p.font.height * h_ / kReferencePixels);
      t.translate(-shift, 0);
      const QPainterPath placed = t.map(outline);
      if (!placed.boundingRect().intersects(QRectF(bounds.x0, bounds.y0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0)))
        break;
      if (!screen_) {
        // On paper the text stays text (a PDF keeps it searchable and
        // copyable), in the same place and size as the outline.
        painter.save();
        painter.setWorldTransform(t, true);
        painter.setFont(f.font);
        painter.setPen(colour);
        painter.drawText(QPointF(0, 0), s);
        painter.restore();
        break;
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.setRenderHint(QPainter::Antialiasing, smooth);
      painter.drawPath(placed);
      break;
    }
    case Primitive::Kind::Raster: {
      if (p.points.size() < 2 || p.columns <= 0 || p.rows <= 0) break;
      const std::size_t n = static_cast<std::size_t>(p.columns) * static_cast<std::size_t>(p.rows);
      if (p.cells.size() < n) break;
      // Column 1 and row 1 on A's sides; a cell is SX x SY device units
      // (negative: towards the left or the top).
      const QPointF a = at(p.points[0]), b = at(p.points[1]);
      const double sx = (b.x() - a.x()) / p.columns, sy = (b.y() - a.y()) / p.rows;
      if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) break;
      // Only the cells over the picture (a zoomed-in raster reaches far out).
      auto span = [](double origin, double step, double size, int count) {
        const double u = (0 - origin) / step, v = (size - origin) / step;
        const double lo = std::clamp(std::floor(std::min(u, v)), 0.0, double(count));
        const double hi = std::clamp(std::ceil(std::max(u, v)), 0.0, double(count));
        return std::pair<int, int>(static_cast<int>(lo), static_cast<int>(hi));
      };
      const auto [c0, c1] = span(a.x(), sx, w_, p.columns);
      const auto [r0, r1] = span(a.y(), sy, h_, p.rows);
      if (c0 >= c1 || r0 >= r1) break;
      QImage cells(c1 - c0, r1 - r0, QImage::Format_ARGB32);
      for (int row = r0; row < r1; ++row) {
        auto* line = reinterpret_cast<QRgb*>(cells.scanLine(row - r0));
        const std::int32_t* in = p.cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(p.columns);
        for (int col = c0; col < c1; ++col) {
          const std::int32_t c = in[col];
          // Unpainted cells: transparent (and a zero key under exclusive-or).
          if (c < 0) line[col - c0] = 0;
          else line[col - c0] = 0xFF000000u | (exclusive ? xorKey(static_cast<std::uint32_t>(c)) : static_cast<std::uint32_t>(c));
        }
      }
      // Nearest cell for each pixel (no smoothing); exact colours on paper too
      // (a PDF would otherwise store the cells as a JPEG).
      painter.setRenderHint(QPainter::LosslessImageRendering, true);
      painter.setTransform(QTransform(sx, 0, 0, sy, a.x() + c0 * sx, a.y() + r0 * sy));
      painter.drawImage(QPointF(0, 0), cells);
      break;
    }
  }
  painter.restore();
}

std::optional<QRect> PainterRenderer::reach(const Primitive& p) const {
  if (!screen_ || p.kind == Primitive::Kind::Text) return std::nullopt;
  auto at = [&](const PointF& f) { return QPointF(f.x * w_, (1.0 - f.y) * h_); };
  // Beyond the line ends: half the pen, its round cap, the smoothing and the
  // snapping to pixel centres; beyond a circle's centre: its radius.
  double pad = 2;
  std::size_t count = p.points.size();
  switch (p.kind) {
    case Primitive::Kind::Polyline: pad = std::max(1, p.lineWidth / 2) / 2.0 + 3; break;
    case Primitive::Kind::Circle:
      count = std::min<std::size_t>(count, 1);
      pad = p.radius * w_ + 2;
      break;
    case Primitive::Kind::Rect:
    case Primitive::Kind::Raster: count = std::min<std::size_t>(count, 2); break;
    default: break;
  }
  if (!std::isfinite(pad)) return std::nullopt;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (std::size_t i = 0; i < count; ++i) {
    const QPointF q = at(p.points[i]);
    if (!finite(q)) continue;  // left out when drawn
    x0 = std::min(x0, q.x());
    y0 = std::min(y0, q.y());
    x1 = std::max(x1, q.x());
    y1 = std::max(y1, q.y());
  }
  if (!(x0 <= x1 && y0 <= y1)) return QRect();  // nothing to draw
  // Far outside the picture (clipped when drawn): not worth bounding.
  const double far = 4.0 * (w_ + h_);
  if (x0 < -far || y0 < -far || x1 > far || y1 > far) return std::nullopt;
  return QRect(QPoint(static_cast<int>(std::floor(x0 - pad)), static_cast<int>(std::floor(y0 - pad))),
               QPoint(static_cast<int>(std::ceil(x1 + pad)), static_cast<int>(std::ceil(y1 + pad))));
}

// ---------------------------------------------------------------------------
// Window image

namespace {

// At most this many pane redraws are remembered.
constexpr std::size_t kPaneRuns = 4;
// A fill starts a pane when it covers at least this part of the image.
constexpr int kPaneShare = 16;
// The figures of a pane may reach this many pixels beyond its fill.
constexpr int kPaneMargin = 24;

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// P and Q draw the same pixels wherever they are drawn over the same ones.
bool sameFigure(const Primitive& p, const Primitive& q) {
  return p.kind == q.kind && p.rgb == q.rgb && p.xorMode == q.xorMode && p.lineWidth == q.lineWidth &&
         sameBits(p.radius, q.radius) && p.columns == q.columns && p.rows == q.rows && p.text == q.text &&
         p.font.family == q.font.family && sameBits(p.font.width, q.font.width) &&
         sameBits(p.font.height, q.font.height) && p.font.justification == q.font.justification &&
         sameBits(p.font.angle, q.font.angle) && sameBits(p.points, q.points) && sameBits(p.cells, q.cells);
}

// Calls SPAN(y, x0, x1) for each row y of AREA with the columns [x0, x1) of
// that row that lie outside HOLE.
template <class Span>
void forEachOutside(const QRect& area, const QRect& hole, Span span) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    if (hole.isEmpty() || y < hole.top() || y > hole.bottom()) {
      if (!span(y, area.left(), area.right() + 1)) return;
      continue;
    }
    if (area.left() < hole.left() && !span(y, area.left(), std::min(hole.left(), area.right() + 1))) return;
    if (area.right() > hole.right() && !span(y, std::max(hole.right() + 1, area.left()), area.right() + 1)) return;
  }
}

// IMAGE's pixels in BOX outside INNER, in an image of BOX's size (INNER's
// pixels left unset).
QImage copyOutside(const QImage& image, const QRect& box, const QRect& inner) {
  QImage out(box.size(), image.format());
  const std::size_t bpp = static_cast<std::size_t>(image.depth() / 8);
  forEachOutside(box, inner, [&](int y, int x0, int x1) {
    std::memcpy(out.scanLine(y - box.top()) + static_cast<std::size_t>(x0 - box.left()) * bpp,
                image.constScanLine(y) + static_cast<std::size_t>(x0) * bpp, static_cast<std::size_t>(x1 - x0) * bpp);
    return true;
  });
  return out;
}

// IMAGE holds the pixels of KEPT (a copyOutside of BOX) in AREA outside INNER.
bool sameOutside(const QImage& image, const QImage& kept, const QRect& box, const QRect& area, const QRect& inner) {
  const std::size_t bpp = static_cast<std::size_t>(image.depth() / 8);
  bool same = true;
  forEachOutside(area, inner, [&](int y, int x0, int x1) {
    same = std::memcmp(kept.constScanLine(y - box.top()) + static_cast<std::size_t>(x0 - box.left()) * bpp,
                       image.constScanLine(y) + static_cast<std::size_t>(x0) * bpp,
                       static_cast<std::size_t>(x1 - x0) * bpp) == 0;
    return same;
  });
  return same;
}

}  // namespace

ImageCanvas::ImageCanvas(QImage& image) : image_(image) {}

ImageCanvas::~ImageCanvas() { settle(); }

QPainter& ImageCanvas::painter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

void ImageCanvas::drawNow(const Primitive& p) {
  PainterRenderer(image_.width(), image_.height(), true).draw(painter(), p);
}

bool ImageCanvas::startsPane(const Primitive& p) const {
  if (p.kind != Primitive::Kind::Rect || p.xorMode || p.points.size() < 2) return false;
  const std::optional<QRect> r = PainterRenderer(image_.width(), image_.height(), true).reach(p);
  if (!r || r->isEmpty()) return false;
  const QRect shown = r->intersected(image_.rect());
  return static_cast<qint64>(shown.width()) * shown.height() * kPaneShare >=
         static_cast<qint64>(image_.width()) * image_.height();
}

void ImageCanvas::startRun(const Primitive& fill) {
  PaneRun r;
  r.fill = fill;
  r.imageSize = image_.size();
  const double w = image_.width(), h = image_.height();
  const QPointF a(fill.points[0].x * w, (1.0 - fill.points[0].y) * h);
  const QPointF b(fill.points[1].x * w, (1.0 - fill.points[1].y) * h);
  const QRectF f = QRectF(a, b).normalized();
  r.box = f.toAlignedRect().adjusted(-kPaneMargin, -kPaneMargin, kPaneMargin, kPaneMargin).intersected(image_.rect());
  // The pixels whose centres lie well inside the fill.
  const QRect inner(QPoint(static_cast<int>(std::ceil(f.left())) + 1, static_cast<int>(std::ceil(f.top())) + 1),
                    QPoint(static_cast<int>(std::floor(f.right())) - 2, static_cast<int>(std::floor(f.bottom())) - 2));
  r.inner = inner.intersected(r.box);
  r.around = copyOutside(image_, r.box, r.inner);
  cached_ = -1;
  matched_ = 0;
  for (std::size_t i = 0; i < cache_.size(); ++i) {
    const PaneRun& c = cache_[i];
    if (c.imageSize == r.imageSize && c.box == r.box && c.inner == r.inner && sameFigure(c.fill, fill)) {
      cached_ = static_cast<int>(i);
      break;
    }
  }
  run_ = std::move(r);
}

void ImageCanvas::draw(const Primitive& p) {
  if (image_.isNull()) return;
  changed_ = true;
  if (startsPane(p)) {
    endRun();
    drawNow(p);
    startRun(p);
    return;
  }
  if (!run_) {
    drawNow(p);
    return;
  }
  PaneRun& r = *run_;
  if (cached_ >= 0) {
    const PaneRun& c = cache_[static_cast<std::size_t>(cached_)];
    const int index = matched_;
    if (index < static_cast<int>(c.figures.size()) && sameFigure(p, c.figures[static_cast<std::size_t>(index)])) {
      // As last time: drawn later, if at all.
      if (r.within == index && c.within > index) {
        r.reaches.push_back(c.reaches[static_cast<std::size_t>(index)]);
        r.within = index + 1;
      }
      matched_ = index + 1;
      return;
    }
    catchUp();
  }
  const int index = static_cast<int>(r.figures.size());
  r.figures.push_back(p);
  if (r.within == index && r.imageSize == image_.size()) {
    const std::optional<QRect> reach = PainterRenderer(image_.width(), image_.height(), true).reach(p);
    if (reach && (reach->isEmpty() || r.box.contains(*reach))) {
      r.reaches.push_back(*reach);
      r.within = index + 1;
    }
  }
  drawNow(p);
}

// Brings the image to where the run's repeated figures would have left it,
// and keeps the pixels at that point for the next redraw.
void ImageCanvas::catchUp() {
  if (!run_ || cached_ < 0) return;
  PaneRun& r = *run_;
  PaneRun& c = cache_[static_cast<std::size_t>(cached_)];
  cached_ = -1;
  const int n = matched_;
  const int snapPoint = std::min(n, r.within);
  int from = 0;
  // The pixels kept last time are those the figures draw here when they were
  // drawn over the same pixels around the fill.
  if (c.snapAt > 0 && c.snapAt <= snapPoint && sameOutside(image_, c.around, c.box, c.used, c.inner)) {
    QPainter& painter = this->painter();
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(c.used.topLeft(), c.snap);
    painter.restore();
    from = c.snapAt;
  }
  for (int i = from; i <= n; ++i) {
    if (i == snapPoint && i > 0) {
      r.snapAt = i;
      if (i == from) {
        r.used = c.used;
        r.snap = c.snap;
      } else {
        QRect used;
        for (int k = 0; k < i; ++k) used |= r.reaches[static_cast<std::size_t>(k)];
        r.used = used.intersected(image_.rect());
        r.snap = image_.copy(r.used);
      }
    }
    if (i < n) drawNow(c.figures[static_cast<std::size_t>(i)]);
  }
  // The repeated figures become the run's own; the old run is spent.
  r.figures.assign(std::make_move_iterator(c.figures.begin()), std::make_move_iterator(c.figures.begin() + n));
  c.figures.clear();
  c.reaches.clear();
  c.within = 0;
  c.snapAt = -1;
  c.snap = QImage();
}

void ImageCanvas::endRun() {
  if (!run_) return;
  catchUp();
  PaneRun r = std::move(*run_);
  run_.reset();
  if (r.imageSize != image_.size()) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->imageSize != r.imageSize || (it->box == r.box && sameFigure(it->fill, r.fill)))
      it = cache_.erase(it);
    else
      ++it;
  }
  cache_.insert(cache_.begin(), std::move(r));
  if (cache_.size() > kPaneRuns) cache_.resize(kPaneRuns);
}

void ImageCanvas::settle() {
  catchUp();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

void ImageCanvas::clear(std::uint32_t rgb) {
  // The whole image is painted over: the run drawn so far does not matter.
  run_.reset();
  cached_ = -1;
  settle();
  image_.fill(colourOf(rgb));
  changed_ = true;
}

void ImageCanvas::replay(const RecordingCanvas& record) {
  clear(record.background);
  if (image_.isNull()) return;
  for (const Primitive& p : record.primitives) draw(p);
}

bool ImageCanvas::takeChanged() { return std::exchange(changed_, false); }

// ---------------------------------------------------------------------------
// Printer and PDF

namespace {

// True when the file FD holds a whole PDF: it begins as one, and its last
// line "%%EOF" follows "startxref" with the offset of a cross-reference
// table ("xref") or stream ("N 0 obj") inside the file. A write that stopped
// short (a full disk) or broke off leaves no such end.
bool wholePdf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 32) return false;
  const long long size = st.st_size;
  char head[5];
  if (::pread(fd, head, 5, 0) != 5 || std::memcmp(head, "%PDF-", 5) != 0) return false;
  const long long tailBytes = std::min<long long>(size, 1024);
  std::string tail(static_cast<std::size_t>(tailBytes), '\0');
  if (::pread(fd, tail.data(), tail.size(), size - tailBytes) != static_cast<ssize_t>(tail.size())) return false;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  if (tail.size() < 5 || tail.compare(tail.size() - 5, 5, "%%EOF") != 0) return false;
  const std::size_t at = tail.rfind("startxref");
  if (at == std::string::npos) return false;
  char* end = nullptr;
  const long long xref = std::strtoll(tail.c_str() + at + 9, &end, 10);
  if (end == tail.c_str() + at + 9 || xref <= 0 || xref >= size - 4) return false;
  char word[4];
  if (::pread(fd, word, 4, xref) != 4) return false;
  return std::memcmp(word, "xref", 4) == 0 || (word[0] >= '0' && word[0] <= '9');
}

std::string fileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace

PrinterCanvas::PrinterCanvas(QPrinter& printer, std::unique_ptr<QPrinter> owned)
    : owned_(std::move(owned)), printer_(&printer), painter_(std::make_unique<QPainter>()) {}

PrinterCanvas::~PrinterCanvas() {
  if (painter_ && painter_->isActive()) painter_->end();
  restoreFileName();
  abandonReplacing(file_);  // a print never finished leaves the old file
}

bool PrinterCanvas::begin(bool portrait) {
  portrait_ = nextPortrait_ = portrait;
  printer_->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  printer_->setFullPage(false);
  return painter_->begin(printer_);
}

void PrinterCanvas::beginFile(const std::string& target) {
  target_ = target;
  std::string why;
  if (!beginReplacing(target, file_, why)) {
    failure_ = "cannot write " + target + (why.empty() ? std::string() : ": " + why);
    return;
  }
  chosenName_ = printer_->outputFileName();
  nameChanged_ = true;
  printer_->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file_.temp)));
  printer_->setOutputFormat(QPrinter::PdfFormat);
}

void PrinterCanvas::restoreFileName() {
  if (!nameChanged_ || (painter_ && painter_->isActive())) return;
  nameChanged_ = false;
  printer_->setOutputFileName(chosenName_);
  printer_->setOutputFormat(QPrinter::PdfFormat);
}

std::unique_ptr<PrinterCanvas> PrinterCanvas::open(QPrinter& printer, bool portrait) {
  std::unique_ptr<PrinterCanvas> c(new PrinterCanvas(printer, nullptr));
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    c->beginFile(fileName(printer.outputFileName()));
  if (!c->failure_.empty() || !c->begin(portrait)) return nullptr;
  return c;
}

std::unique_ptr<PrinterCanvas> PrinterCanvas::openPdf(const std::string& path, bool portrait, const QPrinter* like) {
  if (path.empty()) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  if (like) printer->setPageSize(like->pageLayout().pageSize());
  QPrinter& ref = *printer;
  std::unique_ptr<PrinterCanvas> c(new PrinterCanvas(ref, std::move(printer)));
  c->beginFile(trimmedName(path));
  if (!c->failure_.empty() || !c->begin(portrait)) return nullptr;
  return c;
}

void PrinterCanvas::draw(const Primitive& p) {
  if (!painter_->isActive()) return;
  if (pageEnded_) {
    pageEnded_ = false;
    if (nextPortrait_ != portrait_) {
      portrait_ = nextPortrait_;
      if (!printer_->setPageOrientation(portrait_ ? QPageLayout::Portrait : QPageLayout::Landscape)) failed_ = true;
    }
    if (!printer_->newPage()) failed_ = true;
  }
  // The printable area holds the picture; XOR figures print as normal ones.
  const PainterRenderer r(printer_->width(), printer_->height(), false, printer_->resolution() / 25.4);
  r.draw(*painter_, p);
}

void PrinterCanvas::endPage() { pageEnded_ = true; }

void PrinterCanvas::setPortrait(bool portrait) { nextPortrait_ = portrait; }

bool PrinterCanvas::finish(std::string& why) {
  if (!painter_->isActive()) {
    why = "the printer output was not started";
    return false;
  }
  const bool ended = painter_->end();
  bool ok = ended && !failed_ && printer_->printerState() != QPrinter::Error;
  if (!ok) why = "the printer did not accept the pages";
  if (target_.empty()) return ok;

  // A PDF file: whole, flushed and renamed over the old one, or nothing.
  restoreFileName();
  if (ok && !wholePdf(file_.fd)) {
    ok = false;
    why = "the file was not written in full";
  }
  std::string cause;
  if (ok && !commitReplacing(file_, cause)) {
    ok = false;
    why = cause;
  }
  if (ok) return true;
  abandonReplacing(file_);
  why = "cannot write " + target_ + ": " + why;
  return false;
}

QtPrinting::QtPrinting() = default;
QtPrinting::~QtPrinting() {
  // A backend destroyed at exit, after the application object, leaves its
  // printer alone (Qt's print engines must not run without the application).
  if (printer_ && !QCoreApplication::instance()) {
    [[maybe_unused]] static QPrinter* parked = nullptr;
    parked = printer_.release();
  }
}

QPrinter& QtPrinting::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool QtPrinting::options(QWidget* parent, const std::function<void(QWidget&)>& place) {
  QPrintDialog dialog(&printer(), parent);
  if (place) {
    dialog.adjustSize();
    place(dialog);
  }
  return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<Canvas> QtPrinting::canvas(bool portrait, const std::string& pdfPath) {
  if (!pdfPath.empty()) return PrinterCanvas::openPdf(pdfPath, portrait, printer_.get());
  return PrinterCanvas::open(printer(), portrait);
}

std::string QtPrinting::outputFile(const std::string& pdfPath) {
  if (!pdfPath.empty()) return trimmedName(pdfPath);
  if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat) return fileName(printer_->outputFileName());
  return {};
}

// ---------------------------------------------------------------------------
// Text metrics

double textLength(const TextStyle& font, const std::string& text) {
  if (text.empty()) return 0.0;
  const Face& f = face(font.family);
  return QFontMetricsF(f.font).horizontalAdvance(text8(text)) / f.averageWidth;
}

}  // namespace kit::qt
