#include "kit/qt/QtGrid.h"

#include "kit/TypedName.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit::qt {

using res::ColumnType;

class GridModel : public QAbstractTableModel {
public:
  GridModel(int dialog, int field, bool readOnly, std::function<void(int)> changed, QObject* parent)
      : QAbstractTableModel(parent), dialog_(dialog), field_(field), readOnly_(readOnly),
        changed_(std::move(changed)) {}

  GridState* grid() const {
    FieldState* f = coreField(dialog_, field_);
    return f ? &f->grid : nullptr;
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // A column of numbers the program keeps: shown, never typed into.
  bool readOnlyColumn(int column) const {
    GridState* g = grid();
    return g && column >= 0 && column < static_cast<int>(g->columns.size()) &&
           g->columns[static_cast<std::size_t>(column)].readonly;
  }

  ColumnType type(int column) const {
    GridState* g = grid();
    if (!g || column < 0 || column >= static_cast<int>(g->columns.size())) return ColumnType::Real;
    return g->columns[static_cast<std::size_t>(column)].type;
  }

  GridCell* cell(const QModelIndex& i) const {
    GridState* g = grid();
    return g ? g->find(i.column() + 1, i.row() + 1) : nullptr;
  }

  // Takes the core's row and column counts; true when they changed.
  bool resize() {
    GridState* g = grid();
    const int r = g ? std::max(0, g->rows) : 0;
    const int c = g ? static_cast<int>(g->columns.size()) : 0;
    if (r == rows_ && c == columns_) return false;
    beginResetModel();
    rows_ = r;
    columns_ = c;
    endResetModel();
    return true;
  }

  void allChanged() {
    if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
    if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }

  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    const ColumnType t = type(i.column());
    const GridCell* c = cell(i);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        if (t == ColumnType::Check) return {};
        if (t == ColumnType::List) {
          if (role == Qt::EditRole) return c ? c->selected : 0;
          if (c && c->selected >= 1 && c->selected <= static_cast<int>(c->entries.size()))
            return qs(c->entries[static_cast<std::size_t>(c->selected - 1)]);
          return QString();
        }
        return c ? qs(c->text) : QString();
      case Qt::CheckStateRole:
        if (t != ColumnType::Check) return {};
        return (c && c->check) ? Qt::Checked : Qt::Unchecked;
      case Qt::BackgroundRole:
        if (readOnlyColumn(i.column())) return QGuiApplication::palette().brush(QPalette::Window);
        return {};
      case Qt::TextAlignmentRole:
        if (t == ColumnType::Int || t == ColumnType::Real)
          return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Vertical) return section + 1;
    GridState* g = grid();
    if (!g || section < 0 || section >= static_cast<int>(g->columns.size())) return {};
    return qs(g->columns[static_cast<std::size_t>(section)].heading);
  }

  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (readOnly_ || readOnlyColumn(i.column())) return f;
    if (type(i.column()) == ColumnType::Check) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
  }

  // User edits only: the core's puts reach the view through refresh().
  bool setData(const QModelIndex& i, const QVariant& value, int role) override {
    GridState* g = grid();
    if (!g || !i.isValid() || pushDepth() > 0) return false;
    const std::pair<int, int> key{i.column() + 1, i.row() + 1};
    const ColumnType t = type(i.column());
    if (t == ColumnType::Check) {
      if (role != Qt::CheckStateRole) return false;
      g->cells[key].check = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (t == ColumnType::List) {
      if (role != Qt::EditRole) return false;
      GridCell& c = g->cells[key];
      const int sel = value.toInt();
      c.selected = (sel >= 1 && sel <= static_cast<int>(c.entries.size())) ? sel : 0;
    } else {
      if (role != Qt::EditRole) return false;
      // The text exactly as typed; an emptied cell is no cell.
      const std::string text = ss(value.toString());
      if (text.find_first_not_of(" \t") == std::string::npos) g->cells.erase(key);
      else g->cells[key].text = text;
    }
    emit dataChanged(i, i);
    if (changed_) changed_(KitPackGridCell(key.first, key.second));
    return true;
  }

private:
  int dialog_, field_;
  bool readOnly_;
  std::function<void(int)> changed_;
  int rows_ = 0, columns_ = 0;
};

