// Qt widgets of a kit window: a main window with a drawing client whose mouse,
// key, expose, resize and close events become queued kit messages.
#pragma once

#include "kit/qt/QtCanvas.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>

#include <memory>
#include <vector>

namespace kit::qt {

class KitClient : public QWidget {
  Q_OBJECT
public:
  KitClient(int id, QWidget* parent);
  ~KitClient() override;
  QImage& image() { return image_; }
  // The canvas that draws into the image (made on first use).
  ImageCanvas& canvas();
  // Schedules a paint event when something was drawn since the last call
  // and none is pending yet.
  void updateDrawn();
  void setShape(int shape);

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

private:
  void postMouse(int type, QMouseEvent* e);
  int id_;
  QImage image_;
  std::unique_ptr<ImageCanvas> canvas_;
  bool updatePending_ = false;
};

class KitWindow : public QMainWindow {
  Q_OBJECT
public:
  KitWindow(int id, bool temporary, QWidget* parent);
  KitClient* client() const { return client_; }
  void setParts(const std::vector<int>& unitWidths);
  void setPartText(int part, const QString& text);
  QString partText(int part) const;
  bool closingByKit = false;

protected:
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  void layoutParts();
  int id_;
  KitClient* client_;
  std::vector<int> units_;
  std::vector<QLabel*> parts_;
};

// Posts a key press of window ID; false when the key is not a kit key.
bool postKey(int id, QWidget* client, QKeyEvent* e);

}  // namespace kit::qt
