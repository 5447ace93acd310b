// The DXF hard-copy driver: an ASCII drawing in the oldest widely read
// dialect (HEADER with the extents, TABLES with line type, layer and text
// styles, ENTITIES), page units as drawing units, colours as the nearest
// AutoCAD colour index. Lines become 2-D polylines with the line width as
// their constant width, filled areas SOLID triangles and rectangles, circles
// CIRCLE entities (outline: the dialect has no filled circle), text TEXT.
// The dialect has no clipping: clipped figures are cut (see draw()).
// The dialect has no pages: every page of a hard copy lands in one drawing.
#include "kit/HardcopyFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kit {

namespace {

struct Rgb {
  double r, g, b;
};

// The 255 colour indices: 1..9 the standard colours (7 prints black on
// paper), 10..249 24 hues of 10 shades (full and half saturation at five
// brightnesses), 250..255 a grey ramp to white.
const std::array<Rgb, 256>& aciColours() {
  static const std::array<Rgb, 256> table = [] {
    std::array<Rgb, 256> t{};
    const Rgb base[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                          {0, 0, 255},   {255, 0, 255}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(i)] = base[i];
    const double value[5] = {255, 204, 153, 127, 76};
    for (int hue = 0; hue < 24; ++hue) {
      const double h = hue * 15.0 / 60.0;  // sextant position 0..6
      for (int k = 0; k < 10; ++k) {
        const double v = value[k / 2];
        const double s = (k % 2 == 0) ? 1.0 : 0.5;
        auto channel = [&](double n) {
          const double kk = std::fmod(n + h, 6.0);
          return v - v * s * std::clamp(std::min(kk, 4.0 - kk), 0.0, 1.0);
        };
        t[static_cast<std::size_t>(10 + hue * 10 + k)] = {channel(5), channel(3), channel(1)};
      }
    }
    const double grey[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) t[static_cast<std::size_t>(250 + i)] = {grey[i], grey[i], grey[i]};
    return t;
  }();
  return table;
}

int nearestAci(std::uint32_t rgb) {
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const auto& t = aciColours();
  int best = 7;
  double bestD = std::numeric_limits<double>::max();
  for (int i = 1; i < 256; ++i) {
    const Rgb& c = t[static_cast<std::size_t>(i)];
    const double d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// A number with up to six decimals, independent of the locale.
std::string num(double v) {
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -1e12, 1e12);
  if (std::fabs(v) < 5e-7) v = 0;  // no "-0.0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  std::string s(buf, r.ptr);
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

// Text for a TEXT entity: the Windows-1252 code page the header announces,
// \U+XXXX for the characters it lacks, and "%%" control codes kept literal.
std::string dxfText(const std::string& text) {
  std::string s;
  for (char32_t c : hardcopy::codePoints(text)) {
    const int b = hardcopy::cp1252Byte(c);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) s += ' ';
    else if (b >= 0) s += static_cast<char>(static_cast<unsigned char>(b));
    else if (c <= 0xFFFF) {
      static const char* hex = "0123456789ABCDEF";
      s += "\\U+";
      for (int k = 12; k >= 0; k -= 4) s += hex[(c >> k) & 0xF];
    } else s += '?';
  }
  if (s.find("%%") != std::string::npos) {
    std::string e;
    for (char c : s) e += c == '%' ? std::string("%%%") : std::string(1, c);
    s = e;
  }
  return s;
}

struct P2 {
  double x, y;
};

double cross(const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Triangles covering the simple polygon PTS (either orientation): a fan when
// it is convex, ear clipping otherwise. Repeated and collinear vertices are
// dropped; a self-intersecting polygon still ends (with some overlap).
std::vector<std::array<P2, 3>> triangulatePolygon(std::vector<P2> pts) {
  std::vector<std::array<P2, 3>> out;
  std::vector<P2> v;
  for (const P2& p : pts)
    if (v.empty() || p.x != v.back().x || p.y != v.back().y) v.push_back(p);
  while (v.size() > 1 && v.front().x == v.back().x && v.front().y == v.back().y) v.pop_back();
  if (v.size() < 3) return out;
  double area2 = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const P2& a = v[i];
    const P2& b = v[(i + 1) % v.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  if (area2 == 0) return out;
  if (area2 < 0) std::reverse(v.begin(), v.end());

  double scale = 0;
  for (const P2& p : v) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
  const double eps = 1e-12 * std::max(1.0, scale * scale);

  const std::size_t n = v.size();
  bool convex = true;
  for (std::size_t i = 0; i < n && convex; ++i)
    if (cross(v[i], v[(i + 1) % n], v[(i + 2) % n]) < -eps) convex = false;
  if (convex) {
    for (std::size_t i = 1; i + 1 < n; ++i)
      if (std::fabs(cross(v[0], v[i], v[i + 1])) > eps) out.push_back({v[0], v[i], v[i + 1]});
    return out;
  }

  std::vector<std::size_t> idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = i;
  auto inside = [&](const P2& p, const P2& a, const P2& b, const P2& c) {
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
  };
  std::size_t i = 0, misses = 0;
  while (idx.size() > 3) {
    const std::size_t m = idx.size();
    i %= m;
    const std::size_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
    const P2 a = v[ia], b = v[ib], c = v[ic];
    const double turn = cross(a, b, c);
    bool cut = std::fabs(turn) <= eps;  // collinear or a spike: the vertex adds no area
    if (!cut && turn > 0) {
      cut = true;
      for (std::size_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        const P2& q = v[j];
        if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y)) continue;
        if (inside(q, a, b, c)) {
          cut = false;
          break;
        }
      }
    }
    // A whole round without an ear: the polygon crosses itself; cut the next
    // convex vertex anyway (any vertex after a second round) so that it ends.
    if (!cut && ((misses >= m && turn > 0) || misses >= 2 * m)) cut = true;
    if (cut) {
      if (turn > eps) out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
    } else {
      ++i;
      ++misses;
    }
  }
  if (idx.size() == 3 && cross(v[idx[0]], v[idx[1]], v[idx[2]]) > eps) out.push_back({v[idx[0]], v[idx[1]], v[idx[2]]});
  return out;
}

// Clips the segment A-B to box C (Liang-Barsky); false when nothing of it is
// inside. A and B become the ends of the part inside.
bool clipSegment(P2& a, P2& b, const hardcopy::ClipBox& c) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - c.x0, c.x1 - a.x, a.y - c.y0, c.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const P2 a0 = a;
  if (t0 > 0) a = {a0.x + t0 * dx, a0.y + t0 * dy};
  if (t1 < 1) b = {a0.x + t1 * dx, a0.y + t1 * dy};
  return true;
}

// The parts of the open line PTS inside box C: a line that leaves the box
// and comes back gives one part for every stay inside.
std::vector<std::vector<P2>> clipLine(const std::vector<P2>& pts, const hardcopy::ClipBox& c) {
  std::vector<std::vector<P2>> parts;
  std::vector<P2> run;
  auto flush = [&] {
    if (run.size() >= 2) parts.push_back(std::move(run));
    run.clear();
  };
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    P2 a = pts[i], b = pts[i + 1];
    const bool dot = a.x == b.x && a.y == b.y;
    if (!clipSegment(a, b, c) || (!dot && a.x == b.x && a.y == b.y)) {  // outside, or touching a corner
      flush();
      continue;
    }
    if (run.empty() || run.back().x != a.x || run.back().y != a.y) {
      flush();
      run.push_back(a);
    }
    run.push_back(b);
    if (b.x != pts[i + 1].x || b.y != pts[i + 1].y) flush();  // it leaves the box here
  }
  flush();
  return parts;
}

