/*
 * Carries out the working profile's data commands. Each checks that a current profile exists, then
 * either runs a dialog or reads the pick state that the pop-ups left. It changes the stations,
 * data, masks or parameters, then clears the synthetic values and redraws. A picked station is
 * reset to zero before it is checked, so the pick is used up even when the command does nothing.
 * The box commands read the XBOX and ZBOX limits that the selection box set.
 */
#include "app/ProfileDataCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/ProfileWindowShell.h"
#include "app/ViewCalculateCommands.h"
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

// Profile indices are 1-based: an ICURPROF of 0, or one past NPROF, counts as no profile.
bool haveProfile(const Document& D) { return D.ICURPROF >= 1 && D.ICURPROF <= D.PL.NPROF; }

// The station the station pop-up was opened on, used up; 0 when it names
// no station of the working profile.
INTEGER takePickedStation(const Document& D, PickState& K) {
  const INTEGER s = K.IPICKSTAT;
  // Cleared before the check, so a stale pick can never reach a later command.
  K.IPICKSTAT = 0;
  // The station must also lie within PLINSTAT. For example, NSTAT 40 with 35 entries rejects
  // station 38.
  return haveProfile(D) && s >= 1 && s <= D.WP.NSTAT && s <= D.WP.PLINSTAT.size() ? s : 0;
}

bool inDataBox(const Document& D, const PickState& K, INTEGER n) {
  const Profile& P = D.WP;
  // Rejects stations beyond the arrays, and data with no component column, before reading
  // PLINSTAT(n) and PLINDAT(n,1). The box includes both of its ends.
  if (n > P.PLINSTAT.size() || n > P.PLINDAT.rows() || P.PLINDAT.cols() < 1) return false;
  const REAL x = P.PLINSTAT(n), z = P.PLINDAT(n, 1);
  return K.XBOX1 <= x && x <= K.XBOX2 && K.ZBOX1 <= z && z <= K.ZBOX2;
}

// Sets the component-1 mask word of station N; true when that changed it.
bool setMask(Profile& P, INTEGER n, INTEGER word) {
  // False when the word is already set, so masking a masked station marks nothing changed and
  // clears no synthetics.
  if (n > P.PLINMASK.rows() || P.PLINMASK.cols() < 1 || P.PLINMASK(n, 1) == word) return false;
  P.PLINMASK(n, 1) = word;
  return true;
}

// The stations counted change the misfit and, with a layer in the model,
// the level of the synthetic values: a change of a mask clears them.
void masksChanged(Document& D, const Views& V, Interaction& I) {
  D.WP.LUNCHANGED = false;
  ClearSynthetic(D, V, I);
}

void maskPicked(Document& D, const Views& V, Interaction& I, Settings& S, INTEGER word) {
  const INTEGER s = takePickedStation(D, I.PICK);
  if (s == 0) return;
  if (setMask(D.WP, s, word)) masksChanged(D, V, I);
  RedrawProfile(D, V, I, S);
}

void maskBox(Document& D, const Views& V, Interaction& I, Settings& S, INTEGER word) {
  if (!haveProfile(D)) return;
  bool any = false;
  for (INTEGER n = 1; n <= D.WP.NSTAT; ++n)
    if (inDataBox(D, I.PICK, n)) any = setMask(D.WP, n, word) || any;
  if (any) masksChanged(D, V, I);
  RedrawProfile(D, V, I, S);
}

void takeUnitWords(Document& D) {
  D.CXUNIT = D.WP.XUNIT;
  D.CZUNIT = D.WP.ZUNIT;
}

}  // namespace

void EditDataCommand(Document& D, Views& V, Interaction& I, Settings& S) {
  if (!haveProfile(D)) return;
  int cancel = 0;
  EditProfileData(D.WP, I.DATAEDITOR, cancel);
  // Cancel leaves the profile, the synthetics and the views untouched, and only sets LCANCEL.
  if (cancel != 0) {
    I.LCANCEL = true;
    return;
  }
  ClearSynthetic(D, V, I);
  D.WP.LUNCHANGED = false;
  takeUnitWords(D);
  FitMapToPage(D.PL, V.MapView, D.SC);
  RedrawMap(D, V, S);
  RedrawProfile(D, V, I, S);
}

