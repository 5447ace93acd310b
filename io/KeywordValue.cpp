/*
 * Pulls the text after a keyword's ":" or "=" from a header line into a blank-padded buffer.
 */
#include "io/KeywordValue.h"

#include <algorithm>

namespace korveld {

bool GetKeywordValue(std::string_view KEY, std::string_view LINE, char* VALUE, int NVAL, int& ISTART) {
  ISTART = 0;
  if (NVAL > 0) std::fill(VALUE, VALUE + NVAL, ' ');
  LINE = LINE.substr(0, 256);
  KEY = KEY.substr(0, 8);
  if (KEY.empty() || LINE.substr(0, 9).find(KEY) == std::string_view::npos) return false;

  std::size_t sep = LINE.find(':');
  if (sep == std::string_view::npos) sep = LINE.find('=');
  // A keyword found without a separator still returns true, with ISTART 0.
  if (sep == std::string_view::npos) return true;
  const std::size_t start = LINE.find_first_not_of(' ', sep + 1);
  if (start == std::string_view::npos) return true;
  // For "NAME = LINE1", start is index 7, so ISTART is 8.
  ISTART = static_cast<int>(start) + 1;
  if (NVAL > 0) {
    const std::string_view value = LINE.substr(start, static_cast<std::size_t>(NVAL));
    std::copy(value.begin(), value.end(), VALUE);
  }
  return true;
}

}  // namespace korveld
