// The program: start-up, the message loop until the exit sequence has run,
// and the return to the caller (main, or a test that runs the whole program).
#include "app/KorveldMain.h"

#include "app/AppState.h"
#include "app/EventLoop.h"
#include "app/StartUp.h"

#include <memory>

int KorveldMain(int argc, char** argv) {
  using namespace korveld;
  auto app = std::make_unique<AppState>();
  if (!StartUp(*app, argc, argv)) return 1;
  RunEventLoop(*app);
  return 0;
}
