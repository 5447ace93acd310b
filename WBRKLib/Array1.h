// A growable array indexed from 1, as stations, bodies, vertices, labels and
// profiles are counted everywhere (stored indices keep their meaning).
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace korveld {

template <class T>
class Array1 {
public:
  Array1() = default;
  explicit Array1(int n, const T& fill = T()) { allocate(n, fill); }

  // Allocates n elements (previous contents dropped); false when memory is refused.
  bool allocate(int n, const T& fill = T()) {
    if (n < 0) return false;
    try {
      std::vector<T>(static_cast<std::size_t>(n), fill).swap(v_);
    } catch (const std::bad_alloc&) {
      v_.clear();
      return false;
    }
    allocated_ = true;
    return true;
  }
  // Changes the size keeping the first min(old, n) elements.
  bool resize(int n, const T& fill = T()) {
    if (n < 0) return false;
    try {
      v_.resize(static_cast<std::size_t>(n), fill);
    } catch (const std::bad_alloc&) {
      return false;
    }
    allocated_ = true;
    return true;
  }
  // Takes V's elements as its own (V is left empty): values gathered in a
  // vector become the array without being zeroed and copied again.
  void adopt(std::vector<T>&& v) {
    v_ = std::move(v);
    v.clear();
    allocated_ = true;
  }
  void deallocate() {
    std::vector<T>().swap(v_);
    allocated_ = false;
  }
  bool allocated() const { return allocated_; }
  int size() const { return static_cast<int>(v_.size()); }

  T& operator()(int i) { check(i); return v_[static_cast<std::size_t>(i - 1)]; }
  const T& operator()(int i) const { check(i); return v_[static_cast<std::size_t>(i - 1)]; }

  // Pointer to element 1 (or to element i), for routines that take a plain array.
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  T* at(int i) { check(i); return v_.data() + (i - 1); }

  std::vector<T>& vec() { return v_; }
  const std::vector<T>& vec() const { return v_; }

private:
  void check([[maybe_unused]] int i) const {
#ifdef KORVELD_BOUNDS_CHECK
    if (i < 1 || i > size()) {
      std::fprintf(stderr, "Array1: index %d outside 1..%d\n", i, size());
      std::abort();
    }
#endif
  }
  std::vector<T> v_;
  bool allocated_ = false;
};

} // namespace korveld
