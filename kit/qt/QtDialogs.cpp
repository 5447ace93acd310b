#include "kit/qt/QtDialogs.h"

#include "kit/TypedName.h"
#include "kit/qt/QtBackend.h"
#include "kit/qt/QtCommon.h"
#include "kit/qt/QtGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit::qt {

using res::FieldKind;
using res::FieldTemplate;

int& pushDepth() {
  static int depth = 0;
  return depth;
}

int DialogUnits::x(int du) const { return static_cast<int>(std::lround(du * charWidth / 4.0)); }
int DialogUnits::y(int du) const { return static_cast<int>(std::lround(du * charHeight / 8.0)); }

DialogUnits dialogUnits(const QFont& font) {
  // The average width of the alphabet in both cases, as dialog units have
  // always been measured; the height is the font's line height.
  const QFontMetricsF fm(font);
  DialogUnits u;
  u.charWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  u.charHeight = std::ceil(fm.height());
  if (u.charWidth <= 0) u.charWidth = 6;
  if (u.charHeight <= 0) u.charHeight = 12;
  return u;
}

std::optional<int> typedEntry(TypedName& name, const QComboBox& list, const QString& key) {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) entries.push_back(ss(list.itemText(i).toCaseFolded()));
  return name.type(ss(key.toCaseFolded()), TypedName::now(), entries, list.currentIndex());
}

namespace {

constexpr const char* kField = "kitField";

// Decimals of a real format "(F10.2)"; FALLBACK when it has none.
int decimalsOf(const std::string& format, int fallback) {
  const std::size_t dot = format.find('.');
  if (dot == std::string::npos) return fallback;
  int n = 0;
  bool any = false;
  for (std::size_t i = dot + 1; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
    n = n * 10 + (format[i] - '0');
    any = true;
  }
  return any ? std::min(n, 12) : fallback;
}

QColor rgb(const int c[3]) { return QColor(std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255)); }

// Text and background colours of a field widget (256: the default colour),
// over the widget's own palette BASE.
void applyColours(QWidget* w, const QPalette& base, const FieldState& f) {
  QPalette pal = base;
  bool back = false;
  if (f.coloured) {
    if (f.colours.text[0] != 256 && f.colours.text[1] != 256 && f.colours.text[2] != 256) {
      const QColor c = rgb(f.colours.text);
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, c);
    }
    if (f.colours.back[0] != 256 && f.colours.back[1] != 256 && f.colours.back[2] != 256) {
      const QColor c = rgb(f.colours.back);
      for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, c);
      back = true;
    }
  }
  w->setPalette(pal);
  w->setAutoFillBackground(back);
}

bool sameColours(const res::Colours& a, const res::Colours& b) {
  return std::equal(a.text, a.text + 3, b.text) && std::equal(a.back, a.back + 3, b.back);
}

bool takesFocus(FieldKind k) {
  switch (k) {
    case FieldKind::Static:
    case FieldKind::GroupBox:
    case FieldKind::Tabs:
    case FieldKind::Progress:
      return false;
    default:
      return true;
  }
}

// Fields that take what the user types or chooses: not a label, a frame,
// a picture, a progress bar, a button or a read-only field.
bool takesInput(const FieldTemplate& f) {
  return takesFocus(f.kind) && f.kind != FieldKind::Preview && f.kind != FieldKind::Button && !f.readonly;
}

// The whole text of an editable field is selected, so that typing replaces it.
void selectText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly()) p->selectAll();
}

// A spin box that shows whatever is typed into it, as the other number
// fields do: the kit checks the text at OK and says what the field takes.
// Its arrows step from the last number it held. Enter goes on to the
// dialog's default button and leaving the field keeps the text as typed (a
// spin box would put its last number back in either case, without a word).
template <class Base>
class TypedSpinBox : public Base {
public:
  using Value = decltype(std::declval<const Base&>().value());
  using Base::Base;
  QLineEdit* editor() const { return this->lineEdit(); }
  // A number of the box's kind within its range.
  bool holdsNumber(const QString& text) const {
    Value v{};
    if (!read(text, v)) return false;
    return v >= this->minimum() && v <= this->maximum();
  }
  QValidator::State validate(QString& text, int&) const override {
    return holdsNumber(text) ? QValidator::Acceptable : QValidator::Intermediate;
  }
  Value valueFromText(const QString& text) const override {
    Value v{};
    return read(text, v) ? v : this->value();
  }

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->ignore();
      return;
    }
    Base::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QCoreApplication::sendEvent(this->lineEdit(), e);
    QWidget::focusOutEvent(e);
  }

private:
  static bool read(const QString& text, Value& v) {
    if constexpr (std::is_integral_v<Value>) {
      int n = 0;
      if (!parseInt(ss(text), n)) return false;
      v = n;
    } else {
      double d = 0;
      if (!parseReal(ss(text), d)) return false;
      v = d;
    }
    return true;
  }
};
using IntSpinBox = TypedSpinBox<QSpinBox>;
using RealSpinBox = TypedSpinBox<QDoubleSpinBox>;

// Whether E is Enter or Return alone (keypad Enter included).
bool isEnter(const QKeyEvent& e) {
  return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) &&
         (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A push button of a dialog: Enter presses it while it has the keyboard, as
// Space does, whether or not it is the dialog's default. Its auto-default
// stays off (with it, a button that had the keyboard or the first one of a
// dialog without a default could become the default), so that Enter in
// another field presses the button the resource marks as the default, or
// none.
class DialogButton : public QPushButton {
public:
  DialogButton(const QString& text, QWidget* parent) : QPushButton(text, parent) { setAutoDefault(false); }

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (isEnter(*e)) {
      e->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

// Shows the core's text of a spin field where the box would not show it by
// its number (a text typed that is no number of its range).
template <class Box>
void showTypedText(Box* s, const FieldState& f) {
  const QString text = qs(f.text);
  if (!s->holdsNumber(text) && s->editor()->text() != text) s->editor()->setText(text);
}

// Sets a spin box's range from a field's (BIG: the bound of an open side).
template <class Box, class Value>
void applyRange(Box* s, const res::Range& r, Value big) {
  const Value lo = r.hasMin ? static_cast<Value>(r.min) : -big, hi = r.hasMax ? static_cast<Value>(r.max) : big;
  if (s->minimum() != lo || s->maximum() != hi) s->setRange(lo, hi);
}

// Kinds that change their value by the wheel: a list, a spin field, a track bar.
bool turnsByWheel(FieldKind k) {
  return k == FieldKind::List || k == FieldKind::SpinInt || k == FieldKind::SpinReal || k == FieldKind::TrackBar;
}

// Lets the field it watches take the wheel only while the field (or its own
// line edit) has the keyboard, so that a user scrolling past it changes
// nothing. Otherwise the wheel is left unaccepted and undelivered, and the
// application offers it to the widgets beneath the field.
class WheelWithKeyboardOnly : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    const auto* field = static_cast<QWidget*>(watched);
    const QWidget* keys = QApplication::focusWidget();
    if (keys && (keys == field || field->isAncestorOf(keys))) return false;
    e->ignore();
    return true;
  }
};

// A list field: a name typed into it chooses the entry it names at once
// (TypedName); a space belongs to the name, and opens the list only when no
// name is being typed. Other keys act as in any drop-down list.
class ListField : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      if (const auto chosen = typedEntry(name_, *this, e->text())) {
        setCurrentIndex(*chosen);
        return;
      }
    }
    QComboBox::keyPressEvent(e);
  }

