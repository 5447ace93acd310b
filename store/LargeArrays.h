// Room for the arrays of large profiles (millions of stations, tens of
// megabytes), taken so that filling it costs few page faults: where the
// system offers large pages, the room is backed by them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace korveld {

// Asks the system to back the BYTES from DATA on with large pages, as far
// as whole large pages lie inside; a hint only (nothing happens where the
// system has none to give).
void AdviseLargePages(const void* DATA, std::size_t BYTES);

// How many more rows to take room for when the HAVE rows read from the
// first POSITION bytes of a file of FILESIZE bytes fill the room taken so
// far, so that room is taken once rather than by doubling (which would copy
// the rows again and again): at least 1,024 and half as many rows again,
// and, from GUESSFROM rows read on, as many as the bytes left hold at the
// bytes per row read so far (5% over, at most one row per two bytes left).
inline std::size_t MoreRows(std::size_t HAVE, long long POSITION, long long FILESIZE, std::size_t GUESSFROM) {
  std::size_t more = std::max<std::size_t>(1024, HAVE / 2);
  if (HAVE >= GUESSFROM && HAVE > 0 && POSITION > 0 && FILESIZE > POSITION) {
    const double left = static_cast<double>(FILESIZE - POSITION);
    const double perRow = static_cast<double>(POSITION) / static_cast<double>(HAVE);
    more = std::max(more, static_cast<std::size_t>(std::min(left / perRow * 1.05, left / 2.0)));
  }
  return more;
}

// V holds room for at least N values (more may be taken), large pages asked
// for it as AdviseLargePages asks. Throws std::bad_alloc as reserve does.
template <class T>
void ReserveLarge(std::vector<T>& V, std::size_t N) {
  if (N <= V.capacity()) return;
  V.reserve(N);
  AdviseLargePages(V.data(), V.capacity() * sizeof(T));
}

}  // namespace korveld
