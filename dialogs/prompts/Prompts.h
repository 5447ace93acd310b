// Small modal prompts: a number, an integer, a text, proceed?, keep changes?
// Each shows the caller's prompt, answers through its arguments and reopens
// where the user last left it (each prompt remembers its own place for the
// run). CANCEL is the caller's cancel/error flag: 0 after OK (or Yes/No),
// -1 after Cancel, the close box or Escape; a cancelled prompt leaves the
// value, text or decision untouched.
#pragma once

#include "kit/DialogPlace.h"

#include <string_view>

namespace korveld {

template <int N>
struct FixedText;

// Where each prompt was last left: one record for the whole run, as the
// user sees one of each prompt (all -1 at start: the kit's default place).
struct PromptPlaces {
  DialogPlace real, integer, text, proceed, save;
};
PromptPlaces& SharedPromptPlaces();

// A real number, shown with the kit's default real format. OK with a field
// that does not hold a number shows the prompt again, as the user left it.
void GetRealValue(std::string_view prompt, float& value, int& cancel);
// An integer, with the same rule for a field that does not hold one.
void GetIntegerValue(std::string_view prompt, int& value, int& cancel);
// An integer from LEAST to MOST: the value shown is held to them, and OK with
// a value outside them is refused with the kit's message naming the range.
void GetIntegerValue(std::string_view prompt, int& value, int least, int most, int& cancel);
// A line of text: TEXT(1..LENGTH) is shown, and on OK replaced by the
// field's text, blank-padded (or cut) to LENGTH.
void GetStringValue(std::string_view prompt, char* text, int length, int& cancel);
template <int N>
void GetStringValue(std::string_view prompt, FixedText<N>& text, int& cancel) {
  GetStringValue(prompt, text.data(), N, cancel);
}
// A go-ahead before a destructive command: OK gives 0, Cancel -1.
void AskProceed(std::string_view question, int& cancel);
// Keep the changes of NAME? Yes: SAVE true, CANCEL 0; No: SAVE false,
// CANCEL 0; Cancel: SAVE false, CANCEL -1.
void AskSaveChanges(std::string_view name, bool& save, int& cancel);

}  // namespace korveld
