// The CGM hard-copy driver: a version 1 metafile in the binary encoding.
// Default precisions throughout (16-bit integers, indices and VDC, 32-bit
// fixed-point reals, 8-bit colour components); direct colour; integer VDC
// with 1000 units per drawing unit (0..10000 x 0..8000 for a 10 x 8 page),
// y upwards as on the page; line widths absolute in VDC. Every page of the
// hard copy is one picture: endPage() ends the current picture and the next
// drawing begins a new one. A clipped figure follows a CLIP RECTANGLE of its
// clip (and CLIP INDICATOR on); the first figure without one sets the clip
// rectangle back to the VDC extent, the default.
#include "kit/HardcopyFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kit {

namespace {

// Parameter bytes of one element, big-endian as the encoding prescribes.
class Params {
public:
  Params& i16(int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
    b_ += static_cast<char>(u >> 8);
    b_ += static_cast<char>(u & 0xFF);
    return *this;
  }
  Params& e(int v) { return i16(v); }  // enumerated values are 16-bit integers
  Params& vdc(std::int16_t v) { return i16(v); }
  Params& colour(std::uint32_t rgb) {
    b_ += static_cast<char>((rgb >> 16) & 0xFF);
    b_ += static_cast<char>((rgb >> 8) & 0xFF);
    b_ += static_cast<char>(rgb & 0xFF);
    return *this;
  }
  // A real in the default fixed-point precision: 16-bit whole part (floor)
  // and 16-bit fraction.
  Params& real(double v) {
    v = std::clamp(v, -32768.0, 32767.0);
    const double whole = std::floor(v);
    const auto frac = static_cast<std::uint32_t>(std::min(65535.0, std::round((v - whole) * 65536.0)));
    i16(static_cast<int>(whole));
    b_ += static_cast<char>(frac >> 8);
    b_ += static_cast<char>(frac & 0xFF);
    return *this;
  }
  // A string: its length in one byte, or 255 and a 16-bit length.
  Params& str(std::string_view s) {
    if (s.size() > 32767) s = s.substr(0, 32767);
    if (s.size() < 255) {
      b_ += static_cast<char>(s.size());
    } else {
      b_ += static_cast<char>(255);
      b_ += static_cast<char>((s.size() >> 8) & 0x7F);
      b_ += static_cast<char>(s.size() & 0xFF);
    }
    b_ += s;
    return *this;
  }
  const std::string& bytes() const { return b_; }

private:
  std::string b_;
};

class CgmCanvas : public Canvas {
public:
  CgmCanvas(const std::string& path, double width, double height)
      : out_(path), w_(width), h_(height), s_(hardcopy::deviceScale(width, height)) {
    element(0, 1, Params().str("Korveld picture"));        // BEGIN METAFILE
    element(1, 1, Params().i16(1));                        // METAFILE VERSION
    element(1, 2, Params().str("Korveld graphics export"));  // METAFILE DESCRIPTION
    element(1, 11, Params().i16(1).i16(-1).i16(1));        // METAFILE ELEMENT LIST: drawing-plus-control set
    element(1, 13, Params().str("Times-Roman").str("Helvetica"));  // FONT LIST: 1 serif, 2 sans-serif
  }

  void draw(const Primitive& p) override {
    if (finished_ || !hardcopy::finitePoints(p)) return;
    const hardcopy::ClipBox box = p.clipped ? hardcopy::clipBox(p, w_, h_) : hardcopy::ClipBox{};
    if (p.clipped && box.empty()) return;
    switch (p.kind) {
      case Primitive::Kind::Polyline: {
        if (p.points.size() < 2) return;
        clipTo(p, box);
        if (lineColour_ != p.rgb) element(5, 4, Params().colour(p.rgb));  // LINE COLOUR
        lineColour_ = p.rgb;
        const int w = std::max(1, static_cast<int>(std::lround(hardcopy::lineWidthUnits(p.lineWidth) * s_)));
        if (lineWidth_ != w) element(5, 3, Params().vdc(static_cast<std::int16_t>(w)));  // LINE WIDTH
        lineWidth_ = w;
        Params q;
        for (const PointF& pt : p.points) point(q, pt);
        element(4, 1, q);  // POLYLINE
        break;
      }
      case Primitive::Kind::Polygon: {
        if (p.points.size() < 3) return;
        clipTo(p, box);
        fill(p.rgb);
        Params q;
        for (const PointF& pt : p.points) point(q, pt);
        element(4, 7, q);  // POLYGON
        break;
      }
      case Primitive::Kind::Rect:
        if (p.points.size() < 2) return;
        clipTo(p, box);
        fill(p.rgb);
        rectangle(p.points[0], p.points[1]);
        break;
      case Primitive::Kind::Circle: {
        if (p.points.empty() || !(p.radius > 0)) return;
        clipTo(p, box);
        fill(p.rgb);
        Params q;
        point(q, p.points[0]);
        q.vdc(hardcopy::clamp16(p.radius * w_ * s_));
        element(4, 12, q);  // CIRCLE
        break;
      }
      case Primitive::Kind::Text: text(p, box); break;
      case Primitive::Kind::Raster:
        hardcopy::forEachRasterRun(p, [&](const hardcopy::RasterRun& r) {
          clipTo(p, box);
          fill(r.rgb);
          rectangle({r.x0, r.y0}, {r.x1, r.y1});
        });
        break;
    }
  }

