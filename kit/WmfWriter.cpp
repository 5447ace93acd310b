// The WMF hard-copy driver: a placeable Windows metafile. The placeable
// header gives the picture's extent in logical units and the units per inch
// (1000 per drawing unit, a drawing unit being an inch on paper), so other
// programs place it at its size; logical y grows downwards, so page y is
// flipped. Pens, brushes and fonts are created when the colour, width or
// font changes, selected, and the one they replace deleted, so at most a few
// objects exist at a time. Coordinates and point counts are 16-bit: long
// lines go out in pieces, a filled polygon keeps its first 32767 corners.
// The format has no pages: every page of a hard copy lands in one picture.
// Clipped figures are drawn between SaveDC and RestoreDC with the clip
// rectangle intersected in; the objects selected at SaveDC are deleted only
// after the RestoreDC that selects them again.
#include "kit/HardcopyFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

namespace {

enum : std::uint16_t {
  kSaveDC = 0x001E,
  kSetBkMode = 0x0102,
  kRestoreDC = 0x0127,
  kSetTextAlign = 0x012E,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kTextOut = 0x0521,
};

constexpr std::size_t kMaxPoints = 32767;  // a point count is a 16-bit integer

// Record parameters: 16-bit little-endian words.
class Words {
public:
  Words& w(int v) {
    v_.push_back(static_cast<std::uint16_t>(v));
    return *this;
  }
  Words& colour(std::uint32_t rgb) {  // COLORREF 0x00BBGGRR as two words
    const std::uint32_t ref = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return w(static_cast<int>(ref & 0xFFFF)).w(static_cast<int>(ref >> 16));
  }
  // Bytes, two to a word (first byte low), padded with zero to a whole word.
  Words& bytes(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(s[i]);
      const auto hi = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
      w(static_cast<int>(lo | (hi << 8)));
    }
    return *this;
  }
  const std::vector<std::uint16_t>& words() const { return v_; }

private:
  std::vector<std::uint16_t> v_;
};

