// The plot label commands of the profile window's pop-up menus and its Edit
// menu. The label under the pointer when the label pop-up opened is
// PICK.IPICKLABEL (used up by the label's commands); the pointer of the
// pop-up is IXCUR, IYCUR. A command that changes the labels marks the
// working profile changed and draws the window again.
#pragma once

namespace korveld {

struct Document;
struct PickState;
struct PointerState;
struct Settings;
struct Views;

void NewLabelCommand(Document& D, const Views& V, PointerState& P, Settings& S);         // a new label at the pointer
void EditLabelCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);        // the picked label's text
void DeleteLabelCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);
// The picked label's arrow; without a picked label (the Cancel of the other
// pop-up menus, which shares its identifier) nothing happens.
void AddArrowCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);
void DeleteArrowCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);
void DeleteAllLabelsCommand(Document& D, const Views& V, PointerState& P, PickState& K, Settings& S);  // after the user agrees
// A label that shows the property of the body, or background, under the pointer.
void LabelBodyCommand(Document& D, const Views& V, PointerState& P, Settings& S);
void LabelBackgroundCommand(Document& D, const Views& V, PointerState& P, Settings& S);

}  // namespace korveld
