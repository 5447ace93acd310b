/*
 * Turns Qt widget events of a kit window into queued kit messages and keeps the image that backs
 * the client area. KitWindow is a main window whose central KitClient owns a QImage sized in
 * device pixels; drawing goes through an ImageCanvas made on first use. updateDrawn schedules at
 * most one repaint until paintEvent settles the canvas and copies the image. Mouse and key
 * positions are posted both as window units 0..9999 and as widget pixels. Key presses reaching
 * either widget go through postKey, and a close request is forwarded to the program unless
 * closingByKit is set.
 */
#include "kit/qt/QtWindows.h"

#include "kit/KitCore.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include <algorithm>

namespace kit::qt {
namespace {

// Pixel to window units 0..9999 across SIZE pixels.
int toUnits(double px, int size) {
  // A zero-sized widget would divide by zero, so it maps to unit 0.
  if (size <= 0) return 0;
  // Example: 320.0 px across 640 px gives 5000; the right edge, 640 px, gives 10000, which is
  // clamped to 9999.
  int u = static_cast<int>(px * 10000.0 / size);
  return std::clamp(u, 0, 9999);
}

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return KitLeftButton;
    case Qt::RightButton: return KitRightButton;
    case Qt::MiddleButton: return KitMiddleButton;
    // Other buttons give 0, and callers post nothing for them.
    default: return 0;
  }
}

Qt::CursorShape cursorFor(int shape) {
  switch (shape) {
    case 1: return Qt::WaitCursor;
    case 3: return Qt::CrossCursor;
    case 5: return Qt::ForbiddenCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeHorCursor;
    case 9: return Qt::SizeFDiagCursor;
    case 10: return Qt::SizeAllCursor;
    case 11: return Qt::UpArrowCursor;
    // Shape numbers not listed, negatives included, fall back to the arrow cursor.
    default: return Qt::ArrowCursor;
  }
}

// Key codes: printable characters are their character codes; a few editing
// keys get their control codes. Modifier-only presses are not messages.
int keyCode(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 127;
    default: break;
  }
  // Other keys are taken from the text they type; keys with no single-character text, such as
  // arrows or a modifier alone, give 0.
  const QString t = e->text();
  if (t.size() == 1) {
    const char16_t c = t.at(0).unicode();
    // Only characters 32..255 other than 127 pass: 'é' (233) is posted as 233, while control
    // characters and characters above 255 give 0.
    if (c >= 32 && c < 256 && c != 127) return static_cast<int>(c);
  }
  return 0;
}

}  // namespace

bool postKey(int id, QWidget* client, QKeyEvent* e) {
  const int code = keyCode(e);
  // False lets the caller hand the event to Qt's default handling.
  if (code == 0) return false;
  KitMessage m;
  m.WIN = id;
  m.VALUE1 = code;
  m.TIME = kit::nowMs();
  // The pointer position goes with a key press too.
  const QPoint pos = client->mapFromGlobal(QCursor::pos());
  m.X = toUnits(pos.x(), client->width());
  m.Y = toUnits(pos.y(), client->height());
  m.PX = pos.x();
  m.PY = pos.y();
  kit::post(KitKeyDown, m);
  return true;
}

// ---------------------------------------------------------------------------

KitClient::KitClient(int id, QWidget* parent) : QWidget(parent), id_(id) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A 1x1 white image stands until the first resize gives the real size, so a canvas made before
  // then still has an image to draw into.
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

KitClient::~KitClient() = default;

ImageCanvas& KitClient::canvas() {
  if (!canvas_) canvas_ = std::make_unique<ImageCanvas>(image_);
  return *canvas_;
}

void KitClient::updateDrawn() {
  // Repaints only when the canvas reports changes since the last call; updatePending_ folds many
  // draws into one update until paintEvent clears it.
  if (!canvas_ || !canvas_->takeChanged() || updatePending_) return;
  updatePending_ = true;
  update();
}

void KitClient::setShape(int shape) { setCursor(QCursor(cursorFor(shape))); }

void KitClient::paintEvent(QPaintEvent*) {
  updatePending_ = false;
  // The canvas is settled before image_ is read, so its pending drawing is in the painted pixels.
  if (canvas_) canvas_->settle();
  QPainter p(this);
  // The backing image holds device pixels; scale its whole area onto the widget.
  p.drawImage(rect(), image_, image_.rect());
}

