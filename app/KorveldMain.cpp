// Start-up, the message loop and shut-down of the map window.
#include "app/KorveldMain.h"

#include "kit/Kit.h"

#include <cmath>

namespace {

constexpr int MAPSBW[5] = {2800, 2800, 4500, 500, 500};

int nint(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int KorveldMain(int argc, char** argv) {
  KitSetCommandLine(argc, argv);
  KitInitialise();
  const int W = KitSystemInfo(1);
  const int H = KitSystemInfo(2);

  KitWindowDesc root;
  root.flags = 39;
  root.x = nint(0.5 * W);
  root.y = 3;
  root.width = nint(0.45 * W);
  root.height = nint(0.5 * H);
  root.menu = 30004;
  root.title = "Brakmoor Limited 2-D Interpretation";
  root.colours = 256;
  KitOpenMainWindow(root);
  KitMoveWindow(root.width, root.height, root.x, root.y, 1);
  KitStatusBarParts(5, MAPSBW);

  KitSetOptionSlot(KitMouseButUp, 1);
  KitSetOptionSlot(KitFieldChanged, 1);
  KitSetOptionSlot(KitMouseMove, 1);

  for (;;) {
    int itype = 0;
    KitMessage msg;
    KitWaitMessage(itype, msg);
    if (itype == KitResize && msg.WIN == 0) {
      KitSelectWindow(0);
      KitStatusBarParts(5, MAPSBW);
    } else if (itype == KitCloseRequest) {
      if (msg.WIN == 0) break;
      WindowCloseChild(msg.WIN);
    }
  }
  KitCloseDown();
  return 0;
}
