// What a name typed into a list chooses, key by key, where the lists of the
// dialogs do not show it: no entry chosen, names outside the plain
// alphabet, keys that make no name.
#include "kit/TypedName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each case types its keys 100 ms apart ('|' a pause of two seconds) into a
// fresh name, the list starting at CURRENT and following each choice.
TEST(TypedName, ChoosesByTheKeysTypedSoFar) {
  const std::vector<std::string> entries = {"  Ångström", "Åre", "Oslo", "Örebro", "Ost", "New York"};
  struct Case {
    const char* what;
    int current;
    std::vector<const char*> keys;
    std::vector<std::optional<int>> chosen;  // after each key; none: the key is left to the list
  } cases[] = {
      {"nothing chosen: from the first", -1, {"o", "s", "t"}, {2, 2, 4}},
      {"a letter repeated, from nothing chosen", -1, {"o", "o"}, {2, 4}},
      {"leading blanks of an entry are passed over", 5, {"Å", "n"}, {0, 0}},
      {"a letter of two bytes repeated goes on", 0, {"Å", "Å", "Å"}, {1, 0, 1}},
      {"a letter outside the plain alphabet in its own case only", 2, {"ö"}, {2}},
      {"a space within the name", -1, {"N", "e", "w", " ", "Y"}, {5, 5, 5, 5, 5}},
      {"a space first is left to the list, as after a pause", 2, {" ", "o", "|", " "}, {std::nullopt, 4, std::nullopt}},
      {"a control character is left to the list", 2, {"\r", "\x1b", ""}, {std::nullopt, std::nullopt, std::nullopt}},
      {"a name no entry starts with keeps the choice", 3, {"x", "|", "o", "s", "x"}, {3, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::TypedName name;
    int current = c.current;
    std::int64_t now = 1000;
    std::vector<std::optional<int>> chosen;
    for (const char* key : c.keys) {
      if (std::string(key) == "|") {
        now += 2000;
        continue;
      }
      now += 100;
      chosen.push_back(name.type(key, now, entries, current));
      if (chosen.back()) current = *chosen.back();
    }
    EXPECT_EQ(chosen, c.chosen);
  }
}

}  // namespace
