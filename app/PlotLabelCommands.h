// The plot label commands of the profile window's pop-up menus and its Edit
// menu: New Label (40067), Edit Label (40143), Delete Label (40142), Add
// Arrow (40140, also the Cancel of every pop-up but the label's), Delete
// Arrow (40141), Delete All Labels (40081), Label Body (40087) and Label
// Background (40082). The label under the pointer when the label pop-up
// opened is PICK.IPICKLABEL; the pointer of the pop-up is IXCUR, IYCUR.
#pragma once

namespace korveld {

struct AppState;

void PlotLabelCommand(AppState& A, int id);

}  // namespace korveld
