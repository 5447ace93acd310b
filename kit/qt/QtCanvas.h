// The kit's pictures drawn with Qt: a window's backing image, the printer (or
// a PDF file), the printer dialog, and the text metrics the kit's layout uses.
// Both canvases share one painter-based renderer, so paper shows what the
// screen shows.
#pragma once

#include "kit/Canvas.h"
#include "kit/ReplacingFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

namespace kit::qt {

// Draws primitives with a painter onto a picture of WIDTH x HEIGHT device
// units whose top-left corner is the painter's origin: a point at fractions
// (x, y) lies at (x * WIDTH, (1 - y) * HEIGHT).
class PainterRenderer {
public:
  // SCREEN: pixels of a window image; line ends snap to pixel centres (the
  // picture's edges fall on its outermost pixels), line widths are one pixel
  // per 2 tenths of a millimetre and exclusive-or figures follow the kit's
  // rule. Otherwise paper: line widths in DOTS_PER_MM, exclusive-or drawn as
  // normal figures.
  PainterRenderer(double width, double height, bool screen, double dotsPerMm = 0.0);
  void draw(QPainter& painter, const Primitive& p) const;
  // A rectangle of device pixels that holds every pixel draw(P) may change
  // (screen only); none when that is not known beforehand (text).
  std::optional<QRect> reach(const Primitive& p) const;

private:
  double w_, h_;
  bool screen_;
  double dotsPerMm_;
};

// A window's picture in its backing image (RGB32, device pixels).
//
// One painter stays open on the image from one figure to the next (opening
// one costs as much as drawing a small figure); settle() closes it, and must
// come before anything else reads, resizes or replaces the image.
//
// A pane is drawn again by filling its area and drawing its figures; from one
// redraw to the next most of them are the same (during a drag only the
// dragged body and the calculated curve change). The canvas keeps, for the
// last few such fills, the figures drawn after them and the pixels as they
// stood where the previous redraw first drew something different. When a
// fill comes again and its figures repeat, they are not drawn; at the first
// figure that differs those pixels are copied back instead, which gives the
// very pixels that drawing the figures would give: the copy covers every
// pixel the repeated figures can reach, and is used only when the pixels
// around the fill that they were drawn over are the same as then.
class ImageCanvas : public Canvas {
public:
  explicit ImageCanvas(QImage& image);
  ~ImageCanvas() override;
  void draw(const Primitive& p) override;
  void clear(std::uint32_t rgb) override;
  // Draws a recorded picture again from its background (after a resize).
  void replay(const RecordingCanvas& record);
  // True once after anything was drawn or cleared (the widget needs a repaint).
  bool takeChanged();
  // Every figure given so far is in the image, and no painter is open on it.
  void settle();

private:
  // The figures drawn after a pane's fill, and the pixels after the first
  // SNAPAT of them.
  struct PaneRun {
    Primitive fill;
    QSize imageSize;
    QRect box;                       // the fill's area and a margin, within the image
    QRect inner;                     // pixels the fill surely covers
    QImage around;                   // BOX's pixels outside INNER right after the fill
    std::vector<Primitive> figures;  // in the order drawn
    int within = 0;                  // figures[0..within) stay inside BOX ...
    std::vector<QRect> reaches;      // ... within these pixels
    int snapAt = -1;                 // figures[0..snapAt) are in SNAP ...
    QRect used;                      // ... which holds these pixels (all they reach)
    QImage snap;
  };

  QPainter& painter();
  void drawNow(const Primitive& p);
  bool startsPane(const Primitive& p) const;
  void startRun(const Primitive& fill);
  void endRun();
  void catchUp();

  QImage& image_;
  std::unique_ptr<QPainter> painter_;
  bool changed_ = false;
  std::vector<PaneRun> cache_;  // the last redraws, most recent first
  std::optional<PaneRun> run_;  // the pane being drawn
  int cached_ = -1;             // CACHE_ entry whose figures the run repeats (not drawn yet)
  int matched_ = 0;             // how many
};

// Pages on a printer, or a PDF file. The printable area holds the whole
// picture, stretched as on screen.
//
// A PDF file (the printer dialog's file, or openPdf's) is written into a
// temporary file beside it (see kit/ReplacingFile.h) and takes its place in
// finish() only when the printer ended without an error and the file is a
// whole PDF (its cross-reference table where its end says); otherwise
// finish() fails naming the file, and the old file stays as it was.
class PrinterCanvas : public Canvas {
public:
  // PRINTER stays owned by the caller; nullptr when the page cannot be started.
  static std::unique_ptr<PrinterCanvas> open(QPrinter& printer, bool portrait);
  // Into a PDF file at PATH, on pages of the size LIKE has (may be nullptr).
  static std::unique_ptr<PrinterCanvas> openPdf(const std::string& path, bool portrait, const QPrinter* like);
  ~PrinterCanvas() override;
  void draw(const Primitive& p) override;
  // A new page starts with the next drawing, so ending the last page adds no
  // blank one.
  void endPage() override;
  void setPortrait(bool portrait) override;
  bool finish(std::string& why) override;

private:
  PrinterCanvas(QPrinter& printer, std::unique_ptr<QPrinter> owned);
  bool begin(bool portrait);
  // A PDF printer: its output goes into a temporary file beside TARGET.
  void beginFile(const std::string& target);
  // The printer writes into the file the user chose again.
  void restoreFileName();
  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
  TempFile file_;           // the PDF being written
  std::string target_;      // the PDF file it replaces (empty: paper)
  QString chosenName_;      // the printer's own output file name
  bool nameChanged_ = false;
  std::string failure_;     // why the PDF file could not be started
  std::unique_ptr<QPainter> painter_;
  bool pageEnded_ = false;
  bool failed_ = false;
  bool portrait_ = false;      // the page being drawn
  bool nextPortrait_ = false;  // the pages that follow
};

// The printer the user chose in the printer dialog, kept for the next prints.
class QtPrinting {
public:
  QtPrinting();
  ~QtPrinting();
  // The printer dialog, owned by PARENT and moved by PLACE (when given)
  // before it shows; true on OK.
  bool options(QWidget* parent, const std::function<void(QWidget&)>& place = {});
  // Hard copy to the chosen printer, or into the PDF file PDF_PATH when given.
  std::unique_ptr<Canvas> canvas(bool portrait, const std::string& pdfPath);
  // The PDF file that canvas() writes (blank: the printer's paper).
  std::string outputFile(const std::string& pdfPath);
  // The chosen printer (the default one before the dialog ran).
  QPrinter& printer();

private:
  std::unique_ptr<QPrinter> printer_;
};

// Length of TEXT in average character widths of FONT's family, as drawn.
double textLength(const TextStyle& font, const std::string& text);

}  // namespace kit::qt