  void endPage() override {
    if (finished_ || !open_) return;
    element(0, 5, Params());  // END PICTURE
    open_ = false;
  }

  bool finish(std::string& why) override {
    if (finished_) {
      why = "output already finished";
      return false;
    }
    if (pictures_ == 0) begin();  // a metafile with one empty picture
    endPage();
    element(0, 2, Params());  // END METAFILE
    finished_ = true;
    return out_.commit(why);
  }

private:
  // One element: the header word (class, id, parameter length 0..30), or the
  // long form (length 31, then partitions of at most 32766 bytes with a
  // 15-bit length and a continuation flag), the parameters, and a pad byte
  // to an even length.
  void element(int cls, int id, const Params& params) {
    const std::string& d = params.bytes();
    std::string e;
    auto word = [&](unsigned w) {
      e += static_cast<char>((w >> 8) & 0xFF);
      e += static_cast<char>(w & 0xFF);
    };
    const unsigned head = (static_cast<unsigned>(cls) << 12) | (static_cast<unsigned>(id) << 5);
    if (d.size() <= 30) {
      word(head | static_cast<unsigned>(d.size()));
      e += d;
    } else {
      word(head | 31u);
      constexpr std::size_t kPart = 32766;
      for (std::size_t at = 0; at < d.size(); at += kPart) {
        const std::size_t n = std::min(kPart, d.size() - at);
        const bool more = at + n < d.size();
        word((more ? 0x8000u : 0u) | static_cast<unsigned>(n));
        e.append(d, at, n);
      }
    }
    if (d.size() % 2) e += '\0';
    out_.write(e);
  }

  void point(Params& q, const PointF& p) const {
    q.vdc(hardcopy::clamp16(p.x * w_ * s_)).vdc(hardcopy::clamp16(p.y * h_ * s_));
  }

  // Opens a picture if none is open: its descriptor, and the attributes that
  // differ from the defaults (every picture starts from the defaults).
  void begin() {
    if (open_) return;
    ++pictures_;
    element(0, 3, Params().str("Page " + std::to_string(pictures_)));  // BEGIN PICTURE
    element(2, 2, Params().e(1));                                        // COLOUR SELECTION MODE: direct
    element(2, 3, Params().e(0));                                        // LINE WIDTH SPECIFICATION MODE: absolute
    Params ext;
    ext.vdc(0).vdc(0).vdc(hardcopy::clamp16(w_ * s_)).vdc(hardcopy::clamp16(h_ * s_));
    element(2, 6, ext);                                   // VDC EXTENT
    element(2, 7, Params().colour(0xFFFFFF));             // BACKGROUND COLOUR
    element(0, 4, Params());                              // BEGIN PICTURE BODY
    element(5, 22, Params().e(1));                        // INTERIOR STYLE: solid
    element(5, 11, Params().e(2));                        // TEXT PRECISION: stroke (size and angle honoured)
    open_ = true;
    lineColour_ = fillColour_ = textColour_ = std::nullopt;
    lineWidth_ = charHeight_ = font_ = justification_ = -1;
    angle_ = expansion_ = std::nullopt;
    clip_ = std::nullopt;
    clipIndicated_ = false;
  }

