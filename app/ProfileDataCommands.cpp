#include "app/ProfileDataCommands.h"

#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/ProfileDataEditor.h"
#include "dialogs/ProfileParams.h"
#include "dialogs/prompts/Prompts.h"
#include "display/MapView.h"
#include "store/ModelChecks.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"

#include <string_view>

namespace korveld {
namespace {

bool haveProfile(const AppState& A) { return A.ICURPROF >= 1 && A.ICURPROF <= A.PL.NPROF; }

// The station the station pop-up was opened on, used up; 0 when it names
// no station of the working profile.
INTEGER takePickedStation(AppState& A) {
  const INTEGER s = A.PICK.IPICKSTAT;
  A.PICK.IPICKSTAT = 0;
  return haveProfile(A) && s >= 1 && s <= A.WP.NSTAT && s <= A.WP.PLINSTAT.size() ? s : 0;
}

bool inDataBox(const AppState& A, INTEGER n) {
  const Profile& P = A.WP;
  const PickState& K = A.PICK;
  if (n > P.PLINSTAT.size() || n > P.PLINDAT.rows() || P.PLINDAT.cols() < 1) return false;
  const REAL x = P.PLINSTAT(n), z = P.PLINDAT(n, 1);
  return K.XBOX1 <= x && x <= K.XBOX2 && K.ZBOX1 <= z && z <= K.ZBOX2;
}

// Sets the component-1 mask word of station N; true when that changed it.
bool setMask(Profile& P, INTEGER n, INTEGER word) {
  if (n > P.PLINMASK.rows() || P.PLINMASK.cols() < 1 || P.PLINMASK(n, 1) == word) return false;
  P.PLINMASK(n, 1) = word;
  return true;
}

void maskPicked(AppState& A, INTEGER word) {
  const INTEGER s = takePickedStation(A);
  if (s == 0) return;
  if (setMask(A.WP, s, word)) A.WP.LUNCHANGED = false;
  RedrawProfile(A);
}

void maskBox(AppState& A, INTEGER word) {
  if (!haveProfile(A)) return;
  bool any = false;
  for (INTEGER n = 1; n <= A.WP.NSTAT; ++n)
    if (inDataBox(A, n)) any = setMask(A.WP, n, word) || any;
  if (any) A.WP.LUNCHANGED = false;
  RedrawProfile(A);
}

void takeUnitWords(AppState& A) {
  A.CXUNIT = A.WP.XUNIT;
  A.CZUNIT = A.WP.ZUNIT;
}

}  // namespace

void EditDataCommand(AppState& A) {
  if (!haveProfile(A)) return;
  int cancel = 0;
  EditProfileData(A.WP, A.DATAEDITOR, cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  A.WP.LSYN = false;
  A.WP.LUNCHANGED = false;
  takeUnitWords(A);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RedrawMap(A);
  RedrawProfile(A);
}

void DataParametersCommand(AppState& A) {
  if (!haveProfile(A)) return;
  Profile& P = A.WP;
  const INTEGER mode = P.SENSMODE;
  int cancel = 0;
  if (P.DTYPE.view().find("ravi") != std::string_view::npos) GetGravProfileParams(P, cancel, true);
  else GetMagProfileParams(P, cancel, true);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  takeUnitWords(A);
  P.LSYN = false;
  P.LUNCHANGED = false;
  if (P.SENSMODE != mode && P.SENSMODE == 2) P.SENSHGT = 0.0f;
  SetPropWord(A);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RedrawProfile(A);
}

void MaskPointCommand(AppState& A) { maskPicked(A, -1); }
void UnmaskPointCommand(AppState& A) { maskPicked(A, 0); }

void DeletePointCommand(AppState& A) {
  const INTEGER s = takePickedStation(A);
  if (s == 0) return;
  DeleteStation(A.WP, s);
  A.WP.LUNCHANGED = false;
  RedrawProfile(A);
}

void MaskPointsCommand(AppState& A) { maskBox(A, -1); }
void UnmaskPointsCommand(AppState& A) { maskBox(A, 0); }

void DeletePointsCommand(AppState& A) {
  if (!haveProfile(A)) return;
  int cancel = 0;
  AskProceed("Delete select - are you sure?", cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  // From the highest station down, so the stations still to be tested keep
  // their numbers.
  bool any = false;
  for (INTEGER n = A.WP.NSTAT; n >= 1; --n)
    if (inDataBox(A, n)) {
      DeleteStation(A.WP, n);
      any = true;
    }
  if (any) A.WP.LUNCHANGED = false;
  RedrawProfile(A);
}

void CheckModelCommand(AppState& A) {
  if (haveProfile(A)) TestModel(false, A.WP.MODEL, A.CHECKPLACE);
}

bool AskSyntheticNoise(Interaction& I) {
  int cancel = 0;
  GetRealValue("Add random noise to Synthetic (%)", I.NOISEPCT, cancel);
  if (cancel != 0) I.LCANCEL = true;
  return cancel == 0;
}

void TransferSyntheticCommand(AppState& A) {
  if (!haveProfile(A)) return;
  if (!A.WP.LSYN) {
    WINMSG("Sythetic data not valid. Please do forward model");
    return;
  }
  if (!AskSyntheticNoise(A)) return;
  TransferSyntheticToData(A.WP, A.NOISEPCT, A.TRANSFERSEED);
  RedrawProfile(A);
}

}  // namespace korveld
