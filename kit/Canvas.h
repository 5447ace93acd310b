// What the kit draws, device-independent: primitives in fractions of the
// window (or page), x to the right and y upwards from the bottom-left corner,
// and the canvases that render them: a window's backing image, the printer,
// the DXF, CGM and WMF file writers, and the recording kept for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

struct PointF {
  double x = 0, y = 0;
};

struct TextStyle {
  int family = 102;     // 102 serif, 103 and 101 sans-serif
  double width = 0.0;   // character width, fraction of the page width
  double height = 0.0;  // character height, fraction of the page height
  int justification = 0;  // 0 left, 1 centre, 2 right
  double angle = 0.0;     // degrees, anticlockwise
};

struct Primitive {
  enum class Kind {
    Polyline,  // POINTS joined by lines
    Polygon,   // filled POINTS
    Rect,      // filled axis-parallel rectangle, corners POINTS[0] and POINTS[1]
    Circle,    // filled circle, centre POINTS[0], RADIUS as a fraction of the page width
    Text,      // TEXT with FONT at the reference point POINTS[0]
    Raster,    // COLUMNS x ROWS cells over the rectangle POINTS[0] (first column and
               // row side) to POINTS[1] (last sides); row 1 first; -1 = not painted
  };
  Kind kind = Kind::Polyline;
  std::vector<PointF> points;
  std::uint32_t rgb = 0;  // 0xRRGGBB
  int colour = 0;         // palette index it came from
  bool xorMode = false;
  int lineWidth = 2;      // tenths of a millimetre
  double radius = 0.0;
  std::string text;
  TextStyle font;
  int columns = 0, rows = 0;
  std::vector<std::int32_t> cells;  // RGB per cell, -1 = not painted
  // Drawn only inside the axis-parallel rectangle with corners CLIPFROM and
  // CLIPTO (fractions, as POINTS) when CLIPPED, less a line drawn along its
  // edge (see KitClipRect). The window image, the printer, PDF and the
  // DXF, CGM and WMF writers honour it.
  bool clipped = false;
  PointF clipFrom, clipTo;
};

class Canvas {
public:
  virtual ~Canvas() = default;
  virtual void draw(const Primitive& p) = 0;
  virtual void clear(std::uint32_t rgb) { (void)rgb; }
  virtual void endPage() {}
  // The orientation of the pages started from now on (a paged canvas).
  virtual void setPortrait(bool portrait) { (void)portrait; }
  // Ends the output; false and WHY when it could not be completed.
  virtual bool finish(std::string& why) {
    (void)why;
    return true;
  }
};

// Keeps the primitives drawn (the display list of a window, what a hard copy
// received, and what tests read).
//
// A hard copy's recording keeps every primitive. A window's recording
// (SHOWNONLY) keeps only what the window shows now, so that it does not grow
// with every redraw of a pane during a drag: an opaque rectangle of at least
// a 64th of the window (the fill of a pane) drops the
// figures it covers (each figure's extent, within its clip rectangle, inside
// the rectangle grown by half a percent of its size at each side, which takes
// in the ends of lines drawn out to the frame the rectangle fills; a line
// drawn along its edge, with no point inside it, stays); a figure
// it covers only in part stays until the same figure is drawn again (a data
// mark across the frame, drawn again with the pane); and an exclusive-or
// figure drawn again over its twin removes both.
class RecordingCanvas : public Canvas {
public:
  void draw(const Primitive& p) override;
  void clear(std::uint32_t rgb) override;
  void endPage() override {
    ++pages;
    pageEnded_ = true;
  }
  void setPortrait(bool portrait) override { this->portrait = portrait; }
  // A page drawn on: its first primitive and its orientation.
  struct Page {
    std::size_t first = 0;
    bool portrait = false;
  };
  std::vector<Primitive> primitives;
  std::vector<Page> pageList;  // the pages drawn on since the last clear, in order
  std::uint32_t background = 0xFFFFFF;
  int clears = 0;
  int pages = 0;          // pages ended
  bool portrait = false;  // the orientation last asked for
  bool overflowed = false;  // more than kMaxPrimitives since the last clear
  bool shownOnly = false;   // a window's recording: see above
  static constexpr std::size_t kMaxPrimitives = 200000;

private:
  // False when P needs no place of its own (it cancelled its twin).
  bool makeRoom(const Primitive& p);
  bool pageEnded_ = false;
  std::vector<std::uint64_t> overlapped_;  // keys of figures a rectangle covered in part
};

// File writers of the hard-copy drivers. EXTENT is the page size in drawing
// units (10 x 8 for pictures): a point at fractions (fx, fy) lies at
// (fx * width, fy * height).
std::unique_ptr<Canvas> makeDxfCanvas(const std::string& path, double width, double height);
std::unique_ptr<Canvas> makeCgmCanvas(const std::string& path, double width, double height);
std::unique_ptr<Canvas> makeWmfCanvas(const std::string& path, double width, double height);

}  // namespace kit
