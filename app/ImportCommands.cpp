#include "app/ImportCommands.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/FileCommands.h"
#include "app/MenuState.h"
#include "app/NewProfile.h"
#include "app/ProfileWindowShell.h"
#include "display/MapView.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "dialogs/ProfileParams.h"
#include "kit/Kit.h"
#include "store/ModelGeometry.h"
#include "store/ProfileStorage.h"
#include "store/WorkingProfile.h"

namespace korveld {

namespace {

// CODE: "Grav" or "Mag ", the data type of the imported profiles.
void importXyz(AppState& A, std::string_view code) {
  if (A.ICURPROF >= 1) {
    SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
    if (A.LCANCEL) return;
  }
  const INTEGER last = ImportXyzProfileCommand(A.PL, A.S, code);
  if (last < 1 || last > A.PL.NPROF) {
    A.LCANCEL = true;
    return;
  }
  if (A.ICURPROF >= 1) LeaveCurrentProfile(A.WP);
  if (A.IWINPROF > 0) CloseProfileWindow(A, A.S);
  A.WP.LUNCHANGED = true;
  A.ICURPROF = last;
  if (!CopyProfile(A.WP, A.PL.PROFILES(last), A.CXUNIT, A.CZUNIT)) {
    A.ICURPROF = 0;
    A.PL.LSAVED = false;
    RefillSelector(A, A);
    RedrawMap(A);
    return;
  }
  MakeProfileCurrent(A);
}

// CODE: "Grav" or "Mag ", the data type of the imported profile.
void importAscii(AppState& A, std::string_view code) {
  const NewProfileKind kind = code == "Mag " ? NewProfileKind::Magnetics : NewProfileKind::Gravity;
  AddNewProfile(A, kind, [&](Profile& P) {
    int status = -1;
    ImportAsciiProfile(P, status, code, A.S);
    return status == 0;
  });
}

// CODE: "Grav" or "Mag ", the data type of the points.
void importScatter(AppState& A, std::string_view code) {
  // The parameter dialog only fills the scratch profile, the template of
  // the profiles later projected from the points; its Cancel does not stop
  // the import.
  Profile& T = A.TEMPPROF;
  T = Profile();
  int cancel = -1;
  if (code == "Mag ") {
    T.DTYPE = "Magnetics Data";
    GetMagProfileParams(T, cancel);
  } else {
    T.DTYPE = "Gravity Data";
    GetGravProfileParams(T, cancel);
  }
  int status = -1;
  ImportScatterData(A.SC, code, A.S, status);
  if (status != 0) {
    A.LCANCEL = true;
    return;
  }
  KitSelectWindow(0);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RememberMapZoom(A);
  RedrawMap(A);
}

}  // namespace

void ImportScatterGravityCommand(AppState& A) { importScatter(A, "Grav"); }
void ImportScatterMagneticsCommand(AppState& A) { importScatter(A, "Mag "); }
void ImportXyzGravityCommand(AppState& A) { importXyz(A, "Grav"); }
void ImportXyzMagneticsCommand(AppState& A) { importXyz(A, "Mag "); }
void ImportAsciiGravityCommand(AppState& A) { importAscii(A, "Grav"); }
void ImportAsciiMagneticsCommand(AppState& A) { importAscii(A, "Mag "); }

void ImportRegionalCommand(AppState& A) {
  if (A.ICURPROF < 1) return;
  A.FILEPATH.clear();
  int status = -1;
  ImportRegional(A.WP, status, A.S, A.NREGSKIP);
  if (status != 0) {
    A.LCANCEL = true;
    return;
  }
  // The regional curve, and the synthetic values that hold it, follow the
  // new control points before they are drawn.
  if (A.WP.LSYN) {
    A.WP.LSYN = false;  // not shown as they were, should the calculation not run
    ComputeBodyAreas(A.WP.MODEL);
    ForwardProfile(A.WP, 0);
  }
  AutoScaleProfileAxes(A.WP);
  RedrawProfile(A);
  A.WP.LUNCHANGED = false;
}

void ImportModelFileCommand(AppState& A) {
  if (A.ICURPROF < 1) return;
  A.FILEPATH.clear();
  int status = -1;
  MODAIO(A.WP, A.WP.MODEL, "R", A.FILEPATH, status);
  if (status != 0) {
    A.LCANCEL = true;
    return;
  }
  ComputeBodyAreas(A.WP.MODEL);
  bool changed = false;
  UpdateNesting(A.WP.MODEL, changed);
  // The synthetic values were those of the model replaced.
  A.WP.LSYN = false;
  AutoScaleSectionZ(A.WP.PFLEAXIS(1), A.WP.MODEL, A.WP);
  RedrawProfile(A);
  ClearProfileStatus(A, A);
  A.WP.LUNCHANGED = false;
}

void ExportModelFileCommand(AppState& A) {
  if (A.ICURPROF < 1) return;
  A.FILEPATH.clear();
  int status = -1;
  MODAIO(A.WP, A.WP.MODEL, "W", A.FILEPATH, status);
}

void ImportOrvanFileCommand(AppState& A) {
  if (!ReadyForNewProfile(A)) return;
  bool status = true;
  // The reader builds the profile from the empty-profile template and
  // replaces the element only when the whole file was read.
  ORXImport(A.PL.PROFILES(A.PL.NPROF + 1), A.MapView, status);
  if (status) return;
  A.S.LVIEWDATA = true;
  A.S.LVIEWMODEL = true;
  CountNewProfile(A);
}

void ImportOrvanAsciiCommand(AppState& A) {
  if (!ReadyForNewProfile(A)) return;
  Profile& element = A.PL.PROFILES(A.PL.NPROF + 1);
  // Nothing of a profile once held in the element (a model, labels) may
  // reach the new one.
  element = Profile();
  A.FILEPATH.clear();
  bool status = true;
  OvgDataFileIO(element, 'R', A.FILEPATH, status);
  if (status) return;
  AutoScaleProfileAxes(element);
  AutoScaleSectionZ(element.PFLEAXIS(1), element.MODEL, element);
  CountNewProfile(A);
}

void MakeProfileCurrent(AppState& A) {
  RefillSelector(A, A);
  A.PL.LSAVED = false;
  OpenProfileWindow(A, A, A, A.S);
  RememberPaneZoom(A, A);
  if (A.IWINPROF > 0) {
    KitSelectWindow(A.IWINPROF);
    ProfileZoomCheck(A, A.S);
  }
  KitSelectWindow(0);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RememberMapZoom(A);
  RedrawMap(A);  // highlights the new current profile
  RedrawProfile(A);
  if (A.ICURPROF >= 1 && A.ICURPROF <= A.PL.NPROF) CopyProfile(A.PL.PROFILES(A.ICURPROF), A.WP);
  SetPropWord(A);
}

}  // namespace korveld
