#include "app/ImportCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/CommandDispatch.h"
#include "app/FileCommands.h"
#include "app/NewProfile.h"
#include "app/ProfileWindowShell.h"
#include "app/ViewCalculateCommands.h"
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

// CODE: "Grav" or "Mag ", the data type of the imported profile.
void importAscii(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S, std::string_view code) {
  const NewProfileKind kind = code == "Mag " ? NewProfileKind::Magnetics : NewProfileKind::Gravity;
  AddNewProfile(D, V, C, P, S, kind, [&](Profile& P) {
    int status = -1;
    ImportAsciiProfile(P, status, code, S);
    return status == 0;
  });
}

// CODE: "Grav" or "Mag ", the data type of the points.
void importScatter(Document& D, Views& V, CommandMessage& C, Settings& S, std::string_view code) {
  // The parameter dialog only fills the scratch profile, the template of
  // the profiles later projected from the points; its Cancel does not stop
  // the import.
  Profile& T = D.TEMPPROF;
  T = Profile();
  T.DTYPE = code == "Mag " ? "Magnetics Data" : "Gravity Data";
  AskDataParameters(T, code);
  int status = -1;
  ImportScatterData(D.SC, code, S, status);
  if (status != 0) {
    C.LCANCEL = true;
    return;
  }
  KitSelectWindow(0);
  FitMapToPage(D.PL, V.MapView, D.SC);
  RememberMapZoom(V);
  RedrawMap(D, V, S);
}

}  // namespace

void ImportScatterGravityCommand(Document& D, Views& V, CommandMessage& C, Settings& S) {
  importScatter(D, V, C, S, "Grav");
}
void ImportScatterMagneticsCommand(Document& D, Views& V, CommandMessage& C, Settings& S) {
  importScatter(D, V, C, S, "Mag ");
}
void ImportXyzGravityCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  ImportProfiles(D, V, C, P, S, XyzProfileImport(S, "Grav"));
}
void ImportXyzMagneticsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  ImportProfiles(D, V, C, P, S, XyzProfileImport(S, "Mag "));
}
void ImportAsciiGravityCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  importAscii(D, V, C, P, S, "Grav");
}
void ImportAsciiMagneticsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  importAscii(D, V, C, P, S, "Mag ");
}

void ImportRegionalCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S) {
  if (D.ICURPROF < 1) return;
  D.FILEPATH.clear();
  int status = -1;
  ImportRegional(D.WP, status, S, D.NREGSKIP);
  if (status != 0) {
    C.LCANCEL = true;
    return;
  }
  // The regional curve, and the synthetic values and misfit that hold it,
  // follow the new control points before they are drawn, as after a paste.
  RecalculateSynthetic(D);
  AutoScaleProfileAxes(D.WP);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
  D.WP.LUNCHANGED = false;
}

void ImportModelFileCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S) {
  if (D.ICURPROF < 1) return;
  D.FILEPATH.clear();
  int status = -1;
  MODAIO(D.WP, D.WP.MODEL, "R", D.FILEPATH, status);
  if (status != 0) {
    C.LCANCEL = true;
    return;
  }
  ComputeBodyAreas(D.WP.MODEL);
  bool changed = false;
  UpdateNesting(D.WP.MODEL, changed);
  // The synthetic values were those of the model replaced.
  ClearSynthetic(D, V, P);
  AutoScaleSectionZ(D.WP.PFLEAXIS(1), D.WP.MODEL, D.WP);
  RedrawProfile(D, V, P, S);
  D.WP.LUNCHANGED = false;
}

void ExportModelFileCommand(Document& D) {
  if (D.ICURPROF < 1) return;
  D.FILEPATH.clear();
  int status = -1;
  MODAIO(D.WP, D.WP.MODEL, "W", D.FILEPATH, status);
}

void ImportOrvanFileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  ProfileImport orx;
  // The reader builds the profile from the empty-profile template and
  // replaces the element only when the whole file was read: a refused file
  // leaves the element after the last as it was.
  orx.keepElement = true;
  orx.read = [&V, &S](ProfileList& PL) {
    const int e = PL.NPROF + 1;
    bool status = true;
    ORXImport(PL.PROFILES(e), V.MapView, status);
    if (status) return 0;
    S.LVIEWDATA = true;
    S.LVIEWMODEL = true;
    return e;
  };
  ImportProfiles(D, V, C, P, S, orx);
}

void ImportOrvanAsciiCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S) {
  ProfileImport ovg;
  ovg.read = [&D](ProfileList& PL) {
    const int e = PL.NPROF + 1;
    D.FILEPATH.clear();
    bool status = true;
    OvgDataFileIO(PL.PROFILES(e), 'R', D.FILEPATH, status);
    return status ? 0 : e;
  };
  ovg.complete = [](ProfileList& PL, int e) {
    Profile& element = PL.PROFILES(e);
    AutoScaleProfileAxes(element);
    AutoScaleSectionZ(element.PFLEAXIS(1), element.MODEL, element);
    return true;
  };
  ImportProfiles(D, V, C, P, S, ovg);
}

void MakeProfileCurrent(Document& D, Views& V, const PointerState& P, Settings& S) {
  RefillSelector(D, V);
  D.PL.LSAVED = false;
  OpenZoomedProfileWindow(D, V, P, S);
  KitSelectWindow(0);
  FitMapToPage(D.PL, V.MapView, D.SC);
  RememberMapZoom(V);
  RedrawMap(D, V, S);  // highlights the new current profile
  RedrawProfile(D, V, P, S);
  if (D.ICURPROF >= 1 && D.ICURPROF <= D.PL.NPROF) CopyProfile(D.PL.PROFILES(D.ICURPROF), D.WP);
  SetPropWord(D);
}

}  // namespace korveld
