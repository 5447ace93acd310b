// Small helpers shared by the Qt backend's files: text conversion, the core's
// dialog fields by identifier, and the guard that marks pushes from the core.
#pragma once

#include "kit/KitCore.h"

#include <QString>

#include <optional>
#include <string>

class QComboBox;
class QFont;

namespace kit {
class TypedName;
}

namespace kit::qt {

inline QString qs(const std::string& s) {
  return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ss(const QString& q) { return q.toLocal8Bit().toStdString(); }

// The core's dialog and field, looked up each time (widgets never keep
// pointers into the core's maps).
inline Dialog* coreDialog(int id) {
  auto& ds = state().dialogs;
  auto it = ds.find(id);
  return it == ds.end() ? nullptr : &it->second;
}
inline FieldState* coreField(int dialog, int field) {
  Dialog* d = coreDialog(dialog);
  if (!d) return nullptr;
  auto it = d->fields.find(field);
  return it == d->fields.end() ? nullptr : &it->second;
}

// While the core's values are pushed into widgets, their change signals
// neither write back nor post messages.
int& pushDepth();
struct PushGuard {
  PushGuard() { ++pushDepth(); }
  ~PushGuard() { --pushDepth(); }
  PushGuard(const PushGuard&) = delete;
  PushGuard& operator=(const PushGuard&) = delete;
};

// The entry of LIST that NAME chooses with the key of text KEY typed now
// (TypedName::type), the key and the entries case-folded as Qt folds them,
// so that letters beyond the plain alphabet match in either case too.
std::optional<int> typedEntry(TypedName& name, const QComboBox& list, const QString& key);

// Dialog units of a font: x * average character width / 4, y * height / 8.
struct DialogUnits {
  double charWidth = 6, charHeight = 12;
  int x(int du) const;
  int y(int du) const;
};
DialogUnits dialogUnits(const QFont& font);

}  // namespace kit::qt