namespace {

// Whether the key E types a character into a cell (no Ctrl, Alt or Meta).
bool typesCharacter(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = e.text();
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The editor of a list cell. An entry chosen in its open list (a click on
// its arrow, Alt+Down or F4 opens it) is taken at once; one chosen by a key
// while the list is shut (a name typed, Home, End) or by the wheel stays
// pending, as what is typed into a number cell does: Enter, Tab or a click
// elsewhere takes it, Escape takes it back. Up, Down, Page Up and Page Down
// move between the rows of the grid, as in the number cells. A name typed
// chooses the entry it names (TypedName); a space belongs to it, and opens
// the list only when no name is being typed. In the open list Escape takes
// back the pending choice as well, and Tab takes the entry shown there and
// moves on, as they do with the list shut.
class GridListEditor : public QComboBox {
public:
  explicit GridListEditor(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }
  // Whether the entry shown now was chosen in the open list; asked once
  // the combo box reports a choice.
  bool chosenInList() const { return chosenInList_; }

protected:
  void hidePopup() override {
    // The open list reports its choice right after it shuts.
    chosenInList_ = true;
    QComboBox::hidePopup();
  }
  void wheelEvent(QWheelEvent* e) override {
    chosenInList_ = false;
    QComboBox::wheelEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    chosenInList_ = false;
    const bool alt = e->modifiers() & Qt::AltModifier;
    switch (e->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        if (alt) break;
        e->ignore();  // on to the grid, which moves to another row
        return;
      case Qt::Key_Home:
      case Qt::Key_End:
        if (count() > 0 && !alt) {
          setCurrentIndex(e->key() == Qt::Key_Home ? 0 : count() - 1);
          return;
        }
        break;
      default:
        if (typesCharacter(*e)) {
          if (const auto chosen = typedEntry(name_, *this, e->text())) {
            setCurrentIndex(*chosen);
            return;
          }
        }
    }
    QComboBox::keyPressEvent(e);
  }
  // Escape and Tab in the open list: shut it and hand the key to the cell
  // (the grid's and the item delegate's filters on it), Tab with the entry
  // shown in the list chosen.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view() || event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab && key->key() != Qt::Key_Escape) return QComboBox::eventFilter(watched, event);
    const int shown = view()->currentIndex().row();
    QComboBox::hidePopup();
    if (tab && shown >= 0) setCurrentIndex(shown);
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(this, &again);
    return true;
  }

private:
  TypedName name_;
  bool chosenInList_ = false;
};

// Editors of the typed cells: a plain line edit for numbers (the text is kept
// as typed, never rounded) and a drop-down list for list cells.
class GridDelegate : public QStyledItemDelegate {
public:
  GridDelegate(GridModel* model, GridView* view) : QStyledItemDelegate(view), model_(model), view_(view) {}

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(option, i);
    if (option->features & QStyleOptionViewItem::HasDisplay) option->text = view_->shownText(i);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    const ColumnType t = model_->type(i.column());
    if (t == ColumnType::Check) return nullptr;
    if (t == ColumnType::List) {
      auto* combo = new GridListEditor(parent);
      if (const GridCell* c = model_->cell(i))
        for (const std::string& e : c->entries) combo->addItem(qs(e));
      auto* self = const_cast<GridDelegate*>(this);
      QObject::connect(combo, &QComboBox::activated, self, [self, combo](int) {
        if (!combo->chosenInList()) return;
        emit self->commitData(combo);
        emit self->closeEditor(combo);
      });
      return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
      const GridCell* c = model_->cell(i);
      combo->setCurrentIndex(c ? c->selected - 1 : -1);
    } else if (auto* edit = dynamic_cast<QLineEdit*>(editor)) {
      const GridCell* c = model_->cell(i);
      edit->setText(c ? qs(c->text) : QString());
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& i) const override {
    if (auto* combo = dynamic_cast<QComboBox*>(editor))
      model->setData(i, combo->currentIndex() + 1, Qt::EditRole);
    else if (auto* edit = dynamic_cast<QLineEdit*>(editor))
      model->setData(i, edit->text(), Qt::EditRole);
  }

private:
  GridModel* model_;
  const GridView* view_;
};

bool numeric(ColumnType t) { return t == ColumnType::Int || t == ColumnType::Real; }

// V to DIGITS significant digits in plain decimals, or none where the kit's
// free form would take the exponent form; or in the exponent form.
QString shortForm(double v, int digits, bool plain) {
  const double a = std::fabs(v);
  if (plain && a != 0.0 && (a < 1.0e-5 || a >= 1.0e7)) return {};
  return qs(significantDigits(v, digits, plain));
}

}  // namespace

GridView::GridView(int dialog, int field, bool readOnly, const DialogUnits& units,
                   std::function<void(int)> changed, QWidget* parent)
    : QTableView(parent), units_(units), changed_(std::move(changed)) {
  model_ = new GridModel(dialog, field, readOnly, changed_, this);
  setModel(model_);
  setItemDelegate(new GridDelegate(model_, this));
  // Every change of what the cells hold (the core's puts and the user's
  // edits) may need a wider column.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { fitColumnsLater(); });
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setWordWrap(false);
  // Fixed row heights: the view never measures a thousand rows.
  QHeaderView* v = verticalHeader();
  v->setSectionResizeMode(QHeaderView::Fixed);
  v->setDefaultSectionSize(fontMetrics().height() + 6);
  v->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A grid that numbers its rows in its own first column ("No.") needs no
  // second row number beside it.
  if (GridState* g = model_->grid(); g && !g->columns.empty() && g->columns.front().heading == "No.") v->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  refresh();
}

void GridView::applyColumnWidths() {
  GridState* g = model_->grid();
  if (!g) return;
  const QFontMetrics fm = fontMetrics();
  for (int c = 0; c < model_->columns(); ++c) {
    const res::GridColumn& col = g->columns[static_cast<std::size_t>(c)];
    int w = col.width > 0 ? static_cast<int>(col.width * units_.charWidth + 0.5) + 10
                          : std::max(fm.horizontalAdvance(qs(col.heading)) + 16, static_cast<int>(10 * units_.charWidth));
    if (col.type == ColumnType::Check) w = std::max(fm.horizontalAdvance(qs(col.heading)) + 16, 40);
    setColumnWidth(c, w);
  }
  fitColumns();
}

int GridView::textRoom(int width) const {
  // As the style draws a cell: a margin on either side of its text, and the
  // grid line off its width.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return width - 2 * margin - (showGrid() ? 1 : 0);
}

void GridView::fitColumns() {
  fitDue_ = false;
  GridState* g = model_->grid();
  const int columns = model_->columns();
  if (!g || columns == 0) return;
  // Text is laid out at fractional widths: a column too narrow by a
  // fraction of a pixel cuts it all the same.
  const QFontMetricsF fm(font());
  // A long profile's grid holds many thousands of numbers: each is measured
  // by the advances of its characters, and the widest of each column once
  // more as a whole (for any kerning).
  std::array<qreal, 128> advance{};
  for (int ch = 32; ch < 127; ++ch) advance[static_cast<std::size_t>(ch)] = fm.horizontalAdvance(QChar(ch));
  std::vector<ColumnType> types(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) types[static_cast<std::size_t>(c)] = model_->type(c);
  std::vector<qreal> widest(static_cast<std::size_t>(columns), 0);
  std::vector<const std::string*> widestText(static_cast<std::size_t>(columns), nullptr);
  // The widest entry of each list column, for the list a cell opens.
  std::vector<qreal> widestEntry(static_cast<std::size_t>(columns), 0);
  bool lists = false;
  for (const auto& [key, cell] : g->cells) {
    const auto c = static_cast<std::size_t>(key.first - 1);
    if (key.first < 1 || key.first > columns || key.second > model_->rows()) continue;
    if (types[c] == ColumnType::List) {
      for (const std::string& e : cell.entries) widestEntry[c] = std::max(widestEntry[c], fm.horizontalAdvance(qs(e)));
      lists = lists || !cell.entries.empty();
      continue;
    }
    if (!numeric(types[c])) continue;
    qreal w = 0;
    for (const unsigned char ch : cell.text) w += ch < 128 ? advance[ch] : fm.maxWidth();
    if (w > widest[c]) {
      widest[c] = w;
      widestText[c] = &cell.text;
    }
  }
  for (int c = 0; c < columns; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (!widestText[k]) continue;
    const int need = static_cast<int>(std::ceil(std::max(widest[k], fm.horizontalAdvance(qs(*widestText[k])))));
    const int width = columnWidth(c);
    if (textRoom(width) < need) setColumnWidth(c, width + need - textRoom(width));
  }
  if (lists) fitListColumns(widestEntry);
}

void GridView::fitListColumns(const std::vector<qreal>& widestEntry) {
  // The list a cell opens to choose from fills the cell: its text has the
  // room the style leaves beside its arrow and frame, less a pixel either
  // side where the label is drawn.
  QStyleOptionComboBox o;
  o.initFrom(this);
  o.rect = QRect(0, 0, 200, verticalHeader()->defaultSectionSize());
  const int comboEdges =
      o.rect.width() - style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this).width() + 2;
  const int cellEdges = -textRoom(0);  // the cell's margins and grid line
  const int grid = showGrid() ? 1 : 0;
  for (int c = 0; c < static_cast<int>(widestEntry.size()); ++c) {
    const qreal w = widestEntry[static_cast<std::size_t>(c)];
    if (w <= 0) continue;
    const int need = static_cast<int>(std::ceil(w)) + std::max(cellEdges, comboEdges + grid);
    if (columnWidth(c) < need) setColumnWidth(c, need);
  }
}