private:
  TypedName name_;
};

constexpr int kSpinIntBound = 999999999;
constexpr double kSpinRealBound = 1e9;

// Kinds that take a whole line of an automatic layout when they have no label.
bool wide(const FieldTemplate& f) {
  switch (f.kind) {
    case FieldKind::Static: case FieldKind::Check: case FieldKind::Radio: case FieldKind::Grid:
    case FieldKind::GroupBox: case FieldKind::Tabs: case FieldKind::Preview: case FieldKind::Progress:
    case FieldKind::TrackBar: case FieldKind::Button:
      return true;
    case FieldKind::Text:
      return f.multiline;
    default:
      return false;
  }
}

// Kinds that grow with the line they sit on.
bool growing(const FieldTemplate& f) {
  return f.kind == FieldKind::Grid || f.kind == FieldKind::Tabs || f.kind == FieldKind::Preview ||
         f.kind == FieldKind::TrackBar || f.kind == FieldKind::Progress || f.kind == FieldKind::GroupBox ||
         (f.kind == FieldKind::Text && !f.readonly) || (f.kind == FieldKind::Text && f.multiline);
}

}  // namespace

// ---------------------------------------------------------------------------
// A top dialog: a window of its own, (frameless) a child of its owner's
// client area, or (tool) a small window beside its owner that never takes
// the keyboard.

class DialogWindow : public QDialog {
public:
  DialogWindow(int id, bool frameless, bool tool, bool beside, QWidget* parent)
      : QDialog(parent), id_(id), frameless_(frameless), tool_(tool && !frameless), beside_(beside && !frameless) {
    if (frameless) setWindowFlags(Qt::Widget);
    if (tool_) {
      // A caption without buttons: it goes when the program hides it.
      setWindowFlags(Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      setAttribute(Qt::WA_ShowWithoutActivating);
      setFocusPolicy(Qt::NoFocus);
    }
    setSizeGripEnabled(false);
  }
  ~DialogWindow() override;
  int id() const { return id_; }
  bool frameless() const { return frameless_; }
  bool tool() const { return tool_; }
  bool beside() const { return beside_; }
  // The caption; the window is made wide enough to show it whole.
  void setTitle(const QString& title);
  int type = 0;             // show type of the last show
  bool running = false;     // a modal run waits for a button
  int result = 0;           // the button that ended the modal run
  bool shownOnce = false;
  DialogForm* form = nullptr;

  // A push button of this dialog or one of its pages.
  void button(int dialog, int id) {
    if (type == 1) {
      // Refused while a number field holds none (the kit says which, and the
      // dialog stays); modeless buttons are checked as they are posted.
      if (running && result == 0)
        if (Dialog* d = coreDialog(id_); !d || acceptButton(*d, id)) result = id;
      return;
    }
    if (Dialog* d = coreDialog(dialog)) postButton(*d, id);
  }

  // Escape and the close box: "Cancel" (2). The dialog stays until the
  // program hides it, except a modal one, which ends with 2.
  void reject() override {
    if (frameless_ || tool_) return;
    if (type == 1) {
      if (running && result == 0) result = 2;
      return;
    }
    if (Dialog* d = coreDialog(id_)) postButton(*d, 2);
  }
  void accept() override {}

protected:
  void keyPressEvent(QKeyEvent* e) override;
  // A platform that activates every new window (or a click on the panel):
  // the owner's window gets the keys back.
  bool event(QEvent* e) override {
    if (tool_ && e->type() == QEvent::WindowActivate)
      if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
    return QDialog::event(e);
  }

private:
  int id_;
  bool frameless_;
  bool tool_;
  bool beside_;
};

// ---------------------------------------------------------------------------
// The widgets of one dialog template (a top dialog or a tab page).

struct FieldView {
  const FieldTemplate* t = nullptr;
  QWidget* w = nullptr;
  QLabel* label = nullptr;
  QPalette base;             // the widget's palette before field colours
  bool coloured = false;     // colours applied last
  res::Colours colours;
};

class DialogForm : public QWidget {
public:
  DialogForm(Dialogs& mgr, int dialog, const res::DialogTemplate* t, DialogWindow* top, QWidget* parent)
      : QWidget(parent), mgr_(mgr), dialog_(dialog), t_(t), top_(top) {
    mgr_.registerForm(dialog_, this);
    units_ = dialogUnits(font());
    if (t_->placed()) buildPlaced();
    else buildAutomatic();
  }

  // The field widgets go first, while the form they report to is whole; the
  // signals they send on the way out are ignored.
  ~DialogForm() override {
    PushGuard guard;
    detach();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
  }

  // The top dialog is going: nothing of this form reports any more.
  void detach() {
    top_ = nullptr;
    for (auto& [page, tabs] : pages_) page->detach();
  }

  int dialog() const { return dialog_; }
  DialogWindow* top() const { return top_; }
  const std::map<int, FieldView>& fields() const { return fields_; }
  const std::vector<std::pair<DialogForm*, QTabWidget*>>& pages() const { return pages_; }

  QWidget* fieldWidget(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second.w;
  }

  // Posts a field change unless the core is pushing or the dialog is modal
  // (the program waits inside the modal run and reads the fields after it).
  void post(int left, int entered, int packed = 0) {
    if (pushDepth() > 0 || !top_ || top_->type == 1) return;
    if (Dialog* d = coreDialog(dialog_)) postFieldChanged(*d, left, entered, packed);
  }

