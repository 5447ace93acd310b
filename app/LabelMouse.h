// Plot labels under the mouse in the profile window: the hover hit test and
// its highlight and cursor, the press that remembers the label (and opens
// its pop-up menu on the right button), the drag that moves a label's box,
// resizes it or moves its arrow tip, and the quick click that edits its
// text. What they keep between messages is A.LAB (app/Interaction.h).
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct AppState;
struct Document;
struct PointerState;

// Every press in the profile window, before it arms anything: the label
// under the pointer becomes the pressed label; with the right button and no
// pick mode its pop-up menu (POPUP_LABEL) opens.
void LabelPressed(AppState& A);
// After the read-outs of a move over a pane of the profile window (no drag
// running): the label hit test and highlight.
void LabelHover(AppState& A);
// The left button has been held more than 200 ms with no vertex drag: true
// when the label drag runs (it starts when the press was on a label and no
// other drag runs).
bool StartLabelDrag(AppState& A);
// A move during the label drag: the label follows the pointer.
void LabelDragStep(AppState& A);
// The release that ends the label drag (or its click).
void LabelDragReleased(AppState& A);

// The whole profile window was drawn again: no label is highlighted.
void ForgetLabelHighlight(PointerState& P);

// Edits the text of label K of the working profile in the text prompt; a
// value label (a body's property) is refused with a message.
// True when the text was changed (the caller redraws); LUNCHANGED is then
// cleared.
bool EditLabelText(Document& D, INTEGER K);

// The left click on the hovered label (no drag): its text is edited and the
// window redrawn. True when a label was under the pointer.
bool LabelClicked(AppState& A);

}  // namespace korveld
