// Dialogs of the Qt backend: widgets built from the dialog resources and kept
// in step with the core's field values both ways.
#pragma once

#include "kit/KitCore.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <utility>

class QString;
class QWidget;

namespace kit::qt {

class DialogWindow;
class DialogForm;

// Moves W, a dialog window, beside the kit window WINDOW by the rule of the
// dialogs that edit what a window shows (place = beside in the resources):
// beside the window where the screen has room for W, else over the window
// at the top right of its picture. False, with W left where it was, when
// WINDOW is not shown.
bool placeBeside(QWidget& w, int window);

// The least width of a window (W, with its font and style) whose caption
// shows TITLE whole.
int captionWidth(const QWidget& w, const QString& title);

class Dialogs {
public:
  Dialogs();
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  void show(Dialog& d, int type);
  int runModal(Dialog& d);
  void hide(Dialog& d);
  void unload(Dialog& d);
  void title(Dialog& d);
  void fieldChanged(Dialog& d, int field);
  void setFocusField(Dialog& d, int field);
  bool position(Dialog& d, int& x, int& y);
  // Drops every dialog widget (the core forgot its dialogs).
  void clear();

  // For tests: the window of a loaded dialog (top dialogs only) and the widget
  // of one field (of a top dialog or a tab page), or null.
  QWidget* dialogWidget(int dialog) const;
  QWidget* fieldWidget(int dialog, int field) const;

  // Used by the forms.
  void registerForm(int dialog, DialogForm* form);
  DialogForm* form(int dialog) const;
  // The field that had the focus last in top dialog TOP: (dialog, field).
  std::pair<int, int>& lastFocus(int top) { return lastFocus_[top]; }

private:
  DialogWindow* window(int dialog) const;
  DialogWindow* ensure(Dialog& d);
  void place(DialogWindow* w, Dialog& d);
  void focusChanged(QWidget* now);
  void remember(DialogWindow* w, Dialog& d);

  QObject ctx_;  // receiver of the application's focus signal
  std::map<int, QPointer<DialogWindow>> windows_;
  std::map<int, QPointer<DialogForm>> forms_;
  std::map<int, std::pair<int, int>> lastFocus_;
};

}  // namespace kit::qt
