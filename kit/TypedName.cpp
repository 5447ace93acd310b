/*
 * Builds a name from the keys held in keys_, with the time of the last key in last_, then scans
 * ENTRIES round from a start index for the first entry whose text after leading spaces and tabs
 * starts with that name, ASCII letters compared in lower case. The clock behind now() lives in one
 * function-local static, so setClock changes it for every TypedName at once.
 */
#include "kit/TypedName.h"

#include "kit/KitCore.h"

#include <algorithm>

namespace kit {
namespace {

// Letters of the plain alphabet in lower case; other characters as they are.
std::string folded(std::string_view s) {
  std::string f(s);
  for (char& c : f)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return f;
}

bool control(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::function<std::int64_t()>& clockSlot() {
  static std::function<std::int64_t()> clock;
  return clock;
}

}  // namespace

std::optional<int> TypedName::type(std::string_view text, std::int64_t nowMs,
                                   const std::vector<std::string>& entries, int current) {
  if (text.empty() || std::any_of(text.begin(), text.end(), [](char c) { return control(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  // Example: "b" at 0 ms and "o" at 800 ms make "bo"; a key at 2000 ms comes over kPauseMs after
  // the last and starts a new name.
  const bool typing = !keys_.empty() && nowMs - last_ <= kPauseMs;
  if (text.front() == ' ' && !typing) return std::nullopt;
  if (!typing) keys_.clear();
  last_ = nowMs;
  keys_.push_back(folded(text));

  // A key repeated ("b", "b") searches for "b" alone from the entry after CURRENT, so each press
  // moves on; a mixed name starts at CURRENT itself, which keeps it while it still matches.
  const bool oneLetter = std::all_of(keys_.begin(), keys_.end(), [this](const std::string& k) { return k == keys_.front(); });
  std::string name;
  if (oneLetter) name = keys_.front();
  else
    for (const std::string& k : keys_) name += k;
  const int n = static_cast<int>(entries.size());
  // An out-of-range CURRENT counts as none; with no entries the loop never runs and -1 comes back.
  if (current < -1 || current >= n) current = -1;
  const int first = oneLetter ? current + 1 : std::max(current, 0);
  for (int step = 0; step < n; ++step) {
    const int i = (first + step) % n;
    const std::string& e = entries[static_cast<std::size_t>(i)];
    // An entry of blanks alone gives an empty substring, which never matches the non-empty name.
    const std::size_t start = std::min(e.find_first_not_of(" \t"), e.size());
    if (folded(std::string_view(e).substr(start, name.size())) == name) return i;
  }
  return current;
}

std::int64_t TypedName::now() {
  const auto& clock = clockSlot();
  return clock ? clock() : nowMs();
}

void TypedName::setClock(std::function<std::int64_t()> clock) { clockSlot() = std::move(clock); }

}  // namespace kit