void DataParametersCommand(Document& D, Views& V, Interaction& I, Settings& S) {
  if (!haveProfile(D)) return;
  Profile& P = D.WP;
  // Kept so that a switch into mode 2 can be told apart from mode 2 kept.
  const INTEGER mode = P.SENSMODE;
  int cancel = 0;
  // The search for "ravi" is case-sensitive; any type without that substring opens the magnetics
  // dialog.
  if (P.DTYPE.view().find("ravi") != std::string_view::npos) GetGravProfileParams(P, cancel, true);
  else GetMagProfileParams(P, cancel, true);
  if (cancel != 0) {
    I.LCANCEL = true;
    return;
  }
  takeUnitWords(D);
  ClearSynthetic(D, V, I);
  P.LUNCHANGED = false;
  // Only a change into mode 2 zeroes SENSHGT. For example, mode 1 to 2 zeroes it, but 2 to 2 keeps
  // the entered height.
  if (P.SENSMODE != mode && P.SENSMODE == 2) P.SENSHGT = 0.0f;
  SetPropWord(D);
  FitMapToPage(D.PL, V.MapView, D.SC);
  RedrawProfile(D, V, I, S);
}

void MaskPointCommand(Document& D, const Views& V, Interaction& I, Settings& S) { maskPicked(D, V, I, S, -1); }
void UnmaskPointCommand(Document& D, const Views& V, Interaction& I, Settings& S) { maskPicked(D, V, I, S, 0); }

void DeletePointCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  // The pick is used up here even when it names no station.
  const INTEGER s = takePickedStation(D, I.PICK);
  if (s == 0) return;
  DeleteStation(D.WP, s);
  D.WP.LUNCHANGED = false;
  ClearSynthetic(D, V, I);  // the misfit and the level counted the station
  RedrawProfile(D, V, I, S);
}

void MaskPointsCommand(Document& D, const Views& V, Interaction& I, Settings& S) { maskBox(D, V, I, S, -1); }
void UnmaskPointsCommand(Document& D, const Views& V, Interaction& I, Settings& S) { maskBox(D, V, I, S, 0); }

void DeletePointsCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  if (!haveProfile(D)) return;
  int cancel = 0;
  AskProceed("Delete select - are you sure?", cancel);
  if (cancel != 0) {
    I.LCANCEL = true;
    return;
  }
  // From the highest station down, so the stations still to be tested keep
  // their numbers.
  bool any = false;
  for (INTEGER n = D.WP.NSTAT; n >= 1; --n)
    if (inDataBox(D, I.PICK, n)) {
      DeleteStation(D.WP, n);
      any = true;
    }
  // With no station in the box, the profile stays unchanged and keeps its synthetics, but the
  // window is still redrawn.
  if (any) {
    D.WP.LUNCHANGED = false;
    ClearSynthetic(D, V, I);
  }
  RedrawProfile(D, V, I, S);
}

void CheckModelCommand(Document& D, Interaction& I) {
  // Without a current profile no check runs and no report appears.
  if (haveProfile(D)) TestModel(false, D.WP.MODEL, I.CHECKPLACE);
}

bool AskSyntheticNoise(Interaction& I) {
  int cancel = 0;
  GetRealValue("Add random noise to Synthetic (%)", I.NOISEPCT, cancel);
  if (cancel != 0) I.LCANCEL = true;
  return cancel == 0;
}

void TransferSyntheticCommand(Document& D, const Views& V, Interaction& I, Settings& S) {
  if (!haveProfile(D)) return;
  // LSYN false means there are no valid synthetics to copy, so nothing is asked and the data stay
  // as they are.
  if (!D.WP.LSYN) {
    WINMSG("Sythetic data not valid. Please do forward model");
    return;
  }
  if (!AskSyntheticNoise(I)) return;
  TransferSyntheticToData(D.WP, I.NOISEPCT, I.TRANSFERSEED);
  RedrawProfile(D, V, I, S);
  ClearProfileStatus(V, I);  // the misfit and the station read-out were of the data replaced
}

}  // namespace korveld