// The polygon PTS clipped to box C (Sutherland-Hodgman, edge by edge); a
// concave polygon that leaves the box twice keeps a seam of no area along
// the edge between its parts.
std::vector<P2> clipPolygon(std::vector<P2> pts, const hardcopy::ClipBox& c) {
  for (int edge = 0; edge < 4 && !pts.empty(); ++edge) {
    auto in = [&](const P2& p) {
      switch (edge) {
        case 0: return p.x >= c.x0;
        case 1: return p.x <= c.x1;
        case 2: return p.y >= c.y0;
        default: return p.y <= c.y1;
      }
    };
    auto cut = [&](const P2& a, const P2& b) {
      const bool vertical = edge < 2;
      const double at = edge == 0 ? c.x0 : edge == 1 ? c.x1 : edge == 2 ? c.y0 : c.y1;
      const double t = vertical ? (at - a.x) / (b.x - a.x) : (at - a.y) / (b.y - a.y);
      return vertical ? P2{at, a.y + t * (b.y - a.y)} : P2{a.x + t * (b.x - a.x), at};
    };
    std::vector<P2> out;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const P2& a = pts[(i + pts.size() - 1) % pts.size()];
      const P2& b = pts[i];
      if (in(b)) {
        if (!in(a)) out.push_back(cut(a, b));
        out.push_back(b);
      } else if (in(a)) {
        out.push_back(cut(a, b));
      }
    }
    pts = std::move(out);
  }
  return pts;
}

