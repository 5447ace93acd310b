#include "app/ModelCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/Views.h"
#include "app/CommandDispatch.h"
#include "app/ProfileWindowShell.h"
#include "app/ViewCalculateCommands.h"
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

bool gravity(const Document& D) { return D.WP.DTYPE.view().find("ravi") != std::string_view::npos; }

void selectProfileWindow(const Views& V) {
  if (V.IWINPROF > 0) KitSelectWindow(V.IWINPROF);
}

void updateValueLabels(Document& D) {
  UpdateValueLabels(D.WP.LABELS, 3, D.WP.PFLEAXIS(1), D.WP.MODEL, D.WP.DUNITS(2).view());
}

void renest(Model& M) {
  ComputeBodyAreas(M);
  bool changed = false;
  UpdateNesting(M, changed);
}

}  // namespace

// --- the model and its bodies ------------------------------------------------------

void NewModelCommand(Document& D, const Views& V, PointerState& P, Settings& S) {
  if (D.ICURPROF < 1) return;
  int cancel = 0;
  AskProceed("Delete all bodies - are you sure?", cancel);
  if (cancel != 0) return;
  D.WP.MODEL.NBOD = 0;
  ClearSynthetic(D, V, P);
  RedrawProfile(D, V, P, S);
  D.WP.LUNCHANGED = false;
}

namespace {

// The body Edit Body works on: 0 when none (or the user cancelled).
int bodyToEdit(const Document& D, const PickState& K) {
  const Model& M = D.WP.MODEL;
  if (M.NBOD < 1) return 0;
  if (M.NBOD == 1) return 1;
  // A body pop-up's pick counts only while it names a body of the model.
  if (K.IPICKBODY >= 1 && K.IPICKBODY <= M.NBOD) return K.IPICKBODY;
  int b = 0, cancel = 0;
  GetIntegerValue("Enter number of body to edit (1:" + KitFormatInt("(I3)", M.NBOD) + "):", b, 1, M.NBOD, cancel);
  if (cancel != 0 || b < 1 || b > M.NBOD) return 0;
  return b;
}

}  // namespace

void EditBodyCommand(Document& D, const Views& V, PointerState& P, PickState& K, EditorMemories& E, Settings& S) {
  const int b = bodyToEdit(D, K);
  if (b < 1) return;
  K.IPICKBODY = 0;
  Model& M = D.WP.MODEL;
  bool cancel = false;
  EditBody(M, b, gravity(D), M.LAYER(b), E.BODYEDITOR, cancel);
  if (cancel) return;
  renest(M);
  updateValueLabels(D);
  selectProfileWindow(V);
  ClearSynthetic(D, V, P);
  D.WP.LUNCHANGED = false;
  RedrawProfile(D, V, P, S);
}

namespace {

// A body or layer typed into the body editor; drawn at once, so that the
// user sees what was made.
void newBody(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S, bool layer) {
  Model& M = D.WP.MODEL;
  bool cancel = false;
  EditBody(M, M.NBOD + 1, gravity(D), layer, E.BODYEDITOR, cancel);
  if (cancel) return;
  renest(M);
  selectProfileWindow(V);
  ClearSynthetic(D, V, P);
  D.WP.LUNCHANGED = false;
  RedrawProfile(D, V, P, S);
}

}  // namespace

// --- parameters, background, regional, geometry ---------------------------------------

void ModelParametersCommand(Document& D, const Views& V, PointerState& P, DialogPlaces& G, EditorMemories& E,
                            Settings& S) {
  Model& M = D.WP.MODEL;
  bool cancel = false;
  if (M.NBOD < 1) EditBackground(M, gravity(D), G.BACKGROUNDPLACE, cancel);
  else EditModelParams(M, gravity(D), E.PARAMSEDITOR, cancel);
  if (cancel) return;
  D.WP.LUNCHANGED = false;
  updateValueLabels(D);
  selectProfileWindow(V);
  ClearSynthetic(D, V, P);  // the read-outs showed the properties as they were
  AutoScaleProfileAxes(D.WP);
  RedrawProfile(D, V, P, S);
}

void BackgroundPropertiesCommand(Document& D, const Views& V, PointerState& P, DialogPlaces& G, Settings& S) {
  bool cancel = false;
  EditBackground(D.WP.MODEL, gravity(D), G.BACKGROUNDPLACE, cancel);
  if (cancel) return;
  D.WP.LUNCHANGED = false;
  updateValueLabels(D);
  selectProfileWindow(V);
  ClearSynthetic(D, V, P);
  RedrawProfile(D, V, P, S);
}

// The regional curve, and the synthetic values that hold it, follow the
// typed control points before they are drawn, as after a paste.
void EditRegionalCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S) {
  bool cancel = false;
  EditRegional(D.WP, E.REGIONALEDITOR, cancel);
  if (cancel) return;
  D.WP.LUNCHANGED = false;
  RecalculateSynthetic(D);
  selectProfileWindow(V);
  AutoScaleProfileAxes(D.WP);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
}

// The station positions and the strike the synthetic values were
// calculated with may have changed.
void EditGeometryCommand(Document& D, Views& V, PointerState& P, DialogPlaces& G, Settings& S) {
  bool cancel = false;
  EditProfileGeometry(D.WP, D.WP.MODEL, G.GEOMETRYPLACE, cancel);
  if (cancel) return;
  D.WP.LUNCHANGED = false;
  KitSelectWindow(0);
  RememberMapZoom(V);
  FitMapToPage(D.PL, V.MapView, D.SC);
  RedrawMap(D, V, S);
  D.PL.LSAVED = false;
  selectProfileWindow(V);
  ClearSynthetic(D, V, P);
  AutoScaleProfileAxes(D.WP);
  RedrawProfile(D, V, P, S);
}

