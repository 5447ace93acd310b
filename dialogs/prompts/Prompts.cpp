#include "dialogs/prompts/Prompts.h"

#include "kit/DialogPlace.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "kit/KitCore.h"

#include <string>

namespace korveld {
namespace {

enum { PromptField = 1117 };
enum { ButtonOk = 1, ButtonYes = 6, ButtonNo = 7 };
constexpr int Cancelled = -1;


// Loads dialog ID and makes it current, with PROMPT in FIELD.
void load(int id, int field, std::string_view prompt, bool select = true) {
  WDialogLoad(id);
  if (select) WDialogSelect(id);
  WDialogPutString(field, prompt);
}

// Shows the current dialog modally where it was last left, and returns the
// button that closed it.
int show(DialogPlace& place) {
  WDialogShow(place.x, place.y, 0, 1);
  return KitDialogWindowInfo(1);
}

void rememberPlace(DialogPlace& place) { place.remember(); }

// Shows the current dialog until it is cancelled or closed by OK with a
// field text that HOLDS_NUMBER accepts; the text stays as the user left it
// between showings. True on OK.
template <typename Accept>
bool showUntilNumber(DialogPlace& place, int field, Accept holdsNumber) {
  for (;;) {
    const int button = show(place);
    if (button != ButtonOk) {
      rememberPlace(place);
      return false;
    }
    std::string text;
    WDialogGetString(field, text);
    if (holdsNumber(text)) return true;  // the caller reads it, then the place
    rememberPlace(place);
  }
}

}  // namespace

PromptPlaces& SharedPromptPlaces() {
  static PromptPlaces places;
  return places;
}

void GetRealValue(std::string_view prompt, float& value, int& cancel) {
  enum { Dialog = 118, ValueField = 1062 };
  load(Dialog, PromptField, prompt);
  WDialogPutReal(ValueField, value, "(F)");
  // The answer is read as the field gives it, so that what the kit takes at
  // OK (a number too small for single precision as 0) is taken here too.
  const bool ok = showUntilNumber(SharedPromptPlaces().real, ValueField, [](const std::string& t) {
    float v = 0;
    return kit::readReal(t, kit::PutReal{}, v);
  });
  if (ok) {
    WDialogGetReal(ValueField, value);
    cancel = 0;
    rememberPlace(SharedPromptPlaces().real);
  } else {
    cancel = Cancelled;
  }
}

namespace {

// The integer prompt; LEAST and MOST bound the answer when RANGED.
void integerValue(std::string_view prompt, int& value, bool ranged, int least, int most, int& cancel) {
  enum { Dialog = 136, ValueField = 1167 };
  load(Dialog, PromptField, prompt);
  if (ranged) WDialogRangeInteger(ValueField, least, most);
  WDialogPutInteger(ValueField, value);
  const bool ok = showUntilNumber(SharedPromptPlaces().integer, ValueField, [](const std::string& t) {
    int v = 0;
    return KitReadInt(t, v);
  });
  if (ok) {
    WDialogGetInteger(ValueField, value);
    cancel = 0;
    rememberPlace(SharedPromptPlaces().integer);
  } else {
    cancel = Cancelled;
  }
}

}  // namespace

void GetIntegerValue(std::string_view prompt, int& value, int& cancel) {
  integerValue(prompt, value, false, 0, 0, cancel);
}

void GetIntegerValue(std::string_view prompt, int& value, int least, int most, int& cancel) {
  integerValue(prompt, value, true, least, most, cancel);
}

void GetStringValue(std::string_view prompt, char* text, int length, int& cancel) {
  enum { Dialog = 201, TextField = 1136 };
  load(Dialog, PromptField, prompt);
  WDialogPutString(TextField, length > 0 ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view());
  if (show(SharedPromptPlaces().text) == ButtonOk) {
    WDialogGetString(TextField, text, length);
    cancel = 0;
  } else {
    cancel = Cancelled;
  }
  rememberPlace(SharedPromptPlaces().text);
}

void AskProceed(std::string_view question, int& cancel) {
  enum { Dialog = 192 };
  load(Dialog, PromptField, question);
  cancel = show(SharedPromptPlaces().proceed) == ButtonOk ? 0 : Cancelled;
  rememberPlace(SharedPromptPlaces().proceed);
}

void AskSaveChanges(std::string_view name, bool& save, int& cancel) {
  enum { Dialog = 127, NameField = 1002 };
  load(Dialog, NameField, name, /*select=*/false);  // loading makes it current
  switch (show(SharedPromptPlaces().save)) {
    case ButtonYes:
      save = true;
      cancel = 0;
      break;
    case ButtonNo:
      save = false;
      cancel = 0;
      break;
    default:  // Cancel, the close box or Escape
      save = false;
      cancel = Cancelled;
  }
  rememberPlace(SharedPromptPlaces().save);
}

}  // namespace korveld
