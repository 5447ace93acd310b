/*
 * Sends each menu, toolbar and pop-up command to the one function the route table pairs with its
 * identifier. Each handler's parameters are filled in by type from the matching parts of AppState,
 * so a handler names only the state it reads or writes. DispatchCommand is the path for messages
 * from the event loop: it filters commands during pick modes, clears the hint panel and the rubber
 * figures' shown flags, and selects the message's window before the handler runs. RunCommand calls
 * a handler directly, without that filter and clean-up. The file also holds sequences that many
 * handlers share: offering to save an unsaved database, and copying the current frames for Last
 * Zoom.
 */
#include "app/FileCommands.h"
#include "app/CommandDispatch.h"

#include "app/AppState.h"
#include "app/DatabaseCommands.h"
#include "app/ExportCommands.h"
#include "app/ImportCommands.h"
#include "app/ModelCommands.h"
#include "app/NewProfile.h"
#include "app/PictureCommands.h"
#include "app/PlotLabelCommands.h"
#include "app/ProfileDataCommands.h"
#include "app/VertexBodyCommands.h"
#include "app/EditModes.h"
#include "app/ViewCalculateCommands.h"
#include "app/ViewDialogCommands.h"
#include "dbfile/ProfileDatabase.h"
#include "dialogs/prompts/Prompts.h"
#include "kit/Kit.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace korveld {
namespace {

using Handler = void (*)(AppState&);

// The part of the program's state that a handler's parameter of type T
// names: one of the record's parts (Document, Views, Interaction or a piece
// of it), the settings, the pop-up menu's pick or the debug log.
template <class T>
T& partOf(AppState& A) {
  // The settings, the pop-up pick and the debug log are plain fields, so they are matched by type
  // and returned by name.
  if constexpr (std::is_same_v<T, Settings>) {
    return A.S;
  } else if constexpr (std::is_same_v<T, PickState>) {
    return A.PICK;
  } else if constexpr (std::is_same_v<T, DebugLog>) {
    return A.debugLog;
  } else {
    // Any other type must be AppState or one of its bases, and the derived-to-base conversion
    // below gives that part. A handler taking a type that is neither stops the build here.
    static_assert(std::is_base_of_v<T, AppState>, "a handler takes parts of AppState");
    return A;
  }
}

// Runs handler F with the parts of A its parameters name, so a handler's
// signature says what it reads (const) and writes.
template <auto F>
struct PartsOf;
// Deduces the handler's parameter types P... from the function pointer itself. Only plain
// functions that return void match this specialisation.
template <class... P, void (*F)(P...)>
struct PartsOf<F> {
  // remove_cvref_t turns a `const Views&` parameter into Views for the lookup. The returned
  // non-const reference then binds to the const parameter.
  static void run(AppState& A) { F(partOf<std::remove_cvref_t<P>>(A)...); }
};
// Every instance has the same Handler type, whatever F's parameters are, so all routes fit one
// array.
template <auto F>
constexpr Handler on = &PartsOf<F>::run;

// One identifier with one handler. A handler may serve several identifiers, as ViewSwitchCommand
// and EditBodyCommand do.
struct Route {
  int id;
  Handler handler;
};

// The route table: every built command and the one function it runs.
// Adding a command: write its `void NameCommand(...)` in the topic's
// app/*Commands.{h,cpp}, taking the parts of the state it reads and writes
// (`Document&`, `const Views&`, `const Settings&`, ...), and add one line
// {CMD_NAME, on<NameCommand>} here. Every
// item of the menus, toolbars and pop-up menus has a route (tests check it).
const Route ROUTES[] = {
    {CMD_CLEAR_DATA, on<ClearDataCommand>},
    {CMD_OPEN, on<OpenDatabaseCommand>},
    {CMD_SAVE, on<SaveCommand>},
    {CMD_SAVE_AS, on<SaveAsCommand>},
    {CMD_EXIT, on<ExitCommand>},
    {CMD_KEY_DATA, on<KeyDataCommand>},
    {CMD_NEW_PROFILE, on<NewProfilePopupCommand>},
    {CMD_IMPORT_DATA, on<ImportPopupCommand>},
    {CMD_DELETE_PROFILE, on<DeleteProfileCommand>},
    {CMD_SELECT_PROFILE, on<SelectProfileCommand>},
    {CMD_RENAME_PROFILE, on<RenameProfileCommand>},
    {CMD_LINE_PROJECTION, on<LineProjectionCommand>},
    {CMD_POLYGON_PICK, on<PolygonPickCommand>},
    {CMD_HELP_CONTENTS, on<HelpContentsCommand>},
    {CMD_ABOUT, on<AboutCommand>},
    {CMD_IMPORT_XYZ_GRAVITY, on<ImportXyzGravityCommand>},
    {CMD_IMPORT_XYZ_MAGNETICS, on<ImportXyzMagneticsCommand>},
    {CMD_IMPORT_ASCII_GRAVITY, on<ImportAsciiGravityCommand>},
    {CMD_IMPORT_ASCII_MAGNETICS, on<ImportAsciiMagneticsCommand>},
    {CMD_IMPORT_SCATTER_GRAVITY, on<ImportScatterGravityCommand>},
    {CMD_IMPORT_SCATTER_MAGNETICS, on<ImportScatterMagneticsCommand>},
    {CMD_IMPORT_REGIONAL, on<ImportRegionalCommand>},
    {CMD_IMPORT_ASCII_MODEL, on<ImportModelFileCommand>},
    {CMD_EXPORT_ASCII_MODEL, on<ExportModelFileCommand>},
    {CMD_EXPORT_ASCII_DATA, on<ExportAsciiDataCommand>},
    {CMD_EXPORT_ASCII_SYNTHETICS, on<ExportAsciiSyntheticsCommand>},
    {CMD_EXPORT_XYZ, on<ExportXyzCommand>},
    {CMD_EXPORT_REGIONAL, on<ExportRegionalCommand>},
    {CMD_IMPORT_ORVAN_FILE, on<ImportOrvanFileCommand>},
    {CMD_IMPORT_ORVAN_ASCII, on<ImportOrvanAsciiCommand>},
    {CMD_EXPORT_DXF, on<ExportDxfCommand>},
    {CMD_EXPORT_CGM, on<ExportCgmCommand>},
    {CMD_EXPORT_WMF, on<ExportWmfCommand>},
    {CMD_PRINT, on<PrintCommand>},
    {CMD_NEW_GRAVITY_PROFILE, on<NewGravityProfileCommand>},
    {CMD_NEW_MAGNETICS_PROFILE, on<NewMagneticsProfileCommand>},
    {CMD_EDIT_DATA, on<EditDataCommand>},
    {CMD_DATA_PARAMETERS, on<DataParametersCommand>},
    {CMD_MASK_POINT, on<MaskPointCommand>},
    {CMD_UNMASK_POINT, on<UnmaskPointCommand>},
    {CMD_DELETE_POINT, on<DeletePointCommand>},
    {CMD_MASK_POINTS, on<MaskPointsCommand>},
    {CMD_UNMASK_POINTS, on<UnmaskPointsCommand>},
    {CMD_DELETE_POINTS, on<DeletePointsCommand>},
    {CMD_CHECK_MODEL, on<CheckModelCommand>},
    {CMD_TRANSFER_SYNTHETIC, on<TransferSyntheticCommand>},
    {CMD_VERTEX_FIX_X, on<VertexFixXCommand>},
    {CMD_VERTEX_FREE_X, on<VertexFreeXCommand>},
    {CMD_VERTEX_FIX_Z, on<VertexFixZCommand>},
    {CMD_VERTEX_FREE_Z, on<VertexFreeZCommand>},
    {CMD_DELETE_VERTEX, on<DeleteVertexCommand>},
    {CMD_UNLOCK_ALL, on<UnlockAllCommand>},
    {CMD_UNLOCK_VERTEX, on<UnlockVertexCommand>},
    {CMD_EDGE_FIX_X, on<EdgeFixXCommand>},
    {CMD_EDGE_FREE_X, on<EdgeFreeXCommand>},
    {CMD_EDGE_FIX_Z, on<EdgeFixZCommand>},
    {CMD_EDGE_FREE_Z, on<EdgeFreeZCommand>},
    {CMD_UNLOCK_EDGE, on<UnlockEdgeCommand>},
    {CMD_BODY_FIX_X, on<BodyFixXCommand>},
    {CMD_BODY_FREE_X, on<BodyFreeXCommand>},
    {CMD_BODY_FIX_Z, on<BodyFixZCommand>},
    {CMD_BODY_FREE_Z, on<BodyFreeZCommand>},
    {CMD_FIX_PROPERTY, on<FixPropertyCommand>},
    {CMD_FREE_PROPERTY, on<FreePropertyCommand>},
    {CMD_HIDE_BODY, on<HideBodyCommand>},
    {CMD_DELETE_BODY, on<DeleteBodyCommand>},
    {CMD_BOX_FIX_X, on<BoxFixXCommand>},
    {CMD_BOX_FREE_X, on<BoxFreeXCommand>},
    {CMD_BOX_FIX_Z, on<BoxFixZCommand>},
    {CMD_BOX_FREE_Z, on<BoxFreeZCommand>},
    {CMD_DELETE_VERTICES, on<DeleteVerticesCommand>},
    {CMD_UNLOCK_VERTICES, on<UnlockVerticesCommand>},
    {CMD_LOCK_EDGE, on<LockEdgeCommand>},
    {CMD_LOCK_BODY, on<LockBodyCommand>},
    {CMD_LOCK_VERTICES_TOGETHER, on<LockVerticesTogetherCommand>},
    {CMD_SNAP_AND_LOCK, on<SnapAndLockCommand>},
    {CMD_INSERT_VERTEX, on<InsertVertexCommand>},
    {CMD_SET_PIVOT, on<SetPivotCommand>},
    {CMD_LOCK_TO_LEADER, on<LockToLeaderCommand>},
    {CMD_LOCK_FOLLOWERS, on<LockFollowersCommand>},
    {CMD_LOCK_PAIRS, on<LockPairsCommand>},
    {CMD_SPLIT_BODY, on<SplitBodyCommand>},
    {CMD_NEW_BODY, on<NewBodyCommand>},
    {CMD_NEW_LAYER, on<NewLayerCommand>},
    {CMD_ZOOM, on<ZoomCommand>},
    {CMD_UNZOOM, on<UnzoomCommand>},
    {CMD_UNZOOM_DATA, on<UnzoomDataCommand>},
    {CMD_UNZOOM_MODEL, on<UnzoomModelCommand>},
    {CMD_LAST_ZOOM, on<LastZoomCommand>},
    {CMD_DEEPER_MODEL, on<DeeperModelCommand>},
    {CMD_AUTOSCALE_FILL_COLOURS, on<AutoscaleFillColoursCommand>},
    {CMD_VIEW_DATA, on<ViewDataCommand>},
    {CMD_VIEW_MODEL, on<ViewModelCommand>},
    {CMD_VIEW_LABELS, on<ViewSwitchCommand>},
    {CMD_VIEW_LOCKS, on<ViewSwitchCommand>},
    {CMD_VIEW_FREE_VERTICES, on<ViewSwitchCommand>},
    {CMD_VIEW_VERTICES, on<ViewSwitchCommand>},
    {CMD_VIEW_TOPOGRAPHY, on<ViewSwitchCommand>},
    {CMD_VIEW_PIVOTS, on<ViewSwitchCommand>},
    {CMD_VIEW_REGIONAL, on<ViewSwitchCommand>},
    {CMD_VIEW_COLOUR_FILL, on<ViewSwitchCommand>},
    {CMD_AUTOCALC_ON_DETACH, on<ViewSwitchCommand>},
    {CMD_AUTOCALC_WHILE_MOVING, on<ViewSwitchCommand>},
    {CMD_GRID_MAJOR_DATA, on<GridMajorDataCommand>},
    {CMD_GRID_MINOR_DATA, on<GridMinorDataCommand>},
    {CMD_GRID_MAJOR_MODEL, on<GridMajorModelCommand>},
    {CMD_GRID_MINOR_MODEL, on<GridMinorModelCommand>},
    {CMD_GRID_MAJOR_MAP, on<GridMajorMapCommand>},
    {CMD_GRID_MINOR_MAP, on<GridMinorMapCommand>},
    {CMD_PLOT_COLOURS, on<PlotColoursCommand>},
    {CMD_COLOUR_FILL_PROPERTIES, on<ColourFillPropsCommand>},
    {CMD_VIEW_PROPERTIES, on<ViewPropertiesCommand>},
    {CMD_FORWARD, on<ForwardCommand>},
    {CMD_SINGLE_ITERATION, on<SingleIterationCommand>},
    {CMD_MULTIPLE_ITERATIONS, on<MultipleIterationsCommand>},
    {CMD_REMOVE_REGIONAL, on<RemoveRegionalCommand>},
    {CMD_INVERSION_PARAMETERS, on<InversionParametersCommand>},
    {CMD_PIVOT_ROTATION, on<PivotRotationCommand>},
    {CMD_NEW_LABEL, on<NewLabelCommand>},
    {CMD_EDIT_LABEL, on<EditLabelCommand>},
    {CMD_DELETE_LABEL, on<DeleteLabelCommand>},
    {CMD_ADD_ARROW, on<AddArrowCommand>},
    {CMD_DELETE_ARROW, on<DeleteArrowCommand>},
    {CMD_DELETE_ALL_LABELS, on<DeleteAllLabelsCommand>},
    {CMD_LABEL_BODY, on<LabelBodyCommand>},
    {CMD_LABEL_BACKGROUND, on<LabelBackgroundCommand>},
    {CMD_NEW_MODEL, on<NewModelCommand>},
    {CMD_EDIT_BODY, on<EditBodyCommand>},
    {CMD_EDIT_THIS_BODY, on<EditBodyCommand>},
    {CMD_FILE_NEW_BODY, on<FileNewBodyCommand>},
    {CMD_FILE_NEW_LAYER, on<FileNewLayerCommand>},
    {CMD_MODEL_PARAMETERS, on<ModelParametersCommand>},
    {CMD_BACKGROUND_PROPERTIES, on<BackgroundPropertiesCommand>},
    {CMD_EDIT_REGIONAL, on<EditRegionalCommand>},
    {CMD_EDIT_GEOMETRY, on<EditGeometryCommand>},
    {CMD_COPY_MODEL, on<CopyModelCommand>},
    {CMD_COPY_INCIDENT_FIELD, on<CopyIncidentFieldCommand>},
    {CMD_COPY_REGIONAL, on<CopyRegionalCommand>},
    {CMD_PASTE_MODEL, on<PasteModelCommand>},
    {CMD_PASTE_INCIDENT_FIELD, on<PasteIncidentFieldCommand>},
    {CMD_PASTE_REGIONAL, on<PasteRegionalCommand>},
    {CMD_PASTE_MODEL_TO_ALL, on<PasteModelToAllCommand>},
    {CMD_PASTE_INCIDENT_FIELD_TO_ALL, on<PasteIncidentFieldToAllCommand>},
    {CMD_PASTE_REGIONAL_TO_ALL, on<PasteRegionalToAllCommand>},
};

// Linear search in table order, and the first match wins. If an identifier appeared twice, its
// later entry would never run. Unrouted identifiers give nullptr.
Handler handlerOf(int id) {
  for (const Route& r : ROUTES)
    if (r.id == id) return r.handler;
  return nullptr;
}

}  // namespace

