// The plot label commands of the profile window's pop-up menus and its Edit
// menu. The label under the pointer when the label pop-up opened is
// PICK.IPICKLABEL (used up by the label's commands); the pointer of the
// pop-up is IXCUR, IYCUR. A command that changes the labels marks the
// working profile changed and draws the window again.
#pragma once

namespace korveld {

struct AppState;

void NewLabelCommand(AppState& A);         // a new label at the pointer
void EditLabelCommand(AppState& A);        // the picked label's text
void DeleteLabelCommand(AppState& A);
// The picked label's arrow; without a picked label (the Cancel of the other
// pop-up menus, which shares its identifier) nothing happens.
void AddArrowCommand(AppState& A);
void DeleteArrowCommand(AppState& A);
void DeleteAllLabelsCommand(AppState& A);  // after "Delete all labels - are you sure?"
// A label that shows the property of the body, or background, under the pointer.
void LabelBodyCommand(AppState& A);
void LabelBackgroundCommand(AppState& A);

}  // namespace korveld
