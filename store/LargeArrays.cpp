/*
 * Passes a large-page hint to madvise, only where the system defines MADV_HUGEPAGE.
 */
#include "store/LargeArrays.h"

#include <cstdint>

#include <sys/mman.h>

namespace korveld {

void AdviseLargePages(const void* DATA, std::size_t BYTES) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(DATA);
  // The start rounds up and the end rounds down to 2 MiB: start 0x1000 with 5 MiB gives from = 2
  // MiB and to = 4 MiB, so one large page is advised.
  const std::uintptr_t from = (start + Large - 1) & ~(Large - 1);
  const std::uintptr_t to = (start + BYTES) & ~(Large - 1);
  if (DATA == nullptr || to <= from) return;
  // Only a hint: a refusal leaves the ordinary pages.
  (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)DATA;
  (void)BYTES;
#endif
}

}  // namespace korveld