void GridView::fitColumnsLater() {
  if (fitDue_) return;
  fitDue_ = true;
  QTimer::singleShot(0, this, [this] {
    if (fitDue_) fitColumns();
  });
}

QString GridView::shownText(const QModelIndex& i) const {
  const QString text = model_->data(i, Qt::DisplayRole).toString();
  if (text.isEmpty() || !numeric(model_->type(i.column()))) return text;
  const QFontMetricsF fm(font());
  const qreal room = textRoom(columnWidth(i.column()));
  double v = 0;
  if (fm.horizontalAdvance(text) <= room || !parseReal(ss(text), v)) return text;
  for (int digits = 6; digits >= 1; --digits)
    for (const bool plain : {true, false})
      if (const QString form = shortForm(v, digits, plain); !form.isEmpty() && fm.horizontalAdvance(form) <= room)
        return form;
  return shortForm(v, 1, false);
}

void GridView::refresh() {
  PushGuard guard;
  if (model_->resize()) applyColumnWidths();
  else model_->allChanged();
  GridState* g = model_->grid();
  if (!g || model_->rows() == 0 || model_->columns() == 0) return;
  const QModelIndex want = model_->index(std::clamp(g->currentRow, 1, model_->rows()) - 1,
                                         std::clamp(g->currentColumn, 1, model_->columns()) - 1);
  if (currentIndex() != want) setCurrentIndex(want);
}

