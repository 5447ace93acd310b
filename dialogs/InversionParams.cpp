#include "dialogs/InversionParams.h"

#include "WBRKLib/NumericTests.h"
#include "dialogs/DialogLoop.h"
#include "engine/InversionRecords.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"

#include <cmath>
#include <string_view>

namespace korveld {
namespace {

enum {
  DIALOG = 112,
  DERIVATIVE_BAR = 1260,
  DERIVATIVE_X = 1261,
  DERIVATIVE_Z = 1273,
  CHANGE_BAR = 1264,
  CHANGE_X = 1263,
  CHANGE_Z = 1284,
  BUTTON_OK = 1,
  BUTTON_CANCEL = 2,
};

struct Spans {
  REAL x = 0, z = 0;
};

// Kilometres per unit of the profile's distance and elevation codes (taken
// from copies: showing the dialog does not rewrite the profile's codes), as
// the ratio that scales a span in X to one in Z; 0 when a code is unknown
// (its message already shown): no step can then be worked out.
REAL elevationPerDistance(const Profile& P) {
  FixedText<8> xunit = P.XUNIT, zunit = P.ZUNIT;
  if (std::string_view(xunit.data(), 8) == "KM      " && std::string_view(zunit.data(), 8) == "KM      ")
    return 1.0f;
  const REAL fx = FCTFND(xunit);
  const REAL fz = FCTFND(zunit);
  if (fx == 0.0f || fz == 0.0f) return 0.0f;
  return fx / fz;
}

Spans stationSpans(Profile& P) {
  P.STATMIN = 1.0e30f;
  P.STATMAX = 0.0f;
  const INTEGER n = P.NSTAT <= P.PLINSTAT.size() ? P.NSTAT : P.PLINSTAT.size();
  if (n >= 1) FINDNX(P.PLINSTAT.data(), n, P.STATMIN, P.STATMAX);
  Spans s;
  const REAL zPerX = elevationPerDistance(P);
  // After an unknown unit code every step shows as 0.
  if (P.STATMAX > P.STATMIN && zPerX != 0.0f) s.x = P.STATMAX - P.STATMIN;
  s.z = s.x * zPerX;
  return s;
}

void showDerivativeSteps(const Spans& s) {
  const InversionSteps& st = SharedInversionSteps();
  WDialogSelect(DIALOG);
  WDialogPutReal(DERIVATIVE_X, st.DERMULT * st.DERFRACX * s.x);
  WDialogPutReal(DERIVATIVE_Z, st.DERMULT * st.DERFRACZ * s.z);
}

void showLargestChanges(const Spans& s) {
  const InversionSteps& st = SharedInversionSteps();
  WDialogSelect(DIALOG);
  WDialogPutReal(CHANGE_X, st.CHGMULT * st.CHGFRACX * s.x);
  WDialogPutReal(CHANGE_Z, st.CHGMULT * st.CHGFRACZ * s.z);
}

int barPosition(REAL multiplier) { return static_cast<int>(std::lround(multiplier * 50.0f)) - 1; }

REAL readBar(int field) {
  int p = 0;
  WDialogSelect(DIALOG);
  WDialogGetTrackBar(field, p);
  return TrackBarMultiplier(p);
}

}  // namespace

float TrackBarMultiplier(int P) { return static_cast<float>(P + 1) / 50.0f; }

void EditInversionParams(Profile& P, int& LCANCEL) {
  InversionSteps& st = SharedInversionSteps();
  const Spans spans = stationSpans(P);

  WDialogLoad(DIALOG);
  WDialogSelect(DIALOG);
  WDialogPutTrackBar(DERIVATIVE_BAR, barPosition(st.DERMULT));
  WDialogPutTrackBar(CHANGE_BAR, barPosition(st.CHGMULT));
  showDerivativeSteps(spans);
  showLargestChanges(spans);
  WDialogShow(-1, -1, 0, 3);

  for (;;) {
    int itype = KitNoMessage;
    KitMessage msg;
    if (!NextDialogMessage(DIALOG, itype, msg)) {
      LCANCEL = -1;
      break;
    }
    if (itype == KitFieldChanged) {
      // A bar that moved keeps the focus: it is both the field left and the
      // field entered.
      if (msg.VALUE1 == DERIVATIVE_BAR && msg.VALUE2 == DERIVATIVE_BAR) {
        st.DERMULT = readBar(DERIVATIVE_BAR);
        showDerivativeSteps(spans);
      } else if (msg.VALUE1 == CHANGE_BAR && msg.VALUE2 == CHANGE_BAR) {
        st.CHGMULT = readBar(CHANGE_BAR);
        showLargestChanges(spans);
      }
    } else if (itype == KitPushButton && msg.VALUE1 == BUTTON_OK) {
      st.DERMULT = readBar(DERIVATIVE_BAR);
      st.CHGMULT = readBar(CHANGE_BAR);
      LCANCEL = 0;
      break;
    } else if (itype == KitPushButton && msg.VALUE1 == BUTTON_CANCEL) {
      LCANCEL = -1;
      break;
    }
  }
  WDialogSelect(DIALOG);
  WDialogHide();
  WDialogUnload();
}

}  // namespace korveld