class DxfCanvas : public Canvas {
public:
  DxfCanvas(const std::string& path, double width, double height) : out_(path), w_(width), h_(height) { head(); }

  // A clipped figure is cut to its clip rectangle (the dialect has no
  // clipping): lines into the parts inside, filled areas to their part
  // inside, a circle crossing the edge into the arcs inside; a text shows
  // whole when its anchor point is inside, else not at all.
  void draw(const Primitive& p) override {
    if (finished_ || !hardcopy::finitePoints(p)) return;
    clip_.reset();
    if (p.clipped) {
      clip_ = hardcopy::clipBox(p, w_, h_);
      if (clip_->empty()) return;
    }
    const int aci = nearestAci(p.rgb);
    switch (p.kind) {
      case Primitive::Kind::Polyline: polyline(p, aci); break;
      case Primitive::Kind::Polygon: polygon(p, aci); break;
      case Primitive::Kind::Rect:
        if (p.points.size() >= 2) rect(p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y, aci);
        break;
      case Primitive::Kind::Circle:
        if (!p.points.empty() && p.radius > 0) circle(p, aci);
        break;
      case Primitive::Kind::Text:
        if (!p.points.empty() && clip_ && !clip_->contains(p.points[0].x * w_, p.points[0].y * h_)) break;
        text(p, aci);
        break;
      case Primitive::Kind::Raster:
        hardcopy::forEachRasterRun(p, [&](const hardcopy::RasterRun& r) { rect(r.x0, r.y0, r.x1, r.y1, nearestAci(r.rgb)); });
        break;
    }
  }