void GridView::finishEditing() {
  if (state() != QAbstractItemView::EditingState) return;
  for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!editor->isVisible()) continue;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void GridView::editCurrent() {
  const QModelIndex i = currentIndex();
  if (!i.isValid() || !(model_->flags(i) & Qt::ItemIsEditable)) return;
  scrollTo(i);
  if (state() != QAbstractItemView::EditingState) edit(i);
  if (auto* editor = dynamic_cast<QLineEdit*>(indexWidget(i))) editor->selectAll();
}

QModelIndex GridView::tabNeighbour(const QModelIndex& from, bool forward) const {
  const int columns = model_->columns();
  const long cells = static_cast<long>(model_->rows()) * columns;
  const long step = forward ? 1 : -1;
  for (long cell = static_cast<long>(from.row()) * columns + from.column() + step; cell >= 0 && cell < cells;
       cell += step) {
    const int column = static_cast<int>(cell % columns);
    if (!model_->readOnlyColumn(column)) return model_->index(static_cast<int>(cell / columns), column);
  }
  return {};
}

// Tab and Backtab go cell by cell along the rows, passing over the columns
// that take no typing; at the grid's ends they leave it (keyPressEvent).
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if ((action != MoveNext && action != MovePrevious) || !current.isValid())
    return QTableView::moveCursor(action, modifiers);
  const QModelIndex next = tabNeighbour(current, action == MoveNext);
  return next.isValid() ? next : current;
}