void KitClient::resizeEvent(QResizeEvent*) {
  const qreal dpr = devicePixelRatioF();
  // The image is sized in device pixels, at least 1x1: a 400x300 widget at ratio 2 needs 800x600.
  const QSize px(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr)));
  if (px != image_.size()) {
    // The old content is copied into the top-left of the new white image, so a resize keeps what
    // was drawn; the canvas is settled first so its work is in the old image.
    if (canvas_) canvas_->settle();
    QImage fresh(px, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    {
      QPainter p(&fresh);
      p.drawImage(0, 0, image_);
    }
    image_ = fresh;
  }
  // Resizes before the window is shown post nothing; showEvent posts an expose with the size
  // instead.
  if (!isVisible()) return;
  KitMessage m;
  m.WIN = id_;
  m.TIME = kit::nowMs();
  // WIDTH and HEIGHT are widget pixels, not the image's device pixels.
  m.WIDTH = width();
  m.HEIGHT = height();
  kit::post(KitResize, m);
}

void KitClient::showEvent(QShowEvent*) {
  KitMessage m;
  m.WIN = id_;
  m.TIME = kit::nowMs();
  m.WIDTH = width();
  m.HEIGHT = height();
  kit::post(KitExpose, m);
}

void KitClient::postMouse(int type, QMouseEvent* e) {
  KitMessage m;
  m.WIN = id_;
  // Moves carry no button; presses and releases carry the kit code of the button that changed.
  m.VALUE1 = type == KitMouseMove ? 0 : buttonCode(e->button());
  const QPointF pos = e->position();
  m.X = toUnits(pos.x(), width());
  m.Y = toUnits(pos.y(), height());
  m.PX = static_cast<int>(pos.x());
  m.PY = static_cast<int>(pos.y());
  m.TIME = kit::nowMs();
  kit::post(type, m);
}

void KitClient::mousePressEvent(QMouseEvent* e) {
  // A click gives the client keyboard focus so later keys come to keyPressEvent here.
  setFocus(Qt::MouseFocusReason);
  if (buttonCode(e->button()) != 0) postMouse(KitMouseButDown, e);
}

void KitClient::mouseReleaseEvent(QMouseEvent* e) {
  if (buttonCode(e->button()) != 0) postMouse(KitMouseButUp, e);
}

void KitClient::mouseMoveEvent(QMouseEvent* e) { postMouse(KitMouseMove, e); }

void KitClient::keyPressEvent(QKeyEvent* e) {
  if (!postKey(id_, this, e)) QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

KitWindow::KitWindow(int id, bool temporary, QWidget* parent)
    : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), id_(id) {
  client_ = new KitClient(id, this);
  setCentralWidget(client_);
  // Temporary windows get no size grip.
  if (!temporary) statusBar()->setSizeGripEnabled(true);
}

void KitWindow::setParts(const std::vector<int>& unitWidths) {
  units_ = unitWidths;
  QStatusBar* bar = statusBar();
  // Extra labels are deleted and missing ones added, so there is one label per unit width.
  while (parts_.size() > units_.size()) {
    delete parts_.back();
    parts_.pop_back();
  }
  while (parts_.size() < units_.size()) {
    auto* l = new QLabel(bar);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(1);
    bar->addWidget(l);
    parts_.push_back(l);
  }
  layoutParts();
}

void KitWindow::layoutParts() {
  const std::vector<int> px = kit::statusPixelWidths(units_, width());
  // Unit widths are turned into pixels for the current window width; 4 pixels of each part are
  // left for the frame, and each label keeps at least 1 pixel.
  for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i]->setFixedWidth(std::max(1, px[i] - 4));
}

void KitWindow::setPartText(int part, const QString& text) {
  // Parts are numbered from 1; out-of-range numbers are ignored.
  if (part >= 1 && part <= static_cast<int>(parts_.size()))
    parts_[static_cast<std::size_t>(part - 1)]->setText(text);
}

QString KitWindow::partText(int part) const {
  if (part >= 1 && part <= static_cast<int>(parts_.size()))
    return parts_[static_cast<std::size_t>(part - 1)]->text();
  // Out-of-range parts read as empty text.
  return {};
}

void KitWindow::closeEvent(QCloseEvent* e) {
  // With closingByKit set the kit itself is closing the window, so the close goes through.
  if (closingByKit) {
    e->accept();
    return;
  }
  // The program decides what a close request does.
  e->ignore();
  KitMessage m;
  m.WIN = id_;
  m.TIME = kit::nowMs();
  kit::post(KitCloseRequest, m);
}

void KitWindow::keyPressEvent(QKeyEvent* e) {
  // Keys reaching the main window rather than the client are posted with the pointer position in
  // the client.
  if (!postKey(id_, client_, e)) QMainWindow::keyPressEvent(e);
}

void KitWindow::resizeEvent(QResizeEvent* e) {
  // The base class runs first so the layout is current before the parts are sized.
  QMainWindow::resizeEvent(e);
  layoutParts();
}

}  // namespace kit::qt
