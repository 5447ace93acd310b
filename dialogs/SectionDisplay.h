// How the profile window shows data of the families that carry several
// components and a section of values (data-type titles such as "EM
// Conductivity Data", "Magnetotelluric Data", "Central Loop TEM    "):
// which components are drawn and how the section is displayed. Gravity and
// magnetic profiles never have such data.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"

namespace korveld {

struct SectionDisplay {
  INTEGER ICOMP = 1;      // displayed components: 1 the first, 2 the second, 3 both
  INTEGER ITYPE = 1;      // 1 "Contours Only" ... 6 "Colored Surface" (the order of dialog 188)
  bool LREVERSE = false;  // the colour sequence reversed
  REAL ELEV = 30.0f;      // the coloured surface's view: elevation and rotation, degrees
  REAL ROT = 45.0f;
};

// Asks first for the displayed components (dialog 191, modal), then for the
// section display (dialog 188, its own message loop): the display type, the
// reverse-colour box, and the view's elevation and rotation (degrees), which
// count only for "Colored Surface". TEM data (DTYPE containing "TEM") have
// one component only: choosing a second is refused with a message. OK in
// both: SD takes the choices (elevation and rotation only for the coloured
// surface), LCANCEL 0. Cancel in either: SD unchanged, LCANCEL -1.
void EditSectionDisplay(const FixedText<20>& DTYPE, SectionDisplay& SD, int& LCANCEL);

}  // namespace korveld