bool GridView::leavesGrid(const QKeyEvent& e, bool& forward) const {
  if (e.key() != Qt::Key_Tab && e.key() != Qt::Key_Backtab) return false;
  forward = e.key() == Qt::Key_Tab && !(e.modifiers() & Qt::ShiftModifier);
  if (e.modifiers() & Qt::ControlModifier) return true;
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model_->rows() == 0 || model_->columns() == 0;
  return !tabNeighbour(current, forward).isValid();
}

void GridView::leave(bool forward) {
  finishEditing();
  // The window's own Tab chain, from the grid: the item view's would move
  // from cell to cell.
  QWidget::focusNextPrevChild(forward);
}

// Tab and Backtab reach the view here when no cell is being typed into
// (plain ones through focusNextPrevChild), Ctrl+Tab directly.
void GridView::keyPressEvent(QKeyEvent* event) {
  bool forward = true;
  if (leavesGrid(*event, forward)) {
    event->accept();
    leave(forward);
    return;
  }
  // A click on the current cell opens its editor only once the double-click
  // time is over, and until then the item view opens none for a key: a
  // character typed right after the click would be lost. That pending edit
  // is called off here (a CurrentChanged edit, which opens nothing in this
  // view, stops it), so that the view opens the editor at once with the key,
  // which replaces the cell's text.
  // F4 or Alt+Down (Alt+Up) on a list cell opens its list at once.
  const QModelIndex current = currentIndex();
  const bool editable = state() != QAbstractItemView::EditingState && current.isValid() &&
                        (model_->flags(current) & Qt::ItemIsEditable);
  const bool opensList = editable && model_->type(current.column()) == ColumnType::List &&
                         ((event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                          ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                           event->modifiers() == Qt::AltModifier));
  if (editable && (typesCharacter(*event) || opensList))
    QTableView::edit(current, QAbstractItemView::CurrentChanged, nullptr);
  if (opensList) {
    edit(current);
    if (auto* list = dynamic_cast<QComboBox*>(indexWidget(current))) list->showPopup();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// A press on a check box toggles it (when the button is let go) but the item
// view leaves the current cell where it was: the cell is made current here
// first, so that the keys typed next act on the cell clicked, never on one
// clicked before it.
void GridView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex i = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && i.isValid() && i != currentIndex() &&
      model_->type(i.column()) == ColumnType::Check)
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  QTableView::mousePressEvent(event);
}

// Keys typed go into the current cell: they never move the current cell to
// a row whose text starts with them (a key that opens no editor, on a cell
// that takes no typing, does nothing).
void GridView::keyboardSearch(const QString&) {}

// A cell editor's keys come here before its delegate, which would take any
// Tab to the next cell.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
  return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->parent() == viewport()) {
    bool forward = true;
    if (leavesGrid(*static_cast<QKeyEvent*>(event), forward)) {
      leave(forward);
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (pushDepth() > 0 || !current.isValid()) return;
  GridState* g = model_->grid();
  if (!g) return;
  g->currentColumn = current.column() + 1;
  g->currentRow = current.row() + 1;
  if (changed_) changed_(KitPackGridCell(g->currentColumn, g->currentRow));
}

}  // namespace kit::qt