  bool isCheck(int id) const { return std::find(t_->checks.begin(), t_->checks.end(), id) != t_->checks.end(); }

  void pushAll() {
    for (auto& [id, fv] : fields_) push(id);
  }

  // Shows the core's value of field ID in its widget.
  void push(int id) {
    auto it = fields_.find(id);
    FieldState* f = coreField(dialog_, id);
    if (it == fields_.end() || !f) return;
    PushGuard guard;
    FieldView& fv = it->second;
    QWidget* w = fv.w;
    const FieldTemplate& t = *fv.t;
    switch (t.kind) {
      case FieldKind::Static:
        static_cast<QLabel*>(w)->setText(qs(f->text));
        break;
      case FieldKind::Text:
      case FieldKind::Real:
      case FieldKind::Int:
      case FieldKind::Preview:
        if (auto* e = dynamic_cast<QLineEdit*>(w)) {
          if (e->text() != qs(f->text)) e->setText(qs(f->text));
        } else if (auto* p = dynamic_cast<QPlainTextEdit*>(w)) {
          if (p->toPlainText() != qs(f->text)) p->setPlainText(qs(f->text));
        }
        break;
      case FieldKind::SpinInt: {
        auto* s = static_cast<IntSpinBox*>(w);
        applyRange(s, f->range, kSpinIntBound);
        s->setValue(f->value);
        showTypedText(s, *f);
        break;
      }
      case FieldKind::SpinReal: {
        double v = 0;
        auto* s = static_cast<RealSpinBox*>(w);
        const int dec = decimalsOf(f->format, s->decimals());
        if (dec != s->decimals()) s->setDecimals(dec);
        applyRange(s, f->range, kSpinRealBound);
        if (parseReal(f->text, v)) s->setValue(v);
        showTypedText(s, *f);
        break;
      }
      case FieldKind::Check:
        static_cast<QCheckBox*>(w)->setChecked(f->value != 0);
        if (!f->text.empty() || t.text.empty()) static_cast<QCheckBox*>(w)->setText(qs(f->text));
        break;
      case FieldKind::Radio: {
        auto* r = static_cast<QRadioButton*>(w);
        QButtonGroup* g = r->group();
        if (g) g->setExclusive(false);
        r->setChecked(f->value == 1);
        if (g) g->setExclusive(true);
        if (!f->text.empty() || t.text.empty()) r->setText(qs(f->text));
        break;
      }
      case FieldKind::List: {
        auto* c = static_cast<QComboBox*>(w);
        bool same = c->count() == static_cast<int>(f->entries.size());
        for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == qs(f->entries[static_cast<std::size_t>(i)]);
        if (!same) {
          c->clear();
          for (const std::string& e : f->entries) c->addItem(qs(e));
        }
        const int sel = (f->selected >= 1 && f->selected <= c->count()) ? f->selected - 1 : -1;
        c->setCurrentIndex(sel);
        break;
      }
      case FieldKind::Grid:
        static_cast<GridView*>(w)->refresh();
        break;
      case FieldKind::Button:
        if (!f->text.empty() || t.text.empty()) static_cast<QPushButton*>(w)->setText(qs(f->text));
        break;
      case FieldKind::GroupBox:
        static_cast<QGroupBox*>(w)->setTitle(qs(f->text));
        break;
      case FieldKind::Progress:
        static_cast<QProgressBar*>(w)->setValue(std::clamp(f->value, 0, 100));
        break;
      case FieldKind::TrackBar:
        static_cast<QSlider*>(w)->setValue(f->value);
        break;
      case FieldKind::Tabs:
        break;
    }
    // States: 0 and 2 disabled, 1 enabled, 3 hidden.
    const bool enabled = f->state == 1 || f->state == 3;
    const bool hidden = f->state == 3;
    w->setEnabled(enabled);
    w->setHidden(hidden);
    if (fv.label) {
      fv.label->setEnabled(enabled);
      fv.label->setHidden(hidden);
    }
    if (f->coloured != fv.coloured || (f->coloured && !sameColours(f->colours, fv.colours))) {
      applyColours(w, fv.base, *f);
      fv.coloured = f->coloured;
      fv.colours = f->colours;
    }
  }

private:
  // --- widgets -------------------------------------------------------------