// --- clipboards ------------------------------------------------------------------------

namespace {

void enableItem(int window, int id) {
  KitSelectWindow(window);
  WMenuSetState(id, KindEnable, 1);
}

void copied(const Views& V, int pasteHere, int pasteAll) {
  if (V.IWINPROF > 0) enableItem(V.IWINPROF, pasteHere);
  enableItem(0, pasteAll);
}

}  // namespace

void CopyModelCommand(Document& D, const Views& V) {
  if (!CopyModel(D.ModelClipboard, D.WP.MODEL, false)) return;
  D.modelClipboardFilled = true;
  copied(V, CMD_PASTE_MODEL, CMD_PASTE_MODEL_TO_ALL);
}

void CopyIncidentFieldCommand(Document& D, const Views& V) {
  D.FieldClip = {true, D.WP.FIELD, D.WP.FINC, D.WP.FDEC};
  copied(V, CMD_PASTE_INCIDENT_FIELD, CMD_PASTE_INCIDENT_FIELD_TO_ALL);
}

void CopyRegionalCommand(Document& D, const Views& V) {
  RegionalClipboard& R = D.RegionalClip;
  R.filled = true;
  R.REGX = D.WP.REGX;
  R.REGY = D.WP.REGY;
  R.NREG = D.WP.NREG;
  copied(V, CMD_PASTE_REGIONAL, CMD_PASTE_REGIONAL_TO_ALL);
}

namespace {

// The pastes into one profile; false when memory was refused (after its
// message) and P is as it was. A pasted model, field or regional leaves P
// without valid synthetic values until they are calculated again; pasted
// bodies are brought into the section's elevation range.
bool pasteModelInto(const Document& D, Profile& P) {
  if (!CopyModel(P.MODEL, D.ModelClipboard, false)) return false;
  P.LSYN = false;
  SectionZTakesInBodies(P.PFLEAXIS(1), P.MODEL, P);
  return true;
}
bool pasteFieldInto(const Document& D, Profile& P) {
  P.FIELD = D.FieldClip.FIELD;
  P.FINC = D.FieldClip.FINC;
  P.FDEC = D.FieldClip.FDEC;
  P.LSYN = false;
  return true;
}
bool pasteRegionalInto(const Document& D, Profile& P) {
  P.REGX = D.RegionalClip.REGX;
  P.REGY = D.RegionalClip.REGY;
  P.NREG = D.RegionalClip.NREG;
  P.LSYN = false;
  return true;
}

using Paste = bool (*)(const Document&, Profile&);

// Into the working profile, then the synthetic values follow.
void pasteHere(Document& D, const Views& V, PointerState& P, Settings& S, bool filled, Paste paste) {
  if (!filled || !paste(D, D.WP)) return;
  D.WP.LUNCHANGED = false;
  RecalculateSynthetic(D);
  RedrawProfile(D, V, P, S);
  ClearProfileStatus(V, P);
}

// Into every profile of the list after the confirmation. The working copy
// of the current profile takes the paste too, so that keeping its changes
// later cannot write the old model or field back over the pasted one.
void pasteAll(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S, bool filled,
              Paste paste, const char* question) {
  if (!filled || C.IMSGWIN != 0) return;
  int cancel = 0;
  AskProceed(question, cancel);
  if (cancel != 0) return;
  D.PL.LSAVED = false;
  for (int i = 1; i <= D.PL.NPROF; ++i)
    if (!paste(D, D.PL.PROFILES(i))) return;
  if (D.ICURPROF >= 1 && D.ICURPROF <= D.PL.NPROF && paste(D, D.WP)) {
    ComputeBodyAreas(D.WP.MODEL);
    RedrawProfile(D, V, P, S);
    ClearProfileStatus(V, P);
    KitSelectWindow(0);
  }
}

}  // namespace

void FileNewBodyCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S) {
  newBody(D, V, P, E, S, false);
}
void FileNewLayerCommand(Document& D, const Views& V, PointerState& P, EditorMemories& E, Settings& S) {
  newBody(D, V, P, E, S, true);
}
void PasteModelCommand(Document& D, const Views& V, PointerState& P, Settings& S) {
  pasteHere(D, V, P, S, D.modelClipboardFilled, pasteModelInto);
}
void PasteIncidentFieldCommand(Document& D, const Views& V, PointerState& P, Settings& S) {
  pasteHere(D, V, P, S, D.FieldClip.filled, pasteFieldInto);
}
void PasteRegionalCommand(Document& D, const Views& V, PointerState& P, Settings& S) {
  pasteHere(D, V, P, S, D.RegionalClip.filled, pasteRegionalInto);
}

void PasteModelToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  pasteAll(D, V, C, P, S, D.modelClipboardFilled, pasteModelInto,
           "This will replace the 2-D model in EVERY profile of the database with the model in the clipboard");
}
void PasteIncidentFieldToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P,
                                    Settings& S) {
  pasteAll(D, V, C, P, S, D.FieldClip.filled, pasteFieldInto,
           "This will replace the magnetic incident field in EVERY profile of the database with the model in the "
           "clipboard");
}
void PasteRegionalToAllCommand(Document& D, const Views& V, const CommandMessage& C, PointerState& P, Settings& S) {
  pasteAll(D, V, C, P, S, D.RegionalClip.filled, pasteRegionalInto,
           "This will replace the regional field in EVERY profile of the database with the regional field in the "
           "clipboard");
}

}  // namespace korveld
