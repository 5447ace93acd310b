// The progress window of long work, part of the kit's API (kit/Kit.h).
#pragma once

#include <string_view>

// Progress of long work, such as reading a large file. KitProgressBegin
// starts it; nothing shows until the work has gone on for the backend's
// delay (a second on screen), then a window titled TITLE shows TEXT, a bar
// and a Cancel button, over which the program's other windows take no
// input. KitProgressStep reports DONE of TOTAL (any unit) and lets the
// window system deliver its events; it returns false once the user pressed
// Cancel, and from then on. KitProgressEnd closes the window. One at a time:
// a second Begin restarts it.
void KitProgressBegin(std::string_view title, std::string_view text);
bool KitProgressStep(long long done, long long total);
void KitProgressEnd();
