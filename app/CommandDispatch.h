// Routing of menu, toolbar and pop-up commands to their handlers, and the
// short sequences many handlers share.
#pragma once

#include <vector>

namespace korveld {

struct AppState;
struct CommandMessage;
struct Document;
struct Views;

// Handles the command message in A.MAINMSG (identifier in VALUE1): dropped
// from any window but the profile window while a pick mode waits for clicks;
// otherwise the hint panel goes, a shown rubber box no longer counts as
// shown, the message's window becomes current and the handler of the
// identifier runs (an identifier without one, such as a pending command,
// does nothing). Afterwards the
// rubber line and trace no longer count as shown.
void DispatchCommand(AppState& A);

// True when command ID has a function in the route table (pending commands,
// the sub-menu identifiers and 2, Cancel of the label pop-up, have none).
bool IsRoutedCommand(int id);
// The route table's function of command ID runs on its own (A.MAINMSG.VALUE1
// := ID), without the dispatch's filter and clean-up; nothing for an
// identifier without one.
void RunCommand(AppState& A, int id);
// Every routed identifier, in ascending order.
std::vector<int> RoutedCommands();

// Removes the start-up hint panel when it is shown.
void RemoveHintPanel(AppState& A);

// When the database has unsaved changes, asks whether to save them. Yes
// saves; a save that did not complete counts as Cancel. Cancel sets LCANCEL
// (the caller stops). Returns true when the caller may go on.
bool OfferDatabaseSave(Document& D, Views& V, CommandMessage& C);

// LastZoomMapView := MapView.
void RememberMapZoom(Views& V);
// LastZoomPanes := the working profile's six pane frames.
void RememberPaneZoom(const Document& D, Views& V);

}  // namespace korveld
