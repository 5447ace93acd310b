// The kit's pictures drawn with Qt: a window's backing image, the printer (or
// a PDF file), the printer dialog, and the text metrics the kit's layout uses.
// Both canvases share one painter-based renderer, so paper shows what the
// screen shows.
#pragma once

#include "kit/Canvas.h"

#include <memory>
#include <string>

class QImage;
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

private:
  double w_, h_;
  bool screen_;
  double dotsPerMm_;
};

// A window's picture in its backing image (RGB32, device pixels).
class ImageCanvas : public Canvas {
public:
  explicit ImageCanvas(QImage& image) : image_(image) {}
  void draw(const Primitive& p) override;
  void clear(std::uint32_t rgb) override;
  // Draws a recorded picture again from its background (after a resize).
  void replay(const RecordingCanvas& record);
  // True once after anything was drawn or cleared (the widget needs a repaint).
  bool takeChanged();

private:
  QImage& image_;
  bool changed_ = false;
};

// Pages on a printer, or a PDF file. The printable area holds the whole
// picture, stretched as on screen.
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
  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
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
  // The printer dialog; true on OK.
  bool options(QWidget* parent);
  // Hard copy to the chosen printer, or into the PDF file PDF_PATH when given.
  std::unique_ptr<Canvas> canvas(bool portrait, const std::string& pdfPath);
  // The chosen printer (the default one before the dialog ran).
  QPrinter& printer();

private:
  std::unique_ptr<QPrinter> printer_;
};

// Length of TEXT in average character widths of FONT's family, as drawn.
double textLength(const TextStyle& font, const std::string& text);

}  // namespace kit::qt