void putLe(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

class WmfCanvas : public Canvas {
public:
  WmfCanvas(const std::string& path, double width, double height)
      : out_(path), w_(width), h_(height), s_(hardcopy::deviceScale(width, height)) {
    ext_x_ = hardcopy::clamp16(w_ * s_);
    ext_y_ = hardcopy::clamp16(h_ * s_);
    // Placeable header: key, handle, bounding box, units per inch, reserved,
    // and the XOR of its first ten words.
    std::string head;
    putLe(head, 0x9AC6CDD7u, 4);
    putLe(head, 0, 2);
    putLe(head, 0, 2);
    putLe(head, 0, 2);
    putLe(head, static_cast<std::uint16_t>(ext_x_), 2);
    putLe(head, static_cast<std::uint16_t>(ext_y_), 2);
    putLe(head, static_cast<std::uint32_t>(std::lround(s_)), 2);
    putLe(head, 0, 4);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
      sum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(head[i]) | (static_cast<unsigned char>(head[i + 1]) << 8));
    putLe(head, sum, 2);
    // The metafile header; size, object count and largest record are patched in at the end.
    putLe(head, 1, 2);       // in memory
    putLe(head, 9, 2);       // header words
    putLe(head, 0x0300, 2);  // version
    putLe(head, 0, 4);       // size in words
    putLe(head, 0, 2);       // objects
    putLe(head, 0, 4);       // largest record in words
    putLe(head, 0, 2);
    out_.write(head);
    record(kSetWindowOrg, Words().w(0).w(0));  // y, x
    record(kSetWindowExt, Words().w(ext_y_).w(ext_x_));
    record(kSetBkMode, Words().w(1));  // transparent text background
  }

  void draw(const Primitive& p) override {
    if (finished_ || !hardcopy::finitePoints(p)) return;
    if (!clipTo(p)) return;
    switch (p.kind) {
      case Primitive::Kind::Polyline: {
        if (p.points.size() < 2) return;
        const int width = std::max(1, static_cast<int>(std::lround(hardcopy::lineWidthUnits(p.lineWidth) * s_)));
        pen(Pen{false, width, p.rgb});
        // Long lines go out in pieces that share their end points.
        for (std::size_t at = 0; at + 1 < p.points.size(); at += kMaxPoints - 1) {
          const std::size_t n = std::min(kMaxPoints, p.points.size() - at);
          Words q;
          q.w(static_cast<int>(n));
          for (std::size_t i = 0; i < n; ++i) point(q, p.points[at + i]);
          record(kPolyline, q);
        }
        break;
      }
      case Primitive::Kind::Polygon: {
        if (p.points.size() < 3) return;
        fillWith(p.rgb);
        const std::size_t n = std::min(kMaxPoints, p.points.size());
        Words q;
        q.w(static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) point(q, p.points[i]);
        record(kPolygon, q);
        break;
      }
      case Primitive::Kind::Rect:
        if (p.points.size() < 2) return;
        fillWith(p.rgb);
        box(kRectangle, p.points[0].x * w_, p.points[0].y * h_, p.points[1].x * w_, p.points[1].y * h_);
        break;
      case Primitive::Kind::Circle: {
        if (p.points.empty() || !(p.radius > 0)) return;
        fillWith(p.rgb);
        const double cx = p.points[0].x * w_, cy = p.points[0].y * h_, r = p.radius * w_;
        box(kEllipse, cx - r, cy - r, cx + r, cy + r);
        break;
      }
      case Primitive::Kind::Text: text(p); break;
      case Primitive::Kind::Raster:
        hardcopy::forEachRasterRun(p, [&](const hardcopy::RasterRun& r) {
          fillWith(r.rgb);
          box(kRectangle, r.x0 * w_, r.y0 * h_, r.x1 * w_, r.y1 * h_);
        });
        break;
    }
  }

  bool finish(std::string& why) override {
    if (finished_) {
      why = "output already finished";
      return false;
    }
    finished_ = true;
    leaveClip();
    // The objects still selected stay: an object is not deleted while
    // selected, and the player frees its object table when it ends.
    record(0x0000, Words());  // end of file
    std::string counts;
    putLe(counts, words_, 4);
    putLe(counts, static_cast<std::uint32_t>(maxObjects_), 2);
    putLe(counts, maxRecord_, 4);
    out_.patch(22 + 6, counts);
    return out_.commit(why);
  }

private:
  struct Pen {
    bool null = false;
    int width = 1;
    std::uint32_t rgb = 0;
    bool operator==(const Pen&) const = default;
  };
  struct Font {
    int height, width, escapement, family;
    bool operator==(const Font&) const = default;
  };

  void record(std::uint16_t function, const Words& params) {
    const auto& v = params.words();
    const std::uint32_t size = 3 + static_cast<std::uint32_t>(v.size());
    std::string r;
    putLe(r, size, 4);
    putLe(r, function, 2);
    for (std::uint16_t x : v) putLe(r, x, 2);
    out_.write(r);
    words_ += size;
    maxRecord_ = std::max(maxRecord_, size);
  }

  // Objects take the lowest free slot of the table, as the player assigns them.
  int create(std::uint16_t function, const Words& params) {
    record(function, params);
    std::size_t i = 0;
    while (i < slots_.size() && slots_[i]) ++i;
    if (i == slots_.size()) slots_.push_back(false);
    slots_[i] = true;
    ++live_;
    maxObjects_ = std::max(maxObjects_, live_);
    record(kSelectObject, Words().w(static_cast<int>(i)));
    return static_cast<int>(i);
  }
  void release(int& slot) {
    record(kDeleteObject, Words().w(slot));
    slots_[static_cast<std::size_t>(slot)] = false;
    --live_;
    slot = -1;
  }
  // Creates and selects the new object first, then deletes the one it replaced
  // (an object is never deleted while selected, nor while a saved state holds it).
  void replace(int& slot, std::uint16_t function, const Words& params) {
    int old = slot;
    slot = create(function, params);
    if (old >= 0 && !(saved_ && savedHolds(old))) release(old);
  }
  bool savedHolds(int slot) const {
    return slot == saved_->penSlot || slot == saved_->brushSlot || slot == saved_->fontSlot;
  }

  // Sets the clip for figure P: ends the clip of the figures before when it
  // differs, and starts P's. False when P is clipped to nothing.
  bool clipTo(const Primitive& p) {
    std::optional<std::array<int, 4>> want;
    if (p.clipped) {
      const hardcopy::ClipBox c = hardcopy::clipBox(p, w_, h_);
      if (c.empty()) return false;
      want = std::array<int, 4>{hardcopy::clamp16(c.x0 * s_), hardcopy::clamp16((h_ - c.y1) * s_),
                                hardcopy::clamp16(c.x1 * s_), hardcopy::clamp16((h_ - c.y0) * s_)};
    }
    if (clip_ == want) return true;
    leaveClip();
    if (!want) return true;
    saved_ = State{penSlot_, brushSlot_, fontSlot_, pen_, brush_, font_, textColour_, align_};
    record(kSaveDC, Words());
    const auto& [l, t, r, b] = *want;
    record(kIntersectClipRect, Words().w(b).w(r).w(t).w(l));
    clip_ = want;
    return true;
  }
  // RestoreDC selects again the objects of the saved state: the ones made
  // since are deleted, and what was selected is current again.
  void leaveClip() {
    if (!saved_) return;
    record(kRestoreDC, Words().w(-1));
    for (auto [slot, was] : {std::pair{&penSlot_, saved_->penSlot}, std::pair{&brushSlot_, saved_->brushSlot},
                             std::pair{&fontSlot_, saved_->fontSlot}}) {
      if (*slot >= 0 && *slot != was) release(*slot);
      *slot = was;
    }
    pen_ = saved_->pen;
    brush_ = saved_->brush;
    font_ = saved_->font;
    textColour_ = saved_->textColour;
    align_ = saved_->align;
    saved_.reset();
    clip_.reset();
  }

  void pen(const Pen& p) {
    if (penSlot_ >= 0 && pen_ == p) return;
    pen_ = p;
    // LOGPEN: style (solid 0, null 5), width as a point, colour.
    replace(penSlot_, kCreatePenIndirect, Words().w(p.null ? 5 : 0).w(p.width).w(0).colour(p.rgb));
  }
  void brush(std::uint32_t rgb) {
    if (brushSlot_ >= 0 && brush_ == rgb) return;
    brush_ = rgb;
    replace(brushSlot_, kCreateBrushIndirect, Words().w(0).colour(rgb).w(0));  // LOGBRUSH: solid
  }
  // Filled figures have no outline.
  void fillWith(std::uint32_t rgb) {
    pen(Pen{true, 1, 0});
    brush(rgb);
  }

  void point(Words& q, const PointF& p) const {
    q.w(hardcopy::clamp16(p.x * w_ * s_)).w(hardcopy::clamp16((1.0 - p.y) * h_ * s_));
  }
  // RECTANGLE or ELLIPSE of the box with page corners (x0, y0), (x1, y1).
  void box(std::uint16_t function, double x0, double y0, double x1, double y1) {
    const int l = hardcopy::clamp16(std::min(x0, x1) * s_), r = hardcopy::clamp16(std::max(x0, x1) * s_);
    const int t = hardcopy::clamp16((h_ - std::max(y0, y1)) * s_), b = hardcopy::clamp16((h_ - std::min(y0, y1)) * s_);
    record(function, Words().w(b).w(r).w(t).w(l));
  }

  void text(const Primitive& p) {
    if (p.points.empty() || p.text.empty()) return;
    const TextStyle& f = p.font;
    const int height = hardcopy::clamp16(f.height * h_ * s_);
    if (height <= 0) return;
    double angle = std::fmod(f.angle, 360.0);
    if (angle < 0) angle += 360.0;
    const Font font{-height, f.width > 0 ? static_cast<int>(hardcopy::clamp16(f.width * w_ * s_)) : 0,
                    static_cast<int>(std::lround(angle * 10.0)) % 3600, f.family == 102 ? 102 : 103};
    if (fontSlot_ < 0 || !(font_ == font)) {
      font_ = font;
      // LOGFONT: height (negative: character height), average width,
      // escapement and orientation in tenths of a degree anticlockwise,
      // weight, italic/underline/strike-out, character set (ANSI),
      // precisions, quality, pitch and family, face name (32 bytes).
      const bool serif = font.family == 102;
      std::string face(serif ? "Times New Roman" : "Arial");
      face.resize(32, '\0');
      Words q;
      q.w(font.height).w(font.width).w(font.escapement).w(font.escapement).w(400);
      q.bytes(std::string{'\0', '\0', '\0', '\0', '\x04', '\0', '\0', static_cast<char>(serif ? 0x12 : 0x22)});
      q.bytes(face);
      replace(fontSlot_, kCreateFontIndirect, q);
    }
    if (textColour_ != p.rgb) record(kSetTextColor, Words().colour(p.rgb));
    textColour_ = p.rgb;
    // Baseline, and left, centre or right.
    const int align = 24 | (f.justification == 1 ? 6 : f.justification == 2 ? 2 : 0);
    if (align_ != align) record(kSetTextAlign, Words().w(align));
    align_ = align;
    std::string s = hardcopy::singleByteText(p.text, true);
    if (s.size() > 32767) s.resize(32767);
    Words q;
    q.w(static_cast<int>(s.size())).bytes(s);
    const PointF& at = p.points[0];
    q.w(hardcopy::clamp16((1.0 - at.y) * h_ * s_)).w(hardcopy::clamp16(at.x * w_ * s_));
    record(kTextOut, q);
  }

  hardcopy::OutputFile out_;
  double w_, h_, s_;
  int ext_x_ = 0, ext_y_ = 0;
  bool finished_ = false;
  std::uint32_t words_ = 9, maxRecord_ = 0;
  std::vector<bool> slots_;
  int live_ = 0, maxObjects_ = 0;
  int penSlot_ = -1, brushSlot_ = -1, fontSlot_ = -1;
  Pen pen_;
  std::uint32_t brush_ = 0;
  Font font_{};
  std::optional<std::uint32_t> textColour_;
  int align_ = -1;
  // The drawing state saved by SaveDC while a clip holds, and the clip
  // (left, top, right, bottom in logical units).
  struct State {
    int penSlot, brushSlot, fontSlot;
    Pen pen;
    std::uint32_t brush;
    Font font;
    std::optional<std::uint32_t> textColour;
    int align;
  };
  std::optional<State> saved_;
  std::optional<std::array<int, 4>> clip_;
};

}  // namespace

std::unique_ptr<Canvas> makeWmfCanvas(const std::string& path, double width, double height) {
  return std::make_unique<WmfCanvas>(path, width, height);
}

}  // namespace kit
