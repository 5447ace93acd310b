// Room for the arrays of large profiles (millions of stations, tens of
// megabytes), taken so that filling it costs few page faults: where the
// system offers large pages, the room is backed by them.
#pragma once

#include <cstddef>
#include <vector>

namespace korveld {

// Asks the system to back the BYTES from DATA on with large pages, as far
// as whole large pages lie inside; a hint only (nothing happens where the
// system has none to give).
void AdviseLargePages(const void* DATA, std::size_t BYTES);

// V holds room for at least N values (more may be taken), large pages asked
// for it as AdviseLargePages asks. Throws std::bad_alloc as reserve does.
template <class T>
void ReserveLarge(std::vector<T>& V, std::size_t N) {
  if (N <= V.capacity()) return;
  V.reserve(N);
  AdviseLargePages(V.data(), V.capacity() * sizeof(T));
}

}  // namespace korveld