// True exactly when the table has an entry for ID, since handler pointers in the table are never
// null.
bool IsRoutedCommand(int id) { return handlerOf(id) != nullptr; }

void RunCommand(AppState& A, int id) {
  // Written before the handler runs, so a handler that reads A.MAINMSG sees the identifier it was
  // run for. This also happens when ID has no route.
  A.MAINMSG.VALUE1 = id;
  if (Handler h = handlerOf(id)) h(A);
}

// Built from the table on each call. The sort makes the order independent of the table's order.
std::vector<int> RoutedCommands() {
  std::vector<int> ids;
  for (const Route& r : ROUTES) ids.push_back(r.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Returns at once when the panel is not shown. Clearing the flag at the end makes a second call do
// nothing.
void RemoveHintPanel(AppState& A) {
  if (!A.LHINTSHOWN) return;
  // The panel must be the selected dialog before it is hidden and unloaded.
  WDialogSelect(HINTDLG);
  WDialogHide();
  WDialogUnload();
  A.LHINTSHOWN = false;
}

void DispatchCommand(AppState& A) {
  // While a pick mode waits, only commands from an open profile window pass. With no profile
  // window, IWINPROF is 0, so every command is dropped, even one whose IMSGWIN is also 0.
  if (A.pickModeOn() && !(A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF)) return;
  RemoveHintPanel(A);
  A.rubber.forget(Rubber::LRUBBERBOX);  // the command may use the box; it is not drawn again
  // Handlers draw into and query the window the command came from.
  KitSelectWindow(A.IMSGWIN);
  if (Handler h = handlerOf(A.MAINMSG.VALUE1)) h(A);
  // The handler ran with the line and trace still marked shown. From here on they count as gone.
  A.rubber.forget(Rubber::LRUBBERLINE);
  A.rubber.forget(Rubber::LTRACESHOWN);
}

// Returns true when there is nothing to save, when the user declines, or when the save succeeds.
// Returns false with LCANCEL set on Cancel or on a failed save.
bool OfferDatabaseSave(Document& D, Views& V, CommandMessage& C) {
  ProfileList& PL = D.PL;
  // An unchanged database asks nothing and leaves FILEPATH as it was.
  if (PL.LSAVED) return true;
  // The save below uses the trimmed database title as its path.
  D.FILEPATH = PL.TITLE.trimmed();
  bool save = false;
  // Any nonzero value from the prompt means Cancel, whatever save holds.
  int cancel = 0;
  AskSaveChanges(PL.TITLE.trimmedView(), save, cancel);
  if (cancel != 0) {
    C.LCANCEL = true;
    return false;
  }
  // "No" lets the caller go on and drop the unsaved changes.
  if (!save) return true;
  // Starts as a failure, so a call that leaves status untouched does not count as a save.
  INTEGER status = -1;
  ProfileDBFileIO(PL, V.MapView, D.ICURPROF, "SAVE", D.FILEPATH, status, D.DB);
  // Asked to save, the user must not lose the database to a save that did
  // not happen: the command stops as after Cancel.
  if (status != 0) {
    C.LCANCEL = true;
    return false;
  }
  return true;
}

// A whole copy of the map frame, which Last Zoom can restore later.
void RememberMapZoom(Views& V) { V.LastZoomMapView = V.MapView; }

// Copies the working profile's frames, not those of the stored profile, so unsaved zooms are the
// ones remembered.
void RememberPaneZoom(const Document& D, Views& V) {
  // Two panes each of the S, M and E axes make the six frames. Indices are 1-based.
  for (int k = 1; k <= 2; ++k) {
    V.LastZoomPanes.SAXES(k) = D.WP.PFLSAXIS(k);
    V.LastZoomPanes.MAXES(k) = D.WP.PFLMAXIS(k);
    V.LastZoomPanes.EAXES(k) = D.WP.PFLEAXIS(k);
  }
}

}  // namespace korveld
