// A fixed-size array indexed from 1, for the short runs of values that sit
// inside stored blocks (unit words, regional control points) and small
// settings tables. It is exactly N elements of T with nothing around them, so
// a block holding it keeps its stored layout and can be copied as bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace korveld {

template <class T, int N>
struct FixedArray1 {
  static_assert(N > 0);
  T e[N];

  T& operator()(int i) { check(i); return e[i - 1]; }
  const T& operator()(int i) const { check(i); return e[i - 1]; }
  static constexpr int size() { return N; }
  T* data() { return e; }
  const T* data() const { return e; }

private:
  static void check([[maybe_unused]] int i) {
#ifdef KORVELD_BOUNDS_CHECK
    if (i < 1 || i > N) {
      std::fprintf(stderr, "FixedArray1: index %d outside 1..%d\n", i, N);
      std::abort();
    }
#endif
  }
};

}  // namespace korveld
