// The name of an entry typed into a list, key by key, to choose that entry:
// the keys typed in quick succession (at most a pause apart) make one name,
// and the list moves to the first entry, from the one chosen on, whose name
// starts with it. The list cells of grids and the list fields of dialogs
// choose by it alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class TypedName {
public:
  // The longest pause, in milliseconds, between two keys of one name.
  static constexpr std::int64_t kPauseMs = 1000;

  // TEXT (the text of one key) typed at NOW_MS into a list of ENTRIES whose
  // entry CURRENT is chosen (from 0; -1 for none): the entry the name typed
  // so far chooses, or none when the key is not a key of a name and is left to
  // the list (a key without text or with a control character; a space while
  // no name is being typed, which opens the list).
  // A key after a pause starts a new name. The name chooses the first entry
  // that starts with it, in either case of the plain alphabet (a caller
  // that knows the case of other letters folds the key and the entries
  // first, as the Qt lists do), without the entry's leading
  // blanks, from CURRENT on and round from the first after the last; one
  // letter typed again and again goes on to the next entry after CURRENT
  // that starts with it. A name no entry starts with keeps CURRENT.
  std::optional<int> type(std::string_view text, std::int64_t nowMs, const std::vector<std::string>& entries,
                          int current);

  // The time of a key, in milliseconds: the kit's clock unless a test put
  // its own (setClock; an empty one puts the kit's back), so that a test
  // makes a pause without waiting it out.
  static std::int64_t now();
  static void setClock(std::function<std::int64_t()> clock);

private:
  std::vector<std::string> keys_;  // the keys of the name, case-folded
  std::int64_t last_ = 0;          // when the last of them was typed
};

}  // namespace kit
