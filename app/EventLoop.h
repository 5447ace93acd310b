// The one message loop of the program and the handlers of the message types
// that are not commands: keys, push buttons of modeless dialogs, mouse
// messages (routed to the mouse handlers), expose and resize, close requests
// and dialog field changes.
#pragma once

namespace korveld {

struct AppState;

// Waits for messages and handles each until the exit sequence has run.
void RunEventLoop(AppState& A);

// Handles the message in A.MAINMSG of type A.IMSGTYPE (what one turn of the
// loop does after the wait).
void HandleMessage(AppState& A);

}  // namespace korveld
