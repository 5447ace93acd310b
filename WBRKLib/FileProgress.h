// The progress a reader of large files reports, and the caller's answer.
#pragma once

#include <functional>

namespace korveld {

// What a reader of large files reports as it goes: DONE of TOTAL bytes of
// its file read. It returns false when the user cancelled: the reader then
// stops and returns Cancelled, its records as they were. An empty one is
// never called.
using FileProgress = std::function<bool(long long DONE, long long TOTAL)>;

// The text readers report their progress once every this many lines.
inline constexpr int ProgressLines = 4096;

}  // namespace korveld