  // Opens a picture if none is open and sets the clip for figure P (clip
  // rectangle BOX when it is clipped).
  void clipTo(const Primitive& p, const hardcopy::ClipBox& box) {
    begin();
    if (!p.clipped) {
      if (!clip_) return;
      Params q;
      q.vdc(0).vdc(0).vdc(hardcopy::clamp16(w_ * s_)).vdc(hardcopy::clamp16(h_ * s_));
      element(3, 5, q);  // CLIP RECTANGLE: the VDC extent
      clip_.reset();
      return;
    }
    const std::array<std::int16_t, 4> r = {hardcopy::clamp16(box.x0 * s_), hardcopy::clamp16(box.y0 * s_),
                                           hardcopy::clamp16(box.x1 * s_), hardcopy::clamp16(box.y1 * s_)};
    if (clip_ == r) return;
    Params q;
    for (std::int16_t v : r) q.vdc(v);
    element(3, 5, q);  // CLIP RECTANGLE
    if (!clipIndicated_) element(3, 6, Params().e(1));  // CLIP INDICATOR: on
    clipIndicated_ = true;
    clip_ = r;
  }

  void fill(std::uint32_t rgb) {
    begin();
    if (fillColour_ != rgb) element(5, 23, Params().colour(rgb));  // FILL COLOUR
    fillColour_ = rgb;
  }

  void rectangle(const PointF& a, const PointF& b) {
    Params q;
    point(q, a);
    point(q, b);
    element(4, 11, q);  // RECTANGLE
  }

  void text(const Primitive& p, const hardcopy::ClipBox& box) {
    if (p.points.empty() || p.text.empty()) return;
    const TextStyle& f = p.font;
    const int height = hardcopy::clamp16(f.height * h_ * s_);
    if (height <= 0) return;
    clipTo(p, box);
    if (textColour_ != p.rgb) element(5, 14, Params().colour(p.rgb));  // TEXT COLOUR
    textColour_ = p.rgb;
    const int font = f.family == 102 ? 1 : 2;
    if (font_ != font) element(5, 10, Params().i16(font));  // TEXT FONT INDEX
    font_ = font;
    if (charHeight_ != height) element(5, 15, Params().vdc(static_cast<std::int16_t>(height)));  // CHARACTER HEIGHT
    charHeight_ = height;
    const double stretch = hardcopy::textStretch(f, w_, h_);
    if (expansion_ != stretch) element(5, 12, Params().real(stretch));  // CHARACTER EXPANSION FACTOR
    expansion_ = stretch;
    if (angle_ != f.angle) {
      // CHARACTER ORIENTATION: up and base vectors of equal length.
      const double a = f.angle * 3.14159265358979323846 / 180.0, L = 1000.0;
      Params q;
      q.vdc(hardcopy::clamp16(-std::sin(a) * L)).vdc(hardcopy::clamp16(std::cos(a) * L));
      q.vdc(hardcopy::clamp16(std::cos(a) * L)).vdc(hardcopy::clamp16(std::sin(a) * L));
      element(5, 16, q);
    }
    angle_ = f.angle;
    const int j = std::clamp(f.justification, 0, 2);
    if (justification_ != j) {
      // TEXT ALIGNMENT: left, centre or right on the baseline.
      element(5, 18, Params().e(j == 0 ? 1 : j == 1 ? 2 : 3).e(4).real(0).real(0));
    }
    justification_ = j;
    Params q;
    point(q, p.points[0]);
    q.e(1).str(hardcopy::singleByteText(p.text, false));  // final text
    element(4, 4, q);                      // TEXT
  }

  hardcopy::OutputFile out_;
  double w_, h_, s_;
  bool open_ = false, finished_ = false;
  int pictures_ = 0;
  std::optional<std::uint32_t> lineColour_, fillColour_, textColour_;
  int lineWidth_ = -1, charHeight_ = -1, font_ = -1, justification_ = -1;
  std::optional<double> angle_, expansion_;
  std::optional<std::array<std::int16_t, 4>> clip_;  // the clip rectangle when not the VDC extent
  bool clipIndicated_ = false;                        // CLIP INDICATOR on written in this picture
};

}  // namespace

std::unique_ptr<Canvas> makeCgmCanvas(const std::string& path, double width, double height) {
  return std::make_unique<CgmCanvas>(path, width, height);
}

}  // namespace kit
