#include "app/PictureCommands.h"

#include "app/AppState.h"
#include "app/ProfileWindowShell.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/UserMessages.h"
#include "dialogs/PrintSelection.h"
#include "display/MapView.h"
#include "display/PrintedListings.h"
#include "display/ProfileWindow.h"
#include "kit/Kit.h"

#include <string>
#include <string_view>

namespace korveld {
namespace {

bool fromMap(const AppState& A) { return A.IMSGWIN == 0; }
bool fromProfile(const AppState& A) { return A.IWINPROF > 0 && A.IMSGWIN == A.IWINPROF; }

struct PictureFormat {
  int driver;
  std::string_view filter;
  std::string_view title;
};

constexpr PictureFormat DXF = {8, "DXF graphics file|*.DXF|", "DXF graphics file"};
constexpr PictureFormat CGM = {9, "CGM graphics file|*.CGM|", "CGM graphics file"};
constexpr PictureFormat WMF = {11, "WMF graphics file|*.WMF|", "WMF graphics file"};

// Save selection, ask before overwriting, new file allowed, its folder made
// current, the filter's extension appended.
constexpr int SAVE_PICTURE_FLAGS = 47;

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Draws the window the command came from: the map from the map's frame, the
// profile window from the working profile. The caller has selected it.
void drawPicture(AppState& A, bool profile) {
  if (profile) RedrawProfileWindow(A.WP, A.S, A.IWINPROF, A.editState());
  else DrawMapView(A.PL, A.MapView, A.SC, A.ICURPROF, A.S);
}

// Ends the hard copy and puts the picture back on the screen.
void backToScreen(AppState& A, bool profile) {
  KitHardCopy("S");
  KitGraphicsInit(" ");
  PLOTXY(1.0f, 0.0f, 1);
  if (profile) RedrawProfile(A);
  else RedrawMap(A);
}

void exportPicture(AppState& A, const PictureFormat* f) {
  const bool profile = fromProfile(A);
  if (!(profile || fromMap(A))) return;

  A.FILEPATH.clear();
  WSelectFile(f->filter, SAVE_PICTURE_FLAGS, A.FILEPATH, f->title);
  if (KitDialogWindowInfo(4) != 1 || blank(A.FILEPATH)) {
    A.LCANCEL = true;
    return;
  }
  KitSelectWindow(profile ? A.IWINPROF : 0);
  KitHardcopyDriver(1, f->driver);
  KitHardCopy(A.FILEPATH);
  PLOTXY(0.0f, 0.0f, 1);
  drawPicture(A, profile);
  backToScreen(A, profile);

  // The writer puts the new picture in the old file's place only when it is
  // complete; a picture that could not be written leaves the old file as it
  // was. Say so rather than return as if the picture had been saved.
  if (!KitHardcopyComplete()) {
    WINWRN("Cannot write " + A.FILEPATH);
    A.LCANCEL = true;
  }
}

// A print that did not end whole says so: a PDF file is then left as it
// was before, and the message names it.
void reportPrint(AppState& A) {
  if (KitHardcopyComplete()) return;
  std::string file;
  KitHardcopyFile(file);
  WINWRN(file.empty() ? std::string("Cannot print") : "Cannot write " + file);
  A.LCANCEL = true;
}

// The profile window's print-out: the print selection (Cancel, or nothing
// chosen, stops), the printer dialog, then the chosen picture and listings.
void printProfile(AppState& A) {
  bool listing = false;
  int cancel = 0;
  SelectPrintItems(A.S, listing, false, cancel);
  if (cancel != 0) {
    A.LCANCEL = true;
    return;
  }
  KitSelectWindow(A.IWINPROF);
  WHardcopyOptions();
  if (KitDialogWindowInfo(4) != 1) {
    A.LCANCEL = true;
    return;
  }
  WCursorShape(0);
  PrintModelListing(A.WP, listing, A.S, A.IWINPROF, A.editState());
  backToScreen(A, true);
  WCursorShape(0);
  reportPrint(A);
}

}  // namespace

void ExportDxfCommand(AppState& A) { exportPicture(A, &DXF); }
void ExportCgmCommand(AppState& A) { exportPicture(A, &CGM); }
void ExportWmfCommand(AppState& A) { exportPicture(A, &WMF); }

void PrintCommand(AppState& A) {
  KitHardcopyDriver(1, 10);
  if (fromProfile(A)) {
    printProfile(A);
    return;
  }
  if (!fromMap(A)) return;
  KitSelectWindow(0);
  WHardcopyOptions();
  if (KitDialogWindowInfo(4) != 1) {
    A.LCANCEL = true;
    return;
  }
  WCursorShape(1);
  PLOTXY(0.0f, 1.0f, 1);  // starts the hard copy on the printer
  drawPicture(A, false);
  backToScreen(A, false);
  WCursorShape(0);
  reportPrint(A);
}

}  // namespace korveld
