#include "app/PictureCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/ProfileWindowShell.h"
#include "app/Views.h"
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

bool fromMap(const Interaction& I) { return I.IMSGWIN == 0; }
bool fromProfile(const Views& V, const Interaction& I) { return V.IWINPROF > 0 && I.IMSGWIN == V.IWINPROF; }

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
void drawPicture(Document& D, Views& V, const Interaction& I, Settings& S, bool profile) {
  if (profile) RedrawProfileWindow(D.WP, S, V.IWINPROF, I.editState());
  else DrawMapView(D.PL, V.MapView, D.SC, D.ICURPROF, S);
}

// Ends the hard copy and puts the picture back on the screen.
void backToScreen(Document& D, Views& V, const Interaction& I, Settings& S, bool profile) {
  KitHardCopy("S");
  KitGraphicsInit(" ");
  PLOTXY(1.0f, 0.0f, 1);
  if (profile) RedrawProfile(D, V, I, S);
  else RedrawMap(D, V, S);
}

void exportPicture(Document& D, Views& V, Interaction& I, Settings& S, const PictureFormat* f) {
  const bool profile = fromProfile(V, I);
  if (!(profile || fromMap(I))) return;

  D.FILEPATH.clear();
  WSelectFile(f->filter, SAVE_PICTURE_FLAGS, D.FILEPATH, f->title);
  if (KitDialogWindowInfo(4) != 1 || blank(D.FILEPATH)) {
    I.LCANCEL = true;
    return;
  }
  KitSelectWindow(profile ? V.IWINPROF : 0);
  KitHardcopyDriver(1, f->driver);
  KitHardCopy(D.FILEPATH);
  PLOTXY(0.0f, 0.0f, 1);
  drawPicture(D, V, I, S, profile);
  backToScreen(D, V, I, S, profile);

  // The writer puts the new picture in the old file's place only when it is
  // complete; a picture that could not be written leaves the old file as it
  // was. Say so rather than return as if the picture had been saved.
  if (!KitHardcopyComplete()) {
    WINWRN("Cannot write " + D.FILEPATH);
    I.LCANCEL = true;
  }
}

// A print that did not end whole says so: a PDF file is then left as it
// was before, and the message names it.
void reportPrint(Interaction& I) {
  if (KitHardcopyComplete()) return;
  std::string file;
  KitHardcopyFile(file);
  WINWRN(file.empty() ? std::string("Cannot print") : "Cannot write " + file);
  I.LCANCEL = true;
}

// The profile window's print-out: the print selection (Cancel, or nothing
// chosen, stops), the printer dialog, then the chosen picture and listings.
void printProfile(Document& D, Views& V, Interaction& I, Settings& S) {
  bool listing = false;
  int cancel = 0;
  SelectPrintItems(S, listing, false, cancel);
  if (cancel != 0) {
    I.LCANCEL = true;
    return;
  }
  KitSelectWindow(V.IWINPROF);
  WHardcopyOptions();
  if (KitDialogWindowInfo(4) != 1) {
    I.LCANCEL = true;
    return;
  }
  WCursorShape(0);
  PrintModelListing(D.WP, listing, S, V.IWINPROF, I.editState());
  backToScreen(D, V, I, S, true);
  WCursorShape(0);
  reportPrint(I);
}

}  // namespace

void ExportDxfCommand(Document& D, Views& V, Interaction& I, Settings& S) { exportPicture(D, V, I, S, &DXF); }
void ExportCgmCommand(Document& D, Views& V, Interaction& I, Settings& S) { exportPicture(D, V, I, S, &CGM); }
void ExportWmfCommand(Document& D, Views& V, Interaction& I, Settings& S) { exportPicture(D, V, I, S, &WMF); }

void PrintCommand(Document& D, Views& V, Interaction& I, Settings& S) {
  KitHardcopyDriver(1, 10);
  if (fromProfile(V, I)) {
    printProfile(D, V, I, S);
    return;
  }
  if (!fromMap(I)) return;
  KitSelectWindow(0);
  WHardcopyOptions();
  if (KitDialogWindowInfo(4) != 1) {
    I.LCANCEL = true;
    return;
  }
  WCursorShape(1);
  PLOTXY(0.0f, 1.0f, 1);  // starts the hard copy on the printer
  drawPicture(D, V, I, S, false);
  backToScreen(D, V, I, S, false);
  WCursorShape(0);
  reportPrint(I);
}

}  // namespace korveld
