#include "app/ExportCommands.h"

#include "app/AppState.h"
#include "app/ProfileDataCommands.h"
#include "app/FileCommands.h"

namespace korveld {

void ExportAsciiDataCommand(AppState& A) {
  A.FILEPATH.clear();
  if (!ExportFlatAscii(A.WP, 0.0f, A.FILEPATH, false, A.EXPORTSEED)) A.LCANCEL = true;
}

void ExportAsciiSyntheticsCommand(AppState& A) {
  if (!SyntheticsAvailable(A.WP)) {
    A.LCANCEL = true;
    return;
  }
  if (!AskSyntheticNoise(A)) return;
  A.FILEPATH.clear();
  if (!ExportFlatAscii(A.WP, A.NOISEPCT, A.FILEPATH, true, A.EXPORTSEED)) A.LCANCEL = true;
}

void ExportXyzCommand(AppState& A) {
  A.FILEPATH.clear();
  if (!ExportProfileXYZ(A.WP, A.FILEPATH, false, true)) A.LCANCEL = true;
}

void ExportRegionalCommand(AppState& A) {
  A.FILEPATH.clear();
  if (!ExportFlatRegional(A.WP, A.FILEPATH)) A.LCANCEL = true;
}

}  // namespace korveld
