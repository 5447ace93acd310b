// The parallel arrays of a record that hold one row per station, per body or
// per vertex, handled as one table: made, moved, copied and closed up
// together, so that no routine moves them one by one and none is forgotten.
//
// A RowBundle names its arrays as pointers to members of one record type.
// Each is an Array1 (row r is element r), an Array0 (row r is element r; its
// element 0, the background's, is copied with the first rows and never
// removed) or a StationArray2 (a row is one value per column). Rows are
// counted from 1. Every operation leaves the arrays the same number of rows
// apart as it found them; those that take memory take all of it first and
// change nothing when any part is refused.
#pragma once

#include "store/ProfileRecords.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace korveld {
namespace rowops {

template <class T>
int rows(const Array1<T>& a) { return a.size(); }
template <class T>
int rows(const Array0<T>& a) { return a.size() - 1; }
template <class T>
int rows(const StationArray2<T>& a) { return a.rows(); }

// OUT holds N rows (COLS columns), every value zero, with IN's first KEEP rows.
template <class T>
bool make(Array1<T>& out, const Array1<T>& in, int keep, int n, int) {
  if (!out.allocate(n)) return false;
  const int k = std::max(std::min({keep, n, in.size()}), 0);
  std::copy(in.vec().begin(), in.vec().begin() + k, out.vec().begin());
  return true;
}
template <class T>
bool make(Array0<T>& out, const Array0<T>& in, int keep, int n, int) {
  if (n == std::numeric_limits<int>::max() || !out.allocate(n + 1)) return false;
  const int k = std::min({keep + 1, n + 1, in.size()});
  std::copy(in.vec().begin(), in.vec().begin() + std::max(k, 0), out.vec().begin());
  return true;
}
template <class T>
bool make(StationArray2<T>& out, const StationArray2<T>& in, int keep, int n, int cols) {
  if (!out.allocate(n, cols)) return false;
  const int k = std::min({keep, n, in.rows()}), c = std::min(cols, in.cols());
  for (int j = 1; j <= c; ++j)
    for (int i = 1; i <= k; ++i) out(i, j) = in(i, j);
  return true;
}

template <class T>
void erase(Array1<T>& a, int r) { if (r >= 1 && r <= rows(a)) a.vec().erase(a.vec().begin() + (r - 1)); }
template <class T>
void erase(Array0<T>& a, int r) { if (r >= 1 && r <= rows(a)) a.vec().erase(a.vec().begin() + r); }
template <class T>
void erase(StationArray2<T>& a, int r) { a.removeRow(r); }

// Room for one row more, so that the insertion that follows cannot fail.
template <class A>
bool reserve(A& a) {
  try {
    a.vec().reserve(a.vec().size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
template <class T>
bool reserve(StationArray2<T>& a) { return a.reserveRow(); }

template <class T>
void insert(Array1<T>& a, int r) { a.vec().insert(a.vec().begin() + (r - 1), T()); }
template <class T>
void insert(Array0<T>& a, int r) { a.vec().insert(a.vec().begin() + r, T()); }
template <class T>
void insert(StationArray2<T>& a, int r) { a.insertRow(r); }

template <class T>
void copyRow(Array1<T>& dst, int to, const Array1<T>& src, int from) {
  if (to >= 1 && to <= rows(dst) && from >= 1 && from <= rows(src)) dst(to) = src(from);
}
template <class T>
void copyRow(Array0<T>& dst, int to, const Array0<T>& src, int from) {
  if (to >= 1 && to <= rows(dst) && from >= 1 && from <= rows(src)) dst(to) = src(from);
}
template <class T>
void copyRow(StationArray2<T>& dst, int to, const StationArray2<T>& src, int from) {
  if (to < 1 || to > rows(dst) || from < 1 || from > rows(src)) return;
  for (int j = 1; j <= std::min(dst.cols(), src.cols()); ++j) dst(to, j) = src(from, j);
}

template <class T>
void clearRow(Array1<T>& a, int r) { if (r >= 1 && r <= rows(a)) a(r) = T(); }
template <class T>
void clearRow(Array0<T>& a, int r) { if (r >= 1 && r <= rows(a)) a(r) = T(); }
template <class T>
void clearRow(StationArray2<T>& a, int r) {
  if (r >= 1 && r <= rows(a))
    for (int j = 1; j <= a.cols(); ++j) a(r, j) = T();
}

}  // namespace rowops

template <class Owner, auto... Arrays>
class RowBundle {
public:
  static constexpr int count = sizeof...(Arrays);

  // OUT's arrays become ROWS rows (COLS columns for the two-dimensional
  // ones; counts below zero count as zero), every value zero, holding the
  // first KEEP rows of IN's (as far as IN holds them; OUT may be IN).
  // Returns 0, or the place (1..count, in the bundle's order) of the first
  // array refused, with OUT unchanged.
  static int build(Owner& out, const Owner& in, int keep, int rows, int cols = 1) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    std::tuple<ArrayOf<Arrays>...> fresh;
    int place = 0;
    const bool ok = std::apply(
        [&](auto&... a) { return ((++place, rowops::make(a, in.*Arrays, keep, rows, cols)) && ...); }, fresh);
    if (!ok) return place;
    std::apply([&](auto&... a) { ((out.*Arrays = std::move(a)), ...); }, fresh);
    return 0;
  }
  // OUT's arrays made anew for ROWS rows and COLS columns, every value zero.
  static int allocate(Owner& out, int rows, int cols = 1) { return build(out, Owner(), 0, rows, cols); }

  // TO takes FROM's arrays (FROM's are left empty).
  static void take(Owner& to, Owner& from) { ((to.*Arrays = std::move(from.*Arrays)), ...); }
  // Releases every array.
  static void release(Owner& o) { ((o.*Arrays).deallocate(), ...); }

  // True when every array holds at least N rows.
  static bool holds(const Owner& o, int n) { return ((rowops::rows(o.*Arrays) >= n) && ...); }

  // Removes row R from every array that holds it; the later rows move up
  // and the arrays are one row shorter. No memory is taken.
  static void erase(Owner& o, int r) { (rowops::erase(o.*Arrays, r), ...); }

  // A zero row goes in before row R (1..rows + 1 of every array); the later
  // rows move down one. False, with nothing changed, when R is outside that
  // range for any array or memory is refused.
  static bool insert(Owner& o, int r) {
    if (r < 1 || !((r <= rowops::rows(o.*Arrays) + 1) && ...)) return false;
    if (!(rowops::reserve(o.*Arrays) && ...)) return false;
    (rowops::insert(o.*Arrays, r), ...);
    return true;
  }

  // Row TO of DST takes row FROM of SRC, in every array that holds both
  // (DST may be SRC). No memory is taken.
  static void copyRow(Owner& dst, int to, const Owner& src, int from) {
    (rowops::copyRow(dst.*Arrays, to, src.*Arrays, from), ...);
  }

  // Rows R+1..LAST move up one place in every array, as far as it holds
  // them; row LAST keeps its old value and the lengths do not change.
  static void closeUp(Owner& o, int r, int last) {
    for (int i = std::max(r, 1); i < last; ++i) copyRow(o, i, o, i + 1);
  }

  // Row R becomes zero in every array that holds it.
  static void clearRow(Owner& o, int r) { (rowops::clearRow(o.*Arrays, r), ...); }

private:
  template <auto A>
  using ArrayOf = std::remove_cvref_t<decltype(std::declval<Owner&>().*A)>;
};

// A profile's station arrays: NSTAT rows, NCOMP columns for the data.
using StationRows = RowBundle<Profile, &Profile::PLINEAST, &Profile::PLINNORT, &Profile::PLINSTAT,
                              &Profile::PLINELEV, &Profile::PLINDAT, &Profile::PLINMASK, &Profile::PLINSYN,
                              &Profile::PCREG>;

// A model's per-body arrays: NBOD rows (LVFIX with the background's element 0).
using BodyRows = RowBundle<Model, &Model::IV1, &Model::IV2, &Model::LAYER, &Model::LVFIX, &Model::DENS,
                           &Model::REMS, &Model::DIPS, &Model::DECS, &Model::XTENT1, &Model::XTENT2,
                           &Model::AREAS, &Model::ILEVL, &Model::INCLBD, &Model::HIDDEN, &Model::XPIVOT,
                           &Model::ZPIVOT, &Model::BODYAUX>;

// A model's per-vertex arrays: IV2(NBOD) rows.
using VertexRows = RowBundle<Model, &Model::XVRT, &Model::ZVRT, &Model::IPOINT, &Model::LXFIX, &Model::LZFIX>;

}  // namespace korveld