  QWidget* make(const FieldTemplate& f, QWidget* parent) {
    QWidget* w = nullptr;
    const int id = f.id;
    const bool automatic = !t_->placed();
    switch (f.kind) {
      case FieldKind::Static: {
        auto* l = new QLabel(qs(f.text), parent);
        l->setAlignment((f.right ? Qt::AlignRight : Qt::AlignLeft) | (automatic ? Qt::AlignVCenter : Qt::AlignTop));
        l->setWordWrap(!automatic || f.text.size() > 60 || f.text.find('\n') != std::string::npos);
        if (f.border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w = l;
        break;
      }
      case FieldKind::Text:
        if (f.multiline) {
          auto* p = new QPlainTextEdit(parent);
          p->setReadOnly(f.readonly);
          p->setTabChangesFocus(true);
          if (automatic) {
            p->setMinimumSize(units_.x(160), units_.y(32));
            // A read-only explanation is a few lines, not a text editor.
            if (f.readonly) p->setMaximumHeight(units_.y(48));
          }
          connect(p, &QPlainTextEdit::textChanged, this, [this, id, p] {
            if (pushDepth() > 0) return;
            if (FieldState* fs = coreField(dialog_, id)) fs->text = ss(p->toPlainText());
          });
          w = p;
        } else {
          w = lineEdit(f, parent);
          auto* e = static_cast<QLineEdit*>(w);
          if (automatic) e->setMinimumWidth(units_.x(f.readonly ? 100 : 140));
        }
        break;
      case FieldKind::Real:
      case FieldKind::Int: {
        // Every character typed shows: the kit checks the text at OK.
        auto* e = lineEdit(f, parent);
        if (automatic) e->setFixedWidth(std::max(units_.x(48), numberWidth(e)));
        w = e;
        break;
      }
      case FieldKind::SpinInt: {
        auto* s = new IntSpinBox(parent);
        s->setLocale(QLocale::c());
        auto r = t_->ranges.find(id);
        applyRange(s, r != t_->ranges.end() ? r->second : res::Range(), kSpinIntBound);
        if (automatic) s->setFixedWidth(units_.x(48));
        spinText(s, id);
        w = s;
        break;
      }
      case FieldKind::SpinReal: {
        auto* s = new RealSpinBox(parent);
        s->setLocale(QLocale::c());
        auto fmt = t_->formats.find(id);
        s->setDecimals(decimalsOf(fmt != t_->formats.end() ? fmt->second : std::string(), 4));
        auto r = t_->ranges.find(id);
        applyRange(s, r != t_->ranges.end() ? r->second : res::Range(), kSpinRealBound);
        if (automatic) s->setFixedWidth(units_.x(56));
        spinText(s, id);
        w = s;
        break;
      }
      case FieldKind::Check: {
        auto* c = new QCheckBox(qs(f.text), parent);
        connect(c, &QCheckBox::clicked, this, [this, id](bool on) {
          if (pushDepth() > 0) return;
          if (FieldState* fs = coreField(dialog_, id)) fs->value = on ? 1 : 0;
          if (isCheck(id)) post(id, id);
        });
        w = c;
        break;
      }
      case FieldKind::Radio: {
        auto* r = new QRadioButton(qs(f.text), parent);
        QButtonGroup*& g = groups_[f.group];
        if (!g) {
          g = new QButtonGroup(this);
          g->setExclusive(true);
        }
        g->addButton(r);
        const int group = f.group;
        connect(r, &QRadioButton::clicked, this, [this, id, group] {
          if (pushDepth() > 0) return;
          // Every button of the group takes the widget's state.
          for (auto& [fid, fv] : fields_) {
            if (fv.t->kind != FieldKind::Radio || fv.t->group != group) continue;
            if (FieldState* fs = coreField(dialog_, fid))
              fs->value = static_cast<QRadioButton*>(fv.w)->isChecked() ? 1 : 0;
          }
          if (isCheck(id)) post(id, id);
        });
        w = r;
        break;
      }
      case FieldKind::List: {
        auto* c = new ListField(parent);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMaxVisibleItems(20);
        for (const std::string& e : f.entries) c->addItem(qs(e));
        if (automatic) c->setMinimumWidth(units_.x(70));
        connect(c, &QComboBox::currentIndexChanged, this, [this, id](int i) {
          if (pushDepth() > 0) return;
          if (FieldState* fs = coreField(dialog_, id)) fs->selected = i + 1;
          post(id, id);
        });
        w = c;
        break;
      }
      case FieldKind::Grid: {
        auto* g = new GridView(dialog_, id, f.readonly, units_, [this, id](int packed) { post(id, id, packed); }, parent);
        if (automatic) {
          int width = g->verticalHeader()->sizeHint().width() + 4;
          for (int c = 0; c < g->model()->columnCount(); ++c) width += g->columnWidth(c);
          g->setMinimumSize(std::min(width + 20, units_.x(500)), units_.y(100));
        }
        w = g;
        break;
      }
      case FieldKind::Button: {
        auto* b = new DialogButton(qs(f.text), parent);
        b->setDefault(f.isDefault);
        if (automatic) b->setMinimumWidth(units_.x(50));
        connect(b, &QPushButton::clicked, this, [this, id] {
          // A cell still being typed counts before the button does, also
          // when the click did not take the focus from it.
          for (GridView* g : findChildren<GridView*>()) g->finishEditing();
          if (top_) top_->button(dialog_, id);
        });
        w = b;
        break;
      }
      case FieldKind::GroupBox:
        w = new QGroupBox(qs(f.text), parent);
        break;
      case FieldKind::Progress: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 100);
        p->setValue(0);
        if (automatic) p->setMinimumWidth(units_.x(150));
        w = p;
        break;
      }
      case FieldKind::TrackBar: {
        auto* s = new QSlider(Qt::Horizontal, parent);
        int lo = 0, hi = 100;
        if (auto r = t_->ranges.find(id); r != t_->ranges.end()) {
          if (r->second.hasMin) lo = static_cast<int>(r->second.min);
          if (r->second.hasMax) hi = static_cast<int>(r->second.max);
        }
        s->setRange(lo, hi);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(std::max(1, (hi - lo) / 10));
        if (automatic) s->setMinimumWidth(units_.x(100));
        connect(s, &QSlider::valueChanged, this, [this, id](int v) {
          if (pushDepth() > 0) return;
          if (FieldState* fs = coreField(dialog_, id)) fs->value = v;
          post(id, id);
        });
        w = s;
        break;
      }
      case FieldKind::Tabs: {
        auto* tabs = new QTabWidget(parent);
        for (int page : f.pages) {
          const res::DialogTemplate* pt = res::library().dialog(page);
          if (!pt) continue;
          auto* form = new DialogForm(mgr_, page, pt, top_, tabs);
          const Dialog* pd = coreDialog(page);
          tabs->addTab(form, qs(pd ? pd->title : pt->title));
          pages_.emplace_back(form, tabs);
        }
        // The wheel over the tab bar turns the pages only while the bar has
        // the keyboard, as it turns a list.
        tabs->tabBar()->installEventFilter(new WheelWithKeyboardOnly(tabs->tabBar()));
        w = tabs;
        break;
      }
      case FieldKind::Preview: {
        auto* p = new QPlainTextEdit(parent);
        p->setReadOnly(true);
        p->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setFamily(QStringLiteral("Liberation Mono"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSize(font().pointSize() > 0 ? font().pointSize() : 8);
        p->setFont(mono);
        if (automatic) p->setMinimumSize(units_.x(220), units_.y(90));
        w = p;
        break;
      }
    }
    if (turnsByWheel(f.kind)) {
      // The wheel neither gives it the keyboard nor turns it without it.
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      w->installEventFilter(new WheelWithKeyboardOnly(w));
    }
    if (id != 0) {
      w->setProperty(kField, id);
      // A read-only field takes the keyboard from a click only (to select
      // and copy its text): Tab passes over it.
      if (!takesFocus(f.kind)) w->setFocusPolicy(Qt::NoFocus);
      else if (f.readonly) w->setFocusPolicy(Qt::ClickFocus);
      FieldView& fv = fields_[id];
      fv.t = &f;
      fv.w = w;
      fv.base = w->palette();
    }
    return w;
  }

  // The text of spin box S goes to the core as field ID's as it shows: as
  // typed, and after each change of its number (typed or stepped by its
  // arrows), which is reported.
  template <class Box>
  void spinText(Box* s, int id) {
    auto take = [this, id, s] {
      if (pushDepth() > 0) return;
      if (FieldState* fs = coreField(dialog_, id)) {
        fs->text = ss(s->editor()->text());
        int n = 0;
        if (fs->t->kind == FieldKind::SpinInt && parseInt(fs->text, n)) fs->value = n;
      }
    };
    connect(s->editor(), &QLineEdit::textEdited, this, take);
    connect(s, &Box::valueChanged, this, [this, id, take] {
      if (pushDepth() > 0) return;
      take();
      post(id, id);
    });
  }

  // The width of a number field of an automatic layout: no less than the
  // widest text of the kit's free form for a real needs (twelve characters
  // and a sign), as the line edit measures its room.
  static int numberWidth(QLineEdit* e) {
    const QFontMetrics fm(e->font());
    const int chrome = e->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    const QFontMetricsF exact(e->font());
    qreal widest = 0;
    for (const char* text : {"-0.0001234568", "-1.234568e+07", "-1.234568e-05"})
      widest = std::max(widest, exact.horizontalAdvance(QLatin1String(text)));
    return static_cast<int>(std::ceil(widest)) + chrome;
  }

  QLineEdit* lineEdit(const FieldTemplate& f, QWidget* parent) {
    auto* e = new QLineEdit(qs(f.text), parent);
    if (f.right || f.kind == FieldKind::Real || f.kind == FieldKind::Int)
      e->setAlignment((f.right || f.kind != FieldKind::Text ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (f.readonly) {
      // Read-only: the dialog's colour, framed only with "border".
      e->setReadOnly(true);
      e->setFrame(f.border);
      QPalette pal = e->palette();
      pal.setColor(QPalette::Base, pal.color(QPalette::Window));
      e->setPalette(pal);
    }
    const int id = f.id;
    // The text exactly as typed: real and integer fields are read from it.
    connect(e, &QLineEdit::textEdited, this, [this, id](const QString& s) {
      if (pushDepth() > 0) return;
      if (FieldState* fs = coreField(dialog_, id)) fs->text = ss(s);
    });
    return e;
  }

  // --- placed dialogs ------------------------------------------------------

  void buildPlaced() {
    const DialogUnits& u = units_;
    QRect bounds;
    std::vector<QWidget*> boxes;
    for (const FieldTemplate& f : t_->fields) {
      QWidget* w = make(f, this);
      const QSize hint = w->sizeHint();
      QRect r(u.x(f.at.x), u.y(f.at.y), f.at.w > 0 ? u.x(f.at.w) : hint.width(), f.at.h > 0 ? u.y(f.at.h) : hint.height());
      switch (f.kind) {
        case FieldKind::List:
          // The resource height includes the dropped-down list.
          r.setHeight(hint.height());
          break;
        case FieldKind::Check: case FieldKind::Radio: case FieldKind::Button: case FieldKind::SpinInt:
        case FieldKind::SpinReal: case FieldKind::Real: case FieldKind::Int:
          if (r.height() < hint.height()) {
            // Too low for the style: grow about the same centre line.
            r.translate(0, -(hint.height() - r.height()) / 2);
            r.setHeight(hint.height());
          }
          break;
        case FieldKind::Text:
          if (!f.multiline && r.height() < hint.height()) {
            r.translate(0, -(hint.height() - r.height()) / 2);
            r.setHeight(hint.height());
          } else if (!f.multiline && r.height() > hint.height()) {
            // A tall one-line box shows its text on its first line.
            auto* e = static_cast<QLineEdit*>(w);
            e->setAlignment((e->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
          }
          break;
        default:
          break;
      }
      if (r.y() < 0) r.moveTop(0);
      w->setGeometry(r);
      if (!f.hidden) bounds |= r;
      if (f.kind == FieldKind::GroupBox) boxes.push_back(w);
    }
    for (QWidget* b : boxes) b->lower();
    QSize size = t_->sized ? QSize(u.x(t_->width), u.y(t_->height))
                           : QSize(bounds.right() + 1 + u.x(7), bounds.bottom() + 1 + u.y(7));
    setFixedSize(size);
  }

  // --- automatic layout ----------------------------------------------------

  void buildAutomatic() {
    auto* outer = new QVBoxLayout(this);
    std::vector<const FieldTemplate*> bottom;
    bool grows = false;
    outer->addLayout(lines(this, 0, &bottom, grows), grows ? 1 : 0);
    if (!grows) outer->addStretch(1);
    if (!bottom.empty()) {
      auto* row = new QHBoxLayout;
      row->addStretch(1);
      for (const FieldTemplate* f : bottom) row->addWidget(make(*f, this));
      outer->addSpacing(units_.y(3));
      outer->addLayout(row);
    }
    if (t_->sized) setMinimumSize(units_.x(t_->width), units_.y(t_->height));
  }

  // The lines of the fields inside IN (0: the dialog itself): label and field
  // per line, fields of one row= on one line. Push buttons of the dialog
  // itself without row= go to BOTTOM.
  QGridLayout* lines(QWidget* parent, int in, std::vector<const FieldTemplate*>* bottom, bool& grows) {
    std::vector<std::vector<const FieldTemplate*>> lineFields;
    std::map<int, std::size_t> rowLine;
    for (const FieldTemplate& f : t_->fields) {
      if (f.in != in) continue;
      if (bottom && f.kind == FieldKind::Button && f.row == 0) {
        bottom->push_back(&f);
        continue;
      }
      if (f.row != 0) {
        auto it = rowLine.find(f.row);
        if (it != rowLine.end()) {
          lineFields[it->second].push_back(&f);
          continue;
        }
        rowLine[f.row] = lineFields.size();
      }
      lineFields.push_back({&f});
    }

    auto* g = new QGridLayout;
    g->setColumnStretch(1, 1);
    int r = 0;
    for (const auto& line : lineFields) {
      const FieldTemplate& first = *line.front();
      if (line.size() == 1) {
        QWidget* w = field(first, parent, grows);
        if (!first.label.empty()) {
          g->addWidget(label(first, w, parent), r, 0);
          g->addWidget(w, r, 1, growing(first) ? Qt::Alignment() : Qt::AlignLeft);
        } else if (wide(first)) {
          g->addWidget(w, r, 0, 1, 2, growing(first) || first.kind == FieldKind::Static ? Qt::Alignment() : Qt::AlignLeft);
        } else {
          g->addWidget(w, r, 1, growing(first) ? Qt::Alignment() : Qt::AlignLeft);
        }
        if (growing(first) && (first.kind == FieldKind::Grid || first.kind == FieldKind::Tabs ||
                               first.kind == FieldKind::Preview || first.multiline))
          g->setRowStretch(r, 1);
      } else {
        // Several fields: the first one's label (or a leading static) in the
        // label column, the rest side by side.
        auto* h = new QHBoxLayout;
        std::size_t from = 0;
        bool spans = true;
        if (!first.label.empty()) {
          QWidget* w = field(first, parent, grows);
          g->addWidget(label(first, w, parent), r, 0);
          h->addWidget(w);
          from = 1;
          spans = false;
        } else if (first.kind == FieldKind::Static) {
          g->addWidget(field(first, parent, grows), r, 0);
          from = 1;
          spans = false;
        }
        bool anyGrowing = false;
        for (std::size_t i = from; i < line.size(); ++i) {
          const FieldTemplate& f = *line[i];
          QWidget* w = field(f, parent, grows);
          if (!f.label.empty()) h->addWidget(label(f, w, parent));
          h->addWidget(w, growing(f) ? 1 : 0);
          anyGrowing = anyGrowing || growing(f);
        }
        if (!anyGrowing) h->addStretch(1);
        if (spans) g->addLayout(h, r, 0, 1, 2);
        else g->addLayout(h, r, 1);
      }
      ++r;
    }
    return g;
  }

  // One field widget of an automatic layout (a group box with its insides).
  QWidget* field(const FieldTemplate& f, QWidget* parent, bool& grows) {
    QWidget* w = make(f, parent);
    if (f.kind == FieldKind::GroupBox && f.id != 0) {
      bool inner = false;
      w->setLayout(lines(w, f.id, nullptr, inner));
      grows = grows || inner;
    }
    if (f.kind == FieldKind::Grid || f.kind == FieldKind::Tabs || f.kind == FieldKind::Preview || f.multiline) grows = true;
    return w;
  }

  QLabel* label(const FieldTemplate& f, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(qs(f.label), parent);
    l->setBuddy(buddy);
    if (f.id != 0) fields_[f.id].label = l;
    return l;
  }

  Dialogs& mgr_;
  int dialog_;
  const res::DialogTemplate* t_;
  DialogWindow* top_;
  DialogUnits units_;
  std::map<int, FieldView> fields_;
  std::map<int, QButtonGroup*> groups_;
  std::vector<std::pair<DialogForm*, QTabWidget*>> pages_;
};

namespace {

// The first field of FORM, in the order of its resource, that takes input
// and is enabled; a tab control stands for the fields of the page in front.
// (the form that holds it, its id), or (null, 0) when there is none.
std::pair<DialogForm*, int> firstInputField(DialogForm* form) {
  Dialog* d = coreDialog(form->dialog());
  if (!d || !d->t) return {nullptr, 0};
  for (const FieldTemplate& f : d->t->fields) {
    if (f.id == 0) continue;
    if (f.kind == FieldKind::Tabs) {
      auto* tabs = dynamic_cast<QTabWidget*>(form->fieldWidget(f.id));
      if (auto* page = tabs ? dynamic_cast<DialogForm*>(tabs->currentWidget()) : nullptr)
        if (auto found = firstInputField(page); found.first) return found;
      continue;
    }
    if (!takesInput(f)) continue;
    if (const FieldState* fs = d->field(f.id); fs && fs->state == 1) return {form, f.id};
  }
  return {nullptr, 0};
}

// The push button of dialog D marked as its default and enabled, else its
// first enabled one; 0 when it has none.
int firstButton(Dialog& d) {
  if (!d.t) return 0;
  int first = 0;
  for (const FieldTemplate& f : d.t->fields) {
    if (f.id == 0 || f.kind != FieldKind::Button) continue;
    const FieldState* fs = d.field(f.id);
    if (!fs || fs->state != 1) continue;
    if (f.isDefault) return f.id;
    if (first == 0) first = f.id;
  }
  return first;
}

}  // namespace

DialogWindow::~DialogWindow() {
  PushGuard guard;
  if (form) form->detach();
}

// Enter that no field took (a line of text, a list, a check box, a grid
// whose cell is not being typed into): the dialog's default button where it
// has one, as Qt's dialog presses it; else its OK (button 1), as a click on
// it would, the same checks made. A dialog without either takes it for
// nothing.
void DialogWindow::keyPressEvent(QKeyEvent* e) {
  if (isEnter(*e) && !frameless_ && !tool_ && form) {
    const auto buttons = findChildren<QPushButton*>();
    const bool hasDefault =
        std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault() && b->isVisible(); });
    auto* ok = qobject_cast<QPushButton*>(form->fieldWidget(1));
    if (!hasDefault && ok && ok->isVisible()) {
      if (ok->isEnabled()) ok->click();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

Dialogs::Dialogs() {
  QObject::connect(qApp, &QApplication::focusChanged, &ctx_, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

// Widgets are left to Qt at the end of the program (the application may be
// gone by the time the backend is destroyed).
Dialogs::~Dialogs() = default;

DialogWindow* Dialogs::window(int dialog) const {
  auto it = windows_.find(dialog);
  return it == windows_.end() ? nullptr : it->second.data();
}

void Dialogs::registerForm(int dialog, DialogForm* form) { forms_[dialog] = form; }

DialogForm* Dialogs::form(int dialog) const {
  auto it = forms_.find(dialog);
  return it == forms_.end() ? nullptr : it->second.data();
}

QWidget* Dialogs::dialogWidget(int dialog) const { return window(dialog); }

QWidget* Dialogs::fieldWidget(int dialog, int field) const {
  DialogForm* f = form(dialog);
  return f ? f->fieldWidget(field) : nullptr;
}

void Dialogs::clear() {
  for (auto& [id, w] : windows_) delete w.data();
  windows_.clear();
  forms_.clear();
  lastFocus_.clear();
}

// The window system's caption needs room for its text beside an icon, three
// buttons and the frame. It draws the text in its own face, mostly a bold
// one and often larger than the dialogs' font: the wider of the two bold
// faces counts.
int captionWidth(const QWidget& window, const QString& title) {
  int text = 0, bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  for (QFont face : {window.font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    face.setBold(true);
    const QFontMetrics fm(face);
    text = std::max(text, fm.horizontalAdvance(title));
    bar = std::max(bar, fm.height() + 4);
  }
  return text + 5 * bar;
}

// The form fills the window: a placed one keeps its fixed size and a
// laid-out one its own least width unless they are narrower.
void DialogWindow::setTitle(const QString& title) {
  setWindowTitle(title);
  if (frameless_ || !form) return;
  const int need = captionWidth(*this, title);
  if (form->minimumWidth() == form->maximumWidth()) {
    if (form->width() < need) form->setFixedWidth(need);
  } else if (std::max(form->minimumWidth(), form->minimumSizeHint().width()) < need) {
    form->setMinimumWidth(need);
  }
}

DialogWindow* Dialogs::ensure(Dialog& d) {
  if (DialogWindow* w = window(d.id)) return w;
  const res::DialogTemplate* t = d.t ? d.t : res::library().dialog(d.resource);
  if (!t) return nullptr;
  QWidget* parent = nullptr;
  bool frameless = t->frameless;
  if (frameless) {
    parent = clientWidget(d.owner);
    if (!parent) frameless = false;  // no owner window: a plain window then
  }
  if (!frameless) parent = windowWidget(d.owner);
  auto* w = new DialogWindow(d.id, frameless, t->tool, t->beside, parent);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  w->form = new DialogForm(*this, d.id, t, w, w);
  layout->addWidget(w->form);
  if (t->placed()) layout->setSizeConstraint(QLayout::SetFixedSize);
  windows_[d.id] = w;
  return w;
}

void Dialogs::remember(DialogWindow* w, Dialog& d) {
  if (!w || !w->isVisible()) return;
  d.x = w->x();
  d.y = w->y();
}

namespace {

struct Side {
  QPoint at;
  int room, need;
};

// The four places of a window of SIZE next to the window OWNER (frame
// rectangles) on the screen area S: to its right, left, below and above it,
// each with the room the screen leaves on that side and the room it needs.
std::array<Side, 4> sidesOf(const QRect& owner, const QSize& size, const QRect& s) {
  constexpr int gap = 4;
  return {{
      {{owner.right() + 1 + gap, owner.top()}, s.right() - owner.right() - gap, size.width()},
      {{owner.left() - gap - size.width(), owner.top()}, owner.left() - s.left() - gap, size.width()},
      {{owner.left(), owner.bottom() + 1 + gap}, s.bottom() - owner.bottom() - gap, size.height()},
      {{owner.left(), owner.top() - gap - size.height()}, owner.top() - s.top() - gap, size.height()},
  }};
}

QRect screenArea(const QRect& owner, QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(owner.topLeft(), owner.size() * 3);
}

// P moved as little as needed for a window of SIZE to lie on the screen area S.
QPoint onScreen(QPoint p, const QSize& size, const QRect& s) {
  p.setX(std::clamp(p.x(), s.left(), std::max(s.left(), s.right() + 1 - size.width())));
  p.setY(std::clamp(p.y(), s.top(), std::max(s.top(), s.bottom() + 1 - size.height())));
  return p;
}

// The top left corner of a window of SIZE next to the window OWNER (frame
// rectangles): to its right, left, below or above it, the first side with
// room for it on the owner's screen, else the side with the most room; kept
// on the screen.
QPoint besideWindow(const QRect& owner, const QSize& size, QScreen* screen) {
  const QRect s = screenArea(owner, screen);
  const std::array<Side, 4> sides = sidesOf(owner, size, s);
  const Side* best = &sides[0];
  for (const Side& side : sides) {
    if (side.room >= side.need) {
      best = &side;
      break;
    }
    if (side.room - side.need > best->room - best->need) best = &side;
  }
  return onScreen(best->at, size, s);
}

// The top left corner of a dialog of SIZE that edits what the window OWNER
// shows: beside it, on the first side where the screen has room for the
// whole dialog, so that the window's picture stays in sight; where no side
// has room, over the window at the top right of its client area CLIENT
// rather than over its middle (a profile's section lies in the lower part of
// its window). Kept on the screen.
QPoint besideOrOver(const QRect& owner, const QRect& client, const QSize& size, QScreen* screen) {
  const QRect s = screenArea(owner, screen);
  for (const Side& side : sidesOf(owner, size, s))
    if (side.room >= side.need) return onScreen(side.at, size, s);
  return onScreen(QPoint(client.right() + 1 - size.width(), client.top()), size, s);
}

}  // namespace

bool placeBeside(QWidget& w, int window) {
  QWidget* owner = windowWidget(window);
  if (!owner || !owner->isVisible()) return false;
  QRect client = owner->geometry();
  if (QWidget* c = clientWidget(window); c && c->isVisible()) client = QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
  // A window not shown yet has no frame: the owner's frame tells how much
  // the desktop will add.
  QSize size = w.frameGeometry().size();
  if (w.frameGeometry() == w.geometry()) {
    const QRect f = owner->frameGeometry(), g = owner->geometry();
    size += QSize(f.width() - g.width(), f.height() - g.height());
  }
  w.move(besideOrOver(owner->frameGeometry(), client, size, owner->screen()));
  return true;
}

void Dialogs::place(DialogWindow* w, Dialog& d) {
  if (!w->shownOnce) w->adjustSize();
  if (w->frameless()) {
    // Window pixels of the owner's client area.
    w->move(std::max(0, d.x), std::max(0, d.y));
    return;
  }
  if (d.x != -1 || d.y != -1) {
    w->move(d.x, d.y);
    return;
  }
  if (w->shownOnce) return;  // the kit's default place: where it was last
  QWidget* owner = windowWidget(d.owner);
  if (w->tool() && owner && owner->isVisible()) {
    w->move(besideWindow(owner->frameGeometry(), w->frameGeometry().size(), owner->screen()));
    return;
  }
  if (w->beside() && placeBeside(*w, d.owner)) return;
  // The first time: centred on the owner window (or the screen).
  QRect area;
  if (owner && owner->isVisible()) area = owner->frameGeometry();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (area.isEmpty() && screen) area = screen->availableGeometry();
  QPoint p = area.center() - QPoint(w->width() / 2, w->height() / 2);
  if (screen) {
    const QRect s = screen->availableGeometry();
    p.setX(std::clamp(p.x(), s.left(), std::max(s.left(), s.right() - w->width())));
    p.setY(std::clamp(p.y(), s.top(), std::max(s.top(), s.bottom() - w->height())));
  }
  w->move(p);
}

void Dialogs::show(Dialog& d, int type) {
  if (d.parent) return;  // the core shows a page's dialog
  DialogWindow* w = ensure(d);
  if (!w) return;
  const Qt::WindowModality modality =
      (type == 1 || type == 3) && !w->frameless() ? Qt::ApplicationModal : Qt::NonModal;
  // Modality changes only on a hidden window.
  if (w->isVisible() && w->windowModality() != modality) w->hide();
  w->type = type;
  w->setWindowModality(modality);
  if (!w->frameless()) w->setTitle(qs(d.title));
  w->form->pushAll();
  for (auto& [page, tabs] : w->form->pages()) {
    page->pushAll();
    if (const Dialog* pd = coreDialog(page->dialog())) tabs->setTabText(tabs->indexOf(page), qs(pd->title));
  }
  place(w, d);
  w->show();
  w->raise();
  if (!w->frameless() && !w->tool()) w->activateWindow();
  w->shownOnce = true;
  remember(w, d);

  // The focus: the field asked for, else the first field that takes input
  // (never a label, a read-only field or a button), its text selected, else
  // (nothing to type into) its default or first button. A frameless dialog
  // sits on its owner's client and leaves the keyboard there unless a field
  // is asked for; a tool window never takes it.
  int focus = w->tool() ? 0 : d.focus;
  QWidget* fw = nullptr;
  int focusDialog = d.id;
  if (focus != 0) {
    fw = w->form->fieldWidget(focus);
    for (auto& [page, tabs] : w->form->pages()) {
      if (fw) break;
      if ((fw = page->fieldWidget(focus)) != nullptr) {
        focusDialog = page->dialog();
        tabs->setCurrentWidget(page);
      }
    }
  } else if (!w->frameless() && !w->tool()) {
    if (auto [form, field] = firstInputField(w->form); form) {
      focus = field;
      focusDialog = form->dialog();
      fw = form->fieldWidget(field);
    } else if (const int button = firstButton(d); button != 0) {
      // Nothing to type into (a question, a progress window): its default
      // button, else its first, so that the keyboard has a way on.
      focus = button;
      fw = w->form->fieldWidget(button);
    }
  }
  lastFocus_[d.id] = {focusDialog, focus};
  if (fw) {
    PushGuard guard;
    fw->setFocus(Qt::OtherFocusReason);
    selectText(fw);
  }
}

int Dialogs::runModal(Dialog& d) {
  const int id = d.id;
  show(d, 1);
  QPointer<DialogWindow> w = window(id);
  if (!w) return 2;
  w->running = true;
  w->result = 0;
  // The kit's own loop: exec() would run a nested loop the kit cannot see.
  while (w && w->result == 0 && w->isVisible()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (!w) return 2;
  const int result = w->result != 0 ? w->result : 2;
  w->running = false;
  if (Dialog* again = coreDialog(id)) remember(w, *again);
  w->hide();
  w->setWindowModality(Qt::NonModal);
  return result;
}

void Dialogs::hide(Dialog& d) {
  DialogWindow* w = window(d.id);
  if (!w) return;
  remember(w, d);
  w->hide();
  w->setWindowModality(Qt::NonModal);
}

void Dialogs::unload(Dialog& d) {
  DialogWindow* w = window(d.id);
  windows_.erase(d.id);
  lastFocus_.erase(d.id);
  if (w) {
    remember(w, d);
    for (auto& [page, tabs] : w->form->pages()) forms_.erase(page->dialog());
    forms_.erase(d.id);
    delete w;
  }
}

void Dialogs::title(Dialog& d) {
  if (d.parent) {
    DialogForm* parent = form(d.parent);
    if (!parent) return;
    for (auto& [page, tabs] : parent->pages())
      if (page->dialog() == d.id) tabs->setTabText(tabs->indexOf(page), qs(d.title));
    return;
  }
  if (DialogWindow* w = window(d.id); w && !w->frameless()) w->setTitle(qs(d.title));
}

void Dialogs::fieldChanged(Dialog& d, int field) {
  DialogForm* f = form(d.id);
  if (!f) return;
  if (field == 0) f->pushAll();
  else f->push(field);
}

void Dialogs::setFocusField(Dialog& d, int field) {
  DialogForm* f = form(d.id);
  if (!f) return;
  QWidget* w = f->fieldWidget(field);
  if (!w) return;
  const int top = d.parent ? d.parent : d.id;
  lastFocus_[top] = {d.id, field};
  // A field on a tab page brings its page to the front.
  if (d.parent) {
    if (DialogForm* pf = form(d.parent))
      for (auto& [page, tabs] : pf->pages())
        if (page == f) tabs->setCurrentWidget(page);
  }
  PushGuard guard;
  // The dialog takes the keyboard back from a message shown over it (a
  // desktop need not give it back when the message closes).
  if (DialogWindow* dw = window(top); dw && dw->isVisible() && !dw->tool() && !dw->frameless()) dw->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
  if (auto* g = dynamic_cast<GridView*>(w)) g->editCurrent();
  else selectText(w);
}

bool Dialogs::position(Dialog& d, int& x, int& y) {
  DialogWindow* w = window(d.id);
  if (!w || !w->isVisible()) return false;
  x = w->x();
  y = w->y();
  return true;
}

// Focus moving from one field to another of the same dialog (its pages
// included) is a field change: (field left, field entered).
void Dialogs::focusChanged(QWidget* now) {
  QWidget* w = now;
  while (w && !w->property(kField).isValid()) w = w->parentWidget();
  if (!w) return;
  const int field = w->property(kField).toInt();
  DialogForm* form = nullptr;
  for (QWidget* p = w->parentWidget(); p && !form; p = p->parentWidget()) form = dynamic_cast<DialogForm*>(p);
  if (!form || !form->top()) return;
  const int top = form->top()->id();
  std::pair<int, int>& last = lastFocus_[top];
  if (last.first == form->dialog() && last.second == field) return;
  const int left = last.second;
  last = {form->dialog(), field};
  int packed = 0;
  if (dynamic_cast<GridView*>(w)) {
    // Entering a grid names its current cell.
    if (const FieldState* fs = coreField(form->dialog(), field))
      packed = KitPackGridCell(fs->grid.currentColumn, fs->grid.currentRow);
  }
  form->post(left, field, packed);
}

}  // namespace kit::qt
