// The library's message boxes, all captioned "Brakmoor Library Message", and
// the user-interrupt poll that long computations call between steps.
#pragma once

#include "kit/Kit.h"

#include <string_view>

namespace korveld {

inline constexpr std::string_view LIBRARY_CAPTION = "Brakmoor Library Message";

void WINMSG(std::string_view msg);                 // information, OK
void WINWRN(std::string_view msg);                 // warning, OK
void WINQUE(std::string_view msg, bool& lyes);     // question, Yes/No, default from LYES
void WINMSGC(std::string_view msg, bool& lcancel); // information, OK/Cancel
void WINANS(std::string_view msg, bool& lyes);     // warning, Yes/No, default No

// Interrupt poll. A non-zero LRESET clears the flag and peeks nothing;
// otherwise one message is peeked (never waiting) and a push button sets the
// flag. Returns the flag, which stays set until a reset through either entry.
bool LKILL(int lreset);
// The same on the same flag, handing the peeked message to the caller (ITYPE
// -1 and every word of MSG -1 when nothing was pending; untouched on a reset).
bool LKILL_MSG(int lreset, int& itype, KitMessage& msg);

// Save-changes prompt: MSG in the "Save Changes Dialog", shown modally at
// the kit's default place. Yes: LYES true, LCANCEL false; No: both false;
// Cancel (or any other way of closing it): LCANCEL true, LYES unchanged.
// The dialog stays loaded (identifier 101).
void SAVEFILEDLG(std::string_view msg, bool& lyes, bool& lcancel);

bool LQUIT();   // always false
int MEMORY();   // always 0

}  // namespace korveld
