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

// A text reader's report after its line LINE: at every ProgressLines-th line
// PROGRESS (when given) hears of DONE of TOTAL bytes read. True when it
// answered that the user cancelled.
inline bool CancelledAtLine(const FileProgress& PROGRESS, long long LINE, long long DONE, long long TOTAL) {
  return PROGRESS && LINE % ProgressLines == 0 && !PROGRESS(DONE, TOTAL);
}

}  // namespace korveld
