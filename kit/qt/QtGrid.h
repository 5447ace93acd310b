// The grid field of the Qt backend: a table view over the core's GridState.
// Cells are read from the core as they are painted (a 1000-row grid opens at
// once and a put of one cell costs no rebuild); user edits and current-cell
// moves are written into the core at once and reported through CHANGED.
#pragma once

#include "kit/qt/QtCommon.h"

#include <QTableView>

#include <functional>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace kit::qt {

class GridModel;

class GridView : public QTableView {
public:
  // CHANGED(packedCell) is called after a user edit or a move of the current
  // cell (never while the core's values are pushed).
  GridView(int dialog, int field, bool readOnly, const DialogUnits& units,
           std::function<void(int)> changed, QWidget* parent);
  // Shows what the core holds now: rows, headings, cells, current cell.
  void refresh();
  // The item view's edit(index), hidden otherwise by the override below.
  using QTableView::edit;
  // Takes a cell being typed into the core (as leaving it would) and closes
  // its editor; nothing when no cell is being edited.
  void finishEditing();
  // Opens the current cell's editor with its text selected, so that what
  // the user types replaces it (a cell the kit refused).
  void editCurrent();
  // The text cell INDEX shows at its column's width: what it holds, or for a
  // number too long for a column the user narrowed, the same number to as
  // many digits as fit (its exponent form whole where it has one), never cut.
  QString shownText(const QModelIndex& index) const;
  // The room for a cell's text in a column of WIDTH pixels.
  int textRoom(int width) const;
  // Nothing: keys typed into the grid edit its current cell.
  void keyboardSearch(const QString& search) override;

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The cell Tab (FORWARD) or Backtab goes to from FROM: along the rows,
  // passing over the columns that take no typing; none after the last cell
  // or before the first.
  QModelIndex tabNeighbour(const QModelIndex& from, bool forward) const;
  // Whether the key E takes the keyboard out of the grid (Tab in the last
  // cell, Backtab in the first, either with Ctrl in any cell), and FORWARD,
  // the way it goes.
  bool leavesGrid(const QKeyEvent& e, bool& forward) const;
  // Takes a cell being typed into the core and gives the keyboard to the
  // control after the grid (FORWARD) or before it.
  void leave(bool forward);
  void applyColumnWidths();
  // Widens each number column to its widest text and each list column to
  // its widest entry, shown in the cell and in the list the cell opens
  // (never narrows one); the puts of a shown grid ask for it once the puts
  // are done.
  void fitColumns();
  // Widens list column C to WIDEST_ENTRY[C], room for the list a cell opens
  // included.
  void fitListColumns(const std::vector<qreal>& widestEntry);
  void fitColumnsLater();
  GridModel* model_;
  DialogUnits units_;
  std::function<void(int)> changed_;
  bool fitDue_ = false;
};

}  // namespace kit::qt