  bool finish(std::string& why) override {
    if (finished_) {
      why = "output already finished";
      return false;
    }
    finished_ = true;
    group(0, "ENDSEC");
    group(0, "EOF");
    return out_.commit(why);
  }

private:
  void group(int code, std::string_view value) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d", code);
    std::string line(c);
    line += "\r\n";
    line += value;
    line += "\r\n";
    out_.write(line);
  }
  void group(int code, int value) { group(code, std::to_string(value)); }
  // Group codes CODE, CODE+10, CODE+20 of page point Q.
  void point(int code, const PointF& q) { xyz(code, q.x * w_, q.y * h_); }
  void xyz(int code, double x, double y) {
    group(code, num(x));
    group(code + 10, num(y));
    group(code + 20, "0.0");
  }
  void entity(const char* type, int aci) {
    group(0, type);
    group(8, "0");
    group(62, aci);
  }

  void head() {
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(9, "$DWGCODEPAGE");
    group(3, "ANSI_1252");
    group(9, "$INSBASE");
    xyz(10, 0, 0);
    group(9, "$EXTMIN");
    xyz(10, 0, 0);
    group(9, "$EXTMAX");
    xyz(10, w_, h_);
    group(9, "$LIMMIN");
    group(10, "0.0");
    group(20, "0.0");
    group(9, "$LIMMAX");
    group(10, num(w_));
    group(20, num(h_));
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LTYPE");
    group(70, 1);
    group(0, "LTYPE");
    group(2, "CONTINUOUS");
    group(70, 0);
    group(3, "Solid line");
    group(72, 65);
    group(73, 0);
    group(40, "0.0");
    group(0, "ENDTAB");
    group(0, "TABLE");
    group(2, "LAYER");
    group(70, 1);
    group(0, "LAYER");
    group(2, "0");
    group(70, 0);
    group(62, 7);
    group(6, "CONTINUOUS");
    group(0, "ENDTAB");
    // Text styles: the sans-serif face as STANDARD, the serif face as SERIF.
    group(0, "TABLE");
    group(2, "STYLE");
    group(70, 2);
    style("STANDARD", "romans");
    style("SERIF", "romant");
    group(0, "ENDTAB");
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "ENTITIES");
  }
  void style(const char* name, const char* font) {
    group(0, "STYLE");
    group(2, name);
    group(70, 0);
    group(40, "0.0");
    group(41, "1.0");
    group(50, "0.0");
    group(71, 0);
    group(42, "0.2");
    group(3, font);
    group(4, "");
  }

  void polyline(const Primitive& p, int aci) {
    if (p.points.size() < 2) return;
    std::vector<P2> pts;
    pts.reserve(p.points.size());
    for (const PointF& q : p.points) pts.push_back({q.x * w_, q.y * h_});
    const double width = hardcopy::lineWidthUnits(p.lineWidth);
    if (!clip_) {
      line(pts, width, aci);
      return;
    }
    for (const auto& part : clipLine(pts, *clip_)) line(part, width, aci);
  }
  // A POLYLINE of the page points PTS, WIDTH wide (0: the thinnest line).
  void line(const std::vector<P2>& pts, double width, int aci) {
    entity("POLYLINE", aci);
    group(66, 1);
    xyz(10, 0, 0);
    group(70, 0);
    group(40, num(width));
    group(41, num(width));
    for (const P2& q : pts) {
      group(0, "VERTEX");
      group(8, "0");
      xyz(10, q.x, q.y);
    }
    group(0, "SEQEND");
    group(8, "0");
  }
  // A circle's outline; one crossing the clip's edge goes out as the arcs
  // inside, each as a line of chords at most 2.5 degrees apart.
  void circle(const Primitive& p, int aci) {
    const double cx = p.points[0].x * w_, cy = p.points[0].y * h_, r = p.radius * w_;
    if (!clip_ || (clip_->contains(cx - r, cy - r) && clip_->contains(cx + r, cy + r))) {
      entity("CIRCLE", aci);
      xyz(10, cx, cy);
      group(40, num(r));
      return;
    }
    constexpr int kChords = 144;
    std::vector<P2> ring;
    for (int i = 0; i <= kChords; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / kChords;
      ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    for (const auto& part : clipLine(ring, *clip_)) line(part, 0, aci);
  }

  // A SOLID lists its corners in the order 1, 2, 4, 3 of the outline.
  void solid(const P2& a, const P2& b, const P2& c, const P2& d, int aci) {
    entity("SOLID", aci);
    xyz(10, a.x, a.y);
    xyz(11, b.x, b.y);
    xyz(12, d.x, d.y);
    xyz(13, c.x, c.y);
  }
  void rect(double x0, double y0, double x1, double y1, int aci) {
    x0 *= w_, x1 *= w_, y0 *= h_, y1 *= h_;
    if (clip_) {
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      x0 = std::max(x0, clip_->x0), x1 = std::min(x1, clip_->x1);
      y0 = std::max(y0, clip_->y0), y1 = std::min(y1, clip_->y1);
      if (!(x0 < x1 && y0 < y1)) return;
    }
    solid({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, aci);
  }
  void polygon(const Primitive& p, int aci) {
    std::vector<P2> pts;
    pts.reserve(p.points.size());
    for (const PointF& q : p.points) pts.push_back({q.x * w_, q.y * h_});
    if (clip_) pts = clipPolygon(std::move(pts), *clip_);
    for (const auto& t : triangulatePolygon(std::move(pts))) solid(t[0], t[1], t[2], t[2], aci);
  }

  void text(const Primitive& p, int aci) {
    if (p.points.empty() || p.text.empty()) return;
    const TextStyle& f = p.font;
    const double height = f.height * h_;
    if (!(height > 0)) return;
    double angle = std::fmod(f.angle, 360.0);
    if (angle < 0) angle += 360.0;
    entity("TEXT", aci);
    point(10, p.points[0]);
    group(40, num(height));
    group(1, dxfText(p.text));
    if (angle != 0) group(50, num(angle));
    const double stretch = hardcopy::textStretch(f, w_, h_);
    if (std::fabs(stretch - 1.0) > 0.02) group(41, num(stretch));
    group(7, f.family == 102 ? "SERIF" : "STANDARD");
    if (f.justification == 1 || f.justification == 2) {
      group(72, f.justification);  // 1 centre, 2 right, at the alignment point on the baseline
      point(11, p.points[0]);
    }
  }

  hardcopy::OutputFile out_;
  double w_, h_;
  bool finished_ = false;
  std::optional<hardcopy::ClipBox> clip_;  // of the figure being drawn
};

}  // namespace

std::unique_ptr<Canvas> makeDxfCanvas(const std::string& path, double width, double height) {
  return std::make_unique<DxfCanvas>(path, width, height);
}

}  // namespace kit
