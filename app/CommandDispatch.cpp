#include "app/CommandDispatch.h"

#include "app/AppState.h"
#include "app/DatabaseCommands.h"
#include "app/ImportCommands.h"
#include "app/PendingCommands.h"
#include "app/PictureCommands.h"
#include "app/VertexBodyCommands.h"
#include "dbfile/ProfileDatabase.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/Kit.h"

#include <algorithm>
#include <iterator>

namespace korveld {
namespace {

using Handler = void (*)(AppState&, int);

struct Route {
  int id;
  Handler handler;
};

// Adapters for the handlers that do not need the identifier.
template <void (*F)(AppState&)>
void plain(AppState& A, int) {
  F(A);
}

// Every command identifier of the menus, toolbars and pop-up menus, and its
// handler. Sub-menu identifiers and 2 (Cancel of the label pop-up) have none.
const Route ROUTES[] = {
    // The database and the current profile.
    {40095, plain<ClearDataCommand>},
    {40028, plain<OpenDatabaseCommand>},
    {40020, plain<SaveCommand>},
    {40021, plain<SaveAsCommand>},
    {40009, plain<ExitCommand>},
    {40006, plain<KeyDataCommand>},
    {40113, plain<NewProfilePopupCommand>},
    {30101, plain<ImportPopupCommand>},
    {40107, plain<DeleteProfileCommand>},
    {40139, plain<SelectProfileCommand>},
    {40058, plain<RenameProfileCommand>},
    {40158, plain<LineProjectionCommand>},
    {40159, plain<PolygonPickCommand>},
    {40057, plain<HelpContentsCommand>},
    {40047, plain<AboutCommand>},
    // The XYZ profile import.
    {40069, ImportXyzCommand},
    {40086, ImportXyzCommand},
    // The column-text import, the regional field and the ASCII model file.
    {40154, ImportAsciiCommand},
    {40157, ImportAsciiCommand},
    {40128, plain<ImportRegionalCommand>},
    {40038, plain<ImportModelFileCommand>},
    {40049, plain<ExportModelFileCommand>},
    // Profile creation, other imports, exports, print, data and stations.
    {40121, ProfileDataCommand}, {40160, ProfileDataCommand},
    {40150, ProfileDataCommand}, {40152, ProfileDataCommand},
    {40055, ProfileDataCommand}, {40076, ProfileDataCommand},
    {40041, ProfileDataCommand}, {40037, ProfileDataCommand},
    {40015, ProfileDataCommand}, {40129, ProfileDataCommand},
    {40059, PictureExportCommand}, {40029, PictureExportCommand}, {40030, PictureExportCommand},
    {40022, PrintCommand},       {40019, ProfileDataCommand}, {40012, ProfileDataCommand},
    {40044, ProfileDataCommand}, {40133, ProfileDataCommand}, {40053, ProfileDataCommand},
    {40137, ProfileDataCommand}, {40114, ProfileDataCommand}, {40048, ProfileDataCommand},
    {40031, ProfileDataCommand}, {40036, ProfileDataCommand},
    // Vertices, edges, bodies and boxes.
    {40001, VertexBodyEditCommand}, {40014, VertexBodyEditCommand}, {40016, VertexBodyEditCommand},
    {40017, VertexBodyEditCommand}, {40018, VertexBodyEditCommand}, {40064, VertexBodyEditCommand},
    {40066, VertexBodyEditCommand}, {40065, VertexBodyEditCommand}, {40125, VertexBodyEditCommand},
    {40042, VertexBodyEditCommand}, {40073, VertexBodyEditCommand}, {40074, VertexBodyEditCommand},
    {40084, VertexBodyEditCommand}, {40085, VertexBodyEditCommand}, {40088, VertexBodyEditCommand},
    {40089, VertexBodyEditCommand}, {40090, VertexBodyEditCommand}, {40083, VertexBodyEditCommand},
    {40110, VertexBodyEditCommand}, {40146, VertexBodyEditCommand}, {40108, VertexBodyEditCommand},
    {40109, VertexBodyEditCommand}, {40098, VertexBodyEditCommand}, {40103, VertexBodyEditCommand},
    {40104, VertexBodyEditCommand}, {40105, VertexBodyEditCommand}, {40093, VertexBodyEditCommand},
    {40092, VertexBodyEditCommand}, {2002, VertexBodyEditCommand},   {40116, VertexBodyEditCommand},
    {40118, VertexBodyEditCommand}, {40119, VertexBodyEditCommand}, {40124, VertexBodyEditCommand},
    {40075, VertexBodyEditCommand}, {40112, VertexBodyEditCommand}, {40115, VertexBodyEditCommand},
    // View and calculate.
    {40024, ViewCalculateCommand}, {40025, ViewCalculateCommand}, {30102, ViewCalculateCommand},
    {30103, ViewCalculateCommand}, {40091, ViewCalculateCommand}, {40039, ViewCalculateCommand},
    {40013, ViewCalculateCommand}, {40122, ViewCalculateCommand}, {40127, ViewCalculateCommand},
    {40080, ViewCalculateCommand}, {40068, ViewCalculateCommand}, {40078, ViewCalculateCommand},
    {40004, ViewCalculateCommand}, {40155, ViewCalculateCommand}, {40026, ViewCalculateCommand},
    {40072, ViewCalculateCommand}, {40077, ViewCalculateCommand}, {40056, ViewCalculateCommand},
    {40096, ViewCalculateCommand}, {40099, ViewCalculateCommand}, {40100, ViewCalculateCommand},
    {40101, ViewCalculateCommand}, {40102, ViewCalculateCommand}, {40097, ViewCalculateCommand},
    {40060, ViewCalculateCommand}, {40079, ViewCalculateCommand}, {40005, ViewCalculateCommand},
    {40010, ViewCalculateCommand}, {40011, ViewCalculateCommand}, {40120, ViewCalculateCommand},
    {40148, ViewCalculateCommand}, {40062, ViewCalculateCommand}, {40063, ViewCalculateCommand},
    {40032, ViewCalculateCommand},
    // Plot labels.
    {40067, PlotLabelCommand}, {40143, PlotLabelCommand}, {40142, PlotLabelCommand},
    {40140, PlotLabelCommand}, {40141, PlotLabelCommand}, {40081, PlotLabelCommand},
    {40087, PlotLabelCommand}, {40082, PlotLabelCommand},
    // The model, new bodies and layers, clipboards.
    {40034, ModelCommand}, {40045, ModelCommand}, {40136, ModelCommand}, {40134, ModelCommand},
    {40138, ModelCommand}, {40040, ModelCommand}, {40054, ModelCommand}, {40106, ModelCommand},
    {40094, ModelCommand}, {40071, ModelCommand}, {40135, ModelCommand}, {40144, ModelCommand},
    {40126, ModelCommand}, {40130, ModelCommand}, {40145, ModelCommand}, {40131, ModelCommand},
    {40132, ModelCommand}, {40123, ModelCommand}, {40046, ModelCommand}, {40111, ModelCommand},
};

Handler handlerOf(int id) {
  for (const Route& r : ROUTES)
    if (r.id == id) return r.handler;
  return nullptr;
}

}  // namespace

bool IsRoutedCommand(int id) { return handlerOf(id) != nullptr; }

std::vector<int> RoutedCommands() {
  std::vector<int> ids;
  for (const Route& r : ROUTES) ids.push_back(r.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

void RemoveHintPanel(AppState& A) {
  if (!A.LHINTSHOWN) return;
  WDialogSelect(HINTDLG);
  WDialogHide();
  WDialogUnload();
  A.LHINTSHOWN = false;
}

void DispatchCommand(AppState& A) {
  if (A.pickModeOn() && !(A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF)) return;
  RemoveHintPanel(A);
  A.LRUBBERBOX = false;  // the command may use the box; it is not drawn again
  KitSelectWindow(A.IMSGWIN);
  if (Handler h = handlerOf(A.MAINMSG.VALUE1)) h(A, A.MAINMSG.VALUE1);
  A.LRUBBERLINE = false;
  A.LTRACESHOWN = false;
}

bool OfferDatabaseSave(AppState& A) {
  ProfileList& PL = A.PL;
  if (PL.LSAVED) return true;
  A.FILEPATH = PL.TITLE.trimmed();
  bool save = false;
  int cancel = 0;
  AskSaveChanges(PL.TITLE.trimmedView(), save, cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return false;
  }
  if (!save) return true;
  INTEGER status = -1;
  ProfileDBFileIO(PL, A.MapView, A.ICURPROF, "SAVE", A.FILEPATH, status, A.DB);
  // Asked to save, the user must not lose the database to a save that did
  // not happen: the command stops as after Cancel.
  if (status != 0) {
    A.LCANCEL = true;
    return false;
  }
  return true;
}

void RememberMapZoom(AppState& A) { A.LastZoomMapView = A.MapView; }

void RememberPaneZoom(AppState& A) {
  for (int k = 1; k <= 2; ++k) {
    A.LastZoomPanes.SAXES(k) = A.WP.PFLSAXIS(k);
    A.LastZoomPanes.MAXES(k) = A.WP.PFLMAXIS(k);
    A.LastZoomPanes.EAXES(k) = A.WP.PFLEAXIS(k);
  }
}

}  // namespace korveld
