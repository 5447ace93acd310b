#include "app/ModelCommands.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/ProfileWindowShell.h"
#include "dialogs/BodyEditor.h"
#include "dialogs/ModelParams.h"
#include "dialogs/ProfileGeometry.h"
#include "dialogs/prompts/Prompts.h"
#include "display/MapView.h"
#include "display/PlotLabels.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "kit/FortranFormat.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "store/ModelGeometry.h"
#include "store/ProfileStorage.h"

#include <string>

namespace korveld {
namespace {

enum { KindEnable = 1 };

bool gravity(const AppState& A) { return A.WP.DTYPE.view().find("ravi") != std::string_view::npos; }

void selectProfileWindow(const AppState& A) {
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

void updateValueLabels(AppState& A) {
  UpdateValueLabels(A.WP.LABELS, 3, A.WP.PFLEAXIS(1), A.WP.MODEL, A.WP.DUNITS(2).view());
}

void renest(Model& M) {
  ComputeBodyAreas(M);
  bool changed = false;
  UpdateNesting(M, changed);
}

}  // namespace

// --- the model and its bodies ------------------------------------------------------

void NewModelCommand(AppState& A) {
  if (A.ICURPROF < 1) return;
  int cancel = 0;
  AskProceed("Delete all bodies - are you sure?", cancel);
  if (cancel != 0) return;
  A.WP.MODEL.NBOD = 0;
  A.WP.LSYN = false;
  RedrawProfile(A);
  ClearProfileStatus(A);  // the read-outs and the misfit were of the bodies
  A.WP.LUNCHANGED = false;
}

namespace {

// The body Edit Body works on: 0 when none (or the user cancelled).
int bodyToEdit(AppState& A) {
  const Model& M = A.WP.MODEL;
  if (M.NBOD < 1) return 0;
  if (M.NBOD == 1) return 1;
  // A body pop-up's pick counts only while it names a body of the model.
  if (A.PICK.IPICKBODY >= 1 && A.PICK.IPICKBODY <= M.NBOD) return A.PICK.IPICKBODY;
  int b = 0, cancel = 0;
  GetIntegerValue("Enter number of body to edit (1:" + KitFormatInt("(I3)", M.NBOD) + "):", b, cancel);
  if (cancel != 0 || b < 1 || b > M.NBOD) return 0;
  return b;
}

}  // namespace

void EditBodyCommand(AppState& A) {
  const int b = bodyToEdit(A);
  if (b < 1) return;
  A.PICK.IPICKBODY = 0;
  Model& M = A.WP.MODEL;
  bool cancel = false;
  EditBody(M, b, gravity(A), M.LAYER(b), A.BODYEDITOR, cancel);
  if (cancel) return;
  renest(M);
  updateValueLabels(A);
  selectProfileWindow(A);
  A.WP.LSYN = false;
  A.WP.LUNCHANGED = false;
  RedrawProfile(A);
  ClearProfileStatus(A);  // the read-outs showed the body as it was
}

namespace {

// A body or layer typed into the body editor; drawn at once, so that the
// user sees what was made.
void newBody(AppState& A, bool layer) {
  Model& M = A.WP.MODEL;
  bool cancel = false;
  EditBody(M, M.NBOD + 1, gravity(A), layer, A.BODYEDITOR, cancel);
  if (cancel) return;
  renest(M);
  selectProfileWindow(A);
  A.WP.LSYN = false;
  A.WP.LUNCHANGED = false;
  RedrawProfile(A);
}

}  // namespace

// --- parameters, background, regional, geometry ---------------------------------------

void ModelParametersCommand(AppState& A) {
  Model& M = A.WP.MODEL;
  bool cancel = false;
  if (M.NBOD < 1) EditBackground(M, gravity(A), A.BACKGROUNDPLACE, cancel);
  else EditModelParams(M, gravity(A), A.PARAMSEDITOR, cancel);
  if (cancel) return;
  A.WP.LUNCHANGED = false;
  updateValueLabels(A);
  selectProfileWindow(A);
  AutoScaleProfileAxes(A.WP);
  RedrawProfile(A);
  ClearProfileStatus(A);  // the read-outs showed the properties as they were
}

void BackgroundPropertiesCommand(AppState& A) {
  bool cancel = false;
  EditBackground(A.WP.MODEL, gravity(A), A.BACKGROUNDPLACE, cancel);
  if (cancel) return;
  A.WP.LUNCHANGED = false;
  updateValueLabels(A);
  selectProfileWindow(A);
  RedrawProfile(A);
  ClearProfileStatus(A);
}

void EditRegionalCommand(AppState& A) {
  bool cancel = false;
  EditRegional(A.WP, A.REGIONALEDITOR, cancel);
  if (cancel) return;
  A.WP.LUNCHANGED = false;
  selectProfileWindow(A);
  AutoScaleProfileAxes(A.WP);
  RedrawProfile(A);
}

void EditGeometryCommand(AppState& A) {
  bool cancel = false;
  EditProfileGeometry(A.WP, A.WP.MODEL, A.GEOMETRYPLACE, cancel);
  if (cancel) return;
  A.WP.LUNCHANGED = false;
  KitSelectWindow(0);
  RememberMapZoom(A);
  FitMapToPage(A.PL, A.MapView, A.SC);
  RedrawMap(A);
  A.PL.LSAVED = false;
  selectProfileWindow(A);
  AutoScaleProfileAxes(A.WP);
  RedrawProfile(A);
}

// --- clipboards ------------------------------------------------------------------------

namespace {

void enableItem(int window, int id) {
  KitSelectWindow(window);
  WMenuSetState(id, KindEnable, 1);
}

void copied(const AppState& A, int pasteHere, int pasteAll) {
  if (A.IWINPROF > 0) enableItem(A.IWINPROF, pasteHere);
  enableItem(0, pasteAll);
}

}  // namespace

void CopyModelCommand(AppState& A) {
  if (!CopyModel(A.ModelClipboard, A.WP.MODEL, false)) return;
  A.modelClipboardFilled = true;
  copied(A, CMD_PASTE_MODEL, CMD_PASTE_MODEL_TO_ALL);
}

void CopyIncidentFieldCommand(AppState& A) {
  A.FieldClip = {true, A.WP.FIELD, A.WP.FINC, A.WP.FDEC};
  copied(A, CMD_PASTE_INCIDENT_FIELD, CMD_PASTE_INCIDENT_FIELD_TO_ALL);
}

void CopyRegionalCommand(AppState& A) {
  RegionalClipboard& R = A.RegionalClip;
  R.filled = true;
  R.REGX = A.WP.REGX;
  R.REGY = A.WP.REGY;
  R.NREG = A.WP.NREG;
  copied(A, CMD_PASTE_REGIONAL, CMD_PASTE_REGIONAL_TO_ALL);
}

namespace {

// The pastes into one profile; false when memory was refused (after its
// message) and P is as it was. A pasted model or regional leaves P without
// valid synthetic values until they are calculated again; pasted bodies are
// brought into the section's elevation range.
bool pasteModelInto(const AppState& A, Profile& P) {
  if (!CopyModel(P.MODEL, A.ModelClipboard, false)) return false;
  P.LSYN = false;
  SectionZTakesInBodies(P.PFLEAXIS(1), P.MODEL, P);
  return true;
}
bool pasteFieldInto(const AppState& A, Profile& P) {
  P.FIELD = A.FieldClip.FIELD;
  P.FINC = A.FieldClip.FINC;
  P.FDEC = A.FieldClip.FDEC;
  return true;
}
bool pasteRegionalInto(const AppState& A, Profile& P) {
  P.REGX = A.RegionalClip.REGX;
  P.REGY = A.RegionalClip.REGY;
  P.NREG = A.RegionalClip.NREG;
  P.LSYN = false;
  return true;
}

using Paste = bool (*)(const AppState&, Profile&);

// Into the working profile, then the synthetic values follow.
void pasteHere(AppState& A, bool filled, Paste paste) {
  if (!filled || !paste(A, A.WP)) return;
  A.WP.LUNCHANGED = false;
  // Values of the profile before the paste are not shown should the
  // calculation not run.
  A.WP.LSYN = false;
  ComputeBodyAreas(A.WP.MODEL);
  ForwardProfile(A.WP, 0);
  RedrawProfile(A);
  ClearProfileStatus(A);
}

// Into every profile of the list after the confirmation. The working copy
// of the current profile takes the paste too, so that keeping its changes
// later cannot write the old model or field back over the pasted one.
void pasteAll(AppState& A, bool filled, Paste paste, const char* question) {
  if (!filled || A.IMSGWIN != 0) return;
  int cancel = 0;
  AskProceed(question, cancel);
  if (cancel != 0) return;
  A.PL.LSAVED = false;
  for (int i = 1; i <= A.PL.NPROF; ++i)
    if (!paste(A, A.PL.PROFILES(i))) return;
  if (A.ICURPROF >= 1 && A.ICURPROF <= A.PL.NPROF && paste(A, A.WP)) {
    ComputeBodyAreas(A.WP.MODEL);
    RedrawProfile(A);
    ClearProfileStatus(A);
    KitSelectWindow(0);
  }
}

}  // namespace

void FileNewBodyCommand(AppState& A) { newBody(A, false); }
void FileNewLayerCommand(AppState& A) { newBody(A, true); }
void PasteModelCommand(AppState& A) { pasteHere(A, A.modelClipboardFilled, pasteModelInto); }
void PasteIncidentFieldCommand(AppState& A) { pasteHere(A, A.FieldClip.filled, pasteFieldInto); }
void PasteRegionalCommand(AppState& A) { pasteHere(A, A.RegionalClip.filled, pasteRegionalInto); }

void PasteModelToAllCommand(AppState& A) {
  pasteAll(A, A.modelClipboardFilled, pasteModelInto,
           "This will replace the 2-D model in EVERY profile of the database with the model in the clipboard");
}
void PasteIncidentFieldToAllCommand(AppState& A) {
  pasteAll(A, A.FieldClip.filled, pasteFieldInto,
           "This will replace the magnetic incident field in EVERY profile of the database with the model in the "
           "clipboard");
}
void PasteRegionalToAllCommand(AppState& A) {
  pasteAll(A, A.RegionalClip.filled, pasteRegionalInto,
           "This will replace the regional field in EVERY profile of the database with the regional field in the "
           "clipboard");
}

}  // namespace korveld
